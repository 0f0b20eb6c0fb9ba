// The texts of literals a cast is written with: the bits of a string cast
// to a bit string, the decimal digits of a literal of an exponent, the text
// of a number made bytes (cast_literal_texts.h).
#include "syntax/render/cast_literal_texts.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "syntax/render/blob_numbers.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_row_parts.h"

namespace korvel {

std::optional<std::string> exponent_digits(std::string_view text, bool trailing_zeros) {
  const size_t e = text.find_first_of("eE");
  if (e == std::string_view::npos) return std::nullopt;
  std::string_view power = text.substr(e + 1);
  const bool below = !power.empty() && power.front() == '-';
  if (!power.empty() && (power.front() == '-' || power.front() == '+')) power.remove_prefix(1);
  if (power.empty() || power.size() > 2 || power.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  std::string digits;
  std::optional<size_t> point;
  for (char c : text.substr(0, e)) {
    if (c == '.' && !point) point = digits.size();
    else if (c >= '0' && c <= '9') digits += c;
    else return std::nullopt;
  }
  int shift = 0;
  for (char c : power) shift = shift * 10 + (c - '0');
  int64_t at = static_cast<int64_t>(point.value_or(digits.size())) + (below ? -shift : shift);
  if (digits.empty()) return std::nullopt;
  // zeros before the digits up to a 0 before the point, and after them up to it
  if (at < 1) {
    digits.insert(0, static_cast<size_t>(1 - at), '0');
    at = 1;
  }
  if (at > static_cast<int64_t>(digits.size())) digits.append(static_cast<size_t>(at) - digits.size(), '0');
  size_t lead = 0;
  while (lead + 1 < static_cast<size_t>(at) && digits[lead] == '0') ++lead;
  std::string number = digits.substr(lead, static_cast<size_t>(at) - lead);
  if (static_cast<size_t>(at) < digits.size()) {
    number += '.';
    number.append(digits, static_cast<size_t>(at));
    if (!trailing_zeros) {
      while (number.back() == '0') number.pop_back();
      if (number.back() == '.') number.pop_back();
    }
  }
  return number;
}

std::optional<std::string> exponent_as_decimal(std::string_view text) {
  std::optional<std::string> number = exponent_digits(text, true);
  if (number && number->size() > 39) return std::nullopt;
  return number;
}

// The bits of the string literal `text` (its quotes with it) as postgres's
// bit input reads them (binary digits, or after an x hex digits of four bits
// each), cut to `length` and, where not `varying`, padded with zeros to it
// (the empty string too: CAST('' AS BIT(3)) is '000'); nothing for a text of
// other characters, or for an empty bit string, which the rows of one judge.
std::optional<std::string> bits_of_length(std::string_view text, uint32_t length, bool varying) {
  if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') return std::nullopt;
  text = text.substr(1, text.size() - 2);
  std::string bits;
  if (!text.empty() && (text.front() == 'x' || text.front() == 'X')) {
    for (const char c : text.substr(1)) {
      const char lower = char(c | 0x20);
      const int v = c >= '0' && c <= '9' ? c - '0' : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
      if (v < 0) return std::nullopt;
      for (int b = 3; b >= 0; --b) bits.push_back((v >> b) & 1 ? '1' : '0');
    }
  } else {
    if (text.find_first_not_of("01") != std::string_view::npos) return std::nullopt;
    bits = text;
  }
  if (bits.size() > length) bits.resize(length);
  if (!varying && bits.size() < length) bits.append(length - bits.size(), '0');
  if (bits.empty()) return std::nullopt;
  return bits;
}

// The bits of `e`, a binary bit string (B'100'), as the source's BIT(count)
// keeps them (bits_of_length); none for another operand, or a count past 64.
std::optional<std::string> fitted_bits(const Expr& e, uint32_t count, SourceText source) {
  const auto* b = std::get_if<Expr::Literal>(&e.v);
  const auto* bits = b != nullptr ? std::get_if<LiteralKind::BitString>(&b->literal.kind.v) : nullptr;
  if (bits == nullptr || bits->radix != BitStringRadix::Binary || count == 0 || count > 64) return std::nullopt;
  std::string_view text = value_row_parts::span_text(b->literal.meta.span, source);
  text.remove_prefix(std::min<size_t>(1, text.size()));  // the B before the quote
  return bits_of_length(text, count, false);
}

namespace {

// Whether the digits `text` under a minus sign or none are past a signed
// 64-bit integer's range, where sqlite reads the literal as its REAL.
bool past_64_bits(std::string_view text, bool negative) {
  constexpr std::string_view MOST = "9223372036854775807", LEAST = "9223372036854775808";
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  const std::string_view bound = negative ? LEAST : MOST;
  return text.size() > bound.size() || (text.size() == bound.size() && text > bound);
}

}  // namespace

std::optional<std::string> number_bytes_text(Dialect source, Dialect target, const Expr::Cast& e, SourceText text_of) {
  if (!target_type_facts(target).casts_no_number_to_bytes || e.try_cast || !types_by_affinity(source))
    return std::nullopt;
  // (sqlite's text of the number: blob_numbers.h)
  const std::optional<std::string> text = cast_blob_characters(source, e, text_of, true);
  if (!text) return std::nullopt;
  return "'" + *text + "'";
}

std::optional<std::string> wrapped_signed_text(Dialect source, Dialect target, const Expr::Cast& e,
                                               SourceText text_of) {
  if (!target_type_facts(source).signed_cast_wraps_unsigned_literal ||
      target_type_facts(target).signed_cast_wraps_unsigned_literal || e.try_cast)
    return std::nullopt;
  const auto* m = std::get_if<DataType::NumericModifier>(&e.data_type->v);
  const auto* l = std::get_if<Expr::Literal>(&e.expr->v);
  if (m == nullptr || m->signedness != Signedness::Signed || l == nullptr ||
      !std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v))
    return std::nullopt;
  const std::string_view text = value_row_parts::span_text(l->literal.meta.span, text_of);
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string_view::npos ||
      !past_64_bits(text, false))
    return std::nullopt;
  const std::string digits(text);
  errno = 0;
  const unsigned long long v = std::strtoull(digits.c_str(), nullptr, 10);
  if (errno == ERANGE) return std::nullopt;
  // (its two's complement: v - 2^64, of v from 2^63)
  return std::to_string(-static_cast<long long>(~v) - 1);
}

std::optional<std::string> truncated_integer_text(Dialect source, Dialect target, const Expr::Cast& e,
                                                  SourceText text_of) {
  if (!target_arithmetic_facts(source).integer_cast_truncates ||
      target_arithmetic_facts(target).integer_cast_truncates || e.try_cast)
    return std::nullopt;
  bool negative = false;
  const Literal* l = value_row_parts::literal_under_minus(*e.expr, negative);
  if (l == nullptr || !(std::holds_alternative<LiteralKind::Decimal>(l->kind.v) ||
                        std::holds_alternative<LiteralKind::Float>(l->kind.v)) ||
      type_word_class(source, *e.data_type, text_of).kind != WordClass::Integer)
    return std::nullopt;
  const std::optional<double> read = value_row_parts::whole_strtod(value_row_parts::span_text(l->meta.span, text_of));
  // (past 2^62 the saturating rows decide: IntegerCastSaturated)
  if (!read || !(*read < 4.6e18)) return std::nullopt;
  const double v = *read;
  // (a fraction below a half rounds to the same integer: kept as it stands;
  // but past 2^52 the double holds no fraction of the digits, and the
  // target rounds the digits: 9007199254740992.7 is 9007199254740992 there)
  const long long whole = static_cast<long long>(v);
  if (v < 4503599627370496.0 && std::fabs(v - static_cast<double>(whole)) < 0.5) return std::nullopt;
  return std::to_string(negative ? -whole : whole);
}

std::optional<std::string> cast_operand_literal_text(Dialect source, Dialect target, const Expr::Cast& e,
                                                     SourceText text_of) {
  if (std::optional<std::string> bytes = number_bytes_text(source, target, e, text_of)) return bytes;
  if (std::optional<std::string> whole = truncated_integer_text(source, target, e, text_of)) return whole;
  return wrapped_signed_text(source, target, e, text_of);
}

}  // namespace korvel
