// What the tree shows of literals alone (shown_literals.h).
#include "syntax/render/shown_literals.h"

#include "syntax/render/value_row_parts.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {

using value_row_parts::span_text;

// Strips the signs, then reads the digits from the source text itself; a cast, a string or any
// other node gives nothing, which means the value is not shown, not that it is zero.
std::optional<int64_t> small_integer_value(const Expr& e, SourceText source) {
  const Expr* at = &e;
  bool negative = false;
  while (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) {
    // Each minus flips the sign, so - - 5 gives 5 and - + 5 gives -5.
    if (u->op == UnaryOperator::Minus) negative = !negative;
    else if (u->op != UnaryOperator::Plus) return std::nullopt;
    at = u->expr.get();
  }
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  if (l == nullptr || !std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v)) return std::nullopt;
  const std::string_view text = span_text(l->literal.meta.span, source);
  // Eighteen nines stay below INT64_MAX, so neither the sum nor its negation can overflow; leading
  // zeros count towards the limit.
  if (text.empty() || text.size() > 18) return std::nullopt;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return negative ? -v : v;
}

// Decides a boolean literal or one comparison of two small integers, as 1 < 2 is true; nothing
// means undecided, not false.
std::optional<bool> shown_condition(const Expr& e, SourceText source) {
  if (const auto* l = std::get_if<Expr::Literal>(&e.v)) {
    if (const auto* t = std::get_if<LiteralKind::Boolean>(&l->literal.kind.v)) return t->value;
    return std::nullopt;
  }
  const auto* b = std::get_if<Expr::BinaryOp>(&e.v);
  if (b == nullptr) return std::nullopt;
  const std::optional<int64_t> x = small_integer_value(*b->left, source);
  // The right side is read only once the left has a value, so testing y alone covers both
  // dereferences below.
  const std::optional<int64_t> y = x ? small_integer_value(*b->right, source) : std::nullopt;
  if (!y) return std::nullopt;
  switch (b->op.code) {
    case opcode::Eq: return *x == *y;
    case opcode::NotEq: return *x != *y;
    case opcode::Lt: return *x < *y;
    case opcode::LtEq: return *x <= *y;
    case opcode::Gt: return *x > *y;
    case opcode::GtEq: return *x >= *y;
    default: return std::nullopt;
  }
}

}  // namespace korvel
