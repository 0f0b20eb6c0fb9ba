// Where two dialects' grammars build different nodes for one meaning, the
// tree comparison takes them as the same node; the renderer writes the form
// the target has (syntax/render/target_forms.h). The whole list:
//
//   an interval literal        INTERVAL '3' MONTH  (postgres, duckdb, ...)
//   an interval expression     INTERVAL 3 MONTH    (mysql, lenient)
//     of the same whole number and unit, without a precision; of a unit of
//     two fields, a whole number counts the last field (INTERVAL '2' HOUR
//     for INTERVAL 2 DAY_HOUR) and a string of every field is the literal of
//     the same fields where the target's has them (INTERVAL '1:30' HOUR TO
//     MINUTE);
//   an operator                a || b, a ^ b       (postgres, duckdb, ...)
//   a call                     CONCAT(a, b), POWER(a, b)  (mysql)
//     of the same operands, where the target spells the operator so;
//   VALUES (1, 2)              (postgres, duckdb, ...)
//   VALUES ROW(1, 2)           (mysql)
//     of the same rows;
//   a cast's type              CAST(a AS INTEGER)  (postgres, duckdb, ...)
//   its cast-target words      CAST(a AS SIGNED)   (mysql)
//     as the target's table of cast targets writes them
//     (syntax/render/cast_targets.h, compare/types.cpp);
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
//     (syntax/render/type_meanings.h), SIGNED and UNSIGNED alone
//     (mysql) among them;
//   two floating-point types   FLOAT (postgres), DOUBLE (duckdb)
//     of the same width in their engines, or a 4-byte one and the 8-byte
//     float of a target that has no other (sqlite);
//   +x (sqlite)                x
//     for any other target: sqlite's unary plus is its operand;
//   x IS TRUE (sqlite)         x IS TRUE           (a truth test)
//     a comparison with TRUE or FALSE in sqlite's tree, whose engine tests
//     the truth of x there, and the target's truth test;
//   a DIV b (mysql)            CAST(a / b AS INTEGER)  (sqlite)
//     of operands not visibly integer: both truncate toward zero;
//   INTERVAL '1:30' HOUR_MINUTE (mysql), INTERVAL '1-6' YEAR TO MONTH
//   INTERVAL '1 hour 30 minutes', INTERVAL '1 year 6 months'  (duckdb)
//     the fields of a range in words, where the string gives every field;
//   a sort key without         ORDER BY x         (sqlite)
//   NULLS FIRST/LAST and one   ORDER BY x NULLS FIRST (duckdb)
//   with it, where the key's engine's default null order is the one
//   written (syntax/render/target_forms.h).
#pragma once
#include <optional>

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/type_meanings.h"
#include "syntax/vocab/symbols.h"

namespace korvel::tree_compare {

// The type names are in syntax/render/type_meanings.h, which the renderer
// reads too.
using korvel::builtin_meaning;

}  // namespace korvel::tree_compare
