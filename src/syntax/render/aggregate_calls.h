// Where a target's engine refuses an aggregate or a window function: the
// first such call of an expression, or of a recursive WITH query's
// recursive term, found by name (vocab/aggregate_names.h) and by the forms
// only an aggregate takes.
#pragma once
#include <optional>

#include "syntax/ast/cte.h"
#include "syntax/ast/expr.h"
#include "syntax/vocab/span.h"

namespace korvel {

struct RenderContext;

// The span of the first aggregate or window call in `e`, outside the
// subqueries it holds (which aggregate on their own); none if it has none.
std::optional<Span> aggregate_call_in(const Expr& e, const RenderContext& ctx);

// The span of what makes a SELECT of `cte`'s recursive term (a member of
// its set operations, after the first, that reads `cte` in its FROM) an
// aggregate or window query: an aggregate or window call in its select
// list, else the SELECT where it has GROUP BY or HAVING. None if no such
// SELECT.
std::optional<Span> recursive_term_aggregate(const Cte& cte, const RenderContext& ctx);

}  // namespace korvel
