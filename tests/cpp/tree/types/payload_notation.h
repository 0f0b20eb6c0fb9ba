// Builders and expected-text shorthand for the statement-payload JSON tests.
//
// Expected texts use four shorthands, expanded before comparing:
//   @N  the meta of node N:        {"span":{"start":N,"end":N+1},"node_id":N}
//   %N  an unquoted identifier:    {"sym":N,"quote":"None","meta":@N}
//   $N  a string literal:          {"kind":"String","meta":@N}
//   #N  an integer literal:        {"kind":"Integer","meta":@N}
// and the builders below make the matching nodes, so a case reads like the
// JSON it must produce.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "syntax/arena.h"
#include "syntax/ast/all_types.h"
#include "syntax/json/writer_statements.h"

namespace korvel::types_b_test {

inline Meta M(uint32_t n) { return Meta{Span{n, n + 1}, NodeId{n}}; }
inline Ident I(uint32_t n) { return Ident{n, QuoteStyle::None, M(n)}; }
inline Literal Str_(uint32_t n) { return Literal{LiteralKind{LiteralKind::String{}}, M(n)}; }
inline Literal Int(uint32_t n) { return Literal{LiteralKind{LiteralKind::Integer{}}, M(n)}; }

template <class T>
List<T> L(Arena& a, std::initializer_list<T> items) {
  return copy_list(a, items.begin(), items.size());
}
inline ObjectName Name(Arena& a, std::initializer_list<uint32_t> parts) {
  ListBuilder<Ident> b(a);
  for (uint32_t p : parts) b.push(I(p));
  return ObjectName{b.finish()};
}
template <class T, class... A>
Box<T> B(Arena& a, A&&... args) {
  return box<T>(a, std::forward<A>(args)...);
}
// An integer literal expression: the literal is node N, the expression node N+1.
inline Expr IntExpr(uint32_t n) { return Expr{Expr::Literal{Int(n), M(n + 1)}}; }
// A one-part column reference %N wrapped as an expression with meta @N+1.
inline Expr Col(Arena& a, uint32_t n) { return Expr{Expr::Column{Name(a, {n}), M(n + 1)}}; }
inline DataType BigInt(uint32_t n) { return DataType{DataType::BigInt{std::nullopt, M(n)}}; }

// A query of another family (an empty VALUES body, node N, its set
// expression N+1, the query N+2); tests embed its own JSON as written, so
// they check only how the payloads around it hold it.
inline Box<Query> values_query(Arena& a, uint32_t n) {
  SetExpr body{SetExpr::Values{box<Values>(a, false, List<List<ValuesItem>>{}, M(n)), M(n + 1)}};
  return box<Query>(a, std::nullopt, body, List<OrderByExpr>{}, nullptr, nullptr, std::nullopt, List<Setting>{},
                    nullptr, List<LockingClause>{}, List<PipeOperator>{}, nullptr, M(n + 2));
}

// Expected texts for IntExpr, Col and BigInt.
inline std::string int_expr(uint32_t n) {
  return "{\"Literal\":{\"literal\":#" + std::to_string(n) + ",\"meta\":@" + std::to_string(n + 1) + "}}";
}
inline std::string col(uint32_t n) {
  return "{\"Column\":{\"name\":[%" + std::to_string(n) + "],\"meta\":@" + std::to_string(n + 1) + "}}";
}
inline std::string bigint(uint32_t n) {
  return "{\"BigInt\":{\"display_width\":null,\"meta\":@" + std::to_string(n) + "}}";
}

// Expands the shorthands of an expected text.
inline std::string expand(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    char c = s[i];
    if ((c == '@' || c == '%' || c == '$' || c == '#') && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '9') {
      size_t j = i + 1;
      while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
      std::string n = s.substr(i + 1, j - i - 1);
      std::string meta = "{\"span\":{\"start\":" + n + ",\"end\":" + std::to_string(std::stoul(n) + 1) +
                         "},\"node_id\":" + n + "}";
      if (c == '@') out += meta;
      if (c == '%') out += "{\"sym\":" + n + ",\"quote\":\"None\",\"meta\":" + meta + "}";
      if (c == '$') out += "{\"kind\":\"String\",\"meta\":" + meta + "}";
      if (c == '#') out += "{\"kind\":\"Integer\",\"meta\":" + meta + "}";
      i = j;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

template <class T>
std::string to_json(const T& node) {
  JsonOut out;
  if (!write_value(out, node)) return "<write failed>";
  return out.take();
}

// One table row: a name, a builder that writes the node it builds, and the
// expected text in shorthand.
struct Case {
  const char* name;
  std::function<std::string(Arena&)> write;
  std::string expected;
};

// Checks every row of a table, naming the row on failure. A builder that
// embeds a node of another family returns "payload|node"; the node's own JSON
// then stands for every <Q> of the expected text.
template <size_t N>
void run_cases(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arena arena;
    std::string got = c.write(arena);
    std::string want = expand(c.expected);
    size_t bar = got.rfind('|');
    if (bar != std::string::npos) {
      std::string node = got.substr(bar + 1);
      got.resize(bar);
      ASSERT_FALSE(node.empty());
      for (size_t at; (at = want.find("<Q>")) != std::string::npos;) want.replace(at, 3, node);
    }
    EXPECT_EQ(got, want);
  }
}

}  // namespace korvel::types_b_test
