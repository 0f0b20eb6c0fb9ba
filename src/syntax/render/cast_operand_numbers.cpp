// The literal a cast's operand is written as (cast_operand_numbers.h).
#include "syntax/render/cast_operand_numbers.h"

#include <cstdint>
#include <string_view>

#include "syntax/render/cast_literal_texts.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/text_numbers.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/value_rows.h"

namespace korvel {

std::optional<std::string> wrapped_unsigned(Dialect source, const Expr::Cast& e, SourceText source_text) {
  const auto* m = std::get_if<DataType::NumericModifier>(&e.data_type->v);
  if (m == nullptr || m->signedness != Signedness::Unsigned || e.try_cast ||
      !target_type_facts(source).unsigned_cast_wraps_64)
    return std::nullopt;
  if (m->element.get() != nullptr && !std::holds_alternative<DataType::Integer>(m->element->v)) return std::nullopt;
  bool negative = false;
  const Literal* l = value_row_parts::literal_under_minus(*e.expr, negative);
  if (l == nullptr || !negative || !std::holds_alternative<LiteralKind::Integer>(l->kind.v)) return std::nullopt;
  // (of |n| up to 2^63, the least BIGINT's, whose literal mysql reads as
  // that BIGINT; past it a DECIMAL, which the cast refuses)
  const std::string_view digits = value_row_parts::span_text(l->meta.span, source_text);
  if (digits.empty() || digits.size() > 19 || digits.find_first_not_of("0123456789") != std::string_view::npos ||
      (digits.size() == 19 && digits > "9223372036854775808"))
    return std::nullopt;
  uint64_t magnitude = 0;
  for (const char c : digits) magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
  if (magnitude == 0) return std::nullopt;
  return std::to_string(UINT64_MAX - magnitude + 1);
}

namespace {
// mysql's cast to UNSIGNED of a negative integer literal, for a target whose
// unsigned integers hold their range exactly.
std::optional<std::string> wrapped_unsigned_64(Dialect source, Dialect target, const Expr::Cast& e,
                                               SourceText source_text) {
  if (!target_type_facts(target).fixed_width_integers_exact) return std::nullopt;
  return wrapped_unsigned(source, e, source_text);
}
}  // namespace

std::optional<std::string> cast_literal_operand(Dialect source, Dialect target, const Expr::Cast& e,
                                                SourceText source_text) {
  if (std::optional<std::string> number = cast_string_number(source, target, e, source_text)) return number;
  if (std::optional<std::string> literal = cast_operand_literal_text(source, target, e, source_text))
    return literal;
  if (!e.try_cast && target_type_facts(target).casts_no_number_to_bytes) [[unlikely]] {
    if (std::optional<std::string> number = blob_cast_number(source, target, e, source_text)) return number;
  }
  return wrapped_unsigned_64(source, target, e, source_text);
}

}  // namespace korvel
