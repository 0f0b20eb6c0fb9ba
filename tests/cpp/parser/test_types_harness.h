// Runs the type grammar of a dialect over a text and writes the result: the
// type's JSON with every meta squeezed to "@":"start-end#id" and every symbol
// by its text, or the error as "error: <message> [code]"; tokens left after
// the type add " rest@offset".
#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/types/types.h"
#include "symbol_texts.h"
#include "syntax/json/writer.h"

namespace korvel::types_test {

// `"meta":{"span":{"start":S,"end":E},"node_id":N}` becomes `"@":"S-E#N"`.
inline std::string squeeze(const std::string& json) {
  std::string out;
  const std::string_view head = "\"meta\":{\"span\":{\"start\":";
  size_t i = 0;
  while (i < json.size()) {
    if (json.compare(i, head.size(), head) != 0) {
      out.push_back(json[i++]);
      continue;
    }
    size_t j = i + head.size();
    size_t comma = json.find(',', j);
    std::string start = json.substr(j, comma - j);
    j = comma + std::string_view(",\"end\":").size();
    size_t close = json.find('}', j);
    std::string end = json.substr(j, close - j);
    j = close + std::string_view("},\"node_id\":").size();
    size_t close2 = json.find('}', j);
    out += "\"@\":\"" + start + "-" + end + "#" + json.substr(j, close2 - j) + "\"";
    i = close2 + 1;
  }
  return out;
}

template <class T>
std::string to_json(const T& value) {
  JsonOut out;
  if (!write_value(out, value)) return "write error: " + std::string(out.error()->message);
  return squeeze(out.take());
}

inline std::string error_text(const ParseError& e) {
  return "error: " + e.message() + " [" + std::string(e.code()) + "]";
}

inline std::string rest(Parser& p) {
  Result<Token> next = p.peek();
  if (next && !next->is_end()) return " rest@" + std::to_string(next->span.start);
  return "";
}

// The lenient table with the lenient expression loop, for the forms that read
// an expression (INTERVAL (expr) unit).
inline const DialectGrammar& lenient_with_expressions() {
  static const DialectGrammar g = [] {
    DialectGrammar copy = LENIENT_GRAMMAR;
    copy.expr.parse = &parse_expr_lenient;
    return copy;
  }();
  return g;
}

struct OnText {
  Arena arena{256};
  Parser p;
  OnText(Dialect d, std::string_view sql, uint64_t limit = 128)
      : p(sql, d, d == Dialect::Lenient ? lenient_with_expressions() : grammar_of(d), arena, limit, false, false,
          false) {}
  // `json` with the symbols of this parse by text.
  std::string texts(const std::string& json) { return test::symbol_texts(json, p.interner().resolver()); }
};

// The dialect's whole type entry.
inline std::string type_in(Dialect d, std::string_view sql, uint64_t limit = 128) {
  OnText r(d, sql, limit);
  Result<DataType> ty = parse_data_type(r.p);
  if (!ty) return error_text(ty.error());
  return r.texts(to_json(*ty)) + rest(r.p);
}
inline std::string type(std::string_view sql) { return type_in(Dialect::Lenient, sql); }

inline std::string show(const DataType& v) { return to_json(v); }
inline std::string show(const Literal& v) { return to_json(v); }
inline std::string show(const LiteralKind& v) { return to_json(v); }
inline std::string show(const Expr& v) { return to_json(v); }
inline std::string show(const CharsetAnnotation& v) { return to_json(v); }
inline std::string show(const Ident& v) { return to_json(v); }
inline std::string show(const StructTypeField& v) { return to_json(v); }
inline std::string show(DateTimeField v) { return to_json(v); }
inline std::string show(CharacterSpelling v) { return to_json(v); }
inline std::string show(Signedness v) { return to_json(v); }
inline std::string show(TimeZoneSpec v) { return to_json(v); }
inline std::string show(uint32_t v) { return std::to_string(v); }
inline std::string show(int32_t v) { return std::to_string(v); }
inline std::string show(const PrecisionScale& v) {
  auto part = [](std::optional<int32_t> x) { return x ? std::to_string(*x) : std::string("-"); };
  return "(" + part(v.precision) + "," + part(v.scale) + ")";
}
inline std::string show(const IntervalQualifier& v) {
  return show(v.field) + "/" + (v.precision ? std::to_string(*v.precision) : std::string("-"));
}
inline std::string show(const List<Literal>& v) {
  std::string out = "[";
  for (uint32_t i = 0; i < v.len; ++i) out += (i ? "," : "") + show(v.ptr[i]);
  return out + "]";
}
template <class T>
std::string show(const std::optional<T>& v) {
  return v ? show(*v) : std::string("none");
}

// Any routine of the type grammar, called on a parser over `sql`.
template <class F>
std::string call_in(Dialect d, std::string_view sql, F&& routine) {
  OnText r(d, sql);
  auto res = routine(r.p);
  if (!res) return error_text(res.error());
  if constexpr (std::is_same_v<std::decay_t<decltype(*res)>, void>) {
    return "ok" + rest(r.p);
  } else {
    return r.texts(show(*res)) + rest(r.p);
  }
}
template <class F>
std::string call(std::string_view sql, F&& routine) {
  return call_in(Dialect::Lenient, sql, routine);
}

// One case of a table: the input and the exact expected output.
struct Case {
  std::string_view sql;
  std::string_view expected;
  friend std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.sql; }
};

struct DialectCase {
  Dialect dialect;
  std::string_view sql;
  std::string_view expected;
  friend std::ostream& operator<<(std::ostream& os, const DialectCase& c) {
    return os << static_cast<int>(c.dialect) << ": " << c.sql;
  }
};

// A case of a table run through one routine: the routine's text for `sql`.
using Routine = std::string (*)(std::string_view);

struct RoutineCase {
  Routine routine;
  std::string_view sql;
  std::string_view expected;
  friend std::ostream& operator<<(std::ostream& os, const RoutineCase& c) { return os << c.sql; }
};

}  // namespace korvel::types_test
