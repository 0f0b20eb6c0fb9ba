// The string branches of a CASE or COALESCE a target reads in the other
// branches' type as it reads the statement, where that type reads none of
// the string (string_branch_reading.h).
#include "syntax/render/string_branch_reading.h"

#include <cerrno>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <string>

#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/value_rows.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/vocab/ascii.h"

namespace korvel {
using namespace value_row_parts;

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && c_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && c_space(s.back())) s.remove_suffix(1);
  return s;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// A sign, digits with a point among or after them (or a point and digits),
// and an exponent of a sign and digits: the number postgres's NUMERIC and
// DOUBLE PRECISION read alike.
bool plain_number(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && digit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && digit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exponent = 0;
    while (i < s.size() && digit(s[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == s.size();
}

// Infinity, inf and NaN of any case under a sign: NUMERIC's and the floats'
// words of them.
bool number_word(std::string_view s) {
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
  return ascii_iequals(s, "infinity") || ascii_iequals(s, "inf") || ascii_iequals(s, "nan");
}

// Whether `word` begins `full`, case aside, by `least` characters at least.
bool prefix_of(std::string_view word, std::string_view full, size_t least) {
  return word.size() >= least && word.size() <= full.size() && ascii_iequals(word, full.substr(0, word.size()));
}

}  // namespace

bool string_read_as(ValueKind kind, uint8_t width, std::string_view body) {
  const std::string_view s = trimmed(body);
  switch (kind) {
    case ValueKind::Integer: {
      size_t i = (!s.empty() && (s.front() == '+' || s.front() == '-')) ? 1 : 0;
      if (i == s.size()) return false;
      for (size_t k = i; k < s.size(); ++k)
        if (!digit(s[k])) return false;
      // (of any digits, zeros first too; past 64 bits out of range)
      errno = 0;
      const int64_t v = std::strtoll(std::string(s).c_str(), nullptr, 10);
      if (errno == ERANGE) return false;
      const int64_t most = width == 2 ? INT16_MAX : width == 4 ? INT32_MAX : INT64_MAX;
      return v <= most && v >= -most - 1;
    }
    case ValueKind::Decimal: case ValueKind::Float: {
      // (a sign before NaN is a float's alone: NUMERIC reads 'NaN' unsigned)
      if (number_word(s))
        return kind == ValueKind::Float || !(s.front() == '+' || s.front() == '-') || !ascii_iequals(s.substr(1), "nan");
      // (a float reads C's hexadecimal digits, all of them: '0x10' is 16,
      // 'xyz' no float)
      const bool hex = kind == ValueKind::Float && s.find_first_of("xX") != std::string_view::npos;
      if (!hex && !plain_number(s)) return false;
      if (kind == ValueKind::Decimal) return true;
      errno = 0;
      const std::string held(s);
      char* end = nullptr;
      const double v = std::strtod(held.c_str(), &end);
      return end == held.c_str() + held.size() && errno != ERANGE && !(width == 4 && (v > FLT_MAX || v < -FLT_MAX));
    }
    case ValueKind::Boolean:
      return prefix_of(s, "true", 1) || prefix_of(s, "false", 1) || prefix_of(s, "yes", 1) ||
             prefix_of(s, "no", 1) || prefix_of(s, "on", 2) || prefix_of(s, "off", 2) || s == "1" || s == "0";
    default:
      return true;
  }
}

namespace {

// string_branch_unread of the branches `each` calls its function with.
template <class Each>
bool unread_among(Dialect source, Dialect target, const Expr& branch, Each each, SourceText source_text) {
  const TargetArithmeticFacts& s = target_arithmetic_facts(source);
  if (!target_arithmetic_facts(target).strings_take_operand_type || s.strings_take_operand_type ||
      s.string_branch_makes_text)
    return false;
  const Literal* l = string_literal(branch);
  if (l == nullptr) return false;
  const std::string_view text = span_text(l->meta.span, source_text);
  // (a string of escapes or doubled quotes: its characters are not its text)
  if (text.size() < 2 || text.front() != '\'' || text.back() != '\'' ||
      text.substr(1, text.size() - 2).find_first_of("'\\") != std::string_view::npos)
    return false;
  // the common type of the others: an integer of the widest width, a
  // decimal beside integers, a float beside any number; a boolean alone
  bool other = false, number = false, boolean = false, decimal = false, fraction = false, literals = true;
  uint8_t width = 0;
  each([&](const Expr& b) {
    // (a NULL cast to a type is of that type, CAST(NULL AS INTEGER); but of
    // a source of affinities, whose cast of NULL is written NULL)
    if (&b == &branch || string_literal(b) != nullptr ||
        (shown_null(b, source_text) && (types_by_affinity(source) || !std::holds_alternative<Expr::Cast>(b.v))))
      return;
    const ValueClass c = value_class(source, b, source_text);
    if (c.is(ValueKind::Boolean)) {
      boolean = true;
    } else if (c.number()) {
      number = true;
      decimal = decimal || c.is(ValueKind::Decimal);
      fraction = fraction || c.is(ValueKind::Float);
      // (an integer literal is of the width the target reads it in: of 32
      // bits within them, -2147483648 too, postgres's 7 beside '9999999999')
      bool negative = false;
      const Literal* n = literal_under_minus(b, negative);
      literals = literals && n != nullptr;
      uint8_t shown = c.width;
      if (n != nullptr && std::holds_alternative<LiteralKind::Integer>(n->kind.v)) {
        const std::string_view digits = literal_span_text(*n, source_text);
        shown = target_reading_facts(target).integer_literals_32_bit &&
                        (int32_text(digits) || (negative && digits == "2147483648"))
                    ? 4
                    : 8;
      }
      width = c.is(ValueKind::Integer) && shown != 0 && width != 8 ? std::max(width, shown) : 8;
    } else {
      other = true;
    }
  });
  if (other || number == boolean) return false;
  const std::string_view body = text.substr(1, text.size() - 2);
  if (boolean) return !string_read_as(ValueKind::Boolean, 0, body);
  // (a decimal or a float in one engine may be the other's: a string either
  // reads is taken as read; but beside number literals alone, the exact
  // decimal a target reads every fraction literal as: postgres's 2.5 and
  // 1e1 are NUMERICs, which read no '0x10')
  if ((decimal || fraction) && literals && target_arithmetic_facts(target).exponent_literals_exact)
    return !string_read_as(ValueKind::Decimal, 0, body);
  if (decimal || fraction)
    return !string_read_as(ValueKind::Decimal, 0, body) && !string_read_as(ValueKind::Float, 8, body);
  return !string_read_as(ValueKind::Integer, width, body);
}

}  // namespace

bool string_branch_unread(Dialect source, Dialect target, const CaseExpr& form, const Expr& branch,
                          SourceText source_text) {
  return unread_among(source, target, branch, [&](auto f) {
    for (const WhenClause& w : form.when_clauses) f(*w.result);
    if (form.else_result) f(*form.else_result);
  }, source_text);
}

bool string_branch_unread(Dialect source, Dialect target, const FunctionCall& form, const Expr& branch,
                          SourceText source_text) {
  if (!plain_coalesce(form, source_text)) return false;
  return unread_among(source, target, branch, [&](auto f) {
    for (const FunctionArg& arg : form.args) f(arg.value);
  }, source_text);
}

}  // namespace korvel
