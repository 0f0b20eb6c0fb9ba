// The literal a cast's operand is written as (cast_operand_numbers.h).
#include "syntax/render/cast_operand_numbers.h"

#include <cstdint>

#include "syntax/render/blob_numbers.h"
#include "syntax/render/cast_literal_texts.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_rows.h"

namespace korvel {

namespace {

// mysql's cast to UNSIGNED (of the word alone or of UNSIGNED INTEGER) of a
// negative integer literal under its minus: the integer plus 2^64.
std::optional<std::string> wrapped_unsigned_64(Dialect source, Dialect target, const Expr::Cast& e,
                                               SourceText source_text) {
  const auto* m = std::get_if<DataType::NumericModifier>(&e.data_type->v);
  if (m == nullptr || m->signedness != Signedness::Unsigned || e.try_cast ||
      !target_type_facts(source).unsigned_cast_wraps_64 || !target_type_facts(target).fixed_width_integers_exact)
    return std::nullopt;
  if (m->element.get() != nullptr && !std::holds_alternative<DataType::Integer>(m->element->v)) return std::nullopt;
  const std::optional<int64_t> n = small_integer_value(*e.expr, source_text);
  if (!n || *n >= 0) return std::nullopt;
  // (2^64 - |n|, of |n| within 62 bits)
  return std::to_string(UINT64_MAX - static_cast<uint64_t>(-*n) + 1);
}

}  // namespace

std::optional<std::string> cast_literal_operand(Dialect source, Dialect target, const Expr::Cast& e,
                                                SourceText source_text) {
  if (std::optional<std::string> number = cast_string_number(source, target, e, source_text)) return number;
  if (std::optional<std::string> bytes = number_bytes_text(source, target, e, source_text)) return bytes;
  if (!e.try_cast && target_type_facts(target).casts_no_number_to_bytes) [[unlikely]] {
    if (std::optional<std::string> text = cast_blob_characters(source, e, source_text, true))
      return "'" + *text + "'";
    if (std::optional<std::string> number = blob_cast_number(source, target, e, source_text)) return number;
  }
  return wrapped_unsigned_64(source, target, e, source_text);
}

}  // namespace korvel
