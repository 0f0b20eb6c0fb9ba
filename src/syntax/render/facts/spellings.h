// The spellings of one node each target reads (TargetSpellings).
// One record per target, filled in facts/rows.cpp; a header of its own, so
// that a new member recompiles only the printers that read the record.
#pragma once
#include <cstdint>

#include "syntax/dialect/registry.h"

namespace korvel {

// Where the tree records a spelling the target's grammar does not read, the
// renderer writes the target's spelling of the same node; where the target
// reads the recorded one, it is kept. A target reads the spelling of every
// tree its own grammar builds, so rendering a tree for the dialect it was
// read in never changes because of this table.
struct TargetSpellings {
  bool double_colon_cast = false;    // `x::type`; else CAST(x AS type)
  bool bracket_array = false;        // `[a, b]` wherever an expression stands; else
                                     // ARRAY[a, b], its rows `[...]` kept inside
  bool interval_expression = false;  // INTERVAL expr UNIT as an expression with the
                                     // mysql unit words (DAY_HOUR); else a literal,
                                     // INTERVAL 'n' DAY TO HOUR
  bool interval_number = false;      // an interval literal's value may be a number;
                                     // else the number is written as a string
  bool interval_literal = false;     // the interval literal of a field range,
                                     // INTERVAL '1 2' DAY TO HOUR
  bool set_to = false;               // SET name TO value; else SET name = value
                                     // (sqlite reads no SET)
  bool bare_double = false;          // DOUBLE alone is the double-precision type;
                                     // else DOUBLE PRECISION
  bool postfix_is_null = false;      // a ISNULL, a NOTNULL; else a IS [NOT] NULL
  bool postfix_not_null = false;     // a NOT NULL; else a IS NOT NULL
};

const TargetSpellings& target_spellings(Dialect target);

}  // namespace korvel
