// The value of a VALUES row or of a SET assignment: the word DEFAULT, which
// is recognised by spelling before any expression is tried, or an
// expression read with AND and OR allowed.
#pragma once
#include "frontend/parser/engine/list.h"
#include "frontend/parser/query/query.h"

namespace korvel {

// DEFAULT as a node: the DefaultValue takes its id, then `V::Default` the
// next, both with the DEFAULT token's span. None, nothing consumed, for any
// other token.
template <class V>
Result<std::optional<V>> eat_default_value(Parser& p) {
  Token t = TRY(p.peek());
  if (!p.token_text_eq_ignore_case(t, KW_DEFAULT)) return std::optional<V>();
  Span span = TRY(p.bump_peeked());
  DefaultValue dv{Meta{span, p.next_node_id()}};
  return std::optional<V>(V{typename V::Default{dv, Meta{span, p.next_node_id()}}});
}

// `InsertValue` or `UpdateValue`: DEFAULT, else an expression wrapped in
// `V::Expr` with the expression's span. The expression is read into the
// value's own result, not built on the stack and copied out.
template <class V>
Result<V> parse_default_or_expr(Parser& p) {
  std::optional<V> d = TRY(eat_default_value<V>(p));
  if (d) return std::move(*d);
  Result<Expr> e = parse_unrestricted_expr(p);
  if (!e) [[unlikely]] return Fail(std::move(e).error());
  Result<V> r{std::in_place};
  auto& item = r->v.template emplace<typename V::Expr>();
  item.expr = std::move(*e);
  item.meta = Meta{span_of(item.expr), p.next_node_id()};
  return r;
}

}  // namespace korvel
