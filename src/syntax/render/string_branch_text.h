// Whether a CASE or COALESCE of a string beside numbers is made text
// otherwise by two engines (string_branch_text.cpp; the rows of values made
// text ask it, text_rows.cpp).
#pragma once
#include <string_view>

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// Whether a double's shortest text of the number `text` spells is `text`'s
// own in every engine: a fraction from 1e-4 to 1e15 of 15 significant
// digits at most ('2.5', '123.4'; not '7', '1e20').
bool number_text_alike(std::string_view text);

// A CASE, COALESCE or IFNULL of a float, an integer or a decimal and a
// string literal the text may give, where one engine makes the string that
// number and the other gives it as it is, or both make it numbers of other
// texts (the definition's comment has the cases).
bool string_branch_text_otherwise(Dialect source, Dialect target, const Expr& operand, SourceText source_text);

}  // namespace korvel
