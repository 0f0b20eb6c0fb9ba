// The snowflake statement rules: those of the ANSI-like dialects with
// COPY INTO.
#include "frontend/parser/dialects/snowflake/snowflake.h"
#include "frontend/parser/statement/rule_rows.h"

namespace korvel {

constinit const StatementRules SNOWFLAKE_STATEMENT_RULES = rule_rows::STANDARD_RULES<rule_rows::COPY_INTO_RULE>.list();

}  // namespace korvel
