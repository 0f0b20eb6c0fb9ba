// The query entry and the assembly of a Query: WITH, the body, and the
// closing clauses in their one fixed order.
#include "frontend/parser/query/query.h"

#include "frontend/parser/engine/trial.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/query/select.h"

namespace korvel {

// LIMIT count [OFFSET offset] BY expr, ... — tried at LIMIT. When no BY
// follows (or the count does not parse), the attempt is abandoned: the cursor
// goes back to LIMIT and the ids it took stay used; parse_limit_fetch then
// reads the clause again with new ids.
//
// The attempt's expressions may hold subqueries with LIMIT clauses of their
// own, each of which is tried and read again; parsing every abandoned attempt
// anew would double the work per nesting level. An abandoned attempt is
// therefore remembered by its `Trial` (engine/trial.h) with the
// number of ids it took: met again, it is skipped and its ids are skipped with it, which leaves ids,
// symbols and anchors exactly as a second parse would (it would intern no new
// symbols, and its anchors would be dropped by the rewind).
Result<OptBox<LimitBy>> parse_limit_by_attempt(Parser& p) {
  if (!TRY(p.peek_is_keyword(KW_LIMIT))) return OptBox<LimitBy>{};
  Trial trial(p, TrialKind::LimitBy);
  if (trial.met_before()) return OptBox<LimitBy>{};
  LookAhead m(p);
  Span start = TRY(p.bump_peeked());
  // The count is read again by the LIMIT clause once the attempt is
  // abandoned: it is kept then, so that it is read once.
  Trial count(p, TrialKind::LimitBy, Trial::kept);
  Result<Expr> limit = parse_unrestricted_expr(p);
  const TrialEnd count_end = count.ended();
  auto abandon = [&]() -> OptBox<LimitBy> {
    if (limit) count.keep(*limit, count_end);
    m.back();
    trial.remember();
    return OptBox<LimitBy>{};
  };
  if (!limit) return abandon();
  std::optional<Expr> offset;
  if (TRY(p.eat_keyword(KW_OFFSET))) {
    Result<Expr> o = parse_unrestricted_expr(p);
    if (!o) return abandon();
    offset = std::move(*o);
  }
  if (!TRY(p.peek_is_keyword(KW_BY))) return abandon();
  TRY(p.bump_peeked());
  List<Expr> by = TRY(comma_list(p, parse_unrestricted_expr));
  return OptBox<LimitBy>(box<LimitBy>(p.arena(), LimitBy{std::move(*limit), std::move(offset), by, p.finish_meta(start)}));
}

Result<void> push_limit_anchor(Parser& p) {
  if (!p.collect_anchors) return {};
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_LIMIT)) {
    p.push_anchor(ANCHOR_LIMIT, t.span.start);
  } else if (t.is_keyword(KW_OFFSET)) {
    p.push_anchor(ANCHOR_OFFSET, t.span.start);
  }
  return {};
}

Result<void> push_order_anchor(Parser& p) {
  if (!p.collect_anchors) return {};
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_ORDER)) p.push_anchor(ANCHOR_ORDER, t.span.start);
  return {};
}

namespace {

// The WITH clause and the body, read into `q`.
Result<void> read_query_body(Parser& p, Query& q, std::optional<With> with) {
  q.with = std::move(with);
  Result<SetExpr> body = p.g.query.set_operation_chain(p, 0);
  if (!body) return Fail(std::move(body).error());
  q.body = std::move(*body);
  return {};
}

// The query's own meta, and the anchors noted since `anchor_mark` resolved to it.
void finish_query_in_place(Parser& p, Query& q, Span first, uint32_t anchor_mark) {
  q.meta = p.finish_meta(first);
  if (p.collect_anchors) p.resolve_anchors(anchor_mark, q.meta.node_id);
}

}  // namespace

Result<Query> parse_query_body(Parser& p, std::optional<With> with) {
  Query q{};
  TRY_VOID(read_query_body(p, q, std::move(with)));
  return q;
}

Query finish_query(Parser& p, Query q, Span first, uint32_t anchor_mark) {
  finish_query_in_place(p, q, first, anchor_mark);
  return q;
}


Result<Query> parse_query(Parser& p) {
  Span first = TRY(p.current_span());
  FlagScope connect_by(p.in_connect_by, false);
  RecursionLevel level = TRY(p.enter_recursion(first));
  bool opened_by_paren = p.query_opened_by_paren;
  p.query_opened_by_paren = false;
  std::optional<With> with = TRY(p.g.query.with_clause(p));
  // The signal reaches the body only when nothing stood between `(` and it.
  if (!with) p.query_opened_by_paren = opened_by_paren;
  return p.g.query.core(p, first, std::move(with));
}

// One named result on every path, built in the caller's slot: nesting adds
// no copy of a Query to the stack per level.
Result<Query> parse_query_after_paren(Parser& p) {
  // A pending one-shot signal of the set-operand grammar changes the reading.
  Trial trial(p, TrialKind::QueryOpenedByParen, !p.paren_operand_closed);
  if (trial.met_before()) {
    p.query_opened_by_paren = false;
    Result<Query> q = Fail(trial.failure());
    return q;
  }
  p.query_opened_by_paren = true;
  Result<Query> q = p.g.query.parse(p);
  // Remembered only where the failure left no signal behind, as a skip leaves none.
  if (!q && !p.query_opened_by_paren && !p.paren_operand_closed) trial.remember(q.error());
  return q;
}

namespace {

// The lenient tail; without `closing` (duckdb) no LIMIT ... BY, no comma
// form of LIMIT, and none of SETTINGS, FORMAT, locking and FOR XML / JSON.
template <bool closing>
Result<void> lenient_tail(Parser& p, Query& q, Span) {
  // At the end, `)`, `;` or `,` only LIMIT / OFFSET / FETCH is still read
  // (its memo watch notes the recursion reach); every other closing clause
  // opens with a word.
  if (Result<Token> t = p.peek(); t && (t->is_end() || t->kind == TokenKind::Punctuation)) {
    if constexpr (!closing) {
      q.limit = TRY(parse_limit_fetch_without_comma(p));
    } else {
      q.limit = TRY(parse_limit_fetch(p));
    }
    return {};
  }
  TRY_VOID(push_order_anchor(p));
  QueryOrderBy order = TRY(parse_query_order_by(p));
  q.order_by = order.order_by;
  q.order_by_all = order.all;
  TRY_VOID(push_limit_anchor(p));
  if constexpr (!closing) {
    q.limit = TRY(parse_limit_fetch_without_comma(p));
    return {};
  }
  q.limit_by = TRY(parse_limit_by_attempt(p));
  q.limit = TRY(parse_limit_fetch(p));
  q.settings = TRY(parse_settings_clause(p));
  q.format = TRY(parse_format_clause_tail(p));
  q.locking = TRY(parse_locking_clauses(p));
  q.for_clause = TRY(parse_for_clause(p));
  return {};
}

}  // namespace

// One named result on every path, filled in place: the Query is not moved
// from level to level on its way up.
Result<Query> parse_query_core_with(Parser& p, Span first, std::optional<With> with, QueryTail tail) {
  uint32_t anchor_mark = p.anchor_count();
  Result<Query> r{std::in_place};
  Query& q = *r;
  if (Result<void> body = read_query_body(p, q, std::move(with)); !body) {
    r = Fail(std::move(body).error());
    return r;
  }
  // A parenthesized operand that closed the enclosing `(` (a speculative
  // subquery read) stands for the whole query: nothing follows it.
  bool closed = p.paren_operand_closed;
  p.paren_operand_closed = false;
  if (!closed) {
    Result<void> t = tail(p, q, first);
    if (!t) {
      r = Fail(std::move(t).error());
      return r;
    }
  }
  finish_query_in_place(p, q, first, anchor_mark);
  return r;
}

Result<Query> parse_query_core_lenient(Parser& p, Span first, std::optional<With> with) {
  return parse_query_core_with(p, first, std::move(with), &lenient_tail<true>);
}

Result<Query> parse_query_core_unclosed(Parser& p, Span first, std::optional<With> with) {
  return parse_query_core_with(p, first, std::move(with), &lenient_tail<false>);
}

Result<Query> parse_query_core_standard(Parser& p, Span first, std::optional<With> with) {
  return parse_query_core_with(p, first, std::move(with), &parse_query_tail_standard);
}

Result<void> parse_query_tail_standard(Parser& p, Query& q, Span) {
  TRY_VOID(push_order_anchor(p));
  q.order_by = TRY(parse_order_by_list(p, true));
  TRY_VOID(push_limit_anchor(p));
  q.limit = TRY(parse_limit_fetch_standard(p));
  return {};
}

}  // namespace korvel
