// GROUP BY: the quantifier, GROUP BY ALL / `*`, grouping elements (ROLLUP,
// CUBE, GROUPING SETS, `()`, expressions) and WITH ROLLUP.
#include "frontend/parser/engine/list.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/expected/query.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/query/select.h"

namespace korvel {

namespace {

// ( expr, ... ) of ROLLUP and CUBE.
Result<List<Expr>> parse_grouping_list(Parser& p, bool trailing_comma) {
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::LPAREN));
  ListBuilder<Expr, 4> exprs(p.arena());
  // The first expression is read outside the loop, so the list always holds at least one.
  exprs.push(TRY(parse_unrestricted_expr(p)));
  while (TRY(p.eat_punct(PunctuationKind::Comma))) {
    // With trailing commas allowed, `(a, b,)` ends at the `)` after the comma and yields two
    // expressions. Otherwise the loop tries to read a third one there.
    if (trailing_comma && TRY(p.peek_is_punct(PunctuationKind::RParen))) break;
    exprs.push(TRY(parse_unrestricted_expr(p)));
  }
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::CLOSE_GROUPING_LIST));
  return exprs.finish();
}

// Decides by looking ahead before consuming. ROLLUP, CUBE and GROUPING SETS count as constructs
// only when `(` follows, and `()` only when the two parentheses are adjacent, so `(a)` and other
// uses of those words fall through to the expression parser.
Result<GroupByItem> group_by_item(Parser& p, bool trailing_comma) {
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_ROLLUP) && TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
    TRY(p.bump_peeked());
    List<Expr> exprs = TRY(parse_grouping_list(p, trailing_comma));
    return GroupByItem{GroupByItem::Rollup{exprs, RollupSpelling::Function, p.finish_meta(t.span)}};
  }
  if (t.is_keyword(KW_CUBE) && TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
    TRY(p.bump_peeked());
    List<Expr> exprs = TRY(parse_grouping_list(p, trailing_comma));
    return GroupByItem{GroupByItem::Cube{exprs, p.finish_meta(t.span)}};
  }
  if (t.is_keyword(KW_GROUPING) && TRY(p.peek_nth_is_keyword(1, KW_SETS)) &&
      TRY(p.peek_nth_is_punct(2, PunctuationKind::LParen))) {
    // GROUPING SETS nest without bound: each level holds one level of the
    // recursion guard, so deep nesting ends in the recursion error, not in
    // an exhausted stack.
    RecursionLevel level = TRY(p.enter_recursion(t.span));
    // Consumes GROUPING, SETS and `(`, the three tokens checked above.
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    // Inner elements go through the parser's grammar entry and not straight back to this function,
    // so the configured element routine applies at every depth.
    auto element = [](Parser& q) { return q.g.query.group_by_item(q); };
    List<GroupByItem> sets = trailing_comma ? TRY(comma_list_with_trailing(p, element, ends_at_closing_paren))
                                            : TRY(comma_list(p, element));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_GROUPING_SETS_LIST));
    return GroupByItem{GroupByItem::GroupingSets{sets, p.finish_meta(t.span)}};
  }
  if (t.is_punctuation(PunctuationKind::LParen) && TRY(p.peek_nth_is_punct(1, PunctuationKind::RParen))) {
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    return GroupByItem{GroupByItem::Empty{p.finish_meta(t.span)}};
  }
  return parse_group_by_item_expr_only(p);
}

// WITH ROLLUP after the list folds the plain elements into one Rollup.
Result<List<GroupByItem>> parse_group_by_with_rollup(Parser& p, List<GroupByItem> items) {
  // Both words are needed: a WITH that does not begin WITH ROLLUP stays unread and the items are
  // returned unchanged.
  if (!TRY(p.peek_is_keyword(KW_WITH)) || !TRY(p.peek_nth_is_keyword(1, KW_ROLLUP))) return items;
  // The Rollup starts where the first element does, so the list must not be empty when WITH ROLLUP
  // follows.
  Span start = std::visit([](const auto& v) { return v.meta.span; }, items.front().v);
  ListBuilder<Expr, 8> exprs(p.arena());
  for (const GroupByItem& item : items) {
    const auto* e = std::get_if<GroupByItem::Expr>(&item.v);
    // The error is placed on the offending element, not on WITH: for `a, CUBE (b) WITH ROLLUP` it
    // covers `CUBE (b)`.
    if (e == nullptr) {
      Span s = std::visit([](const auto& v) { return v.meta.span; }, item.v);
      return Fail(error_at_texts(s.start, s.end, expect::PLAIN_GROUPING_EXPRESSION_BEFORE_WITH_ROLLUP,
                                 "a grouping-set construct"));
    }
    exprs.push(e->expr);
  }
  // The two words are consumed before the node is closed so that its span includes them. `a, b
  // WITH ROLLUP` ends as a list of one Rollup holding a and b.
  TRY(p.bump_peeked());
  TRY(p.bump_peeked());
  GroupByItem rollup{GroupByItem::Rollup{exprs.finish(), RollupSpelling::WithRollup, p.finish_meta(start)}};
  return copy_list(p.arena(), &rollup, 1);
}

Result<List<GroupByItem>> parse_group_by_list(Parser& p) {
  auto element = [](Parser& q) { return q.g.query.group_by_item(q); };
  // Lets the list end after a comma when a clause end comes next, as in `GROUP BY a, HAVING ...`.
  auto clause_end = [](Parser& q) { return peek_is_clause_end(q, 0); };
  List<GroupByItem> items = TRY(comma_list_with_trailing(p, element, clause_end, PushElements{}));
  return parse_group_by_with_rollup(p, items);
}

}  // namespace

// Looks `offset` tokens ahead, 0 being the current one, and consumes nothing. Only the tokens and
// keywords listed here count as an end; everything else answers false.
Result<bool> peek_is_clause_end(Parser& p, uint64_t offset) {
  Token t = TRY(p.peek_nth(offset));
  if (t.is_end() || t.is_punctuation(PunctuationKind::RParen) || t.is_punctuation(PunctuationKind::Semicolon)) {
    return true;
  }
  if (t.kind != TokenKind::Keyword) return false;
  switch (t.keyword) {
    case KW_EXCEPT: case KW_FETCH: case KW_HAVING: case KW_INTERSECT: case KW_LIMIT: case KW_OFFSET: case KW_ORDER:
    case KW_QUALIFY: case KW_UNION: case KW_USING: case KW_WINDOW:
      return true;
    default:
      return false;
  }
}

Result<GroupBy> parse_group_by(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_DISTINCT)) {
    TRY(p.bump_peeked());
    return GroupBy{TRY(parse_group_by_list(p)), SetQuantifier::Distinct, std::nullopt};
  }
  // A star stands for the whole list only if the clause ends right after it; otherwise it is left
  // for the element parser.
  if (t.is_operator(OperatorKind::Star) && TRY(peek_is_clause_end(p, 1))) {
    TRY(p.bump_peeked());
    return GroupBy{List<GroupByItem>{}, std::nullopt, SelectStarSpelling::Star};
  }
  if (t.is_keyword(KW_ALL)) {
    // Must be asked before ALL is consumed, since offset 1 counts from ALL. `GROUP BY ALL HAVING
    // ...` gives the star form with an empty list, `GROUP BY ALL a, b` the All quantifier with two
    // items.
    bool ends = TRY(peek_is_clause_end(p, 1));
    TRY(p.bump_peeked());
    if (ends) return GroupBy{List<GroupByItem>{}, std::nullopt, SelectStarSpelling::Keyword};
    return GroupBy{TRY(parse_group_by_list(p)), SetQuantifier::All, std::nullopt};
  }
  return GroupBy{TRY(parse_group_by_list(p)), std::nullopt, std::nullopt};
}

// Variant without quantifiers: DISTINCT, or an ALL with more after it, is passed on to the element
// parser. It also does not fold a WITH ROLLUP, which stays unread after the list.
Result<GroupBy> parse_group_by_unquantified(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_operator(OperatorKind::Star) && TRY(peek_is_clause_end(p, 1))) {
    TRY(p.bump_peeked());
    return GroupBy{List<GroupByItem>{}, std::nullopt, SelectStarSpelling::Star};
  }
  if (t.is_keyword(KW_ALL) && TRY(peek_is_clause_end(p, 1))) {
    TRY(p.bump_peeked());
    return GroupBy{List<GroupByItem>{}, std::nullopt, SelectStarSpelling::Keyword};
  }
  auto element = [](Parser& q) { return q.g.query.group_by_item(q); };
  auto clause_end = [](Parser& q) { return peek_is_clause_end(q, 0); };
  return GroupBy{TRY(comma_list_with_trailing(p, element, clause_end, PushElements{})), std::nullopt, std::nullopt};
}

// The two differ only in whether `ROLLUP (a, b,)` and the like may end in a comma.
Result<GroupByItem> parse_group_by_item_lenient(Parser& p) { return group_by_item(p, true); }
Result<GroupByItem> parse_group_by_item_plain_lists(Parser& p) { return group_by_item(p, false); }

Result<GroupByItem> parse_group_by_item_expr_only(Parser& p) {
  Expr e = TRY(parse_unrestricted_expr(p));
  // Read before the expression is moved into the item, which has the same span but a node id of
  // its own.
  Span span = span_of(e);
  return GroupByItem{GroupByItem::Expr{std::move(e), Meta{span, p.next_node_id()}}};
}

}  // namespace korvel
