// The snowflake grammar: the forms of the ANSI-like families with the
// `expr:key` path and the other postfix forms, COPY INTO, its own SELECT
// clauses and FROM items.
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/dialects/bigquery/bigquery.h"
#include "frontend/parser/dialects/redshift/redshift.h"
#include "frontend/parser/dialects/snowflake/snowflake.h"
#include "frontend/parser/utility/utility.h"

namespace korvel {

constexpr DialectGrammar SNOWFLAKE_GRAMMAR = [] {
  DialectGrammar g = standard_table();
  g.dialect = Dialect::Snowflake;
  g.stmt.rules = &SNOWFLAKE_STATEMENT_RULES;
  g.stmt.copy_into = &parse_snowflake_copy_into;
  // SELECT clauses
  g.query.select_clauses = &parse_select_clauses_snowflake;
  g.query.group_by_item = &parse_group_by_item_lenient;
  // FROM items; a table name takes a semi-structured path as in redshift
  g.from.table_factor_at = &parse_table_factor_snowflake;
  g.from.parenthesized_table_factor = &parse_parenthesized_table_factor_shared;
  g.from.named_table_factor = &parse_named_table_factor_redshift;
  g.from.table_alias = &parse_table_alias_snowflake;
  // expressions: `expr:key.path[0]` and the other postfix forms
  g.expr.parse = &parse_expr_standard_postfix;
  g.expr.postfix_access = &parse_postfix_access_snowflake;
  g.expr.keyword_expr = &parse_keyword_expr_reserving;
  return g;
}();

}  // namespace korvel
