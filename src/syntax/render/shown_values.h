// What the tree shows of a number literal and of a text made of a literal,
// as each engine's rules of comparing them read it (compared_values.cpp):
// the number under its signs, the characters of a string or of a cast made
// text within the type's length, and the number those characters spell.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/source_text.h"

namespace korvel::shown_values {

// A number literal under its signs: its value, its digits after the point
// (-1 of a float's literal, 1e1) and all its digits.
struct ShownNumber {
  double value = 0;
  int scale = 0;
  int digits = 0;
  size_t written = 0;  // its characters, a minus sign with them
  Span literal{};      // the literal's, under the signs
  bool spelled = true;  // `literal` spells it (not a boolean's 1, a string's cast)
  bool wide = false;    // of a predicate's one integer type past INTEGER's (predicate_type)
};

// The number literal `e` under its signs, of up to 15 digits; nothing of
// another form.
std::optional<ShownNumber> shown_number(const Expr& e, SourceText source);
// The double of a number literal under its signs, of any digits.
std::optional<ShownNumber> double_of_literal(const Expr& e, SourceText source);
// sqlite's text of the number literal `n` made text; nothing past 15 digits.
std::optional<std::string> sqlite_number_text(const ShownNumber& n, SourceText source);

// A text whose characters or number the tree shows: a string literal (of no
// affinity, read by each engine's rule of literals), or a cast of a literal
// to a text type, made text within the type's length.
struct ShownText {
  bool literal = false;
  bool null = false;
  std::optional<double> number;  // the decimal number it spells (' 7 ', '.5', '1e3')
  int decimals = 0;              // the number's digits after the point, -1 where not shown
  bool integral = false;         // digits alone under a sign: every engine's integer reads them
  std::optional<double> hex;     // '0x10': duckdb's 16
  bool no_number = false;        // 'abc', '': duckdb and postgres refuse it as a number
  bool word = false;             // 'inf', 'nan'
  bool infinity = false;         // 'inf', 'infinity': duckdb's float infinity
  // a cast's characters, where the text shows them, and whether the text
  // written for sqlite keeps the cast's TEXT affinity (not a cut of it)
  std::optional<std::string> characters;
  bool text_affinity = false;
  bool engines_differ = false;  // the characters differ by engine, their number not ('10', '10.')
  // a cast of a literal to the source's type of literals before an operator
  // resolves them (postgres's CAST('7' AS unknown)): the literal there in an
  // order, the target's cast of it to text (text_order)
  bool unresolved = false;
};

// The number the characters `d` spell, read into `t`.
void read_characters(std::string_view d, ShownText& t);
// The length a text type of the cast is given: 0 where it has none,
// UINT32_MAX where it is no number.
uint32_t text_length(const DataType& type, SourceText source);
// The text `e` is as the tree shows it in `source`; nothing where it does
// not show one.
std::optional<ShownText> shown_text(Dialect source, const Expr& e, SourceText text);

}  // namespace korvel::shown_values
