// A boolean made text. sqlite and mysql have no boolean values: TRUE and a
// comparison are the integers 1 and 0 there, so `TRUE || 'x'` is '1x' and
// CAST(1 = 1 AS CHAR) is '1' (sqlite's "Boolean Datatype", mysql's "TRUE and
// FALSE evaluate to 1 and 0"); postgres's and duckdb's text of a boolean is
// 'true' or 'false' ('truex'). Where the tree shows a boolean made text (an
// operand of `||`, the operand of a cast to a character type), it is written
// CAST(x AS INTEGER) for postgres and duckdb from them, whose text is 1 or 0,
// and CASE x WHEN 1 THEN 'true' WHEN 0 THEN 'false' END for them from
// postgres and duckdb (NULL stays NULL); the tree comparison takes each pair
// as one (the rows of facts/meanings.h's operands made text).
#pragma once
#include <optional>
#include <string_view>

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/facts/arithmetic_facts.h"

namespace korvel {

// How each engine writes a boolean as text: TargetArithmeticFacts::boolean_text.
inline bool boolean_text_written_as_number(Dialect source, Dialect target) {
  return target_arithmetic_facts(source).boolean_text == BooleanText::Number &&
         target_arithmetic_facts(target).boolean_text == BooleanText::Word;
}
inline bool boolean_text_written_as_word(Dialect source, Dialect target) {
  return target_arithmetic_facts(source).boolean_text == BooleanText::Word &&
         target_arithmetic_facts(target).boolean_text == BooleanText::Number;
}

// The boolean `source`'s engine reads the string literal `text` as where it
// is compared with a boolean: duckdb's 'true', 't', 'yes', 'y', '1' and
// 'false', 'f', 'no', 'n', '0' in any case (no spaces); postgres's
// ("Boolean Type") 'true', 'yes', 'on', '1' and 'false', 'no', 'off', '0',
// in any case and between spaces, with the prefixes that name one of them
// ('t', 'of'). Nothing for any other string (an error there) or dialect.
std::optional<bool> string_read_as_boolean(Dialect source, std::string_view text);

// Whether the tree shows `e` to be a boolean: TRUE or FALSE, a comparison,
// AND, OR, NOT, or a predicate (IS NULL, LIKE, IN, BETWEEN, IS TRUE, EXISTS).
bool shows_boolean(const Expr& e);

// Whether a cast to `type` makes text: a character or text type.
bool makes_text(const DataType& type);

}  // namespace korvel
