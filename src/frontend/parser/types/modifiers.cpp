// Type modifiers: the small numbers and words in and after a type name.
#include <string>

#include "frontend/parser/expected/types.h"
#include "frontend/parser/types/types.h"

namespace korvel {

namespace {


// Reads the numbers and words that follow a type name, and merges the two places where an interval
// can carry a precision. The numeric readers are layered: parse_unsigned_type_modifier checks one
// token as a u32, the i32 readers narrow its result, and precision_scale takes one of those as its
// item reader to make the four public precision and scale forms. Optional parts that are absent
// consume nothing, but an opened parenthesis must be completed.
ParseError i32_out_of_range(Span at, int64_t value) {
  std::string found = "out-of-range type modifier ";
  found += std::to_string(value);
  return error_at(at.start, at.end, expect::I32_NUMERIC_TYPE_MODIFIER, ErrorText::owned(std::move(found)));
}

// No list at all gives an empty PrecisionScale, as does `()` when empty_list is set. Without
// empty_list, `()` fails in the item reader, which finds `)` where it needs a number.
Result<PrecisionScale> precision_scale(Parser& p, bool empty_list, Result<int32_t> (*item)(Parser&)) {
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return PrecisionScale{};
  if (empty_list && TRY(p.eat_punct(PunctuationKind::RParen))) return PrecisionScale{};
  PrecisionScale out;
  out.precision = TRY(item(p));
  // Precision and scale go through the same item reader, so with the signed one `(10,-2)` gives 10
  // and -2. With `(10)` the scale keeps its default.
  if (TRY(p.eat_punct(PunctuationKind::Comma))) out.scale = TRY(item(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_TYPE_MODIFIER));
  return out;
}

}  // namespace

// Accepts a Number token made of decimal digits only; a number such as `1.5` is refused with its
// text in the error and is not consumed.
Result<uint32_t> parse_unsigned_type_modifier(Parser& p) {
  Token t = TRY(p.peek());
  if (t.kind != TokenKind::Number) return Fail(p.error_expected(expect::UNSIGNED_INTEGER_TYPE_MODIFIER));
  std::string_view text = p.token_text(t);
  uint64_t value = 0;
  bool overflow = false;
  for (char c : text) {
    if (c < '0' || c > '9') {
      return Fail(error_at(t.span.start, t.span.end, expect::UNSIGNED_INTEGER_TYPE_MODIFIER,
                           ErrorText::owned(std::string(text))));
    }
    value = value * 10 + static_cast<uint64_t>(c - '0');
    // The cap keeps value at 4294967296 or less, so the next multiplication by ten cannot overflow
    // 64 bits, and one more digit exceeds the limit again. Scanning goes on after overflow so that
    // a later non-digit is still reported as a malformed number, not as out of range.
    if (value > UINT32_MAX) {
      overflow = true;
      value = UINT32_MAX + uint64_t{1};  // saturate: any longer digit run stays out of range
    }
  }
  TRY(p.bump_peeked());
  if (overflow) return Fail(error_type_modifier_out_of_range(t.span, text));
  return static_cast<uint32_t>(value);
}

Result<std::optional<uint32_t>> parse_length_modifier(Parser& p) {
  // Absence and zero stay distinct: no parenthesis gives none, `(0)` gives a present 0.
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return std::optional<uint32_t>();
  uint32_t n = TRY(parse_unsigned_type_modifier(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_TYPE_MODIFIER));
  return std::optional<uint32_t>(n);
}

Result<int32_t> parse_i32_type_modifier_signed(Parser& p) {
  bool negative = TRY(p.eat_op(OperatorKind::Minus));
  if (!negative) TRY(p.eat_op(OperatorKind::Plus));
  // Held in 64 bits because the u32 result may exceed i32 and is negated before the range check.
  // `-2147483648` thus becomes exactly INT32_MIN and passes, while `2147483648` without the sign
  // is refused.
  int64_t value = TRY(parse_unsigned_type_modifier(p));
  if (negative) value = -value;
  // The span is that of the number just consumed, without its sign, but the message shows the
  // signed value.
  if (value < INT32_MIN || value > INT32_MAX) return Fail(i32_out_of_range(p.prev_span(), value));
  return static_cast<int32_t>(value);
}

Result<int32_t> parse_i32_type_modifier_unsigned(Parser& p) {
  // No sign is consumed here, so a leading `-` or `+` fails as a token that is not a number.
  int64_t value = TRY(parse_unsigned_type_modifier(p));
  if (value > INT32_MAX) return Fail(i32_out_of_range(p.prev_span(), value));
  return static_cast<int32_t>(value);
}

Result<PrecisionScale> parse_precision_scale_empty_signed(Parser& p) {
  return precision_scale(p, true, &parse_i32_type_modifier_signed);
}
Result<PrecisionScale> parse_precision_scale_empty_unsigned(Parser& p) {
  return precision_scale(p, true, &parse_i32_type_modifier_unsigned);
}
Result<PrecisionScale> parse_precision_scale_signed(Parser& p) {
  return precision_scale(p, false, &parse_i32_type_modifier_signed);
}
Result<PrecisionScale> parse_precision_scale_unsigned(Parser& p) {
  return precision_scale(p, false, &parse_i32_type_modifier_unsigned);
}

// The result records the spelling as well as the type: CHARACTER and CHAR, each with or without
// VARYING, map to four different values.
Result<CharacterSpelling> parse_national_character_type(Parser& p) {
  bool character;
  if (TRY(p.eat_contextual_keyword(KW_CHARACTER))) {
    character = true;
  } else if (TRY(p.eat_contextual_keyword(KW_CHAR))) {
    character = false;
  } else {
    return Fail(p.error_expected(expect::CHARACTER_OR_CHAR_AFTER_NATIONAL));
  }
  bool varying = TRY(p.eat_contextual_keyword(KW_VARYING));
  if (character) return varying ? CharacterSpelling::NationalCharacterVarying : CharacterSpelling::NationalCharacter;
  return varying ? CharacterSpelling::NationalCharVarying : CharacterSpelling::NationalChar;
}

Result<Signedness> parse_signedness(Parser& p) {
  if (TRY(p.eat_contextual_keyword(KW_UNSIGNED))) return Signedness::Unsigned;
  if (TRY(p.eat_contextual_keyword("signed"))) return Signedness::Signed;
  return Signedness::Unspecified;
}

Result<IntervalQualifier> combine_interval_precisions(Parser& p, DateTimeField field,
                                                      std::optional<uint32_t> leading,
                                                      std::optional<uint32_t> trailing) {
  // Presence counts, not value: `(0)` on one side and `(3)` on the other are refused, and so are
  // two equal precisions.
  if (leading && trailing) return Fail(p.error_expected(expect::ONLY_ONE_INTERVAL_PRECISION));
  return IntervalQualifier{field, leading ? leading : trailing};
}

Result<IntervalShape> interval_shape(Parser& p, std::optional<uint32_t> leading,
                                     const std::optional<IntervalQualifier>& qualifier) {
  // Without a qualifier the leading precision stands alone. With one, `INTERVAL (3) '1' DAY` gives
  // Day with precision 3, while `INTERVAL (3) '1' SECOND(2)` is an error.
  if (!qualifier) return IntervalShape{std::nullopt, leading};
  IntervalQualifier merged = TRY(combine_interval_precisions(p, qualifier->field, leading, qualifier->precision));
  return IntervalShape{merged.field, merged.precision};
}

Result<Literal> parse_user_type_modifier(Parser& p) {
  Token t = TRY(p.peek());
  if (t.kind != TokenKind::Number) return Fail(p.error_expected(expect::UNSIGNED_INTEGER_TYPE_MODIFIER));
  // Run only for its range check and to consume the token; the literal is built from the span of
  // `t`, peeked beforehand.
  TRY(parse_unsigned_type_modifier(p));
  return Literal{LiteralKind{LiteralKind::Integer{}}, Meta{t.span, p.next_node_id()}};
}

Result<Literal> parse_string_literal_value(Parser& p) { return p.expect_string_literal(expect::STRING_LITERAL_VALUE); }

}  // namespace korvel
