// Whether the text shows an operand to be an integer, and the numbers
// strings spell in arithmetic (visibly_integer.h).
#include "syntax/render/text_numbers.h"
#include "syntax/render/visibly_integer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "syntax/ast/call.h"
#include "syntax/ast/expr_payloads.h"
#include "syntax/match.h"
#include "syntax/render/blob_numbers.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/type_meanings.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/stack_guard.h"
#include "syntax/vocab/ascii.h"
#include "syntax/ast/binary_operator.h"

namespace korvel {
namespace {

// A type name its dialect's grammar reads as a user-defined name and its
// engine as a signed integer type of a known width, by the engine's meaning
// of its type words (type_word_class.h): postgres's and redshift's INT2,
// INT4 and INT8, duckdb's TINYINT and INT64, and in sqlite every name
// holding INT (its INTEGER affinity), so that a cast to it makes an integer.
bool integer_type_name(Dialect dialect, const DataType::UserDefined& u, SourceText source) {
  const Span s = u.meta.span;
  if (u.name.size() != 1 || !u.modifiers.empty() || u.name.begin()[0].quote != QuoteStyle::None || is_unknown(s) ||
      s.end > source.size() || s.start >= s.end)
    return false;
  // a word the engine reads as a signed integer type (duckdb's TINYINT,
  // INT64, postgres's INT4; sqlite's every name holding INT)
  const TypeWordClass c = type_word_class(dialect, DataType{u}, source);
  return c.kind == WordClass::Integer && c.width != 0;
}

// Whether `e` is an integer, decimal or float literal.
bool number_literal(const Expr& e) {
  const auto* l = std::get_if<Expr::Literal>(&e.v);
  return l != nullptr && (std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) ||
                          std::holds_alternative<LiteralKind::Decimal>(l->literal.kind.v) ||
                          std::holds_alternative<LiteralKind::Float>(l->literal.kind.v));
}

bool is_integer_type(Dialect dialect, const DataType& t, SourceText source) {
  return match(
      t.v, [](const DataType::TinyInt&) { return true; }, [](const DataType::SmallInt&) { return true; },
      [](const DataType::MediumInt&) { return true; }, [](const DataType::Integer&) { return true; },
      [](const DataType::BigInt&) { return true; },
      [](const DataType::FixedWidthInt& f) { return f.signed_; },
      [](const DataType::NumericModifier& m) {
        return m.element.get() == nullptr && m.signedness == Signedness::Signed && !m.zerofill;
      },
      [&](const DataType::UserDefined& u) { return integer_type_name(dialect, u, source); },
      // sqlite's run of words holding INT (UNSIGNED BIG INT) is its integer
      [&](const DataType::Liberal&) {
        return types_by_affinity(dialect) && type_word_class(dialect, t, source).kind == WordClass::Integer;
      },
      [](const auto&) { return false; });
}

}  // namespace

// Decimal digits that every engine reads as a 64-bit integer (a longer run
// is a real number in sqlite, and 0x41 is a binary string in mysql).
bool small_integer_text(std::string_view text) {
  if (text.empty() || text.size() > 18) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

namespace {

// mysql's 0x41, X'41', 0b101 or b'101' where arithmetic takes it: the
// integer it spells there, written as that number for another dialect
// (expr_operators.h); within 60 bits, the reach of small_integer_text.
bool small_binary_number(Dialect dialect, const Literal& literal, std::string_view text) {
  if (!target_facts(dialect).hex_literals_are_bytes || (!std::holds_alternative<LiteralKind::Integer>(literal.kind.v) &&
                                    !std::holds_alternative<LiteralKind::BitString>(literal.kind.v)))
    return false;
  const std::optional<std::string> digits = hex_binary_digits(dialect, text);
  if (!digits) return false;
  const size_t first = digits->find_first_not_of('0');
  return first == std::string::npos || digits->size() - first <= 15;
}

}  // namespace

// The text of a bare name under its span; empty where the span is not in
// the source.
std::string_view bare_name_text(const ObjectName& name, SourceText source) {
  if (name.size() != 1 || name.begin()[0].quote != QuoteStyle::None) return {};
  const Span s = name.begin()[0].meta.span;
  if (is_unknown(s) || s.end > source.size() || s.start >= s.end) return {};
  return source.substr(s.start, s.end - s.start);
}

const Expr* nullif_first_shown(Dialect source, const Expr& e, SourceText source_text) {
  const auto* f = std::get_if<Expr::Function>(&e.v);
  return f != nullptr ? nullif_first_shown(source, *f->call, source_text) : nullptr;
}
const Expr* nullif_first_shown(Dialect source, const FunctionCall& call, SourceText source_text) {
  if (call.args.size() != 2 || call.wildcard || call.over.has_value() || call.filter || call.name.size() != 1 ||
      call.args.begin()[0].name || call.args.begin()[1].name ||
      !ascii_iequals(bare_name_text(call.name, source_text), "nullif"))
    return nullptr;
  const Expr& first = call.args.begin()[0].value;
  const Expr& second = call.args.begin()[1].value;
  const std::optional<TextNumber> n = shown_text_number(source, first, source_text, TextNumberPlace::Operand);
  if (!n) return nullptr;
  if (value_row_parts::null_literal(second)) return &first;
  const TargetArithmeticFacts& facts = target_arithmetic_facts(source);
  bool negative = false;
  const Literal* l = value_row_parts::literal_under_minus(second, negative);
  if (l == nullptr) return nullptr;
  if (std::holds_alternative<LiteralKind::String>(l->kind.v)) {
    if (negative) return nullptr;
    const std::optional<std::string> one = shown_text_cast_text(source, first, source_text);
    const std::optional<std::string> other = shown_cast_text(source, second, source_text);
    // (bytes equal no text where the source keeps them apart)
    if (!one) return facts.bytes_never_equal_text ? &first : nullptr;
    if (!other) return nullptr;
    if (!facts.compares_text_with_number_as_doubles) return *one != *other ? &first : nullptr;
    const auto plain = [](std::string_view t) {
      for (char c : t)
        if (c < ' ' || c > '~') return false;
      return t.empty() || t.back() != ' ';
    };
    return plain(*one) && plain(*other) && !ascii_iequals(*one, *other) ? &first : nullptr;
  }
  const std::optional<double> y = value_row_parts::literal_double(*l, value_row_parts::span_text(l->meta.span, source_text), false);
  if (!y || (negative && std::holds_alternative<LiteralKind::Boolean>(l->kind.v))) return nullptr;
  if (facts.text_never_equals_number) return &first;
  if (!facts.compares_text_with_number_as_doubles) return nullptr;
  return n->value != (negative ? -*y : *y) ? &first : nullptr;
}

namespace {

// The functions whose result is an integer in every engine: COUNT (a
// BIGINT in postgres and duckdb, an integer in sqlite and mysql) and the
// lengths of a string (postgres's integer, duckdb's BIGINT, sqlite's and
// mysql's integer: each engine's function reference; the tests ask sqlite's
// typeof and duckdb's again).
bool integer_valued_function(std::string_view name) {
  static constexpr std::string_view NAMES[] = {"count", "length", "char_length", "character_length", "octet_length"};
  for (std::string_view n : NAMES)
    if (ascii_iequals(n, name)) return true;
  return false;
}

// The functions whose result is an integer where their arguments are:
// COALESCE and IFNULL (any of them) give one of them, ABS the magnitude of
// its one in its type, MIN and MAX one of their values (an integer in every
// engine for integers: each engine's function reference; the tests ask
// sqlite's typeof and duckdb's again). NULLIF gives its first in the type
// of its first in sqlite, duckdb, mysql and mssql, and in the common type of
// both in postgres and redshift (NULLIF(7, 2.5) is a numeric there): an
// integer there only where both are. SUM of integers is an integer in
// sqlite, duckdb (a HUGEINT) and mssql, and in postgres and redshift of
// integers below BIGINT's (their SUM of a bigint is a numeric); mysql's SUM
// of integers is a DECIMAL. SIGN is not: postgres's takes a numeric or a
// double.
enum class PassedArguments : uint8_t { None, All, First, Narrow };
PassedArguments passed_arguments(Dialect dialect, std::string_view name) {
  if (ascii_iequals(name, "coalesce") || ascii_iequals(name, "ifnull") || ascii_iequals(name, "min") ||
      ascii_iequals(name, "max"))
    return PassedArguments::All;
  if (ascii_iequals(name, "abs")) return PassedArguments::First;
  if (ascii_iequals(name, "nullif")) return nullif_common_type(dialect) ? PassedArguments::All : PassedArguments::First;
  if (ascii_iequals(name, "sum")) {
    switch (target_arithmetic_facts(dialect).integer_sum) {
      case IntegerSum::Integer: return PassedArguments::All;
      case IntegerSum::BelowBigint: return PassedArguments::Narrow;
      case IntegerSum::Unknown: return PassedArguments::None;
    }
  }
  return PassedArguments::None;
}

}  // namespace

// The text of a literal under its span; empty where the span is not in the
// source.
std::string_view literal_span_text(const Literal& l, SourceText source) {
  const Span s = l.meta.span;
  if (is_unknown(s) || s.end > source.size() || s.start >= s.end) return {};
  return source.substr(s.start, s.end - s.start);
}

bool is_unresolved_string(Dialect dialect, const Expr& e, SourceText source) {
  const auto string = [](const Expr& x) {
    const auto* l = std::get_if<Expr::Literal>(&x.v);
    return l != nullptr && std::holds_alternative<LiteralKind::String>(l->literal.kind.v);
  };
  if (string(e)) return true;
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  if (c == nullptr || c->try_cast || !string(*c->expr)) return false;
  const std::string_view word = target_type_facts(dialect).literal_type_word;
  const auto* named = std::get_if<DataType::UserDefined>(&c->data_type->v);
  return !word.empty() && named != nullptr && named->modifiers.empty() &&
         ascii_iequals(bare_name_text(named->name, source), word);
}

// An operand under its signs (`-0`, `- +1`, `-(0)`: the tree keeps no
// parentheses).
const Expr& under_signs(const Expr& e) {
  const Expr* at = &e;
  while (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) {
    if (u->op != UnaryOperator::Minus && u->op != UnaryOperator::Plus) break;
    at = u->expr.get();
  }
  return *at;
}

bool int32_text(std::string_view text) {
  if (!small_integer_text(text)) return false;
  int64_t n = 0;
  for (char c : text) n = n * 10 + (c - '0');
  return n <= INT32_MAX;
}

namespace {

// An integer literal that every engine reads as a 4-byte integer under
// whatever signs: its number 2147483647 at most (under a minus 2147483648 is
// postgres's INTEGER but duckdb's BIGINT).
bool narrow_integer_literal(const Expr& e, SourceText source) {
  const auto* l = std::get_if<Expr::Literal>(&under_signs(e).v);
  if (l == nullptr || !std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v)) return false;
  return int32_text(literal_span_text(l->literal, source));
}

// A cast to an integer type narrower than a BIGINT (postgres's INTEGER,
// SMALLINT, INT4), under signs: its SUM is a BIGINT where a BIGINT's is a
// numeric.
bool narrow_integer_cast(Dialect dialect, const Expr& e, SourceText source) {
  const auto* c = std::get_if<Expr::Cast>(&under_signs(e).v);
  if (c == nullptr || c->try_cast) return false;
  const TypeWordClass t = type_word_class(dialect, *c->data_type, source);
  return t.kind == WordClass::Integer && t.width != 0 && t.width < 8;
}

}  // namespace

std::optional<StringNumber> string_number(Dialect dialect, const Literal& l, std::string_view text) {
  if (!target_arithmetic_facts(dialect).arithmetic_reads_digit_strings || !std::holds_alternative<LiteralKind::String>(l.kind.v) || text.size() < 3 ||
      text.front() != '\'' || text.back() != '\'')
    return std::nullopt;
  // its conversion passes over spaces around the number (' 2' is 2)
  std::string_view digits = text.substr(1, text.size() - 2);
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  StringNumber n;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    n.negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // an exponent makes a REAL of any mantissa ('1e3' is 1000.0)
  const size_t e = digits.find_first_of("eE");
  std::string_view mantissa = digits.substr(0, e);
  if (e != std::string_view::npos) {
    std::string_view power = digits.substr(e + 1);
    if (!power.empty() && (power.front() == '-' || power.front() == '+')) power.remove_prefix(1);
    if (power.size() > 3 || !small_integer_text(power)) return std::nullopt;
    n.fraction = true;
  }
  const size_t point = mantissa.find('.');
  if (point != std::string_view::npos) {
    // digits after the point, and before it but for '.5'
    if (point + 1 == mantissa.size() || mantissa.size() > 19 ||
        (point > 0 && !small_integer_text(mantissa.substr(0, point))) || !small_integer_text(mantissa.substr(point + 1)))
      return std::nullopt;
    n.fraction = true;
  } else if (e != std::string_view::npos) {
    if (!small_integer_text(mantissa)) return std::nullopt;
  } else {
    if (!small_integer_text(digits)) return std::nullopt;
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  }
  n.digits = digits;
  return n;
}

std::string string_number_text(const StringNumber& n) {
  std::string text = n.negative ? "-" : "";
  text += n.digits;
  if (n.fraction && n.digits.find_first_of("eE") == std::string_view::npos) text += "e0";
  return text;
}

std::string string_integer_text(const StringNumber& n) {
  std::string_view digits = n.digits.substr(0, n.digits.find_first_of(".eE"));
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  if (digits.empty() || digits == "0") return "0";
  std::string text = n.negative ? "-" : "";
  text += digits;
  return text;
}

namespace {

// A string the arithmetic takes as an integer, signed or not ('-7').
bool string_integer(Dialect dialect, const Literal& l, std::string_view text) {
  const std::optional<StringNumber> n = string_number(dialect, l, text);
  return n && !n->fraction;
}

}  // namespace

std::optional<std::string> whole_string_of_numeric_cast(Dialect dialect, const Expr& e, SourceText source) {
  const auto* l = std::get_if<Expr::Literal>(&e.v);
  if (l == nullptr) return std::nullopt;
  const std::optional<StringNumber> n = string_number(dialect, l->literal, literal_span_text(l->literal, source));
  if (!n || !n->fraction) return std::nullopt;
  const double v = std::strtod(string_number_text(*n).c_str(), nullptr);
  if (!(std::fabs(v) <= 9007199254740992.0) || v != std::trunc(v)) return std::nullopt;
  return std::to_string(static_cast<int64_t>(v));
}

namespace {

// Whether zeros lead the string literal `text` (past blanks and a sign)
// that no digit, point or exponent follows ('0x10', ' 0abc'): a number of
// 0 where sqlite reads the leading one.
bool zero_leads_alone(std::string_view text) {
  if (text.size() < 2) return false;
  const std::string_view d = text.substr(1, text.size() - 2);
  size_t i = d.find_first_not_of(' ');
  if (i != std::string_view::npos && (d[i] == '-' || d[i] == '+')) ++i;
  const size_t end = i < d.size() ? d.find_first_not_of('0', i) : i;
  if (i >= d.size() || end == i) return false;
  if (end == std::string_view::npos) return true;
  const char c = d[end];
  return !(c >= '1' && c <= '9') && c != '.' && c != 'e' && c != 'E';
}

// Whether no number leads the string literal `text` where sqlite reads one
// (past blanks and a sign, no digit, nor a point before one: 'abc', 'inf',
// '-x', ''), whose NUMERIC it makes 0.
bool no_leading_number(std::string_view text) {
  if (text.size() < 2) return false;
  std::string_view d = text.substr(1, text.size() - 2);
  while (!d.empty() && d.front() == ' ') d.remove_prefix(1);
  if (!d.empty() && (d.front() == '-' || d.front() == '+')) d.remove_prefix(1);
  if (d.empty()) return true;
  const bool digit = d.front() >= '0' && d.front() <= '9';
  return !digit && !(d.front() == '.' && d.size() > 1 && d[1] >= '0' && d[1] <= '9');
}

}  // namespace

bool numeric_cast_of_string_is_zero(std::string_view text) {
  return no_leading_number(text) || zero_leads_alone(text);
}

std::optional<std::string> numeric_of_bytes_literal(Dialect dialect, const Expr& e, SourceText source) {
  const auto* l = std::get_if<Expr::Literal>(&e.v);
  if (l == nullptr || !types_by_affinity(dialect) || !std::holds_alternative<LiteralKind::BitString>(l->literal.kind.v))
    return std::nullopt;
  const std::string_view hex = literal_span_text(l->literal, source);
  if (hex.size() < 3 || (hex[0] != 'x' && hex[0] != 'X') || hex[1] != '\'' || hex.back() != '\'' || hex.size() % 2 == 0)
    return std::nullopt;
  std::string text = "'";
  for (size_t i = 2; i + 2 < hex.size(); i += 2) {
    const auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    const char byte = static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1]));
    // (a quote or a byte past ASCII is no text the string rules read alike)
    if (byte == '\'' || byte == '\0' || static_cast<unsigned char>(byte) >= 0x80) return std::nullopt;
    text += byte;
  }
  text += '\'';
  if (numeric_cast_of_string_is_zero(text)) return std::string("0");
  if (!value_row_parts::plain_integer_string(text) || text.size() > 20) return std::nullopt;
  std::string_view d = std::string_view(text).substr(1, text.size() - 2);
  while (!d.empty() && d.front() == ' ') d.remove_prefix(1);
  while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
  return std::string(d);
}

bool is_null_literal(const Expr& e) {
  const auto* l = std::get_if<Expr::Literal>(&e.v);
  return l != nullptr && std::holds_alternative<LiteralKind::Null>(l->literal.kind.v);
}

namespace {

// A branch of a COALESCE or CASE of the other branches' type: a NULL, and
// postgres's string literal of unknown type (CASE WHEN c THEN 7 ELSE '2'
// END is an integer there), or a cast of one to unknown.
bool typed_by_other_branches(Dialect dialect, const Expr& e, SourceText source) {
  return is_null_literal(e) ||
         (target_arithmetic_facts(dialect).strings_take_operand_type && is_unresolved_string(dialect, e, source));
}

// A truth value the tree shows (TRUE, 1 < 2, or a cast of one to BOOLEAN)
// where the engine's booleans are the integers 1 and 0 (sqlite: typeof(TRUE)
// is integer, COALESCE(TRUE, 2) / 2 and SUM(1 < 2) / 2 are 0): an integer
// branch of a COALESCE or CASE, an integer argument of SUM.
bool integer_boolean(Dialect dialect, const Expr& e) {
  if (target_arithmetic_facts(dialect).boolean_text != BooleanText::Number) return false;
  if (shows_boolean(e)) return true;
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  return c != nullptr && !c->try_cast && std::holds_alternative<DataType::Boolean>(c->data_type->v) &&
         shows_boolean(*c->expr);
}

// What a cast to a name of sqlite's NUMERIC affinity keeps as an integer
// beside the operands the walk finds integers: a truth value, the integer 1
// or 0 there (TRUE, 1 < 2), and an integer literal of 19 digits within a
// BIGINT's range (9223372036854775807, -9223372036854775808), which the walk
// leaves out where an operation of it may pass the range, and a string of a
// whole number written as a REAL ('1e3').
// Its cast is the target's BIGINT of the value (decimal_cast_kept_for_bigint).
bool integer_of_numeric_cast(Dialect dialect, const Expr& e, SourceText source) {
  if (target_arithmetic_facts(dialect).boolean_text == BooleanText::Number && shows_boolean(e)) return true;
  if (whole_string_of_numeric_cast(dialect, e, source)) return true;
  // (and its 0 of a string no number leads, or a zero alone: 'abc', '0x10')
  if (const auto* s = std::get_if<Expr::Literal>(&e.v);
      s != nullptr && types_by_affinity(dialect) && std::holds_alternative<LiteralKind::String>(s->literal.kind.v) &&
      !string_number(dialect, s->literal, literal_span_text(s->literal, source)) &&
      numeric_cast_of_string_is_zero(literal_span_text(s->literal, source)))
    return true;
  // (and the number of a blob's text, X'4142': written as its integer)
  if (numeric_of_bytes_literal(dialect, e, source)) return true;
  const auto* minus = std::get_if<Expr::UnaryOp>(&e.v);
  const Expr& digits = minus != nullptr && minus->op == UnaryOperator::Minus ? *minus->expr : e;
  const auto* l = std::get_if<Expr::Literal>(&digits.v);
  if (l == nullptr || std::holds_alternative<LiteralKind::String>(l->literal.kind.v)) return false;
  const std::string_view text = literal_span_text(l->literal, source);
  // (2^63 is a float alone, an integer after a minus)
  const std::string_view most = &digits != &e ? "9223372036854775808" : "9223372036854775807";
  if (&digits == &e && !std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v)) return false;
  return text.size() == most.size() && text.find_first_not_of("0123456789") == std::string_view::npos && text <= most;
}

// sqlite's and postgres's 0x1F (postgres's 0o17), an integer there:
// within 60 bits as small_integer_text.
bool small_hex_integer(Dialect dialect, std::string_view text) {
  const std::optional<RadixSplit> digits = radix_integer_literal(dialect, text);
  if (!digits || digits->digits.empty()) return false;
  const size_t bits_per_digit = digits->radix == 16 ? 4 : digits->radix == 8 ? 3 : 1;
  size_t bits = 0;
  for (char c : digits->digits)
    if (c != '_' && (bits > 0 || c != '0')) bits += bits_per_digit;
  return bits <= 60;
}

// An operator whose result is an integer for integers in every engine: the
// arithmetic ones but `/`, and the bit operators (mysql's give an unsigned
// integer, the others' their operands' integer type).
bool integer_operator(Dialect dialect, OperatorCode op) {
  return match(
      static_cast<BinaryOperator>(op).v, [](const BinaryOperator::Plus&) { return true; }, [](const BinaryOperator::Minus&) { return true; },
      [](const BinaryOperator::Multiply&) { return true; }, [](const BinaryOperator::Modulo&) { return true; },
      [](const BinaryOperator::BitwiseOr&) { return true; }, [](const BinaryOperator::BitwiseAnd&) { return true; },
      [](const BinaryOperator::BitwiseXor&) { return true; },
      [](const BinaryOperator::BitwiseShiftLeft&) { return true; },
      [](const BinaryOperator::BitwiseShiftRight&) { return true; },
      [&](const auto&) { return integer_quotient(dialect, op) == Quotient::Truncated; });
}

thread_local VisiblyIntegerScope* current_scope = nullptr;

// Digits of a 64-bit integer past small_integer_text's 18: each engine reads
// 9223372036854775807 as its BIGINT.
bool int64_text(std::string_view text) {
  return small_integer_text(text) ||
         (text.size() == 19 && text <= std::string_view("9223372036854775807") &&
          text.find_first_not_of("0123456789") == std::string_view::npos);
}

// Whether `u` is -9223372036854775808, which the engines read as one literal,
// their least BIGINT (postgres's 7 / -9223372036854775808 divides two
// integers, 0), not the negated numeric 2^63.
bool least_integer(const Expr::UnaryOp& u, SourceText source) {
  const auto* l = std::get_if<Expr::Literal>(&u.expr->v);
  if (u.op != UnaryOperator::Minus || l == nullptr || !std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v))
    return false;
  return literal_span_text(l->literal, source) == "9223372036854775808";
}

// The link below `e` that the walk goes on with, or null for an operand
// that is no link.
const Expr* link_below(const Expr& e, SourceText source) {
  if (const auto* b = std::get_if<Expr::BinaryOp>(&e.v)) return b->left.get();
  if (const auto* u = std::get_if<Expr::UnaryOp>(&e.v)) return least_integer(*u, source) ? nullptr : u->expr.get();
  return nullptr;
}

// How many links down from `e` the first one that is no integer operation
// of integers is (0: `e` itself), or -1 where `e` is an integer.
int64_t fails_at(Dialect dialect, const Expr& e, SourceText source, const StackGuard& guard);

bool integer_at(Dialect dialect, const Expr& e, SourceText source, const StackGuard& guard) {
  return fails_at(dialect, e, source, guard) < 0;
}

// Whether the arguments are integers or NULLs, one at least an integer;
// where `first_literal_taken`, only those up to the first literal that is
// no NULL (sqlite's COALESCE(7, 2.5) is 7: the later ones are never its
// value where each branch keeps its own).
bool integer_or_null(Dialect dialect, const FunctionArg* args, uint32_t count, SourceText source,
                     const StackGuard& guard, bool first_literal_taken);

// Whether the link `e` itself holds (its operator and its right operand, a
// sign, or an integer operand), apart from the links below it.
bool link_holds(Dialect dialect, const Expr& e, SourceText source, const StackGuard& guard) {
  return match(
      e.v,
      [&](const Expr::Literal& l) {
        const Span s = l.literal.meta.span;
        if (is_unknown(s) || s.end > source.size() || s.start >= s.end) return false;
        const std::string_view text = source.substr(s.start, s.end - s.start);
        return (std::holds_alternative<LiteralKind::Integer>(l.literal.kind.v) &&
                (int64_text(text) || small_hex_integer(dialect, text))) ||
               small_binary_number(dialect, l.literal, text) || string_integer(dialect, l.literal, text);
      },
      [&](const Expr::Function& f) {
        const FunctionCall& call = *f.call;
        const std::string_view name = bare_name_text(call.name, source);
        if (name.empty() || call.within_group.has_value()) return false;
        if (integer_valued_function(name)) return true;
        const PassedArguments passed = passed_arguments(dialect, name);
        if (passed == PassedArguments::None || call.wildcard || call.over.has_value() || call.args.size() == 0)
          return false;
        // (sqlite's SUM of bytes is a REAL, of their text's integer too)
        if (ascii_iequals(name, "sum") && shown_blob_characters(dialect, call.args.begin()[0].value, source))
          return false;
        // (and NULLIF compares the text as text, which another engine reads
        // as the number or a truth value beside one: but where the tree shows
        // the NULLIF gives the text, its integer the division takes)
        if (ascii_iequals(name, "nullif") && cast_text_read_as_integer(dialect, call.args.begin()[0].value, source) &&
            nullif_first_shown(dialect, e, source) == nullptr)
          return false;
        if (passed == PassedArguments::Narrow)
          return call.args.size() == 1 && !call.args.begin()[0].name && !call.args.begin()[0].variadic &&
                 (narrow_integer_literal(call.args.begin()[0].value, source) ||
                  narrow_integer_cast(dialect, call.args.begin()[0].value, source));
        const uint32_t looked = passed == PassedArguments::First ? 1 : call.args.size();
        const bool first_taken = target_arithmetic_facts(dialect).branches_keep_their_class &&
                                 (ascii_iequals(name, "coalesce") || ascii_iequals(name, "ifnull"));
        return integer_or_null(dialect, call.args.begin(), looked, source, guard, first_taken);
      },
      [&](const Expr::Case& c) {
        // every result an integer or NULL, one at least an integer
        bool integer = false;
        for (const WhenClause& w : c.case_->when_clauses) {
          if (typed_by_other_branches(dialect, *w.result, source)) continue;
          if (!integer_boolean(dialect, *w.result) && !integer_at(dialect, *w.result, source, guard)) return false;
          integer = true;
        }
        if (c.case_->else_result.has_value() && !typed_by_other_branches(dialect, *c.case_->else_result, source)) {
          const Expr& other = *c.case_->else_result;
          if (!integer_boolean(dialect, other) && !integer_at(dialect, other, source, guard)) return false;
          integer = true;
        }
        return integer;
      },
      [&](const Expr::Cast& c) {
        if (c.try_cast) return false;
        if (is_integer_type(dialect, *c.data_type, source)) return true;
        // (mysql's UNSIGNED of a number literal is the integer it rounds to)
        if (const auto* m = std::get_if<DataType::NumericModifier>(&c.data_type->v);
            m != nullptr && m->element.get() == nullptr && !m->zerofill && number_literal(under_signs(*c.expr)))
          return true;
        // (sqlite's arithmetic reads CAST('7' AS TEXT) as the integer 7)
        if (cast_text_read_as_integer(dialect, e, source)) return true;
        // sqlite's DECIMAL of an integer is the integer (decimal_cast_kept_for_bigint),
        // and so is a cast to any name of its NUMERIC affinity (STRING, MONEY);
        // its NULL is taken as its INTEGER's (value_class.h)
        return target_arithmetic_facts(dialect).decimal_casts_keep_value &&
               ((numeric_type(dialect, *c.data_type, source) &&
                 (integer_at(dialect, *c.expr, source, guard) || integer_of_numeric_cast(dialect, *c.expr, source) ||
                  is_null_literal(*c.expr))) ||
                json_null_of_numeric_affinity(dialect, c));
      },
      [&](const Expr::UnaryOp& u) {
        return u.op == UnaryOperator::Minus || u.op == UnaryOperator::Plus || u.op == UnaryOperator::BitwiseNot;
      },
      [&](const Expr::BinaryOp& b) {
        return integer_operator(dialect, b.op) && integer_at(dialect, *b.right, source, guard);
      },
      [](const auto&) { return false; });
}

bool integer_or_null(Dialect dialect, const FunctionArg* args, uint32_t count, SourceText source,
                     const StackGuard& guard, bool first_literal_taken) {
  bool integer = false;
  for (uint32_t i = 0; i < count; ++i) {
    const FunctionArg& arg = args[i];
    if (arg.name || arg.variadic) return false;
    if (typed_by_other_branches(dialect, arg.value, source)) continue;
    if (!integer_boolean(dialect, arg.value) && !integer_at(dialect, arg.value, source, guard)) return false;
    integer = true;
    if (first_literal_taken && never_null_literal(arg.value)) break;
  }
  return integer;
}

// Down a chain's left operands and a run of signs in a loop, stopping at a
// link whose answer the scope kept; a right operand is looked into by
// recursion under the stack guard. Where the stack runs short the answer is
// "not shown" (the renderer, going down the same operands after, stops
// there with its own depth error).
int64_t fails_at(Dialect dialect, const Expr& top, SourceText source, const StackGuard& guard) {
  if (!guard.ok()) return 0;
  VisiblyIntegerScope* scope = current_scope;
  const Expr* below = link_below(top, source);
  // the answer kept for the links below as they are asked in turn
  auto keep = [&](int64_t result) {
    if (scope != nullptr && below != nullptr) {
      scope->answers[scope->next] = VisiblyIntegerScope::Answer{&top, below, result};
      scope->next = (scope->next + 1) % VisiblyIntegerScope::KEPT;
      scope->filled = std::min(scope->filled + 1, VisiblyIntegerScope::KEPT);
    }
    return result;
  };
  if (scope != nullptr) {
    for (const VisiblyIntegerScope::Answer& a : *scope) {
      if (a.link == &top) return a.fails_at;
      // the link just below one answered: an integer below an integer, and
      // one link nearer to where it fails
      if (a.below == &top && a.fails_at != 0) return keep(a.fails_at < 0 ? -1 : a.fails_at - 1);
    }
  }
  int64_t result = -1;
  int64_t depth = 0;
  for (const Expr* e = &top; e != nullptr; ++depth) {
    if (scope != nullptr && depth > 0) {
      bool kept = false;
      for (const VisiblyIntegerScope::Answer& a : *scope) {
        if (a.link == e) {
          result = a.fails_at < 0 ? -1 : depth + a.fails_at;
          kept = true;
          break;
        }
      }
      if (kept) break;
    }
    if (!link_holds(dialect, *e, source, guard)) {
      result = depth;
      break;
    }
    e = link_below(*e, source);
  }
  return keep(result);
}

}  // namespace

bool nullif_common_type(Dialect dialect) { return target_arithmetic_facts(dialect).nullif_common_type; }

bool fractional_whatever_the_types(Dialect dialect) {
  const TargetArithmeticFacts& f = target_arithmetic_facts(dialect);
  return f.slash_always_fractional || f.slash_fractional_of_any_operands;
}

Quotient integer_quotient(Dialect dialect, OperatorCode op) {
  const bool divide = op.code == opcode::Divide;
  const bool integer_divide = op.code == opcode::IntegerDivide;
  if (!divide && !integer_divide) return Quotient::Unknown;
  switch (target_arithmetic_facts(dialect).integer_quotient) {
    case Quotient::Unknown: return Quotient::Unknown;
    case Quotient::Truncated: return Quotient::Truncated;
    case Quotient::Fractional: return integer_divide ? Quotient::Truncated : Quotient::Fractional;
  }
  return Quotient::Unknown;
}

VisiblyIntegerScope::VisiblyIntegerScope() : outer_(current_scope) { current_scope = this; }
VisiblyIntegerScope* VisiblyIntegerScope::current() { return current_scope; }
VisiblyIntegerScope::~VisiblyIntegerScope() { current_scope = outer_; }

bool visibly_integer(Dialect dialect, const Expr& e, SourceText source) {
  const StackGuard guard;
  return integer_at(dialect, e, source, guard);
}

bool visibly_integer(Dialect dialect, const Expr& e, SourceText source, const StackGuard& guard) {
  return integer_at(dialect, e, source, guard);
}

bool never_null_literal(const Expr& e) {
  const auto value = [](const Expr& x) {
    const auto* l = std::get_if<Expr::Literal>(&under_casts_and_signs(x).v);
    return l != nullptr && !std::holds_alternative<LiteralKind::Null>(l->literal.kind.v);
  };
  const Expr& at = under_casts_and_signs(e);
  const auto* b = std::get_if<Expr::BinaryOp>(&at.v);
  if (b == nullptr) return value(at);
  switch (b->op.code) {
    case opcode::Eq: case opcode::NotEq: case opcode::Lt: case opcode::LtEq: case opcode::Gt: case opcode::GtEq:
      return value(*b->left) && value(*b->right);
    default: return false;
  }
}

bool integer_kept_by_numeric_cast(Dialect dialect, const Expr& operand, SourceText source) {
  return visibly_integer(dialect, operand, source) || integer_of_numeric_cast(dialect, operand, source);
}

bool json_null_of_numeric_affinity(Dialect dialect, const Expr::Cast& c) {
  return std::holds_alternative<DataType::Json>(c.data_type->v) && is_null_literal(*c.expr) &&
         types_by_affinity(dialect);
}

bool numeric_type(Dialect dialect, const DataType& type, SourceText source) {
  if (std::holds_alternative<DataType::Decimal>(type.v)) return true;
  const std::optional<DataType> meant = affinity_type(dialect, type, source);
  return meant && std::holds_alternative<DataType::Decimal>(meant->v);
}

}  // namespace korvel
