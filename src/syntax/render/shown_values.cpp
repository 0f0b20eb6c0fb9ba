// What the tree shows of a number literal and of a text made of a literal
// (shown_values.h).
#include "syntax/render/shown_values.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "syntax/ast/expr_payloads.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/visibly_integer.h"

namespace korvel::shown_values {
using namespace value_row_parts;

std::optional<ShownNumber> shown_number(const Expr& e, SourceText source) {
  const Expr* at = &e;
  bool negative = false;
  for (int depth = 0; depth < 8; ++depth) {
    const auto* u = std::get_if<Expr::UnaryOp>(&at->v);
    if (u == nullptr) break;
    if (u->op != UnaryOperator::Minus && u->op != UnaryOperator::Plus) return std::nullopt;
    negative = negative != (u->op == UnaryOperator::Minus);
    at = u->expr.get();
  }
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  if (l == nullptr) return std::nullopt;
  const auto& kind = l->literal.kind.v;
  const bool integer = std::holds_alternative<LiteralKind::Integer>(kind);
  const bool decimal = std::holds_alternative<LiteralKind::Decimal>(kind);
  if (!integer && !decimal && !std::holds_alternative<LiteralKind::Float>(kind)) return std::nullopt;
  const std::string text(span_text(l->literal.meta.span, source));
  if (text.empty() || text.size() > 24) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  ShownNumber n{negative ? -value : value, integer ? 0 : -1, 0, text.size() + (negative ? 1 : 0), l->literal.meta.span};
  for (char c : text)
    if (c >= '0' && c <= '9') ++n.digits;
  if (n.digits > 15) return std::nullopt;
  // (of a point without an exponent its digits after it: 2.5, an exact
  // DECIMAL(2, 1) where the engine reads one)
  const size_t point = text.find('.');
  if (!integer && point != std::string::npos && text.find_first_of("eE") == std::string::npos)
    n.scale = static_cast<int>(text.size() - point - 1);
  else if (decimal)
    return std::nullopt;
  return n;
}

// Whether the signs above a number literal make it negative.
namespace {
bool shown_number_negative(const Expr& e) {
  bool negative = false;
  for (const Expr* at = &e; const auto* u = std::get_if<Expr::UnaryOp>(&at->v); at = u->expr.get())
    negative = negative != (u->op == UnaryOperator::Minus);
  return negative;
}
}  // namespace

// The double of a number literal under its signs, of any digits (past the
// 15 shown_number keeps); nothing of another form.
std::optional<ShownNumber> double_of_literal(const Expr& e, SourceText source) {
  const auto* l = std::get_if<Expr::Literal>(&under_signs(e).v);
  if (l == nullptr || (!std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) &&
                       !std::holds_alternative<LiteralKind::Decimal>(l->literal.kind.v) &&
                       !std::holds_alternative<LiteralKind::Float>(l->literal.kind.v)))
    return std::nullopt;
  const std::string digits(span_text(l->literal.meta.span, source));
  char* end = nullptr;
  const double value = std::strtod(digits.c_str(), &end);
  if (digits.empty() || end != digits.c_str() + digits.size() || !std::isfinite(value)) return std::nullopt;
  return ShownNumber{shown_number_negative(e) ? -value : value, -1, 15, digits.size(), l->literal.meta.span, false};
}


// sqlite's text of a REAL: its 15 significant digits, a point and a digit
// after it at least (2.5, 10.0); nothing of a value those digits do not
// give back, or that sqlite writes with an exponent (1.0e+20).
namespace {
std::optional<std::string> sqlite_float_text(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  const std::string text(buffer);
  if (text.find_first_of("eEni") != std::string::npos || std::strtod(buffer, nullptr) != value) return std::nullopt;
  return text.find('.') == std::string::npos ? text + ".0" : text;
}
}  // namespace

// sqlite's text of the number literal `n` made text (its REAL's 15
// significant digits, a point and a digit after it at least): 7, -2.5,
// 100.0 of 100.00, 10.0 of a float's 1e1; nothing past 15 digits.
std::optional<std::string> sqlite_number_text(const ShownNumber& n, SourceText source) {
  // (an integer's digits where no literal spells it: TRUE's 1)
  if (!n.spelled)
    return n.scale == 0 && std::fabs(n.value) < 1e15 ? std::optional(std::to_string(static_cast<int64_t>(n.value)))
                                                     : std::nullopt;
  std::string_view d = span_text(n.literal, source);
  if (n.scale < 0 && n.digits <= 15) return sqlite_float_text(n.value);
  if (n.scale < 0 || n.digits > 15 || d.empty()) return std::nullopt;
  std::string_view whole = d.substr(0, n.scale == 0 ? d.size() : d.find('.'));
  while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
  std::string text = n.value < 0 ? "-" : "";
  text += whole.empty() ? "0" : whole;
  if (n.scale == 0) return text;
  std::string_view fraction = d.substr(d.find('.') + 1);
  while (fraction.size() > 1 && fraction.back() == '0') fraction.remove_suffix(1);
  return text + "." + std::string(fraction.empty() ? "0" : fraction);
}

// ... and whether a literal's characters are that text in every engine
// (7, 2.5, 100.0; not 007 or 2.50, which duckdb's DECIMAL writes as it is).
namespace {
bool plain_number_characters(const ShownNumber& n, SourceText source) {
  const std::optional<std::string> text = sqlite_number_text(n, source);
  const std::string_view d = span_text(n.literal, source);
  return text && std::string_view(*text).substr(n.value < 0 ? 1 : 0) == d;
}
}  // namespace

// The number the characters `d` spell, read into `t`: an optional sign and
// decimal digits, a point, a whole exponent of up to two digits; spaces
// around it.
void read_characters(std::string_view d, ShownText& t) {
  while (!d.empty() && d.front() == ' ') d.remove_prefix(1);
  while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
  const auto starts = [&](std::string_view w) {
    if (d.size() < w.size()) return false;
    for (size_t i = 0; i < w.size(); ++i)
      if ((d[i] | 0x20) != w[i]) return false;
    return true;
  };
  if (d.empty()) {
    t.no_number = true;
    return;
  }
  const char c = d.front();
  if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.')) {
    if (starts("inf") || starts("nan")) t.word = true;
    else t.no_number = true;
    t.infinity = starts("inf") && (d.size() == 3 || (d.size() == 8 && starts("infinity")));
    return;
  }
  if (d.size() > 2 && d[0] == '0' && (d[1] == 'x' || d[1] == 'X') && d.size() <= 10) {
    const std::string digits(d.substr(2));
    char* end = nullptr;
    const unsigned long long v = std::strtoull(digits.c_str(), &end, 16);
    if (end == digits.c_str() + digits.size()) t.hex = static_cast<double>(v);
    return;
  }
  std::string_view m = d;
  if (m.front() == '-' || m.front() == '+') m.remove_prefix(1);
  size_t digits = 0, i = 0, point = std::string_view::npos;
  for (; i < m.size() && m[i] != 'e' && m[i] != 'E'; ++i) {
    if (m[i] == '.' && point == std::string_view::npos) point = i;
    else if (m[i] >= '0' && m[i] <= '9') ++digits;
    else return;
  }
  if (digits == 0 || digits > 15) return;
  const bool exponent = i < m.size();
  if (exponent) {
    std::string_view power = m.substr(i + 1);
    if (!power.empty() && (power.front() == '-' || power.front() == '+')) power.remove_prefix(1);
    if (power.empty() || power.size() > 2 || power.find_first_not_of("0123456789") != std::string_view::npos) return;
  }
  const std::string text(d);
  const double v = std::strtod(text.c_str(), nullptr);
  t.number = v;
  t.integral = !exponent && point == std::string_view::npos;
  t.decimals = exponent ? (v == std::floor(v) ? 0 : -1)
                        : (point == std::string_view::npos ? 0 : static_cast<int>(i - point - 1));
}

// The number a binary float's text cut to `length` spells, into `t`: each
// engine writes its 15 digits alike but a point and a zero where it is whole
// (sqlite's and duckdb's 1e1 is '10.0', mysql's '10'), whose cuts ('10.',
// '10') spell one number, as an exact decimal's of more zeros does.
namespace {
bool cut_float_number(double value, uint32_t length, ShownText& t) {
  const std::optional<std::string> point_zero = sqlite_float_text(value);
  if (!point_zero) return false;
  const std::string_view pz(*point_zero);
  const std::string_view shortest = pz.ends_with(".0") ? pz.substr(0, pz.size() - 2) : pz;
  ShownText a, b;
  read_characters(shortest.substr(0, length), a);
  read_characters(pz.substr(0, length), b);
  if (!a.number || !b.number || *a.number != *b.number) return false;
  t.number = a.number;
  t.decimals = *a.number == std::floor(*a.number) ? 0 : -1;  // (a decimal's may hold more)
  if (length < shortest.size()) t.characters = std::string(shortest.substr(0, length));  // (cut within them)
  t.engines_differ = shortest.substr(0, length) != pz.substr(0, length);
  return true;
}
}  // namespace

// The length a text type of the cast is given (CHAR(3), STRING(3)): its
// number in parentheses, 0 where it has none, UNSHOWN_LENGTH where it is
// no number.
constexpr uint32_t UNSHOWN_LENGTH = UINT32_MAX;
uint32_t text_length(const DataType& type, SourceText source) {
  if (const auto* c = std::get_if<DataType::Character>(&type.v)) return c->size.value_or(0);
  const auto* u = std::get_if<DataType::UserDefined>(&type.v);
  if (u == nullptr || u->modifiers.size() == 0) return 0;
  const std::string_view text = span_text(u->modifiers.begin()[0].meta.span, source);
  uint32_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || n > 100000) return UNSHOWN_LENGTH;
    n = n * 10 + (c - '0');
  }
  return n == 0 ? UNSHOWN_LENGTH : n;
}

std::optional<ShownText> shown_text(Dialect source, const Expr& e, SourceText text) {
  ShownText t;
  if (null_literal(e)) {
    t.null = t.literal = true;
    return t;
  }
  // (a cast of one to the source's type of literals before an operator
  // resolves them is the literal: postgres's CAST('7' AS unknown))
  const Expr* literal = &e;
  if (const auto* c = std::get_if<Expr::Cast>(&e.v); c != nullptr && is_unresolved_string(source, e, text)) {
    literal = c->expr.get();
    t.unresolved = true;
  }
  if (const Literal* l = string_literal(*literal)) {
    const std::string_view quoted = span_text(l->meta.span, text);
    if (quoted.size() < 2 || quoted.front() != '\'' || quoted.back() != '\'') return std::nullopt;
    t.literal = true;
    const std::string_view characters = quoted.substr(1, quoted.size() - 2);
    read_characters(characters, t);
    if (characters.find('\'') == std::string_view::npos) t.characters = std::string(characters);
    return t;
  }
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  if (c == nullptr || c->try_cast || type_word_class(source, *c->data_type, text).kind != WordClass::Text)
    return std::nullopt;
  // the text as the source's cast cuts it to the type's length (mysql's
  // CAST(32767 AS CHAR(3)) is '327'), which the text written for the target
  // keeps; duckdb's and sqlite's casts keep the whole string
  const uint32_t length =
      target_reading_facts(source).character_casts_keep_string ? 0 : text_length(*c->data_type, text);
  if (length == UNSHOWN_LENGTH) return std::nullopt;
  t.text_affinity = length == 0;
  // the text of the literal cast: a string's characters, a number's digits
  // as written (a float's text is the engine's own: 1e1 is '10.0')
  if (const Literal* l = string_literal(*c->expr)) {
    const std::string_view quoted = span_text(l->meta.span, text);
    if (quoted.size() < 2) return std::nullopt;
    std::string_view characters = quoted.substr(1, quoted.size() - 2);
    if (length != 0 && characters.size() > length) characters = characters.substr(0, length);
    read_characters(characters, t);
    if (characters.find('\'') == std::string_view::npos) t.characters = std::string(characters);
    return t;
  }
  if (null_literal(*c->expr)) {
    t.null = true;
    return t;
  }
  // (TRUE or FALSE, or a comparison of two integer literals, made text
  // where the engine's booleans are the integers: '1' or '0')
  if (target_arithmetic_facts(source).boolean_text == BooleanText::Number) {
    if (const std::optional<bool> truth = shown_condition(*c->expr, text)) {
      t.characters.emplace(1, *truth ? '1' : '0');
      read_characters(*t.characters, t);
      return t;
    }
  }
  const std::optional<ShownNumber> n = shown_number(*c->expr, text);
  if (!n) {
    // an integer literal of 16 to 20 digits made text whole: its number,
    // past every number literal of the 15 digits compared with it, but not
    // its characters (sqlite's of one past 64 bits are its float's)
    const auto* l = std::get_if<Expr::Literal>(&under_signs(*c->expr).v);
    const std::string_view digits = l != nullptr && std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v)
                                        ? span_text(l->literal.meta.span, text)
                                        : std::string_view{};
    if (digits.size() < 16 || digits.size() > 20 || digits.front() == '0') return std::nullopt;
    if (length != 0) {
      // (cut: the leading digits of a 64-bit integer, every engine's alike)
      if (digits.size() == 20 || (digits.size() == 19 && digits > "9223372036854775807")) return std::nullopt;
      std::string cut = (shown_number_negative(*c->expr) ? "-" : "") + std::string(digits);
      cut.resize(std::min<size_t>(cut.size(), length));
      read_characters(cut, t);
      t.characters = std::move(cut);
      return t;
    }
    t.number = std::strtod(std::string(digits).c_str(), nullptr) * (shown_number_negative(*c->expr) ? -1 : 1);
    return t;
  }
  if (length != 0 && n->scale < 0) return cut_float_number(n->value, length, t) ? std::optional(t) : std::nullopt;
  if (length != 0 && n->written > length) {
    // (of a number's digits as written, a sign with them)
    std::string digits = n->value < 0 ? "-" : "";
    digits += span_text(n->literal, text);
    read_characters(std::string_view(digits).substr(0, length), t);
    return t;
  }
  if (plain_number_characters(*n, text)) {
    std::string characters = n->value < 0 ? "-" : "";
    characters += span_text(n->literal, text);
    t.characters = std::move(characters);
  } else if (n->scale < 0 && target_reading_facts(source).character_casts_keep_string) {
    // (a float's text is each engine's own; sqlite's, which only its
    // comparison of characters reads: 2.5e0 is '2.5' there)
    t.characters = sqlite_float_text(n->value);
  }
  t.number = n->value;
  t.decimals = n->scale < 0 ? (n->value == std::floor(n->value) ? 0 : -1) : n->scale;
  t.integral = n->scale == 0;
  return t;
}

}  // namespace korvel::shown_values
