// Text taken as a number by arithmetic, a sign or an aggregate
// (text_arithmetic.h).
#include "syntax/render/text_arithmetic.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/meanings.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/vocab/ascii.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {
bool beside_number(Dialect source, const Expr& other, TextNumberPlace place, SourceText source_text) {
  // (a truth value is one where the source's booleans are its integers 1
  // and 0: sqlite's CAST(1 AS TEXT) % TRUE is 1 % 1)
  const ValueClass c = value_class(source, other, source_text);
  return c.number() || value_row_parts::null_literal(other) ||
         (c.is(ValueKind::Boolean) && target_arithmetic_facts(source).boolean_text == BooleanText::Number) ||
         shown_text_number(source, other, source_text, place).has_value();
}

namespace {

// The text `e` is in arithmetic: itself, or the branch a CASE, COALESCE or
// IFNULL takes in every engine where the tree shows it (taken_branch), whose
// value the form is: CASE WHEN 1 > 0 THEN CAST('.5' AS TEXT) ELSE -3 END is
// the text '.5' in sqlite, which its division reads as 0.5. (A cast's: a
// string literal branch the target's binder reads as the others' type, but
// where every branch is a string literal or NULL, whose form is text there
// too: CASE WHEN 1 > 0 THEN ' 7 ' ELSE 'abc' END / 2.) A NULLIF of text
// and a number (or NULL), where the source finds text never equal to a
// number, is its first argument: NULLIF(CAST(255 AS TEXT), 2) % 2 is
// sqlite's '255' % 2.
const Expr& arithmetic_text(Dialect dialect, const Expr& e, SourceText source) {
  if (!branching_form(e, source)) return e;
  if (nullif_form(e, source)) {
    const FunctionCall& call = *std::get<Expr::Function>(e.v).call;
    if (call.args.size() != 2 || !target_arithmetic_facts(dialect).text_never_equals_number) return e;
    const Expr& first = call.args[0].value;
    const Expr& second = call.args[1].value;
    // (a string literal there the target reads as the number's type, as
    // the source reads it: NULLIF('123.4', 2.5) / 2 is written as it stands)
    return value_row_parts::string_literal(first) == nullptr && value_class(dialect, first, source).is(ValueKind::Text) &&
                   (value_row_parts::null_literal(second) ||
                    (value_row_parts::string_literal(second) == nullptr && value_class(dialect, second, source).number()))
               ? first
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
// takes: CAST(NULL AS char) << 2 is NULL).
bool null_text(Dialect source, const Expr& e, SourceText source_text) {
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  return c != nullptr && !c->try_cast && value_row_parts::null_literal(*c->expr) &&
         type_word_class(source, *c->data_type, source_text).kind == WordClass::Text;
}

}  // namespace

bool text_written_as_number(const Expr& e, TextNumberPlace place, const RenderContext& ctx) {
  if (!ctx.for_other_dialect() || ctx.redacted() ||
      !target_arithmetic_facts(ctx.options.dialect).arithmetic_binds_no_strings)
    return false;
  // (a double's remainder the target may have none of)
  if ((place == TextNumberPlace::Remainder || place == TextNumberPlace::RemainderDivisor) &&
      text_rule(*ctx.options.source) == TextRule::LeadingDouble &&
      target_arithmetic_facts(ctx.options.dialect).remainder_of_no_float)
    return false;
  const Expr& text = arithmetic_text(*ctx.options.source, e, ctx.source);
  if (text_rule(*ctx.options.source) != TextRule::None && null_text(*ctx.options.source, text, ctx.source))
    return true;
  const std::optional<TextNumber> n = shown_text_number(*ctx.options.source, text, ctx.source, place);
  if (!n) return false;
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
  return &text == &e || !quotient || (n->integer && n->whole == 0) ||
         visibly_integer(*ctx.options.source, e, ctx.source) == n->integer ||
         (nullif_form(e, ctx.source) && target_arithmetic_facts(*ctx.options.source).integer_quotient ==
                                            target_arithmetic_facts(ctx.options.dialect).integer_quotient);
}

// The number's text in the target: an integer's digits, a double's
// shortest digits that read back as it, as a double literal.
bool write_text_number(const Expr& e, TextNumberPlace place, const RenderContext& ctx, RenderOut& out) {
  const Expr& text = arithmetic_text(*ctx.options.source, e, ctx.source);
  if (text_rule(*ctx.options.source) != TextRule::None && null_text(*ctx.options.source, text, ctx.source))
    return out.put(place == TextNumberPlace::Shifted ? "CAST(NULL AS BIGINT)" : "CAST(NULL AS INTEGER)");
  const std::optional<TextNumber> found = shown_text_number(*ctx.options.source, text, ctx.source, place);
  if (!found) return false;
  const TextNumber& n = *found;
  const bool divisor = place == TextNumberPlace::Divisor || place == TextNumberPlace::RemainderDivisor;
  const bool nullif = divisor && (n.integer ? n.whole == 0 : n.value == 0) &&
                      target_arithmetic_facts(*ctx.options.source).zero_division == ZeroDivision::Null &&
                      target_arithmetic_facts(ctx.options.dialect).zero_division != ZeroDivision::Null;
  if (nullif) out.put("NULLIF(");
  if (n.integer && place == TextNumberPlace::Shifted) {
    // (sqlite's integer is of 64 bits, which the target's shift keeps)
    out.put("CAST(");
    out.put(std::to_string(n.whole));
    out.put(" AS BIGINT)");
  } else if (n.integer) {
    out.put(std::to_string(n.whole));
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

std::optional<bool> write_text_as_number(const Expr& e, TextNumberPlace place, const RenderContext& ctx,
                                         RenderOut& out) {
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

}  // namespace korvel
