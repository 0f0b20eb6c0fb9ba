// The operators' texts and the operators written for another dialect, and
// mysql's hexadecimal literals as operands of arithmetic (expr_operators.h).
#include "syntax/render/expr_operators.h"
#include "syntax/render/number_conversion_casts.h"
#include "syntax/render/value_rows.h"

#include "syntax/render/compared_values.h"
#include "syntax/render/cast_operands.h"

#include <string>

#include "syntax/ast/binary_operator.h"
#include "syntax/ast/spine.h"
#include "syntax/match.h"
#include "syntax/meta_of.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/division.h"
#include "syntax/render/expr_parens.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/nodes.h"
#include "syntax/render/refusals.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/text_arithmetic.h"
#include "syntax/render/text_numbers.h"
#include "syntax/render/truth_text_numbers.h"
#include "syntax/render/value_class.h"
#include "syntax/render/written_parens.h"

namespace korvel {

std::string_view binary_operator_text(OperatorCode code, const RenderContext& ctx) {
  const BinaryOperator op = code;
#define KORVEL_TEXT_OF_OPERATOR_(kind, variant, entry, text, scan) text,
#define KORVEL_TEXT_OF_BINARY_(variant, entry, text) text,
#define KORVEL_TEXT_OF_SPELLED_(variant, Spelling, entry, text) text,
  static constexpr std::string_view texts[] = {KORVEL_OPERATOR_ROWS(KORVEL_TEXT_OF_OPERATOR_, KORVEL_TEXT_OF_BINARY_, KORVEL_TEXT_OF_SPELLED_)};
#undef KORVEL_TEXT_OF_OPERATOR_
#undef KORVEL_TEXT_OF_BINARY_
#undef KORVEL_TEXT_OF_SPELLED_
  static_assert(std::size(texts) == std::variant_size_v<decltype(BinaryOperator::v)>,
                "every binary operator has its text");
  return match(
      op.v,
      // `%` for another dialect: every grammar reads it, not all the word
      [&](const BinaryOperator::Modulo& m) -> std::string_view {
        return m.spelling == ModuloSpelling::Mod && !ctx.for_other_dialect() ? "MOD" : "%";
      },
      [](const BinaryOperator::IntegerDivide& d) -> std::string_view {
        return d.spelling == IntegerDivideSpelling::SlashSlash ? "//" : "DIV";
      },
      [](const BinaryOperator::BitwiseXor& x) -> std::string_view {
        return x.spelling == BitwiseXorSpelling::Caret ? "^" : "#";
      },
      // `=` for a target without `==`: the same comparison
      [&](const BinaryOperator::Eq& e) -> std::string_view {
        return e.spelling == EqSpelling::Double && (!ctx.for_other_dialect() || ctx.features().double_equals_operator)
                   ? "=="
                   : "=";
      },
      [&](const BinaryOperator::NotEq& n) -> std::string_view {
        return n.spelling == NotEqSpelling::Bang && ctx.keep_source_spelling() ? "!=" : "<>";
      },
      [&](const BinaryOperator::IsDistinctFrom& d) -> std::string_view {
        // `a IS NOT b` where the target reads it, else the keywords
        const bool is_not = d.spelling == IsDistinctFromSpelling::Is &&
                            (!ctx.for_other_dialect() || ctx.features().is_compares_values);
        return is_not ? "IS NOT" : "IS DISTINCT FROM";
      },
      [&](const BinaryOperator::IsNotDistinctFrom& d) -> std::string_view {
        // the target engine's own null-safe equality (target_forms.h)
        if (ctx.for_other_dialect()) {
          if (target_facts(ctx.options.dialect).null_safe_equality == NullSafeEquality::Spaceship) return "<=>";
          if (d.spelling == IsNotDistinctFromSpelling::NullSafeEq) return "IS NOT DISTINCT FROM";
          if (d.spelling == IsNotDistinctFromSpelling::Is && !ctx.features().is_compares_values)
            return "IS NOT DISTINCT FROM";
        }
        switch (d.spelling) {
          case IsNotDistinctFromSpelling::Keyword: return "IS NOT DISTINCT FROM";
          case IsNotDistinctFromSpelling::NullSafeEq: return "<=>";
          case IsNotDistinctFromSpelling::Is: return "IS";
        }
        return texts[op.code()];
      },
      [](const BinaryOperator::Regexp& r) -> std::string_view {
        return r.spelling == RegexpSpelling::Rlike ? "RLIKE" : "REGEXP";
      },
      // every other operator has one spelling, the one in the table
      [&](const auto&) { return texts[op.code()]; });
}

bool OperatorMeaningWhen::OperatorAsCall(const Expr::BinaryOp& e, const RenderContext& ctx) {
  return written_operator_call(e, ctx) != OperatorCall::None;
}
// (asked of every operation for another dialect: the operator's code
// first, here, before the call)
bool OperatorMeaningWhen::TruthTest(const Expr::BinaryOp& e, const RenderContext& ctx) {
  return (e.op.code == opcode::IsDistinctFrom || e.op.code == opcode::IsNotDistinctFrom) && ctx.for_other_dialect() &&
         written_as_truth_test(e, ctx).has_value();
}
bool OperatorMeaningWhen::TruncatingDivision(const Expr::BinaryOp& e, const RenderContext& ctx) {
  return e.op.code == opcode::IntegerDivide && ctx.for_other_dialect() && written_as_truncating_cast(e, ctx) != nullptr;
}
bool OperatorMeaningWhen::NegatedNullSafe(const Expr::BinaryOp& e, const RenderContext& ctx) {
  return written_as_negated_null_safe(e, ctx);
}

// the operator written in its own text for another dialect, whose tree may
// hold it as an operator of its own (postgres's)
bool OperatorMeaningWhen::StartsWithOperator(const Expr::BinaryOp& e, const RenderContext& ctx) {
  return e.op.code == opcode::StartsWith && ctx.for_other_dialect();
}
// a division whose quotient the source's engine gives (division.h)
bool OperatorMeaningWhen::QuotientOperator(const Expr::BinaryOp& e, const RenderContext& ctx) {
  return divides(e.op) && integer_quotient(*ctx.options.source, e.op) != Quotient::Unknown;
}

namespace {

// Whether the tree shows `e` to be a boolean: shows_boolean's, or an XOR
// of such operands, down its chain of XORs in a loop.
bool shows_boolean_or_xor_of_them(const Expr& e) {
  const Expr* operand = &e;
  while (const auto* link = std::get_if<Expr::BinaryOp>(&operand->v)) {
    if (link->op.code != opcode::Xor) break;
    if (!shows_boolean(*link->right)) return false;
    operand = link->left.get();
  }
  return shows_boolean(*operand);
}

}  // namespace

// mysql's logical XOR of two operands the tree shows to be booleans (the
// left one may be such an XOR), for a target whose grammar has no XOR
bool OperatorMeaningWhen::XorOfBooleans(const Expr::BinaryOp& e, const RenderContext& ctx) {
  return e.op.code == opcode::Xor && ctx.for_other_dialect() &&
         !target_facts(ctx.options.dialect).reads_xor && shows_boolean(*e.right) &&
         shows_boolean_or_xor_of_them(*e.left);
}

// (the rows written in the chain are asked where its operators are written)
std::optional<OperatorMeaning> operator_meaning_row(const Expr::BinaryOp& e, const RenderContext& ctx) {
#define KORVEL_OPERATOR_MEANING_WHEN_ASK_(name, place, ...) \
  if (OperatorPlace::place != OperatorPlace::Link && OperatorMeaningWhen::name(e, ctx)) return OperatorMeaning::name;
  KORVEL_OPERATOR_MEANINGS(KORVEL_OPERATOR_MEANING_WHEN_ASK_)
#undef KORVEL_OPERATOR_MEANING_WHEN_ASK_
  return std::nullopt;
}

namespace {

// A row's part written in the chain, by the row's place: a row written
// apart gives no operator there.
template <OperatorPlace place, class Part>
std::optional<WrittenOperator> write_in_chain(Part part, const Expr::BinaryOp& e, const RenderContext& ctx) {
  if constexpr (place == OperatorPlace::Link) return part(e, ctx);
  else return std::nullopt;
}

}  // namespace

// (here, beside the rows' tests, which it inlines: every operation for
// another dialect asks it; the rows' printer parts are in
// render/expr_meanings.cpp)
WrittenOperator written_operator_for_target(const Expr::BinaryOp& e, const RenderContext& ctx) {
#define KORVEL_OPERATOR_MEANING_IN_CHAIN_(name, place, ...)                                       \
  if (OperatorPlace::place == OperatorPlace::Link && OperatorMeaningWhen::name(e, ctx))            \
    if (std::optional<WrittenOperator> w = write_in_chain<OperatorPlace::place>(&OperatorMeaningPrinter::name, e, ctx)) \
      return *w;
  KORVEL_OPERATOR_MEANINGS(KORVEL_OPERATOR_MEANING_IN_CHAIN_)
#undef KORVEL_OPERATOR_MEANING_IN_CHAIN_
  return WrittenOperator{e.op, nullptr};
}

std::optional<OperatorMeaning> link_meaning_row(const Expr::BinaryOp& e, const RenderContext& ctx) {
#define KORVEL_OPERATOR_MEANING_LINK_ROW_(name, place, ...)                              \
  if (OperatorPlace::place == OperatorPlace::Link && OperatorMeaningWhen::name(e, ctx)) \
    return OperatorMeaning::name;
  KORVEL_OPERATOR_MEANINGS(KORVEL_OPERATOR_MEANING_LINK_ROW_)
#undef KORVEL_OPERATOR_MEANING_LINK_ROW_
  return std::nullopt;
}

bool render_binary_operator(OperatorCode op, const RenderContext& ctx, RenderOut& out) {
  return out.put_words(binary_operator_text(op, ctx));
}

namespace {

// The string literal a comparison compares with, or null.
const Literal* compared_string(const Expr::BinaryOp& e) {
  switch (e.op.code) {
    case opcode::Eq: case opcode::NotEq: case opcode::Lt: case opcode::LtEq: case opcode::Gt: case opcode::GtEq: break;
    default: return nullptr;
  }
  for (const Expr* operand : {e.left.get(), e.right.get()}) {
    const auto* lit = std::get_if<Expr::Literal>(&operand->v);
    if (lit != nullptr && std::holds_alternative<LiteralKind::String>(lit->literal.kind.v)) return &lit->literal;
  }
  return nullptr;
}

std::string_view source_text_of(const Literal& l, SourceText source) {
  const Span s = l.meta.span;
  if (is_unknown(s) || s.end > source.size() || s.start >= s.end) return {};
  return source.substr(s.start, s.end - s.start);
}

// Whether the string `other` (quoted) is of the form of the time's text
// `time` (quoted): digits where it has digits, its other characters where
// it has them ('2024-02-01' beside '2024-01-02'), so that the two compare
// as text as the times they spell compare.
bool same_form_as_time(std::string_view other, std::string_view time) {
  if (other.size() != time.size()) return false;
  for (size_t i = 0; i < time.size(); ++i) {
    const bool digit = time[i] >= '0' && time[i] <= '9';
    if (digit ? !(other[i] >= '0' && other[i] <= '9') : other[i] != time[i]) return false;
  }
  return true;
}

// An operand of arithmetic that is a typed literal the target gets as text
// (target_forms.h): `DATE '2024-01-02' + 1` is a day later, and
// `'2024-01-02' + 1` is 2025 in sqlite.
const Literal* temporal_text_in_arithmetic(const Expr::BinaryOp& e, const RenderContext& ctx) {
  // (a literal among the operands first: most operations hold none)
  if (!std::holds_alternative<Expr::Literal>(e.left->v) && !std::holds_alternative<Expr::Literal>(e.right->v))
    return nullptr;
  // and compared with a string, which the source reads as a time
  // (duckdb's DATE '2024-05-17' = '2024-05-17 00:00:00' is true) and the
  // target compares as text
  // (of another form than the time's text; of its form they compare alike)
  const Literal* string = is_arithmetic(e.op) ? nullptr : compared_string(e);
  if (!is_arithmetic(e.op) && string == nullptr) return nullptr;
  for (const Expr* operand : {e.left.get(), e.right.get()}) {
    const auto* lit = std::get_if<Expr::Literal>(&operand->v);
    if (lit == nullptr || !is_temporal_literal(lit->literal)) continue;
    const std::optional<std::string_view> text = temporal_literal_text(lit->literal, ctx.source, ctx.options.dialect);
    if (text && (string == nullptr || !same_form_as_time(source_text_of(*string, ctx.source), *text)))
      return &lit->literal;
  }
  return nullptr;
}

// As the target's reading of the typed literal refuses it elsewhere.
bool refuse_temporal_text(const Literal& literal, const RenderContext& ctx, RenderOut& out) {
  const Span span = literal.meta.span;
  const std::string kind = std::holds_alternative<LiteralKind::Date>(literal.kind.v)   ? "Expr::Literal::Date"
                           : std::holds_alternative<LiteralKind::Time>(literal.kind.v) ? "Expr::Literal::Time"
                                                                                       : "Expr::Literal::Timestamp";
  const std::string construct = construct_words(kind);
  return out.fail(RenderFailure{refusal_text(Refusal::NoLiteral, {dialect_name(ctx.options.dialect),
                                                                  std::string_view(construct).substr(4),
                                                                  reading_words("Expr::Column"),
                                                                  refused_text(ctx.source, span)}),
                                span, RENDER_FAILURE_UNSUPPORTED});
}

}  // namespace

namespace {

// The refusal of the operation `e` for the target, quoting it.
[[gnu::noinline, gnu::cold]] bool refuse_operation(const Expr::BinaryOp& e, Refusal refusal, const RenderContext& ctx,
                                                   RenderOut& out) {
  const Span span = written_span(ctx.source, e);
  return out.fail(RenderFailure{refusal_text(refusal, {dialect_name(ctx.options.dialect), refused_text(ctx.source, span)}),
                                span, RENDER_FAILURE_UNSUPPORTED});
}

// The division operator `text` of `e` for another dialect: refused where
// the target divides its operands otherwise and has no spelling of it.
[[gnu::noinline]] bool render_division_for_target(const Expr::BinaryOp& e, std::string_view text,
                                                  const RenderContext& ctx, RenderOut& out) {
  const Dialect source = *ctx.options.source;
  const bool unknown = integer_division_unspelt(source, ctx.options.dialect, e, ctx.source);
  if (unknown || nullif_division_unspelt(source, ctx.options.dialect, e, ctx.source)) [[unlikely]]
    return refuse_operation(e, unknown ? Refusal::IntegerDivisionOfUnknown : Refusal::NullifOfFraction, ctx, out);
  if (infinite_quotient_raised(source, ctx.options.dialect, e, ctx.source)) [[unlikely]]
    return refuse_operation(e, Refusal::InfiniteQuotient, ctx, out);
  if (quotient_unspelt(source, ctx.options.dialect, e, ctx.source)) [[unlikely]] {
    const Span span = written_span(ctx.source, e);
    return out.fail(RenderFailure{refusal_text(Refusal::ReadsOtherwise, {dialect_name(ctx.options.dialect),
                                                                        "the operation", refused_text(ctx.source, span)}),
                                  span, RENDER_FAILURE_UNSUPPORTED});
  }
  return out.put_words(text);
}

}  // namespace

std::optional<bool> refuse_prefix_for_target(const Expr::UnaryOp& e, const RenderContext& ctx, RenderOut& out) {
  // (mysql's sign of text the tree shows no number of: text_arithmetic.h)
  const std::optional<Refusal> refusal =
      e.op != UnaryOperator::Minus ? prefix_refusal(*ctx.options.source, ctx.options.dialect, e, ctx.source)
      : unshown_text_number(*ctx.options.source, ctx.options.dialect, *e.expr, ctx.source)
          ? std::optional<Refusal>(Refusal::StringAsNoNumber)
          : std::nullopt;
  if (!refusal) [[likely]] return std::nullopt;
  const Span span = balanced_span(ctx.source, e.meta.span);
  return out.fail(RenderFailure{refusal_text(*refusal, {dialect_name(ctx.options.dialect), refused_text(ctx.source, span)}),
                                span, RENDER_FAILURE_UNSUPPORTED});
}

std::optional<bool> refuse_condition_for_target(const Expr& expr, const RenderContext& ctx, RenderOut& out) {
  const std::optional<Refusal> refusal = condition_refusal(*ctx.options.source, ctx.options.dialect, expr, ctx.source);
  if (!refusal) [[likely]] {
    if (!keep_boolean_text_truth(expr, ctx, out)) return false;
    return std::nullopt;
  }
  const Span span = written_span(ctx.source, expr);
  return out.fail(RenderFailure{refusal_text(*refusal, {dialect_name(ctx.options.dialect), refused_text(ctx.source, span)}),
                                span, RENDER_FAILURE_UNSUPPORTED});
}

bool keep_boolean_text_truth_of_cast(const Expr& e, const RenderContext& ctx, RenderOut& out) {
  const Expr::Cast* kept = boolean_text_truth_kept(*ctx.options.source, ctx.options.dialect, e, ctx.source);
  if (kept == nullptr || out.keep_text_as_truth(kept)) [[likely]] return true;
  const Span span = written_span(ctx.source, e);
  return out.fail(RenderFailure{refusal_text(Refusal::TextAsNumberTruth,
                                             {dialect_name(ctx.options.dialect), refused_text(ctx.source, span)}),
                                span, RENDER_FAILURE_UNSUPPORTED});
}

namespace {

// Whether the source's truth test takes values the target's does not, for
// a target whose truth test takes a boolean alone: the engines but
// postgres take any number, true where it is not 0 (sqlite's WHERE 0.5 and
// duckdb's NOT 0.1, NaN true, -0.0 false; mysql's as its double).
bool truth_of_values_otherwise(Dialect source, Dialect target) {
  return target_arithmetic_facts(target).truth_of_booleans_only && target_facts(source).has_engine &&
         !target_arithmetic_facts(source).truth_of_booleans_only;
}

// Whether the source's truth test takes `e` as a number: a number by the
// source's class of it, or a CASE or COALESCE of numbers and NULLs.
bool number_taken_as_truth(Dialect source, Dialect target, const Expr& e, SourceText source_text) {
  if (!truth_of_values_otherwise(source, target)) return false;
  // (a cast the target reads as a boolean is one, of a NULL: sqlite's
  // NUMERIC name BOOLEAN is the target's type there)
  if (value_class(target, e, source_text).may_be(ValueKind::Boolean)) return false;
  const ValueClass c = value_class(source, e, source_text);
  if (c.number()) return true;
  constexpr auto bit = [](ValueKind k) { return 1u << static_cast<unsigned>(k); };
  constexpr unsigned NUMBERS = bit(ValueKind::Integer) | bit(ValueKind::Decimal) | bit(ValueKind::Float);
  return c.is(ValueKind::Several) && (c.branches & NUMBERS) != 0 &&
         (c.branches & ~(NUMBERS | bit(ValueKind::Null))) == 0;
}

// Whether the source's truth test reads text as its boolean words alone
// (duckdb: 'true', 't', 'yes', '1' ..., an error of any other string), each
// of which the target's cast to BOOLEAN reads as the same truth (postgres's
// words and their prefixes, blanks around them trimmed).
bool text_truth_of_words_alike(Dialect source, Dialect target) {
  const TargetArithmeticFacts& s = target_arithmetic_facts(source);
  const BooleanStrings t = target_arithmetic_facts(target).boolean_strings;
  return truth_of_values_otherwise(source, target) && !s.arithmetic_reads_digit_strings &&
         !s.reads_strings_as_leading_double && s.boolean_strings != BooleanStrings::Unknown &&
         (t == s.boolean_strings || t == BooleanStrings::WordPrefixes);
}

// The printer's parts of each truth meaning row (facts/meanings.h).
struct TruthMeaningWhen {
#define KORVEL_TRUTH_MEANING_WHEN_(name, ...) \
  static bool name(const Expr& e, const RenderContext& ctx);
  KORVEL_TRUTH_MEANINGS(KORVEL_TRUTH_MEANING_WHEN_)
#undef KORVEL_TRUTH_MEANING_WHEN_
};
struct TruthMeaningPrinter {
#define KORVEL_TRUTH_MEANING_PRINTER_(name, ...) \
  static bool name(const Expr& e, const RenderContext& ctx, RenderOut& out);
  KORVEL_TRUTH_MEANINGS(KORVEL_TRUTH_MEANING_PRINTER_)
#undef KORVEL_TRUTH_MEANING_PRINTER_
};

// a NULL the text shows, but a literal's (its NULL is the target's
// boolean's) and one of a type the target's truth test takes
bool TruthMeaningWhen::NullAsTruth(const Expr& e, const RenderContext& ctx) {
  return !std::holds_alternative<Expr::Literal>(e.v) &&
         truth_of_values_otherwise(*ctx.options.source, ctx.options.dialect) && shown_null(e, ctx.source) &&
         !value_class(ctx.options.dialect, e, ctx.source).may_be(ValueKind::Boolean);
}
bool TruthMeaningPrinter::NullAsTruth(const Expr&, const RenderContext&, RenderOut& out) {
  return out.put("CAST(NULL AS BOOLEAN)");
}

namespace {
// Whether `e`, made text, is the text of 0 or 1 or of a truth value, which
// the target's truth test reads as the word of that truth ('0', '1'): a
// cast of the integer literal 0 or 1, of a string of one of them, of a
// boolean.
bool text_of_truth_word(const Expr& e, SourceText source) {
  const Expr* at = &e;
  while (const auto* c = std::get_if<Expr::Cast>(&at->v)) at = c->expr.get();
  if (shows_boolean(*at)) return true;
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  if (l == nullptr) return false;
  const std::string_view text = literal_span_text(l->literal, source);
  if (std::holds_alternative<LiteralKind::String>(l->literal.kind.v)) return text == "'0'" || text == "'1'";
  return std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) && (text == "0" || text == "1");
}
}  // namespace

// text the source's truth test reads as its number, the tree showing the
// number (a cast of a literal to a text type; a literal is the literals'
// row's) or that it is a truth value's digits (truth_text_numbers.h), for a
// target whose truth test reads no number of text; not the text of 0 or 1
// where the target's truth test reads its word as the same truth (duckdb's;
// postgres's takes no text)
bool TruthMeaningWhen::TextNumberAsTruth(const Expr& e, const RenderContext& ctx) {
  if (!ctx.options.source_text_numbers || std::holds_alternative<Expr::Literal>(e.v)) return false;
  const Dialect source = *ctx.options.source;
  const TargetArithmeticFacts& t = target_arithmetic_facts(ctx.options.dialect);
  if (t.arithmetic_reads_digit_strings || t.reads_strings_as_leading_double ||
      !target_facts(ctx.options.dialect).has_engine)
    return false;
  // (bytes too, which no target here reads as a truth: blob_numbers.h)
  const ValueClass c = value_class(source, e, ctx.source);
  if (!(c.is(ValueKind::Text) && !(!t.truth_of_booleans_only && text_of_truth_word(e, ctx.source))) &&
      !c.is(ValueKind::Bytes))
    return false;
  return shown_text_number(source, e, ctx.source, TextNumberPlace::Operand).has_value() ||
         truth_made_text(source, e, ctx.source) != nullptr;
}
// the number <> 0 (of a truth value made text, its integer)
bool TruthMeaningPrinter::TextNumberAsTruth(const Expr& e, const RenderContext& ctx, RenderOut& out) {
  if (const Expr* truth = truth_made_text(*ctx.options.source, e, ctx.source))
    KORVEL_RENDER_TRY(write_truth_text_number(*truth, TextNumberPlace::Bits, ctx, out));
  else
    KORVEL_RENDER_TRY(write_text_number(e, TextNumberPlace::Operand, ctx, out));
  out.put(' ');
  out.put_words(binary_operator_text(OperatorCode{opcode::NotEq}, ctx));
  return out.put(" 0");
}

// text the source reads as a boolean word, but a literal (the target's
// boolean literal of the string); text in the target too, or of a name the
// target reads as no type, which is written as the source's text type
// (duckdb's NVARCHAR and STRING are postgres's TEXT)
bool TruthMeaningWhen::TextAsBoolean(const Expr& e, const RenderContext& ctx) {
  if (std::holds_alternative<Expr::Literal>(e.v) || !text_truth_of_words_alike(*ctx.options.source, ctx.options.dialect) ||
      !value_class(*ctx.options.source, e, ctx.source).is(ValueKind::Text))
    return false;
  const ValueClass written = value_class(ctx.options.dialect, e, ctx.source);
  return written.is(ValueKind::Text) || (written.is(ValueKind::Unknown) && std::holds_alternative<Expr::Cast>(e.v));
}
// CAST(x AS BOOLEAN)
bool TruthMeaningPrinter::TextAsBoolean(const Expr& e, const RenderContext& ctx, RenderOut& out) {
  out.put("CAST(");
  KORVEL_RENDER_TRY(render_substituted_operand(e, ctx, out));
  return out.put(" AS BOOLEAN)");
}

bool TruthMeaningWhen::NumberAsTruth(const Expr& e, const RenderContext& ctx) {
  return number_taken_as_truth(*ctx.options.source, ctx.options.dialect, e, ctx.source) ||
         (truth_of_values_otherwise(*ctx.options.source, ctx.options.dialect) && number_conversion_of_literal(e, ctx));
}
// x <> 0, x in the parentheses the target's own rendering gives it there:
// NULL of a NULL, as the source's truth of it
bool TruthMeaningPrinter::NumberAsTruth(const Expr& e, const RenderContext& ctx, RenderOut& out) {
  const OperatorCode not_equal{opcode::NotEq};
  const std::string_view text = binary_operator_text(not_equal, ctx);
  const size_t start = out.written().size();
  KORVEL_RENDER_TRY(render_operand_before(e, operator_power(ctx.features(), not_equal), text, ctx, out));
  if (out.substitutions != nullptr) [[unlikely]] out.substitutions->operand(&e, start, out.written().size());
  out.put(' ');
  out.put_words(text);
  return out.put(" 0");
}

}  // namespace

bool truth_meaning_applies_for_target(const Expr& expr, const RenderContext& ctx) {
#define KORVEL_TRUTH_MEANING_APPLIES_(name, ...) \
  if (TruthMeaningWhen::name(expr, ctx)) return true;
  KORVEL_TRUTH_MEANINGS(KORVEL_TRUTH_MEANING_APPLIES_)
#undef KORVEL_TRUTH_MEANING_APPLIES_
  return false;
}

std::optional<bool> render_truth_meaning_for_target(const Expr& expr, const RenderContext& ctx, RenderOut& out) {
#define KORVEL_TRUTH_MEANING_WRITE_(name, ...)                                                            \
  if (TruthMeaningWhen::name(expr, ctx))                                                                  \
    return write_substitution(&expr, MeaningFamily::Truth, TruthMeaning::name, out,                       \
                              [&] { return TruthMeaningPrinter::name(expr, ctx, out); });
  KORVEL_TRUTH_MEANINGS(KORVEL_TRUTH_MEANING_WRITE_)
#undef KORVEL_TRUTH_MEANING_WRITE_
  return std::nullopt;
}

bool render_written_operator_for_target(const Expr::BinaryOp& e, std::string_view text, const RenderContext& ctx,
                                        RenderOut& out) {
  if (ctx.for_other_dialect()) [[unlikely]] {
    if (const Literal* temporal = temporal_text_in_arithmetic(e, ctx)) return refuse_temporal_text(*temporal, ctx, out);
    // (text the source's arithmetic reads as a number no row writes:
    // text_arithmetic.h; asked of such a source alone)
    if (ctx.options.source_text_numbers && is_arithmetic(e.op)) [[unlikely]]
      if (const std::optional<Refusal> refusal =
              text_number_refusal(*ctx.options.source, ctx.options.dialect, e, ctx.source))
        return refuse_operation(e, *refusal, ctx, out);
    if (operation_kinds_refused(ctx.options.refused_operations, e.op)) {
      if (const std::optional<Refusal> refusal =
              operation_refusal(*ctx.options.source, ctx.options.dialect, e, ctx.source)) [[unlikely]]
        return refuse_operation(e, *refusal, ctx, out);
      // (a blob beside a number: compared_values.h)
      if (const std::optional<Refusal> refusal =
              bytes_beside_number_refusal(*ctx.options.source, ctx.options.dialect, e, ctx.source)) [[unlikely]]
        return refuse_operation(e, *refusal, ctx, out);
    }
  }
  // both refusals below are of divisions alone
  if (!divides(e.op)) [[likely]] return out.put_words(text);
  return render_division_for_target(e, text, ctx, out);
}

bool render_operator_ref(const std::optional<ObjectName>& schema, Symbol op, const RenderContext& ctx,
                         RenderOut& out) {
  if (!schema) return out.put_words(resolve_symbol_text(ctx, op));
  out.put("OPERATOR(");
  for (const Ident& part : *schema) {
    KORVEL_RENDER_TRY(render_ident(part, ctx, out));
    out.put('.');
  }
  out.put_words(resolve_symbol_text(ctx, op));
  return out.put(')');
}

}  // namespace korvel
