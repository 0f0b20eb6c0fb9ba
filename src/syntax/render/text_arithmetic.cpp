// Text taken as a number by arithmetic, a sign or an aggregate
// (text_arithmetic.h).
#include "syntax/render/text_arithmetic.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "syntax/render/boolean_text.h"
#include "syntax/render/compared_values.h"
#include "syntax/render/branch_forms.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/meanings.h"
#include "syntax/render/text_number_rows.h"
#include "syntax/render/truth_text_numbers.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/vocab/ascii.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {
namespace {
bool null_text(Dialect source, const Expr& e, SourceText source_text);
bool string_of_plain_integer(const Expr& e, SourceText source_text) {
  const Literal* l = value_row_parts::string_literal(e);
  return l != nullptr && value_row_parts::plain_integer_string(value_row_parts::span_text(l->meta.span, source_text));
}
}  // namespace

bool beside_number(Dialect source, const Expr& other, TextNumberPlace place, SourceText source_text) {
  const ValueClass c = value_class(source, other, source_text);
  return c.number() || value_row_parts::null_literal(other) || null_text(source, other, source_text) ||
         shown_text_number(source, other, source_text, place).has_value() ||
         // (a truth value where the source's booleans are its integers 1
         // and 0, which the target's integer of it is: mysql's '7' * TRUE,
         // sqlite's CAST(1 AS TEXT) % TRUE is 1 % 1)
         (target_arithmetic_facts(source).boolean_text == BooleanText::Number &&
          (c.is(ValueKind::Boolean) || shows_boolean(other))) ||
         // (a string of an integer's digits beside mysql's bit operator,
         // that integer there, which the target reads of the literal too)
         ((place == TextNumberPlace::Bits || place == TextNumberPlace::Shifted) &&
          text_rule(source) == TextRule::LeadingDouble && string_of_plain_integer(other, source_text)) ||
         // (a truth value made text, its integer there: truth_text_numbers.h)
         truth_made_text(source, other, source_text) != nullptr;
}

namespace {

// The text `e` is in arithmetic: itself, or the branch a CASE, COALESCE or
// IFNULL takes in every engine where the tree shows it (taken_branch), whose
// value the form is: CASE WHEN 1 > 0 THEN CAST('.5' AS TEXT) ELSE -3 END is
// the text '.5' in sqlite, which its division reads as 0.5. (A cast's: a
// string literal branch the target's binder reads as the others' type, but
// where every branch is a string literal or NULL, whose form is text there
// too: CASE WHEN 1 > 0 THEN ' 7 ' ELSE 'abc' END / 2.) A NULLIF's first
// argument where the tree shows the NULLIF gives it (nullif_first_shown):
// sqlite's NULLIF(CAST(2.5 AS TEXT), 0) / 2 is the text '2.5' divided; a
// string literal there a target that gives it the other's type reads as
// that number already (postgres; duckdb's NULLIF of it is a VARCHAR), but
// beside a string literal, which gives it none (postgres's NULLIF('123.4',
// '7') is text).
const Expr& arithmetic_text(Dialect dialect, Dialect target, const Expr& e, SourceText source) {
  if (!branching_form(e, source)) return e;
  if (nullif_form(e, source)) {
    // (NULLIF(NULL, x) is NULL in every engine: its first argument's NULL)
    if (const auto* f = std::get_if<Expr::Function>(&e.v); f != nullptr && f->call->args.size() == 2)
      if (const auto* c = std::get_if<Expr::Cast>(&f->call->args.begin()[0].value.v);
          c != nullptr && !c->try_cast && value_row_parts::null_literal(*c->expr))
        return f->call->args.begin()[0].value;
    const Expr* first = nullif_first_shown(dialect, e, source);
    if (first == nullptr) return e;
    const auto* call = std::get_if<Expr::Function>(&e.v);
    return std::holds_alternative<Expr::Cast>(first->v) || !target_arithmetic_facts(target).strings_take_operand_type ||
                   (call != nullptr && call->call->args.size() == 2 &&
                    value_row_parts::string_literal(call->call->args.begin()[1].value) != nullptr)
               ? *first
               : e;
  }
  const Expr* taken = taken_branch(e, source);
  if (taken == nullptr) return e;
  if (std::holds_alternative<Expr::Cast>(taken->v)) return *taken;
  const bool strings = value_row_parts::string_literal(*taken) != nullptr && value_row_parts::every_branch(e, [](const Expr& b) {
    return value_row_parts::string_literal(b) != nullptr || value_row_parts::null_literal(b);
  });
  return strings ? *taken : e;
}

// Whether `e` is NULL cast to a text type, whose arithmetic is NULL in every
// engine (written as the target's NULL of an integer, which its arithmetic
// takes: CAST(NULL AS char) << 2 is NULL); or, of a source whose arithmetic
// takes every type's value as a number (mysql: a time's digits, bytes' and
// JSON's text as their leading double), NULL cast to any type of no
// number's class: CAST(NULL AS DATE) * 2 and 7 / CAST(NULL AS JSON) are NULL
// there, where the target binds no arithmetic of the type.
bool null_text(Dialect source, const Expr& e, SourceText source_text) {
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  if (c == nullptr || c->try_cast || !value_row_parts::null_literal(*c->expr)) return false;
  switch (type_word_class(source, *c->data_type, source_text).kind) {
    case WordClass::Text: return true;
    case WordClass::Bytes: case WordClass::Time: case WordClass::Unknown:
      return text_rule(source) == TextRule::LeadingDouble;
    default: return false;
  }
}

// ... and, for `target`, sqlite's NULL, of no type there, cast to its BLOB
// affinity or to its NUMERIC affinity where the target means the type as no
// number (DATE, BOOLEAN, TIMETZ), whose arithmetic the target has none of.
bool null_text(Dialect source, Dialect target, const Expr& e, SourceText source_text) {
  if (null_text(source, e, source_text)) return true;
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  if (c == nullptr || c->try_cast || !value_row_parts::null_literal(*c->expr) || !types_by_affinity(source))
    return false;
  const WordClass kind = type_word_class(source, *c->data_type, source_text).kind;
  if (kind != WordClass::Bytes && kind != WordClass::Numeric) return false;
  const WordClass meant = type_word_class(target, *c->data_type, source_text).kind;
  return kind == WordClass::Bytes || (meant != WordClass::Integer && meant != WordClass::Float &&
                                      meant != WordClass::Decimal && meant != WordClass::Numeric);
}

}  // namespace

bool null_of_no_number(Dialect source, const Expr& e, SourceText source_text) {
  return text_rule(source) == TextRule::LeadingDouble && null_text(source, e, source_text);
}

bool null_number_beside_number(Dialect source, Dialect target, const Expr& e, const Expr& other,
                               SourceText source_text) {
  return target_arithmetic_facts(source).compares_text_with_number_as_doubles &&
         !target_arithmetic_facts(target).compares_text_with_number_as_doubles && !types_by_affinity(target) &&
         null_of_no_number(source, e, source_text) && !null_of_no_number(source, other, source_text) &&
         (value_row_parts::null_literal(other) || value_class(source, other, source_text).number());
}

bool null_branch_of_no_number(Dialect source, Dialect target, const Expr& e, SourceText source_text) {
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  return c != nullptr && text_rule(source) == TextRule::LeadingDouble && !types_by_affinity(target) &&
         null_text(source, e, source_text) &&
         type_word_class(source, *c->data_type, source_text).kind != WordClass::Text;
}

bool write_branches_as_doubles(const Expr& e, const RenderContext& ctx, RenderOut& out) {
  const MeaningWriter p{ctx, out};
  const auto branch = [&](const Expr& b) {
    switch (branch_double(*ctx.options.source, b, ctx.source)) {
      case BranchDouble::Shown: return write_text_number(b, TextNumberPlace::Operand, ctx, out);
      case BranchDouble::Cast:
        out.put("CAST(");
        KORVEL_RENDER_TRY(render_substituted_operand(b, ctx, out));
        return out.put(" AS DOUBLE PRECISION)");
      case BranchDouble::Truth:
        out.put("CAST(");
        KORVEL_RENDER_TRY(render_substituted_operand(b, ctx, out));
        return out.put(" AS INTEGER)");
      default: return render_substituted_operand(b, ctx, out);
    }
  };
  if (const auto* c = std::get_if<Expr::Case>(&e.v)) return render_case_each(*c->case_, branch, p);
  const FunctionCall& call = *std::get<Expr::Function>(e.v).call;
  if (!nullif_form(e, ctx.source)) return render_coalesce_each(call, branch, p);
  out.put("NULLIF(");
  KORVEL_RENDER_TRY(branch(call.args.begin()[0].value));
  out.put(", ");
  KORVEL_RENDER_TRY(branch(call.args.begin()[1].value));
  return out.put(')');
}

namespace {
// The exact decimal digits of the double `x` (every double is a fraction of
// a power of 2, whose decimal ends), of 60 decimals at most; nothing past.
std::optional<std::string> exact_decimal_digits(double x) {
  char digits[1500];
  std::snprintf(digits, sizeof digits, "%.1100f", x);
  std::string text(digits);
  const size_t point = text.find('.');
  if (point == std::string::npos) return std::nullopt;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  if (text.size() > point + 61) return std::nullopt;
  return text;
}
// The exact digits of the double mysql reads of text `e` the tree shows
// where it is no whole number below 2^53 (whole_text_double's): the
// remainder of that fraction, or of that integer past 2^53, is exact
// (fmod's), as the target's remainder of its NUMERIC of the same digits is.
std::optional<std::string> fraction_text_digits(Dialect source, const Expr& e, SourceText source_text) {
  const std::optional<TextNumber> n = shown_text_number(source, e, source_text, TextNumberPlace::Operand);
  if (!n || n->integer || !std::isfinite(n->value) ||
      (n->value == std::trunc(n->value) && std::fabs(n->value) < 9007199254740992.0))
    return std::nullopt;
  return exact_decimal_digits(n->value);
}
}  // namespace

bool whole_text_double(Dialect source, const Expr& e, SourceText source_text) {
  const std::optional<TextNumber> n = shown_text_number(source, e, source_text, TextNumberPlace::Operand);
  return n && std::fabs(n->value) < 9007199254740992.0 && n->value == std::trunc(n->value);
}

bool exact_remainder_operand(Dialect source, const Expr& e, SourceText source_text) {
  if (whole_text_double(source, e, source_text) || fraction_text_digits(source, e, source_text)) return true;
  // (under signs, which change no exactness)
  const Expr* at = &e;
  for (int depth = 0; depth < 16; ++depth) {
    const auto* u = std::get_if<Expr::UnaryOp>(&at->v);
    if (u == nullptr || (u->op != UnaryOperator::Minus && u->op != UnaryOperator::Plus)) break;
    at = u->expr.get();
  }
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  if (l == nullptr) return false;
  if (!std::holds_alternative<LiteralKind::Decimal>(l->literal.kind.v) &&
      !std::holds_alternative<LiteralKind::Float>(l->literal.kind.v))
    return false;
  const std::string_view written = value_row_parts::span_text(l->literal.meta.span, source_text);
  const std::optional<double> x = value_row_parts::literal_double(l->literal, written, false);
  if (!x || std::fabs(*x) >= 9007199254740992.0) return false;
  // (a whole one; a fraction of no exponent whose exact digits are the
  // digits written, trailing zeros apart)
  if (*x == std::trunc(*x)) return true;
  if (written.find_first_not_of("0123456789.") != std::string_view::npos) return false;
  std::string digits(written.front() == '.' ? "0" : "");
  digits += written;
  digits.erase(digits.find_last_not_of('0') + 1);
  const std::optional<std::string> exact = exact_decimal_digits(*x);
  return exact && *exact == digits;
}

bool remainder_beside_exact(Dialect source, Dialect target, const Expr& other, SourceText source_text) {
  if (text_rule(source) != TextRule::LeadingDouble || !target_arithmetic_facts(target).remainder_of_no_float)
    return true;
  return value_row_parts::null_literal(other) || shows_boolean(other) ||
         value_class(source, other, source_text).is(ValueKind::Integer) ||
         exact_remainder_operand(source, other, source_text);
}

bool remainder_of_zero_text(Dialect source, const Expr& text, const Expr& other, SourceText source_text) {
  if (text_rule(source) != TextRule::LeadingDouble) return false;
  const std::optional<TextNumber> n = shown_text_number(source, text, source_text, TextNumberPlace::Operand);
  if (!n || (n->integer ? n->whole != 0 : n->value != 0)) return false;
  const ValueClass c = value_class(source, other, source_text);
  return (c.number() && !c.is(ValueKind::Float)) || value_row_parts::null_literal(other);
}

std::string_view null_beside_text_bits(Dialect source, const Expr::BinaryOp& e, bool right, SourceText source_text) {
  const std::optional<TextNumberPlace> place = operand_or_bits_place(e.op, right);
  if (text_rule(source) != TextRule::LeadingDouble ||
      (place != TextNumberPlace::Bits && place != TextNumberPlace::Shifted))
    return {};
  const Expr& text = right ? *e.right : *e.left;
  // (but text of digits, whose integer the rows write: CAST(-32769 AS
  // CHAR(3)) | NULL as -32 | NULL)
  if (!shown_null(right ? *e.left : *e.right, source_text) || shown_null(text, source_text) ||
      !value_class(source, text, source_text).is(ValueKind::Text) || shown_text_digits(source, text, source_text))
    return {};
  const bool count = right && (e.op.code == opcode::BitwiseShiftLeft || e.op.code == opcode::BitwiseShiftRight);
  return count ? "CAST(NULL AS INTEGER)" : "CAST(NULL AS BIGINT)";
}

std::optional<Refusal> text_number_refusal(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                           SourceText source_text) {
  if (text_rule(source) != TextRule::LeadingDouble || !target_arithmetic_facts(target).arithmetic_binds_no_strings)
    return std::nullopt;
  for (int side = 0; side < 2; ++side) {
    const bool right = side == 1;
    const Expr& one = right ? *e.right : *e.left;
    const Expr& other = right ? *e.left : *e.right;
    const auto* cast = std::get_if<Expr::Cast>(&one.v);
    if (cast == nullptr || cast->try_cast ||
        type_word_class(source, *cast->data_type, source_text).kind != WordClass::Text)
      continue;
    const std::optional<TextNumberPlace> beside = operand_or_bits_place(e.op, !right);
    if (!beside || !beside_number(source, other, *beside, source_text)) continue;
    if (shown_text_number(source, one, source_text, TextNumberPlace::Operand) ||
        truth_made_text(source, one, source_text) != nullptr) {
      if (e.op.code == opcode::Modulo && !remainder_beside_exact(source, target, other, source_text))
        return Refusal::RemainderOfFloat;
      continue;
    }
    if (unshown_text_number(source, target, one, source_text)) return Refusal::StringAsNoNumber;
  }
  return std::nullopt;
}

bool unshown_text_number(Dialect source, Dialect target, const Expr& e, SourceText source_text) {
  const auto* cast = std::get_if<Expr::Cast>(&e.v);
  return cast != nullptr && !cast->try_cast && text_rule(source) == TextRule::LeadingDouble &&
         target_arithmetic_facts(target).arithmetic_binds_no_strings &&
         type_word_class(source, *cast->data_type, source_text).kind == WordClass::Text &&
         !shown_text_number(source, e, source_text, TextNumberPlace::Operand) && !null_text(source, target, e, source_text) &&
         truth_made_text(source, e, source_text) == nullptr;
}

bool text_written_as_number(const Expr& e, TextNumberPlace place, const RenderContext& ctx) {
  if (!ctx.for_other_dialect() || ctx.redacted() ||
      !target_arithmetic_facts(ctx.options.dialect).arithmetic_binds_no_strings)
    return false;
  const Dialect source = *ctx.options.source;
  // (a NULL made text is NULL in every place; a truth value made text the
  // target's integer of it, truth_text_numbers.h)
  if (text_rule(source) != TextRule::None &&
      (null_text(source, ctx.options.dialect, arithmetic_text(source, ctx.options.dialect, e, ctx.source), ctx.source) ||
       truth_made_text(source, e, ctx.source) != nullptr))
    return true;
  // (a double's remainder the target may have none of, but of whole
  // doubles, which its remainder of integers is, and of a fraction beside
  // them, which its remainder of the fraction's exact NUMERIC is)
  if ((place == TextNumberPlace::Remainder || place == TextNumberPlace::RemainderDivisor) &&
      text_rule(*ctx.options.source) == TextRule::LeadingDouble &&
      target_arithmetic_facts(ctx.options.dialect).remainder_of_no_float)
    return whole_text_double(*ctx.options.source, e, ctx.source) ||
           fraction_text_digits(*ctx.options.source, e, ctx.source).has_value();
  // (mysql's bit operators read a string of digits alone as that integer)
  if ((place == TextNumberPlace::Bits || place == TextNumberPlace::Shifted) &&
      text_rule(*ctx.options.source) == TextRule::LeadingDouble)
    return shown_text_digits(*ctx.options.source, e, ctx.source).has_value();
  const Expr& text = arithmetic_text(*ctx.options.source, ctx.options.dialect, e, ctx.source);
  const std::optional<TextNumber> n = shown_text_number(*ctx.options.source, text, ctx.source, place);
  if (!n)
    return (place == TextNumberPlace::Operand || place == TextNumberPlace::Dividend ||
            place == TextNumberPlace::Negated) &&
           branches_read_as_doubles(*ctx.options.source, e, ctx.source);
  const bool quotient = place == TextNumberPlace::Dividend || place == TextNumberPlace::Divisor;
  // (not an integer leading other characters in a quotient, '7abc' / 2,
  // whose division sees no integer of the text; nor a form's branch whose
  // integer the division sees otherwise than of the form's other branches)
  if (quotient && n->leads && n->integer && n->whole != 0) return false;
  // (nor a bare blob's integer, X'37', which the division sees as no integer)
  if (quotient && n->integer && n->whole != 0 && std::holds_alternative<Expr::Literal>(text.v) &&
      value_row_parts::string_literal(text) == nullptr)
    return false;
  // (a NULLIF's first argument is its value, whose integer divides as one
  // where both engines' quotients of integers truncate)
  // (of a source whose form keeps its branch's class, sqlite's, the branch
  // taken is what the division sees)
  return &text == &e || !quotient || (n->integer && n->whole == 0) ||
         target_arithmetic_facts(*ctx.options.source).branches_keep_their_class ||
         visibly_integer(*ctx.options.source, e, ctx.source) == n->integer ||
         (nullif_form(e, ctx.source) && target_arithmetic_facts(*ctx.options.source).integer_quotient ==
                                            target_arithmetic_facts(ctx.options.dialect).integer_quotient);
}

// The number's text in the target: an integer's digits, a double's
// shortest digits that read back as it, as a double literal.
bool write_text_number(const Expr& e, TextNumberPlace place, const RenderContext& ctx, RenderOut& out) {
  if (const Expr* truth = truth_made_text(*ctx.options.source, e, ctx.source)) [[unlikely]]
    return write_truth_text_number(*truth, place, ctx, out);
  if (place == TextNumberPlace::Bits || place == TextNumberPlace::Shifted) {
    // (the integer of mysql's digits, a shifted one as the target's 64-bit
    // integer its shift keeps)
    if (const std::optional<int64_t> digits = shown_text_digits(*ctx.options.source, e, ctx.source)) {
      const bool shifted = place == TextNumberPlace::Shifted;
      if (shifted) out.put("CAST(");
      out.put(std::to_string(*digits));
      return shifted ? out.put(" AS BIGINT)") : true;
    }
  }
  const Expr& text = arithmetic_text(*ctx.options.source, ctx.options.dialect, e, ctx.source);
  if (text_rule(*ctx.options.source) != TextRule::None && null_text(*ctx.options.source, ctx.options.dialect, text, ctx.source))
    return out.put(place == TextNumberPlace::Shifted ? "CAST(NULL AS BIGINT)" : "CAST(NULL AS INTEGER)");
  const std::optional<TextNumber> found = shown_text_number(*ctx.options.source, text, ctx.source, place);
  if (!found)
    return branches_read_as_doubles(*ctx.options.source, e, ctx.source) && write_branches_as_doubles(e, ctx, out);
  const TextNumber& n = *found;
  const bool divisor = place == TextNumberPlace::Divisor || place == TextNumberPlace::RemainderDivisor;
  const bool nullif = divisor && (n.integer ? n.whole == 0 : n.value == 0) &&
                      target_arithmetic_facts(*ctx.options.source).zero_division == ZeroDivision::Null &&
                      target_arithmetic_facts(ctx.options.dialect).zero_division != ZeroDivision::Null;
  if (nullif) out.put("NULLIF(");
  if (n.integer && (place == TextNumberPlace::Shifted || n.whole == INT64_MIN)) {
    // (sqlite's integer is of 64 bits, which the target's shift keeps; the
    // least of them, whose digits under a minus are a wider number in the
    // target, as its BIGINT too)
    out.put("CAST(");
    out.put(std::to_string(n.whole));
    out.put(" AS BIGINT)");
  } else if (n.integer) {
    out.put(std::to_string(n.whole));
  } else if ((place == TextNumberPlace::Remainder || place == TextNumberPlace::RemainderDivisor) &&
             target_arithmetic_facts(ctx.options.dialect).remainder_of_no_float) {
    // (a whole double, whose remainder is the integers'; a fraction's exact
    // digits, 2.29999999999999982236431605997495353221893310546875 of '2.3')
    if (const std::optional<std::string> exact = fraction_text_digits(*ctx.options.source, text, ctx.source))
      out.put(*exact);
    else
      out.put(std::to_string(static_cast<int64_t>(n.value)));
  } else {
    const std::string digits = shortest_digits(n.value);
    const std::string_view text(digits);
    const bool exact_literal = target_arithmetic_facts(ctx.options.dialect).exponent_literals_exact;
    if (exact_literal) {
      out.put("CAST(");
      out.put(text);
      out.put(" AS DOUBLE PRECISION)");
    } else {
      out.put(text);
      if (text.find('e') == std::string_view::npos) out.put("e0");
    }
  }
  return nullif ? out.put(", 0)") : true;
}

std::optional<bool> write_negated_truth(const Expr& e, const RenderContext& ctx, RenderOut& out) {
  if (!target_arithmetic_facts(ctx.options.dialect).arithmetic_of_no_boolean ||
      target_arithmetic_facts(*ctx.options.source).boolean_text != BooleanText::Number || !shows_boolean(e))
    return std::nullopt;
  return write_substitution(&e, MeaningFamily::Operand, OperandMeaning::LeftBooleanAsInteger, out, [&] {
    out.put("CAST(");
    KORVEL_RENDER_TRY(render_substituted_operand(e, ctx, out));
    return out.put(target_type_facts(ctx.options.dialect).boolean_casts_to_integer_only ? " AS INTEGER)"
                                                                                         : " AS BIGINT)");
  });
}

std::optional<bool> write_text_as_number(const Expr& e, TextNumberPlace place, const RenderContext& ctx,
                                         RenderOut& out) {
  // (a sign's truth value, its integer there)
  if (place == TextNumberPlace::Negated)
    if (std::optional<bool> written = write_negated_truth(e, ctx, out)) return written;
  if (!text_written_as_number(e, place, ctx)) return std::nullopt;
  return write_substitution(&e, MeaningFamily::Operand, OperandMeaning::RightTextAsNumber, out,
                            [&] { return write_text_number(e, place, ctx, out); });
}

std::optional<TextNumberPlace> summed_text_place(const FunctionCall& call, bool method, const RenderContext& ctx) {
  if (!ctx.for_other_dialect() || text_rule(*ctx.options.source) == TextRule::None || method ||
      call.args.size() != 1 || call.wildcard || call.args.begin()[0].name || call.args.begin()[0].variadic ||
      call.name.size() != 1 ||
      !target_arithmetic_facts(ctx.options.dialect).arithmetic_binds_no_strings)
    return std::nullopt;
  const std::string_view name = bare_name_text(call.name, ctx.source);
  if (ascii_iequals(name, "sum")) return TextNumberPlace::Sum;
  if (ascii_iequals(name, "avg")) return TextNumberPlace::Average;
  return std::nullopt;
}

std::optional<bool> write_summed_text(const FunctionCall& call, const Expr& arg, TextNumberPlace place,
                                      const RenderContext& ctx, RenderOut& out) {
  if (std::optional<bool> written = write_text_as_number(arg, place, ctx, out)) return written;
  if (!unshown_text_number(*ctx.options.source, ctx.options.dialect, arg, ctx.source)) return std::nullopt;
  const Span span = balanced_span(ctx.source, call.meta.span);
  return out.fail(RenderFailure{refusal_text(Refusal::StringAsNoNumber,
                                             {dialect_name(ctx.options.dialect), refused_text(ctx.source, span)}),
                                span, RENDER_FAILURE_UNSUPPORTED});
}

}  // namespace korvel
