// The mysql query core: the set-operation body, ORDER BY, LIMIT in its three
// spellings with integer or `?` counts only, and at most one locking clause.
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/query.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/query/select.h"

namespace korvel {

namespace {

// Reads everything that follows the operands of a query. parse_query_core_mysql passes
// query_tail_mysql to the shared query core as the reader for those clauses, and the tail fills
// the Query it is given in a fixed order: sort list, then limit, then lock. Counts of the limit go
// through parse_limit_value, which parses a full expression first and only then asks
// is_limit_count whether the resulting node is one of the two accepted kinds.
bool is_limit_count(const Expr& e) {
  if (std::holds_alternative<Expr::Parameter>(e.v)) return true;
  const auto* lit = std::get_if<Expr::Literal>(&e.v);
  return lit != nullptr && std::holds_alternative<LiteralKind::Integer>(lit->literal.kind.v);
}

// One count of LIMIT or OFFSET: a whole expression, kept only when it is an
// integer literal or a parameter.
Result<Expr> parse_limit_value(Parser& p) {
  Span start = TRY(p.current_span());
  Expr e = TRY(parse_unrestricted_expr(p));
  if (is_limit_count(e)) return e;
  // The end is taken after the expression was consumed, so the error covers and quotes all of it:
  // `LIMIT 1 + 2` reports `1 + 2`, not just `1`.
  uint32_t end = p.prev_span().end;
  return Fail(error_at(start.start, end, expect::INTEGER_LITERAL_OR_QUESTION_PLACEHOLDER,
                       ErrorText::owned(std::string(p.source_slice(start.start, end)))));
}

Result<std::optional<LockingClause>> parse_locking_clause_mysql(Parser& p) {
  Span start = TRY(p.current_span());
  // Once FOR is eaten the clause is committed: another word than UPDATE or SHARE is an error, not
  // an absent clause.
  if (TRY(p.eat_keyword(KW_FOR))) {
    LockingClause c{};
    if (TRY(p.eat_keyword(KW_UPDATE))) {
      c.strength = LockStrength::Update;
    } else if (TRY(p.eat_keyword(KW_SHARE))) {
      c.strength = LockStrength::Share;
    } else {
      return Fail(p.error_expected(expect::UPDATE_OR_SHARE_AFTER_FOR));
    }
    // The table list comes before the wait policy, as in `FOR UPDATE OF t SKIP LOCKED`. Without
    // NOWAIT or SKIP, the wait policy stays unset.
    if (TRY(p.eat_keyword(KW_OF))) {
      c.of = TRY(comma_list(p, [](Parser& q) { return parse_qualified_name(q, q.features().reserved_identifiers); }));
    }
    if (TRY(p.eat_keyword(KW_NOWAIT))) {
      c.wait = LockWaitPolicy::NoWait;
    } else if (TRY(p.eat_keyword(KW_SKIP))) {
      TRY_VOID(p.expect_keyword(KW_LOCKED));
      c.wait = LockWaitPolicy::SkipLocked;
    }
    c.spelling = LockingSpelling::Modern;
    c.meta = p.finish_meta(start);
    return std::optional<LockingClause>(c);
  }
  // Both words are peeked before either is consumed, so a LOCK without IN is left for the caller
  // and counts as no clause. After LOCK IN, a missing SHARE or MODE is an error.
  if (TRY(p.peek_is_keyword(KW_LOCK)) && TRY(p.peek_nth_is_keyword(1, KW_IN))) {
    TRY(p.bump_peeked());
    TRY_VOID(p.expect_keyword(KW_IN));
    TRY_VOID(p.expect_keyword(KW_SHARE));
    TRY_VOID(p.expect_keyword(KW_MODE));
    return std::optional<LockingClause>(
        LockingClause{LockStrength::Share, List<ObjectName>{}, std::nullopt, LockingSpelling::LockInShareMode,
                      p.finish_meta(start)});
  }
  return std::optional<LockingClause>{};
}

}  // namespace

Result<std::optional<Limit>> parse_limit_fetch_mysql(Parser& p) {
  return parse_limit_offset_or_comma(p, parse_limit_value);
}

namespace {

// The clauses after the set-operation chain.
Result<void> query_tail_mysql(Parser& p, Query& q, Span) {
  TRY_VOID(push_order_anchor(p));
  q.order_by = TRY(parse_order_by_list(p, false));
  TRY_VOID(push_limit_anchor(p));
  q.limit = TRY(parse_limit_fetch_mysql(p));
  std::optional<LockingClause> lock = TRY(parse_locking_clause_mysql(p));
  // The clause lives in a local, so it is copied into the arena as a list of one that outlives
  // this call.
  if (lock) q.locking = copy_list(p.arena(), &*lock, 1);
  return {};
}

}  // namespace

Result<Query> parse_query_core_mysql(Parser& p, Span first, std::optional<With> with) {
  return parse_query_core_with(p, first, std::move(with), &query_tail_mysql);
}

}  // namespace korvel
