// Operands made text written otherwise for another dialect: a DECIMAL's
// text by its scale, a float's by the digits both engines write, bytes as
// the target's text of them, a padded CHAR trimmed (cast_operands.h).
#include "syntax/render/bits_comparand_text.h"
#include "syntax/render/cast_operands.h"
#include "syntax/render/text_operand_rows.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "syntax/render/boolean_text.h"
#include "syntax/render/division.h"
#include "syntax/render/literal.h"
#include "syntax/render/expr_meanings.h"
#include "syntax/render/expr_parens.h"
#include "syntax/render/nodes.h"
#include "syntax/match.h"
#include "syntax/render/type_meanings.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/unseen_casts.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_rows.h"
#include "syntax/render/text_number_rows.h"
#include "syntax/render/text_arithmetic.h"
#include "syntax/render/text_comparands.h"
#include "syntax/render/compared_values.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/vocab/ascii.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/refusals.h"
#include "syntax/render/written_parens.h"
#include "syntax/render/facts/meanings.h"
#include "syntax/render/cast_targets.h"
#include "syntax/render/types.h"
#include "syntax/meta_of.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

std::optional<TextOperandMeaning> text_operand_row(const Expr& operand, const RenderContext& ctx) {
#define KORVEL_TEXT_OPERAND_MEANING_ASK_(name, ...) \
  if (TextOperandMeaningWhen::name(operand, ctx)) return TextOperandMeaning::name;
  KORVEL_TEXT_OPERAND_MEANINGS(KORVEL_TEXT_OPERAND_MEANING_ASK_)
#undef KORVEL_TEXT_OPERAND_MEANING_ASK_
  return std::nullopt;
}

bool render_text_operand(TextOperandMeaning row, const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  switch (row) {
#define KORVEL_TEXT_OPERAND_MEANING_WRITE_(name, ...)                                     \
  case TextOperandMeaning::name:                                                          \
    return write_substitution(&operand, MeaningFamily::TextOperand, row, out,             \
                              [&] { return TextOperandMeaningPrinter::name(operand, ctx, out); });
    KORVEL_TEXT_OPERAND_MEANINGS(KORVEL_TEXT_OPERAND_MEANING_WRITE_)
#undef KORVEL_TEXT_OPERAND_MEANING_WRITE_
  }
  return false;
}

// Whether the tree shows `e` to be a boolean in the source's engine: a
// comparison, TRUE (shows_boolean), or a CASE, COALESCE, IFNULL or NULLIF
// whose every branch is a boolean or NULL (CASE WHEN c THEN TRUE END); a
// cast to BOOLEAN too, alone or as a branch: of anything where the engine
// has the type (postgres's CAST('yes' AS BOOLEAN)), of a boolean where it
// writes a boolean as a number, the same 1 or 0 (sqlite's BOOLEAN is a
// name of its NUMERIC affinity).
static bool shown_boolean_or_its_cast(const Expr& e, const RenderContext& ctx) {
  if (shows_boolean(e)) return true;
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  if (c == nullptr || c->try_cast || !std::holds_alternative<DataType::Boolean>(c->data_type->v)) return false;
  const BooleanText text = target_arithmetic_facts(*ctx.options.source).boolean_text;
  return text == BooleanText::Word ||
         (text == BooleanText::Number && shows_boolean(written_operand(ctx.features(), *c->expr)));
}
bool shown_boolean_operand(const Expr& operand, const RenderContext& ctx) {
  const Expr& e = written_operand(ctx.features(), operand);
  if (shown_boolean_or_its_cast(e, ctx)) return true;
  if (!branching_form(e, ctx.source)) return false;
  if (value_class(*ctx.options.source, e, ctx.source).is(ValueKind::Boolean)) return true;
  // (a form of a string branch is text where the source makes it so, of
  // the branch taken: mysql's CASE WHEN 1 > 0 THEN TRUE ELSE '7' END is '1')
  if (target_arithmetic_facts(*ctx.options.source).string_branch_makes_text && !nullif_form(e, ctx.source)) {
    const Expr* taken = taken_branch(e, ctx.source);
    if (taken != nullptr && shown_boolean_or_its_cast(written_operand(ctx.features(), *taken), ctx)) return true;
  }
  // (where the source's booleans are integers its class of them is
  // Integer: COALESCE(NULL, FALSE, TRUE), of branches every one a boolean
  // the tree shows or NULL, one at least a boolean; NULLIF's value is its
  // first argument's)
  if (nullif_form(e, ctx.source) || target_arithmetic_facts(*ctx.options.source).boolean_text != BooleanText::Number)
    return false;
  bool boolean = false;
  return value_row_parts::every_branch(e, [&](const Expr& branch) {
           const Expr& b = written_operand(ctx.features(), branch);
           const bool shown = shown_boolean_or_its_cast(b, ctx);
           boolean = boolean || shown;
           return shown || value_row_parts::null_literal(b);
         }) &&
         boolean;
}

bool TextOperandMeaningWhen::BooleanAsNumber(const Expr& operand, const RenderContext& ctx) {
  return boolean_text_written_as_number(*ctx.options.source, ctx.options.dialect) &&
         shown_boolean_operand(operand, ctx);
}
bool TextOperandMeaningPrinter::BooleanAsNumber(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  out.put("CAST(");
  KORVEL_RENDER_TRY(render_substituted_operand(operand, ctx, out));
  return out.put(" AS INTEGER)");
}

bool TextOperandMeaningWhen::BooleanAsWord(const Expr& operand, const RenderContext& ctx) {
  return boolean_text_written_as_word(*ctx.options.source, ctx.options.dialect) &&
         shown_boolean_operand(operand, ctx);
}
// The operand once, NULL kept: the target's CASE of 1 and 0.
bool TextOperandMeaningPrinter::BooleanAsWord(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  out.put("CASE ");
  KORVEL_RENDER_TRY(render_substituted_operand(operand, ctx, out));
  return out.put(" WHEN 1 THEN 'true' WHEN 0 THEN 'false' END");
}

bool TextOperandMeaningWhen::DecimalAsFixedText(const Expr& operand, const RenderContext& ctx) {
  const Expr& written = written_operand(ctx.features(), operand);
  return decimal_text_scale(*ctx.options.source, ctx.options.dialect, written).has_value() ||
         decimal_branches_text_scale(*ctx.options.source, ctx.options.dialect, written, ctx.source).has_value();
}
// The scale's digits by the target's printf of a number the tree shows (of
// a cast, or of the branches the source makes one DECIMAL of), else a
// refusal naming the scale (division.h)
bool TextOperandMeaningPrinter::DecimalAsFixedText(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  const Expr& written = written_operand(ctx.features(), operand);
  const std::optional<int32_t> cast_scale = decimal_text_scale(*ctx.options.source, ctx.options.dialect, written);
  const int32_t scale =
      cast_scale ? *cast_scale : *decimal_branches_text_scale(*ctx.options.source, ctx.options.dialect, written, ctx.source);
  const std::string digits = std::to_string(scale);
  if (cast_scale && !decimal_text_by_printf(*std::get_if<Expr::Cast>(&written.v), scale, ctx.source)) {
    const Span span = written_span(ctx.source, written);
    return out.fail(RenderFailure{refusal_text(Refusal::NoDecimalText, {dialect_name(ctx.options.dialect), digits,
                                                                        refused_text(ctx.source, span)}),
                                  span, RENDER_FAILURE_UNSUPPORTED});
  }
  out.put("printf('%.");
  out.put(digits);
  out.put("f', ");
  KORVEL_RENDER_TRY(render_substituted_operand(written, ctx, out));
  return out.put(')');
}

bool render_comparand(const Expr& form, ComparandCast cast, const RenderContext& ctx, RenderOut& out,
                      const Expr* beside) {
  if (cast == ComparandCast::Bits) [[unlikely]] return render_bits_comparand(form, ctx, out);
  // (a CASE or COALESCE of mysql's as its text branch taken, which it
  // compares as that text: compared_text_branch; but one whose every branch
  // is written as its double keeps its form, right whichever is taken)
  const Expr* at = &form;
  for (const Expr* taken = at; cast == ComparandCast::Real && ctx.for_other_dialect();) {
    const Expr& written = written_operand(ctx.features(), *at);
    if (branches_read_as_doubles(*ctx.options.source, written, ctx.source)) break;
    taken = &compared_text_branch(*ctx.options.source, written, ctx.source);
    if (taken == &written) break;
    at = taken;
  }
  const Expr& operand = *at;
  static const DataType INTEGER_TYPE{DataType::Integer{IntegerSpelling::Integer, std::nullopt, Meta{}}};
  static const DataType REAL_TYPE{DataType::Real{Meta{}}};
  static const DataType TEXT_TYPE{DataType::Text{TextSpelling::Text, std::nullopt, Meta{}}};
  static const DataType BLOB_TYPE{DataType::Blob{BlobSpelling::Blob, Meta{}}};
  static const DataType BIGINT_TYPE{DataType::BigInt{std::nullopt, Meta{}}};
  static const DataType BOOLEAN_TYPE{DataType::Boolean{BooleanSpelling::Boolean, Meta{}}};
  static const DataType DOUBLE_TYPE{DataType::Double{DoubleSpelling::DoublePrecision, Meta{}}};
  if (cast == ComparandCast::None) return render_substituted_operand(operand, ctx, out);
  if (cast == ComparandCast::Unread) return out.put("NULL");
  if (cast == ComparandCast::Trimmed) {
    out.put("rtrim(");
    KORVEL_RENDER_TRY(render_substituted_operand(operand, ctx, out));
    return out.put(", ' ')");
  }
  // (the double of a text the target's reads otherwise, the number itself:
  // mysql's '' <> 2.5 as CAST(0 AS DOUBLE PRECISION) <> 2.5, comparand_cast)
  if (cast == ComparandCast::Real && !target_arithmetic_facts(ctx.options.dialect).text_never_equals_number &&
      !text_read_as_double(*ctx.options.source, operand, ctx.source) &&
      (shown_text_number(*ctx.options.source, operand, ctx.source, TextNumberPlace::Operand) ||
       branches_read_as_doubles(*ctx.options.source, operand, ctx.source) ||
       null_of_no_number(*ctx.options.source, operand, ctx.source)))
    return write_text_number(operand, TextNumberPlace::Operand, ctx, out);
  if (cast == ComparandCast::Scaled) [[unlikely]] {
    const int16_t scale = beside != nullptr ? value_class(*ctx.options.source, *beside, ctx.source).scale : -1;
    if (scale < 0) {
      const Span span = written_span(ctx.source, operand);
      return out.fail(RenderFailure{refusal_text(Refusal::StringBesideNumber,
                                                 {dialect_name(ctx.options.dialect), refused_text(ctx.source, span)}),
                                    span, RENDER_FAILURE_UNSUPPORTED});
    }
    out.put("CAST(");
    KORVEL_RENDER_TRY(render_substituted_operand(operand, ctx, out));
    out.put(" AS NUMERIC(38, ");
    out.put(std::to_string(scale));
    return out.put("))");
  }
  if (cast == ComparandCast::Rounded) {
    out.put("CAST(CAST(");
    KORVEL_RENDER_TRY(render_substituted_operand(operand, ctx, out));
    // (the target's NUMERIC of no precision, which keeps every digit: a
    // source's bare NUMERIC would be written as its own precision)
    out.put(" AS NUMERIC) AS ");
    KORVEL_RENDER_TRY(render_cast_type(BIGINT_TYPE, ctx, out));
    return out.put(')');
  }
  out.put("CAST(");
  // (made text, the source's text of it: sqlite's 1e1 is '10.0' beside
  // text, postgres's numeric's '10')
  const std::optional<TextOperandMeaning> text_row =
      cast == ComparandCast::Text ? text_operand_meaning(operand, ctx) : std::nullopt;
  if (text_row) KORVEL_RENDER_TRY(render_text_operand(*text_row, operand, ctx, out));
  else KORVEL_RENDER_TRY(render_substituted_operand(operand, ctx, out));
  out.put(" AS ");
  // (a boolean's integer as the target's INTEGER where that is the one
  // integer type it casts a boolean to: postgres's CAST(TRUE AS BIGINT) is
  // "cannot cast type boolean to bigint")
  if (cast == ComparandCast::Integer && target_type_facts(ctx.options.dialect).boolean_casts_to_integer_only &&
      shows_boolean(written_operand(ctx.features(), operand)))
    return out.put("INTEGER)");
  // (an integer past 32 bits as the target's BIGINT, which holds it)
  const bool wide = cast == ComparandCast::Integer && !types_by_affinity(ctx.options.dialect) &&
                    text_of_integer_past_32_bits(*ctx.options.source, written_operand(ctx.features(), operand), ctx.source);
  KORVEL_RENDER_TRY(render_cast_type(wide                              ? BIGINT_TYPE
                                     : cast == ComparandCast::Integer ? INTEGER_TYPE
                                     : cast == ComparandCast::Real  ? REAL_TYPE
                                     : cast == ComparandCast::Bytes ? BLOB_TYPE
                                     : cast == ComparandCast::Truth ? BOOLEAN_TYPE
                                     : cast == ComparandCast::Double ? DOUBLE_TYPE
                                                                    : TEXT_TYPE,
                                     ctx, out));
  return out.put(')');
}

bool TextOperandMeaningWhen::FractionDecimalText(const Expr& operand, const RenderContext& ctx) {
  return target_type_facts(ctx.options.dialect).fraction_decimal_text_by_pattern &&
         target_facts(*ctx.options.source).has_engine &&
         fraction_decimal_text_differs(*ctx.options.source, ctx.options.dialect, written_operand(ctx.features(), operand));
}
// The target's text of the DECIMAL(p, p), the 0 before the point put in
// where the source writes one (the target writes none), else taken out;
// NULL stays NULL
bool TextOperandMeaningPrinter::FractionDecimalText(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  out.put("regexp_replace(CAST(");
  KORVEL_RENDER_TRY(render_substituted_operand(written_operand(ctx.features(), operand), ctx, out));
  return out.put(target_type_facts(ctx.options.dialect).fraction_decimal_text_without_zero
                     ? " AS VARCHAR), '^(-?)\\.', '\\10.')"
                     : " AS VARCHAR), '^(-?)0\\.', '\\1.')");
}

bool TextOperandMeaningWhen::FloatAsFifteenDigits(const Expr& operand, const RenderContext& ctx) {
  return float_text_by_fifteen_digits(*ctx.options.source, ctx.options.dialect,
                                      written_operand(ctx.features(), operand), ctx.source);
}
// The float's 15 significant digits by the target's call (FifteenDigitText),
// a point and a zero put where they have none (before an exponent, or at
// the end), and its infinity in sqlite's word; NULL stays NULL
bool TextOperandMeaningPrinter::FloatAsFifteenDigits(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  const Expr& written = written_operand(ctx.features(), operand);
  const bool printf = target_arithmetic_facts(ctx.options.dialect).fifteen_digit_text == FifteenDigitText::Printf;
  // a cast to the source's float is written as the target's double already
  const auto* cast = std::get_if<Expr::Cast>(&written.v);
  const bool double_cast =
      cast == nullptr || type_word_class(*ctx.options.source, *cast->data_type, ctx.source).kind != WordClass::Float;
  out.put(printf ? "replace(regexp_replace(printf('%.15g', " : "replace(regexp_replace(CAST(CAST(CAST(");
  if (double_cast) out.put("CAST(");
  KORVEL_RENDER_TRY(render_substituted_operand(written, ctx, out));
  if (double_cast) out.put(" AS DOUBLE PRECISION)");
  out.put(printf ? ")" : " AS NUMERIC) AS DOUBLE PRECISION) AS TEXT)");
  // (postgres's 'Infinity' less 'inity' is sqlite's 'Inf')
  return out.put(printf ? ", '^(-?[0-9]+)(e|$)', '\\1.0\\2'), 'inf', 'Inf')"
                        : ", '^(-?[0-9]+)(e|$)', '\\1.0\\2'), 'inity', '')");
}

bool cast_makes_text(const DataType& type, const RenderContext& ctx) {
  if (makes_text(type)) return true;
  const auto* named = std::get_if<DataType::UserDefined>(&type.v);
  return named != nullptr && ctx.options.source &&
         (string_word_of_text(*ctx.options.source, *named, ctx.resolver) ||
          type_word_class(*ctx.options.source, type, ctx.source).kind == WordClass::Text);
}

namespace {

// Whether `operand` is of bytes, made text by its parent, where the source's
// engine writes bytes as text in the form `from` and the target's in `to`.
bool bytes_text_between(const Expr& operand, const RenderContext& ctx, BytesText from, BytesText to) {
  return target_type_facts(*ctx.options.source).bytes_text == from &&
         target_type_facts(ctx.options.dialect).bytes_text == to &&
         value_class(*ctx.options.source, written_operand(ctx.features(), operand), ctx.source).is(ValueKind::Bytes);
}

}  // namespace

bool TextOperandMeaningWhen::BytesAsHexText(const Expr& operand, const RenderContext& ctx) {
  return bytes_text_between(operand, ctx, BytesText::Hex, BytesText::Raw) ||
         bytes_text_between(operand, ctx, BytesText::Hex, BytesText::Escaped);
}
// '\x' and the target's hex digits of the bytes, in lower case; NULL stays
// NULL. sqlite's hex of NULL is '': there the digits are of its quote of
// the bytes (X'4142', and NULL of NULL), the operand written once
bool TextOperandMeaningPrinter::BytesAsHexText(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  const bool quoted = target_type_facts(ctx.options.dialect).bytes_text == BytesText::Raw;
  out.put(quoted ? "nullif(lower(replace(replace(quote(" : "('\\x' || lower(hex(");
  KORVEL_RENDER_TRY(render_substituted_operand(written_operand(ctx.features(), operand), ctx, out));
  return out.put(quoted ? "), 'X''', '\\x'), '''', '')), 'null')" : ")))");
}

bool TextOperandMeaningWhen::BytesAsUtf8Text(const Expr& operand, const RenderContext& ctx) {
  return bytes_text_between(operand, ctx, BytesText::Raw, BytesText::Hex) ||
         bytes_beside_plain_strings(*ctx.options.source, ctx.options.dialect, written_operand(ctx.features(), operand),
                                    ctx.source);
}
// the text the bytes spell in UTF-8 (bytes that spell none fail there, as
// sqlite's text of them is no text)
bool TextOperandMeaningPrinter::BytesAsUtf8Text(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  out.put("convert_from(");
  KORVEL_RENDER_TRY(render_substituted_operand(written_operand(ctx.features(), operand), ctx, out));
  return out.put(", 'UTF8')");
}

bool TextOperandMeaningWhen::BranchesAsDouble(const Expr& operand, const RenderContext& ctx) {
  return branches_as_one_double(*ctx.options.source, ctx.options.dialect, written_operand(ctx.features(), operand),
                                ctx.source);
}
// The form once, cast to the target's double
bool TextOperandMeaningPrinter::BranchesAsDouble(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  out.put("CAST(");
  KORVEL_RENDER_TRY(render_substituted_operand(written_operand(ctx.features(), operand), ctx, out));
  out.put(" AS ");
  const uint8_t width = branches_float_width(*ctx.options.source, ctx.options.dialect,
                                             written_operand(ctx.features(), operand), ctx.source);
  KORVEL_RENDER_TRY(render_data_type(*float_of_width(ctx.options.dialect, width, Meta{}), ctx, out));
  return out.put(')');
}

bool TextOperandMeaningWhen::BranchesAsDecimal(const Expr& operand, const RenderContext& ctx) {
  return decimal_of_string_branches(*ctx.options.source, ctx.options.dialect, written_operand(ctx.features(), operand),
                                    ctx.source) != nullptr;
}
// The form once, cast to the type of its DECIMAL branches
bool TextOperandMeaningPrinter::BranchesAsDecimal(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  const Expr& written = written_operand(ctx.features(), operand);
  out.put("CAST(");
  KORVEL_RENDER_TRY(render_substituted_operand(written, ctx, out));
  out.put(" AS ");
  KORVEL_RENDER_TRY(render_data_type(
      *decimal_of_string_branches(*ctx.options.source, ctx.options.dialect, written, ctx.source), ctx, out));
  return out.put(')');
}

namespace {

// Whether `e` is a cast to CHAR(n) the target writes padded (StringCutAsSubstr).
bool padded_char_cast(const Expr& e, const RenderContext& ctx) {
  if (value_row_parts::bare_padded_char_cast(*ctx.options.source, ctx.options.dialect, e, ctx.source)) return true;
  const auto* cast = std::get_if<Expr::Cast>(&e.v);
  const std::optional<DataType::Character> c =
      cast != nullptr ? character_meaning(*ctx.options.source, *cast->data_type, ctx.source) : std::nullopt;
  if (!c) return false;
  const std::optional<StringCut> cut = string_cast_cut(*ctx.options.source, ctx.options.dialect, *c);
  return cut && cut->padded;
}

}  // namespace

// such a cast, or a CASE or COALESCE of one whose other branches are
// string literals or NULLs, which the source's engine gives the CHAR's
// type too (postgres: its text of CASE WHEN c THEN CAST('t' AS CHAR(3))
// ELSE 'abc' END is 't')
bool TextOperandMeaningWhen::PaddedCharAsText(const Expr& operand, const RenderContext& ctx) {
  const Expr& written = written_operand(ctx.features(), operand);
  if (padded_char_cast(written, ctx)) return true;
  if (!branching_form(written, ctx.source)) return false;
  bool padded = false;
  const bool other = any_branch(written, [&](const Expr& branch) {
    if (padded_char_cast(branch, ctx)) {
      padded = true;
      return false;
    }
    const auto* l = std::get_if<Expr::Literal>(&branch.v);
    return l == nullptr || (!std::holds_alternative<LiteralKind::String>(l->literal.kind.v) &&
                            !std::holds_alternative<LiteralKind::Null>(l->literal.kind.v));
  });
  return padded && !other;
}
// the padded cast (StringCutAsSubstr) with its trailing blanks dropped, as
// the source's text of the CHAR(n) is; NULL stays NULL
bool TextOperandMeaningPrinter::PaddedCharAsText(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  out.put("rtrim(");
  KORVEL_RENDER_TRY(render_substituted_operand(written_operand(ctx.features(), operand), ctx, out));
  return out.put(", ' ')");
}

namespace {

// Whether `branch` is an integer sqlite's CASE gives as it is, whose text the
// target writes alike: of the source's class, not a boolean's; or a NUMERIC
// cast of a literal whose text the target's writes alike (2.5e0, '2.5')
bool integer_branch(const Expr& branch, const RenderContext& ctx) {
  return value_class(*ctx.options.source, branch, ctx.source).is(ValueKind::Integer) ||
         numeric_cast_text_is_literals(*ctx.options.source, ctx.options.dialect, branch, ctx.source);
}

}  // namespace

// a CASE, COALESCE or IFNULL of integers and string literals (and NULLs),
// one of each at least, of a source that gives each branch as it is, for a
// target that takes the strings as the integers' type
namespace {

// Whether `written` is a CASE, or a COALESCE or IFNULL of positional
// arguments, whose branches render_case_casting and render_coalesce_casting
// write
bool case_or_coalesce(const Expr& written, const RenderContext& ctx) {
  const auto* call = std::get_if<Expr::Function>(&written.v);
  return std::holds_alternative<Expr::Case>(written.v) || (call != nullptr && plain_coalesce(*call->call, ctx.source));
}
// Whether the CASE or COALESCE `operand` has branches of text (`text`)
// beside branches of another kind (`kind`), and none else but NULLs, for a
// target that gives them one type and casts to TEXT
template <class Text, class Kind>
bool text_beside_branches(const Expr& operand, const RenderContext& ctx, Text text, Kind kind) {
  const Dialect target = ctx.options.dialect;
  if (target_arithmetic_facts(target).branches_keep_their_class || !target_facts(target).has_engine ||
      restricted_cast_targets(target))
    return false;
  const Expr& written = written_operand(ctx.features(), operand);
  if (!case_or_coalesce(written, ctx)) return false;
  bool texts = false, kinds = false;
  const bool others = any_branch(written, [&](const Expr& b) {
    if (value_row_parts::null_literal(b)) return false;
    if (text(b)) return !(texts = true);
    if (kind(b)) return !(kinds = true);
    return true;
  });
  return !others && texts && kinds;
}
// ... the form with each branch but NULLs and text as the target's TEXT of it
template <class Text>
bool render_other_branches_as_text(const Expr& operand, Text text, const RenderContext& ctx, RenderOut& out) {
  const Expr& written = written_operand(ctx.features(), operand);
  const MeaningWriter p{ctx, out};
  const auto kept = [&](const Expr& b) { return value_row_parts::null_literal(b) || text(b); };
  if (const auto* c = std::get_if<Expr::Case>(&written.v)) return render_others_as_text(*c->case_, kept, p);
  return render_others_as_text(*std::get<Expr::Function>(written.v).call, kept, p);
}
// Whether a branch is text in the source: a string, or of its text class
// (a cast to CHAR)
bool source_text_branch(const Expr& b, const RenderContext& ctx) {
  return value_row_parts::string_literal(b) != nullptr ||
         value_class(*ctx.options.source, b, ctx.source).is(ValueKind::Text);
}

// ... or one the tree shows is NULL, of any class (CAST(NULL AS MONEY)),
// written as it stands
bool text_or_null_branch(const Expr& b, const RenderContext& ctx) {
  return source_text_branch(b, ctx) || shown_null(b, ctx.source);
}

}  // namespace

// (a string, or a cast to text, beside integers: duckdb's binder mixes no
// VARCHAR with an INTEGER_LITERAL)
bool TextOperandMeaningWhen::IntegerBranchesAsText(const Expr& operand, const RenderContext& ctx) {
  if (!target_arithmetic_facts(*ctx.options.source).branches_keep_their_class) return false;
  return text_beside_branches(operand, ctx, [&](const Expr& b) { return source_text_branch(b, ctx); },
                              [&](const Expr& b) { return integer_branch(b, ctx); });
}
// each integer branch as the target's TEXT of it
bool TextOperandMeaningPrinter::IntegerBranchesAsText(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  return render_other_branches_as_text(operand, [&](const Expr& b) { return source_text_branch(b, ctx); }, ctx, out);
}

// (a string, or a cast to text, of the source's)
bool TextOperandMeaningWhen::NumberBranchesAsText(const Expr& operand, const RenderContext& ctx) {
  // (a source whose string branch makes text first: mysql alone)
  if (!target_arithmetic_facts(*ctx.options.source).string_branch_makes_text) [[likely]]
    return false;
  return !target_arithmetic_facts(ctx.options.dialect).string_branch_makes_text &&
         text_beside_branches(operand, ctx, [&](const Expr& b) { return source_text_branch(b, ctx); },
                              [&](const Expr& b) {
                                return value_class(*ctx.options.source, b, ctx.source).number() || shows_boolean(b);
                              });
}
// each number branch as the target's TEXT of it, a truth value's of its 1 or
// 0 (mysql's text of TRUE is '1')
bool TextOperandMeaningPrinter::NumberBranchesAsText(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  const Expr& written = written_operand(ctx.features(), operand);
  const MeaningWriter p{ctx, out};
  const auto branch = [&](const Expr& b) {
    if (value_row_parts::null_literal(b) || source_text_branch(b, ctx)) return render_substituted_operand(b, ctx, out);
    const bool truth = shows_boolean(b);
    out.put(truth ? "CAST(CAST(" : "CAST(");
    KORVEL_RENDER_TRY(render_substituted_operand(b, ctx, out));
    return out.put(truth ? " AS INTEGER) AS TEXT)" : " AS TEXT)");
  };
  if (const auto* c = std::get_if<Expr::Case>(&written.v)) return render_case_each(*c->case_, branch, p);
  return render_coalesce_each(*std::get<Expr::Function>(written.v).call, branch, p);
}

// (of a source that gives the branch taken as it is, text the tree shows
// taken, beside numbers and truth values the target mixes with no text)
bool TextOperandMeaningWhen::TakenTextBranchesAsText(const Expr& operand, const RenderContext& ctx) {
  // (the engines' facts of TakenTextBranch, which writes the form elsewhere)
  if (!taken_text_engines(ctx)) return false;
  const Expr& written = written_operand(ctx.features(), operand);
  if (!branching_form(written, ctx.source) || nullif_form(written, ctx.source)) return false;
  const Expr* taken = taken_branch(written, ctx.source);
  return taken != nullptr && source_text_branch(*taken, ctx) && !shown_null(*taken, ctx.source) &&
         text_beside_branches(operand, ctx, [&](const Expr& b) { return text_or_null_branch(b, ctx); },
                              [&](const Expr& b) {
                                return shows_boolean(b) || value_class(*ctx.options.source, b, ctx.source).number();
                              });
}
// each other branch but a NULL as the target's TEXT of it
bool TextOperandMeaningPrinter::TakenTextBranchesAsText(const Expr& operand, const RenderContext& ctx,
                                                        RenderOut& out) {
  return render_other_branches_as_text(operand, [&](const Expr& b) { return text_or_null_branch(b, ctx); }, ctx, out);
}

namespace {

// Whether the text of a float `operand` made text by a cast differs in the
// result where the source reads text as its number wherever a number is
// taken (mysql: CAST(1e2 AS CHAR) / 2 is 50 of '100' or of '100.0'): where
// the select item is the cast, or MIN or MAX of it, but of a cast to
// CHAR(n) that cuts a whole number's '100.0' to the source's '100'.
bool float_text_seen(const Expr& operand, const RenderContext& ctx, const RenderOut& out) {
  if (!target_arithmetic_facts(*ctx.options.source).reads_strings_as_leading_double) return true;
  const Expr* item = out.select_item;
  if (const auto* f = item != nullptr ? std::get_if<Expr::Function>(&item->v) : nullptr) {
    const FunctionCall& call = *f->call;
    const std::string_view name = bare_name_text(call.name, ctx.source);
    if (call.args.size() == 1 && !call.wildcard && (ascii_iequals(name, "min") || ascii_iequals(name, "max")))
      item = &call.args[0].value;
  }
  const auto* cast = item != nullptr ? std::get_if<Expr::Cast>(&item->v) : nullptr;
  if (cast == nullptr || cast->expr.get() != &operand) return false;
  // (a WHERE of the text takes its truth, the number's in both: the text
  // of a number reads back as that number)
  if (item == out.condition) return false;
  const std::optional<DataType::Character> c = character_meaning(*ctx.options.source, *cast->data_type, ctx.source);
  const Expr* number = &operand;
  bool negative = false;
  while (const auto* u = std::get_if<Expr::UnaryOp>(&number->v)) {
    if (u->op != UnaryOperator::Minus && u->op != UnaryOperator::Plus) break;
    negative = negative != (u->op == UnaryOperator::Minus);
    number = u->expr.get();
  }
  const auto* l = std::get_if<Expr::Literal>(&number->v);
  if (!c || !c->size || l == nullptr) return true;
  const std::optional<double> x =
      value_row_parts::literal_double(l->literal, value_row_parts::span_text(l->literal.meta.span, ctx.source), false);
  if (!x || *x != std::trunc(*x) || std::fabs(*x) >= 1e15) return true;
  const size_t digits = std::to_string(static_cast<int64_t>(*x)).size() + (negative && *x != 0 ? 1 : 0);
  return *c->size > digits;
}

// Whether the text of the number literal `operand`, made text whole by a
// cast of no length, reaches the result only compared with `=` or `<>`
// with a string that spells no number or another one: unequal in every
// engine, whatever its digits (postgres's CAST(1.5e-7 AS bpchar) = '7',
// '0.00000015' there, '1.5e-07' in duckdb); of any length where the string
// holds a character no number's text does ('abc'), or begins with another
// than the digit of a number from 1 that every engine's text begins with;
// with `<` and the like, so decided at the first character, a digit or a
// letter beside that digit (duckdb's '100.0' and postgres's '100' are both
// below '7', sqlite's '1.0e+20' and duckdb's '1e+20' below 'abc'); and with IN
// of numbers of other values and NULLs, where the target finds text never
// equal to a number (sqlite's CAST(1e20 AS VARCHAR) IN (1e1, 7) is 0, as
// duckdb's of 1e20 against 10 and 7).
bool float_text_compared_apart(const Expr& operand, const RenderContext& ctx, const RenderOut& out) {
  const Expr* item = out.select_item;
  for (int depth = 0; item != nullptr && depth < 8; ++depth) {
    const auto* u = std::get_if<Expr::UnaryOp>(&item->v);
    if (u == nullptr || u->op != UnaryOperator::Not) break;
    item = u->expr.get();
  }
  // (the number of a number literal under signs, of its absolute value)
  const auto number_of = [&](const Expr& e) -> std::optional<double> {
    const auto* l = std::get_if<Expr::Literal>(&under_signs(e).v);
    if (l == nullptr || std::holds_alternative<LiteralKind::String>(l->literal.kind.v)) return std::nullopt;
    return value_row_parts::literal_double(l->literal, value_row_parts::span_text(l->literal.meta.span, ctx.source),
                                           false);
  };
  const auto* number = std::get_if<Expr::Literal>(&under_signs(operand).v);
  const std::optional<double> x = number_of(operand);
  if (!x || item == nullptr) return false;
  // (a number of the number's value, in any digits, may be one engine's
  // text of it; the sign of a negative one is under the cast)
  const auto apart = [&](double y) {
    return std::fabs(y) != std::fabs(*x) && std::fabs(y - *x) > 1e-9 * std::fabs(*x) &&
           std::fabs(y + *x) > 1e-9 * std::fabs(*x);
  };
  const auto cast_of_operand = [&](const Expr& e) {
    const auto* cast = std::get_if<Expr::Cast>(&e.v);
    return cast != nullptr && cast->expr.get() == &operand ? cast : nullptr;
  };
  // (of a type the target reads as text: a name its engine lists, or any
  // name of an engine of affinities, or one the source reads as text too,
  // postgres's BPCHAR(3) duckdb's VARCHAR; duckdb's STRING is none of
  // postgres's)
  const auto text_there = [&](const Expr::Cast& cast) {
    const Dialect target = ctx.options.dialect;
    if (type_word_class(target, *cast.data_type, ctx.source).kind != WordClass::Text) return false;
    const auto* named = std::get_if<DataType::UserDefined>(&cast.data_type->v);
    if (named == nullptr || types_by_affinity(target) || builtin_word_meaning(target, *cast.data_type, ctx.source) ||
        type_word_class(*ctx.options.source, *cast.data_type, ctx.source).kind == WordClass::Text)
      return true;
    const std::string_view padded = target_type_facts(target).padded_char_word;
    return named->name.size() == 1 && !padded.empty() &&
           ascii_iequals(value_row_parts::span_text(named->name.begin()[0].meta.span, ctx.source), padded);
  };
  if (const auto* in = std::get_if<Expr::InList>(&item->v)) {
    const Expr::Cast* cast = cast_of_operand(*in->expr);
    if (cast == nullptr || !text_there(*cast) || !target_arithmetic_facts(ctx.options.dialect).text_never_equals_number)
      return false;
    for (const Expr& element : in->items->list) {
      if (value_row_parts::null_literal(element)) continue;
      const std::optional<double> y = number_of(element);
      if (!y || !apart(*y)) return false;
    }
    return true;
  }
  const auto* b = std::get_if<Expr::BinaryOp>(&item->v);
  const bool ordered = b != nullptr && (b->op.code == opcode::Lt || b->op.code == opcode::LtEq ||
                                        b->op.code == opcode::Gt || b->op.code == opcode::GtEq);
  if (b == nullptr || (b->op.code != opcode::Eq && b->op.code != opcode::NotEq && !ordered)) return false;
  for (int side = 0; side < 2; ++side) {
    const auto* cast = cast_of_operand(side == 0 ? *b->left : *b->right);
    if (cast == nullptr) continue;
    const Meta* type = meta_of(*cast->data_type);
    const Literal* s = value_row_parts::string_literal(side == 0 ? *b->right : *b->left);
    if (type == nullptr || s == nullptr) return false;
    const std::string_view quoted = value_row_parts::span_text(s->meta.span, ctx.source);
    // the string's first character beside another first digit of the
    // number, the first significant digit of the literal as written and of
    // its double (9.99999999999999999 is a double of 10), which begins
    // every engine's text of a number from 1 and every cut of it: the
    // comparison is decided there (postgres's CAST(1e2 AS bpchar(3)) = '7',
    // '100' there, '100.0' in sqlite); ordered, beside a digit or a letter,
    // which every collation orders alike
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.17g", *x);
    const std::string_view written = value_row_parts::span_text(number->literal.meta.span, ctx.source);
    const size_t first = written.find_first_not_of("0.");
    const char head = quoted.size() >= 3 && quoted.front() == '\'' ? quoted[1] : '\0';
    const bool alnum = (head >= '0' && head <= '9') || ((head | 0x20) >= 'a' && (head | 0x20) <= 'z');
    const bool apart_at_first = &under_signs(operand) == &operand && *x >= 1 && first != std::string_view::npos &&
                                written[first] == digits[0] && head != '\0' && head != digits[0] &&
                                (alnum || !ordered);
    if (ordered) return apart_at_first && text_there(*cast);
    if ((apart_at_first || quoted.find_first_not_of("'0123456789.eE+- ") != std::string_view::npos) &&
        text_there(*cast))
      return true;
    // (a length cuts no text where both engines' casts keep the whole
    // string: duckdb's and sqlite's CAST(1e20 AS VARCHAR(3)) = '7')
    const bool kept = target_reading_facts(*ctx.options.source).character_casts_keep_string &&
                      target_reading_facts(ctx.options.dialect).character_casts_keep_string;
    if (!kept && value_row_parts::span_text(type->span, ctx.source).find('(') != std::string_view::npos) return false;
    const std::optional<double> y = value_row_parts::literal_double(*s, quoted, true);
    return !y || apart(*y);
  }
  return false;
}

// Whether the text of `operand` reaches the result only beside AND's false
// literal or OR's true one, for a target whose AND reads any text without
// failing: as its number (sqlite, mysql), or folded away (duckdb).
bool text_decided_away(const Expr& operand, const RenderContext& ctx, const RenderOut& out) {
  const TargetArithmeticFacts& t = target_arithmetic_facts(ctx.options.dialect);
  return (t.arithmetic_reads_digit_strings || t.reads_strings_as_leading_double || t.folds_decided_operations) &&
         cast_text_decided_away(out.select_item, &operand, ctx.source);
}

}  // namespace

std::optional<bool> refuse_text_operand(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  if (!ctx.for_other_dialect()) return std::nullopt;
  const Expr& written = written_operand(ctx.features(), operand);
  // (NULL, or a CASE or COALESCE that gives it, is NULL made text in both)
  const Expr* taken = branching_form(written, ctx.source) ? taken_branch(written, ctx.source) : &written;
  if (bytes_text_between(operand, ctx, BytesText::Escaped, BytesText::Hex) &&
      !(taken != nullptr && is_null_literal(under_casts_and_signs(*taken)))) [[unlikely]] {
    const Span span = written_span(ctx.source, written);
    return out.fail(RenderFailure{refusal_text(Refusal::BytesTextOtherwise,
                                               {dialect_name(ctx.options.dialect), refused_text(ctx.source, span)}),
                                  span, RENDER_FAILURE_UNSUPPORTED});
  }
  if (!float_text_otherwise(*ctx.options.source, ctx.options.dialect, written, ctx.source) ||
      cast_value_unseen(out.select_item, &operand, ctx.source) || text_decided_away(operand, ctx, out) ||
      !float_text_seen(operand, ctx, out) ||
      TextOperandMeaningWhen::IntegerBranchesAsText(operand, ctx) ||
      TextOperandMeaningWhen::TakenTextBranchesAsText(operand, ctx) || float_text_compared_apart(operand, ctx, out))
    return std::nullopt;
  const Span span = written_span(ctx.source, written);
  return out.fail(RenderFailure{refusal_text(Refusal::FloatTextOtherwise,
                                             {dialect_name(ctx.options.dialect), refused_text(ctx.source, span)}),
                                span, RENDER_FAILURE_UNSUPPORTED});
}

}  // namespace korvel
