// The SELECT quantifier, INTO, the clauses after FROM in their fixed order,
// and the FROM-first form of SELECT.
#include "frontend/parser/expected/query.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/from/from.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/query/select.h"

namespace korvel {

namespace {

// A condition: a whole expression whatever the enclosing flags say.
Result<Expr> condition(Parser& p) { return parse_unrestricted_expr(p); }

// The clause keyword must already have been peeked by the caller, since it is consumed here
// untested. The anchor sits at the keyword's first character, and the returned span is the
// keyword's own.
Result<Span> push_and_consume(Parser& p, uint8_t anchor) {
  Span s = TRY(p.bump_peeked());
  p.push_anchor(anchor, s.start);
  return s;
}

// Reads both keywords itself but notes no anchor; the caller pushes ANCHOR_START_WITH first, while
// START is still the current token.
Result<Expr> parse_start_with(Parser& p) {
  TRY_VOID(p.expect_keyword(KW_START));
  TRY_VOID(p.expect_keyword(KW_WITH));
  return condition(p);
}

struct ConnectBy {
  bool nocycle;
  Expr condition;
};

Result<ConnectBy> parse_connect_by(Parser& p) {
  TRY_VOID(p.expect_keyword(KW_CONNECT));
  TRY_VOID(p.expect_keyword(KW_BY));
  bool nocycle = TRY(p.eat_contextual_keyword("nocycle"));
  // Set only after NOCYCLE, so that it covers just the condition. A subquery inside the condition
  // goes through parse_query, which turns the flag off for its own text.
  FlagScope connect_by(p.in_connect_by, true);
  Expr c = TRY(condition(p));
  return ConnectBy{nocycle, std::move(c)};
}

// Tests the current token and the one after it and consumes nothing, so a START or CONNECT without
// its second word stays available to other readers.
Result<bool> peek_pair(Parser& p, KeywordId a, KeywordId b) {
  if (!TRY(p.peek_is_keyword(a))) return false;
  return p.peek_nth_is_keyword(1, b);
}

// The two orders are not symmetric. After a leading START WITH the CONNECT BY part is required,
// and its absence is an error from parse_connect_by; after a leading CONNECT BY the START WITH
// part is optional.
Result<OptBox<HierarchicalClause>> parse_hierarchical_clause(Parser& p) {
  Span start = TRY(p.current_span());
  HierarchicalClause h{};
  if (TRY(peek_pair(p, KW_START, KW_WITH))) {
    p.push_anchor(ANCHOR_START_WITH, start.start);
    h.start_with = TRY(parse_start_with(p));
    Span connect = TRY(p.current_span());
    // Noted before CONNECT has been tested. If the keyword is missing, the next call fails and the
    // whole clause fails with it.
    p.push_anchor(ANCHOR_CONNECT_BY, connect.start);
    ConnectBy c = TRY(parse_connect_by(p));
    h.nocycle = c.nocycle;
    h.connect_by = std::move(c.condition);
    h.start_with_leads = true;
  } else if (TRY(peek_pair(p, KW_CONNECT, KW_BY))) {
    p.push_anchor(ANCHOR_CONNECT_BY, start.start);
    ConnectBy c = TRY(parse_connect_by(p));
    h.nocycle = c.nocycle;
    h.connect_by = std::move(c.condition);
    if (TRY(peek_pair(p, KW_START, KW_WITH))) {
      Span s = TRY(p.current_span());
      p.push_anchor(ANCHOR_START_WITH, s.start);
      h.start_with = TRY(parse_start_with(p));
    }
    // Also the value for a CONNECT BY with no START WITH at all; `start_with` tells the two cases
    // apart.
    h.start_with_leads = false;
  } else {
    return OptBox<HierarchicalClause>{};
  }
  h.meta = p.finish_meta(start);
  return OptBox<HierarchicalClause>(box<HierarchicalClause>(p.arena(), std::move(h)));
}

Result<Expr> keyword_condition(Parser& p, uint8_t anchor) {
  TRY(push_and_consume(p, anchor));
  return condition(p);
}

// Each item is read through the grammar table, so the dialect decides which grouping elements are
// accepted.
Result<List<GroupByItem>> plain_group_by_list(Parser& p) {
  return comma_list(p, [](Parser& q) { return q.g.query.group_by_item(q); }, PushElements{});
}

}  // namespace

Result<LateralView> parse_lateral_view(Parser& p) {
  Span start = TRY(push_and_consume(p, ANCHOR_LATERAL_VIEW));
  TRY_VOID(p.expect_keyword(KW_VIEW));
  LateralView v{};
  v.outer = TRY(p.eat_keyword(KW_OUTER));
  // Taken before the name is read, so that the call parser is given the place where the
  // generator's name begins.
  Span generator = TRY(p.current_span());
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_lateral_view_aliases));
  // Only peeked: the call parser below still needs the parenthesis. Testing it here gives a
  // missing argument list its own error message.
  if (!TRY(p.peek_is_punct(PunctuationKind::LParen))) {
    return Fail(p.error_expected(expect::OPEN_GENERATOR_ARGUMENTS));
  }
  v.function = TRY(p.g.expr.function_call(p, name, generator));
  // The general call parser also accepts OVER, FILTER and WITHIN GROUP, so they are refused
  // afterwards. The error covers the whole call and quotes its source text.
  if (v.function.over || v.function.filter || v.function.within_group) {
    Span s = v.function.meta.span;
    return Fail(error_at(s.start, s.end,
                         expect::PLAIN_LATERAL_VIEW_GENERATOR_CALL,
                         ErrorText::owned(std::string(p.source_slice(s.start, s.end)))));
  }
  const KeywordSet& reserved = p.features().reserved_identifiers;
  v.alias = TRY(parse_identifier(p, reserved, expect::IDENTIFIER));
  // AS is optional before the column names: `explode(m) t AS k, v` and `explode(m) t k, v` both
  // give the alias t and the columns k and v. With neither AS nor a possible column name next,
  // `columns` stays empty.
  bool list = TRY(p.eat_keyword(KW_AS));
  if (!list) list = TRY(p.peek_is_col_id());
  if (list) v.columns = TRY(comma_list(p, parse_identifier_item));
  v.meta = p.finish_meta(start);
  return v;
}

Result<List<LateralView>> parse_lateral_views(Parser& p) {
  ListBuilder<LateralView, 2> views(p.arena());
  while (TRY(peek_pair(p, KW_LATERAL, KW_VIEW))) views.push(TRY(parse_lateral_view(p)));
  return views.finish();
}

Result<std::optional<SelectDistinct>> parse_select_distinct(Parser& p) {
  // The token is held by value because its span is still needed for the meta after the cursor has
  // moved on.
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_ALL)) {
    TRY(p.bump_peeked());
    return std::optional<SelectDistinct>(
        SelectDistinct{SelectDistinct::Quantifier{SetQuantifier::All, Meta{t.span, p.next_node_id()}}});
  }
  if (!t.is_keyword(KW_DISTINCT)) return std::optional<SelectDistinct>{};
  TRY(p.bump_peeked());
  // ON directly after DISTINCT always selects the DISTINCT ON form; without a `(` next it is an
  // error, not a select item.
  if (!TRY(p.eat_keyword(KW_ON))) {
    return std::optional<SelectDistinct>(
        SelectDistinct{SelectDistinct::Quantifier{SetQuantifier::Distinct, Meta{t.span, p.next_node_id()}}});
  }
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_AFTER_DISTINCT_ON));
  // A trailing comma is allowed, so `DISTINCT ON (a, b,)` gives the two expressions a and b.
  List<Expr> exprs = TRY(comma_list_with_trailing(p, parse_unrestricted_expr, ends_at_closing_paren));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_DISTINCT_ON_LIST));
  return std::optional<SelectDistinct>(SelectDistinct{SelectDistinct::On{exprs, p.finish_meta(t.span)}});
}

Result<OptBox<IntoTarget>> parse_select_into(Parser& p) {
  Span start = TRY(p.current_span());
  if (!TRY(p.eat_keyword(KW_INTO))) return OptBox<IntoTarget>{};
  IntoTarget into{};
  into.temporary = TRY(parse_temporary(p));
  // TABLE is optional and its presence is not recorded: `INTO t` and `INTO TABLE t` differ only in
  // their spans.
  TRY(p.eat_keyword(KW_TABLE));
  into.name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  into.meta = p.finish_meta(start);
  return OptBox<IntoTarget>(box<IntoTarget>(p.arena(), into));
}

namespace {

// WHERE, GROUP BY, HAVING, WINDOW, QUALIFY and the sample clause; the
// lenient form adds LATERAL VIEWs (after a FROM), the hierarchical clause and
// the GROUP BY quantifier.
// False when the current token begins none of the clauses below, whose
// probes then all find nothing: each clause opens with one of these keywords.
Result<bool> clause_may_follow(Parser& p) {
  Token t = TRY(p.peek());
  if (t.kind != TokenKind::Keyword) return false;
  switch (t.keyword) {
    // This list must hold the opening keyword of every clause that select_clauses reads. A clause
    // added there without its keyword here would be left unread whenever it comes first or follows
    // WHERE or GROUP BY. USING opens the sample clause.
    case KW_LATERAL: case KW_WHERE: case KW_START: case KW_CONNECT: case KW_GROUP: case KW_HAVING: case KW_WINDOW:
    case KW_QUALIFY: case KW_USING:
      return true;
    default:
      return false;
  }
}

// The clauses a form adds to the ones every form reads.
struct ExtraClauses {
  bool lateral_views;        // LATERAL VIEW, after a FROM
  bool hierarchical;         // START WITH / CONNECT BY
  bool group_by_quantifier;  // GROUP BY ALL | DISTINCT
};
inline constexpr ExtraClauses EVERY_EXTRA_CLAUSE{true, true, true};
inline constexpr ExtraClauses NO_EXTRA_CLAUSE{false, false, false};

// The clauses are tried once each in one fixed order. A clause out of order is not reported here;
// its keyword is left for the caller.
template <ExtraClauses extra>
Result<SelectClauses> select_clauses(Parser& p, bool has_from) {
  SelectClauses c{};
  if (!TRY(clause_may_follow(p))) return c;
  if constexpr (extra.lateral_views) {
    if (has_from) c.lateral_views = TRY(parse_lateral_views(p));
  }
  if (TRY(p.peek_is_keyword(KW_WHERE))) {
    c.selection = TRY(keyword_condition(p, ANCHOR_WHERE));
    // Saves the remaining probes when nothing more follows: in `WHERE a ORDER BY b`, ORDER opens
    // no clause of this function, so it returns at once.
    if (!TRY(clause_may_follow(p))) return c;
  }
  if constexpr (extra.hierarchical) c.connect_by = TRY(parse_hierarchical_clause(p));
  if (TRY(p.peek_is_keyword(KW_GROUP))) {
    TRY(push_and_consume(p, ANCHOR_GROUP_BY));
    TRY_VOID(p.expect_keyword(KW_BY));
    if constexpr (extra.group_by_quantifier) {
      GroupBy g = TRY(parse_group_by(p));
      c.group_by = g.items;
      c.group_by_quantifier = g.quantifier;
      c.group_by_all = g.all;
    } else {
      // This form has no DISTINCT / ALL quantifier, so `group_by_quantifier` keeps its initial
      // value.
      GroupBy g = TRY(parse_group_by_unquantified(p));
      c.group_by = g.items;
      c.group_by_all = g.all;
    }
    if (!TRY(clause_may_follow(p))) return c;
  }
  // Not tied to GROUP BY: HAVING is accepted without one.
  if (TRY(p.peek_is_keyword(KW_HAVING))) c.having = TRY(keyword_condition(p, ANCHOR_HAVING));
  c.windows = TRY(parse_window_clause(p));
  c.qualify = TRY(parse_qualify(p));
  c.sample = TRY(parse_sample_clause(p));
  return c;
}

}  // namespace

Result<SelectClauses> parse_select_clauses_lenient(Parser& p, bool has_from) {
  return select_clauses<EVERY_EXTRA_CLAUSE>(p, has_from);
}

Result<SelectClauses> parse_select_clauses_unquantified(Parser& p, bool has_from) {
  return select_clauses<NO_EXTRA_CLAUSE>(p, has_from);
}

// The flag is ignored because only LATERAL VIEW depends on a FROM, and this form does not read it.
// QUALIFY and the sample clause are not read either.
Result<SelectClauses> parse_narrow_select_clauses(Parser& p, bool) {
  SelectClauses c{};
  if (TRY(p.peek_is_keyword(KW_WHERE))) c.selection = TRY(keyword_condition(p, ANCHOR_WHERE));
  if (TRY(p.peek_is_keyword(KW_GROUP))) {
    TRY(push_and_consume(p, ANCHOR_GROUP_BY));
    TRY_VOID(p.expect_keyword(KW_BY));
    c.group_by = TRY(plain_group_by_list(p));
  }
  if (TRY(p.peek_is_keyword(KW_HAVING))) c.having = TRY(keyword_condition(p, ANCHOR_HAVING));
  if (TRY(p.peek_is_keyword(KW_WINDOW))) {
    TRY(push_and_consume(p, ANCHOR_WINDOW));
    c.windows = TRY(comma_list(p, parse_named_window));
  }
  return c;
}

Result<OptBox<HierarchicalClause>> parse_start_with_connect_by(Parser& p) { return parse_hierarchical_clause(p); }

Result<Expr> parse_keyword_condition(Parser& p, uint8_t anchor) { return keyword_condition(p, anchor); }

Result<OptBox<Expr>> parse_qualify(Parser& p) {
  if (!TRY(p.peek_is_keyword(KW_QUALIFY))) return OptBox<Expr>{};
  Expr e = TRY(keyword_condition(p, ANCHOR_QUALIFY));
  return OptBox<Expr>(box<Expr>(p.arena(), std::move(e)));
}

Result<Select> parse_from_first_select(Parser& p) {
  // Taken before the FROM anchor is pushed, so that this anchor too is resolved to the Select
  // below.
  uint32_t anchor_mark = p.anchor_count();
  Span start = TRY(p.current_span());
  p.push_anchor(ANCHOR_FROM, start.start);
  Select s{};
  s.from = TRY(p.g.from.from_list(p));
  if (TRY(p.eat_keyword(KW_SELECT))) {
    s.distinct = TRY(parse_select_distinct(p));
    s.projection = TRY(p.g.query.select_list(p, s.distinct));
  } else {
    // `FROM t` alone means `SELECT * FROM t`. The source has no `*` to point at, so the made-up
    // item takes the span of the FROM keyword.
    SelectItem star = bare_wildcard_item(p, start);
    s.projection = copy_list(p.arena(), &star, 1);
  }
  // The remaining clauses follow the select list, as in `FROM t SELECT a WHERE b`, or the FROM
  // list directly when SELECT is absent. A FROM is present by definition, hence `true`.
  TRY(p.g.query.select_clauses(p, true)).move_into(s);
  s.spelling = SelectSpelling::FromFirst;
  s.meta = p.finish_meta(start);
  // Has to follow finish_meta, which supplies the node id the anchors are attached to.
  if (p.collect_anchors) p.resolve_anchors(anchor_mark, s.meta.node_id);
  return s;
}

}  // namespace korvel
