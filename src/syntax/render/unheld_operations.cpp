// Where a cast's value of a type the target holds with fewer operations
// reaches one it has none of (unheld_operations.h).
#include "syntax/render/unheld_operations.h"

#include <string>
#include <string_view>

#include "syntax/render/bits_comparands.h"
#include "syntax/render/expr_operator_forms.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/refusals.h"
#include "syntax/render/type_meanings.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/value_rows.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/render/written_parens.h"
#include "syntax/vocab/ascii.h"

namespace korvel {
using namespace value_row_parts;

namespace {

// The text between a string literal's quotes.
std::string_view quoted_text(const Literal& l, SourceText source) {
  const std::string_view text = span_text(l.meta.span, source);
  const size_t open = text.find('\'');
  if (open == std::string_view::npos || text.size() < open + 2) return {};
  return text.substr(open + 1, text.size() - open - 2);
}

// Whether `text` is a JSON scalar the target's JSON reads (a number, true,
// false, null) or begins a document or a string, between blanks.
bool json_text(std::string_view text) {
  while (!text.empty() && c_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && c_space(text.back())) text.remove_suffix(1);
  if (text.empty()) return false;
  if (text.front() == '{' || text.front() == '[' || text.front() == '"') return true;
  if (text == "true" || text == "false" || text == "null") return true;
  size_t i = text.front() == '-' ? 1 : 0;
  const auto digits = [&] {
    const size_t from = i;
    while (i < text.size() && (text[i] >= '0' && text[i] <= '9')) ++i;
    return i > from;
  };
  if (!digits()) return false;
  if (i < text.size() && text[i] == '.' && (++i, !digits())) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == text.size();
}

bool bits_text(std::string_view text) { return text.find_first_not_of("01") == std::string_view::npos; }

enum class Found : uint8_t { No, Value, Done, Refused };
struct Reach {
  Found found = Found::No;
  Span at{};
};

struct Walk {
  HeldType held;
  Dialect source;
  Dialect target;
  const Expr::Cast& cast;
  SourceText text;
  const RenderContext* ctx;

  // (a NULL cast is taken as a truth value as the target's BOOLEAN)
  bool null_truth() const { return is_null_literal(*cast.expr); }

  bool held_cast(const Expr& e) const {
    const auto* c = std::get_if<Expr::Cast>(&e.v);
    if (c == nullptr) return false;
    return held == HeldType::Json ? std::holds_alternative<DataType::Json>(c->data_type->v)
                                  : std::holds_alternative<DataType::Bit>(c->data_type->v);
  }
  // whether the target has no operation of the held value beside `e` (a
  // JSON none at all; a bit string none beside a number, a boolean or a
  // string not of bits)
  bool unheld_beside(const Expr& e) const {
    if (held == HeldType::Json) return true;
    if (held == HeldType::WideInteger) return false;
    if (is_null_literal(e) || held_cast(e)) return false;
    if (const Literal* s = string_literal(e)) return !bits_text(quoted_text(*s, text));
    const ValueClass c = value_class(source, e, text);
    return c.number() || c.is(ValueKind::Boolean);
  }
  // whether a branch beside the held value's is of no type the target
  // takes with it (a number, a boolean, a string it does not read as one)
  bool unheld_branch(const Expr& e) const {
    if (held == HeldType::WideInteger || is_null_literal(e) || held_cast(e)) return false;
    if (const Literal* s = string_literal(e))
      return held == HeldType::Json ? !json_text(quoted_text(*s, text)) : !bits_text(quoted_text(*s, text));
    const ValueClass c = value_class(source, e, text);
    return c.number() || c.is(ValueKind::Boolean);
  }
  Reach refused(const Expr& e) const { return {Found::Refused, written_span(text, e)}; }

  Reach at(const Expr& e, int depth) const;
  Reach branches(const Expr& form, const Expr* const* arms, size_t count, int depth) const;
};

// the held value reaching one of the branches `arms` of `form`: refused
// where another branch is of a type the target does not take beside it
Reach Walk::branches(const Expr& form, const Expr* const* arms, size_t count, int depth) const {
  for (size_t i = 0; i < count; ++i) {
    const Reach r = at(*arms[i], depth + 1);
    if (r.found != Found::Value) {
      if (r.found != Found::No) return r;
      continue;
    }
    for (size_t j = 0; j < count; ++j)
      if (j != i && unheld_branch(*arms[j])) return refused(form);
    return r;
  }
  return {};
}

Reach Walk::at(const Expr& e, int depth) const {
  constexpr int DEEPEST = 24;
  if (depth > DEEPEST) return {};
  if (const auto* c = std::get_if<Expr::Cast>(&e.v)) return c == &cast ? Reach{Found::Value} : Reach{};
  if (const auto* b = std::get_if<Expr::BinaryOp>(&e.v)) {
    bool left = true;
    Reach r = at(*b->left, depth + 1);
    if (r.found == Found::No) r = at(*b->right, depth + 1), left = false;
    if (r.found != Found::Value) return r;
    const Expr& other = left ? *b->right : *b->left;
    const auto code = b->op.code;
    // (but where the rows of bit operators write the operand as the
    // target's BIGINT of it)
    if (held == HeldType::WideInteger)
      return bit_operation(b->op) && !(ctx != nullptr && operator_forms::bits_operand_as_bigint_written(*b, left, *ctx))
                 ? refused(e)
                 : Reach{Found::Done};
    if (code == opcode::StringConcat)
      return held == HeldType::Bits && unheld_beside(other) ? refused(e) : Reach{Found::Done};
    if (code == opcode::And || code == opcode::Or)
      return held == HeldType::WideInteger || null_truth() ? Reach{Found::Done} : refused(e);
    if (held == HeldType::Json) return is_comparison(b->op) || is_arithmetic(b->op) ? refused(e) : Reach{Found::Done};
    if (code == opcode::BitwiseShiftLeft || code == opcode::BitwiseShiftRight)
      return left ? Reach{Found::Value} : refused(e);
    if (!is_comparison(b->op) && !is_arithmetic(b->op)) return {Found::Done};
    // (an integer or a boolean `=` or `<>` bits, written as the source's
    // bits of it: ComparandCast::Bits)
    if ((code == opcode::Eq || code == opcode::NotEq) && held_cast(left ? *b->left : *b->right) &&
        bits_comparand_width(source, target, other, text) != 0)
      return {Found::Done};
    if (unheld_beside(other)) return refused(e);
    return bit_operation(b->op) ? Reach{Found::Value} : Reach{Found::Done};
  }
  if (const auto* u = std::get_if<Expr::UnaryOp>(&e.v)) {
    const Reach r = at(*u->expr, depth + 1);
    if (r.found != Found::Value) return r;
    if (held == HeldType::WideInteger) return u->op == UnaryOperator::BitwiseNot ? refused(e) : Reach{Found::Done};
    if (u->op == UnaryOperator::Not && null_truth()) return {Found::Done};
    if (u->op == UnaryOperator::Not || u->op == UnaryOperator::Minus || u->op == UnaryOperator::Plus ||
        held == HeldType::Json)
      return refused(e);
    return r;
  }
  if (const auto* f = std::get_if<Expr::Function>(&e.v)) {
    const FunctionCall& call = *f->call;
    if (call.wildcard || call.over || call.args.empty()) return {};
    const std::string_view name = bare_name_text(call.name, text);
    constexpr size_t MOST = 16;
    if (ascii_iequals(name, "coalesce") || ascii_iequals(name, "ifnull")) {
      if (call.args.size() > MOST) return {};
      const Expr* arms[MOST];
      size_t count = 0;
      for (const FunctionArg& a : call.args) arms[count++] = &a.value;
      return branches(e, arms, count, depth);
    }
    const Expr& first = call.args.begin()[0].value;
    if (ascii_iequals(name, "count")) {
      const Reach r = at(first, depth + 1);
      return r.found == Found::Refused || r.found == Found::No ? r : Reach{Found::Done};
    }
    if (call.args.size() == 1 && held != HeldType::WideInteger &&
        (ascii_iequals(name, "min") || ascii_iequals(name, "max"))) {
      const Reach r = at(first, depth + 1);
      return r.found == Found::Value ? refused(e) : r;
    }
    if (call.args.size() == 2 && ascii_iequals(name, "nullif")) {
      const Expr& second = call.args.begin()[1].value;
      Reach r = at(first, depth + 1);
      if (r.found == Found::Value) return unheld_beside(second) ? refused(e) : r;
      if (r.found != Found::No) return r;
      r = at(second, depth + 1);
      if (r.found != Found::Value) return r;
      return unheld_beside(first) ? refused(e) : Reach{Found::Done};
    }
    return {};
  }
  if (const auto* c = std::get_if<Expr::Case>(&e.v)) {
    const CaseExpr& k = *c->case_;
    constexpr size_t MOST = 16;
    if (k.when_clauses.size() + 1 > MOST) return {};
    if (k.operand) {
      const Reach r = at(*k.operand, depth + 1);
      if (r.found == Found::Value) {
        for (const WhenClause& w : k.when_clauses)
          if (unheld_beside(*w.condition)) return refused(e);
        return {Found::Done};
      }
      if (r.found != Found::No) return r;
    }
    for (const WhenClause& w : k.when_clauses) {
      const Reach r = at(*w.condition, depth + 1);
      if (r.found == Found::Value)
        return (!k.operand && !null_truth() && held != HeldType::WideInteger) ||
                       (k.operand && unheld_beside(*k.operand))
                   ? refused(e)
                   : Reach{Found::Done};
      if (r.found != Found::No) return r;
    }
    const Expr* arms[MOST];
    size_t count = 0;
    for (const WhenClause& w : k.when_clauses) arms[count++] = w.result.get();
    if (k.else_result) arms[count++] = k.else_result.get();
    return branches(e, arms, count, depth);
  }
  if (const auto* in = std::get_if<Expr::InList>(&e.v)) {
    const List<Expr>& items = in->items->list;
    const Expr* found = nullptr;
    Reach r = at(*in->expr, depth + 1);
    if (r.found == Found::Value) found = in->expr.get();
    for (const Expr& item : items) {
      if (r.found != Found::No) break;
      r = at(item, depth + 1);
      if (r.found == Found::Value) found = &item;
    }
    if (r.found != Found::Value) return r;
    if (found != in->expr.get() && unheld_beside(*in->expr)) return refused(e);
    // (an item the source casts to bits beside the value's, written so:
    // ComparandCast::Bits)
    const bool value_bits = found == in->expr.get() && held_cast(*in->expr);
    for (const Expr& item : items)
      if (&item != found && unheld_beside(item) &&
          !(value_bits && bits_comparand_width(source, target, item, text) != 0))
        return refused(e);
    return found == in->expr.get() && held == HeldType::Json ? refused(e) : Reach{Found::Done};
  }
  if (const auto* between = std::get_if<Expr::Between>(&e.v)) {
    const Expr* parts[3] = {between->expr.get(), between->bounds->low.get(), between->bounds->high.get()};
    for (const Expr* part : parts) {
      const Reach r = at(*part, depth + 1);
      if (r.found == Found::No) continue;
      if (r.found != Found::Value) return r;
      for (const Expr* other : parts)
        if (other != part && unheld_beside(*other)) return refused(e);
      return {Found::Done};
    }
    return {};
  }
  if (const auto* is = std::get_if<Expr::IsNull>(&e.v)) {
    const Reach r = at(*is->expr, depth + 1);
    return r.found == Found::Value ? Reach{Found::Done} : r;
  }
  return {};
}

}  // namespace

std::optional<Span> unheld_operation(HeldType held, Dialect source, Dialect target, const Expr* item, bool truth,
                                     const Expr::Cast& cast, SourceText source_text, const RenderContext* ctx) {
  if (item == nullptr) return std::nullopt;
  const Walk walk{held, source, target, cast, source_text, ctx};
  const Reach r = walk.at(*item, 0);
  if (r.found == Found::Value && truth && held != HeldType::WideInteger) return written_span(source_text, *item);
  if (r.found == Found::Refused) return r.at;
  return std::nullopt;
}

std::optional<DataType::FixedWidthInt> fixed_width_meant(Dialect source, const DataType& type,
                                                         const SymbolResolver& resolver) {
  std::optional<DataType> meant;
  if (const auto* fixed = std::get_if<DataType::FixedWidthInt>(&type.v)) return *fixed;
  if (const auto* named = std::get_if<DataType::UserDefined>(&type.v)) meant = builtin_meaning(source, *named, resolver);
  else if (const auto* modified = std::get_if<DataType::NumericModifier>(&type.v)) meant = builtin_meaning(source, *modified);
  const auto* fixed = meant ? std::get_if<DataType::FixedWidthInt>(&meant->v) : nullptr;
  if (fixed == nullptr) return std::nullopt;
  return *fixed;
}

bool check_held_operations(const Expr::Cast& e, const RenderContext& ctx, RenderOut& out) {
  const DataType& type = *e.data_type;
  const bool json = std::holds_alternative<DataType::Json>(type.v);
  const bool bits = std::holds_alternative<DataType::Bit>(type.v);
  const bool integer = std::holds_alternative<DataType::FixedWidthInt>(type.v) ||
                       std::holds_alternative<DataType::UserDefined>(type.v) ||
                       std::holds_alternative<DataType::NumericModifier>(type.v);
  if ((!json && !bits && !integer) || e.try_cast || out.select_item == nullptr) return true;
  const Dialect source = *ctx.options.source;
  const Dialect target = ctx.options.dialect;
  const TargetTypeFacts& s = target_type_facts(source);
  const TargetTypeFacts& t = target_type_facts(target);
  HeldType held = HeldType::Json;
  if (json) {
    if (!t.json_of_text_alone || !s.json_of_number_is_its_text) return true;
  } else if (bits) {
    if (!t.bits_beside_bits_alone || s.bit_of_integer != BitOfInteger::EveryBit) return true;
    held = HeldType::Bits;
  } else {
    // (the target's NUMERIC holds it)
    if (!fixed_width_integer_held(source, target)) return true;
    const std::optional<DataType::FixedWidthInt> fixed = fixed_width_meant(source, type, ctx.resolver);
    if (!fixed) return true;
    const std::optional<DataType> holding = integer_type_holding(target, *fixed);
    if (!holding || !std::holds_alternative<DataType::Decimal>(holding->v)) return true;
    held = HeldType::WideInteger;
  }
  // (a NULL cast taken as a truth value is written as the target's BOOLEAN)
  const bool truth = out.select_item == out.condition && !is_null_literal(*e.expr);
  const std::optional<Span> at = unheld_operation(held, source, target, out.select_item, truth, e, ctx.source, &ctx);
  if (!at) return true;
  const Refusal refusal = held == HeldType::Json   ? Refusal::UnheldJsonOperation
                          : held == HeldType::Bits ? Refusal::UnheldBitsOperation
                                                   : Refusal::WideIntegerBits;
  return out.fail(RenderFailure{refusal_text(refusal, {dialect_name(target), refused_text(ctx.source, *at)}), *at,
                                RENDER_FAILURE_UNSUPPORTED});
}

}  // namespace korvel
