// The redshift-like named table (redshift, snowflake): the ANSI-like
// dialects' reduced form with a semi-structured path after the name. The name has already taken every
// `.` part, so a path always begins with an index: `t.c[0].x` names `t.c`
// and reads the steps [0] and .x.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/support.h"
#include "frontend/parser/from/from.h"
#include "frontend/parser/grammar/grammar.h"

namespace korvel {

namespace {

using Step = std::optional<SemiStructuredPathSegment>;

// `.name` or `[expr]`; none, with nothing consumed, otherwise (a `.` not
// followed by a name stays in place).
Result<Step> parse_semi_structured_step(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_punctuation(PunctuationKind::Dot)) {
    Token next = TRY(p.peek_nth(1));
    if (next.kind != TokenKind::Word && next.kind != TokenKind::Keyword && next.kind != TokenKind::QuotedIdent) {
      return Step();
    }
    TRY(p.bump_peeked());
    Ident key = TRY(parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS));
    Span span = key.meta.span;
    return Step(SemiStructuredPathSegment{SemiStructuredPathSegment::Key{key, Meta{span, p.next_node_id()}}});
  }
  if (!t.is_punctuation(PunctuationKind::LBracket)) return Step();
  TRY(p.bump_peeked());
  Expr index = TRY(parse_unrestricted_expr(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RBracket, expect::RBRACKET_TO_CLOSE_SEMI_STRUCTURED_PATH));
  Span span = span_of(index);
  Box<Expr> boxed = expr_support::box_expr(p, std::move(index));
  return Step(SemiStructuredPathSegment{SemiStructuredPathSegment::Index{boxed, Meta{span, p.next_node_id()}}});
}

Result<List<SemiStructuredPathSegment>> parse_table_json_path(Parser& p) {
  if (!TRY(p.peek_is_punct(PunctuationKind::LBracket))) return List<SemiStructuredPathSegment>{};
  ListBuilder<SemiStructuredPathSegment, 4> steps(p.arena());
  for (;;) {
    Step step = TRY(parse_semi_structured_step(p));
    if (!step) break;
    steps.push(std::move(*step));
  }
  return steps.finish();
}

}  // namespace

Result<TableFactor> parse_named_table_factor_redshift_like(Parser& p, Span start, bool) {
  ObjectName name = TRY(parse_restricted_table_name(p));
  List<SemiStructuredPathSegment> path = TRY(parse_table_json_path(p));
  OptBox<TableVersion> version = TRY(p.g.from.table_version(p));
  OptBox<TableAlias> alias = TRY(p.g.from.table_alias(p));
  TRY_VOID(expected_table_expression(p));
  return TableFactor{TableFactor::Table{name, InheritanceSpelling{InheritanceSpelling::Plain{}}, path, version, {},
                                        alias, nullptr, {}, nullptr, {}, p.finish_meta(start)}};
}

}  // namespace korvel
