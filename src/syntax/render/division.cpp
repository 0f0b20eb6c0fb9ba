// Divisions of visibly integer operands for another dialect (division.h).
#include "syntax/render/division.h"

#include <string>

#include "syntax/ast/call.h"
#include "syntax/ast/expr_payloads.h"
#include "syntax/match.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/type_meanings.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_class.h"
#include "syntax/stack_guard.h"
#include "syntax/vocab/ascii.h"
#include "syntax/ast/binary_operator.h"

namespace korvel {
namespace {

// A type name its dialect's grammar reads as a user-defined name and its
// engine as a signed integer type of a known width, by the engine's meaning
// of its type words (type_word_class.h): postgres's and redshift's INT2,
// INT4 and INT8, duckdb's TINYINT and INT64, and in sqlite every name
// holding INT (its INTEGER affinity), so that a cast to it makes an integer.
bool integer_type_name(Dialect dialect, const DataType::UserDefined& u, SourceText source) {
  const Span s = u.meta.span;
  if (u.name.size() != 1 || !u.modifiers.empty() || u.name.begin()[0].quote != QuoteStyle::None || is_unknown(s) ||
      s.end > source.size() || s.start >= s.end)
    return false;
  // a word the engine reads as a signed integer type (duckdb's TINYINT,
  // INT64, postgres's INT4; sqlite's every name holding INT)
  const TypeWordClass c = type_word_class(dialect, DataType{u}, source);
  return c.kind == WordClass::Integer && c.width != 0;
}

bool is_integer_type(Dialect dialect, const DataType& t, SourceText source) {
  return match(
      t.v, [](const DataType::TinyInt&) { return true; }, [](const DataType::SmallInt&) { return true; },
      [](const DataType::MediumInt&) { return true; }, [](const DataType::Integer&) { return true; },
      [](const DataType::BigInt&) { return true; },
      [](const DataType::FixedWidthInt& f) { return f.signed_; },
      [](const DataType::NumericModifier& m) {
        return m.element.get() == nullptr && m.signedness == Signedness::Signed && !m.zerofill;
      },
      [&](const DataType::UserDefined& u) { return integer_type_name(dialect, u, source); },
      // sqlite's run of words holding INT (UNSIGNED BIG INT) is its integer
      [&](const DataType::Liberal&) {
        return types_by_affinity(dialect) && type_word_class(dialect, t, source).kind == WordClass::Integer;
      },
      [](const auto&) { return false; });
}

// Decimal digits that every engine reads as a 64-bit integer (a longer run
// is a real number in sqlite, and 0x41 is a binary string in mysql).
bool small_integer_text(std::string_view text) {
  if (text.empty() || text.size() > 18) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// mysql's 0x41, X'41', 0b101 or b'101' where arithmetic takes it: the
// integer it spells there, written as that number for another dialect
// (expr_operators.h); within 60 bits, the reach of small_integer_text.
bool small_binary_number(Dialect dialect, const Literal& literal, std::string_view text) {
  if (!target_facts(dialect).hex_literals_are_bytes || (!std::holds_alternative<LiteralKind::Integer>(literal.kind.v) &&
                                    !std::holds_alternative<LiteralKind::BitString>(literal.kind.v)))
    return false;
  const std::optional<std::string> digits = hex_binary_digits(dialect, text);
  if (!digits) return false;
  const size_t first = digits->find_first_not_of('0');
  return first == std::string::npos || digits->size() - first <= 15;
}

// The text of a bare name under its span; empty where the span is not in
// the source.
std::string_view bare_name_text(const ObjectName& name, SourceText source) {
  if (name.size() != 1 || name.begin()[0].quote != QuoteStyle::None) return {};
  const Span s = name.begin()[0].meta.span;
  if (is_unknown(s) || s.end > source.size() || s.start >= s.end) return {};
  return source.substr(s.start, s.end - s.start);
}

// The functions whose result is an integer in every engine: COUNT (a
// BIGINT in postgres and duckdb, an integer in sqlite and mysql) and the
// lengths of a string (postgres's integer, duckdb's BIGINT, sqlite's and
// mysql's integer: each engine's function reference; the tests ask sqlite's
// typeof and duckdb's again).
bool integer_valued_function(std::string_view name) {
  static constexpr std::string_view NAMES[] = {"count", "length", "char_length", "character_length", "octet_length"};
  for (std::string_view n : NAMES)
    if (ascii_iequals(n, name)) return true;
  return false;
}

// The functions whose result is an integer where their arguments are:
// COALESCE and IFNULL (any of them) give one of them, ABS the magnitude of
// its one in its type, MIN and MAX one of their values (an integer in every
// engine for integers: each engine's function reference; the tests ask
// sqlite's typeof and duckdb's again). NULLIF gives its first in the type
// of its first in sqlite, duckdb, mysql and mssql, and in the common type of
// both in postgres and redshift (NULLIF(7, 2.5) is a numeric there): an
// integer there only where both are. SUM of integers is an integer in
// sqlite, duckdb (a HUGEINT) and mssql, and in postgres and redshift of
// integers below BIGINT's (their SUM of a bigint is a numeric); mysql's SUM
// of integers is a DECIMAL. SIGN is not: postgres's takes a numeric or a
// double.
enum class PassedArguments : uint8_t { None, All, First, Narrow };
PassedArguments passed_arguments(Dialect dialect, std::string_view name) {
  if (ascii_iequals(name, "coalesce") || ascii_iequals(name, "ifnull") || ascii_iequals(name, "min") ||
      ascii_iequals(name, "max"))
    return PassedArguments::All;
  if (ascii_iequals(name, "abs")) return PassedArguments::First;
  if (ascii_iequals(name, "nullif")) return nullif_common_type(dialect) ? PassedArguments::All : PassedArguments::First;
  if (ascii_iequals(name, "sum")) {
    switch (target_arithmetic_facts(dialect).integer_sum) {
      case IntegerSum::Integer: return PassedArguments::All;
      case IntegerSum::BelowBigint: return PassedArguments::Narrow;
      case IntegerSum::Unknown: return PassedArguments::None;
    }
  }
  return PassedArguments::None;
}

// The text of a literal under its span; empty where the span is not in the
// source.
std::string_view literal_text(const Literal& l, SourceText source) {
  const Span s = l.meta.span;
  if (is_unknown(s) || s.end > source.size() || s.start >= s.end) return {};
  return source.substr(s.start, s.end - s.start);
}

// An operand under its signs (`-0`, `- +1`, `-(0)`: the tree keeps no
// parentheses).
const Expr& under_signs(const Expr& e) {
  const Expr* at = &e;
  while (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) {
    if (u->op != UnaryOperator::Minus && u->op != UnaryOperator::Plus) break;
    at = u->expr.get();
  }
  return *at;
}

// An integer literal that every engine reads as a 4-byte integer, signed
// or not: at most 9 digits.
bool narrow_integer_literal(const Expr& e, SourceText source) {
  const auto* l = std::get_if<Expr::Literal>(&under_signs(e).v);
  if (l == nullptr || !std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v)) return false;
  const std::string_view text = literal_text(l->literal, source);
  return text.size() <= 9 && small_integer_text(text);
}

// A cast to an integer type narrower than a BIGINT (postgres's INTEGER,
// SMALLINT, INT4), under signs: its SUM is a BIGINT where a BIGINT's is a
// numeric.
bool narrow_integer_cast(Dialect dialect, const Expr& e, SourceText source) {
  const auto* c = std::get_if<Expr::Cast>(&under_signs(e).v);
  if (c == nullptr || c->try_cast) return false;
  const TypeWordClass t = type_word_class(dialect, *c->data_type, source);
  return t.kind == WordClass::Integer && t.width != 0 && t.width < 8;
}

}  // namespace

std::optional<StringNumber> string_number(Dialect dialect, const Literal& l, std::string_view text) {
  if (!target_arithmetic_facts(dialect).arithmetic_reads_digit_strings || !std::holds_alternative<LiteralKind::String>(l.kind.v) || text.size() < 3 ||
      text.front() != '\'' || text.back() != '\'')
    return std::nullopt;
  // its conversion passes over spaces around the number (' 2' is 2)
  std::string_view digits = text.substr(1, text.size() - 2);
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  StringNumber n;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    n.negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // an exponent makes a REAL of any mantissa ('1e3' is 1000.0)
  const size_t e = digits.find_first_of("eE");
  std::string_view mantissa = digits.substr(0, e);
  if (e != std::string_view::npos) {
    std::string_view power = digits.substr(e + 1);
    if (!power.empty() && (power.front() == '-' || power.front() == '+')) power.remove_prefix(1);
    if (power.size() > 3 || !small_integer_text(power)) return std::nullopt;
    n.fraction = true;
  }
  const size_t point = mantissa.find('.');
  if (point != std::string_view::npos) {
    // digits after the point, and before it but for '.5'
    if (point + 1 == mantissa.size() || mantissa.size() > 19 ||
        (point > 0 && !small_integer_text(mantissa.substr(0, point))) || !small_integer_text(mantissa.substr(point + 1)))
      return std::nullopt;
    n.fraction = true;
  } else if (e != std::string_view::npos) {
    if (!small_integer_text(mantissa)) return std::nullopt;
  } else {
    if (!small_integer_text(digits)) return std::nullopt;
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  }
  n.digits = digits;
  return n;
}

std::string string_number_text(const StringNumber& n) {
  std::string text = n.negative ? "-" : "";
  text += n.digits;
  if (n.fraction && n.digits.find_first_of("eE") == std::string_view::npos) text += "e0";
  return text;
}

namespace {

// A string the arithmetic takes as an integer, signed or not ('-7').
bool string_integer(Dialect dialect, const Literal& l, std::string_view text) {
  const std::optional<StringNumber> n = string_number(dialect, l, text);
  return n && !n->fraction;
}

bool is_null_literal(const Expr& e) {
  const auto* l = std::get_if<Expr::Literal>(&e.v);
  return l != nullptr && std::holds_alternative<LiteralKind::Null>(l->literal.kind.v);
}

// A branch of a COALESCE or CASE of the other branches' type: a NULL, and
// postgres's string literal of unknown type (CASE WHEN c THEN 7 ELSE '2'
// END is an integer there).
bool typed_by_other_branches(Dialect dialect, const Expr& e) {
  const auto* l = std::get_if<Expr::Literal>(&e.v);
  return l != nullptr && (std::holds_alternative<LiteralKind::Null>(l->literal.kind.v) ||
                          (std::holds_alternative<LiteralKind::String>(l->literal.kind.v) &&
                           target_arithmetic_facts(dialect).strings_take_operand_type));
}

// TRUE or FALSE where the engine's booleans are the integers 1 and 0
// (sqlite: typeof(TRUE) is integer, COALESCE(TRUE, 2) / 2 is 0): an
// integer branch of a COALESCE or CASE.
bool integer_boolean(Dialect dialect, const Expr& e) {
  const auto* l = std::get_if<Expr::Literal>(&e.v);
  return l != nullptr && std::holds_alternative<LiteralKind::Boolean>(l->literal.kind.v) &&
         target_arithmetic_facts(dialect).boolean_text == BooleanText::Number;
}

// sqlite's and postgres's 0x1F (postgres's 0o17), an integer there:
// within 60 bits as small_integer_text.
bool small_hex_integer(Dialect dialect, std::string_view text) {
  const std::optional<RadixSplit> digits = radix_integer_literal(dialect, text);
  if (!digits || digits->digits.empty()) return false;
  const size_t bits_per_digit = digits->radix == 16 ? 4 : digits->radix == 8 ? 3 : 1;
  size_t bits = 0;
  for (char c : digits->digits)
    if (c != '_' && (bits > 0 || c != '0')) bits += bits_per_digit;
  return bits <= 60;
}

// An operator whose result is an integer for integers in every engine: the
// arithmetic ones but `/`, and the bit operators (mysql's give an unsigned
// integer, the others' their operands' integer type).
bool integer_operator(Dialect dialect, OperatorCode op) {
  return match(
      static_cast<BinaryOperator>(op).v, [](const BinaryOperator::Plus&) { return true; }, [](const BinaryOperator::Minus&) { return true; },
      [](const BinaryOperator::Multiply&) { return true; }, [](const BinaryOperator::Modulo&) { return true; },
      [](const BinaryOperator::BitwiseOr&) { return true; }, [](const BinaryOperator::BitwiseAnd&) { return true; },
      [](const BinaryOperator::BitwiseXor&) { return true; },
      [](const BinaryOperator::BitwiseShiftLeft&) { return true; },
      [](const BinaryOperator::BitwiseShiftRight&) { return true; },
      [&](const auto&) { return integer_quotient(dialect, op) == Quotient::Truncated; });
}

thread_local VisiblyIntegerScope* current_scope = nullptr;

// The link below `e` that the walk goes on with, or null for an operand
// that is no link.
const Expr* link_below(const Expr& e) {
  if (const auto* b = std::get_if<Expr::BinaryOp>(&e.v)) return b->left.get();
  if (const auto* u = std::get_if<Expr::UnaryOp>(&e.v)) return u->expr.get();
  return nullptr;
}

// How many links down from `e` the first one that is no integer operation
// of integers is (0: `e` itself), or -1 where `e` is an integer.
int64_t fails_at(Dialect dialect, const Expr& e, SourceText source, const StackGuard& guard);

bool integer_at(Dialect dialect, const Expr& e, SourceText source, const StackGuard& guard) {
  return fails_at(dialect, e, source, guard) < 0;
}

// Whether the arguments are integers or NULLs, one at least an integer;
// where `first_literal_taken`, only those up to the first literal that is
// no NULL (sqlite's COALESCE(7, 2.5) is 7: the later ones are never its
// value where each branch keeps its own).
bool integer_or_null(Dialect dialect, const FunctionArg* args, uint32_t count, SourceText source,
                     const StackGuard& guard, bool first_literal_taken);

// Whether the link `e` itself holds (its operator and its right operand, a
// sign, or an integer operand), apart from the links below it.
bool link_holds(Dialect dialect, const Expr& e, SourceText source, const StackGuard& guard) {
  return match(
      e.v,
      [&](const Expr::Literal& l) {
        const Span s = l.literal.meta.span;
        if (is_unknown(s) || s.end > source.size() || s.start >= s.end) return false;
        const std::string_view text = source.substr(s.start, s.end - s.start);
        return (std::holds_alternative<LiteralKind::Integer>(l.literal.kind.v) &&
                (small_integer_text(text) || small_hex_integer(dialect, text))) ||
               small_binary_number(dialect, l.literal, text) || string_integer(dialect, l.literal, text);
      },
      [&](const Expr::Function& f) {
        const FunctionCall& call = *f.call;
        const std::string_view name = bare_name_text(call.name, source);
        if (name.empty() || call.within_group.has_value()) return false;
        if (integer_valued_function(name)) return true;
        const PassedArguments passed = passed_arguments(dialect, name);
        if (passed == PassedArguments::None || call.wildcard || call.over.has_value() || call.args.size() == 0)
          return false;
        if (passed == PassedArguments::Narrow)
          return call.args.size() == 1 && !call.args.begin()[0].name && !call.args.begin()[0].variadic &&
                 (narrow_integer_literal(call.args.begin()[0].value, source) ||
                  narrow_integer_cast(dialect, call.args.begin()[0].value, source));
        const uint32_t looked = passed == PassedArguments::First ? 1 : call.args.size();
        const bool first_taken = target_arithmetic_facts(dialect).branches_keep_their_class &&
                                 (ascii_iequals(name, "coalesce") || ascii_iequals(name, "ifnull"));
        return integer_or_null(dialect, call.args.begin(), looked, source, guard, first_taken);
      },
      [&](const Expr::Case& c) {
        // every result an integer or NULL, one at least an integer
        bool integer = false;
        for (const WhenClause& w : c.case_->when_clauses) {
          if (typed_by_other_branches(dialect, *w.result)) continue;
          if (!integer_boolean(dialect, *w.result) && !integer_at(dialect, *w.result, source, guard)) return false;
          integer = true;
        }
        if (c.case_->else_result.has_value() && !typed_by_other_branches(dialect, *c.case_->else_result)) {
          const Expr& other = *c.case_->else_result;
          if (!integer_boolean(dialect, other) && !integer_at(dialect, other, source, guard)) return false;
          integer = true;
        }
        return integer;
      },
      [&](const Expr::Cast& c) {
        if (c.try_cast) return false;
        if (is_integer_type(dialect, *c.data_type, source)) return true;
        // sqlite's DECIMAL of an integer is the integer (decimal_cast_of_integer),
        // and so is a cast to any name of its NUMERIC affinity (STRING, MONEY)
        return target_arithmetic_facts(dialect).decimal_casts_keep_value && numeric_type(dialect, *c.data_type, source) &&
               integer_at(dialect, *c.expr, source, guard);
      },
      [&](const Expr::UnaryOp& u) {
        return u.op == UnaryOperator::Minus || u.op == UnaryOperator::Plus || u.op == UnaryOperator::BitwiseNot;
      },
      [&](const Expr::BinaryOp& b) {
        return integer_operator(dialect, b.op) && integer_at(dialect, *b.right, source, guard);
      },
      [](const auto&) { return false; });
}

bool integer_or_null(Dialect dialect, const FunctionArg* args, uint32_t count, SourceText source,
                     const StackGuard& guard, bool first_literal_taken) {
  bool integer = false;
  for (uint32_t i = 0; i < count; ++i) {
    const FunctionArg& arg = args[i];
    if (arg.name || arg.variadic) return false;
    if (typed_by_other_branches(dialect, arg.value)) continue;
    if (!integer_boolean(dialect, arg.value) && !integer_at(dialect, arg.value, source, guard)) return false;
    integer = true;
    if (first_literal_taken && std::holds_alternative<Expr::Literal>(arg.value.v)) break;
  }
  return integer;
}

// Down a chain's left operands and a run of signs in a loop, stopping at a
// link whose answer the scope kept; a right operand is looked into by
// recursion under the stack guard. Where the stack runs short the answer is
// "not shown" (the renderer, going down the same operands after, stops
// there with its own depth error).
int64_t fails_at(Dialect dialect, const Expr& top, SourceText source, const StackGuard& guard) {
  if (!guard.ok()) return 0;
  VisiblyIntegerScope* scope = current_scope;
  const Expr* below = link_below(top);
  // the answer kept for the links below as they are asked in turn
  auto keep = [&](int64_t result) {
    if (scope != nullptr && below != nullptr) {
      scope->answers[scope->next] = VisiblyIntegerScope::Answer{&top, below, result};
      scope->next = (scope->next + 1) % VisiblyIntegerScope::KEPT;
    }
    return result;
  };
  if (scope != nullptr) {
    for (const VisiblyIntegerScope::Answer& a : scope->answers) {
      if (a.link == nullptr) continue;
      if (a.link == &top) return a.fails_at;
      // the link just below one answered: an integer below an integer, and
      // one link nearer to where it fails
      if (a.below == &top && a.fails_at != 0) return keep(a.fails_at < 0 ? -1 : a.fails_at - 1);
    }
  }
  int64_t result = -1;
  int64_t depth = 0;
  for (const Expr* e = &top; e != nullptr; ++depth) {
    if (scope != nullptr && depth > 0) {
      bool kept = false;
      for (const VisiblyIntegerScope::Answer& a : scope->answers) {
        if (a.link == e) {
          result = a.fails_at < 0 ? -1 : depth + a.fails_at;
          kept = true;
          break;
        }
      }
      if (kept) break;
    }
    if (!link_holds(dialect, *e, source, guard)) {
      result = depth;
      break;
    }
    e = link_below(*e);
  }
  return keep(result);
}

}  // namespace

bool fractional_whatever_the_types(Dialect dialect) { return target_arithmetic_facts(dialect).slash_always_fractional; }

Quotient integer_quotient(Dialect dialect, OperatorCode op) {
  const bool divide = op.code == opcode::Divide;
  const bool integer_divide = op.code == opcode::IntegerDivide;
  if (!divide && !integer_divide) return Quotient::Unknown;
  switch (target_arithmetic_facts(dialect).integer_quotient) {
    case Quotient::Unknown: return Quotient::Unknown;
    case Quotient::Truncated: return Quotient::Truncated;
    case Quotient::Fractional: return integer_divide ? Quotient::Truncated : Quotient::Fractional;
  }
  return Quotient::Unknown;
}

VisiblyIntegerScope::VisiblyIntegerScope() : outer_(current_scope) { current_scope = this; }
VisiblyIntegerScope::~VisiblyIntegerScope() { current_scope = outer_; }

bool visibly_integer(Dialect dialect, const Expr& e, SourceText source) {
  const StackGuard guard;
  return integer_at(dialect, e, source, guard);
}

bool visibly_integer(Dialect dialect, const Expr& e, SourceText source, const StackGuard& guard) {
  return integer_at(dialect, e, source, guard);
}

namespace {

// The types a fractional quotient's right operand is cast to.
const DataType REAL_TYPE{DataType::Real{Meta{}}};
const DataType DOUBLE_PRECISION_TYPE{DataType::Double{DoubleSpelling::DoublePrecision, Meta{}}};

}  // namespace

std::optional<DivisionForm> division_form(Dialect target, Quotient meant) {
  const TargetArithmeticFacts& facts = target_arithmetic_facts(target);
  const BinaryOperator slash{BinaryOperator::Divide{}};
  if (meant == Quotient::Truncated) {
    switch (facts.truncated_division) {
      case TruncatedDivision::Slash: return DivisionForm{slash, nullptr};
      case TruncatedDivision::SlashSlash:
        return DivisionForm{BinaryOperator{BinaryOperator::IntegerDivide{IntegerDivideSpelling::SlashSlash}}, nullptr};
      case TruncatedDivision::Div:
        return DivisionForm{BinaryOperator{BinaryOperator::IntegerDivide{IntegerDivideSpelling::Div}}, nullptr};
      case TruncatedDivision::None: return std::nullopt;
    }
  }
  if (meant == Quotient::Fractional) {
    switch (facts.fractional_division) {
      case FractionalDivision::Slash: return DivisionForm{slash, nullptr};
      case FractionalDivision::SlashCastReal: return DivisionForm{slash, &REAL_TYPE};
      case FractionalDivision::SlashCastDouble: return DivisionForm{slash, &DOUBLE_PRECISION_TYPE};
      case FractionalDivision::None: return std::nullopt;
    }
  }
  return std::nullopt;
}

namespace {

// Whether `dialect`'s engine rounds a cast to DECIMAL(p, s) to s digits,
// and `target`'s keeps the number as it is.
bool decimal_cast_rounds(Dialect dialect) { return target_arithmetic_facts(dialect).decimal_casts_round; }
bool decimal_cast_keeps(Dialect dialect) { return target_arithmetic_facts(dialect).decimal_casts_keep_value; }

// A cast to DECIMAL or NUMERIC.
const DataType::Decimal* decimal_cast(const Expr& e) {
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  return c != nullptr && !c->try_cast ? std::get_if<DataType::Decimal>(&c->data_type->v) : nullptr;
}

}  // namespace

std::optional<int32_t> decimal_cast_rounding(Dialect source, Dialect target, const Expr::Cast& e,
                                             SourceText source_text) {
  if (e.try_cast || !decimal_cast_rounds(source) || !decimal_cast_keeps(target)) return std::nullopt;
  const auto* d = std::get_if<DataType::Decimal>(&e.data_type->v);
  if (d == nullptr) return std::nullopt;
  int32_t scale = d->scale.value_or(0);
  if (!d->precision) {
    const std::optional<DecimalDefault> meant = target_type_facts(source).default_decimal;
    if (!meant || meant->unbounded) return std::nullopt;
    scale = meant->scale;
  }
  if (visibly_integer(source, *e.expr, source_text)) return std::nullopt;
  return scale;
}

bool nullif_common_type(Dialect dialect) { return target_arithmetic_facts(dialect).nullif_common_type; }

namespace {

// A value whose class is a fraction's type (value_class.h): a decimal or
// float literal, an AVG, an operation holding one (2 * AVG(80)).
bool shown_fractional(Dialect dialect, const Expr& e, SourceText source) {
  return value_class(dialect, e, source).fraction();
}

// A NULLIF of an integer and a fraction.
bool integer_nullif_of_fraction(Dialect dialect, const Expr& e, SourceText source) {
  const auto* f = std::get_if<Expr::Function>(&under_signs(e).v);
  if (f == nullptr) return false;
  const FunctionCall& call = *f->call;
  if (call.args.size() != 2 || call.wildcard || call.over.has_value() ||
      !ascii_iequals(bare_name_text(call.name, source), "nullif"))
    return false;
  const FunctionArg& first = call.args.begin()[0];
  const FunctionArg& second = call.args.begin()[1];
  return !first.name && !second.name && visibly_integer(dialect, first.value, source) &&
         shown_fractional(dialect, second.value, source);
}

}  // namespace

bool nullif_division_fractional(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text) {
  return e.op.code == opcode::Divide && nullif_common_type(source) && !nullif_common_type(target) &&
         integer_quotient(source, e.op) == Quotient::Truncated &&
         (integer_nullif_of_fraction(source, *e.left, source_text) ||
          integer_nullif_of_fraction(source, *e.right, source_text));
}

bool nullif_division_unspelt(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text) {
  if (e.op.code != opcode::Divide || nullif_common_type(source) || !nullif_common_type(target) ||
      integer_quotient(source, e.op) != Quotient::Truncated || integer_quotient(target, e.op) != Quotient::Truncated)
    return false;
  return (integer_nullif_of_fraction(source, *e.left, source_text) &&
          visibly_integer(source, *e.right, source_text)) ||
         (integer_nullif_of_fraction(source, *e.right, source_text) && visibly_integer(source, *e.left, source_text));
}

bool branch_division_fractional(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text) {
  if (e.op.code != opcode::Divide || target_arithmetic_facts(source).branches_keep_their_class ||
      !target_arithmetic_facts(target).branches_keep_their_class || integer_quotient(source, e.op) != Quotient::Truncated)
    return false;
  const ValueClass left = value_class(source, *e.left, source_text);
  const ValueClass right = value_class(source, *e.right, source_text);
  if (!left.number() || !right.number() || (!left.fraction() && !right.fraction())) return false;
  // the target may take the integer branch of each as an integer
  return value_class(target, *e.left, source_text).may_be(ValueKind::Integer) &&
         value_class(target, *e.right, source_text).may_be(ValueKind::Integer);
}

bool branch_division_unspelt(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text) {
  if (e.op.code != opcode::Divide || !target_arithmetic_facts(source).branches_keep_their_class ||
      target_arithmetic_facts(target).branches_keep_their_class || integer_quotient(source, e.op) != Quotient::Truncated ||
      integer_quotient(target, e.op) == Quotient::Unknown)
    return false;
  const ValueClass left = value_class(source, *e.left, source_text);
  const ValueClass right = value_class(source, *e.right, source_text);
  if (!left.may_be(ValueKind::Integer) || !right.may_be(ValueKind::Integer)) return false;
  return (left.is(ValueKind::Several) && left.may_be_fraction()) ||
         (right.is(ValueKind::Several) && right.may_be_fraction());
}

bool division_fractional_for_target(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text) {
  return decimal_division_fractional(source, target, e) || nullif_division_fractional(source, target, e, source_text) ||
         branch_division_fractional(source, target, e, source_text);
}

bool numeric_type(Dialect dialect, const DataType& type, SourceText source) {
  if (std::holds_alternative<DataType::Decimal>(type.v)) return true;
  const std::optional<DataType> meant = affinity_type(dialect, type, source);
  return meant && std::holds_alternative<DataType::Decimal>(meant->v);
}

bool decimal_cast_of_integer(Dialect source, Dialect target, const Expr::Cast& e, SourceText source_text) {
  return !e.try_cast && decimal_cast_keeps(source) && decimal_cast_rounds(target) &&
         numeric_type(source, *e.data_type, source_text) && visibly_integer(source, *e.expr, source_text);
}

std::optional<int32_t> decimal_text_scale(Dialect source, Dialect target, const Expr& operand) {
  const DataType::Decimal* d = decimal_cast(operand);
  // NULL's text is NULL in both
  if (d == nullptr || !decimal_cast_rounds(source) || !decimal_cast_keeps(target) ||
      is_null_literal(*std::get_if<Expr::Cast>(&operand.v)->expr))
    return std::nullopt;
  int32_t scale = d->scale.value_or(0);
  if (!d->precision) {
    const std::optional<DecimalDefault> meant = target_type_facts(source).default_decimal;
    if (!meant || meant->unbounded) return std::nullopt;
    scale = meant->scale;
  }
  if (scale < 0) return std::nullopt;
  if (scale == 0) {
    // the target's text of a whole number is its own ('7'); of a fraction,
    // its rounding to none is a float whose text has a point ('123.0' of
    // sqlite's ROUND(123.4, 0)), where the source's is '123'
    const auto* l = std::get_if<Expr::Literal>(&under_signs(*std::get_if<Expr::Cast>(&operand.v)->expr).v);
    if (l == nullptr || (!std::holds_alternative<LiteralKind::Decimal>(l->literal.kind.v) &&
                         !std::holds_alternative<LiteralKind::Float>(l->literal.kind.v) &&
                         !std::holds_alternative<LiteralKind::String>(l->literal.kind.v)))
      return std::nullopt;
  }
  return scale;
}

bool decimal_text_by_printf(const Expr::Cast& e, int32_t scale, SourceText source_text) {
  const auto* l = std::get_if<Expr::Literal>(&under_signs(*e.expr).v);
  // 7.5 is a Float of the tree; an exponent is no digit below
  const bool string = l != nullptr && std::holds_alternative<LiteralKind::String>(l->literal.kind.v);
  if (l == nullptr || (!std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) &&
                       !std::holds_alternative<LiteralKind::Decimal>(l->literal.kind.v) &&
                       !std::holds_alternative<LiteralKind::Float>(l->literal.kind.v) && !string))
    return false;
  std::string_view text = literal_text(l->literal, source_text);
  if (string) {
    // a string of a number the casts of both engines read alike: '123.4'
    // (its sign under the quotes, not in front of them)
    if (text.size() < 3 || text.front() != '\'' || text.back() != '\'' || &under_signs(*e.expr) != e.expr.get())
      return false;
    text = text.substr(1, text.size() - 2);
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  }
  const size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  if ((!whole.empty() && !small_integer_text(whole)) || (!fraction.empty() && !small_integer_text(fraction)) ||
      (whole.empty() && fraction.empty()))
    return false;
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  const auto* d = std::get_if<DataType::Decimal>(&e.data_type->v);
  const int32_t precision = d != nullptr && d->precision ? *d->precision : scale + 15;
  const auto digits = static_cast<int32_t>(whole.size());
  // digits past a scale of 0 are the ROUND's the operand is written with
  // (DecimalCastRounded), whose tie is a half, exact in a double: the printf
  // writes the whole number it gives; past another scale a double's tie
  // (2.675) is no decimal's
  return (static_cast<int32_t>(fraction.size()) <= scale || scale == 0) && digits <= precision - scale &&
         digits + scale <= 15;
}

bool decimal_division_fractional(Dialect source, Dialect target, const Expr::BinaryOp& e) {
  return e.op.code == opcode::Divide && decimal_cast_rounds(source) &&
         decimal_cast_keeps(target) && (decimal_cast(*e.left) != nullptr || decimal_cast(*e.right) != nullptr);
}

bool literal_zero(const Expr& e, SourceText source) {
  // a sign of zero is zero: 5 / -0 and 5 / -(0) divide by it
  const auto* l = std::get_if<Expr::Literal>(&under_signs(e).v);
  if (l == nullptr) return false;
  const LiteralKind& k = l->literal.kind;
  if (!std::holds_alternative<LiteralKind::Integer>(k.v) && !std::holds_alternative<LiteralKind::Float>(k.v) &&
      !std::holds_alternative<LiteralKind::Decimal>(k.v))
    return false;
  const Span s = l->literal.meta.span;
  if (is_unknown(s) || s.end > source.size() || s.start >= s.end) return false;
  bool zero = false;
  for (const char c : source.substr(s.start, s.end - s.start)) {
    if (c == 'e' || c == 'E') break;  // the exponent of a zero says nothing
    if (c == '0') zero = true;
    else if (c != '.') return false;
  }
  return zero;
}

const DataType* truncating_cast_type(Dialect source, Dialect target) {
  static const DataType INTEGER_TYPE{DataType::Integer{IntegerSpelling::Integer, std::nullopt, Meta{}}};
  return target_arithmetic_facts(source).integer_division_of_any_number && target_arithmetic_facts(target).integer_cast_truncates
             ? &INTEGER_TYPE
             : nullptr;
}

namespace {

// The widths of a division's float operands as the source reads them: 4
// or 8 of each float, 0 of a number that is no float; nothing where the
// text shows no float, or an operand no number.
struct FloatOperands {
  uint8_t left;
  uint8_t right;
};

// The operations whose float an engine computes in a width by its rule of
// float4_arithmetic: the arithmetic but the remainder, and the comparisons.
bool float_width_operation(OperatorCode op) {
  switch (op.code) {
    case opcode::Divide: case opcode::Plus: case opcode::Minus: case opcode::Multiply: case opcode::Eq:
    case opcode::NotEq: case opcode::Lt: case opcode::LtEq: case opcode::Gt: case opcode::GtEq:
      return true;
    default: return false;
  }
}

// Whether `e` is a cast to a float's type or a name (FLOAT4) under signs:
// of the forms whose float has a width (value_class.h), the one a sum, a
// product or a comparison of a 4-byte float shows (CAST(7 AS REAL) * 0.1);
// a literal's float is of 8 bytes, and a DATE's literal no float.
bool float_cast_under_signs(const Expr& e) {
  const Expr* at = &e;
  while (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) at = u->expr.get();
  const auto* c = std::get_if<Expr::Cast>(&at->v);
  if (c == nullptr) return false;
  const auto& t = c->data_type->v;
  return std::holds_alternative<DataType::Real>(t) || std::holds_alternative<DataType::Float>(t) ||
         std::holds_alternative<DataType::Double>(t) || std::holds_alternative<DataType::UserDefined>(t);
}

// Whether `e` is NULL whatever its type: a NULL under signs and casts
// (+ - CAST(NULL AS REAL)), whose quotient is NULL in every width.
bool null_whatever_the_type(const Expr& e) {
  const Expr* at = &e;
  for (int depth = 0; depth < 16; ++depth) {
    if (const auto* u = std::get_if<Expr::UnaryOp>(&at->v);
        u != nullptr && (u->op == UnaryOperator::Minus || u->op == UnaryOperator::Plus)) {
      at = u->expr.get();
    } else if (const auto* c = std::get_if<Expr::Cast>(&at->v)) {
      at = c->expr.get();
    } else {
      const auto* l = std::get_if<Expr::Literal>(&at->v);
      return l != nullptr && std::holds_alternative<LiteralKind::Null>(l->literal.kind.v);
    }
  }
  return false;
}

std::optional<FloatOperands> float_operands(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                            SourceText source_text) {
  if (!may_cast_float_operand(e)) return std::nullopt;
  if ((target_arithmetic_facts(source).float4_arithmetic == Float4Arithmetic::Never &&
       target_arithmetic_facts(target).float4_arithmetic == Float4Arithmetic::Never))
    return std::nullopt;
  // one float of a shown width at least, or nothing: most divisions' operands show none
  if (!may_show_float_width(*e.left, source_text) && !may_show_float_width(*e.right, source_text))
    return std::nullopt;
  if (null_whatever_the_type(*e.left) || null_whatever_the_type(*e.right)) return std::nullopt;
  const ValueClass l = value_class(source, *e.left, source_text);
  if (!l.number()) return std::nullopt;
  const ValueClass r = value_class(source, *e.right, source_text);
  if (!r.number() || (!l.is(ValueKind::Float) && !r.is(ValueKind::Float))) return std::nullopt;
  if ((l.is(ValueKind::Float) && l.width == 0) || (r.is(ValueKind::Float) && r.width == 0)) return std::nullopt;
  return FloatOperands{l.is(ValueKind::Float) ? l.width : uint8_t{0}, r.is(ValueKind::Float) ? r.width : uint8_t{0}};
}

// The bytes of the float in which `dialect`'s engine divides such operands.
uint8_t quotient_width(Dialect dialect, FloatOperands f) {
  switch (target_arithmetic_facts(dialect).float4_arithmetic) {
    case Float4Arithmetic::Never: return 8;
    case Float4Arithmetic::WithAnyNumber: return (f.left == 4 || f.right == 4) && f.left != 8 && f.right != 8 ? 4 : 8;
    case Float4Arithmetic::OfTwo: return f.left == 4 && f.right == 4 ? 4 : 8;
  }
  return 8;
}

// The types the operands are cast to so that the target divides them in
// the source's width: at most one of the two.
struct FloatCasts {
  const DataType* left = nullptr;
  const DataType* right = nullptr;
};

FloatCasts float_casts_of(Dialect source, Dialect target, FloatOperands f) {
  const uint8_t meant = quotient_width(source, f);
  const Float4Arithmetic read = target_arithmetic_facts(target).float4_arithmetic;
  if (meant == 4 && read == Float4Arithmetic::OfTwo) {
    // the target's two 4-byte floats: the left one is, the right one cast
    if (f.left == 4) return FloatCasts{nullptr, &REAL_TYPE};
    // the right one is, the left one cast (duckdb's 15 / CAST(2 AS REAL))
    if (f.right == 4) return FloatCasts{&REAL_TYPE, nullptr};
    return {};
  }
  // an 8-byte float's quotient where the target's would be a 4-byte one:
  // the right operand made a double makes it a double's
  if (meant == 8 && read == Float4Arithmetic::WithAnyNumber && quotient_width(target, f) == 4)
    return FloatCasts{nullptr, &DOUBLE_PRECISION_TYPE};
  return {};
}

FloatCasts float_division_casts(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text) {
  if (source == target) return {};
  const std::optional<FloatOperands> f = float_operands(source, target, e, source_text);
  return f ? float_casts_of(source, target, *f) : FloatCasts{};
}

}  // namespace

bool float_division_otherwise(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text) {
  if (source == target || e.op.code != opcode::Divide) return false;
  const std::optional<FloatOperands> f = float_operands(source, target, e, source_text);
  if (!f || quotient_width(source, *f) == quotient_width(target, *f)) return false;
  const FloatCasts casts = float_casts_of(source, target, *f);
  return casts.left == nullptr && casts.right == nullptr;
}

const DataType* float_division_left_cast(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                         SourceText source_text) {
  return float_division_casts(source, target, e, source_text).left;
}

bool integer_operand_cast(Dialect source, Dialect target, const Expr::BinaryOp& e, const Expr& operand,
                          SourceText source_text) {
  // (most operations are no division of a call)
  if (e.op.code != opcode::Divide || !std::holds_alternative<Expr::Function>(under_signs(operand).v) ||
      source == target || integer_quotient(source, e.op) != Quotient::Truncated ||
      (target_arithmetic_facts(target).truncated_division != TruncatedDivision::Slash &&
       target_arithmetic_facts(target).truncated_division != TruncatedDivision::SlashSlash))
    return false;
  const Expr& other = &operand == e.left.get() ? *e.right : *e.left;
  // the target's reading of the text written: the integer casts of a
  // source of one integer type are the target's BIGINT (IntegerAsBigint),
  // whose SUM postgres makes a numeric, though a SUM of the tree's INTEGER
  // would be a BIGINT there
  const auto* call = std::get_if<Expr::Function>(&under_signs(operand).v);
  const bool sum_of_bigint = target_type_facts(source).one_integer_type &&
                             target_arithmetic_facts(target).integer_sum == IntegerSum::BelowBigint &&
                             ascii_iequals(bare_name_text(call->call->name, source_text), "sum");
  return visibly_integer(source, operand, source_text) &&
         (sum_of_bigint || !visibly_integer(target, operand, source_text)) && visibly_integer(source, other, source_text);
}

bool may_cast_float_operand(const Expr::BinaryOp& e) {
  // the widths differ only where one operand is of 4 bytes: of an operation
  // but a division (most are of columns and literals) a float's cast
  return e.op.code == opcode::Divide ||
         (float_width_operation(e.op) && (float_cast_under_signs(*e.left) || float_cast_under_signs(*e.right)));
}

const DataType* float_operation_right_cast(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                           SourceText source_text) {
  if (e.op.code == opcode::Divide) return nullptr;
  return float_division_casts(source, target, e, source_text).right;
}

std::optional<DivisionForm> division_for_target(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                                SourceText source_text) {
  const Quotient meant = integer_quotient(source, e.op);
  if (meant == Quotient::Unknown || source == target) return std::nullopt;
  // a quotient of floats in the source's width
  const FloatCasts floats = float_division_casts(source, target, e, source_text);
  if (floats.right != nullptr) return DivisionForm{BinaryOperator{BinaryOperator::Divide{}}, floats.right};
  // the left operand cast (an operand row, expr_operator_forms.cpp), the
  // operator and the right one as they stand
  if (floats.left != nullptr) return std::nullopt;
  if (division_fractional_for_target(source, target, e, source_text)) return division_form(target, Quotient::Fractional);
  std::optional<DivisionForm> form = division_form(target, meant);
  if (!form) return std::nullopt;
  // the target's reading of the source's operator, where it is the same
  // spelling, already means the same
  if (form->op.code == e.op.code && !form->cast_right) {
    if (form->op.code != opcode::IntegerDivide || form->op.spelling == e.op.spelling) return std::nullopt;
  }
  // duckdb's `/` is fractional whatever its operands' types (a DECIMAL's
  // quotient is a DOUBLE there too): the target's fractional division
  // keeps it for columns as for literals
  if (meant == Quotient::Fractional && fractional_whatever_the_types(source)) return form;
  if (!visibly_integer(source, *e.left, source_text) || !visibly_integer(source, *e.right, source_text))
    return std::nullopt;
  return form;
}


bool integer_division_unspelt(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text) {
  if (source == target || e.op.code != opcode::IntegerDivide) return false;
  const Quotient meant = integer_quotient(source, e.op);
  if (meant != Quotient::Truncated) return false;
  const std::optional<DivisionForm> form = division_form(target, meant);
  if (!form) return false;
  // the target reads the same spelling with the same meaning
  if (form->op.code == opcode::IntegerDivide && !form->cast_right && form->op.spelling == e.op.spelling) return false;
  return !visibly_integer(source, *e.left, source_text) || !visibly_integer(source, *e.right, source_text);
}

bool quotient_unspelt(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text) {
  if (source == target || !divides(e.op)) return false;
  const FloatCasts floats = float_division_casts(source, target, e, source_text);
  if (floats.right != nullptr || floats.left != nullptr) return false;
  const Quotient meant = division_fractional_for_target(source, target, e, source_text)
                             ? Quotient::Fractional
                             : integer_quotient(source, e.op);
  if (meant == Quotient::Unknown || division_form(target, meant)) return false;
  const Quotient read = integer_quotient(target, e.op);
  return read != Quotient::Unknown && read != meant && visibly_integer(source, *e.left, source_text) &&
         visibly_integer(source, *e.right, source_text);
}

}  // namespace korvel
