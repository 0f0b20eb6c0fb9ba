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
//   a string                   N'text'             (mysql, mssql, lenient)
//   a string typed N           N'text'             (postgres, duckdb)
//     of the same characters, the N right before the quote, where the
//     engine reads a national string (syntax/render/target_forms.h);
//   a built-in type            BIGINT              (postgres, duckdb, ...)
//   a type name                INT64               (bigquery)
//     where the target reads as a name a word its engine means the
//     built-in type by (syntax/render/type_meanings.h);
//   +x (sqlite)                x
//     for any other target: sqlite's unary plus is its operand;
//   x IS TRUE (sqlite)         x IS TRUE           (a truth test)
//     a comparison with TRUE or FALSE in sqlite's tree, whose engine tests
//     the truth of x there, and the target's truth test;
//   a DIV b (mysql)            CAST(a / b AS INTEGER)  (sqlite)
//     of operands not visibly integer: both truncate toward zero.
// A literal's other spelling (the fields of a range in words, sqlite's
// 0xFFFFFFFFFFFFFFFF as -1, with a sign on one side too) is a row of
// KORVEL_LITERAL_MEANINGS. An operand's (a zero divisor as NULLIF(0, 0),
// sqlite's shifted literal as a BIGINT) and a type's (TINYINT as SMALLINT,
// a name the source's engine means a built-in type by, a float of the
// source's width) are rows the printer records as it writes them, which the
// read-back checks (compare/written.cpp). The
// statement forms written in other words (VALUES ROW, SET as mysql's
// assignment, the null order written out, a join without a condition,
// FETCH FIRST as LIMIT, DROP FUNCTION without its arguments, EXPLAIN of
// ANALYZE and FORMAT alone, UPDATE's SET column without its qualifier) are
// rows of KORVEL_STATEMENT_MEANINGS (syntax/render/facts/meanings.h).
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
using korvel::builtin_word_meaning;

}  // namespace korvel::tree_compare
