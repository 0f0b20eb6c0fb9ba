// The value-class rows that refuse what the target computes otherwise
// (value_rows.h).
#include "syntax/render/bits_comparands.h"
#include "syntax/render/value_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "syntax/meta_of.h"
#include "syntax/render/boolean_numbers.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/compared_values.h"
#include "syntax/render/division.h"
#include "syntax/render/double_held.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/shift_rows.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/text_arithmetic.h"
#include "syntax/render/text_comparands.h"
#include "syntax/render/text_number_rows.h"
#include "syntax/render/text_numbers.h"
#include "syntax/render/type_meanings.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/vocab/ascii.h"

namespace korvel {
using namespace value_row_parts;
namespace {



// Whether `dialect`'s cast to `t` keeps a fraction: a float, a DECIMAL of
// a scale above 0, written or the engine's own (duckdb's DECIMAL(18,3),
// postgres's unbounded NUMERIC), and a name of sqlite's NUMERIC affinity
// (CAST(2.345 AS DECIMAL), CAST(2.5 AS LONG) keep the REAL there).
bool cast_keeps_fraction(Dialect dialect, const DataType& t, SourceText source) {
  switch (type_word_class(dialect, t, source).kind) {
    case WordClass::Float: case WordClass::Numeric: return true;
    case WordClass::Decimal: {
      const auto* d = std::get_if<DataType::Decimal>(&t.v);
      if (d == nullptr) return false;
      if (d->precision) return d->scale.value_or(0) > 0;
      const std::optional<DecimalDefault>& meant = target_type_facts(dialect).default_decimal;
      return meant && (meant->unbounded || meant->scale > 0);
    }
    case WordClass::Integer: case WordClass::Text: case WordClass::Bytes: case WordClass::Boolean:
    case WordClass::Time: case WordClass::Unknown:
      break;
  }
  return false;
}

// Whether the text shows `e` to be a number with a fraction that is not
// zero in `dialect`: a decimal literal (2.5, not 2.0 or 1e1), under signs
// and casts to a type that keeps its fraction (DECIMAL(5,2), REAL).
bool shown_not_whole(Dialect dialect, const Expr& e, SourceText source) {
  const Expr* at = &e;
  for (int depth = 0; depth < 8; ++depth) {
    if (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) {
      if (u->op != UnaryOperator::Minus && u->op != UnaryOperator::Plus) return false;
      at = u->expr.get();
    } else if (const auto* c = std::get_if<Expr::Cast>(&at->v)) {
      if (!cast_keeps_fraction(dialect, *c->data_type, source) || c->try_cast) return false;
      at = c->expr.get();
    } else {
      break;
    }
  }
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  if (l == nullptr || (!std::holds_alternative<LiteralKind::Decimal>(l->literal.kind.v) &&
                       !std::holds_alternative<LiteralKind::Float>(l->literal.kind.v)))
    return false;
  const std::string_view text = span_text(l->literal.meta.span, source);
  const size_t point = text.find('.');
  if (point == std::string_view::npos || text.find_first_of("eE") != std::string_view::npos) return false;
  return text.find_first_not_of('0', point + 1) != std::string_view::npos;
}

// The string literal `e` is, or that a cast of one to the source's type of
// literals before an operator resolves them is (postgres's CAST('inf' AS
// unknown), read as the literal 'inf'); null for another form.
const Literal* operand_string_literal(Dialect source, const Expr& e, SourceText source_text) {
  if (const Literal* l = string_literal(e)) return l;
  const std::string_view word = target_type_facts(source).literal_type_word;
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  if (word.empty() || c == nullptr || c->try_cast) return nullptr;
  const auto* named = std::get_if<DataType::UserDefined>(&c->data_type->v);
  if (named == nullptr || named->name.size() != 1 || !named->modifiers.empty() ||
      !ascii_iequals(span_text(named->name.begin()[0].meta.span, source_text), word))
    return nullptr;
  return string_literal(*c->expr);
}

// Whether the arithmetic `e` may give no number (NaN) of an operand whose
// string the source's cast reads as an infinity (duckdb's, postgres's; not
// mysql's, which reads 0): times anything but a number other than 0, plus,
// less or divided by anything but a number (a literal, or a string of a
// plain one), a remainder of any.
bool may_be_no_number(Dialect source, const Expr::BinaryOp& e, SourceText text) {
  const IntegerTextCast cast = target_arithmetic_facts(source).integer_text_cast;
  if (cast != IntegerTextCast::AnyNumber && cast != IntegerTextCast::DigitsOnly) return false;
  const auto infinity = [&](const Expr& x) {
    const Literal* l = string_literal(under_casts_and_signs(x));
    if (l == nullptr || !value_class(source, x, text).fraction()) return false;
    const std::string_view s = span_text(l->meta.span, text);
    for (size_t i = 0; i + 2 < s.size(); ++i)
      if (ascii_iequals(s.substr(i, 3), "inf")) return true;
    return false;
  };
  for (int side = 0; side < 2; ++side) {
    if (!infinity(side == 0 ? *e.left : *e.right)) continue;
    const auto* l = std::get_if<Expr::Literal>(&under_signs(side == 0 ? *e.right : *e.left).v);
    const std::string_view spelt = l != nullptr ? span_text(l->literal.meta.span, text) : std::string_view{};
    const std::optional<double> other =
        l != nullptr && (!std::holds_alternative<LiteralKind::String>(l->literal.kind.v) || plain_number_string(spelt))
            ? literal_double(l->literal, spelt, true)
            : std::nullopt;
    if (e.op.code == opcode::Multiply ? !other || *other == 0 : !other || e.op.code == opcode::Modulo) return true;
  }
  return false;
}

}  // namespace

bool text_beside_number(Dialect source, Dialect target, const Expr& one, const Expr& other, SourceText text) {
  // (a cast is written as the target's type of the source's class: sqlite's
  // STRING of 256, an integer, is the target's BIGINT, not duckdb's STRING)
  if (string_literal(one) == nullptr && !value_class(source, one, text).may_be(ValueKind::Text) &&
      (std::holds_alternative<Expr::Cast>(one.v) || !value_class(target, one, text).may_be(ValueKind::Text)))
    return false;
  // (a string literal is compared as text beside text in every engine,
  // whatever number its digits spell)
  return string_literal(other) == nullptr && value_class(source, other, text).number();
}

bool spells_no_number(std::string_view text) {
  if (text.size() < 2) return false;
  std::string_view d = text.substr(1, text.size() - 2);
  while (!d.empty() && d.front() == ' ') d.remove_prefix(1);
  if (d.empty()) return true;
  const char c = d.front();
  if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') return false;
  const auto starts = [&](std::string_view w) {
    if (d.size() < w.size()) return false;
    for (size_t i = 0; i < w.size(); ++i)
      if ((d[i] | 0x20) != w[i]) return false;
    return true;
  };
  return !starts("inf") && !starts("nan");
}

namespace {

// Whether `branch` is a cast of a plain integer string to the source's type
// of unknown beside the branches `each` calls its function with (all but
// NULLs integers): the source resolves it to their type. Beside exact
// numbers of which one is a decimal, for a target of types by affinity, a
// string of a plain number is that decimal's value, its NUMERIC's.
template <class EachOther>
UnknownReading unknown_among_integers(Dialect source, Dialect target, const Expr& branch, EachOther each,
                                      SourceText source_text, bool bare = false, bool unified = true) {
  if (!(bare || std::holds_alternative<Expr::Cast>(branch.v)) ||
      !target_arithmetic_facts(source).strings_take_operand_type ||
      target_arithmetic_facts(target).strings_take_operand_type || target_type_facts(target).restricted_cast_targets ||
      !engines_differ(source, target))
    return UnknownNotRead;
  const Literal* l = operand_string_literal(source, branch, source_text);
  const std::string_view text = l != nullptr ? span_text(l->meta.span, source_text) : std::string_view{};
  const bool integer_text = plain_integer_string(text);
  if (!integer_text && !plain_number_string(text)) return UnknownNotRead;
  // (the narrowest width of the others, within which the string's number is
  // that type's; past it the source fails)
  int width = 8;
  bool integer = true, exact = true, any = false, exact_there = true;
  each([&](const Expr& b) {
    if (&b == &branch || null_literal(b)) return;
    const ValueClass c = value_class(source, b, source_text);
    integer = integer && c.is(ValueKind::Integer);
    exact = exact && (c.is(ValueKind::Integer) || c.is(ValueKind::Decimal));
    // (where the target unifies the branches, each exact there too: duckdb's
    // 1e1 is a double, whose CASE with the DECIMAL is one, '100.0' made text)
    if (unified && exact && !integer) {
      const ValueClass t = value_class(target, b, source_text);
      exact_there = exact_there && (t.is(ValueKind::Integer) || t.is(ValueKind::Decimal));
    }
    width = std::min<int>(width, c.width == 0 ? 4 : c.width);
    any = true;
  });
  if (any && !integer && exact)
    return types_by_affinity(target) ? UnknownAsNumeric
           : text.find_first_of("eE") == std::string_view::npos && exact_there ? UnknownAsDecimal
                                                                                : UnknownNotRead;
  if (!any || !integer || !integer_text) return UnknownNotRead;
  const int64_t most = width >= 8 ? INT64_MAX : width >= 4 ? INT32_MAX : INT16_MAX;
  std::string_view d = text.substr(1, text.size() - 2);
  while (!d.empty() && (d.front() == ' ' || d.front() == '-' || d.front() == '+')) d.remove_prefix(1);
  while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
  // (18 digits at most, within an int64: the least negative is left out)
  return std::strtoll(std::string(d).c_str(), nullptr, 10) < most ? UnknownAsInteger : UnknownNotRead;
}

}  // namespace

UnknownReading unknown_branch_of_integers(Dialect source, Dialect target, const CaseExpr& form, const Expr& branch,
                                          SourceText source_text) {
  const auto each = [&](const auto& f) {
    for (const WhenClause& w : form.when_clauses) f(*w.result);
    if (form.else_result) f(*form.else_result);
  };
  return unknown_among_integers(source, target, branch, each, source_text);
}

UnknownReading unknown_argument_of_integers(Dialect source, Dialect target, const FunctionCall& call, const Expr& arg,
                                            SourceText source_text) {
  if (call.args.size() < 2 || call.name.size() != 1 || !target_arithmetic_facts(source).strings_take_operand_type)
    return UnknownNotRead;
  const std::string_view name = bare_name_text(call.name, source_text);
  if (!ascii_iequals(name, "coalesce") && !ascii_iequals(name, "nullif")) return UnknownNotRead;
  const auto each = [&](const auto& f) {
    for (const FunctionArg& a : call.args) f(a.value);
  };
  // (a string literal alone is of unknown too, and the first argument is
  // NULLIF's value: postgres's NULLIF('100', 0) is the integer 100)
  const bool bare = std::holds_alternative<Expr::Literal>(arg.v);
  if (bare && (&arg != &call.args.begin()[0].value || !ascii_iequals(name, "nullif"))) return UnknownNotRead;
  return unknown_among_integers(source, target, arg, each, source_text, bare, !ascii_iequals(name, "nullif"));
}

std::string unknown_type_text(Dialect source, Dialect target, UnknownReading reading, const Expr& arg,
                              SourceText source_text) {
  const Literal* l = operand_string_literal(source, arg, source_text);
  std::string_view d = l != nullptr ? span_text(l->meta.span, source_text) : std::string_view{};
  if (d.size() >= 2) d = d.substr(1, d.size() - 2);
  while (!d.empty() && (d.front() == ' ' || d.front() == '-' || d.front() == '+')) d.remove_prefix(1);
  while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
  if (reading == UnknownAsNumeric) return "NUMERIC";
  if (reading == UnknownAsBoolean) return "BOOLEAN";
  if (reading == UnknownAsDecimal) {
    // (the string's own digits after the point: its number and its text
    // are postgres's NUMERIC read of it, '123.40' of two)
    const size_t point = d.find('.');
    return "DECIMAL(38, " + std::to_string(point == std::string_view::npos ? 0 : d.size() - point - 1) + ")";
  }
  // (the target's INTEGER of four bytes, beside a source's BIGINT: duckdb's)
  const bool wide = !types_by_affinity(target) && std::strtoll(std::string(d).c_str(), nullptr, 10) > INT32_MAX - 1;
  return wide ? "BIGINT" : "INTEGER";
}

uint8_t REFUSED_OPERATIONS[DIALECT_COUNT][DIALECT_COUNT] = {};

namespace {

// What operation_refusal's rows below ask of the two engines' facts alone.
// Whether the source's engine reads a text as a boolean word where it takes
// a truth value (duckdb: NOT CAST('t' AS VARCHAR) is false), and the
// target's takes the truth of the number the text spells (sqlite's 0).
bool text_truth_otherwise(Dialect source, Dialect target) {
  return target_arithmetic_facts(source).boolean_strings != BooleanStrings::Unknown &&
         target_arithmetic_facts(target).arithmetic_reads_digit_strings;
}

// Whether `e`, of text, is a truth value the source's engine reads as a
// boolean word other than the target's truth of its number, where the tree
// shows it: a string (or a cast of one to text) of a true word ('t', 'yes';
// its '1' alike), a boolean made text ('true') but FALSE's. A false word
// ('f', 'false', 'no') spells no number, whose truth is false there too; a
// number made text, or NULL, is read alike (or fails in the source); a
// column's text is not seen. The class of a string's cast is `classes`'s
// (the source's, whose type of a text affinity is written as the target's
// text: sqlite's TINYTEXT), else `source`'s.
bool text_truth_differs(Dialect source, const Expr& e, SourceText source_text,
                        std::optional<Dialect> classes = std::nullopt) {
  // (a string or a cast alone, asked before the class: most conditions are
  // neither)
  const auto* cast = std::get_if<Expr::Cast>(&e.v);
  if (cast == nullptr && string_literal(e) == nullptr) return false;
  const Expr& value = cast != nullptr ? *cast->expr : e;
  const Dialect by = classes && string_literal(value) != nullptr ? *classes : source;
  if (!value_class(by, e, source_text).is(ValueKind::Text)) return false;
  if (const Literal* l = string_literal(value)) {
    const std::string_view text = span_text(l->meta.span, source_text);
    const std::optional<bool> read = string_read_as_boolean(source, text);
    return read && *read &&
           !(plain_integer_string(text) && text.find_first_of("123456789") != std::string_view::npos);
  }
  const auto* b = std::get_if<Expr::Literal>(&value.v);
  const auto* word = b != nullptr ? std::get_if<LiteralKind::Boolean>(&b->literal.kind.v) : nullptr;
  return cast != nullptr && shows_boolean(value) && (word == nullptr || word->value);
}

// Whether `e` is such a literal (literal_truth, value_rows.h), or a cast of
// one to a type of an integer's class, which keeps its number in every
// engine (CAST(FALSE AS INT2) is 0); or to a name
// of sqlite's NUMERIC affinity, which keeps an integer of 18 digits as it is
// (CAST(0 AS NUMERIC(38,10)) is 0, written as the target's BIGINT of it).
bool shown_truth(Dialect source, const Expr& e, bool truth, SourceText source_text) {
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  if (c == nullptr || c->try_cast) return literal_truth(e, truth, source_text);
  const WordClass kind = type_word_class(source, *c->data_type, source_text).kind;
  const auto* l = std::get_if<Expr::Literal>(&c->expr->v);
  // (an integer's cast of a decimal literal of a fraction below one half,
  // which truncated and rounded are one integer: CAST(0.1 AS INT) is 0)
  if (kind == WordClass::Integer && l != nullptr && (std::holds_alternative<LiteralKind::Decimal>(l->literal.kind.v) ||
                                                     std::holds_alternative<LiteralKind::Float>(l->literal.kind.v))) {
    const std::string digits(span_text(l->literal.meta.span, source_text));
    char* end = nullptr;
    const double v = std::strtod(digits.c_str(), &end);
    if (end != digits.c_str() + digits.size() || std::fabs(v - std::trunc(v)) >= 0.5 || std::fabs(v) >= 1e15)
      return false;
    return (std::trunc(v) != 0) == truth;
  }
  // (a float's cast of such a literal keeps its number; a text's of TRUE,
  // FALSE, 1 or 0 is the word or '1' or '0', which every engine's truth of
  // a string reads so: CAST(0 AS VARCHAR) AND '7')
  const std::string_view digits = l != nullptr ? span_text(l->literal.meta.span, source_text) : std::string_view{};
  if (l != nullptr && (kind == WordClass::Float ||
                       (kind == WordClass::Text && (std::holds_alternative<LiteralKind::Boolean>(l->literal.kind.v) ||
                                                    digits == "0" || digits == "1"))))
    return literal_truth(*c->expr, truth, source_text);
  return (kind == WordClass::Integer ||
          (kind == WordClass::Numeric && l != nullptr && span_text(l->literal.meta.span, source_text).size() <= 18)) &&
         literal_truth(*c->expr, truth, source_text);
}

// ... or a cast of a number literal to an integer or a DECIMAL type, whose
// number rounded to the type's scale (half away from zero, as mysql's and
// postgres's casts round) is 0 for false: CAST(0.1 AS DECIMAL(3,0)) is 0.
bool shown_cast_truth(Dialect source, const Expr& e, bool truth, SourceText source_text) {
  if (shown_truth(source, e, truth, source_text)) return true;
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  if (c == nullptr || c->try_cast) return false;
  const WordClass kind = type_word_class(source, *c->data_type, source_text).kind;
  // (TRUE or FALSE made text, '1' or '0', which either engine reads so)
  if (kind == WordClass::Text && literal_truth(*c->expr, truth, source_text))
    return std::holds_alternative<Expr::Literal>(c->expr->v) &&
           std::holds_alternative<LiteralKind::Boolean>(std::get<Expr::Literal>(c->expr->v).literal.kind.v);
  int32_t scale = 0;
  if (const auto* d = std::get_if<DataType::Decimal>(&c->data_type->v); d != nullptr && kind == WordClass::Decimal) {
    const std::optional<DecimalDefault>& read = target_type_facts(source).default_decimal;
    if (d->precision) scale = d->scale.value_or(0);
    else if (read && !read->unbounded) scale = read->scale;
    else return false;
  } else if (kind != WordClass::Integer) {
    return false;
  }
  const Expr& number = under_signs(*c->expr);
  const auto* l = std::get_if<Expr::Literal>(&number.v);
  if (l == nullptr || std::holds_alternative<LiteralKind::String>(l->literal.kind.v) || scale > 18) return false;
  const std::optional<double> x = literal_double(l->literal, span_text(l->literal.meta.span, source_text), false);
  return x && (std::round(*x * std::pow(10.0, scale)) != 0) == truth;
}

// Whether the source's engine joins bytes with bytes, or with a string
// literal it reads as bytes, as bytes whose text is hex digits (postgres:
// CAST('a' AS BYTEA) || 'b' is '\x6162'), where the target's text of bytes is
// of another form (the operands made text there, BytesAsHexText).
bool bytes_join_otherwise(Dialect source, Dialect target) {
  const BytesText to = target_type_facts(target).bytes_text;
  return target_type_facts(source).bytes_text == BytesText::Hex && (to == BytesText::Raw || to == BytesText::Escaped);
}

// Whether `e` is bytes, or a string literal but '' (which joins as no bytes
// and no text alike), beside bytes.
bool joined_as_bytes(Dialect source, const Expr& e, SourceText source_text) {
  if (value_class(source, e, source_text).is(ValueKind::Bytes)) return true;
  const Literal* l = string_literal(e);
  if (l == nullptr) return false;
  const Span span = l->meta.span;
  return is_unknown(span) || span.end > source_text.size() || span.end - span.start != 2;
}

uint8_t refused_operations_between(Dialect source, Dialect target) {
  namespace r = refused_operations;
  if (!engines_differ(source, target)) return 0;
  const TargetArithmeticFacts& s = target_arithmetic_facts(source);
  const TargetArithmeticFacts& t = target_arithmetic_facts(target);
  uint8_t kinds = r::DIVISIONS;
  if (s.shift_count != ShiftCount::Unknown && t.shift_count != ShiftCount::Unknown && s.shift_count != t.shift_count)
    kinds |= r::SHIFTS;
  if (s.text_never_equals_number != t.text_never_equals_number ||
      (t.bytes_never_equal_text && s.strings_take_operand_type))
    kinds |= r::COMPARISONS;
  if (s.reads_strings_as_leading_double && s.boolean_text == BooleanText::Number &&
      t.boolean_strings != BooleanStrings::Unknown)
    kinds |= r::COMPARISONS;
  // (duckdb's boolean beside a number, its number there, where
  // postgres compares none with a number: boolean_ordered_beside_fraction)
  if (s.predicate_booleans_beside_integers_numbers && t.compares_no_boolean_beside_number) kinds |= r::COMPARISONS;
  if ((t.remainder_of_no_float && !s.remainder_of_no_float) || s.remainder_of_integers != t.remainder_of_integers)
    kinds |= r::REMAINDERS;
  if ((s.arithmetic_reads_digit_strings && t.arithmetic_binds_no_strings) ||
      (s.arithmetic_binds_no_strings && t.arithmetic_reads_digit_strings))
    kinds |= r::ARITHMETIC;
  if ((s.arithmetic_reads_digit_strings || s.reads_strings_as_leading_double) && t.boolean_strings != BooleanStrings::Unknown)
    kinds |= r::LOGICAL;
  if (text_truth_otherwise(source, target)) kinds |= r::LOGICAL;
  if (s.concatenation_is_text && !t.concatenation_is_text) kinds |= r::CONCATENATIONS;
  if (bytes_join_otherwise(source, target)) kinds |= r::CONCATENATIONS;
  if (s.bits_of_unsigned_64 != t.bits_of_unsigned_64) kinds |= r::UNSIGNED_BITS;
  return kinds;
}

// Fills REFUSED_OPERATIONS as the library is loaded (the engines' facts
// are constants, there before it).
struct RefusedOperationsTable {
  RefusedOperationsTable() {
    for (size_t a = 0; a < size_t(DIALECT_COUNT); ++a)
      for (size_t b = 0; b < size_t(DIALECT_COUNT); ++b)
        REFUSED_OPERATIONS[a][b] = refused_operations_between(static_cast<Dialect>(a), static_cast<Dialect>(b));
  }
};
const RefusedOperationsTable refused_operations_table;

}  // namespace

std::optional<Refusal> text_beside_boolean_refusal(Dialect source, Dialect target, const Expr& a, const Expr& b,
                                                   SourceText source_text, bool equality) {
  const bool source_never = target_arithmetic_facts(source).text_never_equals_number;
  if (source_never == target_arithmetic_facts(target).text_never_equals_number) return std::nullopt;
  // (a source whose text of a truth is its 1 or 0 compares it with TRUE as
  // a number with text, mysql's: the rows of those)
  if (!source_never && target_arithmetic_facts(source).boolean_text == BooleanText::Number) return std::nullopt;
  // text the tree shows beside a truth value (CAST('t' AS CHAR(3)) <>
  // TRUE): duckdb reads its word as a boolean (false), sqlite compares
  // it with the integer 1, which no text equals (1)
  // (but of `=` or `<>` a cast of a truth value, sqlite's '1' or '0' the
  // boolean beside it turns to by TEXT affinity (or the number by NUMERIC),
  // the other's text read back as the boolean: CAST(1 < 2 AS TEXT) <> TRUE,
  // both ways, sqlite's own text written; not sqlite's bytes of it)
  const auto truth_kept = [&](const Expr& one) {
    const auto* cast = std::get_if<Expr::Cast>(&one.v);
    if (!equality || cast == nullptr || cast->try_cast || !shows_boolean(*cast->expr) ||
        target_arithmetic_facts(target).boolean_strings != BooleanStrings::Words || !types_by_affinity(source))
      return false;
    const WordClass kept = type_word_class(source, *cast->data_type, source_text).kind;
    return kept == WordClass::Text || kept == WordClass::Numeric || kept == WordClass::Integer ||
           kept == WordClass::Float;
  };
  for (int side = 0; side < 2; ++side) {
    const Expr& one = side == 0 ? a : b;
    if (!shows_boolean(side == 0 ? b : a) || string_literal(one) != nullptr) continue;
    if (!source_never && text_truth_differs(source, one, source_text) &&
        !(equality && boolean_text_truth_kept(source, target, one, source_text) != nullptr))
      return Refusal::TextBesideBoolean;
    if (source_never && text_truth_differs(target, one, source_text, source)) {
      // (of `=` or `<>` beside a cast of TEXT affinity, the truth value is
      // written as sqlite's text of it: comparand_cast)
      if (truth_kept(one) || (equality && truth_compared_as_text(source, side == 0 ? b : a, one, source_text)))
        continue;
      return Refusal::BooleanBesideString;
    }
  }
  return std::nullopt;
}

std::optional<Refusal> operation_refusal(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                         SourceText source_text) {
  // (only arithmetic, comparisons, AND, OR and || are refused here: LIKE, ... leave at once)
  const bool compares = e.op.code == opcode::Eq || e.op.code == opcode::NotEq || e.op.code == opcode::Lt ||
                        e.op.code == opcode::LtEq || e.op.code == opcode::Gt || e.op.code == opcode::GtEq;
  const bool logical = e.op.code == opcode::And || e.op.code == opcode::Or;
  const bool joins = e.op.code == opcode::StringConcat;
  if ((!compares && !logical && !joins && !is_arithmetic(e.op)) || !engines_differ(source, target)) return std::nullopt;
  const TargetArithmeticFacts& s = target_arithmetic_facts(source);
  const TargetArithmeticFacts& t = target_arithmetic_facts(target);
  // sqlite's X'41' || X'42' is the text 'AB'; the target's of two blobs the bytes
  if (joins) {
    if (bytes_join_otherwise(source, target)) {
      const bool left = value_class(source, *e.left, source_text).is(ValueKind::Bytes);
      const bool right = value_class(source, *e.right, source_text).is(ValueKind::Bytes);
      if ((left && joined_as_bytes(source, *e.right, source_text)) ||
          (right && joined_as_bytes(source, *e.left, source_text)))
        return Refusal::BytesJoinedAsText;
    }
    if (!s.concatenation_is_text || t.concatenation_is_text) return std::nullopt;
    if (value_class(source, *e.left, source_text).is(ValueKind::Bytes) &&
        value_class(source, *e.right, source_text).is(ValueKind::Bytes))
      return Refusal::BytesJoinedAsBytes;
    return std::nullopt;
  }
  // sqlite's TRUE AND 'true' is 0 (the string's number), the others' read
  // the word
  if (logical) {
    // (x AND 0 is false, x OR 1 true, whatever x's truth: in the target too,
    // whose truth of text is a number's)
    const bool settled = literal_truth(*e.left, e.op.code == opcode::Or, source_text) ||
                         literal_truth(*e.right, e.op.code == opcode::Or, source_text);
    // (a boolean made text is written as the target's own text of it,
    // whose number's truth is the boolean's: boolean_text_truth_kept)
    if (text_truth_otherwise(source, target) && !settled &&
        ((text_truth_differs(source, *e.left, source_text) &&
          boolean_text_truth_kept(source, target, *e.left, source_text) == nullptr) ||
         (text_truth_differs(source, *e.right, source_text) &&
          boolean_text_truth_kept(source, target, *e.right, source_text) == nullptr)))
      return Refusal::TextAsNumberTruth;
    // (CAST(0.1 AS DECIMAL(3,0)) AND '7': false in both, the target raising
    // no failing cast of the string the other operand decides)
    if (!settled)
      for (int side = 0; side < 2; ++side) {
        const Expr& one = side == 0 ? *e.left : *e.right;
        if (t.decided_predicate_passes_failing_casts &&
            shown_cast_truth(source, side == 0 ? *e.right : *e.left, e.op.code == opcode::Or, source_text))
          continue;
        if (std::optional<Refusal> r = string_truth_refusal(source, target, one, source_text)) return r;
      }
    if (!s.arithmetic_reads_digit_strings || t.boolean_strings == BooleanStrings::Unknown) return std::nullopt;
    for (int side = 0; side < 2; ++side) {
      const Expr& one = side == 0 ? *e.left : *e.right;
      // (CAST(FALSE AS INT2) AND '7': false in both, the target raising no
      // failing cast of the string the other operand decides)
      if (string_literal(one) != nullptr &&
          !(t.decided_predicate_passes_failing_casts && written_once(one, source_text) &&
            shown_truth(source, side == 0 ? *e.right : *e.left, e.op.code == opcode::Or, source_text)))
        return Refusal::StringAsTruth;
    }
    return std::nullopt;
  }
  // (beside NULL, an operation and a comparison are NULL in every engine:
  // CAST(-7.5 AS DECIMAL) % NULL, CAST(NULL AS REAL) < 'abc', a CASE whose
  // branch taken is NULL; but the % of a float a target has none of)
  if ((null_operand(source, target, *e.left, *e.right, compares, source_text,
                    e.op.code == opcode::Eq || e.op.code == opcode::NotEq) ||
       null_operand(source, target, *e.right, *e.left, compares, source_text)) &&
      !(e.op.code == opcode::Modulo && t.remainder_of_no_float))
    return std::nullopt;
  if (is_arithmetic(e.op) && !bit_operation(e.op) && t.no_number_is_null && !s.no_number_is_null &&
      may_be_no_number(source, e, source_text)) [[unlikely]]
    return Refusal::NoNumberOfInfinity;
  // mysql's bit operators take a negative number as its unsigned two's
  // complement (-1 >> 1 is 9223372036854775807), the others' as the signed
  // integer (-1)
  if (bit_operation(e.op) && s.bits_of_unsigned_64 != t.bits_of_unsigned_64)
    if (std::optional<Refusal> r = unsigned_bits_refusal(source, target, e, source_text)) return r;
  switch (e.op.code) {
    case opcode::BitwiseShiftLeft: case opcode::BitwiseShiftRight:
      if (std::optional<Refusal> r = shift_refusal(source, target, e, source_text)) return r;
      break;
    case opcode::Divide:
      if (branch_division_unspelt(source, target, e, source_text)) return Refusal::BranchesOfSeveralClasses;
      if (float_division_otherwise(source, target, e, source_text)) return Refusal::FloatWidthDivision;
      // postgres's 7 / '2' divides two integers, the string made the
      // integer's type; the target's division of the text reads the string
      // otherwise (duckdb: 3.5)
      if (s.strings_take_operand_type && !t.strings_take_operand_type && t.integer_quotient != s.integer_quotient) {
        for (int side = 0; side < 2; ++side) {
          const Expr& one = side == 0 ? *e.left : *e.right;
          const Expr& other = side == 0 ? *e.right : *e.left;
          if (operand_string_literal(source, one, source_text) != nullptr &&
              value_class(source, other, source_text).is(ValueKind::Integer))
            return Refusal::StringReadOtherwise;
        }
      }
      break;
    case opcode::Eq: case opcode::NotEq: case opcode::Lt: case opcode::LtEq: case opcode::Gt: case opcode::GtEq: {
      if (std::optional<Refusal> r =
              string_beside_truth_refusal(source, target, *e.left, *e.right,
                                          e.op.code != opcode::Eq && e.op.code != opcode::NotEq, source_text))
        return r;
      if (s.text_never_equals_number == t.text_never_equals_number) break;
      // duckdb's CAST('A' AS BLOB) = 'A' is true (the string read as bytes),
      // sqlite's 0: a blob equals no text and is after every one
      if (!s.bytes_never_equal_text && t.bytes_never_equal_text)
        for (int side = 0; side < 2; ++side) {
          const Expr& one = side == 0 ? *e.left : *e.right;
          const Expr& other = side == 0 ? *e.right : *e.left;
          const auto* cast = std::get_if<Expr::Cast>(&one.v);
          // (postgres's literal beside bytes is bytes, and is written so)
          if (value_class(source, one, source_text).is(ValueKind::Bytes) &&
              !(cast != nullptr && null_literal(*cast->expr)) &&
              !(s.strings_take_operand_type && string_literal(other) != nullptr) &&
              (string_literal(other) != nullptr || value_class(source, other, source_text).is(ValueKind::Text)) &&
              !bytes_compared_alike(e.op, side == 0, one, other, source_text))
            return Refusal::BytesBesideStringApart;
        }
      if (std::optional<Refusal> r =
              text_beside_boolean_refusal(source, target, *e.left, *e.right, source_text,
                                          e.op.code == opcode::Eq || e.op.code == opcode::NotEq))
        return r;
      // duckdb's and postgres's '1' = 1 reads the string as the number
      const bool ordered = e.op.code != opcode::Eq && e.op.code != opcode::NotEq;
      if (!s.text_never_equals_number) return compared_refusal(source, target, *e.left, *e.right, ordered, source_text);
      for (int side = 0; side < 2; ++side) {
        const Expr& one = side == 0 ? *e.left : *e.right;
        const Expr& other = side == 0 ? *e.right : *e.left;
        if (string_literal(one) == nullptr) {
          // text of an operation (1 || ''), a cast to text, a branch of
          // text: never the number there (but a number made text beside
          // the cast, comparand_cast)
          if (text_beside_number(source, target, one, other, source_text) &&
              comparand_cast(source, target, other, one, ordered, source_text) == ComparandCast::None &&
              !compared_alike(source, target, one, other, ordered, source_text))
            return Refusal::StringBesideNumber;
          // (a truth value beside a cast of TEXT affinity, which sqlite
          // orders as text of the integer by the bytes, where the target
          // reads the text as a boolean, or has no order of the two)
          if (ordered && truth_compared_as_text(source, other, one, source_text))
            return Refusal::BooleanBesideString;
          continue;
        }
        if (s.boolean_text == BooleanText::Number && t.boolean_text == BooleanText::Word && shows_boolean(other)) {
          // TRUE = 'f': sqlite's 0, and the target's false too
          const auto* b = std::get_if<Expr::Literal>(&other.v);
          const auto* v = b != nullptr ? std::get_if<LiteralKind::Boolean>(&b->literal.kind.v) : nullptr;
          const std::optional<bool> read =
              string_read_as_boolean(target, span_text(string_literal(one)->meta.span, source_text));
          const bool eq = e.op.code == opcode::Eq;
          if (v != nullptr && read && (eq || e.op.code == opcode::NotEq)) {
            // the source's = is false and <> true of an integer and text
            const bool target_says = eq ? v->value == *read : v->value != *read;
            if (target_says == !eq) break;
          }
          return Refusal::BooleanBesideString;
        }
        // sqlite's x'41' = 'A' is 0, bytes and text of two storage classes
        if (value_class(source, other, source_text).is(ValueKind::Bytes) &&
            !bytes_compared_alike(e.op, side == 1, other, one, source_text))
          return Refusal::BytesBesideString;
        if (string_literal(other) == nullptr && value_class(source, other, source_text).number() &&
            !string_read_by_affinity(source, one, other, source_text) &&
            !compared_alike(source, target, one, other, ordered, source_text) &&
            comparand_cast(source, target, other, one, ordered, source_text) == ComparandCast::None)
          return Refusal::StringBesideNumber;
      }
      break;
    }
    default: break;
  }
  if (e.op.code == opcode::Modulo && t.remainder_of_no_float && !s.remainder_of_no_float) {
    // the target's class of the text written: sqlite's REAL is postgres's
    // DOUBLE PRECISION, its 2.5 postgres's numeric
    // (and a DECIMAL written as its double, decimal_cast_as_double; but a
    // float written as its exact number, remainder_double_digits)
    for (const Expr* operand : {e.left.get(), e.right.get()})
      if (value_class(target, *operand, source_text).may_be(ValueKind::Float) &&
          !remainder_operand_truncated(source, target, e, operand == e.right.get(), source_text) &&
          !remainder_double_digits(source, target, e, operand == e.right.get(), source_text))
        return Refusal::RemainderOfFloat;
    for (const Expr* operand : {e.left.get(), e.right.get()})
      if (decimal_cast_as_double(source, target, *operand, source_text) &&
          !remainder_operand_truncated(source, target, e, operand == e.right.get(), source_text))
        return Refusal::RemainderOfFloat;
    // (the source's float the target reads as an exact number, beside an
    // integer no double holds, which the source's remainder of the doubles
    // rounds: duckdb's CAST(99999999999999999999 AS UHUGEINT) % 1e1 is 0.0,
    // postgres's of its numeric 1e1 9; of 2^64 both 6; sqlite's of the
    // integer parts, as it stands)
    for (int side = 0; side < 2 && !s.remainder_of_integers; ++side) {
      const Expr& other = under_casts_and_signs(side == 0 ? *e.right : *e.left);
      const auto* l = std::get_if<Expr::Literal>(&other.v);
      const std::string_view digits = l != nullptr ? span_text(l->literal.meta.span, source_text) : std::string_view{};
      if (!value_class(source, side == 0 ? *e.left : *e.right, source_text).is(ValueKind::Float) || l == nullptr ||
          !std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) || digits.size() <= 15 ||
          digits.size() > 40)
        continue;
      char held[48];
      std::snprintf(held, sizeof held, "%.0f", std::strtod(std::string(digits).c_str(), nullptr));
      if (digits != held) return Refusal::RemainderOfFloat;
    }
    if (s.wide_integer_beside_other_is_double && wide_integer_remainder_as_double(source, e, source_text))
      return Refusal::RemainderOfFloat;
  }
  // a DECIMAL written as the target's double of a float literal (sqlite's
  // REAL), whose integer the source's remainder and bit operations take:
  // past 10^15 the target's TRUNC is not written, past 2^63 the source's
  // integer of it is its largest (CAST(9223372036854775808 AS DEC(3,0)) % 7
  // is 0.0 there); but the remainder by 0, NULL in both
  if (e.op.code == opcode::Modulo || bit_operation(e.op))
    for (const Expr* operand : {e.left.get(), e.right.get()}) {
      if (!decimal_cast_as_double(source, target, *operand, source_text) ||
          (e.op.code == opcode::Modulo && remainder_by_zero(source, target, e, source_text)))
        continue;
      const auto* l = std::get_if<Expr::Literal>(&under_casts_and_signs(*operand).v);
      const std::optional<double> v =
          l != nullptr ? literal_double(l->literal, span_text(l->literal.meta.span, source_text), false) : std::nullopt;
      if (!v || !(std::fabs(*v) < 1e15) ||
          (e.op.code == opcode::Modulo &&
           !remainder_operand_truncated(source, target, e, operand == e.right.get(), source_text)))
        return Refusal::DecimalCastOfFraction;
    }
  if (e.op.code == opcode::Modulo && s.remainder_of_integers != t.remainder_of_integers &&
      !remainder_by_zero(source, target, e, source_text)) {
    // sqlite's 7.5 % 2 is 1.0 (the integer parts' remainder), the others'
    // 1.5; of a whole number, or one the text does not show (a column, a
    // CASE), the README's difference stands
    for (const Expr* operand : {e.left.get(), e.right.get()})
      if (shown_not_whole(source, *operand, source_text) &&
          !remainder_operand_truncated(source, target, e, operand == e.right.get(), source_text))
        return Refusal::RemainderOfFraction;
  }
  // (mysql's arithmetic reads a string's number as sqlite's does)
  if (is_arithmetic(e.op) && s.arithmetic_reads_digit_strings && t.arithmetic_binds_no_strings) {
    for (const Expr* operand : {e.left.get(), e.right.get()}) {
      const Literal* l = string_literal(*operand);
      if (l == nullptr) continue;
      const std::optional<StringNumber> n = string_number(source, *l, span_text(l->meta.span, source_text));
      // (of another string the number that leads it, or 0, written so:
      // text_arithmetic.h)
      if (!n) {
        if (operation_of_shown_numbers(source, e, source_text)) continue;
        return Refusal::StringAsNoNumber;
      }
      // a fraction's remainder is of its integer part there
      if (n->fraction && e.op.code == opcode::Modulo) return Refusal::RemainderOfFraction;
      // (a bit operation's operand is the integer it takes, '7.5' & 2 is 7 &
      // 2 there: render_operand_literal_meaning)
    }
  }
  // the other way: duckdb's '.5' * 2 is 2 (the string cast to the integer's
  // type), sqlite's 1.0; but a string of a plain number that takes the
  // other operand's NUMERIC or 8-byte float is that number, as the target's
  // arithmetic reads it, of +, -, * and / (postgres's '2.5' * 2.5 is 6.25,
  // sqlite's too; of '123.4' % 1e1 sqlite's of the integer parts, 3.0)
  if (is_arithmetic(e.op) && s.arithmetic_binds_no_strings && t.arithmetic_reads_digit_strings) {
    for (const Expr* operand : {e.left.get(), e.right.get()}) {
      const Literal* l = operand_string_literal(source, *operand, source_text);
      if (l == nullptr) continue;
      const std::string_view spelt = span_text(l->meta.span, source_text);
      if (plain_integer_string(spelt)) continue;
      if (s.strings_take_operand_type && plain_number_string(spelt) &&
          (e.op.code == opcode::Plus || e.op.code == opcode::Minus || e.op.code == opcode::Multiply ||
           e.op.code == opcode::Divide)) {
        const ValueClass other = value_class(source, operand == e.left.get() ? *e.right : *e.left, source_text);
        if (other.is(ValueKind::Decimal) || (other.is(ValueKind::Float) && other.width == 8)) continue;
      }
      return Refusal::StringReadOtherwise;
    }
  }
  return std::nullopt;
}

std::optional<Refusal> condition_refusal(Dialect source, Dialect target, const Expr& e, SourceText source_text) {
  if (!engines_differ(source, target)) return std::nullopt;
  if (text_truth_otherwise(source, target) && text_truth_differs(source, e, source_text) &&
      boolean_text_truth_kept(source, target, e, source_text) == nullptr) [[unlikely]]
    return Refusal::TextAsNumberTruth;
  if (std::optional<Refusal> r = string_truth_refusal(source, target, e, source_text)) return r;
  if (string_literal(e) != nullptr && target_arithmetic_facts(source).arithmetic_reads_digit_strings &&
      target_arithmetic_facts(target).boolean_strings != BooleanStrings::Unknown)
    return Refusal::StringAsTruth;
  return std::nullopt;
}

const Expr::Cast* boolean_text_truth_kept(Dialect source, Dialect target, const Expr& e, SourceText source_text) {
  // (TRUE, FALSE or a comparison, whose text is the target's 1 or 0 there)
  const auto* cast = std::get_if<Expr::Cast>(&e.v);
  if (cast == nullptr || cast->try_cast || !shows_boolean(*cast->expr) ||
      !boolean_text_written_as_word(source, target) || !text_truth_otherwise(source, target) ||
      !value_class(source, e, source_text).is(ValueKind::Text))
    return nullptr;
  return cast;
}

std::optional<Refusal> prefix_refusal(Dialect source, Dialect target, const Expr::UnaryOp& e, SourceText source_text) {
  if (!engines_differ(source, target)) return std::nullopt;
  if (e.op == UnaryOperator::Not)
    return boolean_text_truth_kept(source, target, *e.expr, source_text) != nullptr
               ? std::nullopt
               : condition_refusal(source, target, *e.expr, source_text);
  if (string_literal(*e.expr) == nullptr) return std::nullopt;
  // (postgres's literal of unknown type takes the operator's number)
  if (e.op == UnaryOperator::Plus && target_facts(target).unary_plus_is_operand &&
      target_arithmetic_facts(source).strings_take_operand_type)
    return Refusal::StringUnderPlus;
  return std::nullopt;
}


}  // namespace korvel
