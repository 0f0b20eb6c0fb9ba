// STRUCT ( fields ), ROW ( fields ), UNION ( members ) or MAP ( key, value )
// when `(` follows the word; none, nothing consumed, otherwise (extended.cpp).
#pragma once
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/types.h"

namespace korvel {

Result<std::optional<DataType>> parse_parenthesized_composite_type(Parser& p, Span start);

}  // namespace korvel
