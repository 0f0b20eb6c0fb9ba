// The value-class row of NULLIF, which compares its two arguments as `=`
// does but casts neither: where the engines find them equal otherwise, the
// call is refused in the refusals' form (value_rows.h).
#pragma once
#include <optional>

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/refusals.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// The refusal of the NULLIF `call` where the target's engine finds its
// arguments equal and the source's does not, or the other way: text beside
// a truth value (TextBesideBoolean, BooleanBesideString), a string or text
// beside a number (StringBesideNumber: sqlite's NULLIF(7, '7') is 7, duckdb's
// NULL), unless the values the tree shows compare alike in both. Nothing for
// another call. `selected`: the NULLIF is a select item, whose value is the
// result as it is (not an operand the target may not bind its text in).
std::optional<Refusal> nullif_refusal(Dialect source, Dialect target, const FunctionCall& call, SourceText source_text,
                                      bool selected = false);

// Whether the NULLIF `call` is of a text the tree shows, a cast to a text
// type of an integer literal or of a truth value, beside a literal of the
// same integer or truth, which a source that reads text as the other's type
// finds equal (duckdb: NULLIF(CAST(0 AS VARCHAR), 0) and NULLIF(CAST(1 < 2
// AS VARCHAR), TRUE) are NULL), for a target whose NULLIF finds text unequal
// to every number (sqlite): written as NULL of the text's type
// (NullifOfEqualValues).
bool nullif_of_equal_values(Dialect source, Dialect target, const FunctionCall& call, SourceText source_text);

}  // namespace korvel
