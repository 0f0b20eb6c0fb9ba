// The snowflake statement rules: those of the ANSI-like families with
// COPY INTO.
#include "frontend/parser/dialects/snowflake/snowflake.h"
#include "frontend/parser/statement/rule_rows.h"

namespace korvel {

namespace {

using namespace rule_rows;

constexpr auto SNOWFLAKE = standard_rules(COPY_INTO_RULE);

}  // namespace

constinit const StatementRules SNOWFLAKE_STATEMENT_RULES = SNOWFLAKE.list();

}  // namespace korvel
