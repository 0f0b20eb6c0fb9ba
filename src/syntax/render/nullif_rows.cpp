// The value-class row of NULLIF (nullif_rows.h).
#include "syntax/render/nullif_rows.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "syntax/meta_of.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/compared_values.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/text_number_rows.h"
#include "syntax/render/type_meanings.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/value_rows.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/vocab/ascii.h"

namespace korvel {
using namespace value_row_parts;

namespace {

// Whether the number `other`, a literal under signs and casts, is 1 or more
// away from the number the string literal `one` spells: no rounding or cut
// of a cast makes them equal, and every engine's rule finds them unequal
// (NULLIF(CAST(-1 AS INT2), '7')). A truth value is 1 or 0 there, and a
// cast of a string that spells no number 0 (or an error). `one` may be a
// cast of a literal to text, of the literal's number (CAST(0.1 AS VARCHAR)).
// A string's number beside those literal_double reads, where `source`'s cast
// of a string to a number reads it (duckdb: '0x10' is 16 as an integer,
// 'inf' the infinity as a float; its cast to the other's type reads that or
// fails): nothing for another string or engine.
std::optional<double> number_read_whole(Dialect source, const Literal& l, SourceText source_text) {
  const std::string_view text = span_text(l.meta.span, source_text);
  if (target_arithmetic_facts(source).integer_text_cast != IntegerTextCast::AnyNumber ||
      !std::holds_alternative<LiteralKind::String>(l.kind.v) || text.size() < 3)
    return std::nullopt;
  std::string_view d = text.substr(1, text.size() - 2);
  const bool negative = !d.empty() && d.front() == '-';
  if (!d.empty() && (d.front() == '-' || d.front() == '+')) d.remove_prefix(1);
  if (ascii_iequals(d, "inf") || ascii_iequals(d, "infinity"))
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  if (negative || d.size() < 3 || d.size() > 15 || d[0] != '0' || (d[1] != 'x' && d[1] != 'X') ||
      d.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string_view::npos)
    return std::nullopt;
  double v = 0;
  for (char c : d.substr(2)) v = v * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  return v;
}

bool number_apart(double y, const Expr& other, SourceText source_text, const Expr::Literal* shown = nullptr);

bool shown_apart(Dialect source, const Expr& one, const Expr& other, SourceText source_text, bool truths = false) {
  const auto* cast = std::get_if<Expr::Cast>(&one.v);
  const Expr* under = cast != nullptr && !cast->try_cast ? cast->expr.get() : nullptr;
  const auto* sign = under != nullptr ? std::get_if<Expr::UnaryOp>(&under->v) : nullptr;
  const bool below_zero = sign != nullptr && sign->op == UnaryOperator::Minus;
  if (below_zero) under = sign->expr.get();
  const auto* shown = under != nullptr ? std::get_if<Expr::Literal>(&under->v) : nullptr;
  // (NULL equals nothing; the source's cast of a string to the number's
  // type reads blanks around it, CAST(' 7 ' AS VARCHAR) beside -3)
  if (shown != nullptr && std::holds_alternative<LiteralKind::Null>(shown->literal.kind.v)) return true;
  // (`truths`: the text of a truth value is its integer's where the source
  // reads it as a number, 1 or 0: sqlite's CAST(1 < 2 AS TEXT) is '1'; a
  // word elsewhere, whose cast to the number fails in the source)
  // (of the truth the text shows, its one integer: CAST(1 < 2 AS TEXT) is
  // '1', apart from 0)
  if (truths && under != nullptr && !below_zero && shown == nullptr && shows_boolean(*under)) {
    const std::optional<bool> truth = shown_condition(*under, source_text);
    return truth ? number_apart(*truth ? 1 : 0, other, source_text)
                 : number_apart(0, other, source_text) && number_apart(1, other, source_text);
  }
  const Literal* s = shown != nullptr ? &shown->literal : string_literal(one);
  std::optional<double> y =
      s != nullptr ? literal_double(*s, span_text(s->meta.span, source_text), shown != nullptr) : std::nullopt;
  if (!y && s != nullptr) y = number_read_whole(source, *s, source_text);
  if (!y) return false;
  if (shown != nullptr && below_zero) y = -*y;
  return number_apart(*y, other, source_text, shown);
}

// ... the number `y` so, `shown` the literal it was read of under a cast.
bool number_apart(double y, const Expr& other, SourceText source_text, const Expr::Literal* shown) {
  const Expr* at = &other;
  bool negative = false;
  for (int depth = 0; depth < 8; ++depth) {
    if (const auto* u = std::get_if<Expr::UnaryOp>(&at->v);
        u != nullptr && (u->op == UnaryOperator::Minus || u->op == UnaryOperator::Plus)) {
      negative = negative != (u->op == UnaryOperator::Minus);
      at = u->expr.get();
    } else if (const auto* c = std::get_if<Expr::Cast>(&at->v)) {
      at = c->expr.get();
    } else {
      break;
    }
  }
  const auto apart = [&](double x) { return std::fabs((negative ? -x : x) - y) >= 1; };
  if (shows_boolean(*at)) return apart(0) && apart(1);
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  if (l == nullptr) return false;
  const std::string_view text = span_text(l->literal.meta.span, source_text);
  if (at != &other && string_literal(*at) != nullptr && spells_no_number(text)) return apart(0);
  const std::optional<double> x = literal_double(l->literal, text, false);
  if (!x) return false;
  // (the text of a cast beside a whole number, which duckdb reads as the
  // integer it rounds to: '2.5' is 3, unequal to 2)
  const double number = negative ? -*x : *x;
  return apart(*x) || (shown != nullptr && number == std::trunc(number) && std::round(y) != number);
}

// Whether the text of a cast of a string to a text type, of characters no
// number's text has ('0x10', 'inf'), which a source whose NULLIF finds a
// text unequal to every number of other characters keeps apart from the
// number literal `other`, is apart from it as the target reads the string:
// as the integer literal's type of hex digits (duckdb's 16 of '0x10'
// beside 3000000000), as the double of a literal of an exponent of an
// infinity (not 2.5's DECIMAL, whose cast of 'inf' fails). Of the NULLIF
// selected as it is, its value the text (which the target's arithmetic
// does not take as a number).
bool read_apart_in_target(Dialect source, Dialect target, const Expr& one, const Expr& other, SourceText source_text) {
  const auto* cast = std::get_if<Expr::Cast>(&one.v);
  const Literal* s = cast != nullptr && !cast->try_cast ? string_literal(*cast->expr) : nullptr;
  const auto* l = std::get_if<Expr::Literal>(&under_signs(other).v);
  if (s == nullptr || l == nullptr || !target_arithmetic_facts(source).text_never_equals_number) return false;
  const std::optional<double> y = number_read_whole(target, *s, source_text);
  if (!y) return false;
  const auto& kind = l->literal.kind.v;
  const bool exponent = span_text(l->literal.meta.span, source_text).find_first_of("eE") != std::string_view::npos;
  const bool fits = std::isinf(*y) ? std::holds_alternative<LiteralKind::Float>(kind) && exponent
                                   : std::holds_alternative<LiteralKind::Integer>(kind) && *y < 2147483648.0;
  return fits && number_apart(*y, other, source_text);
}

// Whether `e` is a cast to a character type of a length the source's cast
// may cut the text to: of an operand written longer than the length.
bool cast_may_cut(Dialect source, const Expr& e, SourceText source_text) {
  const auto* cast = std::get_if<Expr::Cast>(&e.v);
  if (cast == nullptr || target_reading_facts(source).character_cast_cut == CharacterCastCut::None) return false;
  const std::optional<DataType::Character> c = character_meaning(source, *cast->data_type, source_text);
  const Span written = span_of(*cast->expr);
  return c && c->size && (is_unknown(written) || written.end - written.start > *c->size);
}

// The exact number of the number literal `e` under a minus sign, of no
// exponent, in units of 10^-scale (rounded half away from zero to it), and
// the count of its integer digits; nothing of another form or of more than
// 36 digits.
std::optional<std::pair<__int128, int>> scaled_literal(const Expr& e, int scale, SourceText source_text) {
  bool negative = false;
  // (a string's quotes, a truth value's or NULL's letters are no digits)
  const Literal* l = literal_under_minus(e, negative);
  if (l == nullptr) return std::nullopt;
  const std::string_view text = span_text(l->meta.span, source_text);
  const size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  if (whole.size() + static_cast<size_t>(scale) > 36 || (whole.empty() && fraction.empty()) ||
      text.find_first_not_of("0123456789.") != std::string_view::npos)
    return std::nullopt;
  __int128 n = 0;
  for (char c : whole) n = n * 10 + (c - '0');
  for (int i = 0; i < scale; ++i) n = n * 10 + (static_cast<size_t>(i) < fraction.size() ? fraction[i] - '0' : 0);
  if (fraction.size() > static_cast<size_t>(scale) && fraction[scale] >= '5') ++n;
  return std::pair<__int128, int>{negative ? -n : n, static_cast<int>(whole.size())};
}

// Whether the text `one`, a cast to a text type of a number literal, is
// apart from the DECIMAL literal `other` as an engine reads it that casts the
// text to the literal's DECIMAL(p, s) (duckdb's NULLIF(CAST(2.345 AS
// VARCHAR), 2.5) reads 2.3, its '2.45' 2.5): rounded half away from zero
// to the literal's scale, of no more integer digits than the literal has
// (of more the cast fails: '12.3' beside 2.5).
bool decimal_read_apart(const Expr& one, const Expr& other, SourceText source_text) {
  const auto* cast = std::get_if<Expr::Cast>(&one.v);
  const Expr* number = &other;
  bool negative = false;
  if (const auto* u = std::get_if<Expr::UnaryOp>(&number->v); u != nullptr && u->op == UnaryOperator::Minus) {
    number = u->expr.get();
    negative = true;
  }
  const auto* l = std::get_if<Expr::Literal>(&number->v);
  if (cast == nullptr || cast->try_cast || l == nullptr ||
      (!std::holds_alternative<LiteralKind::Decimal>(l->literal.kind.v) &&
       !std::holds_alternative<LiteralKind::Float>(l->literal.kind.v)))
    return false;
  const std::string_view text = span_text(l->literal.meta.span, source_text);
  const size_t point = text.find('.');
  if (point == std::string_view::npos || text.find_first_of("eE") != std::string_view::npos) return false;
  const int scale = static_cast<int>(text.size() - point - 1);
  const std::optional<std::pair<__int128, int>> x = scaled_literal(other, scale, source_text);
  const std::optional<std::pair<__int128, int>> y = scaled_literal(*cast->expr, scale, source_text);
  // (-0.0 is sqlite's float of a sign, the others' decimal 0.0)
  if (!x || !y || (negative && x->first == 0)) return false;
  __int128 bound = 1;
  for (int i = 0; i < x->second + scale; ++i) bound *= 10;
  return y->first != x->first && y->first < bound && -y->first < bound;
}

// The truth the engine `reader` reads of the text `e`, as its comparison
// with a boolean reads a string: a string literal by its words (duckdb's
// 't', '1'), a cast to a text type of the integer literal 1 or 0 by its
// digits; nothing of another form or text (of another integer the reader
// fails). `typed`: `e` is a cast, which a reader whose strings alone take
// the operand's type compares with no boolean (postgres: text = boolean).
std::optional<bool> text_truth_word(Dialect source, Dialect reader, const Expr& e, SourceText source_text, bool& typed) {
  typed = false;
  if (const Literal* l = string_literal(e)) return string_read_as_boolean(reader, span_text(l->meta.span, source_text));
  const auto* cast = std::get_if<Expr::Cast>(&e.v);
  if (cast == nullptr || cast->try_cast || type_word_class(source, *cast->data_type, source_text).kind != WordClass::Text)
    return std::nullopt;
  typed = true;
  const std::optional<int64_t> n = small_integer_value(*cast->expr, source_text);
  if (!n || (*n != 0 && *n != 1) || &under_signs(*cast->expr) != cast->expr.get()) return std::nullopt;
  return *n == 1;
}

// A truth value beside text in NULLIF, between a source and a target of
// which one finds text unequal to every number (sqlite, whose NULLIF
// applies no affinity: NULLIF(CAST(1 AS TEXT), TRUE) and NULLIF('t', TRUE)
// are '1' and 't') and the other reads the text as a boolean word
// (duckdb's are NULL, as postgres's NULLIF('t', TRUE) is): refused where the
// truths the tree shows are equal as the reader reads the text, or not
// shown, but for a source's NULLIF of equal values the target writes as
// NULL (nullif_of_equal_values). Texts of a truth value are
// text_beside_boolean_refusal's.
std::optional<Refusal> truth_beside_text_refusal(Dialect source, Dialect target, const FunctionCall& call,
                                                 SourceText source_text) {
  const bool source_never = target_arithmetic_facts(source).text_never_equals_number;
  const Dialect reader = source_never ? target : source;
  for (int side = 0; side < 2; ++side) {
    const Expr& text = call.args.begin()[side].value;
    const Expr& truth = call.args.begin()[1 - side].value;
    // (NULL made text is NULL beside anything)
    if (!shows_boolean(truth) || (string_literal(text) == nullptr && !std::holds_alternative<Expr::Cast>(text.v)) ||
        shown_null(text, source_text))
      continue;
    if (const auto* cast = std::get_if<Expr::Cast>(&text.v); cast != nullptr && shows_boolean(*cast->expr)) continue;
    if (string_literal(text) == nullptr && type_word_class(source, *std::get<Expr::Cast>(text.v).data_type,
                                                           source_text).kind != WordClass::Text)
      continue;
    // (a string first of the source's word, written as its truth)
    if (side == 0 && nullif_string_truth_written(source, target, call, text, source_text)) continue;
    bool typed = false;
    const std::optional<bool> word = text_truth_word(source, reader, text, source_text, typed);
    const std::optional<bool> holds = shown_condition(truth, source_text);
    // (a reader whose strings take the operand's type fails on typed text,
    // and its NULLIF of a string first is the boolean: postgres's
    // NULLIF('f', TRUE) is false)
    const bool typed_reader = target_arithmetic_facts(reader).strings_take_operand_type;
    const bool boolean_kept = typed_reader && (typed || side == 0);
    if (source_never) {
      if (!word || !holds || *word == *holds || boolean_kept) return Refusal::BooleanBesideString;
    } else if (boolean_kept || (word && holds && *word == *holds &&
                                !(side == 0 && nullif_of_equal_values(source, target, call, source_text)))) {
      return Refusal::TextBesideBoolean;
    }
  }
  return std::nullopt;
}

// Whether the string literal `text` spells an infinity or NaN, between
// blanks and under a sign ('inf', ' -Infinity', 'nan').
bool spells_infinity_or_nan(std::string_view text) {
  std::string_view d = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string_view{};
  while (!d.empty() && d.front() == ' ') d.remove_prefix(1);
  if (!d.empty() && (d.front() == '-' || d.front() == '+')) d.remove_prefix(1);
  return d.size() >= 3 && (ascii_iequals(d.substr(0, 3), "inf") || ascii_iequals(d.substr(0, 3), "nan"));
}

}  // namespace

namespace {

// Whether `arg` is the NULLIF `call`'s first argument, a string literal,
// beside a boolean, from a source that resolves it to the boolean for a
// target that keeps it (nullif_string_read_as_boolean).
bool string_first_beside_boolean(Dialect source, Dialect target, const FunctionCall& call, const Expr& arg,
                                 SourceText source_text) {
  if (!target_arithmetic_facts(source).strings_take_operand_type ||
      target_arithmetic_facts(target).strings_take_operand_type || call.args.size() != 2 || call.name.size() != 1 ||
      &arg != &call.args.begin()[0].value || string_literal(arg) == nullptr || !engines_differ(source, target) ||
      !ascii_iequals(bare_name_text(call.name, source_text), "nullif"))
    return false;
  return value_class(source, call.args.begin()[1].value, source_text).is(ValueKind::Boolean);
}

}  // namespace

bool nullif_string_read_as_boolean(Dialect source, Dialect target, const FunctionCall& call, const Expr& arg,
                                   SourceText source_text) {
  return !types_by_affinity(target) && !target_type_facts(target).restricted_cast_targets &&
         string_first_beside_boolean(source, target, call, arg, source_text);
}

std::optional<bool> nullif_string_truth_written(Dialect source, Dialect target, const FunctionCall& call,
                                                    const Expr& arg, SourceText source_text) {
  if ((!types_by_affinity(target) && !target_type_facts(target).restricted_cast_targets) ||
      !string_first_beside_boolean(source, target, call, arg, source_text))
    return std::nullopt;
  return string_read_as_boolean(source, span_text(string_literal(arg)->meta.span, source_text));
}

std::optional<Refusal> nullif_string_first_refusal(Dialect source, Dialect target, const FunctionCall& call,
                                                   SourceText source_text) {
  const TargetArithmeticFacts& s = target_arithmetic_facts(source);
  const TargetArithmeticFacts& t = target_arithmetic_facts(target);
  const Literal* l = s.strings_take_operand_type != t.strings_take_operand_type && call.args.size() == 2
                         ? string_literal(call.args.begin()[0].value)
                         : nullptr;
  if (l == nullptr || t.text_never_equals_number || s.text_never_equals_number || call.name.size() != 1 ||
      !engines_differ(source, target) || !ascii_iequals(bare_name_text(call.name, source_text), "nullif"))
    return std::nullopt;
  const Expr& b = call.args.begin()[1].value;
  const std::string_view text = span_text(l->meta.span, source_text);
  if (s.strings_take_operand_type) {
    if (!spells_infinity_or_nan(text)) return std::nullopt;
    const ValueClass c = value_class(source, b, source_text);
    if (c.number() && !c.is(ValueKind::Integer)) return Refusal::NullifOfStringInfinity;
    return std::nullopt;
  }
  if (!value_class(source, b, source_text).is(ValueKind::Boolean)) return std::nullopt;
  const std::optional<bool> word = string_read_as_boolean(source, text);
  const std::optional<bool> holds = shown_condition(b, source_text);
  if (word && holds && *word == *holds) return std::nullopt;
  return Refusal::NullifOfStringBoolean;
}

std::optional<Refusal> nullif_refusal(Dialect source, Dialect target, const FunctionCall& call, SourceText source_text,
                                      bool selected) {
  if (call.args.size() != 2 || call.name.size() != 1 || !engines_differ(source, target) ||
      !ascii_iequals(bare_name_text(call.name, source_text), "nullif"))
    return std::nullopt;
  const Expr& a = call.args[0].value;
  const Expr& b = call.args[1].value;
  if (std::optional<Refusal> r = text_beside_boolean_refusal(source, target, a, b, source_text)) return r;
  // bytes beside a string, which NULLIF compares as `=` does: sqlite's
  // NULLIF(CAST(7 AS BLOB), '7') is the blob, a blob equal to no text;
  // duckdb's and postgres's NULL, the string read as bytes
  if (std::optional<Refusal> r =
          bytes_compared_refusal(source, target, OperatorCode{opcode::Eq}, a, b, source_text, nullptr))
    return r;
  if (target_arithmetic_facts(source).text_never_equals_number !=
      target_arithmetic_facts(target).text_never_equals_number)
    if (std::optional<Refusal> r = truth_beside_text_refusal(source, target, call, source_text)) return r;
  if (std::optional<Refusal> r = nullif_string_first_refusal(source, target, call, source_text)) return r;
  // text beside a number or a truth value, which the source's `=` casts to
  // the other's type (duckdb's NULLIF(CAST(' 7 ' AS VARCHAR), 7) is NULL)
  // and the target's compares with neither (postgres: "operator does not
  // exist: character varying = integer"); NULLIF keeps the text, so no cast
  // of it is written; but for the NULLIFs of integers the tree shows, which
  // are written by their values (nullif_of_equal_values)
  if (const TargetArithmeticFacts& s = target_arithmetic_facts(source);
      s.integer_text_cast == IntegerTextCast::AnyNumber && !s.text_never_equals_number &&
      text_cast_for_no_comparison(s, target_arithmetic_facts(target), a) && string_literal(b) == nullptr &&
      value_class(source, a, source_text).is(ValueKind::Text) &&
      !nullif_integer_text_apart(source, target, call, b, source_text) &&
      !nullif_of_equal_values(source, target, call, source_text)) {
    const ValueClass other = value_class(source, b, source_text);
    if (other.number()) return Refusal::StringBesideNumber;
    if (other.is(ValueKind::Boolean)) return Refusal::TextBesideBoolean;
  }
  // ... and a truth value beside a number, which it compares as the truth's
  // integer (NULLIF(CAST(-129 AS BOOLEAN), -3) is true)
  if (const TargetArithmeticFacts& s = target_arithmetic_facts(source);
      s.integer_text_cast == IntegerTextCast::AnyNumber && !s.compares_no_text_with_number &&
      target_arithmetic_facts(target).compares_no_text_with_number && string_literal(b) == nullptr &&
      value_class(source, a, source_text).is(ValueKind::Boolean) && value_class(source, b, source_text).number())
    return Refusal::NullifOfBooleanNumber;
  // a string literal beside a number, which NULLIF compares as `=` does but
  // with no cast of either (sqlite's NULLIF(7, '7') is 7, the text unequal
  // to every number; duckdb's and postgres's NULL, the string read as the
  // number's type), unless the values shown compare alike in both
  if (target_arithmetic_facts(source).text_never_equals_number ==
      target_arithmetic_facts(target).text_never_equals_number)
    return std::nullopt;
  // (NULLIF of NULL is NULL, and of a value beside NULL that value, in every
  // engine: NULLIF(CAST(NULL AS CHAR(3)), -3); duckdb's NULLIF('abc',
  // CAST(NULL AS INTEGER)) reads the string as the integer)
  if (null_operand(source, target, a, b, false, source_text) || null_operand(source, target, b, a, false, source_text))
    return std::nullopt;
  // (and NULLIF of a number's NULL beside a string the target reads as its
  // type, NULLIF(CAST(NULL AS INTEGER), '7'): but 'abc' fails in postgres)
  if (const Literal* l = string_literal(b); l != nullptr && shown_null(a, source_text)) {
    const ValueClass c = value_class(source, a, source_text);
    const std::string_view text = span_text(l->meta.span, source_text);
    if (c.number() && (plain_integer_string(text) || (!c.is(ValueKind::Integer) && plain_number_string(text))))
      return std::nullopt;
  }
  for (int side = 0; side < 2; ++side) {
    const Expr& one = side == 0 ? a : b;
    const Expr& other = side == 0 ? b : a;
    // text and a number the tree shows, which mysql compares as doubles and
    // sqlite's NULLIF finds unequal: alike where mysql's are unequal too
    // (NULLIF(CAST(-2147483649 AS CHAR(3)), 3000000000), '-21' in both)
    if (const std::optional<bool> equal = shown_text_equals_number(source, one, other, source_text)) {
      if (*equal) return Refusal::StringBesideNumber;
      continue;
    }
    // (of a string that spells no number the source's rule is an error, or
    // the README's difference of mysql's doubles)
    const Literal* l = string_literal(one);
    if (l != nullptr && !spells_no_number(span_text(l->meta.span, source_text)) && string_literal(other) == nullptr &&
        value_class(source, other, source_text).number() && !shown_apart(source, one, other, source_text) &&
        !compared_alike(source, target, one, other, false, source_text))
      return Refusal::StringBesideNumber;
    // text of another form (a cast to a text type) beside a number, which
    // duckdb reads as the number's type and sqlite's NULLIF finds unequal
    // to every number, its arguments of no affinity: duckdb's
    // NULLIF(CAST(0.1 AS VARCHAR), 0) is NULL ('0.1' the integer 0),
    // sqlite's '0.1'; unless the values shown are apart, the source's cast
    // keeping the whole text (mysql's CAST(1234 AS CHAR(3)) is '123')
    // (a text of a truth value, where the NULLIF's value is the result as it
    // is, for a target whose binder compares text with a number)
    const bool truths = selected && target_arithmetic_facts(target).integer_text_cast != IntegerTextCast::DigitsOnly;
    // (where the one engine finds text never equal to a number and the
    // other casts it to the number's type, duckdb's DECIMAL of the literal;
    // of the NULLIF selected as it is, its value the text)
    const bool decimal_read = !selected ? false
                              : target_arithmetic_facts(source).integer_text_cast == IntegerTextCast::AnyNumber
                                  ? target_arithmetic_facts(target).text_never_equals_number
                                  : target_arithmetic_facts(source).text_never_equals_number &&
                                        target_arithmetic_facts(target).integer_text_cast == IntegerTextCast::AnyNumber;
    if (l == nullptr && text_beside_number(source, target, one, other, source_text) &&
        (cast_may_cut(source, one, source_text) || !shown_apart(source, one, other, source_text, truths)) &&
        !(selected && read_apart_in_target(source, target, one, other, source_text)) &&
        !(decimal_read && !cast_may_cut(source, one, source_text) && decimal_read_apart(one, other, source_text)))
      return Refusal::StringBesideNumber;
  }
  return std::nullopt;
}
namespace {

// The integer literal `e` under a minus sign, or the truth of TRUE, FALSE or
// a comparison of two integer literals (shown_condition: 1 for true, 0 for
// false, `truth` set); nothing of another form.
std::optional<int64_t> shown_integer_or_truth(const Expr& e, SourceText source_text, bool& truth) {
  const std::optional<bool> holds = shown_condition(e, source_text);
  truth = holds.has_value();
  if (holds) return *holds ? 1 : 0;
  return small_integer_value(e, source_text);
}

}  // namespace

namespace {

// The integers (or truths) of the NULLIF `call` of a cast to a text type of
// an integer literal, a comparison of them or TRUE or FALSE, beside such a
// literal or truth, where the source reads the text as any number it spells
// (duckdb) and the target finds text never equal to a number (sqlite) or
// compares none (postgres); nothing otherwise. `truths`: whether each is a
// truth.
struct ShownNullif {
  int64_t text, other;
  bool text_truth, other_truth;
};
std::optional<ShownNullif> shown_nullif_integers(Dialect source, Dialect target, const FunctionCall& call,
                                                 SourceText source_text) {
  const TargetArithmeticFacts& s = target_arithmetic_facts(source);
  const TargetArithmeticFacts& t = target_arithmetic_facts(target);
  if (s.text_never_equals_number || s.integer_text_cast != IntegerTextCast::AnyNumber ||
      !(t.text_never_equals_number || t.compares_no_text_with_number) || !engines_differ(source, target) ||
      call.args.size() != 2 || call.name.size() != 1 || !ascii_iequals(bare_name_text(call.name, source_text), "nullif"))
    return std::nullopt;
  const auto* cast = std::get_if<Expr::Cast>(&call.args[0].value.v);
  if (cast == nullptr || cast->try_cast || type_word_class(source, *cast->data_type, source_text).kind != WordClass::Text)
    return std::nullopt;
  ShownNullif n{};
  const std::optional<int64_t> text = shown_integer_or_truth(*cast->expr, source_text, n.text_truth);
  const std::optional<int64_t> other = shown_integer_or_truth(call.args[1].value, source_text, n.other_truth);
  if (!text || !other) return std::nullopt;
  n.text = *text;
  n.other = *other;
  return n;
}

}  // namespace

bool nullif_of_equal_values(Dialect source, Dialect target, const FunctionCall& call, SourceText source_text) {
  // (a string its `=` reads as a boolean word beside a truth value: duckdb's
  // NULLIF('t', TRUE), for a target whose NULLIF finds it unequal)
  if (!call.args.empty() && string_literal(call.args[0].value) != nullptr) {
    const TargetArithmeticFacts& s = target_arithmetic_facts(source);
    if (s.text_never_equals_number || s.integer_text_cast != IntegerTextCast::AnyNumber ||
        !target_arithmetic_facts(target).text_never_equals_number || !engines_differ(source, target) ||
        call.args.size() != 2 || call.name.size() != 1 ||
        !ascii_iequals(bare_name_text(call.name, source_text), "nullif"))
      return false;
    bool typed = false, other_truth = false;
    const std::optional<int64_t> other = shown_integer_or_truth(call.args[1].value, source_text, other_truth);
    const std::optional<bool> word = text_truth_word(source, source, call.args[0].value, source_text, typed);
    return other_truth && word && *word == (*other == 1);
  }
  const std::optional<ShownNullif> n = shown_nullif_integers(source, target, call, source_text);
  // (the text of 1 or 0 beside a truth value, which duckdb reads as that
  // truth's word: NULLIF(CAST(1 AS VARCHAR), TRUE) is NULL)
  return n && (n->text_truth == n->other_truth || (n->other_truth && (n->text == 0 || n->text == 1))) &&
         n->text == n->other;
}

bool nullif_integer_text_apart(Dialect source, Dialect target, const FunctionCall& call, const Expr& arg,
                               SourceText source_text) {
  if (!target_arithmetic_facts(target).compares_no_text_with_number || call.args.size() != 2 ||
      &arg != &call.args.begin()[1].value)
    return false;
  const std::optional<ShownNullif> n = shown_nullif_integers(source, target, call, source_text);
  return n && !n->text_truth && !n->other_truth && n->text != n->other;
}

}  // namespace korvel

namespace korvel {

bool nullif_string_zero(Dialect source, Dialect target, const FunctionCall& call, const Expr& arg,
                        SourceText source_text, bool apart) {
  const Literal* s = call.args.size() == 2 && &arg == &call.args.begin()[1].value ? string_literal(arg) : nullptr;
  return s != nullptr && target_arithmetic_facts(source).compares_text_with_number_as_doubles &&
         !target_arithmetic_facts(target).compares_text_with_number_as_doubles &&
         !target_arithmetic_facts(target).text_never_equals_number &&
         spells_no_number(span_text(s->meta.span, source_text)) &&
         value_class(source, call.args.begin()[0].value, source_text).number() &&
         (apart || !number_apart(0, call.args.begin()[0].value, source_text));
}

bool nullif_string_never_equal(Dialect source, Dialect target, const FunctionCall& call, const Expr& arg,
                               SourceText source_text) {
  if (call.args.size() != 2 || &arg != &call.args.begin()[1].value ||
      target_arithmetic_facts(target).text_never_equals_number || !engines_differ(source, target))
    return false;
  // (mysql's text the tree shows apart from the number or truth value,
  // compared as doubles: NULLIF(CAST(255 AS CHAR(3)), 2.5) is '255', where
  // the target reads the text as the number's type or compares none)
  if (target_arithmetic_facts(source).compares_text_with_number_as_doubles) {
    // (a string no number leads, whose double is 0 there, beside a number:
    // written as NULL beside a number the tree shows 1 or more away from 0,
    // NULLIF(CAST(2.5 AS REAL), 'abc') is 2.5; else as that 0, which the
    // number equals where it is 0 in every engine, NULLIF(CAST('' AS
    // DECIMAL(3,0)), 'abc') is NULL: nullif_string_zero)
    if (string_literal(arg) != nullptr) return nullif_string_zero(source, target, call, arg, source_text, true);
    bool negative = false;
    const Literal* l = literal_under_minus(arg, negative);
    // (a string literal first the target reads as the number's type, or
    // keeps text, as it stands)
    return !target_arithmetic_facts(target).compares_text_with_number_as_doubles && l != nullptr &&
           !std::holds_alternative<LiteralKind::String>(l->kind.v) &&
           string_literal(call.args.begin()[0].value) == nullptr &&
           nullif_first_shown(source, call, source_text) != nullptr;
  }
  if (!target_arithmetic_facts(source).text_never_equals_number) return false;
  const Literal* l = string_literal(arg);
  if (l == nullptr || !spells_no_number(span_text(l->meta.span, source_text))) return false;
  const Expr& first = call.args.begin()[0].value;
  // (whatever the target makes of the number, its NULLIF of it and NULL is
  // that value; a NULL's is NULL as it stands)
  return !shown_null(first, source_text) && value_class(source, first, source_text).number();
}

}  // namespace korvel
