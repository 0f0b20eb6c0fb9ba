// The number a cast of a string's characters gives (cast_text_numbers.h).
#include "syntax/render/cast_text_numbers.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace korvel {
namespace {

// What the characters spell, without the blanks around them: a decimal
// number of up to 15 digits and an exponent of up to two, or 0x and up to
// eight hex digits; and the integer their leading sign and digits are.
struct Spelled {
  std::optional<double> decimal;
  bool hex = false;
  double leading = 0;
};

std::optional<Spelled> spelled(std::string_view d) {
  while (!d.empty() && d.front() == ' ') d.remove_prefix(1);
  while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
  if (d.empty() || d.size() > 24) return std::nullopt;
  Spelled s;
  const std::string text(d);
  if (text.size() > 2 && text.size() <= 10 && text[0] == '0' && (text[1] | 0x20) == 'x') {
    if (text.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos) return std::nullopt;
    s.hex = true;
    return s;
  }
  size_t i = text.front() == '-' || text.front() == '+' ? 1 : 0;
  int digits = 0, leading = 0;
  bool point = false, before_point = true;
  for (; i < text.size() && (text[i] | 0x20) != 'e'; ++i) {
    if (text[i] == '.' && !point) point = true, before_point = false;
    else if (text[i] < '0' || text[i] > '9') return std::nullopt;
    else ++digits, leading += before_point ? 1 : 0;
  }
  if (digits == 0 || digits > 15) return std::nullopt;
  if (i < text.size()) {
    size_t power = i + 1;
    if (power < text.size() && (text[power] == '-' || text[power] == '+')) ++power;
    const size_t length = text.size() - power;
    if (length == 0 || length > 2 || text.find_first_not_of("0123456789", power) != std::string::npos)
      return std::nullopt;
  }
  s.decimal = std::strtod(text.c_str(), nullptr);
  s.leading = leading == 0 ? 0 : std::trunc(std::strtod(text.substr(0, text.find_first_of(".eE")).c_str(), nullptr));
  return s;
}

}  // namespace

std::optional<double> affinity_cast_number(WordClass kind, std::string_view characters) {
  const std::optional<Spelled> s = spelled(characters);
  if (!s) return std::nullopt;
  if (kind == WordClass::Integer) return s->hex ? 0.0 : s->leading;
  if (kind == WordClass::Float || kind == WordClass::Numeric || kind == WordClass::Decimal)
    return s->hex ? 0.0 : *s->decimal;
  return std::nullopt;
}

}  // namespace korvel
