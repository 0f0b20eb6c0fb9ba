// The databricks statement rules: those of the ANSI-like dialects with
// SHOW FUNCTIONS, tried before SHOW of a setting.
#include "frontend/parser/dialects/databricks/databricks.h"
#include "frontend/parser/statement/rule_rows.h"
#include "frontend/parser/statement/rule_routes.h"

namespace korvel {

constinit const StatementRules DATABRICKS_STATEMENT_RULES = rule_rows::STANDARD_RULES<rule_rows::SHOW_FUNCTIONS_RULE>.list();

}  // namespace korvel
