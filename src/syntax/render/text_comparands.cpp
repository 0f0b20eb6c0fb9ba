// Text a comparison reads as a number beside one, as the tree shows it
// (text_comparands.h).
#include "syntax/render/text_comparands.h"

#include "syntax/render/type_word_class.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"

namespace korvel {
using namespace value_row_parts;

namespace {

// The literal `e` casts to a text type of the source's (not a TRY_CAST),
// under a minus or plus sign at most (`sign` set where one is); null for
// another form.
const Literal* literal_made_text(Dialect source, const Expr& e, SourceText text, bool& sign) {
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  if (c == nullptr || c->try_cast || type_word_class(source, *c->data_type, text).kind != WordClass::Text)
    return nullptr;
  const Expr* at = c->expr.get();
  sign = false;
  if (const auto* u = std::get_if<Expr::UnaryOp>(&at->v);
      u != nullptr && (u->op == UnaryOperator::Minus || u->op == UnaryOperator::Plus)) {
    at = u->expr.get();
    sign = true;
  }
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  return l != nullptr ? &l->literal : nullptr;
}

}  // namespace

bool text_of_plain_integer(Dialect source, const Expr& e, SourceText text) {
  bool sign = false;
  const Literal* l = literal_made_text(source, e, text, sign);
  if (l == nullptr) return false;
  const std::string_view digits = span_text(l->meta.span, text);
  if (std::holds_alternative<LiteralKind::Integer>(l->kind.v))
    return !digits.empty() && digits.size() <= 18 && digits.find_first_not_of("0123456789") == std::string_view::npos;
  if (sign) return false;
  return std::holds_alternative<LiteralKind::Null>(l->kind.v) ||
         (std::holds_alternative<LiteralKind::String>(l->kind.v) && plain_integer_string(digits));
}

bool text_of_integer_past_32_bits(Dialect source, const Expr& e, SourceText text) {
  bool sign = false;
  const Literal* l = literal_made_text(source, e, text, sign);
  if (l == nullptr) l = string_literal(e);
  if (l == nullptr || !(std::holds_alternative<LiteralKind::Integer>(l->kind.v) ||
                        std::holds_alternative<LiteralKind::String>(l->kind.v)))
    return false;
  std::string_view digits = span_text(l->meta.span, text);
  if (std::holds_alternative<LiteralKind::String>(l->kind.v) && digits.size() >= 2)
    digits = digits.substr(1, digits.size() - 2);
  while (!digits.empty() && (digits.front() == ' ' || digits.front() == '-' || digits.front() == '+'))
    digits.remove_prefix(1);
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  const size_t end = digits.find_first_not_of("0123456789");
  digits = digits.substr(0, end);
  // (past 2147483647 under either sign: -2147483648 is the one more, kept wide too)
  return digits.size() > 10 || (digits.size() == 10 && digits >= "2147483648");
}

bool text_of_number_rounded(Dialect source, const Expr& e, const Expr& other, SourceText text) {
  if (!value_class(source, other, text).is(ValueKind::Integer)) return false;
  if (const Literal* l = string_literal(e)) return plain_number_string(span_text(l->meta.span, text));
  // (a CASE or COALESCE whose branch taken is such text beside strings and
  // NULLs alone, of a text type in both engines: its value)
  if (branching_form(e, text) && !nullif_form(e, text)) {
    const Expr* taken = taken_branch(e, text);
    return taken != nullptr && std::holds_alternative<Expr::Cast>(taken->v) &&
           every_branch(e, [&](const Expr& b) { return &b == taken || null_literal(b) || string_literal(b) != nullptr; }) &&
           text_of_number_rounded(source, *taken, other, text);
  }
  bool sign = false;
  const Literal* l = literal_made_text(source, e, text, sign);
  if (l == nullptr) return false;
  if (std::holds_alternative<LiteralKind::String>(l->kind.v))
    return !sign && plain_number_string(span_text(l->meta.span, text));
  return std::holds_alternative<LiteralKind::Decimal>(l->kind.v) || std::holds_alternative<LiteralKind::Float>(l->kind.v);
}

}  // namespace korvel
