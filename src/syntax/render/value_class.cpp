// The class of the value an engine computes for an expression (value_class.h).
#include "syntax/render/value_class.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "syntax/ast/call.h"
#include "syntax/ast/expr_payloads.h"
#include "syntax/match.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/type_meanings.h"
#include "syntax/render/type_word_class.h"
#include "syntax/stack_guard.h"
#include "syntax/vocab/ascii.h"

namespace korvel {
namespace {

// How far down the operands the class is looked for: past it a long chain's
// class is not looked into again for every link (Unknown).
constexpr int DEPTH = 24;

ValueClass of(ValueKind k, uint8_t width = 0, int16_t scale = -1) { return ValueClass{k, width, scale, 0}; }

std::string_view span_text(Span s, SourceText source) {
  if (is_unknown(s) || s.end > source.size() || s.start >= s.end) return {};
  return source.substr(s.start, s.end - s.start);
}

ValueClass literal_class(Dialect dialect, const Literal& l, SourceText source) {
  const TargetFacts& engine = target_facts(dialect);
  const TargetReadingFacts& reading = target_reading_facts(dialect);
  const TargetArithmeticFacts& facts = target_arithmetic_facts(dialect);
  const std::string_view text = span_text(l.meta.span, source);
  return match(
      l.kind.v,
      [&](const LiteralKind::Integer&) {
        if (engine.hex_literals_are_bytes && text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
          return of(ValueKind::Bytes);
        const bool narrow = small_integer_text(text) ? int32_text(text) : text.size() <= 9;
        // past 64 bits sqlite's literal is a REAL (9223372036854775808 too)
        if (reading.wide_integer_is_float && text.size() >= 19 &&
            (text.size() > 19 || text > std::string_view("9223372036854775807")) &&
            text.find_first_not_of("0123456789") == std::string_view::npos)
          return of(ValueKind::Float, 8);
        return of(ValueKind::Integer, reading.integer_literals_32_bit && narrow ? 4 : 8);
      },
      [&](const LiteralKind::Float&) {
        // the tree's Float is any number with a point or an exponent
        bool exponent = false;
        size_t point = std::string_view::npos;
        for (size_t i = 0; i < text.size(); ++i) {
          if (text[i] == 'e' || text[i] == 'E') exponent = true;
          if (text[i] == '.' && point == std::string_view::npos) point = i;
        }
        if (exponent) return facts.exponent_literals_exact ? of(ValueKind::Decimal) : of(ValueKind::Float, 8);
        if (facts.branches_keep_their_class) return of(ValueKind::Float, 8);  // sqlite's 2.5 is a REAL
        const int16_t scale = point == std::string_view::npos ? 0 : static_cast<int16_t>(text.size() - point - 1);
        return of(ValueKind::Decimal, 0, scale);
      },
      [&](const LiteralKind::Decimal&) {
        if (facts.branches_keep_their_class) return of(ValueKind::Float, 8);
        const size_t point = text.find('.');
        return of(ValueKind::Decimal, 0,
                  point == std::string_view::npos ? int16_t{0} : static_cast<int16_t>(text.size() - point - 1));
      },
      [&](const LiteralKind::String&) {
        if (!text.empty() && (text[0] == 'x' || text[0] == 'X')) return of(ValueKind::Bytes);
        return of(ValueKind::Text);
      },
      [](const LiteralKind::Boolean&) { return of(ValueKind::Boolean); },
      [](const LiteralKind::Null&) { return of(ValueKind::Null); },
      [](const LiteralKind::Date&) { return of(ValueKind::Time); },
      [](const LiteralKind::Time&) { return of(ValueKind::Time); },
      [](const LiteralKind::Timestamp&) { return of(ValueKind::Time); },
      [&](const LiteralKind::BitString& b) {
        // mysql's b'101' too; sqlite's X'41' is a blob, postgres's a bit string
        return engine.hex_literals_are_bytes || (b.radix == BitStringRadix::Hex && reads_hex_as_bytes(dialect))
                   ? of(ValueKind::Bytes)
                   : of(ValueKind::Unknown);
      },
      [](const auto&) { return of(ValueKind::Unknown); });
}

// The class of a cast to `t`: the class of values the engine means by the
// type word (type_word_class.h), a decimal's scale where it is written.
ValueClass type_class(Dialect dialect, const DataType& t, const ValueClass& operand, SourceText source) {
  const TypeWordClass word = type_word_class(dialect, t, source);
  switch (word.kind) {
    case WordClass::Integer: return of(ValueKind::Integer, word.width);
    case WordClass::Float: return of(ValueKind::Float, word.width);
    case WordClass::Decimal: {
      const auto* d = std::get_if<DataType::Decimal>(&t.v);
      return of(ValueKind::Decimal, 0,
                d != nullptr && d->precision ? static_cast<int16_t>(d->scale.value_or(0)) : int16_t{-1});
    }
    // sqlite's NUMERIC affinity keeps a number as it is, and makes one of
    // what it reads otherwise (BOOLEAN, DECIMAL, STRING alike); its NULL is
    // taken as its INTEGER's, which other engines write it as
    // (DecimalOfInteger)
    case WordClass::Numeric:
      if (operand.is(ValueKind::Null)) return of(ValueKind::Integer);
      return operand.number() ? operand : of(ValueKind::Unknown);
    case WordClass::Text: return of(ValueKind::Text);
    case WordClass::Bytes: return of(ValueKind::Bytes);
    case WordClass::Boolean: return of(ValueKind::Boolean);
    case WordClass::Time: return of(ValueKind::Time);
    case WordClass::Unknown: break;
  }
  return of(ValueKind::Unknown);
}

// The class of values that are one of `parts`: their kind where they share
// it, else Several where the engine keeps each branch's value, else the
// common type of numbers (an integer and a decimal are a decimal, a float
// beside either a float), or Unknown. NULLs take the others' class; so does
// a string literal where the engine unifies the branches (postgres's literal
// of unknown type, duckdb's string literal: typeof(CASE WHEN c THEN '7'
// ELSE 2 END) is an integer in both, text in sqlite). The branches' kinds
// are kept in `branches` of the unified class too, for the rows that ask
// what each branch was (a branch's text).
class Branches {
 public:
  explicit Branches(Dialect dialect)
      : keep_(target_arithmetic_facts(dialect).branches_keep_their_class),
        text_(target_arithmetic_facts(dialect).string_branch_makes_text) {}
  void add(const ValueClass& c, bool string_literal = false) {
    if (c.kind == ValueKind::Null) return;
    if (string_literal && text_) string_literal = false;
    if (string_literal && !keep_) {
      strings_ = true;
      return;
    }
    // (sqlite's arithmetic reads '7' as 7; its branch gives the text)
    if (string_literal) return add(of(ValueKind::Text));
    if (c.kind == ValueKind::Float) float_width_ = c.width == 0 || float_width_ < 0 ? -1 : std::max<int>(float_width_, c.width);
    if (!any_) {
      any_ = true;
      one_ = c;
      mask_ = mask_of(c);
      return;
    }
    mask_ |= mask_of(c);
    if (one_.kind == c.kind && one_.kind != ValueKind::Several) {
      if (one_.width != c.width) one_.width = 0;
      if (one_.scale != c.scale) one_.scale = -1;
      return;
    }
    differ_ = true;
  }
  ValueClass result() const {
    if (!any_) return of(strings_ ? ValueKind::Text : ValueKind::Null);
    if (!differ_ && one_.kind != ValueKind::Several) return one_;
    const unsigned numbers = bit(ValueKind::Integer) | bit(ValueKind::Decimal) | bit(ValueKind::Float);
    if (mask_ & bit(ValueKind::Unknown)) return of(ValueKind::Unknown);
    const auto branches = static_cast<uint16_t>(mask_);
    if (keep_) return ValueClass{ValueKind::Several, 0, -1, branches};
    if ((mask_ & ~numbers) != 0) return of(ValueKind::Unknown);
    // (a float of 8 bytes beside integers and decimals makes every engine's
    // common type its double: postgres's CASE of a DOUBLE PRECISION and 2.5;
    // of a REAL mysql's is a DOUBLE, postgres's and duckdb's a REAL)
    if (mask_ & bit(ValueKind::Float))
      return ValueClass{ValueKind::Float, static_cast<uint8_t>(float_width_ == 8 ? 8 : 0), -1, branches};
    return ValueClass{ValueKind::Decimal, 0, -1, branches};
  }

 private:
  static unsigned bit(ValueKind k) { return 1u << static_cast<unsigned>(k); }
  static unsigned mask_of(const ValueClass& c) { return c.kind == ValueKind::Several ? c.branches : bit(c.kind); }
  bool keep_;
  bool text_;
  bool strings_ = false;
  bool any_ = false;
  bool differ_ = false;
  // the widest float branch's bytes, -1 where one's are not known
  int float_width_ = 0;
  ValueClass one_{};
  unsigned mask_ = 0;
};

// The class of an arithmetic operation of two numbers: the wider class of
// the two, as every engine's arithmetic makes it (an integer and a decimal
// are a decimal, a float with either a float).
ValueClass arithmetic_class(const ValueClass& a, const ValueClass& b) {
  if (a.kind == ValueKind::Null || b.kind == ValueKind::Null) return of(ValueKind::Null);
  if (a.kind == ValueKind::Several || b.kind == ValueKind::Several) {
    // each branch with the other operand: several again, as the branch taken
    unsigned mask = 0;
    for (const ValueClass* c : {&a, &b})
      mask |= c->kind == ValueKind::Several ? c->branches : 1u << static_cast<unsigned>(c->kind);
    if ((mask & ~((1u << 1) | (1u << 2) | (1u << 3))) != 0) return of(ValueKind::Unknown);
    return ValueClass{ValueKind::Several, 0, -1, static_cast<uint16_t>(mask)};
  }
  if (!a.number() || !b.number()) return of(ValueKind::Unknown);
  if (a.is(ValueKind::Float) || b.is(ValueKind::Float)) return of(ValueKind::Float);
  if (a.is(ValueKind::Decimal) || b.is(ValueKind::Decimal)) return of(ValueKind::Decimal);
  return of(ValueKind::Integer);
}

ValueClass class_at(Dialect dialect, const Expr& e, SourceText source, int depth, const StackGuard& guard);

// The aggregates of one argument whose class aggregate_class gives.
bool is_aggregate_name(std::string_view name) {
  return ascii_iequals(name, "sum") || ascii_iequals(name, "min") || ascii_iequals(name, "max") ||
         ascii_iequals(name, "total");
}

// The class of an aggregate `name` of one argument of class `arg`, by each
// engine's result type (postgres's pg_typeof, duckdb's and sqlite's typeof):
// MIN and MAX their argument's; SUM of integers an integer (sqlite, duckdb's
// HUGEINT), in postgres a BIGINT of integers below it and a numeric of a
// BIGINT, mysql's a DECIMAL; SUM of decimals a decimal, of floats a float;
// sqlite's TOTAL a float. (COUNT and AVG are asked before.)
ValueClass aggregate_class(Dialect dialect, std::string_view name, const ValueClass& arg) {
  if (ascii_iequals(name, "min") || ascii_iequals(name, "max")) return arg;
  if (ascii_iequals(name, "total")) return of(ValueKind::Float, 8);
  if (arg.is(ValueKind::Decimal)) return of(ValueKind::Decimal, 0, arg.scale);
  // (a float's width is the engine's: postgres's SUM of a real is one, duckdb's a double)
  if (arg.is(ValueKind::Float)) return of(ValueKind::Float);
  // (a truth value is the integer 1 or 0 where the engine's booleans are:
  // sqlite's SUM(1 < 2) is the integer 1)
  const bool integer_truth =
      arg.is(ValueKind::Boolean) && target_arithmetic_facts(dialect).boolean_text == BooleanText::Number;
  if (!arg.is(ValueKind::Integer) && !integer_truth) return of(ValueKind::Unknown);
  switch (target_arithmetic_facts(dialect).integer_sum) {
    case IntegerSum::Integer: return of(ValueKind::Integer);
    case IntegerSum::BelowBigint:
      if (arg.width == 0) return of(ValueKind::Unknown);
      return arg.width < 8 ? of(ValueKind::Integer, 8) : of(ValueKind::Decimal, 0, 0);
    case IntegerSum::Unknown: return of(ValueKind::Decimal, 0, 0);
  }
  return of(ValueKind::Unknown);
}

ValueClass function_class(Dialect dialect, const FunctionCall& call, SourceText source, int depth,
                          const StackGuard& guard) {
  const std::string_view name = bare_name_text(call.name, source);
  if (name.empty() || call.within_group.has_value()) return of(ValueKind::Unknown);
  if (ascii_iequals(name, "avg")) {
    // a fraction in every engine: postgres's numeric of integers and
    // decimals, the others' double
    if (!target_arithmetic_facts(dialect).average_exact || call.args.size() != 1) return of(ValueKind::Float);
    const ValueClass arg = class_at(dialect, call.args.begin()[0].value, source, depth, guard);
    return arg.is(ValueKind::Integer) || arg.is(ValueKind::Decimal) ? of(ValueKind::Decimal) : of(ValueKind::Float);
  }
  if (is_aggregate_name(name)) {
    if (call.args.size() != 1 || call.wildcard || call.args.begin()[0].name || call.args.begin()[0].variadic)
      return of(ValueKind::Unknown);
    return aggregate_class(dialect, name, class_at(dialect, call.args.begin()[0].value, source, depth, guard));
  }
  const bool coalesce = ascii_iequals(name, "coalesce") || ascii_iequals(name, "ifnull");
  const bool nullif = ascii_iequals(name, "nullif");
  if ((!coalesce && !nullif) || call.wildcard || call.over.has_value() || call.args.size() == 0)
    return of(ValueKind::Unknown);
  for (const FunctionArg& arg : call.args)
    if (arg.name || arg.variadic) return of(ValueKind::Unknown);
  // NULLIF gives its first argument, in the common type of both where the
  // engine's NULLIF takes it (postgres)
  const uint32_t looked = nullif && !nullif_common_type(dialect) ? 1 : call.args.size();
  if (nullif && looked == 1) return class_at(dialect, call.args.begin()[0].value, source, depth, guard);
  Branches branches(dialect);
  const bool keep = target_arithmetic_facts(dialect).branches_keep_their_class;
  for (uint32_t i = 0; i < looked; ++i) {
    const Expr& arg = call.args.begin()[i].value;
    branches.add(class_at(dialect, arg, source, depth, guard), is_unresolved_string(dialect, arg, source));
    // the branch a COALESCE takes where it is never NULL: the later ones
    // are no value of it where each is its own (sqlite's COALESCE(7.5, 1)
    // is 7.5), only of the common type elsewhere
    if (keep && coalesce && never_null_literal(arg)) break;
  }
  return branches.result();
}

}  // namespace

bool branching_form(const Expr& e, SourceText source) {
  if (std::holds_alternative<Expr::Case>(e.v)) return true;
  const auto* f = std::get_if<Expr::Function>(&e.v);
  if (f == nullptr) return false;
  const std::string_view name = bare_name_text(f->call->name, source);
  return ascii_iequals(name, "coalesce") || ascii_iequals(name, "ifnull") || ascii_iequals(name, "nullif");
}

bool nullif_form(const Expr& e, SourceText source) {
  const auto* f = std::get_if<Expr::Function>(&e.v);
  return f != nullptr && ascii_iequals(bare_name_text(f->call->name, source), "nullif");
}

bool float_widened_by_branches(Dialect source, Dialect keeps, Dialect widens, const Expr& e, SourceText source_text) {
  const TargetArithmeticFacts& k = target_arithmetic_facts(keeps);
  if (k.branches_keep_their_class || k.float4_arithmetic == Float4Arithmetic::Never ||
      target_arithmetic_facts(widens).branches_keep_their_class || !branching_form(e, source_text) ||
      nullif_form(e, source_text))
    return false;
  // (a literal the widening engine's double: its common type's, as every
  // engine's common type of two floats is the wider)
  bool narrow = false, wide = false;
  const bool other = any_branch(e, [&](const Expr& b) {
    const Expr* at = &b;
    while (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) {
      if (u->op != UnaryOperator::Minus && u->op != UnaryOperator::Plus) return true;
      at = u->expr.get();
    }
    const auto* l = std::get_if<Expr::Literal>(&at->v);
    if (l != nullptr && std::holds_alternative<LiteralKind::Null>(l->literal.kind.v)) return false;
    const bool cast = std::holds_alternative<Expr::Cast>(at->v);
    if (!cast && l == nullptr) return true;
    const ValueClass c = value_class(cast ? source : keeps, b, source_text);
    if (c.is(ValueKind::Float) && c.width == 4) return !(narrow = true);
    const ValueClass there = value_class(widens, b, source_text);
    if (!cast && there.is(ValueKind::Float) && there.width == 8) wide = true;
    // (the keeping engine's string literal takes the float's type)
    return !(c.is(ValueKind::Integer) || c.is(ValueKind::Decimal) ||
             (l != nullptr && std::holds_alternative<LiteralKind::String>(l->literal.kind.v)));
  });
  return !other && narrow && wide;
}

const DataType* decimal_of_string_branches(Dialect source, Dialect target, const Expr& operand,
                                           SourceText source_text) {
  const std::optional<DecimalDefault>& kept = target_type_facts(target).default_decimal;
  const TargetArithmeticFacts& s = target_arithmetic_facts(source);
  if (s.branches_keep_their_class || s.integer_text_cast != IntegerTextCast::AnyNumber || !s.decimal_casts_round ||
      target_arithmetic_facts(target).branches_keep_their_class || !kept || !kept->unbounded ||
      !branching_form(operand, source_text) || nullif_form(operand, source_text))
    return nullptr;
  const DataType* type = nullptr;
  int32_t precision = 0, scale = 0;
  bool literals = false;
  // (an integer literal, which the DECIMAL holds within its digits before
  // the point: 123456 beside a DECIMAL(5,2) widens it)
  int64_t most = 0;
  bool most_seen = false;
  const bool other = any_branch(operand, [&](const Expr& b) {
    const auto* l = std::get_if<Expr::Literal>(&b.v);
    if (l != nullptr && std::holds_alternative<LiteralKind::Null>(l->literal.kind.v)) return false;
    // (a string's, not bytes': X'41')
    if (l != nullptr && std::holds_alternative<LiteralKind::String>(l->literal.kind.v))
      return !(literals = span_text(l->literal.meta.span, source_text).starts_with("'"));
    if (const auto* n = std::get_if<Expr::Literal>(&under_signs(b).v);
        n != nullptr && std::holds_alternative<LiteralKind::Integer>(n->literal.kind.v)) {
      const std::optional<int64_t> v = small_integer_value(b, source_text);
      if (!v || *v <= -(int64_t{1} << 53) || *v >= (int64_t{1} << 53)) return true;
      most = std::max(most, *v < 0 ? -*v : *v);
      most_seen = true;
      return !(literals = true);
    }
    // (a cast to DECIMAL(p, s) of a scale, one type in every branch; of no
    // precision, the engine's default's)
    const auto* c = std::get_if<Expr::Cast>(&b.v);
    const auto* d = c != nullptr && !c->try_cast ? std::get_if<DataType::Decimal>(&c->data_type->v) : nullptr;
    // (of a boolean, which another engine casts to no DECIMAL)
    if (d == nullptr || shows_boolean(*c->expr)) return true;
    const std::optional<DecimalDefault>& meant = target_type_facts(source).default_decimal;
    if (!d->precision && (!meant || meant->unbounded)) return true;
    const int32_t p = d->precision ? int32_t(*d->precision) : meant->precision;
    const int32_t s = d->precision ? int32_t(d->scale.value_or(0)) : meant->scale;
    if (s == 0) return true;
    if (type != nullptr) return precision != p || scale != s;
    type = c->data_type.get();
    precision = p;
    scale = s;
    return false;
  });
  if (other || !literals || type == nullptr) return nullptr;
  // (beside integers, where the text shows the DECIMAL's cast is the branch
  // taken, its own text is the same in both)
  if (const Expr* taken = taken_branch(operand, source_text);
      most_seen && taken != nullptr && std::holds_alternative<Expr::Cast>(taken->v))
    return nullptr;
  int64_t limit = 1;
  for (int32_t i = 0; i < precision - scale && limit <= most; ++i) limit *= 10;
  return most < limit ? type : nullptr;
}

bool plain_coalesce(const FunctionCall& call, SourceText source) {
  if (call.quantifier || call.wildcard || call.filter || call.over || !call.order_by.empty()) return false;
  const std::string_view name = bare_name_text(call.name, source);
  if (!ascii_iequals(name, "coalesce") && !ascii_iequals(name, "ifnull")) return false;
  for (const FunctionArg& arg : call.args)
    if (arg.name || arg.variadic) return false;
  return true;
}

namespace {

ValueClass class_at(Dialect dialect, const Expr& e, SourceText source, int depth, const StackGuard& guard) {
  if (depth > DEPTH || !guard.ok()) return of(ValueKind::Unknown);
  // the integer walk first: it goes down long chains in a loop, its answers
  // kept; not of a form whose branches an engine gives as they are, where a
  // string its arithmetic reads as an integer is a branch of text
  const bool integer = (!target_arithmetic_facts(dialect).branches_keep_their_class || !branching_form(e, source)) &&
                       visibly_integer(dialect, e, source, guard);
  if (integer) {
    // a literal's, a sign's and a cast's width is looked for below
    const auto* l = std::get_if<Expr::Literal>(&e.v);
    if (l != nullptr && std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v))
      return literal_class(dialect, l->literal, source);
    if (!std::holds_alternative<Expr::Cast>(e.v) && !std::holds_alternative<Expr::UnaryOp>(e.v))
      return of(ValueKind::Integer);
  }
  ++depth;
  return match(
      e.v, [&](const Expr::Literal& l) { return literal_class(dialect, l.literal, source); },
      [&](const Expr::Cast& c) {
        if (c.try_cast) return of(ValueKind::Unknown);
        if (const std::optional<ValueClass> n = numeric_of_string(dialect, c, source)) return *n;
        const ValueClass t = type_class(dialect, *c.data_type, class_at(dialect, *c.expr, source, depth, guard), source);
        // a type word the engine reads as an integer (duckdb's TINYINT);
        // text its arithmetic reads as one stays text (CAST('7' AS TEXT)),
        // and bytes bytes (CAST('7' AS BLOB): blob_numbers.h)
        return integer && !t.is(ValueKind::Integer) && !t.is(ValueKind::Text) && !t.is(ValueKind::Bytes)
                   ? of(ValueKind::Integer)
                   : t;
      },
      [&](const Expr::UnaryOp& u) {
        if (u.op == UnaryOperator::Not) return of(ValueKind::Boolean);
        if (u.op == UnaryOperator::BitwiseNot) return of(ValueKind::Integer);
        if (u.op != UnaryOperator::Minus && u.op != UnaryOperator::Plus) return of(ValueKind::Unknown);
        // (sqlite's -9223372036854775808 is its least integer, not the
        // negated float 2^63)
        const auto* l = std::get_if<Expr::Literal>(&u.expr->v);
        if (u.op == UnaryOperator::Minus && l != nullptr && std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) &&
            span_text(l->literal.meta.span, source) == "9223372036854775808")
          return of(ValueKind::Integer, 8);
        const ValueClass c = class_at(dialect, *u.expr, source, depth, guard);
        return c.number() || c.kind == ValueKind::Several ? c : of(ValueKind::Unknown);
      },
      [&](const Expr::BinaryOp& b) {
        switch (b.op.code) {
          case opcode::Eq: case opcode::NotEq: case opcode::Lt: case opcode::LtEq: case opcode::Gt:
          case opcode::GtEq: case opcode::And: case opcode::Or: case opcode::IsDistinctFrom:
          case opcode::IsNotDistinctFrom: case opcode::Xor:
            // (mysql's XOR of two values is its boolean, 1, 0 or NULL)
            return of(ValueKind::Boolean);
          case opcode::StringConcat: {
            // text of any operands in sqlite, bytes of bytes elsewhere
            if (target_arithmetic_facts(dialect).concatenation_is_text) return of(ValueKind::Text);
            const bool bytes = class_at(dialect, *b.left, source, depth, guard).is(ValueKind::Bytes) &&
                               class_at(dialect, *b.right, source, depth, guard).is(ValueKind::Bytes);
            return of(bytes ? ValueKind::Bytes : ValueKind::Text);
          }
          case opcode::Plus: case opcode::Minus: case opcode::Multiply: case opcode::Modulo: {
            return arithmetic_class(class_at(dialect, *b.left, source, depth, guard),
                                    class_at(dialect, *b.right, source, depth, guard));
          }
          case opcode::Divide: {
            const TargetArithmeticFacts& facts = target_arithmetic_facts(dialect);
            if (facts.slash_always_fractional) return of(ValueKind::Float);
            // a truncated quotient of integers is one (visibly_integer); a
            // fraction's quotient a fraction, and mysql's of two integers an
            // exact decimal
            const ValueClass quotient = arithmetic_class(class_at(dialect, *b.left, source, depth, guard),
                                                         class_at(dialect, *b.right, source, depth, guard));
            if (quotient.is(ValueKind::Integer) && facts.slash_fractional_of_any_operands)
              return of(ValueKind::Decimal);
            return quotient;
          }
          default: return of(ValueKind::Unknown);
        }
      },
      [&](const Expr::Function& f) { return function_class(dialect, *f.call, source, depth, guard); },
      [&](const Expr::Case& c) {
        Branches branches(dialect);
        // bytes of the branch the text shows taken are the CASE's value
        // where the engine gives each branch as it is (sqlite's CASE WHEN
        // 1 > 0 THEN CAST('7' AS BLOB) ELSE 2 END is the bytes of '7'), as
        // a COALESCE's taken argument is (function_class)
        if (const Expr* taken = target_arithmetic_facts(dialect).branches_keep_their_class
                                    ? taken_case_branch(*c.case_, source)
                                    : nullptr) {
          // (not a NULL cast to bytes, which holds none: a COALESCE passes
          // over it)
          const ValueClass kind = class_at(dialect, *taken, source, depth, guard);
          if (kind.is(ValueKind::Bytes) && !is_null_literal(under_casts_and_signs(*taken))) return kind;
        }
        for (const WhenClause& w : c.case_->when_clauses)
          branches.add(class_at(dialect, *w.result, source, depth, guard),
                       is_unresolved_string(dialect, *w.result, source));
        // a CASE without ELSE may give NULL, of no class
        if (c.case_->else_result.has_value())
          branches.add(class_at(dialect, *c.case_->else_result, source, depth, guard),
                       is_unresolved_string(dialect, *c.case_->else_result, source));
        return branches.result();
      },
      [](const Expr::IsNull&) { return of(ValueKind::Boolean); },
      [](const Expr::Like&) { return of(ValueKind::Boolean); },
      [](const Expr::InList&) { return of(ValueKind::Boolean); },
      [](const Expr::Between&) { return of(ValueKind::Boolean); },
      [](const Expr::Exists&) { return of(ValueKind::Boolean); },
      [](const auto&) { return of(ValueKind::Unknown); });
}

}  // namespace

ValueClass value_class(Dialect dialect, const Expr& e, SourceText source) {
  const StackGuard guard;
  return class_at(dialect, e, source, 0, guard);
}

bool may_show_float_width(const Expr& e, SourceText source) {
  // class_at's forms that may give a width: a literal, a cast, a CASE, a
  // COALESCE, IFNULL or NULLIF of such values, a sign of one; an operation
  // gives its float no width, and the other forms no float
  const Expr* at = &e;
  while (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) {
    if (u->op != UnaryOperator::Minus && u->op != UnaryOperator::Plus) return false;
    at = u->expr.get();
  }
  if (std::holds_alternative<Expr::Literal>(at->v) || std::holds_alternative<Expr::Cast>(at->v) ||
      std::holds_alternative<Expr::Case>(at->v))
    return true;
  const auto* f = std::get_if<Expr::Function>(&at->v);
  if (f == nullptr || f->call->within_group.has_value()) return false;
  const std::string_view name = bare_name_text(f->call->name, source);
  return ascii_iequals(name, "coalesce") || ascii_iequals(name, "ifnull") || ascii_iequals(name, "nullif");
}

namespace {

// Whether `e`, under casts and signs, is NULL.
bool null_under_casts(const Expr& e) {
  const auto* l = std::get_if<Expr::Literal>(&under_casts_and_signs(e).v);
  return l != nullptr && std::holds_alternative<LiteralKind::Null>(l->literal.kind.v);
}

}  // namespace

const Expr* taken_case_branch(const CaseExpr& c, SourceText source) {
  if (c.operand) return nullptr;
  for (const WhenClause& w : c.when_clauses) {
    const std::optional<bool> holds = shown_condition(*w.condition, source);
    if (!holds) return nullptr;
    if (*holds) return w.result.get();
  }
  return c.else_result ? c.else_result.get() : nullptr;
}

const Expr* taken_coalesce_argument(const FunctionCall& call, SourceText source) {
  if (call.wildcard || call.over.has_value() || call.within_group.has_value()) return nullptr;
  const std::string_view name = bare_name_text(call.name, source);
  if (!ascii_iequals(name, "coalesce") && !ascii_iequals(name, "ifnull")) return nullptr;
  for (const FunctionArg& arg : call.args) {
    if (arg.name || arg.variadic) return nullptr;
    if (null_under_casts(arg.value)) continue;
    return never_null_literal(arg.value) ? &arg.value : nullptr;
  }
  return nullptr;
}

const Expr* taken_branch(const Expr& e, SourceText source) {
  if (const auto* c = std::get_if<Expr::Case>(&e.v)) return taken_case_branch(*c->case_, source);
  const auto* f = std::get_if<Expr::Function>(&e.v);
  return f != nullptr ? taken_coalesce_argument(*f->call, source) : nullptr;
}

const Expr& compared_text_branch(Dialect source, const Expr& e, SourceText source_text) {
  if (!target_arithmetic_facts(source).string_branch_makes_text || !branching_form(e, source_text) ||
      nullif_form(e, source_text))
    return e;
  const Expr* taken = taken_branch(e, source_text);
  if (taken == nullptr || is_null_literal(under_casts_and_signs(*taken))) return e;
  const auto* l = std::get_if<Expr::Literal>(&taken->v);
  return (l != nullptr && std::holds_alternative<LiteralKind::String>(l->literal.kind.v)) ||
                 value_class(source, *taken, source_text).is(ValueKind::Text)
             ? *taken
             : e;
}

bool shown_null(const Expr& e, SourceText source) {
  if (is_null_literal(under_casts_and_signs(e))) return true;
  const Expr* taken = nullif_form(e, source) ? &std::get<Expr::Function>(e.v).call->args[0].value
                                              : taken_branch(e, source);
  return taken != nullptr && is_null_literal(under_casts_and_signs(*taken));
}

bool finite_number_shown(Dialect dialect, const Expr& e, SourceText source) {
  const ValueClass c = value_class(dialect, e, source);
  if (c.is(ValueKind::Integer)) return true;
  const auto* l = c.number() ? std::get_if<Expr::Literal>(&under_casts_and_signs(e).v) : nullptr;
  if (l == nullptr) return false;
  const auto& kind = l->literal.kind.v;
  std::string_view text = span_text(l->literal.meta.span, source);
  if (std::holds_alternative<LiteralKind::String>(kind)) {
    // (the characters between the quotes, whose leading number a cast reads)
    const size_t open = text.find('\'');
    if (open == std::string_view::npos || text.size() < open + 2 || text.back() != '\'') return false;
    text = text.substr(open + 1, text.size() - open - 2);
  } else if (!std::holds_alternative<LiteralKind::Integer>(kind) && !std::holds_alternative<LiteralKind::Decimal>(kind) &&
             !std::holds_alternative<LiteralKind::Float>(kind)) {
    return false;
  }
  const std::string digits(text);
  return std::isfinite(std::strtod(digits.c_str(), nullptr));
}

bool literal_operation_past_32_bits(const Expr::BinaryOp& e, SourceText source) {
  const std::optional<int64_t> a = small_integer_value(*e.left, source);
  if (!a) return false;
  const std::optional<int64_t> b = small_integer_value(*e.right, source);
  if (!b) return false;
  int64_t r = 0;
  const bool overflow = e.op.code == opcode::Plus    ? __builtin_add_overflow(*a, *b, &r)
                        : e.op.code == opcode::Minus ? __builtin_sub_overflow(*a, *b, &r)
                                                     : __builtin_mul_overflow(*a, *b, &r);
  return !overflow && (r > std::numeric_limits<int32_t>::max() || r < std::numeric_limits<int32_t>::min()) &&
         *a >= std::numeric_limits<int32_t>::min() && *a <= std::numeric_limits<int32_t>::max() &&
         *b >= std::numeric_limits<int32_t>::min() && *b <= std::numeric_limits<int32_t>::max();
}

namespace {

// A constant integer as the source computes it (exactly, within 127 bits)
// and as a target reads it whose literal past 64 bits is a float, and whose
// arithmetic is of 64-bit integers until one overflows, then of floats.
struct Constant {
  __int128 exact;
  bool is_int;
  int64_t i;
  double d;
  double as_float() const { return is_int ? static_cast<double>(i) : d; }
};

constexpr int CONSTANT_DEPTH = 16;
// -2^127, the least 128-bit integer
constexpr __int128 LEAST_128 = -(static_cast<__int128>(1) << 126) - (static_cast<__int128>(1) << 126);
constexpr __int128 LARGEST_64 = 0x7fffffffffffffff;

std::optional<Constant> constant_of(const Expr& e, SourceText source, bool& wide, int depth, const StackGuard& guard);

std::optional<Constant> operation_constant(const Expr::BinaryOp& b, SourceText source, bool& wide, int depth,
                                           const StackGuard& guard) {
  const bool plus = b.op.code == opcode::Plus;
  const bool minus = b.op.code == opcode::Minus;
  if (!plus && !minus && b.op.code != opcode::Multiply) return std::nullopt;
  const std::optional<Constant> x = constant_of(*b.left, source, wide, depth + 1, guard);
  if (!x) return std::nullopt;
  const std::optional<Constant> y = constant_of(*b.right, source, wide, depth + 1, guard);
  if (!y) return std::nullopt;
  Constant r{};
  const bool overflow = plus ? __builtin_add_overflow(x->exact, y->exact, &r.exact)
                        : minus ? __builtin_sub_overflow(x->exact, y->exact, &r.exact)
                                : __builtin_mul_overflow(x->exact, y->exact, &r.exact);
  if (overflow) return std::nullopt;
  r.is_int = x->is_int && y->is_int &&
             !(plus ? __builtin_add_overflow(x->i, y->i, &r.i)
               : minus ? __builtin_sub_overflow(x->i, y->i, &r.i)
                       : __builtin_mul_overflow(x->i, y->i, &r.i));
  if (!r.is_int) {
    const double a = x->as_float(), c = y->as_float();
    r.d = plus ? a + c : minus ? a - c : a * c;
  }
  return r;
}

std::optional<Constant> constant_of(const Expr& e, SourceText source, bool& wide, int depth, const StackGuard& guard) {
  if (depth > CONSTANT_DEPTH || !guard.ok()) return std::nullopt;
  if (const auto* u = std::get_if<Expr::UnaryOp>(&e.v)) {
    if (u->op != UnaryOperator::Minus && u->op != UnaryOperator::Plus) return std::nullopt;
    std::optional<Constant> c = constant_of(*u->expr, source, wide, depth + 1, guard);
    if (!c || u->op == UnaryOperator::Plus) return c;
    if (c->exact == LEAST_128) return std::nullopt;
    c->exact = -c->exact;
    if (c->is_int && c->i == std::numeric_limits<int64_t>::min()) {
      c->is_int = false;
      c->d = -static_cast<double>(c->i);
    } else if (c->is_int) {
      c->i = -c->i;
    } else {
      c->d = -c->d;
    }
    return c;
  }
  if (const auto* b = std::get_if<Expr::BinaryOp>(&e.v)) return operation_constant(*b, source, wide, depth, guard);
  const auto* l = std::get_if<Expr::Literal>(&e.v);
  if (l == nullptr || !std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v)) return std::nullopt;
  const std::string_view text = span_text(l->literal.meta.span, source);
  if (text.empty() || text.size() > 39) return std::nullopt;
  Constant c{0, true, 0, 0};
  for (char ch : text) {
    if (ch < '0' || ch > '9' || __builtin_mul_overflow(c.exact, 10, &c.exact) ||
        __builtin_add_overflow(c.exact, ch - '0', &c.exact))
      return std::nullopt;
  }
  if (c.exact > LARGEST_64) {
    wide = true;
    c.is_int = false;
    c.d = std::strtod(std::string(text).c_str(), nullptr);
  } else {
    c.i = static_cast<int64_t>(c.exact);
  }
  return c;
}

}  // namespace

bool wide_constant_exact_in_target(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText text) {
  if (!target_reading_facts(target).wide_integer_is_float || !target_reading_facts(source).wide_integer_is_exact)
    return false;
  const StackGuard guard;
  bool wide = false;
  const std::optional<Constant> c = operation_constant(e, text, wide, 0, guard);
  if (!c || !wide) return false;
  if (c->is_int) return c->exact == c->i;
  // the float is the exact number: -2^127, or one a 128-bit integer holds
  constexpr double LEAST = -0x1p127;
  if (c->d == LEAST) return c->exact == LEAST_128;
  if (!std::isfinite(c->d) || std::fabs(c->d) >= 0x1p127) return false;
  return static_cast<__int128>(c->d) == c->exact && static_cast<double>(static_cast<__int128>(c->d)) == c->d;
}

std::optional<ValueClass> numeric_of_string(Dialect dialect, const Expr::Cast& c, SourceText source) {
  const auto* l = std::get_if<Expr::Literal>(&c.expr->v);
  // (a type of the tree's DECIMAL, or a name of the affinity, written as
  // the target's NUMERIC: not mysql's SIGNED, an integer type in the tree)
  if (l == nullptr || !std::holds_alternative<LiteralKind::String>(l->literal.kind.v) ||
      type_word_class(dialect, *c.data_type, source).kind != WordClass::Numeric ||
      !numeric_type(dialect, *c.data_type, source))
    return std::nullopt;
  const std::string_view text = literal_span_text(l->literal, source);
  const std::optional<StringNumber> n = string_number(dialect, l->literal, text);
  // (its cast of another string is the number that leads it, 0 where none)
  if (!n) return numeric_cast_of_string_is_zero(text) ? std::optional(of(ValueKind::Integer, 8)) : std::nullopt;
  if (!n->fraction || whole_string_of_numeric_cast(dialect, *c.expr, source)) return of(ValueKind::Integer, 8);
  return of(ValueKind::Float, 8);
}

}  // namespace korvel
