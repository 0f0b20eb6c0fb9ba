// Small builders for hand-made trees in the walk tests.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "syntax/arena.h"
#include "syntax/ast/all_types.h"

namespace korvel::test {

// Builds syntax-tree nodes from little more than symbols and ids, leaving spans unknown and kinds
// at a default unless given. The helpers nest: an ident goes into a name, a name into a column, a
// column into a statement. Boxes and lists are made in the caller's Arena, which has to outlive
// the tree.
inline constexpr Span NOWHERE = UNKNOWN_SPAN;

inline Meta meta(Span span, uint32_t id = 1) { return Meta{span, NodeId{id}}; }

inline Ident ident(Symbol sym, Span span = NOWHERE, uint32_t id = 1) {
  return Ident{sym, QuoteStyle::None, meta(span, id)};
}

// The array behind an initializer_list ends with the calling expression, so the items go through
// copy_list into the arena.
template <class T>
List<T> list(Arena& a, std::initializer_list<T> items) {
  return copy_list(a, items.begin(), items.size());
}

inline ObjectName name(Arena& a, std::initializer_list<Ident> parts) { return ObjectName{list(a, parts)}; }

inline Literal literal(Span span, uint32_t id = 1) { return Literal{LiteralKind{LiteralKind::String{}}, meta(span, id)}; }

// The column and its one-part name take separate ids: id marks the expression, while part keeps
// the id it was built with.
inline Expr column(Arena& a, Ident part, Span span = NOWHERE, uint32_t id = 1) {
  return Expr{Expr::Column{name(a, {part}), meta(span, id)}};
}

inline Expr literal_expr(Literal lit, Span span = NOWHERE, uint32_t id = 1) {
  return Expr{Expr::Literal{lit, meta(span, id)}};
}

inline Expr session_variable(Symbol sym, Span span = NOWHERE, uint32_t id = 1) {
  return Expr{Expr::SessionVariable{SessionVariableKind{}, sym, meta(span, id)}};
}

inline Expr unary(Arena& a, Expr operand, Span span = NOWHERE, uint32_t id = 1) {
  return Expr{Expr::UnaryOp{UnaryOperator{}, box<Expr>(a, operand), meta(span, id)}};
}

// RETURN expr: the smallest statement that holds one expression.
inline Statement return_statement(Arena& a, Expr value, Span span = NOWHERE, uint32_t id = 1) {
  // The payload takes the id after the statement's, so a statement with id 1 also uses 2; a test
  // that needs distinct ids has to skip that one.
  auto payload = box<ReturnStatement>(a, ReturnStatement{value, meta(NOWHERE, id + 1)});
  return Statement{Statement::Return{payload, meta(span, id)}};
}

}  // namespace korvel::test
