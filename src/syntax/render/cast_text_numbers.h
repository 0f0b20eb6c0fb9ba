// The number a cast of a string's characters to a type of a number's class
// gives in an engine of types by affinity, where the characters spell one
// plainly (digits, a sign, a point, a short exponent, or 0x and hex digits).
#pragma once
#include <optional>
#include <string_view>

#include "syntax/render/type_word_class.h"

namespace korvel {

// The number of the cast in an engine of types by affinity (sqlite): an
// INTEGER's the leading integer of the characters ('1e3' is 1, '0x10' is 0),
// a REAL's or NUMERIC's the number they spell ('0x10' is 0).
std::optional<double> affinity_cast_number(WordClass kind, std::string_view characters);

}  // namespace korvel
