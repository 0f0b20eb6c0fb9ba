// The integer an operand of +, - or * is where the text shows it, for the
// row of an integer operation past 64 bits that a source makes a float
// (sqlite's overflow; facts/meanings.h, OverflowAsFloat).
#pragma once
#include <optional>

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// The integer `e` is in `dialect`'s engine where the text shows it: an
// integer literal of up to 19 digits under signs, or one under casts the
// engine makes an integer of (sqlite's CAST(9223372036854775807 AS
// DECIMAL)); nothing for another form or past 64 bits.
// `truth`: TRUE and FALSE too, the integers 1 and 0 of such an engine, of
// an operand right of the other (the double written is of the left one).
std::optional<__int128> overflow_operand_integer(Dialect dialect, const Expr& e, SourceText source, bool truth);

}  // namespace korvel
