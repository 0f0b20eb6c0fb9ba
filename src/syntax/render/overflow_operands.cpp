// The integer an operand of +, - or * is where the text shows it
// (overflow_operands.h).
#include "syntax/render/overflow_operands.h"

#include <cstdint>

#include "syntax/render/boolean_text.h"
#include "syntax/render/text_numbers.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/value_rows.h"
#include "syntax/render/visibly_integer.h"

namespace korvel {

std::optional<__int128> overflow_operand_integer(Dialect dialect, const Expr& e, SourceText source, bool truth) {
  // (TRUE and FALSE, the integers 1 and 0 of an engine whose overflow is a
  // float (sqlite), where the other operand is left of them: the double
  // written is of the left one)
  if (truth && std::holds_alternative<Expr::Literal>(e.v) && shows_boolean(e))
    return value_row_parts::literal_truth(e, true, source) ? 1 : 0;
  // (a number literal past the 64-bit integers under a cast to an integer
  // type of an engine whose cast saturates: sqlite's CAST(1e20 AS INT) is
  // 9223372036854775807)
  if (const auto* c = std::get_if<Expr::Cast>(&e.v); c != nullptr && !c->try_cast)
    if (const std::optional<std::string_view> bound = saturated_integer(dialect, *c->expr, source, false);
        bound && type_word_class(dialect, *c->data_type, source).kind == WordClass::Integer)
      return bound->starts_with('-') ? __int128{INT64_MIN} : __int128{INT64_MAX};
  // (and a string whose integer the engine's arithmetic reads: sqlite's
  // 9223372036854775807 + '7')
  if (const auto* string = std::get_if<Expr::Literal>(&e.v);
      string != nullptr && std::holds_alternative<LiteralKind::String>(string->literal.kind.v)) {
    const std::optional<StringNumber> n =
        string_number(dialect, string->literal, literal_span_text(string->literal, source));
    if (!n || n->fraction) return std::nullopt;
    __int128 v = 0;
    for (const char c : n->digits) v = v * 10 + (c - '0');
    return n->negative ? -v : v;
  }
  // (and a cast to text of an integer's digits alone, which the engine's
  // arithmetic reads as that integer: sqlite's CAST(-9223372036854775808 AS
  // TEXT), whose cast to a double the target reads too)
  if (const auto* c = std::get_if<Expr::Cast>(&e.v); c != nullptr && text_rule(dialect) == TextRule::LeadingNumber &&
                                                      type_word_class(dialect, *c->data_type, source).kind ==
                                                          WordClass::Text) {
    const std::optional<TextNumber> n = shown_text_number(dialect, e, source, TextNumberPlace::Operand);
    if (!n || !n->integer || !n->plain) return std::nullopt;
    return n->whole;
  }
  const Expr& inner = under_casts_and_signs(e);
  const auto* l = std::get_if<Expr::Literal>(&inner.v);
  if (l == nullptr || !std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v)) return std::nullopt;
  // (the signs' parity above the literal, each cast there one to an integer)
  bool negative = false;
  bool minus_above = false;  // (a minus right above the literal)
  for (const Expr* at = &e; at != &inner;) {
    const auto* u = std::get_if<Expr::UnaryOp>(&at->v);
    if (u == nullptr && !value_class(dialect, *at, source).is(ValueKind::Integer)) return std::nullopt;
    negative ^= u != nullptr && u->op == UnaryOperator::Minus;
    minus_above = u != nullptr && u->op == UnaryOperator::Minus;
    at = u != nullptr ? u->expr.get() : std::get<Expr::Cast>(at->v).expr.get();
  }
  const Span s = l->literal.meta.span;
  if (is_unknown(s) || s.end > source.size() || s.end - s.start > 19) return std::nullopt;
  __int128 v = 0;
  for (const char c : source.substr(s.start, s.end - s.start)) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  // (9223372036854775808 under its minus alone, the engine's smallest
  // integer: sqlite's -9223372036854775808)
  const bool least = negative && minus_above && v == __int128{INT64_MAX} + 1;
  if (v > INT64_MAX && !least) return std::nullopt;
  return negative ? -v : v;
}

}  // namespace korvel
