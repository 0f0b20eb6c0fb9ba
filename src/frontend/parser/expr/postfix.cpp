// The postfix forms that follow an operand: `::` casts, subscripts and
// slices, semi-structured paths after `:`, COLLATE, AT TIME ZONE, member
// access and method calls after `.`, and `.*`. The loop has chosen the form;
// the routine consumes it and returns the new operand.
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/expr/postfix_nodes.h"
#include "frontend/parser/types/types.h"
#include "frontend/parser/expr/support.h"
#include "frontend/parser/engine/ident.h"
#include "syntax/dialect/precedence.h"
#include "frontend/parser/types/types.h"

namespace korvel {

using namespace expr_support;

namespace {

// A cheap test for the lookahead only: any keyword passes here, and `parse_identifier` later
// decides with the dialect's reserved words whether it may be a name.
bool is_member_name(const Token& t) {
  return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdent || t.kind == TokenKind::Keyword;
}

Result<Expr> cast(Parser& p, Expr operand) {
  consume(p);  // ::
  DataType ty = TRY(parse_data_type(p));
  // The end of the type is the last token consumed, so the span has to be taken before another
  // token is read and before `operand` is moved.
  Span span = join_spans(span_of(operand), p.prev_span());
  Box<Expr> e = box_expr(p, std::move(operand));
  Box<DataType> dt = box<DataType>(p.arena(), std::move(ty));
  return Expr{Expr::Cast{e, dt, CastSyntax::DoubleColon, false, Meta{span, p.next_node_id()}}};
}

// `[1]` is an Index; `[1:2]`, `[:2]`, `[1:]` and `[:]` are Slices in which an absent bound stays
// empty. `[]` has neither an index nor a colon and fails.
Result<Expr> subscript_once(Parser& p, Expr operand) {
  consume(p);  // [
  OptBox<Expr> lower, upper;
  Token t = TRY(p.peek());
  if (!t.is_punctuation(PunctuationKind::Colon) && !t.is_punctuation(PunctuationKind::RBracket)) {
    // The brackets bound the expression, so it starts again from power 0 whatever the power of the
    // surrounding loop.
    lower = box_expr(p, TRY(parse_expr_unrestricted(p, 0)));
  }
  SubscriptKind kind = SubscriptKind::Index;
  if (TRY(p.eat_punct(PunctuationKind::Colon))) {
    kind = SubscriptKind::Slice;
    t = TRY(p.peek());
    if (!t.is_punctuation(PunctuationKind::RBracket) && !t.is_punctuation(PunctuationKind::Colon)) {
      upper = box_expr(p, TRY(parse_expr_unrestricted(p, 0)));
    }
  } else if (!lower) {
    return Fail(p.error_expected(expect::ARRAY_SUBSCRIPT_INDEX));
  }
  if (!TRY(p.eat_punct(PunctuationKind::RBracket))) return Fail(p.error_expected(expect::RBRACKET_TO_CLOSE_SUBSCRIPT));
  Span span = join_spans(span_of(operand), p.prev_span());
  Box<Expr> base = box_expr(p, std::move(operand));
  NodeId payload_id = p.next_node_id();
  Box<SubscriptExpr> payload =
      box<SubscriptExpr>(p.arena(), SubscriptExpr{base, lower, upper, nullptr, kind, Meta{span, payload_id}});
  return Expr{Expr::Subscript{payload, Meta{span, p.next_node_id()}}};
}

// A failing subscript is met again by an enclosing operand that was read as
// an operator's operand and then again after it as a postfix operator's
// subscript (`a || [a || [...`).
Result<Expr> subscript(Parser& p, Expr operand) {
  // If each level of nesting read its inner text twice, 20 levels would take 2^20, about a
  // million, reads. With the failure remembered, the second meeting need not repeat the work.
  return Trial::remember_failure<Expr>(p, TrialKind::Subscript, [&] { return subscript_once(p, std::move(operand)); });
}

Result<SemiStructuredPathSegment> path_key(Parser& p) {
  Ident key = TRY(parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS));
  return SemiStructuredPathSegment{SemiStructuredPathSegment::Key{key, Meta{key.meta.span, p.next_node_id()}}};
}

// Reads the whole path at once: `a:b.c[0]` gives the segments key `b`, key `c` and index `0` on
// the base `a`. A bracket after the first key therefore belongs to the path and does not become a
// Subscript node. The key after the colon is required.
Result<Expr> path(Parser& p, Expr operand) {
  consume(p);  // :
  ListBuilder<SemiStructuredPathSegment, 4> segments(p.arena());
  segments.push(TRY(path_key(p)));
  for (;;) {
    Token t = TRY(p.peek());
    if (t.is_punctuation(PunctuationKind::Dot)) {
      Token t1 = TRY(p.peek_nth(1));
      // A dot without a name after it is not part of the path. It stays unconsumed, so the loop
      // can judge it next, as in `a:b.*`.
      if (!is_member_name(t1)) break;
      consume(p);
      segments.push(TRY(path_key(p)));
    } else if (t.is_punctuation(PunctuationKind::LBracket)) {
      segments.push(TRY(parse_path_index_segment(p)));
    } else {
      break;
    }
  }
  return finish_semi_structured_access(p, std::move(operand), segments.finish());
}

Result<Expr> collate(Parser& p, Expr operand) {
  consume(p);  // COLLATE
  ObjectName collation = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  // `prev_span` is the last token of the collation name here, which makes the node reach from the
  // operand to the end of that name.
  Span span = join_spans(span_of(operand), p.prev_span());
  Box<Expr> e = box_expr(p, std::move(operand));
  NodeId payload_id = p.next_node_id();
  Box<CollateExpr> payload = box<CollateExpr>(p.arena(), CollateExpr{e, collation, Meta{span, payload_id}});
  return Expr{Expr::Collate{payload, Meta{span, p.next_node_id()}}};
}

// `peek_postfix_form` has matched all three keywords, so they are consumed without a test.
Result<Expr> at_time_zone(Parser& p, Expr operand) {
  consume(p);  // AT
  consume(p);  // TIME
  consume(p);  // ZONE
  // the zone is read at the dialect's row where it has one (duckdb's takes
  // no COLLATE: `a AT TIME ZONE 'UTC' COLLATE c` collates the whole)
  const BindingPower row = p.features().binding_powers[prec::AT_TIME_ZONE];
  // A row marked Absent means that the dialect sets no power of its own, and the shared
  // AT_TIME_ZONE_RIGHT applies.
  Expr zone = TRY(p.g.expr.parse(p, row.assoc != Assoc::Absent ? row.right : power::AT_TIME_ZONE_RIGHT));
  Span span = join_spans(span_of(operand), span_of(zone));
  Box<Expr> e = box_expr(p, std::move(operand));
  Box<Expr> z = box_expr(p, std::move(zone));
  NodeId payload_id = p.next_node_id();
  Box<AtTimeZoneExpr> payload = box<AtTimeZoneExpr>(p.arena(), AtTimeZoneExpr{e, z, Meta{span, payload_id}});
  return Expr{Expr::AtTimeZone{payload, Meta{span, p.next_node_id()}}};
}

// A name followed by `(` is a method call, rewritten as a plain call with the operand as its first
// argument: `x.f(1, 2)` becomes `f` with the arguments `x`, `1`, `2`. Without the parenthesis it
// is a field selection.
Result<Expr> member(Parser& p, Expr operand) {
  consume(p);  // .
  Ident field = TRY(parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS));
  // Kept apart because `operand` is moved into the receiver argument, and the span is needed for
  // both the call and that argument.
  Span operand_span = span_of(operand);
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) {
    ListBuilder<Ident, 1> parts(p.arena());
    parts.push(field);
    FunctionCall fc = TRY(p.g.expr.function_call(p, ObjectName{NameParts::from(parts)}, operand_span));
    FunctionArg receiver{std::nullopt, false, ArgumentSpelling::Positional, std::move(operand),
                         Meta{operand_span, p.next_node_id()}};
    ListBuilder<FunctionArg, 4> args(p.arena());
    args.push(receiver);
    // The written arguments follow the receiver in their own order; the new list then replaces the
    // one in the call.
    for (const FunctionArg& a : fc.args) args.push(a);
    fc.args = args.finish();
    return wrap_call(p, std::move(fc));
  }
  return finish_field(p, std::move(operand), field);
}

}  // namespace

// Requires the next token to be `[`, which is consumed unchecked. The segment's span covers the
// index expression alone, without the brackets.
Result<SemiStructuredPathSegment> parse_path_index_segment(Parser& p) {
  consume(p);  // [
  Expr index = TRY(parse_expr_unrestricted(p, 0));
  if (!TRY(p.eat_punct(PunctuationKind::RBracket))) {
    return Fail(p.error_expected(expect::RBRACKET_TO_CLOSE_SEMI_STRUCTURED_PATH));
  }
  Span s = span_of(index);
  Box<Expr> boxed = box_expr(p, std::move(index));
  return SemiStructuredPathSegment{SemiStructuredPathSegment::Index{boxed, Meta{s, p.next_node_id()}}};
}

// Call this right after the last token of the path is consumed, since the end of the span is taken
// from `prev_span`.
Result<Expr> finish_semi_structured_access(Parser& p, Expr operand, List<SemiStructuredPathSegment> path) {
  Span span = join_spans(span_of(operand), p.prev_span());
  Box<Expr> base = box_expr(p, std::move(operand));
  NodeId payload_id = p.next_node_id();
  Box<SemiStructuredAccessExpr> payload =
      box<SemiStructuredAccessExpr>(p.arena(), SemiStructuredAccessExpr{base, path, Meta{span, payload_id}});
  return Expr{Expr::SemiStructuredAccess{payload, Meta{span, p.next_node_id()}}};
}

// The ids are drawn in the order selector, payload, expression; moving a `next_node_id` call would
// renumber the nodes. As in the other finishers, the last consumed token must be the end of the
// form.
Result<Expr> finish_field(Parser& p, Expr operand, Ident field) {
  NodeId selector_id = p.next_node_id();
  Span span = join_spans(span_of(operand), p.prev_span());
  Box<Expr> base = box_expr(p, std::move(operand));
  NodeId payload_id = p.next_node_id();
  FieldSelector selector{FieldSelector::Field{field, Meta{field.meta.span, selector_id}}};
  Box<FieldSelectionExpr> payload =
      box<FieldSelectionExpr>(p.arena(), FieldSelectionExpr{base, selector, Meta{span, payload_id}});
  return Expr{Expr::FieldSelection{payload, Meta{span, p.next_node_id()}}};
}

// `form` must be what `peek_postfix_form` returned for the current token, because the routines
// consume the opening tokens without testing them.
Result<Expr> parse_postfix_access(Parser& p, Expr operand, PostfixForm form) {
  TRY(p.peek());
  switch (form) {
    case PostfixForm::Cast: return cast(p, std::move(operand));
    case PostfixForm::Subscript: return subscript(p, std::move(operand));
    case PostfixForm::Path: return path(p, std::move(operand));
    case PostfixForm::Collate: return collate(p, std::move(operand));
    case PostfixForm::AtTimeZone: return at_time_zone(p, std::move(operand));
    case PostfixForm::Member: return member(p, std::move(operand));
    case PostfixForm::Star:
      consume(p);  // .
      consume(p);  // *
      return finish_field_selection(p, std::move(operand));
  }
  internal_fault("unknown postfix form");
}

// Decides which form begins at `t` and consumes nothing. A form needs three things: the dialect's
// flag, a left power that binds into `min_bp`, and, for some forms, the right tokens after `t`. An
// empty result leaves the token to the caller's later steps.
Result<std::optional<PostfixForm>> peek_postfix_form(Parser& p, const Token& t, uint8_t min_bp) {
  const PostfixForms& f = p.g.expr.postfix;
  if (t.is_punctuation(PunctuationKind::DoubleColon)) {
    if (f.cast && binds_into(min_bp, power::CAST_LEFT)) return PostfixForm::Cast;
    return std::nullopt;
  }
  if (t.is_punctuation(PunctuationKind::LBracket)) {
    if (f.subscript && binds_into(min_bp, power::SUBSCRIPT_LEFT)) return PostfixForm::Subscript;
    return std::nullopt;
  }
  if (t.is_punctuation(PunctuationKind::Colon)) {
    if (!f.colon_path || !binds_into(min_bp, power::SUBSCRIPT_LEFT)) return std::nullopt;
    // A colon before anything but a name opens no path, so in `x[a:1]` it is left for the slice.
    if (!is_member_name(TRY(p.peek_nth(1)))) return std::nullopt;
    return PostfixForm::Path;
  }
  if (t.is_keyword(KW_COLLATE)) {
    if (!f.collate || !binds_into(min_bp, power::COLLATE_LEFT)) return std::nullopt;
    Token t1 = TRY(p.peek_nth(1));
    if (!is_identifier_token_with(p.features().reserved_identifiers, t1.kind, t1.keyword)) return std::nullopt;
    return PostfixForm::Collate;
  }
  if (t.is_keyword(KW_AT)) {
    if (!f.at_time_zone || !binds_into(min_bp, power::AT_TIME_ZONE_LEFT)) return std::nullopt;
    // AT alone is not enough; all three words must be there before the form is chosen.
    if (!TRY(p.peek_nth(1)).is_keyword(KW_TIME) || !TRY(p.peek_nth(2)).is_keyword(KW_ZONE)) return std::nullopt;
    return PostfixForm::AtTimeZone;
  }
  if (t.is_punctuation(PunctuationKind::Dot)) {
    if (!f.member || !binds_into(min_bp, power::FIELD_LEFT)) return std::nullopt;
    Token t1 = TRY(p.peek_nth(1));
    if (is_member_name(t1)) return PostfixForm::Member;
    // Within a select item `.*` is not taken as a postfix form, and the dot remains for the code
    // that reads the item.
    if (f.member_star && t1.is_operator(OperatorKind::Star) && !p.in_select_item) return PostfixForm::Star;
  }
  return std::nullopt;
}

// Where the dialect asks for parentheses, `CASE ... END[1]` fails here and `(CASE ... END)[1]`
// passes. The test needs `lhs_parenthesized`, which is not handed on to the dialect's
// `postfix_access`, so it has to be made before that call.
Result<Expr> parse_postfix_form(Parser& p, Expr lhs, bool lhs_parenthesized, PostfixForm form) {
  if (form == PostfixForm::Subscript && p.g.expr.postfix.case_subscript_needs_parens && !lhs_parenthesized &&
      std::holds_alternative<Expr::Case>(lhs.v)) {
    return Fail(p.error_expected(expect::PARENTHESES_AROUND_SUBSCRIPTED_CASE));
  }
  return p.g.expr.postfix_access(p, std::move(lhs), form);
}

}  // namespace korvel
