// sqlite's cast of a literal to a type of its NUMERIC affinity alone, which
// a target that has the type reads as a cast to it: the number sqlite's
// conversion gives (number_conversion_casts.cpp, NumberConversion).
#pragma once

#include "syntax/ast/query_types.h"
#include "syntax/render/context.h"

namespace korvel {

// Whether `e` is such a cast, which NumberConversion writes as the target's
// number where that number alone is taken: a truth test of it is then the
// test of a number (CAST(7 AS BOOLEAN) in a WHERE, CAST(7 AS BIGINT) <> 0).
bool number_conversion_of_literal(const Expr& e, const RenderContext& ctx);

}  // namespace korvel
