// What a LIKE pattern's text shows, for the target's reading of the
// pattern: a T-SQL character class, a backslash the target would read as
// an escape; and the printer of a LIKE.
#pragma once
#include "syntax/ast/query_types.h"
#include "syntax/render/context.h"

namespace korvel {

// A string pattern holding `[`, which T-SQL's LIKE reads as a character
// class ([a-c]).
bool pattern_has_bracket(const Expr& pattern, const RenderContext& ctx);

// A LIKE and its pattern, in the words the predicate meaning rows
// (facts/meanings.h) give them for the target; `node`: the source's node
// the row's record names (substitutions.h), null for one a row built.
bool render_like(const Expr::Like& e, const Expr* node, const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
