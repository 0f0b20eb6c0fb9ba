// Parses a statement and returns the squeezed JSON of the FROM list of its
// SELECT (`[...]`), its symbols by text, or "error: <message> [code]".
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "frontend/parser/statement/driver.h"
#include "symbol_texts.h"
#include "syntax/ast/statement.h"
#include "syntax/json/writer.h"
#include "test_expr_harness.h"

namespace korvel::from_test {

inline std::string statement_json(std::string_view sql, Dialect dialect, uint64_t recursion_limit = 128) {
  Arena arena(256);
  ParseOptions options;
  options.recursion_limit = recursion_limit;
  Result<ParseOutput> r = parse_driver(sql, dialect, options, arena);
  if (!r) return "error: " + r.error().message() + " [" + std::string(r.error().code()) + "]";
  if (r->statements.empty()) return "no statement";
  JsonOut out;
  if (!write_json(out, r->statements[0])) return "write error: " + std::string(out.error()->message);
  return expr_test::squeeze_meta(test::symbol_texts(out.take(), SymbolResolver(r->symbols)));
}

// The "from" member of the statement's SELECT; the whole statement when it has none.
inline std::string from_json(std::string_view sql, Dialect dialect = Dialect::Lenient,
                             uint64_t recursion_limit = 128) {
  std::string s = statement_json(sql, dialect, recursion_limit);
  if (s.rfind("error: ", 0) == 0) return s;
  const std::string key = "\"from\":[";
  size_t a = s.find(key);
  if (a == std::string::npos) return s;
  a += key.size() - 1;
  // The matching `]` (brackets inside strings do not occur in these trees).
  int depth = 0;
  for (size_t i = a; i < s.size(); ++i) {
    if (s[i] == '[') ++depth;
    if (s[i] == ']' && --depth == 0) return s.substr(a, i + 1 - a);
  }
  return s;
}

struct Case {
  const char* sql;
  const char* expected;
};

inline std::string error_text(std::string_view sql, Dialect dialect = Dialect::Lenient) {
  std::string s = statement_json(sql, dialect);
  if (s.rfind("error: ", 0) == 0) return s.substr(7);
  return "no error: " + s;
}

}  // namespace korvel::from_test
