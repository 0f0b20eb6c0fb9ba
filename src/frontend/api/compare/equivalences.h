// Where two dialects' grammars build different nodes for one meaning, the
// tree comparison takes them as the same node; the renderer writes the form
// the target has (syntax/render/target_forms.h). The whole list:
//
//   an interval literal        INTERVAL '3' MONTH  (postgres, duckdb, ...)
//   an interval expression     INTERVAL 3 MONTH    (mysql, lenient)
//     of the same whole number and unit, without a precision;
//   a string                   N'text'             (mysql, mssql, lenient)
//   a string typed N           N'text'             (postgres, duckdb)
//     of the same characters, the N right before the quote, where the
//     engine reads a national string (syntax/render/target_forms.h);
//   Set                        SET x = 1           (postgres, duckdb, ...)
//   SetVariables               SET x = 1           (mysql)
//     of one system variable without a scope (or SESSION in both), the same
//     name and the same value: DEFAULT, a literal, a bare name;
//   a built-in type            TINYINT             (mysql, lenient)
//   a type name                TINYINT             (duckdb, sqlite)
//     where the dialect that reads the name as a user-defined type is one
//     whose engine means the built-in type by it
//     (syntax/render/type_meanings.cpp).
#pragma once
#include <optional>

#include "syntax/ast/all_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/type_meanings.h"
#include "syntax/vocab/symbols.h"

namespace korvel::tree_compare {

// The type names are in syntax/render/type_meanings.h, which the renderer
// reads too.
using korvel::builtin_meaning;

}  // namespace korvel::tree_compare
