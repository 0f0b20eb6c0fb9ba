// Forms a target's own grammar reads in one way only, where its binding
// powers and capabilities say nothing: the renderer writes that way for that
// target, and the shared spelling everywhere else.
#pragma once
#include "syntax/dialect/registry.h"

namespace korvel {

// A subscript follows only a name, a parameter, a subquery, a field
// selection or a parenthesized expression: `(f(x))[1]`, never `f(x)[1]`.
bool subscript_needs_primary_base(Dialect target);

// A bare call in an index key part is a column with a prefix length, so
// every other call is a functional key part, written in parentheses.
bool call_key_part_is_prefix_length(Dialect target);

// ---- spellings of one node ------------------------------------------------
// Where the tree records a spelling the target's grammar does not read, the
// renderer writes the target's spelling of the same node; where the target
// reads the recorded one, it is kept. A target reads the spelling of every
// tree its own grammar builds, so rendering a tree for the dialect it was
// read in never changes because of this table.
struct TargetSpellings {
  bool double_colon_cast;    // `x::type`; else CAST(x AS type)
  bool bracket_array;        // `[a, b]` wherever an expression stands; else
                             // ARRAY[a, b], its rows `[...]` kept inside
  bool interval_expression;  // INTERVAL expr UNIT as an expression with the
                             // mysql unit words (DAY_HOUR); else a literal,
                             // INTERVAL 'n' DAY TO HOUR
  bool interval_number;      // an interval literal's value may be a number;
                             // else the number is written as a string
  bool set_to;               // SET name TO value; else SET name = value
  bool bare_double;          // DOUBLE alone is the double-precision type;
                             // else DOUBLE PRECISION
};

const TargetSpellings& target_spellings(Dialect target);

}  // namespace korvel
