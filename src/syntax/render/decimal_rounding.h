// Where a target's DECIMAL that rounds a number to its scale gives an item
// the value the source's cast, which keeps the number, gives it (sqlite's
// NUMERIC affinity: CAST(-7.5 AS DECIMAL(3,0)) is -7.5 there, -8 in duckdb
// and postgres): the rounding is not seen where the rounded number is within
// the precision and the item takes only its truth, its order beside numbers
// the text shows, or nothing of it.
#pragma once

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// Whether the item `item` (a condition where `condition`) gives one value
// of the cast `c` of a number literal, or of a string of a plain number,
// whether `target`'s DECIMAL rounds the number or not: the rounded number is
// within the precision (no error), and the cast is taken as a truth value
// (the condition, NOT, AND, OR) that the rounding does not make 0, compared
// (=, <>, <, IN, BETWEEN) with numbers the text shows that lie on one side
// of both numbers, counted, tested for NULL, or beside NULL; under signs,
// and as a branch of a CASE or COALESCE beside numbers and NULL, or as
// NULLIF's first argument beside a number on one side of both.
bool decimal_rounding_unseen(Dialect target, const Expr* item, bool condition, const Expr::Cast& c,
                             SourceText source);

}  // namespace korvel
