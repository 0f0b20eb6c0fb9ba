// The small readings of a node the value-class rows share (value_rows.cpp,
// text_rows.cpp, compared_values.cpp): a span's text, a string literal, a
// NULL, the operand under its float casts, whether two engines run here, a
// form's branches.
#pragma once
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "syntax/ast/call.h"
#include "syntax/ast/expr_payloads.h"
#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/type_word_class.h"
#include "syntax/vocab/ascii.h"
#include "syntax/vocab/source_text.h"

namespace korvel::value_row_parts {

inline std::string_view span_text(Span s, SourceText source) {
  if (is_unknown(s) || s.end > source.size() || s.start >= s.end) return {};
  return source.substr(s.start, s.end - s.start);
}

// The double strtod reads of all of the text `text`, of any length (an
// infinity too, and 0 of no text: a literal's digits read whole);
// nothing where it stops before the end.
inline std::optional<double> whole_strtod(std::string_view text) {
  char held[64];
  std::string longer;
  const char* at = held;
  if (text.size() < sizeof held) {
    text.copy(held, text.size());
    held[text.size()] = '\0';
  } else {
    longer.assign(text);
    at = longer.c_str();
  }
  char* end = nullptr;
  const double v = std::strtod(at, &end);
  if (end != at + text.size()) return std::nullopt;
  return v;
}

// The finite double the number text `text` spells, all of it (up to 63
// characters: the literals and plain number strings the rows read);
// nothing for another text.
inline std::optional<double> text_double(std::string_view text) {
  if (text.empty() || text.size() >= 64) return std::nullopt;
  const std::optional<double> v = whole_strtod(text);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

// Whether `c` is a blank C's isspace takes, which the engines' readers of a
// number skip (sqlite's leading ones, postgres's around it): a space, a tab,
// a line's end, a form feed, a vertical tab.
inline bool c_space(char c) { return ascii_blank(c); }

inline const Literal* string_literal(const Expr& e) {
  const auto* l = std::get_if<Expr::Literal>(&e.v);
  return l != nullptr && std::holds_alternative<LiteralKind::String>(l->literal.kind.v) ? &l->literal : nullptr;
}

// Whether the comparison of the typed text `operand` with a number is
// written with the cast of the text to the number's type that the source
// compares (comparand_cast): of a source that casts the text so (duckdb),
// for a target that has no such comparison (postgres), which reads a
// string literal there as the number's type by itself.
inline bool text_cast_for_no_comparison(const TargetArithmeticFacts& s, const TargetArithmeticFacts& t,
                                        const Expr& operand) {
  return t.compares_no_text_with_number && !s.compares_no_text_with_number &&
         !s.compares_text_with_number_as_doubles && string_literal(operand) == nullptr;
}

// `e` under its signs, and whether they negate it (`negative` flipped by
// each minus).
inline const Expr& under_signs_counted(const Expr& e, bool& negative) {
  const Expr* at = &e;
  for (int depth = 0; depth < 8; ++depth) {
    const auto* u = std::get_if<Expr::UnaryOp>(&at->v);
    if (u == nullptr || (u->op != UnaryOperator::Minus && u->op != UnaryOperator::Plus)) break;
    negative ^= u->op == UnaryOperator::Minus;
    at = u->expr.get();
  }
  return *at;
}

// Whether `e` is a literal of a point or an exponent under signs (-7.5: the
// tree's Float), or a decimal one: its text is its digits.
inline bool decimal_literal_under_signs(const Expr& e) {
  bool negative = false;
  const auto* l = std::get_if<Expr::Literal>(&under_signs_counted(e, negative).v);
  return l != nullptr && (std::holds_alternative<LiteralKind::Decimal>(l->literal.kind.v) ||
                          std::holds_alternative<LiteralKind::Float>(l->literal.kind.v));
}

// Whether `e` is an integer literal of digits under signs past a signed
// 64-bit integer (9223372036854775808, -9223372036854775809), which an
// engine of exact wide integers holds in a wider type (duckdb's HUGEINT).
inline bool integer_literal_past_64_bits(const Expr& e, SourceText source) {
  bool negative = false;
  const auto* l = std::get_if<Expr::Literal>(&under_signs_counted(e, negative).v);
  if (l == nullptr || !std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v)) return false;
  std::string_view digits = span_text(l->literal.meta.span, source);
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  const std::string_view most = negative ? "9223372036854775808" : "9223372036854775807";
  return digits.size() > most.size() || (digits.size() == most.size() && digits > most);
}

// The literal `e` is under one minus sign at most, and whether the sign is
// there; null for another form.
inline const Literal* literal_under_minus(const Expr& e, bool& negative) {
  const Expr* at = &e;
  negative = false;
  if (const auto* u = std::get_if<Expr::UnaryOp>(&at->v); u != nullptr && u->op == UnaryOperator::Minus) {
    negative = true;
    at = u->expr.get();
  }
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  return l != nullptr ? &l->literal : nullptr;
}

// The integer a string literal's text `text` (its quotes with it) spells,
// blanks around an optional sign and at most 18 digits, as postgres's OID
// reads it; nothing for another text.
inline std::optional<int64_t> oid_string_integer(std::string_view text) {
  if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') return std::nullopt;
  text = text.substr(1, text.size() - 2);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  int64_t n = 0;
  for (char c : text) n = n * 10 + (c - '0');
  return negative ? -n : n;
}

// The text of the integer `n` plus 2^32, of a negative `n` of 32 bits (the
// source's wrapping unsigned integer's of it: unsigned_beside.h); nothing for
// another.
inline std::optional<std::string> wrapped_integer_text(std::optional<int64_t> n) {
  // (one out of the range is an error of the source's)
  if (!n || *n >= 0 || *n < -2147483648LL) return std::nullopt;
  return std::to_string(*n + 4294967296LL);
}

inline bool engines_differ(Dialect source, Dialect target) {
  return source != target && target_facts(source).has_engine && target_facts(target).has_engine;
}

// Whether `e` is a cast to the source's blank-padded character type named
// bare (postgres's BPCHAR, of no length, which keeps the string: CAST(' 7 '
// AS bpchar)), whose trailing blanks the source's text of it and its
// comparisons drop (' 7'), for a target whose cast keeps them.
inline bool bare_padded_char_cast(Dialect source, Dialect target, const Expr& e, SourceText text) {
  const std::string_view word = target_type_facts(source).padded_char_word;
  const auto* cast = std::get_if<Expr::Cast>(&e.v);
  const auto* named = cast != nullptr ? std::get_if<DataType::UserDefined>(&cast->data_type->v) : nullptr;
  return !word.empty() && named != nullptr && named->name.size() == 1 && named->modifiers.empty() &&
         !cast->try_cast && target_reading_facts(target).character_casts_keep_string &&
         ascii_iequals(span_text(named->name.begin()[0].meta.span, text), word);
}

// `e` under the casts to a float's type of `dialect`'s engine around it, or
// to a name of sqlite's NUMERIC affinity, and under signs: CAST(CAST(2.5 AS
// REAL) AS DECIMAL(5,2)) keeps the literal's number where the literal does,
// the float holding its digits.
inline const Expr& under_float_casts(Dialect dialect, const Expr& e, SourceText source) {
  const Expr* at = &e;
  for (int depth = 0; depth < 8; ++depth) {
    const auto* c = std::get_if<Expr::Cast>(&at->v);
    const WordClass kind = c != nullptr && !c->try_cast ? type_word_class(dialect, *c->data_type, source).kind
                                                        : WordClass::Unknown;
    if (kind != WordClass::Float && kind != WordClass::Numeric) break;
    at = c->expr.get();
  }
  while (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) {
    if (u->op != UnaryOperator::Minus && u->op != UnaryOperator::Plus) break;
    at = u->expr.get();
  }
  return *at;
}

// The double the literal `l`, of text `text`, spells: a number literal, or
// a string of a plain decimal number (digits, a point, an exponent; blanks
// around it where `blanks`), finite; TRUE's 1 and FALSE's 0; nothing for
// another literal (a hexadecimal string, 'inf', 'nan').
inline std::optional<double> literal_double(const Literal& l, std::string_view text, bool blanks) {
  if (const auto* b = std::get_if<LiteralKind::Boolean>(&l.kind.v)) return b->value ? 1.0 : 0.0;
  if (std::holds_alternative<LiteralKind::String>(l.kind.v)) {
    if (text.size() < 3 || text.front() != '\'' || text.back() != '\'') return std::nullopt;
    text = text.substr(1, text.size() - 2);
    while (blanks && !text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (blanks && !text.empty() && text.back() == ' ') text.remove_suffix(1);
  } else if (!std::holds_alternative<LiteralKind::Integer>(l.kind.v) &&
             !std::holds_alternative<LiteralKind::Decimal>(l.kind.v) &&
             !std::holds_alternative<LiteralKind::Float>(l.kind.v)) {
    return std::nullopt;
  }
  if (text.empty() || text.size() > 40 || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
    return std::nullopt;
  return text_double(text);
}

// Whether `e` is a literal whose truth is `truth` in every engine: FALSE or
// 0 for false, TRUE or an integer literal but 0 for true (under no sign).
inline bool literal_truth(const Expr& e, bool truth, SourceText source_text) {
  const auto* l = std::get_if<Expr::Literal>(&e.v);
  if (l == nullptr) return false;
  if (const auto* b = std::get_if<LiteralKind::Boolean>(&l->literal.kind.v)) return b->value == truth;
  if (!std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v)) return false;
  const std::string_view text = span_text(l->literal.meta.span, source_text);
  return !text.empty() && (text.find_first_not_of('0') != std::string_view::npos) == truth;
}

inline bool null_literal(const Expr& e) {
  const auto* l = std::get_if<Expr::Literal>(&e.v);
  return l != nullptr && std::holds_alternative<LiteralKind::Null>(l->literal.kind.v);
}

// Whether `pred` holds of every branch of the CASE `c`, in order: its
// results and its ELSE (stopping at the first it does not hold of).
template <class Pred>
bool every_branch(const CaseExpr& c, Pred pred) {
  for (const WhenClause& w : c.when_clauses)
    if (!pred(*w.result)) return false;
  return !c.else_result.has_value() || pred(*c.else_result);
}
// ... of the COALESCE or IFNULL `call`: its arguments.
template <class Pred>
bool every_branch(const FunctionCall& call, Pred pred) {
  for (const FunctionArg& arg : call.args)
    if (!pred(arg.value)) return false;
  return true;
}
// ... of the CASE, COALESCE or IFNULL `e`.
template <class Pred>
bool every_branch(const Expr& e, Pred pred) {
  if (const auto* c = std::get_if<Expr::Case>(&e.v)) return every_branch(*c->case_, pred);
  return every_branch(*std::get<Expr::Function>(e.v).call, pred);
}

// The characters of the string literal's text `text` between its quotes,
// the spaces around them and a sign before them taken off; nothing for a
// text of no quotes.
[[gnu::always_inline]] inline std::optional<std::string_view> unsigned_string_body(std::string_view text) {
  if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') return std::nullopt;
  std::string_view d = text.substr(1, text.size() - 2);
  while (!d.empty() && d.front() == ' ') d.remove_prefix(1);
  while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
  if (!d.empty() && (d.front() == '-' || d.front() == '+')) d.remove_prefix(1);
  return d;
}

// Whether the string literal's text, quotes and spaces around it taken off,
// is an optional sign and decimal digits: what every engine's cast to an
// integer reads as the same number.
inline bool plain_integer_string(std::string_view text) {
  const std::optional<std::string_view> body = unsigned_string_body(text);
  if (!body) return false;
  const std::string_view d = *body;
  if (d.empty() || d.size() > 18) return false;
  for (char c : d)
    if (c < '0' || c > '9') return false;
  return true;
}

// Whether the string literal's text is an optional minus sign and decimal
// digits alone, of up to 20 digits (the unsigned 64-bit range's).
inline bool digits_only_string(std::string_view text) {
  if (text.size() < 3 || text.front() != '\'' || text.back() != '\'') return false;
  std::string_view d = text.substr(1, text.size() - 2);
  if (d.front() == '-') d.remove_prefix(1);
  if (d.empty() || d.size() > 20) return false;
  for (char c : d)
    if (c < '0' || c > '9') return false;
  return true;
}

// ... or a decimal number, with a point or an exponent: what every
// engine's cast to a float reads alike ('inf', '0x10' are not).
inline bool plain_number_string(std::string_view text) {
  const std::optional<std::string_view> body = unsigned_string_body(text);
  if (!body) return false;
  const std::string_view d = *body;
  size_t digits = 0;
  bool point = false;
  size_t i = 0;
  for (; i < d.size() && d[i] != 'e' && d[i] != 'E'; ++i) {
    if (d[i] == '.' && !point) point = true;
    else if (d[i] >= '0' && d[i] <= '9') ++digits;
    else return false;
  }
  if (digits == 0 || digits > 15) return false;
  if (i < d.size()) {
    std::string_view power = d.substr(i + 1);
    if (!power.empty() && (power.front() == '-' || power.front() == '+')) power.remove_prefix(1);
    if (power.empty() || power.size() > 2) return false;
    for (char c : power)
      if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace korvel::value_row_parts
