// ASCII case folding: SQL words and option names compare without regard to
// the case of A-Z only; every other byte (UTF-8 included) must match exactly.
#pragma once
#include <cstddef>
#include <string_view>

namespace korvel {

constexpr char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether `c` is a blank of the C locale: space, tab, line feed, carriage
// return, form feed or vertical tab (what strtod and the engines' number
// readers skip).
constexpr bool ascii_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Whether `a` and `b` are equal when A-Z and a-z are not told apart.
constexpr bool ascii_iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

// Whether `s` begins with `prefix`, case folded as ascii_iequals does.
constexpr bool ascii_istarts_with(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && ascii_iequals(s.substr(0, prefix.size()), prefix);
}

static_assert(ascii_iequals("Select", "sELECT") && !ascii_iequals("a", "b") && !ascii_iequals("[", "{"));

}  // namespace korvel
