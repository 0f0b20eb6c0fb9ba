// The snowflake statement rules: those of the ANSI-like dialects with
// COPY INTO.
#include "frontend/parser/dialects/snowflake/rule_lists.h"
#include "frontend/parser/dialects/snowflake/snowflake.h"

namespace korvel {

constinit const StatementRules SNOWFLAKE_STATEMENT_RULES = rule_rows::SNOWFLAKE_ROWS.list();

}  // namespace korvel
