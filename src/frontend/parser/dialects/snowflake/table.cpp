// The snowflake grammar: the forms of the ANSI-like dialects with the
// `expr:key` path and the other postfix forms, COPY INTO, its own SELECT
// clauses and FROM items.
#include "frontend/parser/dialects/base/rule_lists.h"
#include "frontend/parser/statement/rule_routes.h"
#include "frontend/parser/dialects/snowflake/rule_lists.h"
#include "frontend/parser/statement/rule_check.h"
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/dialects/snowflake/snowflake.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/from/from.h"
#include "frontend/parser/utility/utility.h"

namespace korvel {

// The `expr:key` path, `::`, subscripts, COLLATE, AT TIME ZONE, `.name`, `.*`.
constexpr PostfixForms SNOWFLAKE_POSTFIX = [] {
  PostfixForms f = LENIENT_POSTFIX;
  f.subscript = true;
  f.colon_path = true;
  return f;
}();

constexpr DialectGrammar SNOWFLAKE_GRAMMAR = [] {
  DialectGrammar g = standard_table();
  g.dialect = Dialect::Snowflake;
  g.stmt.rules = &SNOWFLAKE_STATEMENT_RULES;
  // SELECT clauses
  g.query.select_clauses = &parse_select_clauses_snowflake;
  g.query.group_by_item = &parse_group_by_item_lenient;
  // FROM items; a table name takes a semi-structured path as in redshift
  g.from.table_factor_at = &parse_table_factor_snowflake;
  g.from.named_table_factor = &parse_named_table_factor_redshift_like;
  g.from.table_alias = &parse_table_alias_snowflake;
  g.from.unpivot_item_expr = &parse_unrestricted_expr;
  // expressions: `expr:key.path[0]` and the other postfix forms
  g.expr.postfix = SNOWFLAKE_POSTFIX;
  g.expr.postfix_access = &parse_postfix_access_snowflake;
  g.expr.keyword_expr = &parse_keyword_expr_bigquery_like;
  return g;
}();
static_assert(rules_reach_filled_slots(SNOWFLAKE_GRAMMAR,
                                       rule_rows::SNOWFLAKE_ROWS,
                                       rule_rows::STANDARD_CREATE_ROWS));

}  // namespace korvel
