// Literals for a target: the source's text where the target reads it the
// same, else the target's spelling of its value (strings, intervals, hex
// and wide numbers, the literal operands of arithmetic and comparison), or
// a refusal naming the literal.
#include "syntax/render/literal.h"

#include <algorithm>

#include "syntax/dialect/registry.h"
#include "syntax/meta_of.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/division.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/string_branch_reading.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/meanings.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/refusals.h"
#include "syntax/render/string_spelling.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/text_number_rows.h"
#include "syntax/render/value_rows.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/vocab/operator_codes.h"
#include "syntax/walk/literal_text.h"

namespace korvel {

namespace {

bool render_literal_fallback(const Literal& literal, RenderOut& out) {
  struct Fallback {
    RenderOut& out;
    bool operator()(const LiteralKind::Integer&) { return out.put("0"); }
    bool operator()(const LiteralKind::Float&) { return out.put("0"); }
    bool operator()(const LiteralKind::Decimal&) { return out.put("0"); }
    bool operator()(const LiteralKind::String&) { return out.put("''"); }
    bool operator()(const LiteralKind::Boolean& b) { return out.put(b.value ? "TRUE" : "FALSE"); }
    bool operator()(const LiteralKind::Null&) { return out.put("NULL"); }
    bool operator()(const LiteralKind::Date&) { return out.put("DATE '1970-01-01'"); }
    bool operator()(const LiteralKind::Time& t) {
      out.put("TIME");
      render_time_zone_suffix(t.time_zone, out);
      return out.put(" '00:00:00'");
    }
    bool operator()(const LiteralKind::Timestamp& t) {
      out.put("TIMESTAMP");
      render_time_zone_suffix(t.time_zone, out);
      return out.put(" '1970-01-01 00:00:00'");
    }
    bool operator()(const LiteralKind::Interval& i) {
      out.put("INTERVAL '0'");
      if (i.fields) out.put_words(interval_unit_keyword(*i.fields));
      return true;
    }
    bool operator()(const LiteralKind::BitString& b) {
      return out.put(b.radix == BitStringRadix::Binary ? "B'0'" : "X'0'");
    }
    bool operator()(const LiteralKind::Money&) { return out.put("$0"); }
  };
  return std::visit(Fallback{out}, literal.kind.v);
}

}  // namespace

namespace {

// A literal's text shortened for a message as every quoted text is.
std::string literal_excerpt(std::string_view text) {
  return refused_text(text, Span{0, static_cast<uint32_t>(text.size())});
}

// The refusal of a literal the target cannot spell (refusals.def), quoting
// the input at its bytes (the comments between an interval's words
// included), or its text where the literal has no place in the input.
bool refuse_literal(const Literal& literal, std::string_view text, Refusal refusal, const RenderContext& ctx,
                    RenderOut& out) {
  std::string quoted = refused_text(ctx.source, literal.meta.span);
  if (quoted.empty()) quoted = literal_excerpt(text);
  return out.fail(RenderFailure{refusal_text(refusal, {dialect_name(ctx.options.dialect), quoted}),
                                literal.meta.span, RENDER_FAILURE_UNSUPPORTED});
}

// What a dialect reads X'...' as.
enum class HexReading { Bytes, Bits, Nothing };
HexReading hex_reading(Dialect d) {
  if (target_reads(Spelling::HexString, d)) return HexReading::Bytes;
  return features_of(d).string_literals.bit_string_literals ? HexReading::Bits : HexReading::Nothing;
}

// A string literal for another dialect: its text where the target reads
// the same characters from it, else the target's spelling of them.
bool render_string_for_target(const Literal& literal, std::string_view text, const RenderContext& ctx,
                              RenderOut& out) {
  if (is_plain_string(text)) return out.put(text);
  const StringLiteralSyntax source = engine_string_literals(*ctx.options.source);
  if (std::optional<std::string_view> body = unescaped_string_body(text, source)) {
    // the characters as written: the text where the target reads its quote
    // as a string's, else between single quotes where they need no escape
    const StringLiteralSyntax& target = ctx.features().string_literals;
    if (text.front() == '\'' || target.double_quoted_strings) return out.put(text);
    const bool escapes_needed = std::any_of(body->begin(), body->end(), [](char c) {
      return c == '\'' || static_cast<unsigned char>(c) < 0x20;
    });
    if (!escapes_needed) return out.put("'") && out.put(*body) && out.put("'");
  }
  // the characters themselves are read only for a text not written as it
  // stands: a long literal of the target's own reading takes no copy
  const std::optional<StringFacts> facts = read_string_facts(text, source);
  // a raw string (r'\d') has no escapes to read differently
  if (engine_escapes_backslashes(*ctx.options.source) && !(facts && facts->raw) && !common_escapes_only(text))
      [[unlikely]]
    // a bytes literal (bigquery's b'\x00') is written for no other dialect:
    // the refusal names it so, whatever its escapes
    return refuse_literal(literal, text, facts && facts->bytes ? Refusal::NoBytesString : Refusal::UncommonEscape,
                          ctx, out);
  const StringLiteralSyntax& target = ctx.features().string_literals;
  if (engine_escapes_backslashes(ctx.options.dialect) && text.find('\\') != std::string_view::npos) {
    if (facts && facts->backslash) return refuse_literal(literal, text, Refusal::BackslashAsEscape, ctx, out);
  }
  if (!facts) return out.put(text);  // not a reading of ours: the read-back judges it
  // what the target's grammar reads that its engine reads otherwise
  auto engine_reads = [&](const auto& r) {
    return (!r.unicode || target_reads(Spelling::UnicodeString, ctx.options.dialect)) &&
           (!r.joined || target_reads(Spelling::JoinedStrings, ctx.options.dialect));
  };
  if (source == target && engine_reads(*facts)) return out.put(text);
  const std::optional<StringReading> meant = read_string_literal(text, source);
  if (!meant) return out.put(text);  // never: it reads as its facts did
  // the target's reading is let go before the spelling is written
  const bool target_reads_same = [&] {
    std::optional<StringReading> read = read_string_literal(text, target);
    return read && read->value == meant->value && read->introducer == meant->introducer && engine_reads(*read);
  }();
  if (target_reads_same) return out.put(text);
  std::string written;
  // the quotes and a few escapes beside the characters, so that a long
  // literal is written without copies as its buffer grows
  written.reserve(meant->value.size() + meant->value.size() / 8 + 8);
  switch (write_string_literal(*meant, target, written)) {
    case StringWriting::Written: return out.put(written);
    case StringWriting::HasNul:
      return refuse_literal(literal, text, Refusal::NoNulSpelling, ctx, out);
    case StringWriting::HasIntroducer:
      return refuse_literal(literal, text, Refusal::NoCharsetIntroducer, ctx, out);
    case StringWriting::HasBytes:
      return refuse_literal(literal, text, Refusal::NoBytesString, ctx, out);
  }
  return out.put(text);
}

// An interval literal for a target that reads intervals only as expressions
// of its own unit words (target_forms.h): INTERVAL '1-6' YEAR TO MONTH is
// INTERVAL '1-6' YEAR_MONTH, INTERVAL '90' DAY (3) is INTERVAL '90' DAY,
// where the value gives its fields; else the text as written, which the
// read-back judges.
bool render_interval_for_expression_target(const LiteralKind::Interval& interval, std::string_view text,
                                           RenderOut& out) {
  size_t i = 0;
  while (i < text.size() && ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= 'A' && text[i] <= 'Z'))) ++i;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  if (i == text.size() || text[i] != '\'') return out.put(text);
  const size_t close = text.find('\'', i + 1);
  if (close == std::string_view::npos || (close + 1 < text.size() && text[close + 1] == '\'')) return out.put(text);
  const std::string_view value = text.substr(i, close + 1 - i);
  const DateTimeField fields = *interval.fields;
  const bool compound = interval_string_gives_every_field(value, fields);
  const bool simple = !last_interval_field(fields) && fields != DateTimeField::YearToMonth;
  if (!compound && !(simple && interval.precision)) return out.put(text);
  if (interval.precision && !interval_value_fits_precision(value, *interval.precision)) return out.put(text);
  out.put("INTERVAL ");
  out.put(value);
  return out.put(interval_unit_keyword_mysql(fields));
}

// The fields of an interval literal of a range, INTERVAL '1-6' YEAR TO
// MONTH, in words: '1 year 6 months'; nothing for a precision or a value
// that does not give every field.
std::optional<std::string> interval_literal_words(const LiteralKind::Interval& interval, std::string_view text) {
  if (interval.precision) return std::nullopt;
  size_t i = 0;
  while (i < text.size() && ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= 'A' && text[i] <= 'Z'))) ++i;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  if (i == text.size() || text[i] != '\'') return std::nullopt;
  const size_t close = text.find('\'', i + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return interval_words(text.substr(i, close + 1 - i), *interval.fields);
}

// mysql's 0x41, 0b1000001 and b'1000001' as a value are bytes: X'41' where
// the target reads that as bytes; refused where it would read a number, a
// bit string or nothing (an operand of arithmetic is written as its number
// before it gets here).
bool render_hex_binary(const Literal& literal, std::string_view text, std::string_view digits, const RenderContext& ctx,
                       RenderOut& out) {
  const Dialect target = ctx.options.dialect;
  if (!target_facts(target).has_engine) return out.put(text);
  if (!target_reads(Spelling::HexString, target)) {
    if (std::holds_alternative<LiteralKind::Integer>(literal.kind.v))
      return refuse_literal(literal, text, Refusal::HexAsNumber, ctx, out);
    const bool bits = hex_reading(target) == HexReading::Bits;
    return refuse_literal(literal, text, bits ? Refusal::HexAsBits : Refusal::NoBytesLiteral, ctx, out);
  }
  out.put("X'");
  out.put(digits);
  return out.put('\'');
}

// The printer's part of each literal meaning row (facts/meanings.h):
// nothing where the row does not apply to the literal, else what writing it
// gave. `text` is the literal's words (without comments) at the Literal
// place, and empty at the Expr place, whose parts read the literal's span.
struct LiteralMeaningPrinter {
#define KORVEL_LITERAL_MEANING_PRINTER_(name, ...)                                                  \
  static std::optional<bool> name(const Literal& literal, std::string_view text, const RenderContext& ctx, \
                                  RenderOut& out);
  KORVEL_LITERAL_MEANINGS(KORVEL_LITERAL_MEANING_PRINTER_)
#undef KORVEL_LITERAL_MEANING_PRINTER_
};
// The first row of `place` that rewrites the literal writes it.
// an integer past 64 bits, exact in the source, a float in the target
std::optional<bool> LiteralMeaningPrinter::WideInteger(const Literal& literal, std::string_view text,
                                                       const RenderContext& ctx, RenderOut& out) {
  if (std::holds_alternative<LiteralKind::Float>(literal.kind.v) &&
      number_past_float(*ctx.options.source, ctx.options.dialect, text))
    return refuse_literal(literal, text, Refusal::NumberPastFloat, ctx, out);
  // (an integer of fewer digits than 2^63 has is within 64 bits: most are)
  constexpr size_t DIGITS_OF_64_BITS = 19;
  if (!std::holds_alternative<LiteralKind::Integer>(literal.kind.v) || text.size() < DIGITS_OF_64_BITS)
    return std::nullopt;
  // the mirror: sqlite's 99999999999999999999 is its float 1e20, duckdb's
  // the exact HUGEINT; the digits with an exponent are the target's float
  // (postgres's are an exact numeric: its cast to a double instead). One
  // the float holds exactly (2^63) is the same number either way.
  if (wide_integer_read_as_float(ctx.options.dialect, *ctx.options.source, text)) {
    if (target_arithmetic_facts(ctx.options.dialect).exponent_literals_exact) {
      out.put("CAST(");
      out.put(text);
      return out.put(" AS DOUBLE PRECISION)");
    }
    out.put(text);
    return out.put("e0");
  }
  if (ctx.wide_integers_exact || !wide_integer_read_as_float(*ctx.options.source, ctx.options.dialect, text))
    return std::nullopt;
  return refuse_literal(literal, text, Refusal::WideIntegerAsFloat, ctx, out);
}

// a number of `_` between its digits, for a target whose engine reads none
std::optional<bool> LiteralMeaningPrinter::DigitSeparators(const Literal& literal, std::string_view text,
                                                           const RenderContext& ctx, RenderOut& out) {
  if (!std::holds_alternative<LiteralKind::Integer>(literal.kind.v) &&
      !std::holds_alternative<LiteralKind::Decimal>(literal.kind.v) &&
      !std::holds_alternative<LiteralKind::Float>(literal.kind.v))
    return std::nullopt;
  if (text.find('_') == std::string_view::npos || !ctx.for_other_dialect() ||
      !target_reading_facts(ctx.options.dialect).lacks_digit_separators)
    return std::nullopt;
  for (char c : text)
    if (c != '_') out.put(c);
  return true;
}

template <LiteralPlace place>
std::optional<bool> write_literal_meaning(const Literal& literal, std::string_view text, const RenderContext& ctx,
                                          RenderOut& out);

// mysql's 0x41, 0b1000001 and b'1000001' as a value are bytes
std::optional<bool> LiteralMeaningPrinter::HexBytes(const Literal& literal, std::string_view text,
                                                    const RenderContext& ctx, RenderOut& out) {
  const auto* bits = std::get_if<LiteralKind::BitString>(&literal.kind.v);
  if (!std::holds_alternative<LiteralKind::Integer>(literal.kind.v) &&
      (bits == nullptr || bits->radix != BitStringRadix::Binary))
    return std::nullopt;
  const std::optional<std::string> digits = hex_binary_digits(*ctx.options.source, text);
  // (for a target of no engine, the text as it stands, which its grammar
  // reads as it will: no row's)
  if (!digits || !target_facts(ctx.options.dialect).has_engine) return std::nullopt;
  return render_hex_binary(literal, text, *digits, ctx, out);
}

// postgres's string of the hex format of bytes ('\x4142'), cast to bytes,
// for a target whose cast reads the string's characters (sqlite's) or its
// own escapes (duckdb's \x41): X'4142'. Any other backslash is postgres's
// escape format, refused.
std::optional<bool> LiteralMeaningPrinter::HexFormatBytes(const Literal& literal, std::string_view text,
                                                          const RenderContext& ctx, RenderOut& out) {
  const BytesText to = target_type_facts(ctx.options.dialect).bytes_text;
  if (!std::holds_alternative<LiteralKind::String>(literal.kind.v) ||
      target_type_facts(*ctx.options.source).bytes_text != BytesText::Hex ||
      (to != BytesText::Raw && to != BytesText::Escaped) || text.find('\\') == std::string_view::npos)
    return std::nullopt;
  const bool quoted = text.size() >= 2 && text.front() == '\'' && text.back() == '\'';
  const std::string_view inner = quoted ? text.substr(1, text.size() - 2) : std::string_view{};
  const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
  bool digits = inner.size() >= 2 && inner[0] == '\\' && (inner[1] == 'x' || inner[1] == 'X') && inner.size() % 2 == 0;
  for (size_t i = 2; digits && i < inner.size(); ++i) digits = hex(inner[i]);
  if (!digits) return refuse_literal(literal, text, Refusal::BytesOfStringOtherwise, ctx, out);
  out.put("X'");
  out.put(inner.substr(2));
  return out.put('\'');
}

// a DATE '...' for a target whose values of time are text (target_forms.h)
std::optional<bool> LiteralMeaningPrinter::TemporalText(const Literal& literal, std::string_view,
                                                        const RenderContext& ctx, RenderOut& out) {
  if (!is_temporal_literal(literal) || ctx.redacted()) return std::nullopt;
  const std::optional<std::string_view> text = temporal_literal_text(literal, ctx.source, ctx.options.dialect);
  if (!text) return std::nullopt;
  return out.put(*text);
}

// duckdb's engine has no X TO Y interval literal, though its grammar reads
// one: a value of every field is written in words (target_forms.h), any
// other refused
std::optional<bool> LiteralMeaningPrinter::IntervalInWords(const Literal& literal, std::string_view text,
                                                           const RenderContext& ctx, RenderOut& out) {
  const auto* interval = std::get_if<LiteralKind::Interval>(&literal.kind.v);
  if (interval == nullptr || !interval->fields || !ctx.for_other_dialect() ||
      interval_literal_as_expression(ctx.options.dialect) || !last_interval_field(*interval->fields) ||
      target_facts(ctx.options.dialect).interval_field_range_literal)
    return std::nullopt;
  if (std::optional<std::string> words = interval_literal_words(*interval, text);
      words && target_facts(ctx.options.dialect).interval_in_words) {
    out.put("INTERVAL ");
    return out.put(*words);
  }
  const bool fraction = text.find('.') != std::string_view::npos;
  return refuse_literal(literal, text, fraction ? Refusal::NoIntervalFieldFraction : Refusal::NoIntervalFieldRange, ctx,
                        out);
}

// sqlite's 0x41 (postgres's 0o17, 0b101) is the number it spells, for a
// target that reads it otherwise; one past 64 bits is refused
std::optional<bool> LiteralMeaningPrinter::HexInteger(const Literal& literal, std::string_view text,
                                                      const RenderContext& ctx, RenderOut& out) {
  if (!std::holds_alternative<LiteralKind::Integer>(literal.kind.v)) return std::nullopt;
  const std::optional<RadixSplit> digits = radix_integer_digits(*ctx.options.source, ctx.options.dialect, text);
  if (!digits) return std::nullopt;
  if (std::optional<std::string> number = radix_integer_text(*ctx.options.source, *digits)) {
    // past the signed 64 bits the target reads a float of the decimal number
    if (wide_integer_read_as_float(*ctx.options.source, ctx.options.dialect, *number))
      return refuse_literal(literal, text, Refusal::WideIntegerAsFloat, ctx, out);
    return out.put(*number);
  }
  return refuse_literal(literal, text,
                        target_reading_facts(*ctx.options.source).hex_integer_wraps ? Refusal::HexLiteralTooBig
                                                               : Refusal::HexIntegerPastSixtyFourBits,
                        ctx, out);
}

// duckdb's INTERVAL 1 DAY, a number of one field, for a target whose
// interval literal takes a string only: INTERVAL '1' DAY (an expression's
// value, INTERVAL (i) DAY, stays as written for the read-back to refuse)
std::optional<bool> LiteralMeaningPrinter::IntervalNumberAsString(const Literal& literal, std::string_view text,
                                                                  const RenderContext& ctx, RenderOut& out) {
  const auto* interval = std::get_if<LiteralKind::Interval>(&literal.kind.v);
  if (interval == nullptr || !interval->fields || interval->precision || !ctx.for_other_dialect() ||
      !interval_number_as_string(*ctx.options.source, ctx.options.dialect, *interval->fields))
    return std::nullopt;
  const std::optional<std::string_view> number = interval_literal_number(text);
  if (!number) return std::nullopt;
  out.put("INTERVAL '");
  out.put(*number);
  out.put('\'');
  return out.put_words(interval_unit_keyword(*interval->fields));
}

// sqlite's string of a number as an operand of arithmetic is the number it
// spells, for a target whose binder takes no string there: -7 of '-7', and
// 2.5e0 of '2.5', a float as sqlite's REAL (another string stays as written:
// duckdb binds some, 7 / '2.5e1', and refuses the others itself)
// (and postgres's string of an integer's digits alone, which takes the other
// operand's type, beside a number that integer: CAST(-1 AS BIGINT) * '7' is
// -7, as CAST(-1 AS BIGINT) * 7 is; beside a time the target's operation of
// the integer fails as the source's reading of it does)
std::optional<bool> LiteralMeaningPrinter::StringAsNumber(const Literal& literal, std::string_view text,
                                                          const RenderContext& ctx, RenderOut& out) {
  if (!std::holds_alternative<LiteralKind::String>(literal.kind.v) ||
      !target_arithmetic_facts(ctx.options.dialect).arithmetic_binds_no_strings)
    return std::nullopt;
  const std::optional<StringNumber> number = string_number(*ctx.options.source, literal, text);
  if (number) return out.put(string_number_text(*number));
  if (!target_arithmetic_facts(*ctx.options.source).strings_take_operand_type ||
      target_arithmetic_facts(ctx.options.dialect).strings_take_operand_type ||
      !value_row_parts::plain_integer_string(text))
    return std::nullopt;
  StringNumber n;
  n.negative = text[text.find_first_not_of("' ")] == '-';
  n.digits = *value_row_parts::unsigned_string_body(text);
  return out.put(string_integer_text(n));
}

// duckdb's and postgres's string compared with a boolean is the boolean it
// reads as, for a target whose boolean is a number: TRUE or FALSE, or a
// refusal of a string the source refuses as a boolean
std::optional<bool> LiteralMeaningPrinter::StringAsBoolean(const Literal& literal, std::string_view text,
                                                           const RenderContext& ctx, RenderOut& out) {
  if (!std::holds_alternative<LiteralKind::String>(literal.kind.v) ||
      !boolean_text_written_as_word(*ctx.options.source, ctx.options.dialect))
    return std::nullopt;
  if (std::optional<bool> value = string_read_as_boolean(*ctx.options.source, text))
    return out.put(*value ? "TRUE" : "FALSE");
  return refuse_literal(literal, text, Refusal::StringAsNoBoolean, ctx, out);
}

// mysql's string taken as a truth value, for a target that reads a boolean
// word there: the source's truth of its leading number (value_rows.h);
// duckdb's string of no boolean word, which it reads only where the AND or
// OR is not folded by the other operand (FALSE AND 'abc' is false; 'abc'
// where read fails), for a target that reads it as it reads the statement
// (postgres: "invalid input syntax for type boolean"): NULL, beside which the
// AND's or OR's truth is the other's
std::optional<bool> LiteralMeaningPrinter::StringAsTruthValue(const Literal& literal, std::string_view text,
                                                              const RenderContext& ctx, RenderOut& out) {
  if (!std::holds_alternative<LiteralKind::String>(literal.kind.v)) return std::nullopt;
  if (target_arithmetic_facts(*ctx.options.source).folds_decided_operations &&
      target_arithmetic_facts(ctx.options.dialect).strings_take_operand_type && text.size() >= 2 &&
      !string_read_as(ValueKind::Boolean, 0, text.substr(1, text.size() - 2))) [[unlikely]]
    return out.put("NULL");
  const std::optional<bool> truth = string_truth_value(*ctx.options.source, ctx.options.dialect, text);
  if (!truth) return std::nullopt;
  return out.put(*truth ? "TRUE" : "FALSE");
}

// postgres's string of a negative integer of 32 bits beside its OID, which
// reads it as that integer plus 2^32 (unsigned_beside.h; the sign of an
// integer literal is render_beside_wrapped_unsigned's)
std::optional<bool> LiteralMeaningPrinter::IntegerBesideUnsigned(const Literal& literal, std::string_view text,
                                                                 const RenderContext&, RenderOut& out) {
  if (!std::holds_alternative<LiteralKind::String>(literal.kind.v)) return std::nullopt;
  const std::optional<std::string> wrapped =
      value_row_parts::wrapped_integer_text(value_row_parts::oid_string_integer(text));
  if (!wrapped) return std::nullopt;
  out.put('\'');
  out.put(*wrapped);
  return out.put('\'');
}

// The literal written by the first row of `place` that applies to it,
// recorded as the row's (substitutions.h); nothing where none does.
template <LiteralPlace place>
std::optional<bool> write_literal_meaning(const Literal& literal, std::string_view text, const RenderContext& ctx,
                                          RenderOut& out) {
  const size_t start = out.written().size();
#define KORVEL_LITERAL_MEANING_WRITE_(name, row_place, ...)                                              \
  if constexpr (place == LiteralPlace::row_place) {                                                      \
    if (std::optional<bool> written = LiteralMeaningPrinter::name(literal, text, ctx, out)) {            \
      if (out.substitutions != nullptr) [[unlikely]]                                                     \
        out.substitutions->add(&literal, MeaningFamily::Literal, uint8_t(LiteralMeaning::name), start,   \
                               out.written().size());                                                    \
      return written;                                                                                    \
    }                                                                                                    \
  }
  KORVEL_LITERAL_MEANINGS(KORVEL_LITERAL_MEANING_WRITE_)
#undef KORVEL_LITERAL_MEANING_WRITE_
  return std::nullopt;
}

bool render_literal_for_target(const Literal& literal, std::string_view text, const RenderContext& ctx,
                               RenderOut& out) {
  if (std::holds_alternative<LiteralKind::String>(literal.kind.v))
    return render_string_for_target(literal, text, ctx, out);
  // The comments between a typed literal's words are the source's: another
  // dialect may read them otherwise (`#`, nesting, `--x`), and the literal
  // is written from its words alone, as the target writes it.
  if (ctx.for_other_dialect()) {
    const DialectFeatures& source = features_of(*ctx.options.source);
    if (std::optional<std::string> words = literal_text_without_comments(text, source.string_literals, *source.scan))
      return render_literal_for_target(literal, *words, ctx, out);
  }
  if (const auto* interval = std::get_if<LiteralKind::Interval>(&literal.kind.v);
      interval && interval->precision && !interval->fields && ctx.for_other_dialect() &&
      target_type_facts(ctx.options.dialect).time_takes_no_precision) [[unlikely]]
    return refuse_lacking("precision of an interval literal", literal.meta.span, ctx, out);
  if (const auto* interval = std::get_if<LiteralKind::Interval>(&literal.kind.v);
      interval && interval->fields && ctx.for_other_dialect() && interval_literal_as_expression(ctx.options.dialect))
    return render_interval_for_expression_target(*interval, text, out);
  if (std::optional<bool> written = write_literal_meaning<LiteralPlace::Literal>(literal, text, ctx, out))
    return *written;
  const auto* bits = std::get_if<LiteralKind::BitString>(&literal.kind.v);
  if (bits && bits->radix == BitStringRadix::Hex) {
    const HexReading meant = hex_reading(*ctx.options.source);
    const HexReading read = hex_reading(ctx.options.dialect);
    if (meant != read && read != HexReading::Nothing) {
      return refuse_literal(literal, text, read == HexReading::Bits ? Refusal::HexAsBits : Refusal::HexAsBytes, ctx,
                            out);
    }
  }
  return out.put(text);
}

}  // namespace

bool render_literal(const Literal& literal, const RenderContext& ctx, RenderOut& out) {
  if (ctx.redacted()) return out.put("?");
  if (ctx.lenient_symbols) return render_literal_fallback(literal, out);
  if (ctx.literal_texts != nullptr) [[unlikely]] {
    if (auto own = ctx.literal_texts->find(literal.meta.span.start); own != ctx.literal_texts->end())
      return out.put_source(own->second);
  }
  // a plain source is sliced as it is: every literal of a text comes here
  if (!ctx.source.escaped()) [[likely]] {
    const auto text = literal_text(SourceText(ctx.source.plain()), literal);
    if (!text) return render_literal_fallback(literal, out);
    if (ctx.options.source) [[unlikely]] return render_literal_for_target(literal, *text, ctx, out);
    return out.put_source(*text);
  }
  if (!span_is_copyable(ctx.source, literal.meta.span)) return render_literal_fallback(literal, out);
  if (ctx.options.source) return render_literal_for_target(literal, *literal_text(ctx.source, literal), ctx, out);
  return out.put_source(ctx.source, literal.meta.span);
}

template <LiteralPlace place>
std::optional<bool> write_operand_literal_meaning(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  const auto* l = std::get_if<Expr::Literal>(&operand.v);
  if (l == nullptr || ctx.redacted() || ctx.lenient_symbols || !span_is_copyable(ctx.source, l->literal.meta.span))
    return std::nullopt;
  const Span s = l->literal.meta.span;
  return write_literal_meaning<place>(l->literal, ctx.source.substr(s.start, s.end - s.start), ctx, out);
}

std::optional<bool> refuse_wide_literal_operand(const Expr::Literal& operand, const RenderContext& ctx,
                                               RenderOut& out) {
  // past 64 bits the target's arithmetic is a float's, though its float
  // holds the number itself (2^63 + 1 is 2^63 there)
  const Expr::Literal* l = &operand;
  if (!std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) || ctx.wide_integers_exact)
    return std::nullopt;
  const Span s = l->literal.meta.span;
  // (no text of 15 characters, in any radix, is past 63 bits)
  constexpr uint32_t SHORTEST_PAST_63_BITS = 16;
  if (s.end - s.start < SHORTEST_PAST_63_BITS || !span_is_copyable(ctx.source, s)) return std::nullopt;
  const std::string_view text = ctx.source.substr(s.start, s.end - s.start);
  std::optional<std::string> number;
  if (const std::optional<RadixSplit> digits = radix_integer_digits(*ctx.options.source, ctx.options.dialect, text))
    number = radix_integer_text(*ctx.options.source, *digits);
  if (!wide_integer_past_64_bits(*ctx.options.source, ctx.options.dialect, number ? *number : text))
    return std::nullopt;
  return refuse_literal(l->literal, text, Refusal::WideIntegerAsFloat, ctx, out);
}

std::optional<bool> render_operand_literal_meaning(const Expr& operand, bool fractions, const RenderContext& ctx,
                                                   RenderOut& out, bool integer_part) {
  if (!fractions && ctx.options.source) [[unlikely]] {
    const auto* l = std::get_if<Expr::Literal>(&operand.v);
    if (l != nullptr && span_is_copyable(ctx.source, l->literal.meta.span)) {
      const Span s = l->literal.meta.span;
      const std::optional<StringNumber> n =
          string_number(*ctx.options.source, l->literal, ctx.source.substr(s.start, s.end - s.start));
      if (n && n->fraction) {
        if (!integer_part || !target_arithmetic_facts(ctx.options.dialect).arithmetic_binds_no_strings)
          return std::nullopt;
        // (recorded as the row that writes a string's number, StringAsNumber)
        const size_t start = out.written().size();
        out.put(string_integer_text(*n));
        if (out.substitutions != nullptr) [[unlikely]]
          out.substitutions->add(&l->literal, MeaningFamily::Literal, uint8_t(LiteralMeaning::StringAsNumber), start,
                                 out.written().size());
        return true;
      }
    }
  }
  return write_operand_literal_meaning<LiteralPlace::Operand>(operand, ctx, out);
}

bool takes_fractions(OperatorCode op) {
  return op.code == opcode::Plus || op.code == opcode::Minus || op.code == opcode::Multiply ||
         op.code == opcode::Divide;
}
std::optional<bool> render_comparand_literal_meaning(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  return write_operand_literal_meaning<LiteralPlace::Comparand>(operand, ctx, out);
}

std::optional<bool> render_beside_unsigned_literal_meaning(const Expr& operand, const RenderContext& ctx,
                                                           RenderOut& out) {
  return write_operand_literal_meaning<LiteralPlace::BesideUnsigned>(operand, ctx, out);
}

std::optional<bool> render_truth_literal_meaning(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  return write_operand_literal_meaning<LiteralPlace::Truth>(operand, ctx, out);
}

std::optional<bool> render_bytes_cast_literal_meaning(const Expr::Cast& e, const RenderContext& ctx, RenderOut& out) {
  if (!std::holds_alternative<Expr::Literal>(e.expr->v) ||
      type_word_class(*ctx.options.source, *e.data_type, ctx.source).kind != WordClass::Bytes)
    return std::nullopt;
  return write_operand_literal_meaning<LiteralPlace::CastOperand>(*e.expr, ctx, out);
}

bool render_literal_expression_for_target(const Literal& literal, const RenderContext& ctx, RenderOut& out) {
  if (std::optional<bool> written = write_literal_meaning<LiteralPlace::Expr>(literal, {}, ctx, out)) return *written;
  return render_literal(literal, ctx, out);
}

bool negated_least_integer(const Expr& operand, const RenderContext& ctx) {
  const auto* l = std::get_if<Expr::Literal>(&operand.v);
  if (l == nullptr || !std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v)) return false;
  const Span s = l->literal.meta.span;
  if (!span_is_copyable(ctx.source, s)) return false;
  const std::string_view text = ctx.source.substr(s.start, s.end - s.start);
  return text == "9223372036854775808" && wide_integer_read_as_float(*ctx.options.source, ctx.options.dialect, text);
}

bool render_national_string(const Ident& prefix, const Literal& literal, const RenderContext& ctx, RenderOut& out) {
  // Its own dialect reads N'text' back as it was: the N stays right before
  // the quote (`N 'text'` would name a type N).
  if (!ctx.options.source) {
    out.put(resolve_symbol_text(ctx, prefix.sym));
    return render_literal(literal, ctx, out);
  }
  if (!ctx.features().string_literals.national_strings) return render_literal(literal, ctx, out);
  RenderOut text;
  if (!render_literal(literal, ctx, text)) {
    std::optional<RenderFailure> failure = text.take_failure();
    return failure ? out.fail(std::move(*failure)) : false;
  }
  // the prefix goes before a plain quote only (not before E'...')
  if (text.written().starts_with('\'')) out.put('N');
  return out.put(text.written());
}

// An operand of arithmetic that is mysql's 0x41, X'41', 0b101 or b'101' is
// the number it spells, written in decimal for another dialect (as a value,
// it is bytes: see render_literal).
std::optional<HexOperand> hex_number_operand(const Expr& e, const RenderContext& ctx) {
  if (!source_hex_is_bytes(ctx) || ctx.redacted()) return std::nullopt;
  const auto* lit = std::get_if<Expr::Literal>(&e.v);
  if (lit == nullptr) return std::nullopt;
  const bool quoted = std::holds_alternative<LiteralKind::BitString>(lit->literal.kind.v);
  if (!quoted && !std::holds_alternative<LiteralKind::Integer>(lit->literal.kind.v)) return std::nullopt;
  const Span s = lit->literal.meta.span;
  if (!span_is_copyable(ctx.source, s)) return std::nullopt;
  const std::string_view text = ctx.source.substr(s.start, s.end - s.start);
  std::optional<std::string> digits = hex_binary_digits(*ctx.options.source, text);
  if (!digits) return std::nullopt;
  return HexOperand{std::move(*digits), bit_literal_text(text), quoted};
}

bool put_hex_number(const Expr& e, OperatorCode op, const RenderContext& ctx, RenderOut& out,
                    bool& written) {
  written = false;
  const std::optional<HexOperand> operand = hex_number_operand(e, ctx);
  if (!operand) return true;
  const bool engine = target_facts(ctx.options.dialect).has_engine;
  const std::string_view target = dialect_name(ctx.options.dialect);
  if (is_comparison(op) && engine && (operand->bits || !operand->quoted)) {
    // mysql compares it as a number or as bytes by the other side's type,
    // which the text does not show
    return out.fail(RenderFailure{refusal_text(operand->bits ? Refusal::BitComparison : Refusal::HexComparison,
                                               {target, refused_text(ctx.source, span_of(e))}),
                                  span_of(e), RENDER_FAILURE_UNSUPPORTED});
  }
  if (!is_arithmetic(op)) return true;
  written = true;
  if (std::optional<std::string> number = hex_number_text(operand->digits))
    return write_substitution(&e, MeaningFamily::Literal, LiteralMeaning::HexBytes, out, [&] { return out.put(*number); });
  return out.fail(RenderFailure{
      refusal_text(operand->bits ? Refusal::BitPastSixtyFourBits : Refusal::HexPastSixtyFourBits,
                   {target, refused_text(ctx.source, span_of(e))}),
      span_of(e), RENDER_FAILURE_UNSUPPORTED});
}

}  // namespace korvel
