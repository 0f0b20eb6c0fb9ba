// The data type printer's answers other printers ask (types.cpp): a cast's
// type in the target's words, and whether a type's text reads on over the
// word written after it.
#pragma once
#include <string_view>

#include "syntax/ast/query_types.h"
#include "syntax/render/context.h"

namespace korvel {

// The type of a cast, in the target's cast-target words where it has fewer
// of them (cast_targets.h); a type it has none for is refused. The rows of
// place Cast of facts/meanings.h, written with the type printer (types.cpp).
bool render_cast_type(const DataType& type, const RenderContext& ctx, RenderOut& out);
// Whether `next`, the text written right after `type`, begins with a word
// the target's type grammar would read as one more word of that type
// (lenient: `a::b IS NULL` is a cast to the type `b IS`, aliased NULL).
bool type_takes_word(const DataType& type, std::string_view next, const RenderContext& ctx);

}  // namespace korvel
