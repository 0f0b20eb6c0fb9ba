// The equivalences of the tree comparison (compare/equivalences.h): interval
// literals and expressions, N'text' as a string and as a string typed N, a
// cast of a string to a timestamp and the typed literal of one, the
// type names whose engine means a built-in type, sqlite's unary plus, and the
// comparison's part of the one statement form row read back by a comparison,
// SET's (KORVEL_STATEMENT_MEANINGS_COMPARED, syntax/render/facts/meanings.h).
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

bool same_number(std::string_view a, std::string_view b) {
  auto bare = [](std::string_view s) { return !s.empty() && s[0] == '+' ? s.substr(1) : s; };
  return bare(a) == bare(b);
}

}  // namespace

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


// ---- the comparison's part of the statement form row of SET --------------

// The comparison's part of each statement form row that
// KORVEL_STATEMENT_MEANINGS_COMPARED lists (syntax/render/facts/meanings.h),
// asked of two nodes of the row's type: nothing where the row says nothing
// of them, else whether they are one.
struct StatementMeaningComparison {
#define KORVEL_STATEMENT_MEANING_COMPARISON_(name, node) \
  static std::optional<bool> name(const node& a, const node& b, Comparer& c);
  KORVEL_STATEMENT_MEANINGS_COMPARED(KORVEL_STATEMENT_MEANING_COMPARISON_)
#undef KORVEL_STATEMENT_MEANING_COMPARISON_
};

// (Comparer::same_node asks these rows of session statements alone: a row of
// another node's needs its ask there)
#define KORVEL_STATEMENT_MEANING_OF_SESSION_(name, node) \
  static_assert(std::is_same_v<node, SessionStatement>, "a compared row of another node than SET's");
KORVEL_STATEMENT_MEANINGS_COMPARED(KORVEL_STATEMENT_MEANING_OF_SESSION_)
#undef KORVEL_STATEMENT_MEANING_OF_SESSION_

std::optional<bool> Comparer::same_by_compared_rows(const SessionStatement& a, const SessionStatement& b) {
#define KORVEL_STATEMENT_MEANING_ASK_(name, node) \
  if (std::optional<bool> meant = StatementMeaningComparison::name(a, b, *this)) return meant;
  KORVEL_STATEMENT_MEANINGS_COMPARED(KORVEL_STATEMENT_MEANING_ASK_)
#undef KORVEL_STATEMENT_MEANING_ASK_
  return std::nullopt;
}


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
