// The text of a DECIMAL made text (decimal_text.cpp).
#pragma once

#include <cstdint>

#include "syntax/render/value_class.h"

namespace korvel {

// Whether `e` is a cast to DECIMAL(p, s), s above 0, of a number literal
// whose text a double of its number writes alike (or, `whole_alike`, a whole
// number); `default_scale`: the scale of a DECIMAL of no precision, else -1.
bool decimal_cast_text_alike(const Expr& e, SourceText source, bool whole_alike, int32_t default_scale = -1);
// The scale of the decimal branch `e` of class `c` in `dialect`; -1 where not known.
int32_t decimal_scale(Dialect dialect, const ValueClass& c, const Expr& e);
// Whether the decimal branches of the CASE or COALESCE `e` are of several
// scales, the one taken (if the text shows it) of less than the largest.
bool decimal_branches_of_several_scales(Dialect dialect, const Expr& e, SourceText source);

}  // namespace korvel
