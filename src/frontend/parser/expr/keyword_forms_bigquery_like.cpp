// The bigquery-like keyword forms (bigquery, snowflake): the ANSI-like
// dialects' keyword forms, refusing as names the words the dialect's own
// keyword sets add to the ANSI-like ones (bigquery PIVOT and UNPIVOT;
// snowflake MATCH_RECOGNIZE, PIVOT, QUALIFY and UNPIVOT).
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/forms.h"

namespace korvel {

Result<Expr> parse_keyword_expr_bigquery_like(Parser& p, const Token& keyword) {
  const bool call = TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen));
  const KeywordSet& core = call ? reserved_function_names() : reserved_column_names();
  const KeywordSet& own = call ? p.features().reserved_lateral_view_aliases : p.features().reserved_identifiers;
  if (own.contains(keyword.keyword) && !core.contains(keyword.keyword))
    return Fail(p.error_expected(expect::EXPRESSION));
  return parse_keyword_forms_standard(p, keyword);
}

}  // namespace korvel
