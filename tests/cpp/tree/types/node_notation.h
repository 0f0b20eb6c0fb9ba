// Helpers of the query- and statement-type JSON tests: hand-built nodes and a
// short notation for the expected JSON of the nodes they build.
//
// Notation in expected strings (expanded before comparing):
//   #N      the meta of node N:  {"span":{"start":10N,"end":10N+5},"node_id":N}
//   @S/N    an unquoted Ident with symbol S and meta N
//   ~N      an integer literal expression: literal meta N, expression meta N+50
//   ^S/N    a one-part column expression: ident @S/N, expression meta N+50
//   $N      an integer Literal with meta N
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <string>
#include <string_view>

#include "syntax/arena.h"
#include "syntax/ast/core.h"
#include "syntax/ast/expr.h"
#include "syntax/json/writer.h"

namespace korvel::types_a_test {

inline Meta m(uint32_t n) { return Meta{Span{n * 10, n * 10 + 5}, NodeId{n}}; }

inline Ident ident(Symbol sym, uint32_t n) { return Ident{sym, QuoteStyle::None, m(n)}; }

inline Literal lit(uint32_t n) { return Literal{LiteralKind{LiteralKind::Integer{}}, m(n)}; }

inline Expr num(uint32_t n) { return Expr{Expr::Literal{lit(n), m(n + 50)}}; }

template <class T>
List<T> list(Arena& a, std::initializer_list<T> items) {
  return copy_list(a, items.begin(), items.size());
}

inline ObjectName name(Arena& a, std::initializer_list<Ident> parts) { return ObjectName{list(a, parts)}; }

inline Expr col(Arena& a, Symbol sym, uint32_t n) { return Expr{Expr::Column{name(a, {ident(sym, n)}), m(n + 50)}}; }

template <class T>
Box<T> boxed(Arena& a, T v) {
  return box<T>(a, v);
}

// The JSON the generic writer produces for `v`.
template <class T>
std::string json(const T& v) {
  JsonOut out;
  EXPECT_TRUE(write_value(out, v));
  return out.take();
}

namespace detail {

inline uint32_t read_num(std::string_view s, size_t& i) {
  uint32_t v = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) v = v * 10 + static_cast<uint32_t>(s[i++] - '0');
  return v;
}

inline std::string meta_json(uint32_t n) {
  return "{\"span\":{\"start\":" + std::to_string(n * 10) + ",\"end\":" + std::to_string(n * 10 + 5) +
         "},\"node_id\":" + std::to_string(n) + "}";
}

inline std::string ident_json(uint32_t s, uint32_t n) {
  return "{\"sym\":" + std::to_string(s) + ",\"quote\":\"None\",\"meta\":" + meta_json(n) + "}";
}

inline std::string lit_json(uint32_t n) { return "{\"kind\":\"Integer\",\"meta\":" + meta_json(n) + "}"; }

}  // namespace detail

// Expands the notation above into plain JSON.
inline std::string expand(std::string_view s) {
  using namespace detail;
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if ((c == '#' || c == '@' || c == '~' || c == '^' || c == '$') && i + 1 < s.size() &&
        std::isdigit(static_cast<unsigned char>(s[i + 1]))) {
      ++i;
      uint32_t a = read_num(s, i);
      if (c == '#') {
        out += meta_json(a);
      } else if (c == '$') {
        out += lit_json(a);
      } else if (c == '~') {
        out += "{\"Literal\":{\"literal\":" + lit_json(a) + ",\"meta\":" + meta_json(a + 50) + "}}";
      } else {
        ++i;  // the '/'
        uint32_t b = read_num(s, i);
        if (c == '@') {
          out += ident_json(a, b);
        } else {
          out += "{\"Column\":{\"name\":[" + ident_json(a, b) + "],\"meta\":" + meta_json(b + 50) + "}}";
        }
      }
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

// One row of a table of cases: a hand-built node's JSON and the expected text.
struct JsonCase {
  const char* name;
  std::string actual;
  std::string_view expected;
};

inline void check_cases(std::initializer_list<JsonCase> cases) {
  for (const JsonCase& c : cases) {
    EXPECT_EQ(c.actual, expand(c.expected)) << "case: " << c.name;
  }
}

}  // namespace korvel::types_a_test
