// The value-class rows of casts: the number a cast of a string gives in the
// source's engine, and the casts the target computes otherwise (value_rows.h).
#include "syntax/render/value_rows.h"
#include "syntax/render/decimal_digits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "syntax/render/boolean_text.h"
#include "syntax/render/cast_literal_texts.h"
#include "syntax/render/compared_values.h"
#include "syntax/render/division.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

using namespace value_row_parts;

namespace {



// Whether the literal `l` (or the digits of its string, `digits`) has no
// more digits after the point than `scale` and no more before it than
// `precision` - `scale`: a DECIMAL(precision, scale) keeps its number.
bool literal_within(const Literal& l, std::string_view digits, int64_t precision, int64_t scale, SourceText source) {
  return digits_within(digits.empty() ? span_text(l.meta.span, source) : digits, precision, scale);
}


// The integer a cast that rounds the number a string spells gives of the
// string literal `text` (duckdb: '123.4' is 123, '.5' 1, '-2.5' -3, '1e3'
// 1000), as its digits; nothing for another string (a hexadecimal one, no
// number, past 18 digits).
std::optional<std::string> rounded_integer_string(std::string_view text) {
  std::string_view d = text.substr(1, text.size() - 2);
  while (!d.empty() && d.front() == ' ') d.remove_prefix(1);
  while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
  // (a hexadecimal integer, '0x10', is read whole: 16)
  if (d.size() > 2 && d.size() <= 17 && d[0] == '0' && (d[1] == 'x' || d[1] == 'X') &&
      d.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string_view::npos) {
    uint64_t v = 0;
    for (char c : d.substr(2)) v = v * 16 + static_cast<uint64_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    return std::to_string(v);
  }
  const bool negative = !d.empty() && d.front() == '-';
  if (!d.empty() && (d.front() == '-' || d.front() == '+')) d.remove_prefix(1);
  // the digits and where the point is among them, the exponent moving it
  std::string digits;
  int64_t point = -1;
  size_t i = 0;
  for (; i < d.size() && d[i] != 'e' && d[i] != 'E'; ++i) {
    if (d[i] == '.' && point < 0) point = static_cast<int64_t>(digits.size());
    else if (d[i] >= '0' && d[i] <= '9') digits += d[i];
    else return std::nullopt;
  }
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  if (point < 0) point = static_cast<int64_t>(digits.size());
  if (i < d.size()) {
    std::string_view power = d.substr(i + 1);
    const bool down = !power.empty() && power.front() == '-';
    if (!power.empty() && (power.front() == '-' || power.front() == '+')) power.remove_prefix(1);
    if (power.empty() || power.size() > 2) return std::nullopt;
    int64_t shift = 0;
    for (char c : power) {
      if (c < '0' || c > '9') return std::nullopt;
      shift = shift * 10 + (c - '0');
    }
    point += down ? -shift : shift;
  }
  if (point > 18) return std::nullopt;
  // the whole part, rounded half away from zero by the first digit after it
  std::string whole = point <= 0 ? "0" : digits.substr(0, std::min<size_t>(digits.size(), point));
  while (static_cast<int64_t>(whole.size()) < point) whole += '0';
  if (point >= 0 && static_cast<size_t>(point) < digits.size() && digits[point] >= '5') {
    size_t j = whole.size();
    while (j > 0 && whole[j - 1] == '9') whole[--j] = '0';
    if (j == 0) whole.insert(whole.begin(), '1');
    else ++whole[j - 1];
  }
  while (whole.size() > 1 && whole.front() == '0') whole.erase(whole.begin());
  return (negative && whole != "0" ? "-" : "") + whole;
}

// Whether the string literal's text, blanks around it taken off, is
// decimal digits with at most one point under a sign, of any number of
// digits ('12345678901234567890.5'): what every engine's cast to a DECIMAL
// reads as the same number.
bool decimal_digits_string(std::string_view text) {
  const std::optional<std::string_view> body = unsigned_string_body(text);
  if (!body) return false;
  size_t digits = 0;
  bool seen_point = false;
  for (char c : *body) {
    if (c == '.' && !seen_point) seen_point = true;
    else if (c >= '0' && c <= '9') ++digits;
    else return false;
  }
  return digits > 0;
}

// The text of the string literal the cast `e` makes a number of in the
// source's engine, of its class (type_word_class.h): an integer of up to 8
// bytes, which the target writes as its integer type (wider or unsigned
// ones are its NUMERIC, whose cast of '123.4' rounds), a float (`integer`
// false), or a DECIMAL of a source whose cast reads its leading number
// (mysql's); where the string is no plain number every engine reads alike.
// Empty otherwise.
std::string_view unplain_number_string(Dialect source, const Expr::Cast& e, SourceText source_text, bool& integer) {
  const Literal* l = string_literal(*e.expr);
  if (l == nullptr) return {};
  const TypeWordClass word = type_word_class(source, *e.data_type, source_text);
  integer = word.kind == WordClass::Integer && word.width != 0 && word.width <= 8;
  // (a source whose cast rounds any number a string spells does so for a
  // wide or unsigned integer too: duckdb's CAST('0x10' AS HUGEINT) is 16,
  // CAST('.5' AS UINT16) 1, which the target's NUMERIC or INTEGER refuses;
  // where it rounds none here the string is left to the target's cast)
  const bool rounded = word.kind == WordClass::Integer && !integer &&
                       target_arithmetic_facts(source).integer_text_cast == IntegerTextCast::AnyNumber;
  const bool decimal =
      word.kind == WordClass::Decimal && target_arithmetic_facts(source).decimal_text_cast_of_leading_number;
  if (!integer && !rounded && word.kind != WordClass::Float && !decimal) return {};
  const std::string_view text = span_text(l->meta.span, source_text);
  if (text.size() < 2 || ((integer || rounded) ? plain_integer_string(text) : plain_number_string(text)) ||
      (decimal && decimal_digits_string(text)) || (rounded && !rounded_integer_string(text)))
    return {};
  integer = integer || rounded;
  return text;
}

}  // namespace

namespace {

// Whether the string literal `text` is a float's infinity word, 'inf' or
// 'infinity' in any case under a sign, and whether it is negative.
std::optional<bool> infinity_word(std::string_view text) {
  if (text.size() < 2) return std::nullopt;
  std::string_view d = text.substr(1, text.size() - 2);
  const bool negative = !d.empty() && d.front() == '-';
  if (!d.empty() && (d.front() == '-' || d.front() == '+')) d.remove_prefix(1);
  if (!ascii_iequals(d, "inf") && !ascii_iequals(d, "infinity")) return std::nullopt;
  return negative;
}

// Whether the engine's cast of a string to a float reads an infinity word
// as the infinity (duckdb's, postgres's); sqlite's reads its number, 0.
bool reads_infinity_word(IntegerTextCast c) { return c == IntegerTextCast::AnyNumber || c == IntegerTextCast::DigitsOnly; }

// The number postgres's cast of the string literal `text` to a float reads
// (its input is C's strtod, blanks around the number: '0x10' is 16, 'inf'
// the infinity), as a number literal for a target of the cast `t` that
// reads it otherwise: a hexadecimal integer of up to 13 digits, exact in a
// double, and an infinity word for a target that reads none (sqlite's
// 9e999); nothing for another string.
std::optional<std::string> strtod_float_string(std::string_view text, IntegerTextCast t) {
  if (const std::optional<bool> negative = infinity_word(text))
    return reads_infinity_word(t) ? std::nullopt : std::optional<std::string>(*negative ? "-9e999" : "9e999");
  std::string_view d = text.substr(1, text.size() - 2);
  while (!d.empty() && d.front() == ' ') d.remove_prefix(1);
  while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
  std::string number;
  if (!d.empty() && (d.front() == '-' || d.front() == '+')) {
    if (d.front() == '-') number = "-";
    d.remove_prefix(1);
  }
  if (d.size() < 3 || d.size() > 15 || d[0] != '0' || (d[1] != 'x' && d[1] != 'X')) return std::nullopt;
  uint64_t v = 0;
  for (char c : d.substr(2)) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return std::nullopt;
    v = v * 16 + static_cast<uint64_t>(digit);
  }
  return number + std::to_string(v);
}

}  // namespace


std::optional<std::string> cast_string_number(Dialect source, Dialect target, const Expr::Cast& e,
                                              SourceText source_text) {
  if (e.try_cast || !engines_differ(source, target)) return std::nullopt;
  const IntegerTextCast s = target_arithmetic_facts(source).integer_text_cast;
  const IntegerTextCast t = target_arithmetic_facts(target).integer_text_cast;
  // sqlite's cast to a name of its NUMERIC affinity (STRING, MONEY) makes 0
  // of a string that spells no number ('abc', 'true'), which the target's
  // NUMERIC refuses
  if (const Literal* l = string_literal(*e.expr);
      l != nullptr && s == IntegerTextCast::LeadingDigits && (t == IntegerTextCast::AnyNumber || t == IntegerTextCast::DigitsOnly)) {
    // (and of one a zero leads that no fraction's point or exponent
    // follows, 0: '0x10'; of the NUMERIC affinity's other integers only the
    // 0 is written yet, a division of the others left refused)
    // (its DECIMAL and NUMERIC too)
    if (types_by_affinity(source) && numeric_type(source, *e.data_type, source_text) &&
        !string_number(source, *l, span_text(l->meta.span, source_text))) {
      if (numeric_cast_of_string_is_zero(span_text(l->meta.span, source_text))) return std::string("0");
    }
  }
  // (an unbounded NUMERIC's infinity, postgres's CAST('inf' AS NUMERIC),
  // which the NUMERIC affinity keeps as text: the float's infinity, 9e999)
  if (const Literal* l = string_literal(*e.expr); l != nullptr && types_by_affinity(target) &&
      !types_by_affinity(source) && std::holds_alternative<DataType::Decimal>(e.data_type->v) &&
      !std::get<DataType::Decimal>(e.data_type->v).precision) [[unlikely]] {
    const std::optional<DecimalDefault>& read = target_type_facts(source).default_decimal;
    if (const std::optional<bool> negative = infinity_word(span_text(l->meta.span, source_text));
        negative && read && read->unbounded)
      return std::string(*negative ? "-9e999" : "9e999");
  }
  if (s == IntegerTextCast::DigitsOnly && t != IntegerTextCast::Unknown && t != s) [[unlikely]] {
    bool integer = false;
    const std::string_view text = unplain_number_string(source, e, source_text, integer);
    return integer || text.empty() ? std::nullopt : strtod_float_string(text, t);
  }
  if ((s != IntegerTextCast::LeadingDigits && s != IntegerTextCast::AnyNumber) || t == IntegerTextCast::Unknown ||
      t == s)
    return std::nullopt;
  bool integer = false;
  const std::string_view text = unplain_number_string(source, e, source_text, integer);
  if (text.empty()) return std::nullopt;
  // (a float's infinity, sqlite's 9e999)
  if (const std::optional<bool> negative = integer ? std::nullopt : infinity_word(text);
      negative && reads_infinity_word(s) && t == IntegerTextCast::LeadingDigits)
    return std::string(*negative ? "-9e999" : "9e999");
  if (s == IntegerTextCast::AnyNumber) return integer ? rounded_integer_string(text) : std::nullopt;
  std::string_view d = text.substr(1, text.size() - 2);
  while (!d.empty() && (d.front() == ' ' || d.front() == '\t' || d.front() == '\n')) d.remove_prefix(1);
  std::string number;
  if (!d.empty() && (d.front() == '-' || d.front() == '+')) {
    if (d.front() == '-') number = "-";
    d.remove_prefix(1);
  }
  // the leading digits, and of a float the point, its digits and a whole
  // exponent after them
  size_t i = 0;
  while (i < d.size() && d[i] >= '0' && d[i] <= '9') ++i;
  size_t end = i;
  if (!integer && i < d.size() && d[i] == '.') {
    size_t j = i + 1;
    while (j < d.size() && d[j] >= '0' && d[j] <= '9') ++j;
    if (j > i + 1 || i > 0) end = j;
  }
  if (!integer && end > 0 && end < d.size() && (d[end] == 'e' || d[end] == 'E')) {
    size_t j = end + 1;
    if (j < d.size() && (d[j] == '-' || d[j] == '+')) ++j;
    const size_t power = j;
    while (j < d.size() && d[j] >= '0' && d[j] <= '9') ++j;
    // (an exponent past two digits may leave a double's range)
    if (j - power > 2) return std::nullopt;
    if (j > power) end = j;
  }
  const std::string_view read = d.substr(0, end);
  if (read.empty() || read == ".") return std::string("0");
  // past 18 digits sqlite's integer is its largest, its float another
  // number's (left refused); a DECIMAL's digits are kept, up to the
  // target's literal's 38
  const bool decimal = !integer && type_word_class(source, *e.data_type, source_text).kind == WordClass::Decimal;
  size_t digits = 0;
  for (char c : read)
    if (c >= '0' && c <= '9') ++digits;
  if (digits > (decimal ? 38 : 18)) return std::nullopt;
  // (a float's text with a point or an exponent: `.5`, `1e3`; a DECIMAL's
  // exponent as its decimal digits, which the target's cast rounds as the
  // source's does, where its literal of an exponent is a double)
  if (decimal && read.find_first_of("eE") != std::string_view::npos) {
    const std::optional<std::string> exact = exponent_as_decimal(read);
    if (!exact) return std::nullopt;
    return number + *exact;
  }
  number += read;
  if (number.back() == '.') number.pop_back();
  return number == "-" ? std::string("0") : number;
}

bool cast_reads_string(Dialect source, Dialect target, const Expr::Cast& e, SourceText source_text) {
  bool integer = false;
  const std::string_view text = unplain_number_string(source, e, source_text, integer);
  return !text.empty() && !integer && target_arithmetic_facts(target).integer_text_cast == IntegerTextCast::DigitsOnly &&
         (infinity_word(text) || strtod_float_string(text, IntegerTextCast::DigitsOnly));
}

namespace {

// Whether the string literal `text` spells an infinity or NaN: 'inf',
// ' -Infinity', 'NaN'.
bool infinity_or_nan_string(std::string_view text) {
  if (text.size() < 2) return false;
  std::string_view word = text.substr(1, text.size() - 2);
  while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
  while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
  if (!word.empty() && (word.front() == '-' || word.front() == '+')) word.remove_prefix(1);
  return ascii_iequals(word, "inf") || ascii_iequals(word, "infinity") || ascii_iequals(word, "nan");
}

}  // namespace

bool decimal_cast_as_double(Dialect source, Dialect target, const Expr::Cast& e, SourceText source_text) {
  if (e.try_cast || !std::holds_alternative<DataType::Decimal>(e.data_type->v)) return false;
  const auto* l = std::get_if<Expr::Literal>(&under_signs(*e.expr).v);
  if (l == nullptr) return false;
  const auto& k = l->literal.kind.v;
  const std::string_view digits = span_text(l->literal.meta.span, source_text);
  // (past a double's range a float's literal is an error in some targets)
  const bool real = ((std::holds_alternative<LiteralKind::Decimal>(k) || std::holds_alternative<LiteralKind::Float>(k)) &&
                     std::isfinite(std::strtod(std::string(digits).c_str(), nullptr))) ||
                    (std::holds_alternative<LiteralKind::Integer>(k) &&
                     target_reading_facts(source).wide_integer_is_float &&
                     (digits.size() > 19 || (digits.size() == 19 && digits > "9223372036854775807")) &&
                     digits.find_first_not_of("0123456789") == std::string_view::npos);
  return real && cast_refusal(source, target, e, source_text) == Refusal::DecimalCastOfFraction;
}

bool decimal_cast_as_double(Dialect source, Dialect target, const Expr& e, SourceText source_text) {
  const auto* c = std::get_if<Expr::Cast>(&under_signs(e).v);
  return c != nullptr && decimal_cast_as_double(source, target, *c, source_text);
}

std::optional<Refusal> cast_refusal(Dialect source, Dialect target, const Expr::Cast& e, SourceText source_text) {
  if (e.try_cast || !engines_differ(source, target)) return std::nullopt;
  const TargetArithmeticFacts& s = target_arithmetic_facts(source);
  const TargetArithmeticFacts& t = target_arithmetic_facts(target);
  // (the empty string's bit string of a varying length, of no bits; a
  // BIT(n)'s is n zero bits)
  if (const auto* bit = std::get_if<DataType::Bit>(&e.data_type->v);
      bit != nullptr && bit->varying && target_type_facts(target).bit_strings_not_empty &&
      !target_type_facts(source).bit_strings_not_empty) {
    const Literal* string = string_literal(*e.expr);
    if (string != nullptr && span_text(string->meta.span, source_text) == "''") return Refusal::EmptyBitString;
  }
  // a number whose bits the source's cast gives, of any type (duckdb's of a
  // DOUBLE, a HUGEINT), where the target's takes its 4- and 8-byte integers
  // alone (IntegerBits writes those)
  if (std::holds_alternative<DataType::Bit>(e.data_type->v) &&
      target_type_facts(source).bit_of_integer == BitOfInteger::EveryBit &&
      target_type_facts(target).bit_of_integer == BitOfInteger::LastBits) {
    const ValueClass c = value_class(source, *e.expr, source_text);
    if (c.fraction() ||
        (c.is(ValueKind::Integer) && (c.width > 8 || integer_literal_past_64_bits(*e.expr, source_text))))
      return Refusal::NoBitsOfNumber;
  }
  // a float, or a decimal the text shows no digits of, cast to the source's
  // JSON of its text, where the target's JSON is read from text, whose text
  // of the number is its own (postgres's 10 of duckdb's 10.0: JsonOfNumberText
  // writes the rest)
  if (std::holds_alternative<DataType::Json>(e.data_type->v) && target_type_facts(source).json_of_number_is_its_text &&
      target_type_facts(target).json_of_text_alone) {
    const ValueClass c = value_class(source, *e.expr, source_text);
    if (c.is(ValueKind::Float) || (c.is(ValueKind::Decimal) && !decimal_literal_under_signs(*e.expr)))
      return Refusal::FloatTextOtherwise;
  }
  if (std::holds_alternative<DataType::Decimal>(e.data_type->v)) {
    const Literal* string = string_literal(*e.expr);
    // an infinity or NaN of an unbounded NUMERIC (postgres's 'inf'), a
    // string the target's NUMERIC affinity keeps as text, which its
    // arithmetic reads as 0
    // (an infinity word is written as the target's infinity, where
    // cast_string_number gives it)
    if (string != nullptr && types_by_affinity(target) && !types_by_affinity(source) &&
        infinity_or_nan_string(span_text(string->meta.span, source_text)) &&
        !cast_string_number(source, target, e, source_text)) {
      const std::optional<DecimalDefault>& read = target_type_facts(source).default_decimal;
      if (read && read->unbounded) return Refusal::NumberOfString;
    }
    const std::optional<StringNumber> n =
        string != nullptr ? string_number(source, *string, span_text(string->meta.span, source_text)) : std::nullopt;
    if (!s.decimal_casts_keep_value || !t.decimal_casts_round ||
        (!value_class(source, *e.expr, source_text).may_be_fraction() && !(n && n->fraction)))
      return std::nullopt;
    // a literal of no more digits after the point than the scale keeps its
    // number in both
    const auto& d = std::get<DataType::Decimal>(e.data_type->v);
    const Expr& inner = under_float_casts(source, *e.expr, source_text);
    const auto* l = std::get_if<Expr::Literal>(&inner.v);
    if (l != nullptr && std::holds_alternative<LiteralKind::Null>(l->literal.kind.v)) return std::nullopt;
    // a string's number as the source reads it ('12' of CAST('12' AS REAL))
    const Literal* inner_string = string_literal(inner);
    const std::optional<StringNumber> inner_number =
        inner_string == string ? n
        : inner_string != nullptr ? string_number(source, *inner_string, span_text(inner_string->meta.span, source_text))
                                  : std::nullopt;
    if (inner_string != nullptr && !inner_number) l = nullptr;
    const std::string_view digits = inner_string != nullptr && inner_number ? inner_number->digits : std::string_view{};
    // without a precision the target's own default is the type (the
    // source's NUMERIC is an affinity): postgres's unbounded NUMERIC rounds
    // nothing, duckdb's DECIMAL(18, 3) a literal of more than 3 decimals
    const std::optional<DecimalDefault> read = target_type_facts(target).default_decimal;
    if (!d.precision && read && read->unbounded) return std::nullopt;
    if (l != nullptr && !d.precision && read && literal_within(l->literal, digits, read->precision, read->scale, source_text))
      return std::nullopt;
    if (l != nullptr && d.precision) {
      std::string_view text = span_text(l->literal.meta.span, source_text);
      if (inner_string != nullptr) text = digits;
      if (digits_within(text, *d.precision, d.scale.value_or(0))) return std::nullopt;
    }
    return Refusal::DecimalCastOfFraction;
  }
  // sqlite's cast to a name of its NUMERIC affinity (STRING, MONEY) makes 0
  // of a string that spells no number, which the target's NUMERIC refuses
  if (const std::optional<DataType> meant = affinity_type(source, *e.data_type, source_text);
      meant && std::holds_alternative<DataType::Decimal>(meant->v)) {
    const Literal* l = string_literal(*e.expr);
    if (l != nullptr && !string_number(source, *l, span_text(l->meta.span, source_text)) &&
        !cast_string_number(source, target, e, source_text))
      return Refusal::NumberOfString;
  }
  if (s.integer_text_cast == IntegerTextCast::Unknown || t.integer_text_cast == IntegerTextCast::Unknown ||
      s.integer_text_cast == t.integer_text_cast)
    return std::nullopt;
  bool integer = false;
  const std::string_view text = unplain_number_string(source, e, source_text, integer);
  if (text.empty()) return std::nullopt;
  // (digits alone, past 18 of them: every engine's cast reads that integer,
  // or refuses it past its range, but sqlite's, which makes its largest)
  if (integer && !types_by_affinity(source) && digits_only_string(text)) return std::nullopt;
  // (an infinity word both read as the infinity)
  if (!integer && infinity_word(text) && reads_infinity_word(s.integer_text_cast) &&
      reads_infinity_word(t.integer_text_cast))
    return std::nullopt;
  // the number the source's cast reads, written for it (StringAsCastNumber)
  if (cast_string_number(source, target, e, source_text)) return std::nullopt;
  return Refusal::NumberOfString;
}

}  // namespace korvel

namespace korvel {

std::optional<std::string_view> saturated_integer(Dialect source, const Expr& e, SourceText source_text,
                                                  bool float_casts) {
  if (!target_arithmetic_facts(source).integer_cast_saturates) return std::nullopt;
  bool negative = false;
  const Expr* at = &e;
  for (int depth = 0; depth < 16; ++depth) {
    if (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) {
      if (u->op != UnaryOperator::Minus && u->op != UnaryOperator::Plus) return std::nullopt;
      negative ^= u->op == UnaryOperator::Minus;
      at = u->expr.get();
    } else if (const auto* c = std::get_if<Expr::Cast>(&at->v); c != nullptr && float_casts && !c->try_cast) {
      const WordClass kind = type_word_class(source, *c->data_type, source_text).kind;
      if (kind != WordClass::Float && kind != WordClass::Numeric && kind != WordClass::Decimal) return std::nullopt;
      at = c->expr.get();
    } else {
      break;
    }
  }
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  if (l == nullptr || (!std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) &&
                       !std::holds_alternative<LiteralKind::Float>(l->literal.kind.v)))
    return std::nullopt;
  const std::string digits(literal_span_text(l->literal, source_text));
  // (decimal digits, a point and an exponent: no hex integer)
  if (digits.empty() || digits.find_first_not_of("0123456789.eE+-") != std::string::npos) return std::nullopt;
  if (!(std::strtod(digits.c_str(), nullptr) >= 9223372036854775808.0)) return std::nullopt;
  return negative ? std::string_view("-9223372036854775808") : std::string_view("9223372036854775807");
}

namespace {

// The number of a literal under signs, the cast's operand, or of a string
// of a plain decimal number without an exponent, spaces around it and a
// sign at its digits (what postgres's money input and sqlite's NUMERIC
// affinity read alike: ' 7 ' and ' -7 ' are $7.00 and -$7.00, 7 and -7;
// ' - 7' only postgres's): nothing past 10^13, where a double's cents are
// no longer exact.
std::optional<double> cents_value(const Expr& e, SourceText text, bool string) {
  const Expr& at = string ? e : under_signs(e);
  const auto* l = std::get_if<Expr::Literal>(&at.v);
  if (l == nullptr || std::holds_alternative<LiteralKind::String>(l->literal.kind.v) != string) return std::nullopt;
  const std::string_view spelt = span_text(l->literal.meta.span, text);
  if (string && spelt.find_first_of("eE") != std::string_view::npos) return std::nullopt;
  std::optional<double> v = literal_double(l->literal, spelt, string);
  if (!v || std::fabs(*v) >= 1e13) return std::nullopt;
  if (&at != &e)
    for (const Expr* s = &e; s != &at; s = std::get<Expr::UnaryOp>(s->v).expr.get())
      if (std::get<Expr::UnaryOp>(s->v).op == UnaryOperator::Minus) *v = -*v;
  return v;
}

int order_of_values(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }

OwnTypeUse own_type_use_of(const Expr::BinaryOp& b, const Expr::Cast& cast, const Expr& other, bool left,
                           SourceText text) {
  // (the cast's operand a number, or a string of one: the money input and
  // sqlite's NUMERIC affinity read the same number of it)
  std::optional<double> x = cents_value(*cast.expr, text, false);
  if (!x) x = cents_value(*cast.expr, text, true);
  const std::optional<double> y = cents_value(other, text, true);
  if (!x || !y) return OwnTypeUse::None;
  // (of whole numbers, whose cents are exact)
  if (b.op.code == opcode::Divide)
    return left && *y != 0 && std::trunc(*x) == *x && std::trunc(*y) == *y ? OwnTypeUse::Divided : OwnTypeUse::None;
  switch (b.op.code) {
    case opcode::Eq: case opcode::NotEq: case opcode::Lt: case opcode::LtEq: case opcode::Gt: case opcode::GtEq: break;
    default: return OwnTypeUse::None;
  }
  // the source's values are of whole cents, rounded: alike where either
  // cent next to each number gives the order of the numbers
  const int order = order_of_values(*x, *y);
  for (const double cx : {std::floor(*x * 100) / 100, std::ceil(*x * 100) / 100})
    for (const double cy : {std::floor(*y * 100) / 100, std::ceil(*y * 100) / 100})
      if (order_of_values(cx, cy) != order) return OwnTypeUse::None;
  return OwnTypeUse::Compared;
}

}  // namespace

namespace {

// Whether the string literal `l` spells no integer (blanks, a sign and
// digits), which the target's integer would refuse to read.
bool no_integer_string(const Literal& l, SourceText text) {
  std::string_view s = span_text(l.meta.span, text);
  if (s.size() < 2 || s.front() != '\'') return true;
  s = s.substr(1, s.size() - 2);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  return s.empty() || s.find_first_not_of("0123456789") != std::string_view::npos;
}

}  // namespace

NullBesideStrings null_beside_strings(const Expr* item, const Expr::Cast& cast, bool of_no_type, bool as_text,
                                      SourceText source_text) {
  if ((!of_no_type && !as_text) || !is_null_literal(*cast.expr)) return NullBesideStrings::None;
  // the form of the item that holds the NULL as a branch
  const Expr* form = nullptr;
  const Expr* self = nullptr;
  walk_item(item, [&](const Expr& e, const auto& push) {
    if (branching_form(e, source_text)) {
      any_branch(e, [&](const Expr& b) {
        if (std::get_if<Expr::Cast>(&b.v) == &cast) self = &b;
        return self != nullptr;
      });
      if (self != nullptr) {
        form = &e;
        return true;
      }
      any_branch(e, [&](const Expr& b) {
        push(&b);
        return false;
      });
    } else if (const auto* b = std::get_if<Expr::BinaryOp>(&e.v)) {
      push(b->left.get());
      push(b->right.get());
    } else if (const auto* u = std::get_if<Expr::UnaryOp>(&e.v)) {
      push(u->expr.get());
    } else if (const auto* c = std::get_if<Expr::Cast>(&e.v)) {
      push(c->expr.get());
    }
    return false;
  });
  if (form == nullptr) return NullBesideStrings::None;
  // its other branches: strings (one of no integer?), NULL literals, NULLs
  // the text shows
  bool string = false, no_integer = false, strings_and_null_literals = true, strings_and_nulls = true;
  any_branch(*form, [&](const Expr& b) {
    if (&b == self) return false;
    if (const Literal* l = string_literal(b)) {
      string = true;
      no_integer = no_integer || no_integer_string(*l, source_text);
    } else {
      strings_and_null_literals = strings_and_null_literals && is_null_literal(b);
      strings_and_nulls = strings_and_nulls && shown_null(b, source_text);
    }
    return false;
  });
  if (of_no_type && form == item && !nullif_form(*item, source_text) && string && strings_and_nulls)
    return NullBesideStrings::OfNoType;
  if (as_text && string && strings_and_null_literals && no_integer) return NullBesideStrings::AsText;
  return NullBesideStrings::None;
}

OwnTypeUse own_type_value_use(const Expr* item, const void* of, SourceText source_text) {
  OwnTypeUse use = OwnTypeUse::None;
  walk_item(item, [&](const Expr& e, const auto& push) {
    if (const auto* u = std::get_if<Expr::UnaryOp>(&e.v)) {
      if (u->op == UnaryOperator::Not) push(u->expr.get());
      return false;
    }
    const auto* b = std::get_if<Expr::BinaryOp>(&e.v);
    if (b == nullptr) return false;
    for (int side = 0; side < 2; ++side) {
      const auto* c = std::get_if<Expr::Cast>(&(side == 0 ? *b->left : *b->right).v);
      if (c != nullptr && !c->try_cast && static_cast<const void*>(c->data_type.get()) == of) {
        use = own_type_use_of(*b, *c, side == 0 ? *b->right : *b->left, side == 0, source_text);
        return true;
      }
    }
    push(b->left.get());
    push(b->right.get());
    return false;
  });
  return use;
}

}  // namespace korvel
