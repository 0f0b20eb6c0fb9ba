// Where an operand takes parentheses when the expression renderer writes it
// for a target: from the target's binding powers, the reach of the prefix
// forms, and the operand whose text would read on into what follows it.
// child_needs_parens (nodes.h) and operand_takes_word (reads_on.h) are
// defined beside these.
#pragma once
#include <optional>
#include <string_view>
#include <type_traits>

#include "syntax/ast/all_types.h"
#include "syntax/render/context.h"

namespace korvel {

template <class T, class... U>
constexpr bool one_of = (std::is_same_v<T, U> || ...);

// The bare `x IN y` (duckdb, lenient): at the lenient range predicates' level.
inline constexpr BindingPower IN_EXPR_POWER{Assoc::Left, power::RANGE_LEFT, power::RANGE_RIGHT};

inline BindingPower entry(const DialectFeatures& f, prec::Row row) { return f.binding_powers[row]; }

inline bool is_postfix(const Expr& e) { return std::holds_alternative<Expr::PostfixOperator>(e.v); }

// The cast form written for a target: `x::type` is CAST(x AS type) where the
// target has no `::` (target_forms.h).
CastSyntax written_cast_syntax(CastSyntax recorded, Dialect target);

// The operator's binding power: asked several times for every operator
// written, so inline.
inline BindingPower operator_power(const DialectFeatures& f, const BinaryOperator& op) {
  const uint8_t spelling = std::visit(
      [](const auto& v) -> uint8_t {
        if constexpr (requires { v.spelling; }) {
          return static_cast<uint8_t>(v.spelling);
        } else {
          return 0;
        }
      },
      op.v);
  return binding_power(f, OperatorCode{op.code(), spelling});
}
uint8_t prefix_power(const DialectFeatures& f, UnaryOperator op);

// Whether the operand of a prefix form of power `u` is wrapped.
bool prefix_operand_needs_parens(const DialectFeatures& f, uint8_t u, std::optional<UnaryOperator> unary,
                                 const Expr& child);

// `child` in parentheses where `wrap` says so (never in parenthesized mode,
// whose forms bring their own).
bool render_wrapped(const Expr& child, bool wrap, const RenderContext& ctx, RenderOut& out);

// An operand of a parent of power `parent`, on its left or right side.
bool render_operand(const Expr& child, BindingPower parent, bool left, const RenderContext& ctx, RenderOut& out);

// The left operand of a form whose text goes on with `next` after it.
bool render_operand_before(const Expr& child, BindingPower parent, std::string_view next, const RenderContext& ctx,
                           RenderOut& out);

}  // namespace korvel
