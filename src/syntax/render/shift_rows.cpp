// The refusal of a shift the target computes otherwise than the source:
// each engine's width of the integer shifted and its rule for a count
// outside that width (shift_rows.h).
#include "syntax/render/shift_rows.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/text_number_rows.h"
#include "syntax/render/text_numbers.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {
using namespace value_row_parts;

namespace {

// The width in bits the engine gives the integer shifted: a literal's
// (sqlite's 64, postgres's and duckdb's 32 within nine digits), a cast's;
// 0 where the text does not show it.
int integer_bits(Dialect dialect, const Expr& e, SourceText source) {
  const ValueClass c = value_class(dialect, e, source);
  return c.is(ValueKind::Integer) && c.width != 0 ? c.width * 8 : 0;
}

// What `v` shifted by `c` is in a `bits`-wide integer of an engine that
// shifts so (ShiftCount); nothing where the engine refuses it. A masked
// shift of a 2-byte integer is of its 4-byte one, cut to 16 bits
// (postgres's CAST(32767 AS SMALLINT) << 2 is -4, << 33 shifts by 1).
std::optional<int64_t> shifted(ShiftCount how, int bits, int64_t v, int64_t c, bool left) {
  const auto wrap = [&](uint64_t x) -> int64_t {
    if (bits == 16) return static_cast<int64_t>(static_cast<int16_t>(static_cast<uint16_t>(x)));
    return bits == 32 ? static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(x))) : static_cast<int64_t>(x);
  };
  switch (how) {
    case ShiftCount::Reversing:
      if (c < 0) {
        c = -c;
        left = !left;
      }
      if (c >= 64) return left ? 0 : (v < 0 ? -1 : 0);
      return left ? static_cast<int64_t>(static_cast<uint64_t>(v) << c) : v >> c;
    case ShiftCount::Masked:
      c &= (bits < 32 ? 32 : bits) - 1;
      return left ? wrap(static_cast<uint64_t>(v) << c) : wrap(static_cast<uint64_t>(v >> c));
    case ShiftCount::Checked: {
      if (!left) return c < 0 || c >= bits ? 0 : v >> c;
      if (v < 0 || c < 0 || c >= bits) return std::nullopt;
      const int64_t top = bits == 32 ? INT32_MAX : INT64_MAX;
      if (v != 0 && v > (top >> c)) return std::nullopt;
      return v << c;
    }
    case ShiftCount::Unknown: break;
  }
  return std::nullopt;
}

// Whether `e` is a negative number under casts an engine of types by
// affinity keeps the sign through, of any type (sqlite's CAST(-7 AS TEXT),
// CAST('-7' AS DECIMAL) and CAST(-7.5 AS BLOB) shift as -7): a number
// literal under a minus of 1 or more, or a string of a negative integer.
bool negative_under_casts(Dialect source, const Expr& e, SourceText text) {
  if (!types_by_affinity(source)) return false;
  const Expr* at = &e;
  while (const auto* c = std::get_if<Expr::Cast>(&at->v)) {
    if (c->try_cast) return false;
    at = c->expr.get();
  }
  if (const Literal* l = string_literal(*at)) {
    const std::optional<StringNumber> n = string_number(source, *l, span_text(l->meta.span, text));
    return n && std::strtoll(string_integer_text(*n).c_str(), nullptr, 10) < 0;
  }
  bool negative = false;
  const Literal* l = literal_under_minus(*at, negative);
  if (l == nullptr || !negative) return false;
  const std::optional<double> x = literal_double(*l, span_text(l->meta.span, text), false);
  return x && *x >= 1;
}

// The 64-bit integer a number literal under signs is in an engine of 64-bit
// integer literals whose integer cast saturates, past small_integer_value's
// range: 19 digits within the range (-9223372036854775808 with its minus),
// or a float or wider literal the cast makes the nearest bound (sqlite's
// CAST(1e20 AS INT) is 9223372036854775807); nothing in another engine.
std::optional<int64_t> wide_shifted_value(Dialect source, const Expr& e, SourceText text) {
  if (!target_arithmetic_facts(source).integer_cast_saturates) return std::nullopt;
  bool negative = false;
  const Literal* l = literal_under_minus(e, negative);
  if (l == nullptr || (!std::holds_alternative<LiteralKind::Integer>(l->kind.v) &&
                       !std::holds_alternative<LiteralKind::Float>(l->kind.v)))
    return std::nullopt;
  const std::string_view digits = span_text(l->meta.span, text);
  if (digits.size() == 19 && digits.find_first_not_of("0123456789") == std::string_view::npos) {
    const unsigned long long v = std::strtoull(std::string(digits).c_str(), nullptr, 10);
    if (v <= static_cast<unsigned long long>(INT64_MAX)) return negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
    if (negative && v == static_cast<unsigned long long>(INT64_MAX) + 1) return INT64_MIN;
  }
  const std::optional<double> x = literal_double(*l, digits, false);
  if (!x || !(*x >= 9223372036854775808.0)) return std::nullopt;
  return negative ? INT64_MIN : INT64_MAX;
}

// The integer a cast to an integer type of an engine of exact casts makes of
// the number literal `e` (under signs) shows: of up to 19 digits within 64
// bits, or of a fraction's, rounded half away from zero; nothing past them.
std::optional<int64_t> integer_of_cast_literal(const Expr& e, SourceText text) {
  bool negative = false;
  const auto* l = std::get_if<Expr::Literal>(&under_signs_counted(e, negative).v);
  if (l == nullptr) return std::nullopt;
  const std::string digits(span_text(l->literal.meta.span, text));
  if (digits.empty() || digits.size() > 19) return std::nullopt;
  if (std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v)) {
    if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    errno = 0;
    const long long v = std::strtoll(digits.c_str(), nullptr, 10);
    if (errno == ERANGE) return std::nullopt;
    return negative ? -v : v;
  }
  // (of no exponent, whose literal each engine reads as an exact number)
  if ((!std::holds_alternative<LiteralKind::Decimal>(l->literal.kind.v) &&
       !std::holds_alternative<LiteralKind::Float>(l->literal.kind.v)) ||
      digits.find_first_of("eE") != std::string::npos)
    return std::nullopt;
  const double v = std::strtod(digits.c_str(), nullptr);
  if (!(v < 9007199254740992.0)) return std::nullopt;
  const int64_t rounded = std::llround(v);
  return negative ? -rounded : rounded;
}

}  // namespace

std::optional<Refusal> shift_refusal(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText text) {
  const ShiftCount s = target_arithmetic_facts(source).shift_count;
  const ShiftCount t = target_arithmetic_facts(target).shift_count;
  if (s == ShiftCount::Unknown || t == ShiftCount::Unknown || s == t) return std::nullopt;
  // (a string's number as the source's bit operators take it, '-2.5' and
  // '-2' both -2, where its arithmetic reads one)
  // (postgres's string of an integer's digits takes the other operand's
  // integer type: '-7' << 2 shifts -7)
  const bool typed_strings = target_arithmetic_facts(source).strings_take_operand_type;
  const auto shown_integer = [&](const Expr& x) -> std::optional<int64_t> {
    const Literal* l = string_literal(x);
    if (l == nullptr) return small_integer_value(x, text);
    const std::string_view spelt = span_text(l->meta.span, text);
    if (typed_strings && plain_integer_string(spelt))
      return std::strtoll(std::string(*unsigned_string_body(spelt)).c_str(), nullptr, 10) *
             (spelt[spelt.find_first_not_of("' ")] == '-' ? -1 : 1);
    const std::optional<StringNumber> n = string_number(source, *l, span_text(l->meta.span, text));
    if (!n) return std::nullopt;
    return std::strtoll(string_integer_text(*n).c_str(), nullptr, 10);
  };
  const std::optional<int64_t> count = shown_integer(*e.right);
  if (!count) return std::nullopt;  // a count the text does not show
  int source_bits = integer_bits(source, *e.left, text);
  // the target's width of the text written: a literal widened to a BIGINT
  // (target_forms.h), else its own reading
  int target_bits = shifted_literal_widened(source, target) && shifted_integer_literal(e) != nullptr
                        ? 64
                        : integer_bits(target, *e.left, text);
  // a string the source's bit operators take as its 64-bit integer (sqlite:
  // '7' << 40 is 7696581394432), written as the target's BIGINT of it where
  // the count is within 64 bits (the row of text as a number), else as the
  // integer literal, of the target's width of that
  if (source_bits == 0 && string_literal(*e.left) != nullptr) {
    if (const std::optional<int64_t> v = shown_integer(*e.left)) {
      // (of the count's 4-byte integer where the string takes its type)
      source_bits = typed_strings && integer_bits(source, *e.right, text) == 32 ? 32 : 64;
      const bool narrow = target_reading_facts(target).integer_literals_32_bit && *v >= INT32_MIN && *v <= INT32_MAX;
      target_bits = (*count >= 0 && *count < 64) || !narrow ? 64 : 32;
    }
  }
  const bool left = e.op.code == opcode::BitwiseShiftLeft;
  // a cast to text the source's bit operators take as the 64-bit integer of
  // its leading digits (sqlite's CAST(9223372036854775807 AS TEXT) << 2 is
  // -4), written as the target's BIGINT of it by a count within 64 bits
  // (text_arithmetic.h)
  if (source_bits == 0 && *count >= 0 && *count < 64 && std::holds_alternative<Expr::Cast>(e.left->v))
    if (const std::optional<TextNumber> n = shown_text_number(source, *e.left, text, TextNumberPlace::Shifted);
        n && n->integer) {
      const std::optional<int64_t> meant = shifted(s, 64, n->whole, *count, left);
      return meant && shifted(t, 64, n->whole, *count, left) != meant ? std::optional<Refusal>(Refusal::ShiftOtherwise)
                                                                      : std::nullopt;
    }
  // the number shifted: a literal, or one cast to the integer type, which
  // is written as the target's type of the source's width (its one
  // integer's, sqlite's 64 bits)
  const Expr* shifted_operand = e.left.get();
  std::optional<int64_t> cast_value;
  if (const auto* c = std::get_if<Expr::Cast>(&shifted_operand->v); c != nullptr && source_bits != 0) {
    shifted_operand = c->expr.get();
    if (target_bits != 0) target_bits = target_type_facts(target).one_integer_type ? 64 : source_bits;
    // (a source of one integer type has each of its integer casts written
    // as the target's 64-bit integer, of a name the target has none of too:
    // sqlite's CAST(x AS INT256), duckdb's BIGINT)
    else if (target_type_facts(source).one_integer_type) target_bits = 64;
    // (a literal past 18 digits within 64 bits, or a fraction, which an
    // engine of exact casts rounds half away from zero: postgres's and
    // duckdb's CAST(-7.5 AS SMALLINT) is -8)
    if (!types_by_affinity(source)) cast_value = integer_of_cast_literal(*shifted_operand, text);
  }
  std::optional<int64_t> value = cast_value ? cast_value : shown_integer(*shifted_operand);
  if (!value && source_bits != 0 && target_bits != 0 && string_literal(*shifted_operand) == nullptr)
    value = wide_shifted_value(source, *shifted_operand, text);
  if (value && source_bits != 0 && target_bits != 0) {
    // both engines' results of the two numbers
    const std::optional<int64_t> meant = shifted(s, source_bits, *value, *count, left);
    if (!meant) return std::nullopt;  // the source refuses it too
    const std::optional<int64_t> got = shifted(t, target_bits, *value, *count, left);
    return got == meant ? std::nullopt : std::optional<Refusal>(Refusal::ShiftOtherwise);
  }
  // (a negative number shown under casts, where one engine's left shift of
  // a negative number fails: duckdb's "Cannot left-shift negative number")
  if (left && shifted(s, 64, -1, *count, true).has_value() != shifted(t, 64, -1, *count, true).has_value() &&
      negative_under_casts(source, *e.left, text))
    return Refusal::ShiftOtherwise;
  if (*count < 0) return Refusal::ShiftOtherwise;
  const int bits = source_bits < target_bits ? source_bits : target_bits;
  if (bits != 0 && *count >= bits) return Refusal::ShiftOtherwise;
  return std::nullopt;
}

bool count_within_width(Dialect source, const Expr& count, SourceText source_text) {
  if (const std::optional<TextNumber> n = shown_text_number(source, count, source_text, TextNumberPlace::Bits))
    return n->whole >= 0 && n->whole < 64;
  if (const std::optional<int64_t> digits = shown_text_digits(source, count, source_text))
    return *digits >= 0 && *digits < 64;
  const auto* l = std::get_if<Expr::Literal>(&count.v);
  if (l == nullptr || !std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v)) return false;
  const std::string_view digits = literal_span_text(l->literal, source_text);
  return !digits.empty() && digits.size() <= 2 && digits.find_first_not_of("0123456789") == std::string_view::npos &&
         (digits.size() == 1 || digits < "64");
}

}  // namespace korvel
