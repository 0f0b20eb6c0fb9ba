// The databricks statement rules: those of the ANSI-like families with
// SHOW FUNCTIONS, tried before SHOW of a setting.
#include "frontend/parser/dialects/databricks/databricks.h"
#include "frontend/parser/statement/rule_rows.h"

namespace korvel {

namespace {

using namespace rule_rows;

constexpr auto DATABRICKS = standard_rules(SHOW_FUNCTIONS_RULE);

}  // namespace

constinit const StatementRules DATABRICKS_STATEMENT_RULES = DATABRICKS.list();

}  // namespace korvel
