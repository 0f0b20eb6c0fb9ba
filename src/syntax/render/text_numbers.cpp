// The text a cast of a literal gives, and the number an engine's
// arithmetic reads of text (text_numbers.h).
#include "syntax/render/text_numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "syntax/render/blob_numbers.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/context.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/type_meanings.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/shown_literals.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/vocab/ascii.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {

using value_row_parts::span_text;
using value_row_parts::string_literal;
using value_row_parts::literal_double;

std::optional<int> shortest_precision(double x) {
  char digits[48];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(digits, sizeof digits, "%.*g", precision, x);
    if (std::strtod(digits, nullptr) == x) return precision;
  }
  return std::nullopt;
}

std::string shortest_digits(double x) {
  char digits[48];
  if (x == std::trunc(x) && std::fabs(x) < 1e15) {
    std::snprintf(digits, sizeof digits, "%.0f", x);
  } else {
    std::snprintf(digits, sizeof digits, "%.*g", shortest_precision(x).value_or(17), x);
  }
  return digits;
}

// The text a cast to a character type of a literal gives in `dialect`'s
// engine, where the tree shows it whole: a string's characters (without
// quotes or backslashes inside), an exact number's digits as written under
// a minus sign, a double's (a literal with an exponent) shortest digits
// where the engine writes them so and they have no exponent, TRUE's 1 and
// FALSE's 0, cut to the cast's
// length where the engine's cast cuts (mysql's CAST(-2147483649 AS CHAR(3))
// is '-21'); a string literal stands for itself. Nothing of another form.
// Of a cast to any type of a text's class too where `any_text_type` (TEXT,
// sqlite's names of its TEXT affinity), which no engine cuts.
std::optional<std::string> cast_text(Dialect dialect, const Expr& e, SourceText source, bool any_text_type) {
  const Expr* at = &e;
  std::optional<uint32_t> length;
  if (const auto* cast = std::get_if<Expr::Cast>(&e.v)) {
    const std::optional<DataType::Character> c = character_meaning(dialect, *cast->data_type, source);
    if (cast->try_cast || (!c && !(any_text_type && type_word_class(dialect, *cast->data_type, source).kind ==
                                                        WordClass::Text)))
      return std::nullopt;
    if (c && c->size && target_reading_facts(dialect).character_cast_cut != CharacterCastCut::None) length = *c->size;
    at = cast->expr.get();
  }
  std::string text;
  if (const auto* u = std::get_if<Expr::UnaryOp>(&at->v); u != nullptr && u->op == UnaryOperator::Minus) {
    text = "-";
    at = u->expr.get();
  }
  // (a comparison the text decides, cast, of an engine of types by affinity
  // whose truth value's text is its integer's: sqlite's CAST(1 < 2 AS TEXT)
  // is '1'; mysql's rows take its truth made text apart, truth_made_text)
  if (std::holds_alternative<Expr::BinaryOp>(at->v)) {
    const std::optional<bool> truth =
        at != &e && text.empty() && types_by_affinity(dialect) &&
                target_arithmetic_facts(dialect).boolean_text == BooleanText::Number
            ? shown_condition(*at, source)
            : std::nullopt;
    if (!truth) return std::nullopt;
    return std::string(length && *length == 0 ? 0 : 1, *truth ? '1' : '0');
  }
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  if (l == nullptr || (std::holds_alternative<LiteralKind::String>(l->literal.kind.v) && !text.empty()) ||
      (at != &e && !std::holds_alternative<Expr::Cast>(e.v)))
    return std::nullopt;
  const std::string_view written = span_text(l->literal.meta.span, source);
  const auto& kind = l->literal.kind.v;
  if (std::holds_alternative<LiteralKind::String>(kind)) {
    if (written.size() < 2 || written.front() != '\'' || written.back() != '\'') return std::nullopt;
    const std::string_view inside = written.substr(1, written.size() - 2);
    if (inside.find_first_of("'\\") != std::string_view::npos) return std::nullopt;
    text = inside;
  } else if (const auto* b = std::get_if<LiteralKind::Boolean>(&kind); b != nullptr && text.empty()) {
    text.assign(1, b->value ? '1' : '0');
  } else if (std::holds_alternative<LiteralKind::Integer>(kind) || std::holds_alternative<LiteralKind::Decimal>(kind) ||
             std::holds_alternative<LiteralKind::Float>(kind)) {
    if (written.empty() || written.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return std::nullopt;
    if (written.find_first_of("eE") == std::string_view::npos) {
      // an exact number's digits as written ('100.0'; '.5' is '0.5')
      if (written.find_first_of("+-") != std::string_view::npos) return std::nullopt;
      if (written.front() == '.') text += '0';
      text += written;
    } else {
      // a double's shortest digits that read back, where the engine writes
      // them so and they have no exponent: 2.5e0 is '2.5', 1e2 '100'
      const std::optional<double> x = literal_double(l->literal, written, false);
      if (!x || target_arithmetic_facts(dialect).float_text != FloatText::Shortest) return std::nullopt;
      const std::string digits = shortest_digits(*x);
      if (digits.find_first_of("eE") != std::string::npos) return std::nullopt;
      text += digits;
    }
  } else {
    return std::nullopt;
  }
  if (at == &e && !std::holds_alternative<LiteralKind::String>(kind)) return std::nullopt;
  if (length && text.size() > *length) {
    // (characters, not bytes: of ASCII text alone)
    for (char c : text)
      if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
    text.resize(*length);
  }
  return text;
}
std::optional<std::string> shown_cast_text(Dialect dialect, const Expr& e, SourceText source) {
  return cast_text(dialect, e, source, false);
}
std::optional<std::string> shown_text_cast_text(Dialect dialect, const Expr& e, SourceText source) {
  return cast_text(dialect, e, source, true);
}

std::optional<TextNumber> text_number_of_characters(Dialect source, std::string_view d, TextNumberPlace place) {
  const TextRule rule = text_rule(source);
  if (rule == TextRule::None) return std::nullopt;
  size_t i = 0;
  while (i < d.size() && ascii_blank(d[i])) ++i;
  const size_t start = i;
  if (place == TextNumberPlace::Bits || place == TextNumberPlace::Shifted) {
    // (sqlite's bit operators: the integer of the leading digits, past 64
    // bits the nearest 64-bit one, as strtoll gives: '99999999999999999999'
    // is 9223372036854775807; mysql's are left as they stand)
    if (rule != TextRule::LeadingNumber) return std::nullopt;
    size_t j = start < d.size() && (d[start] == '+' || d[start] == '-') ? start + 1 : start;
    const size_t first = j;
    while (j < d.size() && d[j] >= '0' && d[j] <= '9') ++j;
    TextNumber n;
    n.integer = true;
    if (j > first) n.whole = std::strtoll(std::string(d.substr(start, j - start)).c_str(), nullptr, 10);
    n.value = static_cast<double>(n.whole);
    return n;
  }
  if (i < d.size() && (d[i] == '+' || d[i] == '-')) ++i;
  // the digits that count: past leading zeros (007 is 7), but for 0 itself
  size_t digits = 0, significant = 0;
  bool point = false, exponent = false;
  for (; i < d.size(); ++i) {
    if (d[i] == '.' && !point) {
      point = true;
    } else if (d[i] >= '0' && d[i] <= '9') {
      ++digits;
      if (significant > 0 || d[i] != '0') ++significant;
    } else {
      break;
    }
  }
  TextNumber n;
  n.integer = rule == TextRule::LeadingNumber;
  if (digits == 0) {
    // no number leads: 0, which sqlite's SUM and AVG take as a REAL
    if (place == TextNumberPlace::Sum || place == TextNumberPlace::Average) n.integer = false;
    return n;
  }
  size_t end = i;
  if (i < d.size() && (d[i] == 'e' || d[i] == 'E')) {
    size_t j = i + 1;
    if (j < d.size() && (d[j] == '+' || d[j] == '-')) ++j;
    const size_t power = j;
    while (j < d.size() && d[j] >= '0' && d[j] <= '9') ++j;
    // (an exponent of no digit is no part of the number: '1e' is 1)
    if (j > power) {
      if (j - power > 3) return std::nullopt;
      exponent = true;
      end = j;
    }
  }
  bool whole_text = true;
  for (size_t k = end; k < d.size(); ++k) whole_text = whole_text && ascii_blank(d[k]);
  n.leads = !whole_text;
  const std::string number(d.substr(start, end - start));
  const bool integer_form = !point && !exponent;
  // digits past a double's 15 are read otherwise by one engine's parser
  // and another's; past 64 bits an integer's digits are sqlite's REAL (its
  // own reading of them). mysql reads any digits as their nearest double,
  // which the shortest digits written for the target read back as
  if (rule == TextRule::LeadingNumber && significant > (integer_form ? 19 : 15)) return std::nullopt;
  n.value = std::strtod(number.c_str(), nullptr);
  if (!std::isfinite(n.value)) return std::nullopt;
  if (n.integer && integer_form) {
    errno = 0;
    n.whole = std::strtoll(number.c_str(), nullptr, 10);
    // (past 64 bits sqlite's REAL of the digits, as strtod reads them)
    n.integer = errno == 0;
    n.plain = n.integer && whole_text;
    for (size_t k = 0; k < start && n.plain; ++k) n.plain = d[k] == ' ';
    for (size_t k = end; k < d.size() && n.plain; ++k) n.plain = d[k] == ' ';
  } else {
    n.integer = false;
  }
  // sqlite's SUM takes an integer only of text that is one whole, its AVG
  // a REAL always
  if ((place == TextNumberPlace::Sum && !whole_text) || place == TextNumberPlace::Average) n.integer = false;
  // (sqlite's remainder of text that is no integer is of the integer of its
  // leading digits, as its bit operators read them: '123.4' % 2 is 1.0,
  // '1.5e-07' % -3 1.0, whose value the integers' remainder is)
  if ((place == TextNumberPlace::Remainder || place == TextNumberPlace::RemainderDivisor) && !n.integer &&
      rule == TextRule::LeadingNumber)
    return text_number_of_characters(source, d, TextNumberPlace::Bits);
  // (the least integer negated is sqlite's REAL 2^63)
  if (place == TextNumberPlace::Negated && n.integer && n.whole == INT64_MIN) n.integer = false;
  return n;
}

namespace {

// sqlite's text of a literal cast to TEXT that the characters as written do
// not show: a REAL's (a float literal, an integer past 64 bits), whose 15
// significant digits its arithmetic reads back ('10.0' of 1e1,
// '1.84467440737096e+19' of 2^64), and a blob's bytes as they are ('AB' of
// X'4142', of printable ASCII bytes alone).
std::optional<TextNumber> affinity_text_number(Dialect source, const Expr::Cast& cast, SourceText source_text,
                                               TextNumberPlace place) {
  const Expr* at = cast.expr.get();
  bool negative = false;
  while (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) {
    if (u->op != UnaryOperator::Minus && u->op != UnaryOperator::Plus) return std::nullopt;
    negative = negative != (u->op == UnaryOperator::Minus);
    at = u->expr.get();
  }
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  if (l == nullptr) return std::nullopt;
  const std::string_view written = span_text(l->literal.meta.span, source_text);
  if (const auto* bits = std::get_if<LiteralKind::BitString>(&l->literal.kind.v)) {
    if (negative || bits->radix != BitStringRadix::Hex || written.size() < 3 || (written[0] | 0x20) != 'x' ||
        written[1] != '\'' || written.back() != '\'' || (written.size() - 3) % 2 != 0)
      return std::nullopt;
    std::string characters;
    for (size_t k = 2; k + 1 < written.size(); k += 2) {
      const int c = std::stoi(std::string(written.substr(k, 2)), nullptr, 16);
      if (c < 0x20 || c > 0x7e) return std::nullopt;
      characters += static_cast<char>(c);
    }
    return text_number_of_characters(source, characters, place);
  }
  const bool real = std::holds_alternative<LiteralKind::Float>(l->literal.kind.v) ||
                    (std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) &&
                     (written.size() > 19 || (written.size() == 19 && written > "9223372036854775807")) &&
                     !(negative && written == "9223372036854775808") &&
                     written.find_first_not_of("0123456789") == std::string_view::npos);
  const std::optional<double> x = real ? literal_double(l->literal, written, false) : std::nullopt;
  if (!x || !std::isfinite(*x)) return std::nullopt;
  char digits[40];
  std::snprintf(digits, sizeof digits, "%.15g", negative ? -*x : *x);
  if (place == TextNumberPlace::Bits || place == TextNumberPlace::Shifted || place == TextNumberPlace::Remainder ||
      place == TextNumberPlace::RemainderDivisor) {
    // (its bit operators and remainder read the text's leading digits:
    // '1.0e+20' is 1, '1.5e-07' 1, '10.0' 10, of which the point and zero
    // sqlite adds to digits alone change none)
    return text_number_of_characters(source, digits, TextNumberPlace::Bits);
  }
  TextNumber n;
  n.value = std::strtod(digits, nullptr);
  return n;
}

}  // namespace

std::optional<TextNumber> shown_text_number(Dialect source, const Expr& e, SourceText source_text,
                                            TextNumberPlace place) {
  if (text_rule(source) == TextRule::None) return std::nullopt;
  const auto* cast = std::get_if<Expr::Cast>(&e.v);
  // (a blob the tree shows, whose bytes sqlite reads as text: blob_numbers.h)
  if (cast == nullptr && string_literal(e) == nullptr) return shown_blob_number(source, e, source_text, place);
  if (cast != nullptr && text_rule(source) == TextRule::LeadingNumber && !cast->try_cast &&
      type_word_class(source, *cast->data_type, source_text).kind == WordClass::Text)
    if (std::optional<TextNumber> n = affinity_text_number(source, *cast, source_text, place)) return n;
  const std::optional<std::string> characters = shown_text_cast_text(source, e, source_text);
  if (!characters) return cast != nullptr ? shown_blob_number(source, e, source_text, place) : std::nullopt;
  return text_number_of_characters(source, *characters, place);
}

bool cast_text_read_as_integer(Dialect dialect, const Expr& e, SourceText source) {
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  if (c == nullptr || text_rule(dialect) != TextRule::LeadingNumber || c->try_cast) return false;
  // (and of bytes, which its arithmetic reads as their text: blob_numbers.h)
  const WordClass kind = type_word_class(dialect, *c->data_type, source).kind;
  if (kind != WordClass::Text && kind != WordClass::Bytes) return false;
  const std::optional<TextNumber> n = shown_text_number(dialect, e, source, TextNumberPlace::Operand);
  return n && n->plain;
}

std::optional<TextNumber> shown_blob_number(Dialect source, const Expr& e, SourceText source_text,
                                            TextNumberPlace place) {
  const std::optional<std::string> characters = shown_blob_characters(source, e, source_text);
  if (!characters) return std::nullopt;
  std::optional<TextNumber> n = text_number_of_characters(source, *characters, place);
  if (n && place == TextNumberPlace::Sum) n->integer = false;
  return n;
}

std::optional<std::string> blob_cast_number(Dialect source, Dialect target, const Expr::Cast& e,
                                            SourceText source_text) {
  // (a target that casts no number to bytes casts bytes to no number either)
  if (e.try_cast || !target_type_facts(target).casts_no_number_to_bytes) return std::nullopt;
  const WordClass kind = type_word_class(source, *e.data_type, source_text).kind;
  if (kind != WordClass::Integer && kind != WordClass::Float) return std::nullopt;
  // (a float of a hexadecimal literal is left to the literal's refusal
  // where the target reads it as bits, postgres: the text of its double
  // there is not sqlite's REAL's beside a string, '0' of 0.0)
  if (kind == WordClass::Float && std::holds_alternative<Expr::Literal>(e.expr->v) && !reads_hex_as_bytes(target))
    return std::nullopt;
  const std::optional<std::string> characters = shown_blob_characters(source, *e.expr, source_text);
  if (!characters) return std::nullopt;
  // (its INTEGER's cast reads the leading digits, as its bit operators do:
  // '1.5' is 1; its REAL's the leading number)
  const std::optional<TextNumber> n = text_number_of_characters(
      source, *characters, kind == WordClass::Integer ? TextNumberPlace::Bits : TextNumberPlace::Operand);
  if (!n) return std::nullopt;
  return n->integer ? std::to_string(n->whole) : shortest_digits(n->value);
}

const Expr* truth_made_text(Dialect source, const Expr& e, SourceText source_text) {
  const auto* cast = std::get_if<Expr::Cast>(&e.v);
  if (cast == nullptr || cast->try_cast || text_rule(source) != TextRule::LeadingDouble ||
      target_arithmetic_facts(source).boolean_text != BooleanText::Number || !shows_boolean(*cast->expr) ||
      // (TRUE's and FALSE's text the tree shows: text_numbers.h)
      std::holds_alternative<Expr::Literal>(cast->expr->v))
    return nullptr;
  // (a length of 0 keeps no digit: '' reads as 0 whatever the truth)
  const std::optional<DataType::Character> c = character_meaning(source, *cast->data_type, source_text);
  if (c ? c->size && *c->size == 0
        : type_word_class(source, *cast->data_type, source_text).kind != WordClass::Text)
    return nullptr;
  return cast->expr.get();
}

bool whole_number_string(const Literal& literal, SourceText source) {
  if (!std::holds_alternative<LiteralKind::String>(literal.kind.v) || !span_is_copyable(source, literal.meta.span))
    return false;
  const std::string_view text = source.substr(literal.meta.span.start, literal.meta.span.end - literal.meta.span.start);
  if (text.size() < 3 || text.front() != '\'' || text.back() != '\'') return false;
  for (char c : text.substr(1, text.size() - 2))
    if (c < '0' || c > '9') return false;
  return true;
}


}  // namespace korvel
