// The snowflake rule lists: those of the ANSI-like dialects with COPY INTO
// (its table's compile checks them: statement/rule_check.h).
#pragma once
#include "frontend/parser/dialects/snowflake/snowflake.h"
#include "frontend/parser/statement/rule_rows.h"
#include "frontend/parser/statement/rule_routes.h"

namespace korvel::rule_rows {

inline constexpr auto SNOWFLAKE_OWN_ROWS = part({{KW_COPY, nullptr, &parse_snowflake_copy_into}});
inline constexpr auto SNOWFLAKE_ROWS = STANDARD_RULES<SNOWFLAKE_OWN_ROWS>;

}  // namespace korvel::rule_rows
