// Windows: OVER, window definitions, frames with their bound checks, named
// windows and the WINDOW clause.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/expected/query.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/query/select.h"
#include "syntax/match.h"

namespace korvel {

namespace {

// Parses window syntax by recursive descent, from OVER or the WINDOW clause down to single frame
// bounds. Both entry points meet in parse_window_definition, which reads the parentheses and hands
// the frame to parse_window_frame, which in turn reads one or two bounds and checks them as a
// pair. An absent OVER, frame or WINDOW clause gives an empty result with nothing consumed, so
// callers can try these unconditionally. Once a leading keyword has been eaten, a mismatch is an
// error that TRY passes straight up.
Result<Ident> window_name(Parser& p) {
  return parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER);
}

// Where a bound lies in a frame's order, from UNBOUNDED PRECEDING to
// UNBOUNDED FOLLOWING.
int bound_rank(const WindowFrameBound& b) {
  using B = WindowFrameBound;
  // Bounds of the same kind share a rank whatever their offsets: 1 PRECEDING and 5 PRECEDING both
  // give 1. Only the order of the numbers matters to check_window_frame_bounds.
  return match(b.v,
               [](const B::UnboundedPreceding&) { return 0; },
               [](const B::Preceding&) { return 1; },
               [](const B::CurrentRow&) { return 2; },
               [](const B::Following&) { return 3; },
               [](const B::UnboundedFollowing&) { return 4; });
}

Result<void> check_window_frame_bounds(Parser& p, const WindowFrameBound& start,
                                       const std::optional<WindowFrameBound>& end, Span frame) {
  // The error covers the whole frame rather than the offending bound, and carries its own copy of
  // the frame's source text.
  auto fail = [&](ExpectedText expected) {
    return Fail(error_at(frame.start, frame.end, expected,
                         ErrorText::owned(std::string(p.source_slice(frame.start, frame.end)))));
  };
  // Tested before the missing-end case, because a start of UNBOUNDED FOLLOWING is rejected in the
  // short form as well.
  if (std::holds_alternative<WindowFrameBound::UnboundedFollowing>(start.v)) {
    return fail(expect::FRAME_START_BEFORE_UNBOUNDED_FOLLOWING);
  }
  if (!end) return {};
  // The rank comparison alone would miss UNBOUNDED PRECEDING at both ends, since 0 > 0 is false.
  if (std::holds_alternative<WindowFrameBound::UnboundedPreceding>(end->v)) {
    return fail(expect::FRAME_END_AFTER_UNBOUNDED_PRECEDING);
  }
  // BETWEEN CURRENT ROW AND 1 PRECEDING compares 2 > 1 and fails; BETWEEN CURRENT ROW AND CURRENT
  // ROW compares 2 > 2 and passes.
  if (bound_rank(start) > bound_rank(*end)) {
    return fail(expect::FRAME_END_AT_OR_AFTER_START);
  }
  return {};
}

}  // namespace

Result<OptBox<WindowSpec>> parse_over(Parser& p) {
  Span start = TRY(p.current_span());
  if (!TRY(p.eat_keyword(KW_OVER))) return OptBox<WindowSpec>{};
  // The parenthesis is only peeked at, because parse_window_definition consumes it itself. Without
  // one, a window name must follow OVER.
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) {
    WindowDefinition d = TRY(parse_window_definition(p));
    Box<WindowDefinition> def = box<WindowDefinition>(p.arena(), std::move(d));
    return OptBox<WindowSpec>(box<WindowSpec>(p.arena(), WindowSpec{WindowSpec::Inline{def, p.finish_meta(start)}}));
  }
  Ident name = TRY(window_name(p));
  return OptBox<WindowSpec>(box<WindowSpec>(p.arena(), WindowSpec{WindowSpec::Named{name, p.finish_meta(start)}}));
}

Result<WindowDefinition> parse_window_definition(Parser& p) {
  Span start = TRY(p.current_span());
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_WINDOW_DEFINITION));
  WindowDefinition d{};
  Token t = TRY(p.peek());
  // A base window name is recognized by exclusion: any token that neither closes the definition
  // nor starts one of its clauses must be a name. So (w ORDER BY x) sets existing to w, while ()
  // and (ORDER BY x) leave it empty.
  bool no_base = t.is_punctuation(PunctuationKind::RParen) || t.is_keyword(KW_PARTITION) ||
                 t.is_keyword(KW_ORDER) || t.is_keyword(KW_ROWS) || t.is_keyword(KW_RANGE) ||
                 t.is_keyword(KW_GROUPS);
  if (!no_base) d.existing = TRY(window_name(p));
  if (TRY(p.eat_keyword(KW_PARTITION))) {
    TRY_VOID(p.expect_keyword(KW_BY));
    d.partition_by = TRY(comma_list(p, parse_unrestricted_expr, PushElementsInCalls{}));
  }
  d.order_by = TRY(parse_order_by_list(p, false));
  d.frame = TRY(parse_window_frame(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_WINDOW_DEFINITION));
  d.meta = p.finish_meta(start);
  return d;
}

Result<std::optional<WindowFrame>> parse_window_frame(Parser& p) {
  Span start = TRY(p.current_span());
  WindowFrame f{};
  if (TRY(p.eat_keyword(KW_ROWS))) {
    f.units = FrameUnits::Rows;
  } else if (TRY(p.eat_keyword(KW_RANGE))) {
    f.units = FrameUnits::Range;
  } else if (TRY(p.eat_keyword(KW_GROUPS))) {
    f.units = FrameUnits::Groups;
  } else {
    // No unit keyword means no frame; nothing has been consumed at this point.
    return std::optional<WindowFrame>{};
  }
  // BETWEEN makes AND and a second bound mandatory. In the short form, such as ROWS 1 PRECEDING,
  // end stays empty, which is how the bounds check tells the two forms apart.
  if (TRY(p.eat_keyword(KW_BETWEEN))) {
    f.start = TRY(parse_window_frame_bound(p));
    TRY_VOID(p.expect_keyword(KW_AND));
    f.end = TRY(parse_window_frame_bound(p));
  } else {
    f.start = TRY(parse_window_frame_bound(p));
  }
  if (TRY(p.eat_keyword(KW_EXCLUDE))) {
    if (TRY(p.eat_keyword(KW_CURRENT))) {
      TRY_VOID(p.expect_keyword(KW_ROW));
      f.exclusion = FrameExclusion::CurrentRow;
    } else if (TRY(p.eat_keyword(KW_GROUP))) {
      f.exclusion = FrameExclusion::Group;
    } else if (TRY(p.eat_keyword(KW_TIES))) {
      f.exclusion = FrameExclusion::Ties;
    } else {
      // NO OTHERS is the last choice, so an unknown word after EXCLUDE is reported as a missing
      // NO.
      TRY_VOID(p.expect_keyword(KW_NO));
      TRY_VOID(p.expect_keyword(KW_OTHERS));
      f.exclusion = FrameExclusion::NoOthers;
    }
  }
  // Runs from the unit keyword to the last token consumed, EXCLUDE part included. It is needed
  // before the check, which reports errors over this span, and then serves as the node's own span.
  Span frame = join_spans(start, p.prev_span());
  TRY_VOID(check_window_frame_bounds(p, f.start, f.end, frame));
  f.meta = Meta{frame, p.next_node_id()};
  return std::optional<WindowFrame>(std::move(f));
}

Result<WindowFrameBound> parse_window_frame_bound(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_UNBOUNDED)) {
    // UNBOUNDED counts as a bound only with PRECEDING or FOLLOWING right after it. Otherwise
    // nothing is consumed and the word goes to the expression parser below as the start of an
    // offset.
    Token next = TRY(p.peek_nth(1));
    if (next.is_keyword(KW_PRECEDING) || next.is_keyword(KW_FOLLOWING)) {
      TRY(p.bump_peeked());
      TRY(p.bump_peeked());
      Meta m = p.finish_meta(t.span);
      if (next.is_keyword(KW_PRECEDING)) return WindowFrameBound{WindowFrameBound::UnboundedPreceding{m}};
      return WindowFrameBound{WindowFrameBound::UnboundedFollowing{m}};
    }
  }
  // CURRENT gets the same lookahead: without ROW after it, it is left for the expression parser.
  if (t.is_keyword(KW_CURRENT) && TRY(p.peek_nth_is_keyword(1, KW_ROW))) {
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    return WindowFrameBound{WindowFrameBound::CurrentRow{p.finish_meta(t.span)}};
  }
  Expr offset = TRY(parse_unrestricted_expr(p));
  // Taken before the offset is moved into the arena, so that the bound's span can begin where its
  // expression begins.
  Span start = span_of(offset);
  Box<Expr> boxed = box<Expr>(p.arena(), std::move(offset));
  if (TRY(p.eat_keyword(KW_PRECEDING))) return WindowFrameBound{WindowFrameBound::Preceding{boxed, p.finish_meta(start)}};
  // With PRECEDING already ruled out, FOLLOWING is required; a bare offset such as ROWS 5 fails
  // here.
  TRY_VOID(p.expect_keyword(KW_FOLLOWING));
  return WindowFrameBound{WindowFrameBound::Following{boxed, p.finish_meta(start)}};
}

Result<NamedWindow> parse_named_window(Parser& p) {
  Span start = TRY(p.current_span());
  Ident name = TRY(window_name(p));
  TRY_VOID(p.expect_keyword(KW_AS));
  // The definition insists on its opening parenthesis, so w AS other is an error here, although
  // OVER accepts a bare name.
  WindowDefinition d = TRY(parse_window_definition(p));
  return NamedWindow{name, std::move(d), p.finish_meta(start)};
}

Result<List<NamedWindow>> parse_window_clause(Parser& p) {
  Token t = TRY(p.peek());
  if (!t.is_keyword(KW_WINDOW)) return List<NamedWindow>{};
  TRY(p.bump_peeked());
  // Records where the WINDOW keyword began, using the token copied before it was consumed, and
  // does so before any named window is parsed.
  p.push_anchor(ANCHOR_WINDOW, t.span.start);
  return comma_list(p, parse_named_window);
}

}  // namespace korvel
