// Operands written otherwise for another dialect (cast_operands.h).
#include "syntax/render/cast_operands.h"
#include "syntax/render/call_meaning_printer.h"
#include "syntax/render/cast_operand_numbers.h"
#include "syntax/render/cast_literal_texts.h"
#include "syntax/render/decimal_digits.h"
#include "syntax/render/decimal_rounding.h"
#include "syntax/render/text_operand_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "syntax/render/bits_comparands.h"
#include "syntax/render/boolean_numbers.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/division.h"
#include "syntax/render/literal.h"
#include "syntax/render/expr_parens.h"
#include "syntax/render/nodes.h"
#include "syntax/match.h"
#include "syntax/render/type_meanings.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/unseen_casts.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_rows.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/vocab/ascii.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/refusals.h"
#include "syntax/render/within_bigint.h"
#include "syntax/render/written_parens.h"
#include "syntax/render/facts/meanings.h"
#include "syntax/render/cast_targets.h"
#include "syntax/render/types.h"
#include "syntax/meta_of.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

namespace {
// `e` (or its operand) by the first call meaning row of `Place` that
// applies, recorded as the row's for the cast `cast` (or its operand);
// nothing where none does.
template <CallPlace Place>
std::optional<bool> render_call_meaning(const Expr::Cast& e, const Expr* cast, const RenderContext& ctx,
                                        RenderOut& out) {
  const Expr* node = Place == CallPlace::Cast ? cast : e.expr.get();
  SubstitutionRecord* record = node != nullptr ? out.substitutions : nullptr;
#define KORVEL_CALL_MEANING_ASK_(name, place, ...)                                                      \
  if constexpr (CallPlace::place == Place) {                                                            \
    if (record != nullptr) [[unlikely]]                                                                 \
      record->begin(node, MeaningFamily::Call, uint8_t(CallMeaning::name), out.written().size());      \
    const std::optional<bool> written = CallMeaningPrinter::name(e, record ? node : nullptr, ctx, out); \
    if (record != nullptr) [[unlikely]] {                                                               \
      if (written) record->end(out.written().size());                                                   \
      else record->drop_open();                                                                         \
    }                                                                                                   \
    if (written) return written;                                                                        \
  }
  KORVEL_CALL_MEANINGS(KORVEL_CALL_MEANING_ASK_)
#undef KORVEL_CALL_MEANING_ASK_
  return std::nullopt;
}

// An operand a row writes the ordinary way, from `start` on, recorded as
// the row's where it is recorded.
void note_operand(const Expr* recorded, const Expr& operand, size_t start, RenderOut& out) {
  if (recorded != nullptr) [[unlikely]] out.substitutions->operand(&operand, start, out.written().size());
}
}  // namespace

std::optional<bool> render_cast_as_call(const Expr::Cast& e, const Expr* node, const RenderContext& ctx,
                                        RenderOut& out) {
  if (!ctx.for_other_dialect()) return std::nullopt;
  return render_call_meaning<CallPlace::Cast>(e, node, ctx, out);
}

std::optional<bool> render_operand_as_call(const Expr::Cast& e, const RenderContext& ctx, RenderOut& out) {
  if (!ctx.for_other_dialect()) return std::nullopt;
  return render_call_meaning<CallPlace::Operand>(e, nullptr, ctx, out);
}

// NULL, of a literal the source folds away (cast_value_folded_away), for a
// target that computes it and whose cast of it may fail
// (literal_cast_may_fail)
std::optional<bool> CallMeaningPrinter::FoldedAwayAsNull(const Expr::Cast& e, const Expr*, const RenderContext& ctx,
                                                         RenderOut& out) {
  const Dialect target = ctx.options.dialect;
  if (!target_arithmetic_facts(*ctx.options.source).folds_decided_operations ||
      target_arithmetic_facts(target).folds_decided_operations || types_by_affinity(target) ||
      !target_facts(target).has_engine || e.try_cast || out.select_item == nullptr ||
      !std::holds_alternative<Expr::Literal>(under_signs(*e.expr).v) || value_row_parts::null_literal(*e.expr) ||
      !literal_cast_may_fail(*ctx.options.source, e, ctx.source) ||
      !cast_value_folded_away(out.select_item, e.expr.get(), ctx.source))
    return std::nullopt;
  return out.put("NULL");
}

// NULL, of such a cast taken as a truth value (an operand of the AND or OR
// that decides it) of a class no truth test of the target takes
std::optional<bool> CallMeaningPrinter::FoldedTruthAsNull(const Expr::Cast& e, const Expr*, const RenderContext& ctx,
                                                          RenderOut& out) {
  const WordClass kind = type_word_class(*ctx.options.source, *e.data_type, ctx.source).kind;
  if ((kind != WordClass::Bytes && kind != WordClass::Time && kind != WordClass::Unknown) ||
      !target_arithmetic_facts(*ctx.options.source).folds_decided_operations ||
      target_arithmetic_facts(ctx.options.dialect).folds_decided_operations || types_by_affinity(ctx.options.dialect) ||
      !target_facts(ctx.options.dialect).has_engine || e.try_cast || out.select_item == nullptr ||
      !cast_taken_as_truth(out.select_item, out.condition, &e) ||
      !cast_value_folded_away(out.select_item, e.expr.get(), ctx.source))
    return std::nullopt;
  return out.put("NULL");
}

// a boolean cast to the source's type of its output letters, the letters
// by the target's CASE of the truth values
std::optional<bool> CallMeaningPrinter::BooleanLetters(const Expr::Cast& e, const Expr* recorded,
                                                       const RenderContext& ctx, RenderOut& out) {
  const std::string_view word = target_type_facts(*ctx.options.source).boolean_letters_word;
  const auto* named = std::get_if<DataType::UserDefined>(&e.data_type->v);
  if (word.empty() || named == nullptr || e.try_cast || !named->modifiers.empty() ||
      !ascii_iequals(bare_name_text(named->name, ctx.source), word) ||
      !value_row_parts::engines_differ(*ctx.options.source, ctx.options.dialect) || !shown_boolean_operand(*e.expr, ctx))
    return std::nullopt;
  out.put("CASE ");
  const size_t start = out.written().size();
  KORVEL_RENDER_TRY(render_expr(*e.expr, ctx, out));
  note_operand(recorded, *e.expr, start, out);
  return out.put(" WHEN TRUE THEN 't' WHEN FALSE THEN 'f' END");
}

namespace {

// Whether a cast to `t` makes a number (an integer, a decimal or a float
// type, mysql's SIGNED and UNSIGNED).
bool number_cast_type(const DataType& t) {
  return match(
      t.v, [](const DataType::TinyInt&) { return true; }, [](const DataType::SmallInt&) { return true; },
      [](const DataType::MediumInt&) { return true; }, [](const DataType::Integer&) { return true; },
      [](const DataType::BigInt&) { return true; }, [](const DataType::Decimal&) { return true; },
      [](const DataType::Real&) { return true; }, [](const DataType::Double&) { return true; },
      [](const DataType::Float&) { return true; }, [](const DataType::FixedWidthInt&) { return true; },
      [](const DataType::NumericModifier&) { return true; }, [](const auto&) { return false; });
}

// mysql's 0xb3, X'b3' or 0b1 cast to a number is the number it spells
// (CAST(0xb3 AS SIGNED) is 179), as arithmetic takes it: written as its
// bytes, the target's cast reads them otherwise (sqlite's as text, 0). One
// past the signed 64 bits is refused where the target's cast of its
// decimal number gives another (sqlite's float of it, or its largest
// integer): mysql's SIGNED wraps it around. Nothing for another operand.
std::optional<bool> render_hex_cast_operand(const Expr::Cast& e, const RenderContext& ctx, RenderOut& out) {
  if (!number_cast_type(*e.data_type)) return std::nullopt;
  const std::optional<HexOperand> operand = hex_number_operand(*e.expr, ctx);
  if (!operand) return std::nullopt;
  const std::optional<std::string> number = hex_number_text(operand->digits);
  const bool wide = number && wide_integer_past_64_bits(*ctx.options.source, ctx.options.dialect, *number);
  if (number && !wide)
    return write_substitution(e.expr.get(), MeaningFamily::Literal, LiteralMeaning::HexBytes, out,
                              [&] { return out.put(*number); });
  const Span span = span_of(*e.expr);
  const Refusal refusal = wide              ? Refusal::WideIntegerAsFloat
                          : operand->bits ? Refusal::BitPastSixtyFourBits
                                          : Refusal::HexPastSixtyFourBits;
  return out.fail(RenderFailure{refusal_text(refusal, {dialect_name(ctx.options.dialect), refused_text(ctx.source, span)}),
                                span, RENDER_FAILURE_UNSUPPORTED});
}

}  // namespace


bool render_cast_operand(const Expr::Cast& e, const RenderContext& ctx, RenderOut& out) {
  if (ctx.for_other_dialect()) [[unlikely]] {
    if (const std::optional<Refusal> refusal =
            cast_refusal(*ctx.options.source, ctx.options.dialect, e, ctx.source);
        refusal && !(*refusal == Refusal::NumberOfString &&
                     (types_by_affinity(ctx.options.dialect) ||
                      cast_reads_string(*ctx.options.source, ctx.options.dialect, e, ctx.source)) &&
                     cast_value_unseen(out.select_item, e.expr.get(), ctx.source)) &&
        !(*refusal == Refusal::EmptyBitString && cast_value_unseen(out.select_item, e.expr.get(), ctx.source)) &&
        !(*refusal == Refusal::DecimalCastOfFraction &&
          ((target_arithmetic_facts(ctx.options.dialect).folds_decided_operations &&
            cast_value_folded_away(out.select_item, e.expr.get(), ctx.source)) ||
           decimal_rounding_unseen(ctx.options.dialect, out.select_item, out.select_item == out.condition, e,
                                   ctx.source)))) {
      // (a string's number that reaches the result only as NULL, or as
      // whether it is NULL, is read alike by a target whose casts fail on
      // no string, or reads that one: CAST('yes' AS INTEGER) * NULL,
      // postgres's CAST('0x10' AS float8) / NULL; a rounded number the
      // target folds away, by none of its values: CAST(2.555 AS
      // DECIMAL(3,2)) * NULL; a bit string the target makes of one bit
      // where the source's holds none, counted: COUNT(CAST('' AS BIT VARYING)))
      const Span span = written_span(ctx.source, e);
      return out.fail(RenderFailure{
          refusal_text(*refusal, {dialect_name(ctx.options.dialect), refused_text(ctx.source, span)}), span,
          RENDER_FAILURE_UNSUPPORTED});
    }
    if (source_hex_is_bytes(ctx)) {
      if (std::optional<bool> written = render_hex_cast_operand(e, ctx, out)) return *written;
    }
    if (std::optional<bool> written = render_bytes_cast_literal_meaning(e, ctx, out)) return *written;
  }
  if (cast_makes_text(*e.data_type, ctx)) [[unlikely]] {
    // an integer literal past 64 bits, the target's float, whose text has
    // the float's digits: the string of its digits, the source's text
    if (const auto* l = std::get_if<Expr::Literal>(&e.expr->v);
        l != nullptr && ctx.for_other_dialect() && std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) &&
        span_is_copyable(ctx.source, l->literal.meta.span)) {
      const Span s = l->literal.meta.span;
      const std::string_view digits = ctx.source.substr(s.start, s.end - s.start);
      if (wide_integer_past_64_bits(*ctx.options.source, ctx.options.dialect, digits))
        return write_substitution(e.expr.get(), MeaningFamily::Literal, LiteralMeaning::WideInteger, out, [&] {
          out.put('\'');
          out.put(digits);
          return out.put('\'');
        });
    }
    if (std::optional<bool> refused = refuse_text_operand(*e.expr, ctx, out)) return *refused;
    // (a boolean's text under NOT, the target's own: its truth is the boolean's)
    if (out.take_text_as_truth(&e)) [[unlikely]] {
    } else if (std::optional<TextOperandMeaning> row = text_operand_meaning(*e.expr, ctx))
      return render_text_operand(*row, *e.expr, ctx, out);
  }
  if (ctx.for_other_dialect()) [[unlikely]] {
    if (std::optional<bool> written = render_call_meaning<CallPlace::Operand>(e, nullptr, ctx, out)) return *written;
  }
  return render_expr(*e.expr, ctx, out);
}

// postgres's and mysql's cut of a string cast to a length, for a target
// whose cast keeps the whole string (target_forms.h)
std::optional<bool> CallMeaningPrinter::StringCutAsSubstr(const Expr::Cast& e, const Expr* recorded,
                                                          const RenderContext& ctx, RenderOut& out) {
  if (e.try_cast || (e.syntax != CastSyntax::Call && e.syntax != CastSyntax::DoubleColon)) return std::nullopt;
  const std::optional<DataType::Character> c = character_meaning(*ctx.options.source, *e.data_type, ctx.source);
  const std::optional<StringCut> cut =
      c ? string_cast_cut(*ctx.options.source, ctx.options.dialect, *c) : std::nullopt;
  if (!cut) return std::nullopt;
  // the cast itself written the ordinary way, its own row's operand
  out.put("substr(");
  const size_t start = out.written().size();
  out.put("CAST(");
  KORVEL_RENDER_TRY(render_cast_operand(e, ctx, out));
  out.put(" AS ");
  KORVEL_RENDER_TRY(render_cast_type(*e.data_type, ctx, out));
  out.put(')');
  if (recorded != nullptr) note_operand(recorded, *recorded, start, out);
  if (cut->padded) {
    out.put(" || '");
    out.put(std::string(cut->length, ' '));
    out.put('\'');
  }
  out.put(", 1, ");
  out.put(std::to_string(cut->length));
  return out.put(')');
}

// snowflake's `v:a::string` as the target's call of the same string (target_forms.h)
std::optional<bool> CallMeaningPrinter::JsonPathAsCall(const Expr::Cast& e, const Expr* recorded,
                                                       const RenderContext& ctx, RenderOut& out) {
  const auto* access = std::get_if<Expr::SemiStructuredAccess>(&e.expr->v);
  if (access == nullptr || ctx.redacted()) return std::nullopt;
  const SemiStructuredAccessExpr& path = *access->semi_structured_access;
  const std::optional<std::string> string_path = semi_structured_string_path(
      path, *e.data_type, *ctx.options.source, ctx.options.dialect, ctx.source, ctx.resolver);
  if (!string_path) return std::nullopt;
  out.put_words(JSON_STRING_CALL);
  out.put('(');
  const size_t start = out.written().size();
  KORVEL_RENDER_TRY(render_expr(*path.base, ctx, out));
  note_operand(recorded, *path.base, start, out);
  out.put(", '");
  for (char c : *string_path) c == '\'' ? out.put("''") : out.put(c);
  return out.put("')");
}

namespace {

// The engines whose cast to DECIMAL rounds to the scale (duckdb, postgres,
// mysql) round a DECIMAL's cast to an integer too, half away from zero
// (CAST(2.5 AS INTEGER) is 3; not a double's, which duckdb's and postgres's
// round half to even): 0, where the source's class of the operand is a
// DECIMAL the text does not show to be whole, for a target whose cast to an
// integer truncates (sqlite's 2); nothing otherwise.
std::optional<int32_t> integer_cast_rounding(Dialect source, Dialect target, const Expr::Cast& e,
                                             SourceText source_text) {
  if (e.try_cast || !target_arithmetic_facts(source).decimal_casts_round ||
      !target_arithmetic_facts(target).integer_cast_truncates ||
      type_word_class(source, *e.data_type, source_text).kind != WordClass::Integer ||
      !value_class(source, *e.expr, source_text).is(ValueKind::Decimal) || visibly_integer(source, *e.expr, source_text))
    return std::nullopt;
  return 0;
}

}  // namespace

// a number a DECIMAL's cast truncates, rounded to its scale first (division.h);
// a DECIMAL an integer's cast truncates, rounded to 0 digits
std::optional<bool> CallMeaningPrinter::DecimalCastRounded(const Expr::Cast& e, const Expr* recorded,
                                                           const RenderContext& ctx, RenderOut& out) {
  std::optional<int32_t> scale = decimal_cast_rounding(*ctx.options.source, ctx.options.dialect, e, ctx.source);
  if (!scale) scale = integer_cast_rounding(*ctx.options.source, ctx.options.dialect, e, ctx.source);
  if (!scale) return std::nullopt;
  // the operand, the row's own node, written the ordinary way inside
  out.put("ROUND(");
  const size_t start = out.written().size();
  KORVEL_RENDER_TRY(render_expr(*e.expr, ctx, out));
  note_operand(recorded, *e.expr, start, out);
  out.put(", ");
  out.put(std::to_string(*scale));
  return out.put(')');
}

namespace {

// The cast `e`'s operand made a double first, the operand recorded.
bool operand_as_double(const Expr::Cast& e, const Expr* recorded, const RenderContext& ctx, RenderOut& out) {
  out.put("CAST(");
  const size_t start = out.written().size();
  KORVEL_RENDER_TRY(render_expr(*e.expr, ctx, out));
  note_operand(recorded, *e.expr, start, out);
  return out.put(" AS DOUBLE PRECISION)");
}

}  // namespace

// a 4-byte float cast to a decimal, made an 8-byte one first, for a target
// whose cast of a 4-byte one keeps 6 digits (TargetTypeFacts)
std::optional<bool> CallMeaningPrinter::RealThroughDouble(const Expr::Cast& e, const Expr* recorded,
                                                          const RenderContext& ctx, RenderOut& out) {
  if (!target_type_facts(ctx.options.dialect).real_to_decimal_of_six_digits ||
      target_type_facts(*ctx.options.source).real_to_decimal_of_six_digits ||
      !std::holds_alternative<DataType::Decimal>(e.data_type->v) || !may_show_float_width(*e.expr, ctx.source))
    return std::nullopt;
  const ValueClass operand = value_class(*ctx.options.source, *e.expr, ctx.source);
  if (!operand.is(ValueKind::Float) || operand.width != 4) return std::nullopt;
  return operand_as_double(e, recorded, ctx, out);
}

namespace {

// The width of `type`, an unsigned integer (duckdb's UINTEGER, UINT16,
// UBIGINT): up to 4 bytes the target holds it in its BIGINT or a narrower
// integer of a double's cast, past them in its NUMERIC; nothing for
// another type.
std::optional<FixedIntWidth> unsigned_integer_width(const DataType& type, const RenderContext& ctx) {
  std::optional<DataType> meant;
  if (const auto* named = std::get_if<DataType::UserDefined>(&type.v))
    meant = builtin_meaning(*ctx.options.source, *named, ctx.resolver);
  const auto* fixed = std::get_if<DataType::FixedWidthInt>(meant ? &meant->v : &type.v);
  if (fixed == nullptr || fixed->signed_) return std::nullopt;
  return fixed->width;
}

}  // namespace

// the operand of a cast to the source's unsigned integer of a type word
// that wraps a negative integer around (postgres's OID), for a target whose
// cast does not: a literal of a negative integer of 32 bits (or a string of
// one) as the integer plus 2^32; an operand whose integer the text does not
// show is refused. Nothing for another cast, or an integer of the range.
std::optional<bool> CallMeaningPrinter::WrappedUnsigned(const Expr::Cast& e, const Expr*, const RenderContext& ctx,
                                                        RenderOut& out) {
  const Dialect source = *ctx.options.source;
  if (e.try_cast || !wrapped_unsigned_written(source, ctx.options.dialect) ||
      !std::holds_alternative<DataType::UserDefined>(e.data_type->v) ||
      unsigned_integer_width(*e.data_type, ctx) != FixedIntWidth::W32 || is_null_literal(*e.expr))
    return std::nullopt;
  const Literal* string = value_row_parts::string_literal(*e.expr);
  const std::optional<int64_t> n =
      string != nullptr
          ? value_row_parts::oid_string_integer(value_row_parts::span_text(string->meta.span, ctx.source))
          : small_integer_value(*e.expr, ctx.source);
  if (!n) {
    const Span span = written_span(ctx.source, e);
    return out.fail(RenderFailure{refusal_text(Refusal::UnsignedWordWrap,
                                               {dialect_name(ctx.options.dialect), refused_text(ctx.source, span)}),
                                  span, RENDER_FAILURE_UNSUPPORTED});
  }
  // (one out of the range is an error of postgres's)
  if (*n >= 0 || *n < -2147483648LL) return std::nullopt;
  const std::string wrapped = std::to_string(*n + 4294967296LL);
  if (string == nullptr) return out.put(wrapped);
  out.put('\'');
  out.put(wrapped);
  return out.put('\'');
}

// a literal of an exponent, a double of the source's, cast to an integer
// type of up to 8 bytes, for a target whose literal is a numeric: made a
// double first, whose cast rounds half to even in both
std::optional<bool> CallMeaningPrinter::ExponentThroughDouble(const Expr::Cast& e, const Expr* recorded,
                                                              const RenderContext& ctx, RenderOut& out) {
  const TargetArithmeticFacts& s = target_arithmetic_facts(*ctx.options.source);
  if (e.try_cast || s.exponent_literals_exact || s.integer_cast_truncates ||
      !target_facts(*ctx.options.source).has_engine ||
      !target_arithmetic_facts(ctx.options.dialect).exponent_literals_exact)
    return std::nullopt;
  const TypeWordClass word = type_word_class(*ctx.options.source, *e.data_type, ctx.source);
  if (word.kind != WordClass::Integer) return std::nullopt;
  // (an integer past 8 bytes, or an unsigned one past 4, is the target's
  // NUMERIC, whose cast of a double rounds half away from zero: the double
  // rounded half to even first, by the target's round of a double)
  const std::optional<FixedIntWidth> unsigned_width = unsigned_integer_width(*e.data_type, ctx);
  const bool narrow = (word.width != 0 && word.width <= 8) || (unsigned_width && *unsigned_width <= FixedIntWidth::W32);
  const bool wide = !narrow && (word.width > 8 || unsigned_width.has_value());
  if (!narrow && !wide) return std::nullopt;
  const Expr* at = e.expr.get();
  while (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) at = u->expr.get();
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  const Span span = l != nullptr ? l->literal.meta.span : Span{};
  const bool exponent =
      l != nullptr && std::holds_alternative<LiteralKind::Float>(l->literal.kind.v) && !is_unknown(span) &&
      span.end <= ctx.source.size() &&
      ctx.source.substr(span.start, span.end - span.start).find_first_of("eE") != std::string_view::npos;
  if (!exponent) {
    // (any other double, a cast to one: its round, for the NUMERIC)
    if (!wide || !value_class(*ctx.options.source, *e.expr, ctx.source).is(ValueKind::Float)) return std::nullopt;
    out.put("round(");
    const size_t start = out.written().size();
    KORVEL_RENDER_TRY(render_expr(*e.expr, ctx, out));
    note_operand(recorded, *e.expr, start, out);
    return out.put(')');
  }
  if (!wide) return operand_as_double(e, recorded, ctx, out);
  out.put("round(");
  KORVEL_RENDER_TRY(operand_as_double(e, recorded, ctx, out));
  return out.put(')');
}


namespace {

// The literal of an exponent the cast `e` is of, under signs, and whether
// they make it negative; null for another operand.
const Literal* exponent_operand(const Expr::Cast& e, bool& negative) {
  negative = false;
  const Expr* at = e.expr.get();
  while (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) {
    if (u->op != UnaryOperator::Minus && u->op != UnaryOperator::Plus) return nullptr;
    negative ^= u->op == UnaryOperator::Minus;
    at = u->expr.get();
  }
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  return l != nullptr && std::holds_alternative<LiteralKind::Float>(l->literal.kind.v) ? &l->literal : nullptr;
}

}  // namespace

// a literal of an exponent, a numeric of the source's, cast to an integer
// or a DECIMAL, for a target whose literal is a double and whose cast of a
// decimal rounds as the source's: the decimal literal of its number (the
// double's cast is of the double's binary digits: 1e20 as DECIMAL(38,10)
// 100000000000000001988.4624838656 in duckdb)
std::optional<bool> CallMeaningPrinter::ExponentAsDecimal(const Expr::Cast& e, const Expr*, const RenderContext& ctx,
                                                          RenderOut& out) {
  const TargetArithmeticFacts& t = target_arithmetic_facts(ctx.options.dialect);
  if (e.try_cast || !target_arithmetic_facts(*ctx.options.source).exponent_literals_exact ||
      t.exponent_literals_exact || !target_facts(ctx.options.dialect).has_engine)
    return std::nullopt;
  const WordClass word = type_word_class(*ctx.options.source, *e.data_type, ctx.source).kind;
  if (word == WordClass::Integer ? t.integer_cast_truncates : word != WordClass::Decimal || !t.decimal_casts_round)
    return std::nullopt;
  bool negative = false;
  const Literal* l = exponent_operand(e, negative);
  if (l == nullptr) return std::nullopt;
  const Span span = l->meta.span;
  if (is_unknown(span) || span.end > ctx.source.size()) return std::nullopt;
  const std::optional<std::string> number = exponent_as_decimal(ctx.source.substr(span.start, span.end - span.start));
  if (!number) return std::nullopt;
  if (negative) out.put('-');
  return out.put(*number);
}

// a literal of an exponent, a double of the source's, cast to a DECIMAL of
// a scale, for a target whose literal is an exact numeric: the decimal
// literal of the source's number, where the double's arithmetic may give
// another than the literal's digits (of more digits after the point than
// the scale, or past 2^53 times the scale's power of ten)
std::optional<bool> CallMeaningPrinter::DoubleDigitsAsDecimal(const Expr::Cast& e, const Expr*,
                                                              const RenderContext& ctx, RenderOut& out) {
  const Dialect source = *ctx.options.source;
  if (e.try_cast || target_arithmetic_facts(source).exponent_literals_exact ||
      !target_arithmetic_facts(ctx.options.dialect).exponent_literals_exact ||
      !target_facts(source).has_engine || !target_facts(ctx.options.dialect).has_engine ||
      !target_arithmetic_facts(source).double_decimal_cast_of_binary_digits)
    return std::nullopt;
  const auto* d = std::get_if<DataType::Decimal>(&e.data_type->v);
  if (d == nullptr) return std::nullopt;
  int32_t scale = d->scale.value_or(0);
  if (!d->precision) {
    const std::optional<DecimalDefault>& meant = target_type_facts(source).default_decimal;
    if (!meant || meant->unbounded) return std::nullopt;
    scale = meant->scale;
  }
  bool negative = false;
  const Literal* l = exponent_operand(e, negative);
  if (l == nullptr || scale < 0 || scale > 38) return std::nullopt;
  const std::string literal(literal_span_text(*l, ctx.source));
  const std::optional<std::string> digits = exponent_as_decimal(literal);
  if (!digits) return std::nullopt;
  const size_t point = digits->find('.');
  const double value = std::strtod(literal.c_str(), nullptr);
  // (the power a double of its own literal, as the source's table of them)
  const double product = value * std::strtod(("1e" + std::to_string(scale)).c_str(), nullptr);
  const bool past = std::fabs(product) >= 9007199254740992.0;
  if ((point == std::string::npos || static_cast<int32_t>(digits->size() - point - 1) <= scale) && !past)
    return std::nullopt;
  const double whole = std::round(product);
  if (!std::isfinite(whole) || std::fabs(whole) >= 1e38) return std::nullopt;
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", whole);
  std::string number(text);
  if (scale > 0) {
    if (number.size() <= static_cast<size_t>(scale)) number.insert(0, static_cast<size_t>(scale) + 1 - number.size(), '0');
    number.insert(number.size() - static_cast<size_t>(scale), 1, '.');
  }
  if (negative) out.put('-');
  return out.put(number);
}

namespace {

// The integer sqlite's cast to NUMERIC `e` makes of its operand beside the
// ones it writes as the operand's cast: of a string spelling a whole number
// as a REAL (whole_string_of_numeric_cast), and of -9223372036854775808.
// Its digits, or nothing.
std::optional<std::string> whole_numeric_cast(Dialect source, const Expr::Cast& e, SourceText source_text) {
  if (least_bigint_operand(e, source_text)) return std::string("-9223372036854775808");
  return whole_string_of_numeric_cast(source, *e.expr, source_text);
}

// The integer sqlite's NUMERIC affinity makes of the bytes literal `e`
// (numeric_of_bytes_literal), for a target that reads the literal as bytes
// (not postgres's bit string, refused).
std::optional<std::string> numeric_of_bytes(Dialect source, Dialect target, const Expr& e, SourceText source_text) {
  if (!reads_hex_as_bytes(target)) return std::nullopt;
  return numeric_of_bytes_literal(source, e, source_text);
}

// The cast `e`'s operand cast to `type` instead, the operand recorded;
// where `through_integer`, the target's INTEGER of the operand first (of a
// boolean, for a target that casts one to its INTEGER alone of its integer
// types).
bool cast_as(const Expr::Cast& e, const DataType& type, const Expr* recorded, const RenderContext& ctx, RenderOut& out,
             bool through_integer = false) {
  out.put(through_integer ? "CAST(CAST(" : "CAST(");
  const size_t start = out.written().size();
  KORVEL_RENDER_TRY(render_cast_operand(e, ctx, out));
  note_operand(recorded, *e.expr, start, out);
  out.put(through_integer ? " AS INTEGER) AS " : " AS ");
  KORVEL_RENDER_TRY(render_cast_type(type, ctx, out));
  return out.put(')');
}

}  // namespace

// sqlite's DECIMAL of an integer, the integer (a truth value's 1 or 0 too):
// the target's cast to BIGINT of it (division.h)
std::optional<bool> CallMeaningPrinter::DecimalOfInteger(const Expr::Cast& e, const Expr* recorded,
                                                         const RenderContext& ctx, RenderOut& out) {
  const Dialect source = *ctx.options.source;
  static const DataType BIGINT_TYPE{DataType::BigInt{std::nullopt, Meta{}}};
  // the integer it keeps of a whole number written otherwise ('1e3', '2.0':
  // 1000 and 2), its digits (postgres's BIGINT reads none of the string);
  // -2^63 the target's BIGINT where its DECIMAL of the cast does not hold
  // it, else that DECIMAL, which keeps its negation (sqlite's float)
  if (!decimal_cast_kept_for_bigint(source, ctx.options.dialect, e, ctx.source)) return std::nullopt;
  if (least_bigint_kept_decimal(source, ctx.options.dialect, e, ctx.source)) {
    // (of a scale, its DECIMAL of none, whose text is the integer's digits
    // alone: CAST(-9223372036854775808 AS DECIMAL(38,10)) || '')
    const auto* d = std::get_if<DataType::Decimal>(&e.data_type->v);
    if (d == nullptr || !d->precision || d->scale.value_or(0) == 0) return std::nullopt;
    const DataType whole{DataType::Decimal{d->spelling, 19, 0, Meta{}}};
    return cast_as(e, whole, recorded, ctx, out);
  }
  std::optional<std::string> whole = whole_numeric_cast(source, e, ctx.source);
  if (!whole) whole = numeric_of_bytes(source, ctx.options.dialect, *e.expr, ctx.source);
  if (whole) {
    out.put("CAST(");
    out.put(*whole);
    out.put(" AS ");
    KORVEL_RENDER_TRY(render_cast_type(BIGINT_TYPE, ctx, out));
    return out.put(')');
  }
  if (!integer_kept_by_numeric_cast(source, *e.expr, ctx.source)) {
    // (its 0 of a string no number leads: CAST('abc' AS STRING); its NULL,
    // of no type there, as its INTEGER's NULL: the target's DECIMAL's would
    // make a COALESCE beside it a fraction)
    const auto* l = std::get_if<Expr::Literal>(&e.expr->v);
    if (l == nullptr ||
        (!std::holds_alternative<LiteralKind::Null>(l->literal.kind.v) &&
         (!std::holds_alternative<LiteralKind::String>(l->literal.kind.v) ||
          cast_string_number(source, ctx.options.dialect, e, ctx.source) != std::optional<std::string>("0"))))
      return std::nullopt;
  }
  // (a NULL branch beside strings: of no type in the select item's own
  // form, else, for a target whose string literal takes its form's other
  // branches' type, where its integer's NULL makes a string an error, its
  // text's NULL, beside which it takes the strings as the source gives them)
  switch (null_beside_strings(out.select_item, e, out.select_item != out.condition,
                              !target_type_facts(ctx.options.dialect).literal_type_word.empty() &&
                                  target_arithmetic_facts(source).branches_keep_their_class,
                              ctx.source)) {
    case NullBesideStrings::OfNoType: return out.put("NULL");
    case NullBesideStrings::AsText: {
      static const DataType TEXT_TYPE{DataType::Text{TextSpelling::Text, std::nullopt, Meta{}}};
      return cast_as(e, TEXT_TYPE, recorded, ctx, out);
    }
    case NullBesideStrings::None: break;
  }
  // (a NULL that is the WHERE condition, for a target whose truth test
  // takes a boolean alone: its BOOLEAN's NULL, false there as in the source)
  static const DataType BOOLEAN_TYPE{DataType::Boolean{BooleanSpelling::Boolean, Meta{}}};
  if (out.condition != nullptr && std::get_if<Expr::Cast>(&out.condition->v) == &e && is_null_literal(*e.expr) &&
      target_arithmetic_facts(ctx.options.dialect).truth_of_booleans_only)
    return cast_as(e, BOOLEAN_TYPE, recorded, ctx, out);
  return cast_as(e, BIGINT_TYPE, recorded, ctx, out,
                 target_type_facts(ctx.options.dialect).boolean_casts_to_integer_only &&
                     shows_boolean(written_operand(ctx.features(), *e.expr)));
}


// an integer cast to BIT, for a target whose cast gives other bits
// (TargetTypeFacts::bit_of_integer): the source's last bits of the target's
// every bit made text, or its every bit of the width as the target's last
// bits of as many
std::optional<bool> CallMeaningPrinter::IntegerBits(const Expr::Cast& e, const Expr* recorded,
                                                    const RenderContext& ctx, RenderOut& out) {
  const auto* bit = std::get_if<DataType::Bit>(&e.data_type->v);
  const BitOfInteger from = target_type_facts(*ctx.options.source).bit_of_integer;
  const BitOfInteger to = target_type_facts(ctx.options.dialect).bit_of_integer;
  // (the source's bit string holds a bit at least: its cast of the empty
  // string is one zero bit, duckdb's '0', where the target's BIT VARYING of
  // it holds none; a target of no bit strings refuses the type)
  if (const Literal* empty = value_row_parts::string_literal(*e.expr);
      bit != nullptr && !e.try_cast && empty != nullptr && to != BitOfInteger::Unknown &&
      value_row_parts::span_text(empty->meta.span, ctx.source) == "''" &&
      target_type_facts(*ctx.options.source).bit_strings_not_empty &&
      !target_type_facts(ctx.options.dialect).bit_strings_not_empty) {
    return out.put("CAST('0' AS BIT VARYING)");
  }
  // (a string of bits cast to the source's BIT(n), whose cast pads or cuts
  // it to n bits, or to its BIT VARYING(n), which cuts it, for a target
  // whose cast keeps every bit: the bits the source's cast gives, of hex
  // digits too, which the target reads in no case but one)
  const Literal* string = value_row_parts::string_literal(*e.expr);
  const std::string_view text = string != nullptr ? value_row_parts::span_text(string->meta.span, ctx.source) : "";
  if (bit != nullptr && !e.try_cast && string != nullptr && from == BitOfInteger::LastBits &&
      to == BitOfInteger::EveryBit)
    if (std::optional<std::string> bits =
            bits_of_length(text, bit->size.value_or(bit->varying ? UINT32_MAX : 1), bit->varying);
        bits && (!bit->varying || bit->size || text.substr(1, text.size() - 2) != *bits)) {
      out.put("CAST('");
      out.put(*bits);
      return out.put("' AS BIT)");
    }
  // (the source's BIT VARYING of every bit is its BIT: duckdb has one bit
  // string type)
  if (bit == nullptr || (bit->varying && from != BitOfInteger::EveryBit) || e.try_cast || from == to ||
      from == BitOfInteger::Unknown || to == BitOfInteger::Unknown)
    return std::nullopt;
  // (a boolean's bits are a byte's, duckdb's CAST(TRUE AS BIT) '00000001',
  // the bits of its integer)
  const int bytes = from == BitOfInteger::EveryBit && value_class(*ctx.options.source, *e.expr, ctx.source).is(ValueKind::Boolean)
                        ? 1
                        : integer_bytes(*ctx.options.source, *e.expr, ctx.source);
  // (a string's bits, every one in the source's BIT of any length, duckdb's
  // bit string, as many as the length in the target's, BIT being BIT(1):
  // its BIT VARYING keeps them all)
  // (of a string literal of bits, not the empty one, which the rows of an
  // empty bit string judge)
  const Literal* bits = value_row_parts::string_literal(*e.expr);
  if (from == BitOfInteger::EveryBit &&
      ((bits != nullptr && bits->meta.span.end - bits->meta.span.start > 2) || is_null_literal(*e.expr))) {
    out.put("CAST(");
    const size_t start = out.written().size();
    KORVEL_RENDER_TRY(render_cast_operand(e, ctx, out));
    note_operand(recorded, *e.expr, start, out);
    return out.put(" AS BIT VARYING)");
  }
  if (from == BitOfInteger::LastBits) {
    // (of at most 32, which every integer of both engines has)
    const uint32_t count = bit->size.value_or(1);
    // (a literal of bits: the source's first `count` of them, zeros after a
    // shorter one, which the target's bit string keeps as written:
    // postgres's CAST('100' AS bit) is '1', CAST(B'1' AS bit(3)) '100')
    if (const std::optional<std::string> fitted = fitted_bits(*e.expr, count, ctx.source)) {
      out.put("CAST('");
      out.put(*fitted);
      return out.put("' AS BIT)");
    }
    if (bytes == 0 || count == 0 || count > 32) return std::nullopt;
    out.put("CAST(right(CAST(CAST(");
    const size_t start = out.written().size();
    KORVEL_RENDER_TRY(render_cast_operand(e, ctx, out));
    note_operand(recorded, *e.expr, start, out);
    out.put(" AS BIT) AS VARCHAR), ");
    out.put(std::to_string(count));
    return out.put(") AS BIT)");
  }
  // (a narrower integer through the target's INTEGER, which its casts to
  // BIT take)
  if (bytes != 1 && bytes != 2 && bytes != 4 && bytes != 8) return std::nullopt;
  out.put(bytes < 4 ? "CAST(CAST(" : "CAST(");
  const size_t start = out.written().size();
  KORVEL_RENDER_TRY(render_cast_operand(e, ctx, out));
  note_operand(recorded, *e.expr, start, out);
  out.put(bytes < 4 ? " AS INTEGER) AS BIT(" : " AS BIT(");
  out.put(std::to_string(bytes * 8));
  return out.put("))");
}

// a number or a boolean cast to the source's JSON of its text, for a target
// whose JSON is read from text alone: the JSON of the target's text of it,
// of an integer, a boolean or a decimal literal, whose texts are the source's
std::optional<bool> CallMeaningPrinter::JsonOfNumberText(const Expr::Cast& e, const Expr* recorded,
                                                         const RenderContext& ctx, RenderOut& out) {
  if (!std::holds_alternative<DataType::Json>(e.data_type->v) || e.try_cast) return std::nullopt;
  const Dialect source = *ctx.options.source;
  if (!target_type_facts(source).json_of_number_is_its_text ||
      !target_type_facts(ctx.options.dialect).json_of_text_alone)
    return std::nullopt;
  const ValueClass c = value_class(source, *e.expr, ctx.source);
  if (!c.is(ValueKind::Integer) && !c.is(ValueKind::Boolean) &&
      !(c.is(ValueKind::Decimal) && value_row_parts::decimal_literal_under_signs(*e.expr)))
    return std::nullopt;
  out.put("CAST(CAST(");
  const size_t start = out.written().size();
  KORVEL_RENDER_TRY(render_cast_operand(e, ctx, out));
  note_operand(recorded, *e.expr, start, out);
  return out.put(" AS TEXT) AS JSON)");
}

namespace {

// Whether the select item `item` reaches the cast `cast` through operations
// of numbers alone, where the target's double is taken as the source's
// float: signs, arithmetic and comparisons whose other operand is a number
// the text shows (not a truth value, a string or NULL), SUM, AVG, MIN, MAX
// and ABS; a condition `truth` only by a comparison. (A truth test, a
// branch beside text or a boolean, takes the target's double otherwise or
// not at all; a boolean of integer booleans is one where the target writes
// its INTEGER: LeftBooleanAsInteger, ComparandCast::Integer.)
bool reached_among_numbers(Dialect source, Dialect target, const Expr* item, bool truth, const Expr::Cast& cast,
                           SourceText text) {
  constexpr size_t MOST = 32;
  const Expr* places[MOST];
  size_t count = 0;
  const auto* compared = item != nullptr ? std::get_if<Expr::BinaryOp>(&item->v) : nullptr;
  if (item != nullptr && (!truth || (compared != nullptr && is_comparison(compared->op)))) places[count++] = item;
  const bool boolean_integers = target_arithmetic_facts(target).compares_no_boolean_beside_number &&
                                target_arithmetic_facts(source).boolean_text == BooleanText::Number;
  const auto number = [&](const Expr& x) {
    if (shows_boolean(x)) return boolean_integers;
    return value_row_parts::string_literal(x) == nullptr && !shown_null(x, text) &&
           value_class(source, x, text).number();
  };
  while (count > 0) {
    const Expr& e = *places[--count];
    if (const auto* c = std::get_if<Expr::Cast>(&e.v)) {
      if (c == &cast) return true;
    } else if (const auto* u = std::get_if<Expr::UnaryOp>(&e.v)) {
      if (u->op == UnaryOperator::Minus || u->op == UnaryOperator::Plus) places[count++] = u->expr.get();
    } else if (const auto* b = std::get_if<Expr::BinaryOp>(&e.v)) {
      if ((!is_arithmetic(b->op) && !is_comparison(b->op)) || count + 2 > MOST) continue;
      if (number(*b->right)) places[count++] = b->left.get();
      if (number(*b->left)) places[count++] = b->right.get();
    } else if (const auto* f = std::get_if<Expr::Function>(&e.v)) {
      const FunctionCall& call = *f->call;
      if (call.args.size() != 1 || call.wildcard) continue;
      const std::string_view name = bare_name_text(call.name, text);
      if (ascii_iequals(name, "sum") || ascii_iequals(name, "avg") || ascii_iequals(name, "min") ||
          ascii_iequals(name, "max") || ascii_iequals(name, "abs"))
        places[count++] = &call.args.begin()[0].value;
    }
  }
  return false;
}

}  // namespace

// a name of sqlite's NUMERIC affinity cast of a float, the float: the
// target's DOUBLE PRECISION where its NUMERIC is of a bounded scale; and its
// DECIMAL of a float literal, which it keeps
std::optional<bool> CallMeaningPrinter::NumericOfFloat(const Expr::Cast& e, const Expr* recorded,
                                                       const RenderContext& ctx, RenderOut& out) {
  const Dialect source = *ctx.options.source;
  static const DataType DOUBLE_TYPE{DataType::Double{DoubleSpelling::DoublePrecision, Meta{}}};
  // (its DECIMAL of a literal it reads as a REAL keeps that float, where
  // the target's rounds it to the scale or fails past the precision:
  // CAST(1.5 AS DECIMAL(3,0)) is 1.5, CAST(9223372036854775808 AS DEC(3,0))
  // 2^63; the target's DOUBLE PRECISION of the literal)
  // (but where the target folds the cast's value away, as it stands)
  if (decimal_cast_as_double(source, ctx.options.dialect, e, ctx.source) &&
      reached_among_numbers(source, ctx.options.dialect, out.select_item, out.select_item == out.condition, e,
                            ctx.source) &&
      !(target_arithmetic_facts(ctx.options.dialect).folds_decided_operations &&
        cast_value_folded_away(out.select_item, e.expr.get(), ctx.source))) {
    out.put("CAST(");
    const size_t start = out.written().size();
    KORVEL_RENDER_TRY(render_expr(*e.expr, ctx, out));
    note_operand(recorded, *e.expr, start, out);
    out.put(" AS ");
    KORVEL_RENDER_TRY(render_cast_type(DOUBLE_TYPE, ctx, out));
    return out.put(')');
  }
  const std::optional<DecimalDefault>& read = target_type_facts(ctx.options.dialect).default_decimal;
  if (e.try_cast || !read || read->unbounded || std::holds_alternative<DataType::Decimal>(e.data_type->v))
    return std::nullopt;
  const std::optional<DataType> meant = affinity_type(source, *e.data_type, ctx.source);
  // (of a string spelling a fraction too, which it reads as that float)
  const std::optional<ValueClass> of_string = numeric_of_string(source, e, ctx.source);
  if (!meant || !std::holds_alternative<DataType::Decimal>(meant->v) ||
      !(of_string ? *of_string : value_class(source, *e.expr, ctx.source)).is(ValueKind::Float))
    return std::nullopt;
  return cast_as(e, DOUBLE_TYPE, recorded, ctx, out);
}

// a boolean's number, 1 or 0, by a type but INTEGER (which the target's
// INTEGER is, render_type_of_cast): sqlite's integer or float of it, duckdb's
// and mysql's integer, float or DECIMAL (CAST(TRUE AS DECIMAL(5,2)) is 1.00):
// the target's INTEGER of the boolean, then its type of the source's number
// (TargetTypeFacts; postgres casts a boolean to no other number); and a
// number's BOOLEAN, its comparison with 0 (boolean_numbers.h)
std::optional<bool> CallMeaningPrinter::BooleanThroughInteger(const Expr::Cast& e, const Expr* recorded,
                                                              const RenderContext& ctx, RenderOut& out) {
  if (!target_type_facts(ctx.options.dialect).boolean_casts_to_integer_only || e.try_cast ||
      std::holds_alternative<DataType::Integer>(e.data_type->v))
    return std::nullopt;
  if (std::holds_alternative<DataType::Boolean>(e.data_type->v)) {
    const Expr& number = written_operand(ctx.features(), *e.expr);
    if (!truth_of_number_written(*ctx.options.source, ctx.options.dialect, number, ctx.source)) return std::nullopt;
    out.put('(');
    const size_t start = out.written().size();
    KORVEL_RENDER_TRY(render_cast_operand(e, ctx, out));
    note_operand(recorded, *e.expr, start, out);
    return out.put(" <> 0)");
  }
  if (!shows_boolean(written_operand(ctx.features(), *e.expr))) return std::nullopt;
  const Dialect source = *ctx.options.source;
  const WordClass word = type_word_class(source, *e.data_type, ctx.source).kind;
  // (sqlite's names of its NUMERIC affinity are DecimalOfInteger's; mysql's
  // UNSIGNED, of no type in the target, is refused as it stands)
  const bool affinity = target_type_facts(source).one_integer_type;
  if ((word != WordClass::Integer && word != WordClass::Float && (affinity || word != WordClass::Decimal)) ||
      (affinity && numeric_affinity_only(*e.data_type)))
    return std::nullopt;
  if (const auto* m = std::get_if<DataType::NumericModifier>(&e.data_type->v);
      m != nullptr && m->signedness != Signedness::Signed)
    return std::nullopt;
  return cast_as(e, *e.data_type, recorded, ctx, out, true);
}

// a string literal cast to sqlite's integer or float: the number its cast
// reads (value_rows.h)
std::optional<bool> CallMeaningPrinter::StringAsCastNumber(const Expr::Cast& e, const Expr*,
                                                           const RenderContext& ctx, RenderOut& out) {
  const std::optional<std::string> text = cast_literal_operand(*ctx.options.source, ctx.options.dialect, e, ctx.source);
  if (text) return out.put(*text);
  // (mysql's unsigned of a negative integer compared alone with small
  // numbers, for a target of signed integers alone: the wrapped integer,
  // whose saturated BIGINT is past them as it is; within_bigint.h)
  if (target_type_facts(ctx.options.dialect).integers_keep_sign)
    if (std::optional<std::string> wrapped = wrapped_unsigned(*ctx.options.source, e, ctx.source);
        wrapped && cast_compared_with_small_numbers(out.select_item, out.condition, &e, ctx.source))
      return out.put(*wrapped);
  return std::nullopt;
}

// a number literal under signs cast to one of sqlite's integer names, whose
// float is past its 64-bit integers: the nearest of them (value_rows.h)
std::optional<bool> CallMeaningPrinter::IntegerCastSaturated(const Expr::Cast& e, const Expr*,
                                                             const RenderContext& ctx, RenderOut& out) {
  const Dialect source = *ctx.options.source;  // (its fact first: sqlite's alone)
  if (!target_arithmetic_facts(source).integer_cast_saturates) [[likely]] return std::nullopt;
  if (e.try_cast || !value_row_parts::engines_differ(source, ctx.options.dialect)) return std::nullopt;
  const std::optional<std::string_view> bound = saturated_integer(source, *e.expr, ctx.source, false);
  if (!bound || type_word_class(source, *e.data_type, ctx.source).kind != WordClass::Integer) return std::nullopt;
  return out.put(*bound);
}

// A type sqlite has no storage class of, whose name gives the NUMERIC
// affinity there.
bool numeric_affinity_only(const DataType& t) {
  return match(
      t.v, [](const DataType::Date&) { return true; }, [](const DataType::Time&) { return true; },
      [](const DataType::Timestamp&) { return true; }, [](const DataType::Interval&) { return true; },
      [](const DataType::Bit&) { return true; }, [](const DataType::Uuid&) { return true; },
      [](const DataType::Json&) { return true; }, [](const auto&) { return false; });
}

bool named_numeric_affinity_only(Dialect source, const DataType& t, const SymbolResolver& resolver) {
  const auto* named = std::get_if<DataType::UserDefined>(&t.v);
  if (named == nullptr || !target_facts(source).casts_to_named_type) return false;
  const std::optional<DataType> meant = builtin_meaning(source, *named, resolver);
  return meant && numeric_affinity_only(*meant);
}

// A type whose cast sqlite's affinity makes a number conversion: one of
// the above, BOOLEAN, or a name sqlite's engine means one of them by
// (DATETIME, type_meanings.h).
// A target whose casts have no such type refuses it as it refuses any cast
// to a type it has none for (render_cast_type). NULL is NULL either way, and
// a boolean (a comparison) 1 or 0 as BOOLEAN: their casts mean the same.
bool affinity_number_type(const Expr::Cast& e, const RenderContext& ctx) {
  const DataType& t = *e.data_type;
  if (restricted_cast_targets(ctx.options.dialect) &&
      cast_target_for(t, *ctx.options.source, ctx.resolver).kind == CastTarget::Kind::None)
    return false;
  const Expr& written = written_operand(ctx.features(), *e.expr);
  const auto* operand = std::get_if<Expr::Literal>(&written.v);
  if (operand != nullptr && std::holds_alternative<LiteralKind::Null>(operand->literal.kind.v)) return false;
  if (std::holds_alternative<DataType::Boolean>(t.v)) return !shows_boolean(written);
  if (numeric_affinity_only(t)) return true;
  const auto* named = std::get_if<DataType::UserDefined>(&t.v);
  if (named == nullptr) return false;
  const std::optional<DataType> meant = builtin_meaning(*ctx.options.source, *named, ctx.resolver);
  return meant && numeric_affinity_only(*meant);
}

bool render_type_of_cast(const Expr::Cast& e, const RenderContext& ctx, RenderOut& out) {
  // postgres's NUMERIC of no precision of a number the tree shows, for a
  // target whose DECIMAL has a precision: the precision and scale of its
  // digits, which keep its value and text (types.cpp, DecimalDefault)
  if (const auto* d = ctx.for_other_dialect() ? std::get_if<DataType::Decimal>(&e.data_type->v) : nullptr;
      d != nullptr && !d->precision && !e.try_cast) [[unlikely]] {
    const ShownDigits digits = shown_decimal_digits(*e.expr, ctx.source);
    if (digits.precision > 0 && decimal_digits_give_value(out.select_item, e, ctx.source)) {
      const ShownDigits outer = std::exchange(out.decimal_of_digits, digits);
      out.decimal_of_digits.type = e.data_type.get();
      const bool ok = render_cast_type(*e.data_type, ctx, out);
      out.decimal_of_digits = outer;
      return ok;
    }
  }
  // an integer type past the target's of a literal, a truth value or NULL,
  // the cast known to the type's printers (within_bigint.h)
  if (ctx.for_other_dialect() &&
      (std::holds_alternative<DataType::NumericModifier>(e.data_type->v) ||
       std::holds_alternative<DataType::FixedWidthInt>(e.data_type->v) ||
       std::holds_alternative<DataType::UserDefined>(e.data_type->v)) &&
      !e.try_cast && literal_or_truth(*e.expr)) [[unlikely]] {
    const Expr::Cast* outer = std::exchange(out.shown_cast, &e);
    const bool ok = render_cast_type(*e.data_type, ctx, out);
    out.shown_cast = outer;
    return ok;
  }
  // the engines' casts of a boolean to INTEGER are 1 or 0 alike, and the
  // target's wider word of the source's integer (sqlite's INT is 8 bytes) is
  // no cast of a boolean there (postgres: "cannot cast type boolean to
  // bigint"): the type is written as the target's INTEGER
  if (ctx.for_other_dialect() && std::holds_alternative<DataType::Integer>(e.data_type->v) &&
      target_type_facts(*ctx.options.source).one_integer_type && !restricted_cast_targets(ctx.options.dialect) &&
      shows_boolean(written_operand(ctx.features(), *e.expr))) [[unlikely]]
    return render_data_type(*e.data_type, ctx, out);
  return render_cast_type(*e.data_type, ctx, out);
}

}  // namespace korvel
