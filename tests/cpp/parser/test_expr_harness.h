// Runs the expression loop of a dialect over a text and writes the result:
// the tree's JSON, or the error as "error: <message>" with its code.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/grammar/grammar.h"
#include "symbol_texts.h"
#include "syntax/json/writer.h"
#include "syntax/ast/binary_operator.h"

namespace korvel::expr_test {

struct Options {
  Dialect dialect = Dialect::Lenient;
  uint8_t min_bp = 0;
  bool decimal = false;
  uint64_t recursion_limit = 128;
  bool restricted = false;
  bool select_item = false;
  bool connect_by = false;
};

// Replaces every `"meta":{"span":{"start":S,"end":E},"node_id":N}` by
// `"@":"S-E#N"`, so expected trees stay readable and still pin every span and id.
inline std::string squeeze_meta(const std::string& json) {
  std::string out;
  out.reserve(json.size());
  const std::string_view head = "\"meta\":{\"span\":{\"start\":";
  size_t i = 0;
  while (i < json.size()) {
    if (json.compare(i, head.size(), head) == 0) {
      size_t j = i + head.size();
      size_t comma = json.find(',', j);
      std::string start = json.substr(j, comma - j);
      const std::string_view end_key = ",\"end\":";
      j = comma + end_key.size();
      size_t close = json.find('}', j);
      std::string end = json.substr(j, close - j);
      const std::string_view id_key = "},\"node_id\":";
      j = close + id_key.size();
      size_t close2 = json.find('}', j);
      std::string id = json.substr(j, close2 - j);
      out += "\"@\":\"" + start + "-" + end + "#" + id + "\"";
      i = close2 + 1;
    } else {
      out.push_back(json[i++]);
    }
  }
  return out;
}

// The squeezed JSON of the expression, its symbols by text; when tokens
// remain after it, " rest@N" with the offset of the first one; or
// "error: <message> [code]".
inline std::string run(std::string_view sql, const Options& o = {}) {
  Arena arena(256);
  Parser p(sql, o.dialect, grammar_of(o.dialect), arena, o.recursion_limit, false, false, o.decimal);
  p.restrict_and_or = o.restricted;
  p.in_select_item = o.select_item;
  p.in_connect_by = o.connect_by;
  Result<Expr> r = grammar_of(o.dialect).expr.parse(p, o.min_bp);
  // As the statement root does: a reading that ran out of node ids is
  // refused with that error, whatever it came to after.
  if (p.node_ids_ran_out()) r = Fail(p.node_ids_error());
  if (!r) return "error: " + r.error().message() + " [" + std::string(r.error().code()) + "]";
  JsonOut out;
  if (!write_json(out, *r)) return "write error: " + std::string(out.error()->message);
  std::string s = squeeze_meta(test::symbol_texts(out.take(), p.interner().resolver()));
  Result<Token> next = p.peek();
  if (next && !next->is_end()) s += " rest@" + std::to_string(next->span.start);
  return s;
}

// A short form of a tree for grouping tests: columns and literals as their
// source text, operators as (Op left right), other nodes by variant name.
inline std::string sketch(const Expr& e, std::string_view src) {
  auto text = [&](Span s) { return std::string(src.substr(s.start, s.end - s.start)); };
  return EnumInfo<Expr>::visit(e, [&](std::string_view name, const auto& v) -> std::string {
    using V = std::decay_t<decltype(v)>;
    if constexpr (std::is_same_v<V, Expr::Column> || std::is_same_v<V, Expr::Literal>) {
      return text(v.meta.span);
    } else if constexpr (std::is_same_v<V, Expr::BinaryOp>) {
      const BinaryOperator b = v.op;
      std::string op = EnumInfo<BinaryOperator>::visit(b, [](std::string_view n, const auto&) {
        return std::string(n);
      });
      return "(" + op + " " + sketch(*v.left, src) + " " + sketch(*v.right, src) + ")";
    } else if constexpr (std::is_same_v<V, Expr::UnaryOp>) {
      return "(" + std::string(UnitInfo<UnaryOperator>::name_of(v.op)) + " " + sketch(*v.expr, src) + ")";
    } else if constexpr (std::is_same_v<V, Expr::IsNull> || std::is_same_v<V, Expr::IsTruth> ||
                         std::is_same_v<V, Expr::IsNormalized>) {
      return "(" + std::string(name) + " " + sketch(*v.expr, src) + ")";
    } else if constexpr (std::is_same_v<V, Expr::Between>) {
      return "(Between " + sketch(*v.expr, src) + " " + sketch(*v.bounds->low, src) + " " + sketch(*v.bounds->high, src) + ")";
    } else if constexpr (std::is_same_v<V, Expr::Like>) {
      return "(Like " + sketch(*v.expr, src) + " " + sketch(*v.match->pattern, src) + ")";
    } else if constexpr (std::is_same_v<V, Expr::InExpr>) {
      return "(InExpr " + sketch(*v.expr, src) + " " + sketch(*v.rhs, src) + ")";
    } else if constexpr (std::is_same_v<V, Expr::InList>) {
      std::string s = "(InList " + sketch(*v.expr, src);
      for (const Expr& x : v.items->list) s += " " + sketch(x, src);
      return s + ")";
    } else if constexpr (std::is_same_v<V, Expr::Row>) {
      std::string s = "(Row";
      for (const Expr& x : v.row->fields) s += " " + sketch(x, src);
      return s + ")";
    } else if constexpr (std::is_same_v<V, Expr::NamedOperator>) {
      return "(Named " + sketch(*v.named_operator->left, src) + " " + sketch(*v.named_operator->right, src) + ")";
    } else if constexpr (std::is_same_v<V, Expr::PostfixOperator>) {
      return "(Postfix " + sketch(*v.postfix_operator->operand, src) + ")";
    } else if constexpr (requires { v.meta; }) {
      return std::string(name) + "[" + text(v.meta.span) + "]";
    } else {
      return std::string(name);
    }
  });
}

// The sketch of the expression, " rest@N" when tokens remain, or the error.
inline std::string shape(std::string_view sql, const Options& o = {}) {
  Arena arena(256);
  Parser p(sql, o.dialect, grammar_of(o.dialect), arena, o.recursion_limit, false, false, o.decimal);
  p.restrict_and_or = o.restricted;
  p.in_select_item = o.select_item;
  p.in_connect_by = o.connect_by;
  Result<Expr> r = grammar_of(o.dialect).expr.parse(p, o.min_bp);
  // As the statement root does: a reading that ran out of node ids is
  // refused with that error, whatever it came to after.
  if (p.node_ids_ran_out()) r = Fail(p.node_ids_error());
  if (!r) return "error: " + r.error().message() + " [" + std::string(r.error().code()) + "]";
  std::string s = sketch(*r, sql);
  Result<Token> next = p.peek();
  if (next && !next->is_end()) s += " rest@" + std::to_string(next->span.start);
  return s;
}

inline std::string run_in(Dialect d, std::string_view sql) {
  Options o;
  o.dialect = d;
  return run(sql, o);
}

}  // namespace korvel::expr_test
