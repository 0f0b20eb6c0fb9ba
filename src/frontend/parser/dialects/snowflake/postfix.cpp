// Snowflake's postfix forms: `::` casts, subscripts and slices (no step),
// semi-structured paths after `:`, AT TIME ZONE, COLLATE and field selection
// with `.name` or `.*`. A `.name` is always a field here, never a method
// call. The loop has chosen the form; the routine consumes it.
#include "frontend/parser/dialects/snowflake/snowflake.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/expr/postfix_nodes.h"
#include "frontend/parser/expr/support.h"

namespace korvel {

using namespace expr_support;

namespace {

bool is_key_token(const Token& t) {
  return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdent || t.kind == TokenKind::Keyword;
}

Result<Ident> key_name(Parser& p) { return parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS); }

Result<Expr> path(Parser& p, Expr operand) {
  if (!TRY(p.eat_punct(PunctuationKind::Colon)))
    return Fail(p.error_expected(expect::COLON_BEFORE_SEMI_STRUCTURED_PATH));
  ListBuilder<SemiStructuredPathSegment, 4> segments(p.arena());
  Ident first = TRY(key_name(p));
  segments.push(SemiStructuredPathSegment{SemiStructuredPathSegment::Key{first, Meta{first.meta.span, p.next_node_id()}}});
  while (std::optional<SemiStructuredPathSegment> segment = TRY(parse_semi_structured_segment(p))) {
    segments.push(std::move(*segment));
  }
  return finish_semi_structured_access(p, std::move(operand), segments.finish());
}

Result<Expr> field(Parser& p, Expr operand) {
  consume(p);  // .
  Ident name = TRY(key_name(p));
  return finish_field(p, std::move(operand), name);
}

}  // namespace

Result<std::optional<SemiStructuredPathSegment>> parse_semi_structured_segment(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_punctuation(PunctuationKind::Dot)) {
    if (!is_key_token(TRY(p.peek_nth(1)))) return std::nullopt;
    consume(p);
    Ident key = TRY(key_name(p));
    return SemiStructuredPathSegment{SemiStructuredPathSegment::Key{key, Meta{key.meta.span, p.next_node_id()}}};
  }
  if (!t.is_punctuation(PunctuationKind::LBracket)) return std::nullopt;
  return std::optional<SemiStructuredPathSegment>(TRY(parse_path_index_segment(p)));
}

Result<Expr> parse_postfix_access_snowflake(Parser& p, Expr operand, PostfixForm form) {
  switch (form) {
    case PostfixForm::Path: return path(p, std::move(operand));
    case PostfixForm::Member: return field(p, std::move(operand));
    // `::`, subscripts (whose slices have no step), COLLATE, AT TIME ZONE
    // (the loop has seen all three words) and `.*` are the shared forms.
    case PostfixForm::AtTimeZone:
    case PostfixForm::Cast:
    case PostfixForm::Subscript:
    case PostfixForm::Collate:
    case PostfixForm::Star: return parse_postfix_access(p, std::move(operand), form);
  }
  internal_fault("unknown postfix form");
}

}  // namespace korvel
