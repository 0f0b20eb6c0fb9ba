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

}  // namespace korvel
