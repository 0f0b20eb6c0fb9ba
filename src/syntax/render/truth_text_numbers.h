// A truth value made text, taken as a number: mysql's CAST(1 < 2 AS CHAR) is
// '1', '0' or NULL (its booleans are the integers 1 and 0, boolean_text.h),
// which its arithmetic, its SUM and AVG, its bit operators and its truth
// test read as the double 1 or 0 (text_numbers.h's leading number). The tree
// does not show which, but it shows the text is the truth's digits: the
// target's integer of the truth (CAST(1 < 2 AS INTEGER)) is that number,
// where the target binds no text there (postgres has no `+` or sum() of
// character varying, duckdb's binder none of a VARCHAR; postgres's WHERE
// takes no text).
#pragma once
#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/context.h"
#include "syntax/render/text_numbers.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// (truth_made_text, the truth value a cast makes text: text_numbers.h)

// Writes the number the source reads in `place` of the text of `truth`: the
// target's integer of it, as a double where the source's arithmetic takes
// it as one and the target's integers would compute otherwise (an operand of
// +, -, * or /: mysql's CAST(1 < 2 AS CHAR) / 2 is 0.5, its
// CAST(1 < 2 AS CHAR) + 2147483647 no overflow; SUM's and AVG's argument,
// whose AVG is a double, '1' made text, not postgres's NUMERIC 1.000), a
// divisor under NULLIF
// where the source's quotient by 0 is NULL and the target's no NULL, a
// shifted one as a 64-bit integer.
bool write_truth_text_number(const Expr& truth, TextNumberPlace place, const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
