// Whether a cast's value reaches a select item's result (unseen_casts.h).
#include "syntax/render/unseen_casts.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "syntax/render/boolean_text.h"
#include "syntax/render/decimal_digits.h"
#include "syntax/render/string_branch_reading.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/value_rows.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/vocab/ascii.h"

namespace korvel {
using namespace value_row_parts;

namespace {
bool compares(OperatorCode op) {
  switch (op.code) {
    case opcode::Eq: case opcode::NotEq: case opcode::Lt: case opcode::LtEq: case opcode::Gt: case opcode::GtEq:
      return true;
    default: return false;
  }
}
}  // namespace

namespace {

// A literal an AND beside it makes false, or an OR true, whatever the other
// operand: FALSE or 0, TRUE or 1.
bool deciding_literal(const Expr& e, bool truth, SourceText source_text) {
  const auto* l = std::get_if<Expr::Literal>(&e.v);
  if (l == nullptr) return false;
  if (const auto* b = std::get_if<LiteralKind::Boolean>(&l->literal.kind.v)) return b->value == truth;
  return std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) &&
         span_text(l->literal.meta.span, source_text) == (truth ? "1" : "0");
}

// cast_value_unseen, or where `folded` cast_value_folded_away; where
// `text_decided`, a decided cast of text is hidden too
// (cast_text_decided_away).
bool cast_value_hidden(const Expr* item, const void* of, SourceText source_text, bool folded,
                       bool text_decided = false) {
  // (down the item's forms that keep a NULL, without recursion: `null`, an
  // operation beside NULL above, or one its other operand decides;
  // `counted`, COUNT's argument)
  struct Place {
    const Expr* e;
    bool null;
    bool counted;
    bool decided = false;  // beside AND's false literal or OR's true one
  };
  constexpr size_t MOST = 32;
  Place places[MOST];
  size_t count = 0;
  if (item != nullptr) places[count++] = {item, false, false};
  while (count > 0) {
    const Place at = places[--count];
    const Expr& e = *at.e;
    const Expr* next = nullptr;
    if (const auto* c = std::get_if<Expr::Cast>(&e.v)) {
      // (a decided cast of text is text where the target's AND takes a
      // truth value only: postgres's AND of a VARCHAR fails)
      if (static_cast<const void*>(c->data_type.get()) == of || static_cast<const void*>(c->expr.get()) == of)
        return at.null || (!folded && at.counted) || null_literal(*c->expr) ||
               (at.decided && (text_decided || !makes_text(*c->data_type)));
      next = c->expr.get();
    } else if (const auto* u = std::get_if<Expr::UnaryOp>(&e.v)) {
      // (NOT keeps a NULL too: NOT CAST(NULL AS DATE) is NULL)
      if (u->op == UnaryOperator::Minus || u->op == UnaryOperator::Plus || u->op == UnaryOperator::Not)
        next = u->expr.get();
    } else if (at.counted) {
      continue;
    } else if (const auto* b = std::get_if<Expr::BinaryOp>(&e.v)) {
      const bool logic = b->op.code == opcode::And || b->op.code == opcode::Or;
      const bool truth = b->op.code == opcode::Or;
      if (logic && folded) {
        // (folded, an AND beside FALSE is false, an OR beside TRUE true)
        if (count + 2 > MOST) continue;
        const bool null = at.null || deciding_literal(*b->left, truth, source_text) ||
                          deciding_literal(*b->right, truth, source_text);
        places[count++] = {b->left.get(), null, false, at.decided};
        places[count++] = {b->right.get(), null, false, at.decided};
        continue;
      }
      // (AND beside a false literal, OR beside a true one, decides without
      // the other operand: CAST('t' AS INT4) AND 0 is false in every engine
      // whose cast it does not raise)
      if (logic) {
        if (count + 1 > MOST) continue;
        if (literal_truth(*b->right, truth, source_text)) places[count++] = {b->left.get(), at.null, false, true};
        else if (literal_truth(*b->left, truth, source_text)) places[count++] = {b->right.get(), at.null, false, true};
        continue;
      }
      // (a text joined of it keeps its NULL, and its value the flags above:
      // CAST(NULL AS MONEY) || '' is NULL; beside a NULL literal not taken
      // as NULL, which an engine's `||` may drop)
      if (b->op.code == opcode::StringConcat && !folded) {
        if (count + 2 > MOST) continue;
        places[count++] = {b->left.get(), at.null, false, at.decided};
        places[count++] = {b->right.get(), at.null, false, at.decided};
        continue;
      }
      // (a comparison beside NULL is NULL too: CAST(-1 AS MONEY) = NULL)
      if ((!is_arithmetic(b->op) && !(compares(b->op) && !folded)) || count + 2 > MOST) continue;
      const bool null = at.null || null_literal(*b->left) || null_literal(*b->right);
      places[count++] = {b->left.get(), null, false, at.decided};
      places[count++] = {b->right.get(), null, false, at.decided};
      continue;
    } else if (const auto* f = std::get_if<Expr::Function>(&e.v)) {
      const FunctionCall& call = *f->call;
      // (NULLIF gives its first argument, or NULL: NULLIF(CAST(NULL AS
      // MONEY), NULL) is NULL)
      if (call.args.size() == 2 && !folded && nullif_form(e, source_text)) {
        places[count++] = {&call.args.begin()[0].value, at.null, false, at.decided};
        continue;
      }
      if (call.args.size() != 1 || call.wildcard) continue;
      const std::string_view name = bare_name_text(call.name, source_text);
      if (!folded && ascii_iequals(name, "count") && call.quantifier != SetQuantifier::Distinct) {
        places[count++] = {&call.args.begin()[0].value, at.null, true};
        continue;
      }
      if (ascii_iequals(name, "sum") || ascii_iequals(name, "min") || ascii_iequals(name, "max") ||
          ascii_iequals(name, "avg"))
        next = &call.args.begin()[0].value;
    }
    if (next != nullptr) places[count++] = {next, at.null, at.counted, at.decided};
  }
  return false;
}

}  // namespace

bool cast_value_unseen(const Expr* item, const void* of, SourceText source_text) {
  return cast_value_hidden(item, of, source_text, false);
}

bool cast_value_folded_away(const Expr* item, const void* of, SourceText source_text) {
  return cast_value_hidden(item, of, source_text, true);
}

bool cast_text_decided_away(const Expr* item, const void* of, SourceText source_text) {
  return cast_value_hidden(item, of, source_text, false, true);
}

bool literal_cast_may_fail(Dialect source, const Expr::Cast& c, SourceText source_text) {
  const auto* l = std::get_if<Expr::Literal>(&under_signs(*c.expr).v);
  if (l == nullptr) return false;
  const TypeWordClass type = type_word_class(source, *c.data_type, source_text);
  const auto& kind = l->literal.kind.v;
  const bool string = std::holds_alternative<LiteralKind::String>(kind);
  const bool integer = std::holds_alternative<LiteralKind::Integer>(kind);
  if (!string && !integer && !std::holds_alternative<LiteralKind::Decimal>(kind) &&
      !std::holds_alternative<LiteralKind::Float>(kind))
    return true;  // a truth value, bytes: cast to a number or a date, or not at all
  std::string_view body = span_text(l->literal.meta.span, source_text);
  if (string) body = body.size() >= 2 ? body.substr(1, body.size() - 2) : std::string_view{};
  // (the sign an integer literal is under, which its range takes)
  char held[40];
  if (!string && &under_signs(*c.expr) != c.expr.get()) {
    if (body.size() + 1 >= sizeof held) return true;
    held[0] = '-';
    body.copy(held + 1, body.size());
    body = std::string_view(held, body.size() + 1);
  }
  switch (type.kind) {
    // (text taken as a truth value is cast to the target's BOOLEAN, which
    // reads its words alone)
    case WordClass::Text: return !string || !string_read_as(ValueKind::Boolean, 0, body);
    case WordClass::Integer: {
      // (a 16-byte integer is the target's NUMERIC of 39 digits; one of no
      // width shown, an unsigned integer or a TINYINT, within its SMALLINT
      // at least)
      if (type.width != 16) return !string_read_as(ValueKind::Integer, type.width < 2 ? 2 : type.width, body);
      const std::string_view digits = body.substr(body.find_first_not_of(" +-") == std::string_view::npos
                                                      ? body.size()
                                                      : body.find_first_not_of(" +-"));
      return digits.empty() || digits.size() > 38 || digits.find_first_not_of("0123456789 ") != std::string_view::npos;
    }
    case WordClass::Float: return string && !string_read_as(ValueKind::Float, type.width, body);
    case WordClass::Boolean: return string ? !string_read_as(ValueKind::Boolean, 0, body) : !integer;
    case WordClass::Decimal: {
      if (string && !string_read_as(ValueKind::Decimal, 0, body)) return true;
      const auto* d = std::get_if<DataType::Decimal>(&c.data_type->v);
      // (of no precision the source's default, which the target writes)
      while (!body.empty() && (body.front() == ' ' || body.front() == '-' || body.front() == '+')) body.remove_prefix(1);
      while (!body.empty() && body.back() == ' ') body.remove_suffix(1);
      return d == nullptr || !d->precision || !digits_within(body, *d->precision, d->scale.value_or(0));
    }
    default: return true;
  }
}

bool cast_taken_as_truth(const Expr* item, const Expr* condition, const void* of) {
  // (down NOT, AND and OR alone; `truth` once below one of them or at the
  // condition)
  struct Place {
    const Expr* e;
    bool truth;
  };
  constexpr size_t MOST = 16;
  Place places[MOST];
  size_t count = 0;
  if (item != nullptr) places[count++] = {item, false};
  if (condition != nullptr) places[count++] = {condition, true};
  while (count > 0) {
    const Place at = places[--count];
    if (static_cast<const void*>(at.e) == of || static_cast<const void*>(std::get_if<Expr::Cast>(&at.e->v)) == of)
      return at.truth;
    if (const auto* u = std::get_if<Expr::UnaryOp>(&at.e->v); u != nullptr && u->op == UnaryOperator::Not) {
      places[count++] = {u->expr.get(), true};
    } else if (const auto* b = std::get_if<Expr::BinaryOp>(&at.e->v);
               b != nullptr && (b->op.code == opcode::And || b->op.code == opcode::Or) && count + 2 <= MOST) {
      places[count++] = {b->left.get(), true};
      places[count++] = {b->right.get(), true};
    }
  }
  return false;
}

namespace {
// A number literal under signs below 2^53 away from 0, or NULL.
bool small_number_or_null(const Expr& e, SourceText source) {
  const Expr& at = under_signs(e);
  const auto* l = std::get_if<Expr::Literal>(&at.v);
  if (l == nullptr) return false;
  if (std::holds_alternative<LiteralKind::Null>(l->literal.kind.v)) return &at == &e;
  if (!std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) &&
      !std::holds_alternative<LiteralKind::Decimal>(l->literal.kind.v) &&
      !std::holds_alternative<LiteralKind::Float>(l->literal.kind.v))
    return false;
  const std::optional<double> v =
      value_row_parts::literal_double(l->literal, value_row_parts::span_text(l->literal.meta.span, source), false);
  return v && std::fabs(*v) < 9007199254740992.0;
}
}  // namespace

bool cast_compared_with_small_numbers(const Expr* item, const Expr* condition, const void* of, SourceText source) {
  const auto is_cast = [of](const Expr& e) { return static_cast<const void*>(std::get_if<Expr::Cast>(&e.v)) == of; };
  constexpr size_t MOST = 16;
  const Expr* places[MOST];
  size_t count = 0;
  if (item != nullptr) places[count++] = item;
  if (condition != nullptr) places[count++] = condition;
  while (count > 0) {
    const Expr* at = places[--count];
    if (const auto* u = std::get_if<Expr::UnaryOp>(&at->v); u != nullptr && u->op == UnaryOperator::Not) {
      places[count++] = u->expr.get();
    } else if (const auto* b = std::get_if<Expr::BinaryOp>(&at->v)) {
      if ((b->op.code == opcode::And || b->op.code == opcode::Or) && count + 2 <= MOST) {
        places[count++] = b->left.get();
        places[count++] = b->right.get();
      } else if (is_comparison(b->op) && ((is_cast(*b->left) && small_number_or_null(*b->right, source)) ||
                                          (is_cast(*b->right) && small_number_or_null(*b->left, source)))) {
        return true;
      }
    } else if (const auto* in = std::get_if<Expr::InList>(&at->v); in != nullptr && is_cast(*in->expr)) {
      for (const Expr& x : in->items->list)
        if (!small_number_or_null(x, source)) return false;
      return true;
    } else if (const auto* between = std::get_if<Expr::Between>(&at->v); between != nullptr && is_cast(*between->expr)) {
      return small_number_or_null(*between->bounds->low, source) && small_number_or_null(*between->bounds->high, source);
    }
  }
  return false;
}

}  // namespace korvel
