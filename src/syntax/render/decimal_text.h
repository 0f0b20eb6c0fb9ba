// The text of a DECIMAL made text (decimal_text.cpp).
#pragma once

#include <cstdint>

#include "syntax/render/value_class.h"

namespace korvel {

// Whether `e` is a cast to DECIMAL(p, s), s above 0, of a number literal
// whose text a double of its number writes alike (or, `whole_alike`, a whole
// number); `default_scale`: the scale of a DECIMAL of no precision, else -1;
// `small_alike`: below 1e-4 too, where both texts are of doubles whose
// exponent both write so, of two digits or more (duckdb's and sqlite's
// '1.5e-07'), a number of more than one digit (sqlite's '1.0e-05').
bool decimal_cast_text_alike(const Expr& e, SourceText source, bool whole_alike, int32_t default_scale = -1,
                             bool small_alike = false);
// The scale of the decimal branch `e` of class `c` in `dialect`; -1 where not known.
int32_t decimal_scale(Dialect dialect, const ValueClass& c, const Expr& e);
// Whether the decimal branches of the CASE or COALESCE `e` are of several
// scales, the one taken (if the text shows it) of less than the largest.
bool decimal_branches_of_several_scales(Dialect dialect, const Expr& e, SourceText source);

// Whether `taken`, the branch taken of the CASE or COALESCE `form` of
// integers, decimals and NULLs besides, made text by engines that give the
// branch taken its own text (sqlite, postgres's unbounded numeric), is a
// string both write as it stands: a number's digits of no sign but a minus,
// no leading 0, blank or exponent ('123.4', '-7'), which postgres's numeric
// reads and writes back so and sqlite keeps; of its cast to the source's
// type of literals (postgres's UNKNOWN, written as the target's type of the
// numbers), an integer's of up to 15 digits, of which sqlite's NUMERIC
// writes no '.0'.
bool string_taken_text_kept(Dialect source, const Expr& form, const Expr& taken, SourceText text);

}  // namespace korvel
