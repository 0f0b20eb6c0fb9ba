// Small helpers shared by the expression grammar's own files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <variant>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "frontend/parser/expr/expr.h"
#include "syntax/dialect/precedence.h"
#include "syntax/vocab/operator_codes.h"
#include "syntax/meta_of.h"

namespace korvel::expr_support {

inline Box<Expr> box_expr(Parser& p, Expr e) { return box<Expr>(p.arena(), std::move(e)); }

// Consumes the token a preceding peek has seen (never a lexical error).
inline void consume(Parser& p) { static_cast<void>(p.advance()); }

// The binding power with which the precedence loop at `min_bp` takes the
// infix operator `op`, or nothing where the loop stops before it: AND / OR
// under the restricted flag, an operator that binds looser than `min_bp`, or
// one the dialect's record leaves ABSENT. Inline: the loops ask it of every
// binary operator they meet.
inline std::optional<BindingPower> infix_binding(const Parser& p, OperatorCode op, uint8_t min_bp) {
  if ((op.code == opcode::And || op.code == opcode::Or) && p.restrict_and_or) return std::nullopt;
  BindingPower bp = binding_power(p.features(), op);
  if (!binds_into(min_bp, bp.left) || bp.assoc == Assoc::Absent) return std::nullopt;
  return bp;
}
// The binding `bp` of the operator at the current token where a `~` follows
// it: that of `||` where `bp` reads its right side tighter than `~` reads
// its operand (ExprLoop::lowered_before_tilde), else `bp`.
inline Result<BindingPower> binding_before_tilde(Parser& p, BindingPower bp) {
  // (most operators read their right side no tighter than `~` its operand)
  if (bp.right <= p.features().binding_powers[prec::PREFIX].right) [[likely]]
    return bp;
  const Token next = TRY(p.peek_nth(1));
  if (!next.is_operator(OperatorKind::Tilde)) [[likely]]
    return bp;
  return p.features().binding_powers[prec::CONCAT];
}

// The binary operator token `t` spells (AND, OR and the keyword operators
// XOR, DIV, MOD, REGEXP, RLIKE: lenient and mysql), if any. A plain value: the loops ask it of the token they hold, which keeps the
// answer in registers.
std::optional<OperatorCode> infix_operator_of(const Parser& p, const Token& t);
// AND, OR or an operator token the dialect record maps: the binary operators
// of the standard dialects and postgres.
std::optional<OperatorCode> logical_or_mapped_operator(const Parser& p, const Token& t);

// Clears `restrict_and_or`, `in_select_item` and `not_null_ends_expr` for an
// operand closed by its own delimiter; all come back on every exit.
class OperandScope {
 public:
  explicit OperandScope(Parser& p)
      : restrict_(p.restrict_and_or, false),
        select_item_(p.in_select_item, false),
        not_null_(p.not_null_ends_expr, false) {}

 private:
  FlagScope<bool> restrict_;
  FlagScope<bool> select_item_;
  FlagScope<bool> not_null_;
};

// "a well-formed SQL token" / "invalid escape sequence in string literal".
ParseError invalid_escape_error(Span span);

// The commonest expressions are made in registers and stored as whole
// 16-byte words. A caller copies an Expr sixteen bytes at a time right after
// it was made: written field by field (four and eight bytes, the variant's
// index one byte), every such copy waits for the narrow stores to drain;
// stored whole, each word is forwarded to the copy at once. The words follow
// the layouts checked below, and tests hold them to the plain construction.
namespace expr_words {

using Word = uint32_t __attribute__((vector_size(16)));
// The payloads made here take bytes 0-31, two words; the bytes from 32 on
// are the variant's index and padding.
static_assert(sizeof(Expr) == 40 && alignof(Expr) <= 16 && std::is_trivially_copyable_v<Expr>);
static_assert(sizeof(Meta) == 12 && offsetof(Meta, span) == 0 && offsetof(Meta, node_id) == 8);
static_assert(offsetof(Span, start) == 0 && offsetof(Span, end) == 4 && sizeof(NodeId) == 4);

// The bytes from 32 on of an Expr holding alternative A.
template <class A>
inline const Expr TEMPLATE{A{}};

// Two 64-bit halves joined in one vector register, so that they are stored
// whole rather than by halves.
[[gnu::always_inline]] inline Word join(uint64_t low, uint64_t high) {
#if defined(__SSE2__)
  __m128i joined =
      _mm_unpacklo_epi64(_mm_cvtsi64_si128(static_cast<long long>(low)), _mm_cvtsi64_si128(static_cast<long long>(high)));
  asm("" : "+x"(joined));
  Word w;
  std::memcpy(&w, &joined, 16);
  return w;
#else
  const uint64_t halves[2] = {low, high};
  Word w;
  std::memcpy(&w, halves, 16);
  return w;
#endif
}

// The bytes of a value of up to eight bytes, zero above them.
template <class T>
[[gnu::always_inline]] inline uint64_t bits(const T& value) {
  static_assert(sizeof(T) <= 8 && std::is_trivially_copyable_v<T>);
  uint64_t b = 0;
  std::memcpy(&b, &value, sizeof(T));
  return b;
}

// Two 32-bit values as the low and high halves of 64 bits.
[[gnu::always_inline]] inline uint64_t pair(uint32_t low, uint32_t high) {
  return uint64_t{low} | (uint64_t{high} << 32);
}

// The Expr holding alternative A whose first 32 bytes are w0 and w1.
template <class A>
[[gnu::always_inline]] inline Expr from_words(Word w0, Word w1) {
  static_assert(sizeof(A) <= 32);
  Expr e;
  char* out = reinterpret_cast<char*>(static_cast<void*>(&e));
  std::memcpy(out, &w0, 16);
  std::memcpy(out + 16, &w1, 16);
  std::memcpy(out + 32, reinterpret_cast<const char*>(&TEMPLATE<A>) + 32, sizeof(Expr) - 32);
  return e;
}

static_assert(sizeof(LiteralKind) == 8 && offsetof(Literal, kind) == 0 && offsetof(Literal, meta) == 8);
static_assert(offsetof(Expr::Literal, literal) == 0 && offsetof(Expr::Literal, meta) == 20);
static_assert(sizeof(ObjectName) == 20 && offsetof(Expr::Column, name) == 0 && offsetof(Expr::Column, meta) == 20);
static_assert(offsetof(Expr::BinaryOp, left) == 0 && offsetof(Expr::BinaryOp, right) == 8 &&
              offsetof(Expr::BinaryOp, op) == 16 && sizeof(OperatorCode) <= 4 &&
              offsetof(Expr::BinaryOp, meta) == 20);
static_assert(offsetof(Expr::UnaryOp, op) == 0 && offsetof(Expr::UnaryOp, expr) == 8 &&
              offsetof(Expr::UnaryOp, meta) == 16);

}  // namespace expr_words

// A literal expression: the Literal takes id n, the Expr n+1, both the span.
inline Expr make_literal_expr(Parser& p, LiteralKind kind, Span span) {
  const NodeId lit_id = p.next_node_id();
  const NodeId expr_id = p.next_node_id();
  using namespace expr_words;
  return from_words<Expr::Literal>(join(bits(kind), pair(span.start, span.end)),
                                   Word{lit_id.value, span.start, span.end, expr_id.value});
}

// A column reference.
inline Expr make_column_expr(ObjectName name, Meta meta) {
  using namespace expr_words;
  uint64_t n[2];
  uint32_t last;
  std::memcpy(n, &name, sizeof n);
  std::memcpy(&last, reinterpret_cast<const char*>(&name) + sizeof n, sizeof last);
  return from_words<Expr::Column>(join(n[0], n[1]), Word{last, meta.span.start, meta.span.end, meta.node_id.value});
}

// A unary operation over an operand already in the arena.
inline Expr make_unary_expr(UnaryOperator op, Box<Expr> operand, Meta meta) {
  using namespace expr_words;
  return from_words<Expr::UnaryOp>(join(bits(op), bits(operand)),
                                   Word{meta.span.start, meta.span.end, meta.node_id.value, 0});
}

// A binary operation over operands already in the arena.
inline Expr make_binary_expr(Box<Expr> left, OperatorCode op, Box<Expr> right, Meta meta) {
  using namespace expr_words;
  return from_words<Expr::BinaryOp>(join(bits(left), bits(right)),
                                    join(pair(static_cast<uint32_t>(bits(op)), meta.span.start),
                                         pair(meta.span.end, meta.node_id.value)));
}

// RowExpr n, Row n+1.
Expr make_row(Parser& p, List<Expr> fields, bool explicit_row, Span span);
Expr make_binary(Parser& p, Expr&& lhs, OperatorCode op, Expr&& rhs, Span span);
Expr make_quantified_comparison(Parser& p, Expr lhs, OperatorCode op, ComparisonQuantifier q, Query query,
                                Span span);
// Consumes the operator token the loop looked at; NotEq takes its spelling
// from the token's first byte.
Result<Token> consume_operator_token(Parser& p, OperatorCode& op);
// pattern [ESCAPE escape] at `operand_bp`, as a Like node.
Result<Expr> like_node(Parser& p, Expr lhs, bool negated, LikeOperator op, uint8_t operand_bp);
// IS DISTINCT or IS NOT DISTINCT at the current IS.
Result<bool> is_distinct_predicate(Parser& p);

}  // namespace korvel::expr_support
