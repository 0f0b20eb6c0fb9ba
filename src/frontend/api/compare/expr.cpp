// Comparison of expressions, function calls, SQL/JSON and XML payloads.
#include "frontend/api/compare/comparer.h"
#include "syntax/ast/binary_operator.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel::tree_compare {

bool Comparer::same_operator(OperatorCode a, OperatorCode b) {
  return same(static_cast<BinaryOperator>(a), static_cast<BinaryOperator>(b));
}

// A chain of links (`a::INT::INT`, `a[1][1]`, `a.f().g()`, spine.h): the
// parser builds such chains in a loop, so they are compared in one.
bool Comparer::starts_postfix_chain(const Expr& e) {
  return loops_over_chain(e, [](const Expr& x) { return link_operand(x); });
}

// The links down both chains while they are links of the same kind, then
// the first pair that is not compared the ordinary way, then each link's
// other members from the bottom up, as the recursive comparison would
// meet them. A declared path's members before its operand are compared
// on the way down, where the recursive comparison meets them.
bool Comparer::same_chain(const Expr& a, const Expr& b) {
  auto below = [](const Expr& x) { return link_operand(x); };
  ChainTrail<Expr> links_a, links_b;
  const Expr* ca = &a;
  const Expr* cb = &b;
  bool ok = true;
  bool dropped = false;
  for (;;) {
    // a link the printer wrote by a meaning row (the dividend of a division
    // cast to the float, sqlite's unary plus written as its operand) ends
    // the walk: compared as written (compare/written.cpp)
    if (ca != &a && b_.written != nullptr && !b_.written->of_node(ca).empty()) [[unlikely]] {
      dropped = true;
      break;
    }
    if (ca->v.index() != cb->v.index()) break;
    const Expr* na = below(*ca);
    const Expr* nb = below(*cb);
    if (na == nullptr || nb == nullptr) break;
    if (is_path_link(*ca) && !same_before_path(*ca, *cb)) {
      ok = differs(span_of(*ca), span_of(*cb), kind_of(*ca));
      break;
    }
    links_a.push(ca);
    links_b.push(cb);
    ca = na;
    cb = nb;
  }
  // the first pair that is not two links of one kind: the ordinary way,
  // with the equivalences of two kinds where it lies below a link
  // (`(+a + 1) IS NULL`)
  if (ok) ok = dropped || (ca != &a && ca->v.index() != cb->v.index()) ? same(*ca, *cb) : same_node(*ca, *cb);
  // After a difference every link above only names where it is.
  while (const Expr* la = links_a.pop(below)) {
    const Expr& lb = *links_b.pop(below);
    ok = is_path_link(*la) ? same_after_path(*la, lb, ok) : ok && same_beside_operand(*la, lb);
    if (!ok) differs(span_of(*la), span_of(lb), kind_of(*la));
  }
  return ok;
}

// Two links of the same kind by the rules of reflection: their members
// beside the operand.
bool Comparer::same_beside_operand(const Expr& a, const Expr& b) {
  bool ok = true;
  with_spine_link(a, [&](const auto& pa, const auto* ra, const Expr&) {
    using P = std::remove_cvref_t<decltype(pa)>;
    using R = std::remove_cvref_t<decltype(*ra)>;
    const P& pb = *std::get_if<P>(&b.v);
    if constexpr (std::is_same_v<P, Expr::BinaryOp>) {
      if (b_.written != nullptr && b_.written->holds(MeaningFamily::OperatorLink)) [[unlikely]] {
        if (std::optional<bool> written = same_link_as_written(pa, pb)) {
          ok = *written;
          return;
        }
      }
    }
    ok = same_members_except(pa, pb, spine_detail::operand_index<Expr, P>());
    if constexpr (!std::is_same_v<R, NoSpineRecord>) {
      const R* rb = nullptr;
      with_spine_link(b, [&](const auto&, const auto* r, const Expr&) {
        if constexpr (std::is_same_v<decltype(r), const R*>) rb = r;
      });
      ok = ok && (same_members_except(*ra, *rb, 0) || differs(span_of(*ra), span_of(*rb), kind_of(*ra)));
    }
  });
  return ok;
}

bool Comparer::same_before_path(const Expr& a, const Expr& b) {
  return on_path(a, b, [&](auto path, const auto& pa, const auto& pb) { return path.before(*this, pa, pb); });
}
// `ok`: whether everything below the link compared the same.
bool Comparer::same_after_path(const Expr& a, const Expr& b, bool ok) {
  return on_path(a, b, [&](auto path, const auto& pa, const auto& pb) { return path.after(*this, pa, pb, ok); });
}

namespace {

// A starts-with link, `a ^@ b`, of either reading: its node and operands.
struct StartsWithLink {
  const Expr* node;
  const Expr* left;
  const Expr* right;
};

std::optional<StartsWithLink> starts_with_link(const Expr& e, const Side& side) {
  if (const auto* b = std::get_if<Expr::BinaryOp>(&e.v)) {
    if (b->op.code != opcode::StartsWith) return std::nullopt;
    return StartsWithLink{&e, b->left.get(), b->right.get()};
  }
  if (!Comparer::named_starts_with(e, side)) return std::nullopt;
  const NamedOperatorExpr& n = *std::get_if<Expr::NamedOperator>(&e.v)->named_operator;
  return StartsWithLink{&e, n.left.get(), n.right.get()};
}

}  // namespace

bool Comparer::named_starts_with(const Expr& e, const Side& side) {
  const auto* named = std::get_if<Expr::NamedOperator>(&e.v);
  if (named == nullptr || !named->named_operator->schema.parts.empty()) return false;
  return side.resolver.lookup(named->named_operator->op) == std::optional<std::string_view>("^@");
}

// Down both chains, then the leftmost operands, then each link's right
// operands from the bottom up, as the chains' loops compare them.
std::optional<bool> Comparer::same_starts_with_chain(const Expr& a, const Expr& b) {
  std::optional<StartsWithLink> la = starts_with_link(a, a_);
  std::optional<StartsWithLink> lb = la ? starts_with_link(b, b_) : std::nullopt;
  if (!la || !lb) return std::nullopt;
  std::vector<std::pair<StartsWithLink, StartsWithLink>> links;
  while (la && lb) {
    links.emplace_back(*la, *lb);
    la = starts_with_link(*la->left, a_);
    lb = starts_with_link(*lb->left, b_);
  }
  bool ok = same(*links.back().first.left, *links.back().second.left);
  for (size_t i = links.size(); i-- > 0;) {
    const auto& [x, y] = links[i];
    ok = ok && same(*x.right, *y.right);
    if (!ok) differs(span_of(*x.node), span_of(*y.node), kind_of(*x.node));
  }
  return ok;
}

namespace {

// Whether `e` holds a variant that may link a chain (link_operand's kinds).
bool may_link(const Expr& e) { return is_path_link(e) || is_spine_link(e); }

}  // namespace

bool Comparer::same_expr(const Expr& a, const Expr& b) {
  if (&a == compared_expr_a_ && &b == compared_expr_b_) return met_compared_ = true;
  // a starts-with chain of two readings, or a node a meaning row wrote
  // (same_expr_otherwise, out of line: most nodes are neither)
  if ((a.v.index() != b.v.index() && a_.dialect != b_.dialect) ||
      (b_.written != nullptr && b_.written->holds_expressions())) [[unlikely]] {
    if (std::optional<bool> otherwise = same_expr_otherwise(a, b)) return *otherwise;
  }
  if (is_left_spine<Expr, Expr::BinaryOp>(a) && is_left_spine<Expr, Expr::BinaryOp>(b))
    return same_spine<Expr, Expr::BinaryOp>(a, b);
  // (a chain starts at a link of either kind: most nodes are none, by their
  // variant alone)
  if (may_link(a) && may_link(b) && starts_postfix_chain(a) && starts_postfix_chain(b)) return same_chain(a, b);
  return same_node(a, b);
}

std::optional<bool> Comparer::same_expr_otherwise(const Expr& a, const Expr& b) {
  if (a.v.index() != b.v.index() && a_.dialect != b_.dialect) {
    if (std::optional<bool> chain = same_starts_with_chain(a, b)) return chain;
  }
  if (b_.written != nullptr && b_.written->holds_expressions()) return same_as_written(a, b);
  return std::nullopt;
}

bool Comparer::same_chain_link(const Expr::BinaryOp& a, const Expr::BinaryOp& b) { return same_but_left(a, b); }

bool Comparer::same_links_apart(const Expr& a, const Expr& b, size_t na, size_t nb) {
  using P = Expr::BinaryOp;
  ChainTrail<P> ta, tb;
  const Expr* x = &a;
  const Expr* y = &b;
  // each pair of links on the way is one same_node would compare, its left
  // operands next (same_here: no pair met already, no chains of one length)
  do {
    const P* pa = std::get_if<P>(&x->v);
    const P* pb = std::get_if<P>(&y->v);
    ta.push(pa);
    tb.push(pb);
    x = pa->left.ptr;
    y = pb->left.ptr;
    --na;
    --nb;
  } while (na > 0 && nb > 0 && na != nb && !(x == compared_expr_a_ && y == compared_expr_b_));
  // as each link's member `left` is met (same_record), the first difference
  // named by the innermost node that holds it
  const bool named = found_;
  bool ok = same(*x, *y);
  auto below = [](const P& link) { return left_spine_next<Expr, P>(link); };
  for (const P* pa; (pa = ta.pop(below)) != nullptr;) {
    const P* pb = tb.pop(below);
    if (ok) {
      ok = same_record<P, &P::left>(*pa, *pb);
    } else if (!named && !found_) {
      pending_member_ = "left";
    }
    if (!ok) differs(pa->meta.span, pb->meta.span, kind_of(*pa));
  }
  return ok;
}
bool Comparer::same_arm(const WhenClause& a, const WhenClause& b) { return same(a, b); }

KORVEL_COMPARE_APART_DEFINE(Expr)

}  // namespace korvel::tree_compare
