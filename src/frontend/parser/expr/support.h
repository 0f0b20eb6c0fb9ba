// Small helpers shared by the expression grammar's own files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <variant>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "frontend/parser/expr/expr.h"
#include "syntax/meta_of.h"

namespace korvel::expr_support {

inline Box<Expr> box_expr(Parser& p, Expr e) { return box<Expr>(p.arena(), std::move(e)); }

// Consumes the token a preceding peek has seen (never a lexical error).
inline void consume(Parser& p) { static_cast<void>(p.advance()); }

inline bool is_logical(const BinaryOperator& op) {
  return std::holds_alternative<BinaryOperator::And>(op.v) || std::holds_alternative<BinaryOperator::Or>(op.v);
}

// The binding power with which the precedence loop at `min_bp` takes the
// infix operator `op`, or nothing where the loop stops before it: AND / OR
// under the restricted flag, or an operator that binds looser than `min_bp`.
inline std::optional<BindingPower> infix_binding(const Parser& p, const BinaryOperator& op, uint8_t min_bp) {
  if (is_logical(op) && p.restrict_and_or) return std::nullopt;
  BindingPower bp = binding_power(p.features(), operator_code(op));
  if (min_bp > bp.left) return std::nullopt;
  return bp;
}

// The binary operator token `t` spells (AND and OR included), if any. A
// plain value: the loops ask it of the token they hold, which keeps the
// answer in registers.
std::optional<BinaryOperator> infix_operator_of(const Parser& p, const Token& t);

// Clears `restrict_and_or` and `in_select_item` for an operand closed by its
// own delimiter; both come back on every exit.
class OperandScope {
 public:
  explicit OperandScope(Parser& p) : restrict_(p.restrict_and_or, false), select_item_(p.in_select_item, false) {}

 private:
  FlagScope<bool> restrict_;
  FlagScope<bool> select_item_;
};

// "a well-formed SQL token" / "invalid escape sequence in string literal".
ParseError invalid_escape_error(Span span);

namespace literal_image {

// An Expr holding a literal, as its caller copies it: sixteen bytes at a
// time, right after it was made. Written field by field (four and eight
// bytes, the variant's index one byte), every such copy waits for the narrow
// stores to drain; made in registers and stored as four 16-byte words, each
// word is forwarded to the copy at once. The words follow the layout below,
// which these checks and a test against the plain construction hold to.
using Word = uint32_t __attribute__((vector_size(16)));
static_assert(sizeof(Expr) == 64 && alignof(Expr) <= 16);
static_assert(sizeof(LiteralKind) == 16 && offsetof(Literal, kind) == 0 && offsetof(Literal, meta) == 16);
static_assert(sizeof(Meta) == 12 && offsetof(Meta, span) == 0 && offsetof(Meta, node_id) == 8);
static_assert(offsetof(Span, start) == 0 && offsetof(Span, end) == 4 && sizeof(NodeId) == 4);
static_assert(offsetof(Expr::Literal, literal) == 0 && offsetof(Expr::Literal, meta) == 28 &&
              sizeof(Expr::Literal) == 40);
// The last word (padding, and the variant's index past the payload) is
// taken from an Expr that holds a literal.
inline const Expr TEMPLATE{Expr::Literal{}};

}  // namespace literal_image

// A literal expression: the Literal takes id n, the Expr n+1, both the span.
inline Expr make_literal_expr(Parser& p, LiteralKind kind, Span span) {
  const NodeId lit_id = p.next_node_id();
  const NodeId expr_id = p.next_node_id();
  using literal_image::Word;
  uint64_t kind_bytes[2];
  std::memcpy(kind_bytes, &kind, 16);
  Word words[4];
#if defined(__SSE2__)
  // joined in a register, so that it is stored whole rather than by halves
  __m128i kind_word = _mm_unpacklo_epi64(_mm_cvtsi64_si128(static_cast<long long>(kind_bytes[0])),
                                         _mm_cvtsi64_si128(static_cast<long long>(kind_bytes[1])));
  asm("" : "+x"(kind_word));
  std::memcpy(&words[0], &kind_word, 16);
#else
  std::memcpy(&words[0], kind_bytes, 16);
#endif
  words[1] = Word{span.start, span.end, lit_id.value, span.start};
  words[2] = Word{span.end, expr_id.value, 0, 0};
  std::memcpy(&words[3], reinterpret_cast<const char*>(&literal_image::TEMPLATE) + 48, 16);
  Expr e;
  std::memcpy(static_cast<void*>(&e), words, sizeof words);
  return e;
}
// RowExpr n, Row n+1.
Expr make_row(Parser& p, List<Expr> fields, bool explicit_row, Span span);
Expr make_binary(Parser& p, Expr&& lhs, BinaryOperator op, Expr&& rhs, Span span);
Expr make_quantified_comparison(Parser& p, Expr lhs, BinaryOperator op, ComparisonQuantifier q, Query query,
                                Span span);
// Consumes the operator token the loop looked at; NotEq takes its spelling
// from the token's first byte.
Result<Token> consume_operator_token(Parser& p, BinaryOperator& op);
// pattern [ESCAPE escape] at `operand_bp`, as a Like node.
Result<Expr> like_node(Parser& p, Expr lhs, bool negated, LikeOperator op, uint8_t operand_bp);
// After IN: `( query )`, `( (query) )` or `( list )`; the lenient list may be
// empty and may end with a comma.
Result<Expr> parse_in_tail(Parser& p, Expr lhs, bool negated, bool empty_and_trailing);
// IS [NOT] DISTINCT FROM, IS [NOT] TRUE | FALSE | UNKNOWN, IS [NOT] NULL at
// the IS token; the DISTINCT FROM operand is read at `operand_bp`.
Result<Expr> parse_is_tail(Parser& p, Expr lhs, uint8_t operand_bp);
// IS [NOT] ... at the current IS: DISTINCT FROM, TRUE / FALSE / UNKNOWN,
// JSON, DOCUMENT, NORMALIZED, NULL; without NULL the lenient form reads
// `IS [NOT] expr`, the `null_required` form fails with "`NULL`".
Result<Expr> parse_is_tail(Parser& p, Expr lhs, bool null_required);
// IS DISTINCT or IS NOT DISTINCT at the current IS.
Result<bool> is_distinct_predicate(Parser& p);

}  // namespace korvel::expr_support
