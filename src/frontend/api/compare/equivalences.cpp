// The equivalences of the tree comparison (compare/equivalences.h): interval
// literals and expressions, N'text' as a string and as a string typed N, a
// cast of a string to a timestamp and the typed literal of one, the
// type names whose engine means a built-in type, sqlite's unary plus, and the
// comparison's parts of the meaning rows (syntax/render/facts/meanings.h).
#include "frontend/api/compare/equivalences.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/facts/meanings.h"

#include <array>
#include <string_view>
#include <vector>

#include "frontend/api/compare/comparer.h"
#include "syntax/ast/binary_operator.h"
#include "syntax/ast/routine.h"
#include "syntax/ast/session.h"
#include "syntax/ast/items.h"
#include "syntax/ast/utility.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/division.h"
#include "syntax/render/facts/query_forms.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/type_meanings.h"
#include "syntax/vocab/ascii.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel::tree_compare {
namespace {

// ---- interval values ------------------------------------------------------------

constexpr bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The value of an interval literal as written, `'3'` of INTERVAL '3' MONTH or
// `1` of INTERVAL 1 YEAR; nothing for any other shape.
std::string_view interval_literal_value(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && is_letter(text[i])) ++i;  // INTERVAL
  if (i == 0) return {};
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  const size_t start = i;
  if (i < text.size() && text[i] == '\'') {
    const size_t close = text.find('\'', i + 1);
    if (close == std::string_view::npos) return {};
    return text.substr(start, close + 1 - start);
  }
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  while (i < text.size() && is_digit(text[i])) ++i;
  return text.substr(start, i - start);
}

// The whole number a value spells, its quotes taken off: `3`, `'3'`, `'-3'`;
// nothing for anything else (a fraction, a blank, a doubled quote), whose
// reading the dialects do not share.
std::optional<std::string_view> whole_number(std::string_view token) {
  if (token.size() >= 2 && token.front() == '\'' && token.back() == '\'') token = token.substr(1, token.size() - 2);
  std::string_view digits = token;
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  for (char c : digits)
    if (!is_digit(c)) return std::nullopt;
  return token;
}

// The units an interval literal and an interval expression share: the
// simple ones, whose values above read alike.
bool is_simple_unit(DateTimeField f) {
  switch (f) {
    case DateTimeField::Year:
    case DateTimeField::Month:
    case DateTimeField::Day:
    case DateTimeField::Hour:
    case DateTimeField::Minute:
    case DateTimeField::Second:
    case DateTimeField::Week:
    case DateTimeField::Quarter:
    case DateTimeField::Microsecond: return true;
    default: return false;
  }
}

// A call of the bare name `name` with `args` arguments, the call the
// renderer writes for a target (NULLIF, ROUND, substr).
bool call_named(const FunctionCall& c, const Side& side, std::string_view name, uint32_t args) {
  if (c.name.size() != 1 || c.args.size() != args) return false;
  const std::optional<std::string_view> text = side.resolver.lookup(c.name.begin()[0].sym);
  return text && ascii_iequals(*text, name);
}

bool same_number(std::string_view a, std::string_view b) {
  auto bare = [](std::string_view s) { return !s.empty() && s[0] == '+' ? s.substr(1) : s; };
  return bare(a) == bare(b);
}

}  // namespace

// The comparison's part of each operator meaning row
// (syntax/render/facts/meanings.h): nothing where the row says nothing of
// the two expressions, else whether they are one.
// (a row asked link by link takes the two operations)
template <OperatorAsked>
struct OperatorCompared {
  using type = Expr;
};
template <>
struct OperatorCompared<OperatorAsked::Link> {
  using type = Expr::BinaryOp;
};
struct OperatorMeaningComparison {
#define KORVEL_OPERATOR_MEANING_COMPARISON_(name, asked, ...)                              \
  static std::optional<bool> name(const OperatorCompared<OperatorAsked::asked>::type& a, \
                                  const OperatorCompared<OperatorAsked::asked>::type& b, Comparer& c);
  KORVEL_OPERATOR_MEANINGS(KORVEL_OPERATOR_MEANING_COMPARISON_)
#undef KORVEL_OPERATOR_MEANING_COMPARISON_
  // QuotientOperator past its test of the operator, apart: the links that
  // are no division leave the dispatch without its frame
  [[gnu::noinline]] static std::optional<bool> same_quotient(const Expr::BinaryOp& a, const Expr::BinaryOp& b,
                                                             Comparer& c);
  // a division of floats whose right operand the target casts to its width
  static std::optional<bool> same_float_quotient(const Expr::BinaryOp& a, const Expr::BinaryOp& b, Comparer& c);
};

template <OperatorAsked asked, class T>
std::optional<bool> Comparer::same_operator_meaning(const T& a, const T& b) {
#define KORVEL_OPERATOR_MEANING_ASK_(name, row_asked, ...)                                     \
  if constexpr (asked == OperatorAsked::row_asked) {                                           \
    if (std::optional<bool> same = OperatorMeaningComparison::name(a, b, *this)) return same;   \
  }
  KORVEL_OPERATOR_MEANINGS(KORVEL_OPERATOR_MEANING_ASK_)
#undef KORVEL_OPERATOR_MEANING_ASK_
  return std::nullopt;
}
template std::optional<bool> Comparer::same_operator_meaning<OperatorAsked::Expr>(const Expr&, const Expr&);
template std::optional<bool> Comparer::same_operator_meaning<OperatorAsked::Link>(const Expr::BinaryOp&,
                                                                                  const Expr::BinaryOp&);

// a || b || c and CONCAT(a, b, c), a ^ b and POWER(a, b)
std::optional<bool> OperatorMeaningComparison::OperatorAsCall(const Expr& a, const Expr& b, Comparer& c) {
  if (!c.same_operator_call(a, b)) return std::nullopt;
  return true;
}

// sqlite's `x IS TRUE`, a truth test, and another dialect's, either way
std::optional<bool> OperatorMeaningComparison::TruthTest(const Expr& a, const Expr& b, Comparer& c) {
  if (!c.a_.dialect || !c.b_.dialect || *c.a_.dialect == *c.b_.dialect) return std::nullopt;
  auto truth_test = [&](const Expr& is_expr, Dialect is_dialect, const Expr& truth_expr) {
    const auto* op = std::get_if<Expr::BinaryOp>(&is_expr.v);
    const auto* truth = std::get_if<Expr::IsTruth>(&truth_expr.v);
    if (op == nullptr || truth == nullptr || !target_facts(is_dialect).is_tests_truth) return false;
    const auto* right = std::get_if<Expr::Literal>(&op->right->v);
    const auto* boolean = right ? std::get_if<LiteralKind::Boolean>(&right->literal.kind.v) : nullptr;
    const bool distinct = op->op.code == opcode::IsDistinctFrom;
    const bool equal = op->op.code == opcode::IsNotDistinctFrom;
    const bool is = (distinct && op->op.spelling == static_cast<uint8_t>(IsDistinctFromSpelling::Is)) ||
                    (equal && op->op.spelling == static_cast<uint8_t>(IsNotDistinctFromSpelling::Is));
    return boolean && is && truth->negated == distinct &&
           truth->value == (boolean->value ? TruthValue::True : TruthValue::False) &&
           (&is_expr == &a ? c.same(*op->left, *truth->expr) : c.same(*truth->expr, *op->left));
  };
  if (truth_test(a, *c.a_.dialect, b) || truth_test(b, *c.b_.dialect, a)) return true;
  return std::nullopt;
}

// mysql's `a DIV b` and sqlite's CAST(a / b AS INTEGER) (syntax/render/division.h)
std::optional<bool> OperatorMeaningComparison::TruncatingDivision(const Expr& a, const Expr& b, Comparer& c) {
  const auto* op = std::get_if<Expr::BinaryOp>(&a.v);
  const auto* cast = std::get_if<Expr::Cast>(&b.v);
  if (op == nullptr || cast == nullptr || !c.a_.dialect || !c.b_.dialect || *c.a_.dialect == *c.b_.dialect)
    return std::nullopt;
  const Side& a_ = c.a_;
  const Side& b_ = c.b_;
  auto same = [&](const Expr& x, const Expr& y) { return c.same(x, y); };
    if (op && cast && op->op.code == opcode::IntegerDivide && !cast->try_cast &&
        truncating_cast_type(*a_.dialect, *b_.dialect) != nullptr &&
        std::holds_alternative<DataType::Integer>(cast->data_type->v)) {
      const auto* quotient = std::get_if<Expr::BinaryOp>(&cast->expr->v);
      if (quotient && quotient->op.code == opcode::Divide) {
        // the quotient of a DECIMAL, a fractional division for the target
        // (syntax/render/division.h): its divisor cast to a float
        const Expr* divisor = quotient->right.get();
        const auto* real = std::get_if<Expr::Cast>(&divisor->v);
        if (real != nullptr && !real->try_cast && std::holds_alternative<DataType::Real>(real->data_type->v) &&
            decimal_division_fractional(*a_.dialect, *b_.dialect, *quotient))
          divisor = real->expr.get();
        return same(*op->left, *quotient->left) && same(*op->right, *divisor);
      }
    }
  return std::nullopt;
}

// a IS DISTINCT FROM b and mysql's NOT (a <=> b)
std::optional<bool> OperatorMeaningComparison::NegatedNullSafe(const Expr& a, const Expr& b, Comparer& c) {
  return c.same_negated_null_safe(a, b);
}

// duckdb's starts-with operation and postgres's operator `^@` of its own,
// either way
std::optional<bool> OperatorMeaningComparison::StartsWithOperator(const Expr& a, const Expr& b, Comparer& c) {
  if (!c.a_.dialect || !c.b_.dialect || *c.a_.dialect == *c.b_.dialect) return std::nullopt;
  auto starts_with = [&](const Expr& op_expr, const Expr& named_expr, const Side& named_side) {
    const auto* op = std::get_if<Expr::BinaryOp>(&op_expr.v);
    const auto* named = std::get_if<Expr::NamedOperator>(&named_expr.v);
    if (op == nullptr || named == nullptr || op->op.code != opcode::StartsWith) return false;
    const NamedOperatorExpr& n = *named->named_operator;
    const std::optional<std::string_view> text = named_side.resolver.lookup(n.op);
    if (!n.schema.parts.empty() || !text || *text != "^@") return false;
    if (&op_expr == &a) return c.same(*op->left, *n.left) && c.same(*op->right, *n.right);
    return c.same(*n.left, *op->left) && c.same(*n.right, *op->right);
  };
  if (starts_with(a, b, c.b_) || starts_with(b, a, c.a_)) return true;
  return std::nullopt;
}

// A division of visibly integer operands and the target's division of the
// same quotient (syntax/render/division.h): whether their operators and
// right operands are one
std::optional<bool> OperatorMeaningComparison::QuotientOperator(const Expr::BinaryOp& a, const Expr::BinaryOp& b,
                                                                 Comparer& c) {
  // asked of every pair of links: only a `/`, DIV or `//` has a quotient
  if (a.op.code != opcode::Divide && a.op.code != opcode::IntegerDivide) return std::nullopt;
  return same_quotient(a, b, c);
}
std::optional<bool> OperatorMeaningComparison::same_quotient(const Expr::BinaryOp& a, const Expr::BinaryOp& b,
                                                             Comparer& c) {
  const Side& a_ = c.a_;
  const Side& b_ = c.b_;
  if (!a_.dialect || !b_.dialect || *a_.dialect == *b_.dialect) return std::nullopt;
  if (std::optional<bool> same = same_float_quotient(a, b, c)) return same;
  const bool decimal = division_fractional_for_target(*a_.dialect, *b_.dialect, a, a_.source);
  const Quotient meant = decimal ? Quotient::Fractional : integer_quotient(*a_.dialect, a.op);
  if (meant == Quotient::Unknown) return std::nullopt;
  const std::optional<DivisionForm> form = division_form(*b_.dialect, meant);
  const auto visible = [&] {
    return visibly_integer(*a_.dialect, *a.left, a_.source) && visibly_integer(*a_.dialect, *a.right, a_.source);
  };
  // duckdb's `/` is fractional whatever the operands: the target's
  // fractional division of any operands is the same
  const auto shown = [&] {
    return (meant == Quotient::Fractional && fractional_whatever_the_types(*a_.dialect)) || decimal || visible();
  };
  if (!form) {
    // a target with no spelling of the meaning: its own division of the
    // same integers gives another quotient (postgres's `7 / 2` is 3,
    // bigquery's 3.5)
    const Quotient read = integer_quotient(*b_.dialect, b.op);
    if (a.op.code == b.op.code && read != Quotient::Unknown && read != meant && visible()) return false;
    return std::nullopt;
  }
  if (form->op.code != b.op.code || !shown()) return std::nullopt;
  const Expr* right = b.right.get();
  if (form->cast_right) {
    const auto* cast = std::get_if<Expr::Cast>(&right->v);
    // DOUBLE PRECISION is 8 bytes in every engine, with a width table or not
    const bool float_cast = cast != nullptr && !cast->try_cast &&
                            (float_width(*b_.dialect, *cast->data_type) ||
                             std::holds_alternative<DataType::Double>(cast->data_type->v));
    if (!float_cast) return std::nullopt;
    right = cast->expr.get();
  } else if (a.op.code == b.op.code) {
    return std::nullopt;  // the same operator: the ordinary comparison
  }
  return c.same(*a.right, *right);
}

// A division of floats and the target's of the same width: its right
// operand cast to the float (syntax/render/division.h, float_division_cast),
// or its left one, an operand row the read-back compares as written
// (float_division_left_cast), the right one as it stands
std::optional<bool> OperatorMeaningComparison::same_float_quotient(const Expr::BinaryOp& a, const Expr::BinaryOp& b,
                                                                   Comparer& c) {
  if (b.op.code != opcode::Divide) return std::nullopt;
  if (float_division_cast(*c.a_.dialect, *c.b_.dialect, a, c.a_.source) == nullptr) {
    if (float_division_left_cast(*c.a_.dialect, *c.b_.dialect, a, c.a_.source) == nullptr) return std::nullopt;
    return c.same(*a.right, *b.right);
  }
  const auto* cast = std::get_if<Expr::Cast>(&b.right->v);
  if (cast == nullptr || cast->try_cast) return std::nullopt;
  return c.same(*a.right, *cast->expr);
}

// The comparison's part of each call meaning row
// (syntax/render/facts/meanings.h), taking two expressions or two casts by
// the row's Asked.
template <CallAsked>
struct CallCompared;
template <>
struct CallCompared<CallAsked::Differs> {
  using type = Expr;
};
template <>
struct CallCompared<CallAsked::Cast> {
  using type = Expr::Cast;
};
struct CallMeaningComparison {
#define KORVEL_CALL_MEANING_COMPARISON_(name, place, asked, ...)                          \
  static std::optional<bool> name(const CallCompared<CallAsked::asked>::type& a,          \
                                  const CallCompared<CallAsked::asked>::type& b, Comparer& c);
  KORVEL_CALL_MEANINGS(KORVEL_CALL_MEANING_COMPARISON_)
#undef KORVEL_CALL_MEANING_COMPARISON_
};

template <CallAsked Asked, class T>
std::optional<bool> Comparer::same_call_meaning(const T& a, const T& b) {
  if (!a_.dialect || !b_.dialect || *a_.dialect == *b_.dialect) return std::nullopt;
#define KORVEL_CALL_MEANING_ASK_(name, place, asked, ...)                                    \
  if constexpr (CallAsked::asked == Asked) {                                                 \
    if (std::optional<bool> same = CallMeaningComparison::name(a, b, *this)) return same;    \
  }
  KORVEL_CALL_MEANINGS(KORVEL_CALL_MEANING_ASK_)
#undef KORVEL_CALL_MEANING_ASK_
  return std::nullopt;
}
template std::optional<bool> Comparer::same_call_meaning<CallAsked::Differs>(const Expr&, const Expr&);
template std::optional<bool> Comparer::same_call_meaning<CallAsked::Cast>(const Expr::Cast&, const Expr::Cast&);

// postgres's and mysql's cast to a length and the target's cut of it
// (syntax/render/target_forms.h)
std::optional<bool> CallMeaningComparison::StringCutAsSubstr(const Expr& a, const Expr& b, Comparer& c) {
  const auto* cut_cast = std::get_if<Expr::Cast>(&a.v);
  const auto* substr = std::get_if<Expr::Function>(&b.v);
  if (cut_cast == nullptr || substr == nullptr || cut_cast->try_cast) return std::nullopt;
  const auto* chars = std::get_if<DataType::Character>(&cut_cast->data_type->v);
  const std::optional<StringCut> cut = chars ? string_cast_cut(*c.a_.dialect, *c.b_.dialect, *chars) : std::nullopt;
  if (const Expr* whole = cut ? c.cut_string(*substr->call, *cut) : nullptr) return c.same(a, *whole);
  return std::nullopt;
}

// snowflake's `v:a.b` and json_extract_string(v, '$.a.b'), which the
// renderer writes under a cast to a string (syntax/render/target_forms.h)
std::optional<bool> CallMeaningComparison::JsonPathAsCall(const Expr& a, const Expr& b, Comparer& c) {
  const auto* path = std::get_if<Expr::SemiStructuredAccess>(&a.v);
  const auto* call = std::get_if<Expr::Function>(&b.v);
  if (path == nullptr || call == nullptr) return std::nullopt;
  const FunctionCall& f = *call->call;
  const std::optional<std::string> json = semi_structured_json_path(
      *path->semi_structured_access, *c.a_.dialect, *c.b_.dialect, c.a_.source, c.a_.resolver);
  const std::optional<std::string_view> name =
      f.name.size() == 1 ? c.b_.resolver.lookup(f.name.begin()[0].sym) : std::nullopt;
  if (!json || !name || !ascii_iequals(*name, JSON_STRING_CALL) || f.args.size() != 2 || f.args.begin()[1].name)
    return std::nullopt;
  const auto* text = std::get_if<Expr::Literal>(&f.args.begin()[1].value.v);
  std::string quoted = "'";
  for (char ch : *json) quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
  quoted += '\'';
  if (text == nullptr || slice(c.b_.source, text->literal.meta.span) != quoted) return std::nullopt;
  return c.same(*path->semi_structured_access->base, f.args.begin()[0].value);
}

// INTERVAL '3' MONTH, a literal, and INTERVAL 3 MONTH or INTERVAL '3' MONTH,
// an expression: the same whole number of the same simple unit.
bool Comparer::equivalent(const Expr& a, const Expr& b) {
  auto literal_and_expression = [&](const Expr& l, const Side& ls, const Expr& e, const Side& es) {
    const auto* lit = std::get_if<Expr::Literal>(&l.v);
    const auto* interval = std::get_if<Expr::Interval>(&e.v);
    if (lit == nullptr || interval == nullptr) return false;
    const auto* kind = std::get_if<LiteralKind::Interval>(&lit->literal.kind.v);
    if (kind == nullptr || !kind->fields) return false;
    const std::string words = literal_words(ls, lit->literal);
    const std::string_view literal_value = interval_literal_value(words);
    // a leading field's precision that the value's digits fit in says nothing
    if (kind->precision.has_value() && !interval_value_fits_precision(literal_value, *kind->precision))
      return false;
    // a whole number of a unit of two fields counts its last field
    // (syntax/render/target_forms.h)
    const std::optional<DateTimeField> last = last_interval_field(interval->unit);
    if (*kind->fields != interval->unit && (!last || *kind->fields != *last)) return false;
    if (*kind->fields == interval->unit && !is_simple_unit(interval->unit)) {
      // a string of every field, where the target's literal has the fields
      const auto* value = std::get_if<Expr::Literal>(&interval->value->v);
      if (value == nullptr || !std::holds_alternative<LiteralKind::String>(value->literal.kind.v) ||
          !target_facts(target_.dialect).interval_field_range_literal)
        return false;
      const std::string_view written = slice(es.source, value->literal.meta.span);
      return interval_string_gives_every_field(written, interval->unit) && literal_value == written;
    }
    // the value: a literal, or a whole number with a minus sign
    const Expr* number = interval->value.get();
    const auto* negated = std::get_if<Expr::UnaryOp>(&number->v);
    if (negated && negated->op != UnaryOperator::Minus) return false;
    if (negated) number = negated->expr.get();
    const auto* value = std::get_if<Expr::Literal>(&number->v);
    if (value == nullptr) return false;
    const LiteralKind& vk = value->literal.kind;
    const bool integer = std::holds_alternative<LiteralKind::Integer>(vk.v);
    if (!integer && (negated || !std::holds_alternative<LiteralKind::String>(vk.v))) return false;
    const std::optional<std::string_view> in_literal = whole_number(literal_value);
    const std::optional<std::string_view> in_expression = whole_number(slice(es.source, value->literal.meta.span));
    if (!in_literal || !in_expression) return false;
    if (!negated) return same_number(*in_literal, *in_expression);
    return !in_literal->empty() && (*in_literal)[0] == '-' && same_number(in_literal->substr(1), *in_expression);
  };
  if (std::optional<bool> meant = same_operator_meaning<OperatorAsked::Differs>(a, b)) return *meant;
  if (std::optional<bool> meant = same_call_meaning<CallAsked::Differs>(a, b)) return *meant;
  if (literal_and_expression(a, a_, b, b_) || literal_and_expression(b, b_, a, a_)) return true;
  // postgres's TIMESTAMPTZ '...', a cast of a string, and the typed literal
  // TIMESTAMP WITH TIME ZONE '...' of a dialect whose engine reads it as a
  // value of that type (syntax/render/facts/reading_facts.h): the same string as a
  // value of the same type.
  auto cast_and_typed_literal = [&](const Expr& c, const Side& cs, const Expr& l, const Side& ls) {
    const auto* cast = std::get_if<Expr::Cast>(&c.v);
    const auto* lit = std::get_if<Expr::Literal>(&l.v);
    if (cast == nullptr || lit == nullptr || cast->try_cast || !ls.dialect ||
        !target_reading_facts(*ls.dialect).time_zone_literal_is_timestamp)
      return false;
    const auto* type = std::get_if<DataType::Timestamp>(&cast->data_type->v);
    const auto* kind = std::get_if<LiteralKind::Timestamp>(&lit->literal.kind.v);
    if (type == nullptr || kind == nullptr || type->precision || type->time_zone != kind->time_zone) return false;
    const auto* text = std::get_if<Expr::Literal>(&cast->expr->v);
    if (text == nullptr || !std::holds_alternative<LiteralKind::String>(text->literal.kind.v)) return false;
    const std::string words = literal_words(ls, lit->literal);
    const size_t quote = words.find('\'');
    return quote != std::string::npos && std::string_view(words).substr(quote) == slice(cs.source, text->literal.meta.span);
  };
  if (cast_and_typed_literal(a, a_, b, b_) || cast_and_typed_literal(b, b_, a, a_)) return true;
  // N'text' read as a string typed N, where the engine reads a national
  // string, and as a string: the same characters.
  auto string_of = [](const Expr& e, const Side& side) -> const Literal* {
    if (const auto* lit = std::get_if<Expr::Literal>(&e.v))
      return std::holds_alternative<LiteralKind::String>(lit->literal.kind.v) ? &lit->literal : nullptr;
    const auto* cast = std::get_if<Expr::Cast>(&e.v);
    if (cast == nullptr || !side.dialect) return nullptr;
    const std::optional<NationalPrefixed> national = national_prefixed_string(*cast, *side.dialect, side.resolver);
    return national ? national->string : nullptr;
  };
  const Literal* sa = string_of(a, a_);
  const Literal* sb = string_of(b, b_);
  return sa != nullptr && sb != nullptr && same_literal_text(*sa, *sb);
}

// a || b || c and CONCAT(a, b, c), a ^ b and POWER(a, b), where the target
// spells the operator as that call (syntax/render/target_forms.h): the same
// operands in the same order, the call's name bare and nothing else on it.
// The string substr(x, 1, n), or substr(x || '   ', 1, n) of n blanks, cuts
// for `cut`: x; null for any other call.
const Expr* Comparer::cut_string(const FunctionCall& c, const StringCut& cut) const {
  if (!call_named(c, b_, "substr", 3)) return nullptr;
  auto literal_text = [&](const Expr& e) -> std::string_view {
    const auto* l = std::get_if<Expr::Literal>(&e.v);
    return l != nullptr ? slice(b_.source, l->literal.meta.span) : std::string_view{};
  };
  if (literal_text(c.args.begin()[1].value) != "1" ||
      literal_text(c.args.begin()[2].value) != std::to_string(cut.length))
    return nullptr;
  const Expr* whole = &c.args.begin()[0].value;
  if (!cut.padded) return whole;
  const auto* joined = std::get_if<Expr::BinaryOp>(&whole->v);
  std::string padding(size_t(cut.length) + 2, ' ');  // the quoted blanks
  padding.front() = padding.back() = '\'';
  if (joined == nullptr || joined->op.code != opcode::StringConcat ||
      literal_text(*joined->right) != padding)
    return nullptr;
  return joined->left.get();
}

bool Comparer::is_operator_call(OperatorCall kind, const FunctionCall& c) const {
  if (kind == OperatorCall::None) return false;
  if (c.name.size() != 1 || c.name.begin()[0].quote != QuoteStyle::None || c.quantifier || c.wildcard ||
      !c.order_by.empty() || c.within_group.has_value() || c.separator || c.filter.has_value() || c.over.has_value() ||
      c.null_treatment || c.window_tail)
    return false;
  const std::optional<std::string_view> name = b_.resolver.lookup(c.name.begin()[0].sym);
  const std::string_view written = operator_call_name(kind, target_.dialect);
  return name && !written.empty() && ascii_iequals(*name, written);
}

bool Comparer::same_operator_call(const Expr& op, const Expr& call) {
  const auto* binary = std::get_if<Expr::BinaryOp>(&op.v);
  const auto* function = std::get_if<Expr::Function>(&call.v);
  if (binary == nullptr || function == nullptr) return false;
  const OperatorCall kind = operator_call(target_.features, binary->op);
  const FunctionCall& c = *function->call;
  if (!is_operator_call(kind, c)) return false;
  std::vector<const Expr*> rights{binary->right.get()};
  const Expr* leftmost = binary->left.get();
  if (kind == OperatorCall::Concat) {
    while (const auto* link = std::get_if<Expr::BinaryOp>(&leftmost->v)) {
      if (operator_call(target_.features, link->op) != kind) break;
      rights.push_back(link->right.get());
      leftmost = link->left.get();
    }
  }
  if (c.args.size() != rights.size() + 1) return false;
  for (const FunctionArg& arg : c.args)
    if (arg.name || arg.variadic) return false;
  if (!same(*leftmost, c.args.begin()[0].value)) return false;
  for (size_t i = 0; i < rights.size(); ++i)
    if (!same(*rights[rights.size() - 1 - i], c.args.begin()[i + 1].value)) return false;
  return true;
}


// a cast to DECIMAL(p, s) whose source engine rounds to the scale, and the
// target's cast of ROUND(x, s)
std::optional<bool> CallMeaningComparison::DecimalCastRounded(const Expr::Cast& a, const Expr::Cast& b,
                                                              Comparer& c) {
  const std::optional<int32_t> scale = decimal_cast_rounding(*c.a_.dialect, *c.b_.dialect, a, c.a_.source);
  if (!scale) return std::nullopt;
  const auto* round = std::get_if<Expr::Function>(&b.expr->v);
  if (round == nullptr) return std::nullopt;
  const FunctionCall& call = *round->call;
  if (!call_named(call, c.b_, "round", 2)) return std::nullopt;
  const auto* digits = std::get_if<Expr::Literal>(&call.args.begin()[1].value.v);
  if (digits == nullptr || slice(c.b_.source, digits->literal.meta.span) != std::to_string(*scale))
    return std::nullopt;
  return a.try_cast == b.try_cast && c.same(*a.data_type, *b.data_type) && c.same(*a.expr, call.args.begin()[0].value);
}

// sqlite's DECIMAL of an integer and the target's cast to BIGINT of it
std::optional<bool> CallMeaningComparison::DecimalOfInteger(const Expr::Cast& a, const Expr::Cast& b, Comparer& c) {
  const DataType& t = *b.data_type;
  const auto* signed_alone = std::get_if<DataType::NumericModifier>(&t.v);
  const bool integer = std::holds_alternative<DataType::BigInt>(t.v) ||
                       (signed_alone != nullptr && signed_alone->element.get() == nullptr &&
                        signed_alone->signedness == Signedness::Signed && !signed_alone->zerofill);
  if (!integer || !decimal_cast_of_integer(*c.a_.dialect, *c.b_.dialect, a, c.a_.source)) return std::nullopt;
  return a.try_cast == b.try_cast && c.same(*a.expr, *b.expr);
}

// ---- the comparison's parts of the predicate meaning rows ------------------

// ILIKE and the target's LIKE of ASCII case (syntax/render/target_forms.h):
// the pattern compared as the LIKE's, its escape by the default escape's row
std::optional<bool> PredicateMeaningComparison::IlikeAsLike(const Expr::Like& a, const Expr::Like& b, Comparer& c) {
  const LikePattern& pa = *a.match;
  const LikePattern& pb = *b.match;
  if (pa.spelling == pb.spelling || pb.spelling != LikeOperator::Like ||
      !ilike_written_as_like(a, *c.a_.dialect, *c.b_.dialect, c.a_.source))
    return std::nullopt;
  LikePattern as_like = pa;
  as_like.spelling = LikeOperator::Like;
  return (pa.negated == pb.negated && c.same(as_like, pb)) || c.differs(a.meta.span, b.meta.span, "Expr::Like");
}

// a pattern without ESCAPE and the target's ESCAPE '\' of the source's
// default escape, or its ESCAPE '' of the source's lack of one
// (syntax/render/target_forms.h)
std::optional<bool> PredicateMeaningComparison::DefaultEscape(const LikePattern& a, const LikePattern& b, Comparer& c) {
  if (a.escape.has_value() || !b.escape.has_value()) return std::nullopt;
  const bool backslash = like_escape_written(*c.a_.dialect, *c.b_.dialect);
  if (!backslash && !like_no_escape_written(*c.a_.dialect, *c.b_.dialect)) return std::nullopt;
  const auto* escape = std::get_if<Expr::Literal>(&b.escape->v);
  if (escape == nullptr || slice(c.b_.source, escape->literal.meta.span) != (backslash ? "'\\'" : "''"))
    return std::nullopt;
  return a.negated == b.negated && a.spelling == b.spelling && c.same(*a.pattern, *b.pattern);
}

std::optional<bool> Comparer::same_negated_null_safe(const Expr& a, const Expr& b) {
  if (!a_.dialect || !b_.dialect || *a_.dialect == *b_.dialect) return std::nullopt;
  const auto* distinct = std::get_if<Expr::BinaryOp>(&a.v);
  const auto* negation = std::get_if<Expr::UnaryOp>(&b.v);
  if (distinct == nullptr || negation == nullptr || negation->op != UnaryOperator::Not ||
      distinct->op.code != opcode::IsDistinctFrom)
    return std::nullopt;
  const auto* equal = std::get_if<Expr::BinaryOp>(&negation->expr->v);
  if (equal == nullptr || equal->op.code != opcode::IsNotDistinctFrom) return std::nullopt;
  return (same(*distinct->left, *equal->left) && same(*distinct->right, *equal->right)) ||
         differs(distinct->meta.span, negation->meta.span, "Expr::BinaryOp");
}

bool Comparer::writes_operations_apart() const {
  return a_.dialect && b_.dialect && *a_.dialect != *b_.dialect &&
         (target_facts(*a_.dialect).is_tests_truth || target_facts(*b_.dialect).is_tests_truth ||
          truncating_cast_type(*a_.dialect, *b_.dialect) != nullptr);
}

// sqlite's unary plus, its operand of any type, and the target's text of
// the operand alone (syntax/render/facts/engine.h): the node first, the
// dialects after, as every expression of the source is asked.
const Expr* PrefixMeaningComparison::PlusAsOperand(const Expr::UnaryOp& a, const Comparer& c) {
  if (!c.a_.dialect || !target_facts(*c.a_.dialect).unary_plus_is_operand || !c.b_.dialect ||
      *c.b_.dialect == *c.a_.dialect)
    return nullptr;
  return a.expr.get();
}

// ---- the comparison's part of the statement form row of SET --------------

// SET x = v read as one system-variable assignment (mysql) and as a setting
// (the others): no scope, or SESSION in both; the same name; DEFAULT, the
// same literal or the same bare word.
std::optional<bool> StatementMeaningComparison::SetAsAssignment(const SessionStatement& a, const SessionStatement& b,
                                                                Comparer& c) {
  if (a.v.index() == b.v.index()) return std::nullopt;
  auto setting_and_assignment = [&](const SessionStatement& s, const SessionStatement& v, bool set_first) {
    const auto* set = std::get_if<SessionStatement::Set>(&s.v);
    const auto* vars = std::get_if<SessionStatement::SetVariables>(&v.v);
    if (set == nullptr || vars == nullptr || vars->assignments.size() != 1) return false;
    const auto* var = std::get_if<SetVariableAssignment::SystemVariable>(&vars->assignments[0].v);
    if (var == nullptr) return false;
    const auto* keyword = std::get_if<VariableScopeSyntax::Keyword>(&var->scope.v);
    const bool implicit = std::holds_alternative<VariableScopeSyntax::Implicit>(var->scope.v);
    const bool session = keyword && keyword->value == VariableScope::Session;
    if (!(implicit && !set->scope) && !(session && set->scope == SetScope::Session)) return false;
    const Side& set_side = set_first ? c.a_ : c.b_;
    auto same_name = [&] { return set_first ? c.same(set->name, var->name) : c.same(var->name, set->name); };
    const auto* default_value = std::get_if<SetValue::Default>(&set->value.v);
    if (default_value) return std::holds_alternative<SetVariableValue::Default>(var->value.v) && same_name();
    const auto* values = std::get_if<SetValue::Values>(&set->value.v);
    if (values == nullptr || values->values.size() != 1) return false;
    const SetParameterValue& one = values->values[0];
    if (const auto* lit = std::get_if<SetParameterValue::Literal>(&one.v)) {
      const auto* e = std::get_if<SetVariableValue::Expr>(&var->value.v);
      const auto* l = e ? std::get_if<Expr::Literal>(&e->expr.v) : nullptr;
      if (l == nullptr) return false;
      return same_name() && (set_first ? c.same(lit->literal, l->literal) : c.same(l->literal, lit->literal));
    }
    if (const auto* name = std::get_if<SetParameterValue::Name>(&one.v)) {
      if (const auto* kw = std::get_if<SetVariableValue::Keyword>(&var->value.v)) {
        static constexpr std::array<std::string_view, 5> WORDS = {"on", "all", "binary", "row", "system"};
        const std::optional<std::string_view> text = set_side.resolver.lookup(name->name.sym);
        return name->name.quote == QuoteStyle::None && text &&
               ascii_iequals(*text, WORDS[static_cast<size_t>(kw->keyword)]) && same_name();
      }
      const auto* e = std::get_if<SetVariableValue::Expr>(&var->value.v);
      const auto* column = e ? std::get_if<Expr::Column>(&e->expr.v) : nullptr;
      if (column == nullptr || column->name.size() != 1) return false;
      return same_name() && (set_first ? c.same(name->name, column->name.begin()[0])
                                        : c.same(column->name.begin()[0], name->name));
    }
    return false;
  };
  if (setting_and_assignment(a, b, true) || setting_and_assignment(b, a, false)) return true;
  return std::nullopt;
}

}  // namespace korvel::tree_compare
