// The mysql query operands (SELECT with STRAIGHT_JOIN, the TABLE command of
// a two-part name, VALUES of ROW(...) rows) and the clauses after FROM: WHERE,
// GROUP BY [WITH ROLLUP], HAVING and WINDOW.
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/expected/query.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/query/select.h"

namespace korvel {

namespace {

// Reads one operand of a query, chosen by its first token, and the clauses after FROM.
// parse_select_operand_mysql only peeks, so the routine it picks still finds its keyword unread.
// Sub-parts such as the select list, the FROM list and the clauses are called through the table
// p.g, and the clauses come back as one SelectClauses that is moved into the Select. Finished
// Select and Values nodes go into the arena behind a SetExpr wrapper, which shares the inner span
// but takes its own, later id.
SetExpr wrap_select(Parser& p, Select s) {
  Meta wrapper{s.meta.span, p.next_node_id()};
  return SetExpr{SetExpr::Select{box<Select>(p.arena(), std::move(s)), wrapper}};
}

Result<SetExpr> parse_select_mysql(Parser& p) {
  // The mark is taken before anything is read, so that anchors pushed for this SELECT come after
  // it. They can be resolved only at the end, since the id they are tied to does not exist before
  // finish_meta.
  uint32_t anchor_mark = p.anchor_count();
  Span start = TRY(p.bump_peeked());
  Select s{};
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_ALL) || t.is_keyword(KW_DISTINCT)) {
    Span kw = TRY(p.bump_peeked());
    // The token was copied by the peek, so it can still tell ALL from DISTINCT after being
    // consumed.
    SetQuantifier q = t.is_keyword(KW_ALL) ? SetQuantifier::All : SetQuantifier::Distinct;
    s.distinct = SelectDistinct{SelectDistinct::Quantifier{q, Meta{kw, p.next_node_id()}}};
  }
  // The word is looked for only after the quantifier, as in `SELECT DISTINCT STRAIGHT_JOIN a`.
  s.straight_join = TRY(p.eat_keyword(KW_STRAIGHT_JOIN));
  s.projection = TRY(p.g.query.select_list(p, s.distinct));
  Token from = TRY(p.peek());
  if (from.is_keyword(KW_FROM)) {
    // FROM is only peeked here, to get its position for the anchor; from_list starts with the
    // keyword still unread.
    p.push_anchor(ANCHOR_FROM, from.span.start);
    s.from = TRY(p.g.from.from_list(p));
  }
  TRY(p.g.query.select_clauses(p, !s.from.empty())).move_into(s);
  s.spelling = SelectSpelling::Select;
  s.meta = p.finish_meta(start);
  if (p.collect_anchors) p.resolve_anchors(anchor_mark, s.meta.node_id);
  return wrap_select(p, std::move(s));
}

// ROW(item, ...): a query-position VALUES row.
Result<List<ValuesItem>> parse_values_row(Parser& p) {
  if (!TRY(p.peek_is_keyword(KW_ROW))) {
    return Fail(p.error_expected(
        expect::ROW_CONSTRUCTOR_IN_VALUES));
  }
  TRY_VOID(p.expect_keyword(KW_ROW));
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) {
    return Fail(p.error_expected(expect::OPEN_ROW_LPAREN_RPAREN_VALUES_ROW));
  }
  List<ValuesItem> items = TRY(comma_list(p, parse_values_item));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) {
    return Fail(p.error_expected(expect::CLOSE_ROW_LPAREN_RPAREN_VALUES_ROW));
  }
  return items;
}

// GROUP BY a, b WITH ROLLUP: the plain elements become one Rollup (their
// own ids stay taken).
Result<List<GroupByItem>> fold_with_rollup(Parser& p, List<GroupByItem> items) {
  // Both words must match before either is consumed. A WITH followed by something else stays
  // unread and the items are returned unchanged.
  if (!TRY(p.peek_is_keyword(KW_WITH)) || !TRY(p.peek_nth_is_keyword(1, KW_ROLLUP))) return items;
  // The Rollup starts at the first element, so for `a, b WITH ROLLUP` its span runs from `a`
  // through ROLLUP. This needs a list with at least one item.
  Span start = std::visit([](const auto& v) { return v.meta.span; }, items.front().v);
  ListBuilder<Expr, 8> exprs(p.arena());
  // std::get throws for another alternative, so each item must be a plain expression, the one kind
  // parse_group_by_item_mysql builds.
  for (const GroupByItem& item : items) exprs.push(std::get<GroupByItem::Expr>(item.v).expr);
  TRY(p.bump_peeked());
  TRY(p.bump_peeked());
  GroupByItem rollup{GroupByItem::Rollup{exprs.finish(), RollupSpelling::WithRollup, p.finish_meta(start)}};
  return copy_list(p.arena(), &rollup, 1);
}

// Consumes the clause keyword without checking it, so the caller must have peeked it. The anchor
// goes in at the keyword, ahead of those the expression may push.
Result<Expr> clause_condition(Parser& p, uint8_t anchor) {
  Span kw = TRY(p.bump_peeked());
  p.push_anchor(anchor, kw.start);
  return parse_unrestricted_expr(p);
}

Result<Ident> alias_name(Parser& p) {
  std::optional<Ident> s = TRY(eat_string_name(p));
  if (s) return *s;
  return parse_identifier(p, p.features().reserved_column_aliases, expect::ALIAS);
}

// A select item's alias: AS optional; a string is an alias too.
Result<SelectAlias> item_alias(Parser& p) {
  if (TRY(p.eat_keyword(KW_AS))) return SelectAlias{TRY(alias_name(p)), AliasSpelling::As};
  if (std::optional<Ident> s = TRY(eat_string_name(p))) return SelectAlias{s, AliasSpelling::Bare};
  // Without AS, the next word may belong to what follows the item, so it is read as an alias only
  // if it is a bare label. After AS an alias is required.
  if (TRY(p.peek_is_bare_label())) {
    return SelectAlias{TRY(parse_identifier(p, p.features().reserved_column_aliases, expect::ALIAS)),
                       AliasSpelling::Bare};
  }
  // An item without an alias also carries the spelling As, so look at the empty name, not the
  // spelling, to tell that none was written.
  return SelectAlias{std::nullopt, AliasSpelling::As};
}

}  // namespace

// `*`, `name.*`, or an expression with an optional alias.
Result<SelectItem> parse_select_item_mysql(Parser& p) {
  return parse_select_item_aliased_by(p, &item_alias);
}

Result<SetExpr> parse_select_operand_mysql(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_SELECT)) return parse_select_mysql(p);
  if (t.is_keyword(KW_TABLE)) {
    return parse_table_command_limited(p, 2, expect::TWO_PART_RELATION);
  }
  if (t.is_keyword(KW_VALUES)) {
    Values v = TRY(p.g.query.values(p));
    Meta wrapper{v.meta.span, p.next_node_id()};
    return SetExpr{SetExpr::Values{box<Values>(p.arena(), std::move(v)), wrapper}};
  }
  if (t.is_punctuation(PunctuationKind::LParen)) return p.g.query.parenthesized_set_operand(p);
  return Fail(p.error_expected(expect::QUERY_BODY));
}

Result<Values> parse_values_mysql(Parser& p) {
  Peeked kw = p.advance();
  if (!kw) return Fail(parse_error_from_lex(kw.error()));
  // The operand dispatcher peeks VALUES before calling on, so another token here is a broken call
  // inside the parser and not a syntax error of the input.
  if (kw->is_end() || !kw->is_keyword(KW_VALUES)) internal_fault("reached parse_values only at VALUES");
  Span start = kw->span;
  List<List<ValuesItem>> rows = TRY(values_rows(p, parse_values_row, never_ends));
  return Values{true, rows, p.finish_meta(start)};
}

// Each clause is tested once, in this order, so one written out of order is left unread for the
// caller. The unnamed flag is ignored: WHERE is taken without a FROM, and HAVING without a GROUP
// BY.
Result<SelectClauses> parse_select_clauses_mysql(Parser& p, bool) {
  SelectClauses c{};
  if (TRY(p.peek_is_keyword(KW_WHERE))) c.selection = TRY(clause_condition(p, ANCHOR_WHERE));
  if (TRY(p.peek_is_keyword(KW_GROUP))) {
    Span kw = TRY(p.bump_peeked());
    p.push_anchor(ANCHOR_GROUP_BY, kw.start);
    TRY_VOID(p.expect_keyword(KW_BY));
    List<GroupByItem> items = TRY(comma_list(p, [](Parser& q) { return q.g.query.group_by_item(q); }, PushElements{}));
    c.group_by = TRY(fold_with_rollup(p, items));
  }
  if (TRY(p.peek_is_keyword(KW_HAVING))) c.having = TRY(clause_condition(p, ANCHOR_HAVING));
  if (TRY(p.peek_is_keyword(KW_WINDOW))) {
    Span kw = TRY(p.bump_peeked());
    p.push_anchor(ANCHOR_WINDOW, kw.start);
    c.windows = TRY(comma_list(p, parse_named_window));
  }
  return c;
}

Result<GroupByItem> parse_group_by_item_mysql(Parser& p) {
  Expr e = TRY(parse_unrestricted_expr(p));
  // The span must be read before the expression is moved into the item on the next line.
  Span span = span_of(e);
  return GroupByItem{GroupByItem::Expr{std::move(e), Meta{span, p.next_node_id()}}};
}

}  // namespace korvel
