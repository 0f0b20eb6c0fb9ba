// An integer or a boolean beside a bit string, as the source's bits of it
// (bits_comparands.h).
#include "syntax/render/bits_comparands.h"

#include <cstdint>
#include <optional>

#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/visibly_integer.h"

namespace korvel {

int integer_bytes(Dialect dialect, const Expr& e, SourceText source) {
  const auto* l = std::get_if<Expr::Literal>(&under_signs(e).v);
  if (l != nullptr && std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v)) {
    const std::optional<int64_t> n = small_integer_value(under_signs(e), source);
    if (!target_reading_facts(dialect).integer_literals_32_bit) return 0;
    // (past 64 bits the engine's exact integer of 16 bytes, duckdb's HUGEINT)
    if (value_row_parts::integer_literal_past_64_bits(e, source)) return 16;
    // (past 18 digits the literal's class tells: -9223372036854775808 is a
    // BIGINT)
    if (!n) return value_class(dialect, e, source).is(ValueKind::Integer) ? 8 : 0;
    return *n <= 2147483647 ? 4 : 8;
  }
  const ValueClass c = value_class(dialect, e, source);
  return c.is(ValueKind::Integer) ? c.width : 0;
}

int bits_comparand_width(Dialect source, Dialect target, const Expr& operand, SourceText source_text) {
  if (!target_type_facts(target).bits_beside_bits_alone ||
      target_type_facts(source).bit_of_integer != BitOfInteger::EveryBit || is_null_literal(operand) ||
      value_row_parts::string_literal(operand) != nullptr)
    return 0;
  if (value_class(source, operand, source_text).is(ValueKind::Boolean)) return 8;
  const int bytes = integer_bytes(source, operand, source_text);
  return bytes == 1 || bytes == 2 || bytes == 4 || bytes == 8 ? bytes * 8 : 0;
}

}  // namespace korvel
