// What the tree shows of literals alone, asked by the rows of every family:
// an integer literal's value, the truth of a comparison of two of them.
// Leaves of the render room: they look at the literals' text and no other
// row.
#pragma once
#include <cstdint>
#include <optional>

#include "syntax/ast/query_types.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// Whether the condition `e`, a comparison of two integer literals (1 > 0)
// or TRUE or FALSE, holds; nothing for another form.
std::optional<bool> shown_condition(const Expr& e, SourceText source);

// The value of an integer literal `e` (under its signs) within 62 bits, for
// the rows that compute with it (a shift's count); nothing for another form.
std::optional<int64_t> small_integer_value(const Expr& e, SourceText source);

}  // namespace korvel
