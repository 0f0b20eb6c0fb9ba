// Small helpers for building trees by hand and writing them.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "syntax/arena.h"
#include "syntax/ast/all_types.h"
#include "syntax/json/writer_statements.h"

namespace korvel::test {

// Builds syntax nodes from explicit offsets and ids and turns a node into JSON text, so a test can
// compare the two. The node builders take their position from meta, whose expected text mj spells
// out; lists are copied into the caller's arena.
inline Meta meta(uint32_t start, uint32_t end, uint32_t id) { return Meta{Span{start, end}, NodeId{id}}; }

// The JSON of meta(start, end, id).
inline std::string mj(uint32_t start, uint32_t end, uint32_t id) {
  return "{\"span\":{\"start\":" + std::to_string(start) + ",\"end\":" + std::to_string(end) +
         "},\"node_id\":" + std::to_string(id) + "}";
}

template <class T>
std::string json(const T& v) {
  // Both checks are non-fatal, so take still runs after a failed write and the caller's own
  // comparison is reported as well.
  JsonOut out;
  bool ok = write_value(out, v);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(out.failed());
  return out.take();
}

inline Ident ident(Symbol sym, uint32_t s, uint32_t e, uint32_t id, QuoteStyle q = QuoteStyle::None) {
  return Ident{sym, q, meta(s, e, id)};
}

template <class T>
List<T> list(Arena& a, std::initializer_list<T> items) {
  return copy_list(a, items.begin(), items.size());
}

// The name part and the expression share the span s to e but carry separate ids, the inner one
// passed first.
inline Expr column(Arena& a, Symbol sym, uint32_t s, uint32_t e, uint32_t ident_id, uint32_t id) {
  return Expr{Expr::Column{ObjectName{list(a, {ident(sym, s, e, ident_id)})}, meta(s, e, id)}};
}

inline Expr int_literal(uint32_t s, uint32_t e, uint32_t lit_id, uint32_t id) {
  return Expr{Expr::Literal{Literal{LiteralKind{LiteralKind::Integer{}}, meta(s, e, lit_id)}, meta(s, e, id)}};
}

}  // namespace korvel::test
