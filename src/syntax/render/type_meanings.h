// What an engine means by a type name that its dialect's grammar reads as
// a user-defined name: duckdb's TINYINT and DOUBLE, sqlite's DATETIME, ...
// (the table and how each row was decided are in type_meanings.cpp). The
// renderer writes such a name for another dialect as the built-in type it
// stands for, and the tree comparison takes the two as one type.
#pragma once
#include <optional>

#include "syntax/ast/all_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/symbols.h"

namespace korvel {

// The built-in type that `dialect`'s engine means by the user-defined type
// `type` (one bare word, no modifiers), or nothing.
std::optional<DataType> builtin_meaning(Dialect dialect, const DataType::UserDefined& type,
                                        const SymbolResolver& resolver);

}  // namespace korvel
