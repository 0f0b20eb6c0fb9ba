// The casts a comparison's operand is written with, where the target's
// engine compares a string or text with a number otherwise than the
// source's (value_rows.h: comparand_cast, compared_refusal).
#include "syntax/render/value_rows.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "syntax/render/bits_comparands.h"
#include "syntax/render/boolean_numbers.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/compared_values.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/string_branch_reading.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/text_arithmetic.h"
#include "syntax/render/text_comparands.h"
#include "syntax/render/text_numbers.h"
#include "syntax/render/type_meanings.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/vocab/ascii.h"

namespace korvel {
using namespace value_row_parts;

// The class sqlite's affinity gives the cast `e` in a comparison (the
// cast's type's, type_word_class.h), Unknown for another form or engine.
WordClass affinity_of_cast(Dialect source, const Expr& e, SourceText text) {
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  if (c == nullptr || c->try_cast || !types_by_affinity(source)) return WordClass::Unknown;
  return type_word_class(source, *c->data_type, text).kind;
}

// Whether sqlite reads the string literal `one` compared with the cast
// `other` of a number's affinity as the number it spells (its rule of
// comparisons: the affinity applied to an operand of none), as the target
// reads it beside that number's type: digits alone beside an integer or a
// NUMERIC (duckdb rounds '2.5' to the integer's type), a plain number
// beside a float.
bool string_read_by_affinity(Dialect source, const Expr& one, const Expr& other, SourceText text) {
  const Literal* l = string_literal(one);
  if (l == nullptr) return false;
  switch (affinity_of_cast(source, other, text)) {
    case WordClass::Integer: case WordClass::Numeric: return plain_integer_string(span_text(l->meta.span, text));
    case WordClass::Float: return plain_number_string(span_text(l->meta.span, text));
    default: return false;
  }
}

// Whether sqlite compares the truth value `truth` (TRUE, FALSE, a
// comparison: its integer 1 or 0, of no affinity) with the cast `text` of
// TEXT affinity as text, the integer's '1' or '0': its rule of comparisons
// applies TEXT affinity to the operand of none (CAST(1 AS TEXT) = TRUE is 1,
// CAST(2.5 AS TEXT) = TRUE 0, CAST('10' AS TEXT) > TRUE 1 by the bytes).
bool truth_compared_as_text(Dialect source, const Expr& truth, const Expr& text, SourceText source_text) {
  return target_arithmetic_facts(source).boolean_text == BooleanText::Number && shows_boolean(truth) &&
         affinity_of_cast(source, truth, source_text) == WordClass::Unknown &&
         affinity_of_cast(source, text, source_text) == WordClass::Text;
}

namespace {

// The cast of the CASE, COALESCE or IFNULL `e` (its one level of branches)
// that gives in the target each branch the source's common type of them
// makes of it, `number`: each string literal branch one the engines read
// alike beside the type (plain_integer_string, or plain_number_string of a
// float's), or one the source reads as no number; no other branch text.
ComparandCast branches_cast(Dialect source, const Expr& e, const ValueClass& number, SourceText text) {
  if (!branching_form(e, text) || nullif_form(e, text) || !number.number()) return ComparandCast::None;
  const bool real = !number.is(ValueKind::Integer);
  const auto alike = [&](const Expr& branch) {
    if (const Literal* l = string_literal(branch)) {
      const std::string_view digits = span_text(l->meta.span, text);
      return (number.is(ValueKind::Float) ? plain_number_string(digits) : plain_integer_string(digits)) ||
             spells_no_number(digits);
    }
    return !value_class(source, branch, text).may_be(ValueKind::Text);
  };
  if (!every_branch(e, alike)) return ComparandCast::None;
  return real ? ComparandCast::Real : ComparandCast::Integer;
}

}  // namespace

namespace {

// Whether `e` is a cast to CHAR(n) that the source pads and the target's
// text writes padded (string_cast_cut).
bool padded_char(Dialect source, Dialect target, const Expr& e, SourceText source_text) {
  if (bare_padded_char_cast(source, target, e, source_text)) return true;
  const auto* cast = std::get_if<Expr::Cast>(&e.v);
  if (cast == nullptr || cast->try_cast) return false;
  const std::optional<DataType::Character> c = character_meaning(source, *cast->data_type, source_text);
  const std::optional<StringCut> cut = c ? string_cast_cut(source, target, *c) : std::nullopt;
  return cut && cut->padded;
}

// Whether the source's comparison of `operand` with `other` ignores the
// operand's trailing blanks, which the target's keeps (ComparandCast::Trimmed).
bool blanks_compared_otherwise(Dialect source, Dialect target, const Expr& operand, const Expr& other,
                               SourceText source_text) {
  if (target_reading_facts(source).character_cast_cut != CharacterCastCut::CutsAndPads) return false;
  if (padded_char(source, target, operand, source_text)) return true;
  const Literal* l = string_literal(operand);
  const std::string_view text = l != nullptr ? span_text(l->meta.span, source_text) : std::string_view{};
  return text.size() > 2 && text[text.size() - 2] == ' ' && padded_char(source, target, other, source_text);
}

}  // namespace

namespace {

// Whether each branch of the CASE, COALESCE or IFNULL `e` is NULL, a string
// of digits alone or text of them (text_of_plain_integer); or, `or_none`, a
// string that spells no number, whose cast to the integer fails in the
// source: never the branch taken where it gives a value.
bool text_branches_of_plain_integers(Dialect source, const Expr& e, SourceText text, bool or_none = false) {
  if (!branching_form(e, text) || nullif_form(e, text)) return false;
  const auto plain = [&](const Expr& b) {
    const Literal* l = string_literal(b);
    const std::string_view digits = l != nullptr ? span_text(l->meta.span, text) : std::string_view{};
    return null_literal(b) || (l != nullptr && (plain_integer_string(digits) || (or_none && spells_no_number(digits)))) ||
           text_of_plain_integer(source, b, text);
  };
  return every_branch(e, plain);
}

// Whether `operand` is a string that spells no number beside a number or a
// truth value (ComparandCast::Unread): of a source that casts a string
// literal to the other's type as the comparison is computed (duckdb's
// STRING_LITERAL), for a target that casts it as it reads the statement
// (postgres's literal of unknown type); no word of the target's booleans
// beside a truth value.
bool string_unread_beside(Dialect source, Dialect target, const Expr& operand, const Expr& other,
                          SourceText source_text) {
  const TargetArithmeticFacts& s = target_arithmetic_facts(source);
  const Literal* l = string_literal(operand);
  if (l == nullptr || s.strings_take_operand_type || s.text_never_equals_number ||
      s.compares_text_with_number_as_doubles || !target_arithmetic_facts(target).strings_take_operand_type ||
      string_literal(other) != nullptr)
    return false;
  const std::string_view text = span_text(l->meta.span, source_text);
  const ValueClass c = value_class(source, other, source_text);
  if (c.is(ValueKind::Boolean))
    return text.size() >= 2 && !string_read_as(ValueKind::Boolean, 0, text.substr(1, text.size() - 2));
  return c.number() && spells_no_number(text);
}

}  // namespace

ComparandCast comparand_cast(Dialect source, Dialect target, const Expr& operand, const Expr& other, bool ordered,
                             SourceText source_text) {
  if (!engines_differ(source, target)) return ComparandCast::None;
  if (const auto* bits = std::get_if<Expr::Cast>(&other.v);
      bits != nullptr && std::holds_alternative<DataType::Bit>(bits->data_type->v) && !ordered) [[unlikely]]
    if (bits_comparand_width(source, target, operand, source_text) != 0) return ComparandCast::Bits;
  if (blanks_compared_otherwise(source, target, operand, other, source_text)) [[unlikely]]
    return ComparandCast::Trimmed;
  const TargetArithmeticFacts& s = target_arithmetic_facts(source);
  const TargetArithmeticFacts& t = target_arithmetic_facts(target);
  if (t.bytes_never_equal_text && s.strings_take_operand_type && string_literal(operand) != nullptr &&
      value_class(source, other, source_text).is(ValueKind::Bytes)) [[unlikely]]
    return ComparandCast::Bytes;
  if (boolean_ordered_beside_fraction(source, target, operand, other, ordered, source_text)) [[unlikely]]
    return ComparandCast::Integer;
  // (mysql's truth value made text, '1' or '0', beside a truth value, which
  // it compares as their doubles: the text's double and the truth's
  // integer, where the target has no comparison of text with its boolean
  // type; sqlite's TRUE is 1 already)
  if (s.boolean_text == BooleanText::Number && s.compares_text_with_number_as_doubles &&
      !t.compares_text_with_number_as_doubles && t.boolean_text != BooleanText::Number) [[unlikely]] {
    // (so is a cast to text whose double the tree shows or the target's
    // double reads alike: CAST(1 AS CHAR) = TRUE as CAST(CAST(1 AS VARCHAR)
    // AS DOUBLE PRECISION) = CAST(TRUE AS INTEGER); a string literal's
    // words are the truth rows')
    const auto text_double = [&](const Expr& x) {
      return truth_made_text(source, x, source_text) ||
             (std::holds_alternative<Expr::Cast>(x.v) && value_class(source, x, source_text).is(ValueKind::Text) &&
              (text_read_as_double(source, x, source_text) ||
               shown_text_number(source, x, source_text, TextNumberPlace::Operand)));
    };
    if (shows_boolean(other) && text_double(operand)) return ComparandCast::Real;
    if (shows_boolean(operand) && text_double(other)) return ComparandCast::Integer;
  }
  // (mysql's NULL of a type of no number's class beside a number, a NULL
  // number there: null_number_beside_number)
  if (s.compares_text_with_number_as_doubles && !t.compares_text_with_number_as_doubles &&
      std::holds_alternative<Expr::Cast>(operand.v) &&
      null_number_beside_number(source, target, operand, other, source_text)) [[unlikely]]
    return ComparandCast::Real;
  if (string_unread_beside(source, target, operand, other, source_text)) [[unlikely]]
    return ComparandCast::Unread;
  if (s.integer_text_cast == IntegerTextCast::AnyNumber && t.integer_text_cast == IntegerTextCast::DigitsOnly &&
      t.compares_no_text_with_number && !s.compares_no_text_with_number) [[unlikely]] {
    // (a string of a number with a point or an exponent beside an integer,
    // which the source casts to the integer's type rounded, '.5' = 0 false
    // there, and the target's integer reads none of)
    if (const Literal* l = string_literal(operand);
        l != nullptr && !plain_integer_string(span_text(l->meta.span, source_text)) &&
        text_of_number_rounded(source, operand, other, source_text))
      return ComparandCast::Rounded;
    // (a CASE or COALESCE of truth values beside a number, which the source
    // compares as the truth's integer, where the target compares none)
    if (string_literal(other) == nullptr && branching_form(operand, source_text) &&
        value_class(source, operand, source_text).is(ValueKind::Boolean) &&
        value_class(source, other, source_text).number())
      return ComparandCast::Integer;
  }
  if (s.text_never_equals_number == t.text_never_equals_number && !text_cast_for_no_comparison(s, t, operand)) {
    // mysql's text beside a number is the double of its leading number,
    // which duckdb and postgres read as the number's type (CAST(0.1 AS
    // CHAR) = 0 is 0 there, true in duckdb): their double of a text that
    // reads so, as sqlite's REAL below, or the double the source reads of
    // a text the tree shows that reads otherwise ('' and 'abc' are 0,
    // which the target's number refuses; render_comparand writes it)
    // (of a CASE or COALESCE of its branch taken: compared_text_branch)
    const Expr& text = compared_text_branch(source, operand, source_text);
    const bool as_double = s.compares_text_with_number_as_doubles && !t.compares_text_with_number_as_doubles &&
                           ((text_beside_number(source, target, text, other, source_text) &&
                             (text_read_as_double(source, text, source_text) ||
                              shown_text_number(source, text, source_text, TextNumberPlace::Operand))) ||
                            (string_literal(other) == nullptr && value_class(source, other, source_text).number() &&
                             branches_read_as_doubles(source, operand, source_text)));
    return as_double ? ComparandCast::Real : ComparandCast::None;
  }
  if (s.text_never_equals_number) {
    // a number beside a string that spells no number ('abc') is never
    // equal to it there, as its text in the target is not; a finite number
    // is before a string that starts with a letter there, as its text (a
    // sign, digits and a point) is in every collation
    const Literal* beside = string_literal(other);
    if (beside != nullptr && string_literal(operand) == nullptr) {
      const std::string_view spelled = span_text(beside->meta.span, source_text);
      const char first = spelled.size() > 2 ? static_cast<char>(spelled[1] | 0x20) : '\0';
      if (ordered ? first >= 'a' && first <= 'z' && spells_no_number(spelled) &&
                        finite_number_shown(source, operand, source_text)
                  : spells_no_number(spelled) && value_class(source, operand, source_text).number())
        return ComparandCast::Text;
    }
    // sqlite's number beside a cast of TEXT affinity is compared as its
    // text (of no affinity itself: a cast to a number's type would make the
    // text a number instead); equality only, as the target's collation
    // may order text otherwise
    if (ordered || affinity_of_cast(source, other, source_text) != WordClass::Text ||
        affinity_of_cast(source, operand, source_text) != WordClass::Unknown || string_literal(operand) != nullptr ||
        !(value_class(source, operand, source_text).number() ||
          truth_compared_as_text(source, operand, other, source_text)) ||
        float_text_otherwise(source, target, operand, source_text))
      return ComparandCast::None;
    return ComparandCast::Text;
  }
  // (mysql's TRUE is the integer 1, compared with text as a number)
  if (s.compares_text_with_number_as_doubles && s.boolean_text == BooleanText::Number && shows_boolean(other) &&
      (string_literal(operand) != nullptr || value_class(source, operand, source_text).may_be(ValueKind::Text)))
    return ComparandCast::Real;
  if (!text_beside_number(source, target, operand, other, source_text))
    return text_cast_for_no_comparison(s, t, operand) && string_literal(other) == nullptr &&
                   value_class(source, operand, source_text).is(ValueKind::Text) &&
                   value_class(source, other, source_text).is(ValueKind::Boolean)
               ? ComparandCast::Truth
               : ComparandCast::None;
  if (s.compares_text_with_number_as_doubles) return ComparandCast::Real;
  // text of digits alone (CAST(127 AS VARCHAR)), a CASE or COALESCE of the
  // number's type, a literal the source casts to the number's type
  if (text_of_plain_integer(source, operand, source_text)) return ComparandCast::Integer;
  if (s.integer_text_cast == IntegerTextCast::AnyNumber && t.integer_text_cast == IntegerTextCast::DigitsOnly &&
      text_of_number_rounded(source, operand, other, source_text))
    return ComparandCast::Rounded;
  const Literal* l = string_literal(operand);
  if (l == nullptr) {
    const ValueClass own = value_class(source, operand, source_text);
    // a CASE of text beside an integer: duckdb casts its text to the
    // integer's type, of digits alone in each branch
    // (a branch that spells no number among them, where the form as it
    // stands compares otherwise: COALESCE(NULL, CAST(' 7 ' AS VARCHAR),
    // 'abc') = 7)
    const ValueClass number = value_class(source, other, source_text);
    if (own.is(ValueKind::Text) && number.is(ValueKind::Integer) &&
        (text_branches_of_plain_integers(source, operand, source_text) ||
         (text_branches_of_plain_integers(source, operand, source_text, true) &&
          !compared_alike(source, target, operand, other, ordered, source_text))))
      return ComparandCast::Integer;
    const ComparandCast branches = branches_cast(source, operand, own, source_text);
    // any other text, where the target has no comparison of text with a
    // number: the cast the source makes of it to the number's type, its
    // double (duckdb: CAST(9223372036854775807 AS VARCHAR) = 1e1 is false),
    // or of an integer its number rounded to the nearest ('2.5' is 3), of a
    // decimal to its scale
    if (branches == ComparandCast::None && text_cast_for_no_comparison(s, t, operand) && own.is(ValueKind::Text) &&
        s.integer_text_cast == IntegerTextCast::AnyNumber && t.integer_text_cast == IntegerTextCast::DigitsOnly)
      return number.is(ValueKind::Float)                          ? ComparandCast::Double
             : number.is(ValueKind::Integer)                      ? ComparandCast::Rounded
             : number.is(ValueKind::Decimal) && number.scale >= 0 ? ComparandCast::Scaled
                                                                  : ComparandCast::None;
    return branches;
  }
  const std::string_view digits = span_text(l->meta.span, source_text);
  const ValueClass number = value_class(source, other, source_text);
  if (number.is(ValueKind::Float)) return plain_number_string(digits) ? ComparandCast::Real : ComparandCast::None;
  return plain_integer_string(digits) ? ComparandCast::Integer : ComparandCast::None;
}

std::optional<Refusal> compared_refusal(Dialect source, Dialect target, const Expr& a, const Expr& b, bool ordered,
                                        SourceText source_text) {
  if (!engines_differ(source, target) ||
      target_arithmetic_facts(source).text_never_equals_number == target_arithmetic_facts(target).text_never_equals_number)
    return std::nullopt;
  for (int side = 0; side < 2; ++side) {
    const Expr& one = side == 0 ? a : b;
    const Expr& other = side == 0 ? b : a;
    if (!text_beside_number(source, target, one, other, source_text) ||
        string_read_by_affinity(source, one, other, source_text) ||
        compared_alike(source, target, one, other, ordered, source_text) ||
        comparand_cast(source, target, one, other, ordered, source_text) != ComparandCast::None ||
        comparand_cast(source, target, other, one, ordered, source_text) != ComparandCast::None)
      continue;
    return Refusal::StringBesideNumber;
  }
  return std::nullopt;
}

}  // namespace korvel
