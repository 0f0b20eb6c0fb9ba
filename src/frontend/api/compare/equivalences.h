// Where two dialects' grammars build different nodes for one meaning, the
// tree comparison takes them as the same node; the renderer writes the form
// the target has (syntax/render/target_forms.h). The whole list:
//
//   an interval literal        INTERVAL '3' MONTH  (postgres, duckdb, ...)
//   an interval expression     INTERVAL 3 MONTH    (mysql, lenient)
//     of the same whole number and unit, without a precision;
//   Set                        SET x = 1           (postgres, duckdb, ...)
//   SetVariables               SET x = 1           (mysql)
//     of one system variable without a scope (or SESSION in both), the same
//     name and the same value: DEFAULT, a literal, a bare name;
//   a built-in type            TINYINT             (mysql, lenient)
//   a type name                TINYINT             (duckdb, sqlite)
//     where the dialect that reads the name as a user-defined type is one
//     whose engine means the built-in type by it (TYPE_WORDS below).
#pragma once
#include <optional>

#include "syntax/ast/all_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/symbols.h"

namespace korvel::tree_compare {

// The built-in type that `dialect`'s engine means by the user-defined type
// `type` (one bare word, no modifiers), or nothing.
std::optional<DataType> builtin_meaning(Dialect dialect, const DataType::UserDefined& type,
                                        const SymbolResolver& resolver);

}  // namespace korvel::tree_compare
