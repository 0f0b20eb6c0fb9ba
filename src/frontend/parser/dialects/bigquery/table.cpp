// The bigquery grammar: the forms of the ANSI-like dialects, STRUCT
// constructors, STRUCT<...> / ARRAY<...> types, its own table factors
// (UNNEST with WITH OFFSET, one-column PIVOT) and FOR SYSTEM_TIME AS OF.
#include "frontend/parser/dialects/base/rule_lists.h"
#include "frontend/parser/statement/rule_check.h"
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/dialects/bigquery/bigquery.h"
#include "frontend/parser/expr/forms.h"

namespace korvel {

constexpr DialectGrammar BIGQUERY_GRAMMAR = [] {
  DialectGrammar g = standard_table();
  g.dialect = Dialect::Bigquery;
  // expressions
  g.expr.word_or_literal_prefix = &parse_word_or_literal_prefix_bigquery;
  g.expr.keyword_expr = &parse_keyword_expr_bigquery_like;
  // FROM items
  g.from.table_factor_at = &parse_table_factor_bigquery;
  g.from.table_version = &parse_table_version_standard;
  g.from.unpivot_item_expr = &parse_unrestricted_expr;
  // types
  g.types.parse = &parse_data_type_shared;
  g.types.dialect_type_name = &parse_angle_bracket_type_name;
  return g;
}();
static_assert(korvel::rules_reach_filled_slots(BIGQUERY_GRAMMAR,
                                       rule_rows::STANDARD_RULES<rule_rows::NO_RULES>,
                                       rule_rows::STANDARD_CREATE_ROWS));

}  // namespace korvel
