// Comparison of expressions, function calls, SQL/JSON and XML payloads.
#include "frontend/api/compare/comparer.h"

namespace korvel::tree_compare {

// A link whose operand is a link too (`a::INT::INT`, `a[1][1]`): the
// parser builds such chains in a loop, so they are compared in one.
bool Comparer::starts_postfix_chain(const Expr& e) {
  const Expr* operand = spine_operand(e);
  return operand != nullptr && spine_operand(*operand) != nullptr;
}

// The links down both chains while they are links of the same kind, then
// the first pair that is not compared the ordinary way, then each link's
// other members from the bottom up, as the recursive comparison would
// meet them.
bool Comparer::same_chain(const Expr& a, const Expr& b) {
  std::vector<std::pair<const Expr*, const Expr*>> links;
  const Expr* ca = &a;
  const Expr* cb = &b;
  for (;;) {
    if (ca->v.index() != cb->v.index()) break;
    const Expr* na = spine_operand(*ca);
    const Expr* nb = spine_operand(*cb);
    if (na == nullptr || nb == nullptr) break;
    links.emplace_back(ca, cb);
    ca = na;
    cb = nb;
  }
  bool ok = same_node(*ca, *cb);
  for (size_t i = links.size(); ok && i-- > 0;) {
    ok = same_beside_operand(*links[i].first, *links[i].second);
    if (!ok) differs(span_of(*links[i].first), span_of(*links[i].second));
  }
  return ok || differs(span_of(a), span_of(b));
}

// Two links of the same kind: their members beside the operand.
bool Comparer::same_beside_operand(const Expr& a, const Expr& b) {
  bool ok = true;
  with_spine_link(a, [&](const auto& pa, const auto* ra, const Expr&) {
    using P = std::remove_cvref_t<decltype(pa)>;
    using R = std::remove_cvref_t<decltype(*ra)>;
    const P& pb = *std::get_if<P>(&b.v);
    ok = same_members_except(pa, pb, spine_detail::operand_index<Expr, P>());
    if constexpr (!std::is_same_v<R, NoSpineRecord>) {
      const R* rb = nullptr;
      with_spine_link(b, [&](const auto&, const auto* r, const Expr&) {
        if constexpr (std::is_same_v<decltype(r), const R*>) rb = r;
      });
      ok = ok && (same_members_except(*ra, *rb, 0) || differs(span_of(*ra), span_of(*rb)));
    }
  });
  return ok;
}

KORVEL_COMPARE_APART_DEFINE(Expr)

}  // namespace korvel::tree_compare
