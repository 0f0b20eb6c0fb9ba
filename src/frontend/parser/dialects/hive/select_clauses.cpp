// hive's SELECT clauses: any number of LATERAL VIEW clauses (only after a
// FROM list), then the ANSI-like dialects' narrow sequence: WHERE, a plain
// GROUP BY list, HAVING and WINDOW. QUALIFY, CONNECT BY, the GROUP BY
// quantifier and WITH ROLLUP are never tested for and end the sequence.
#include "frontend/parser/dialects/hive/hive.h"

namespace korvel {

namespace {

// LATERAL followed by VIEW (a lexical error at either fails).
Result<bool> peek_is_lateral_view(Parser& p) {
  if (!TRY(p.peek_is_keyword(KW_LATERAL))) return false;
  return p.peek_nth_is_keyword(1, KW_VIEW);
}

}  // namespace

Result<SelectClauses> parse_select_clauses_hive(Parser& p, bool has_from) {
  List<LateralView> views;
  if (has_from) {
    ListBuilder<LateralView, 2> built(p.arena());
    while (TRY(peek_is_lateral_view(p))) built.push(TRY(parse_lateral_view(p)));
    views = built.finish();
  }
  SelectClauses c = TRY(parse_narrow_select_clauses(p, has_from));
  c.lateral_views = views;
  return c;
}

}  // namespace korvel
