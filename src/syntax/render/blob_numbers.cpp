// The number an engine of types by affinity reads of a blob the tree shows
// (blob_numbers.h).
#include "syntax/render/blob_numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "syntax/render/facts/type_facts.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/shown_literals.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_row_parts.h"

namespace korvel {

namespace {

using value_row_parts::span_text;

// The characters of the hexadecimal literal `e` (X'4142' is 'AB'), of
// printable ASCII bytes alone; nothing for another form.
std::optional<std::string> hex_characters(const Expr& e, SourceText source_text) {
  const auto* l = std::get_if<Expr::Literal>(&e.v);
  const auto* bits = l != nullptr ? std::get_if<LiteralKind::BitString>(&l->literal.kind.v) : nullptr;
  if (bits == nullptr || bits->radix != BitStringRadix::Hex) return std::nullopt;
  const std::string_view written = span_text(l->literal.meta.span, source_text);
  if (written.size() < 3 || (written[0] | 0x20) != 'x' || written[1] != '\'' || written.back() != '\'' ||
      (written.size() - 3) % 2 != 0)
    return std::nullopt;
  std::string characters;
  for (size_t k = 2; k + 1 < written.size(); k += 2) {
    int c = 0;
    for (const char h : written.substr(k, 2)) {
      const int digit = h >= '0' && h <= '9' ? h - '0' : (h | 0x20) >= 'a' && (h | 0x20) <= 'f' ? (h | 0x20) - 'a' + 10 : -1;
      if (digit < 0) return std::nullopt;
      c = c * 16 + digit;
    }
    if (c < 0x20 || c > 0x7e) return std::nullopt;
    characters += static_cast<char>(c);
  }
  return characters;
}

// sqlite's text of the number literal `e` under a minus sign: an integer's
// digits within 64 bits (no leading zero but 0 itself), TRUE's 1 and FALSE's
// 0 (and a comparison's the text decides: 1 < 2 is 1), else its REAL's, 15
// significant digits that always show a point ('10.0', '1.0e+20',
// '1.5e-07'; 0 is '0.0').
std::optional<std::string> number_characters(const Expr& e, SourceText source_text) {
  if (std::holds_alternative<Expr::BinaryOp>(e.v)) {
    const std::optional<bool> truth = shown_condition(e, source_text);
    if (!truth) return std::nullopt;
    return std::string(*truth ? "1" : "0");
  }
  bool negative = false;
  const Literal* l = value_row_parts::literal_under_minus(e, negative);
  if (l == nullptr) return std::nullopt;
  if (const auto* truth = std::get_if<LiteralKind::Boolean>(&l->kind.v)) {
    if (negative) return std::nullopt;
    return std::string(truth->value ? "1" : "0");
  }
  const std::string_view written = span_text(l->meta.span, source_text);
  if (written.empty()) return std::nullopt;
  if (std::holds_alternative<LiteralKind::Integer>(l->kind.v)) {
    if (written.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    if (written == "0") return std::string("0");
    if (written.front() == '0') return std::nullopt;
    const bool within = written.size() < 19 || (written.size() == 19 && written <= "9223372036854775807") ||
                        (negative && written == "9223372036854775808");
    if (within) return (negative ? std::string("-") : std::string()) + std::string(written);
  } else if (!std::holds_alternative<LiteralKind::Decimal>(l->kind.v) &&
             !std::holds_alternative<LiteralKind::Float>(l->kind.v)) {
    return std::nullopt;
  }
  // (the double of the digits, of any length; a denormal's too, which
  // sqlite writes alike: 9.99988867182683e-321)
  const std::string held(written);
  char* end = nullptr;
  const double x = std::strtod(held.c_str(), &end);
  if (end != held.c_str() + held.size() || !std::isfinite(x)) return std::nullopt;
  if (x == 0) return std::string("0.0");
  char digits[40];
  std::snprintf(digits, sizeof digits, "%.15g", negative ? -x : x);
  std::string text(digits);
  if (text.find('.') == std::string::npos) {
    const size_t e_at = text.find('e');
    text.insert(e_at == std::string::npos ? text.size() : e_at, ".0");
  }
  return text;
}

// Whether `source`'s engine reads a blob's bytes as text in arithmetic and
// types by affinity (sqlite).
bool reads_blobs_as_text(Dialect source) {
  return types_by_affinity(source) && target_arithmetic_facts(source).arithmetic_reads_digit_strings;
}

}  // namespace

std::optional<std::string> cast_blob_characters(Dialect source, const Expr::Cast& c, SourceText source_text,
                                                bool numbers_only) {
  if (!reads_blobs_as_text(source) || c.try_cast || type_word_class(source, *c.data_type, source_text).kind != WordClass::Bytes)
    return std::nullopt;
  if (const Literal* s = value_row_parts::string_literal(*c.expr)) {
    if (numbers_only) return std::nullopt;
    const std::string_view written = span_text(s->meta.span, source_text);
    if (written.size() < 2 || written.front() != '\'' || written.back() != '\'') return std::nullopt;
    const std::string_view inside = written.substr(1, written.size() - 2);
    if (inside.find_first_of("'\\") != std::string_view::npos) return std::nullopt;
    return std::string(inside);
  }
  if (std::optional<std::string> hex = hex_characters(*c.expr, source_text)) {
    if (numbers_only) return std::nullopt;
    return hex;
  }
  return number_characters(*c.expr, source_text);
}

std::optional<std::string> shown_blob_characters(Dialect source, const Expr& e, SourceText source_text) {
  if (!reads_blobs_as_text(source)) return std::nullopt;
  if (const auto* c = std::get_if<Expr::Cast>(&e.v)) return cast_blob_characters(source, *c, source_text, false);
  return hex_characters(e, source_text);
}

}  // namespace korvel
