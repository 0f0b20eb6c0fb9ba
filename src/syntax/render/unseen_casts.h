// Whether a cast's value reaches a select item's result: the forms that
// keep a NULL (an operation beside NULL), COUNT's argument, and an AND or OR
// a literal decides. A row that would refuse a cast whose value never
// reaches the result stands back (value_rows.h).
#pragma once

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// Whether the value of a cast, found by its type or its operand (`of`),
// reaches the result of the select item `item` only as NULL, or only as
// whether it is NULL: a cast of NULL, or one beside a NULL that makes an
// operation or a comparison NULL, under signs, casts, arithmetic, `||`,
// NULLIF's first argument and SUM, MIN, MAX or AVG (SUM(CAST(NULL AS
// MONEY)), CAST(NULL AS MONEY) || '', CAST(7 AS MONEY) * NULL,
// CAST(-1 AS MONEY) = NULL in a WHERE), or beside AND's false literal or
// OR's true one, which decide it (CAST('t' AS INT4) AND 0); or COUNT's argument
// under casts and signs alone (COUNT(CAST(1e20 AS NAME)) is 1 in every
// engine). Another form may take the cast's type for other values
// (postgres's COALESCE(CAST(NULL AS MONEY), 5) is '$5.00'). False where
// `item` is null.
bool cast_value_unseen(const Expr* item, const void* of, SourceText source_text);

// ... and whether it reaches it not at all in an engine that folds such an
// item ahead of the cast (folds_decided_operations, arithmetic_facts.h):
// under arithmetic beside NULL, an AND beside FALSE or 0, an OR beside TRUE
// or 1 (CAST(1e20 AS DECIMAL(3,0)) % NULL, CAST(1e20 AS DECIMAL) AND 0);
// not a comparison's operand, nor COUNT's, whose cast is computed.
bool cast_value_folded_away(const Expr* item, const void* of, SourceText source_text);

// Whether the cast `c`, of a literal under signs, may fail in an engine that
// reads it by postgres's input rules as it plans the statement
// (string_read_as): a string its type reads none of, an integer past its
// width, a number past a DECIMAL(p, s)'s digits or a fraction cast to an
// integer, a number cast to a type no number converts to there (a date,
// bytes, a uuid: "cannot cast type integer to date"), text of no boolean
// word, which a truth test casts to BOOLEAN there; not a number cast to a
// float.
bool literal_cast_may_fail(Dialect source, const Expr::Cast& c, SourceText source_text);

// ... and cast_value_unseen's answer of a cast to text too, beside AND's
// false literal or OR's true one, for a target whose AND takes a text
// without failing (sqlite's CAST(1e20 AS CHAR(3)) AND 0 is 0, of any text).
bool cast_text_decided_away(const Expr* item, const void* of, SourceText source_text);

// Whether the cast `of` is taken as a truth value alone: the condition
// `condition` itself, or the select item's or the condition's operand
// under NOT, AND and OR (NOT CAST(7 AS BOOLEAN), 1 WHERE CAST(0.5 AS
// BOOLEAN)), where a number's truth is whether it is 0 in every engine.
// (`of` the cast's node or its payload)
bool cast_taken_as_truth(const Expr* item, const Expr* condition, const void* of);

// Whether the cast `of` (its payload) is compared alone, by a comparison,
// an IN or a BETWEEN, with numbers the text shows below 2^53 away from 0
// (and NULLs): the select item's or the condition's comparison itself, or
// one under NOT, AND and OR. A number from 2^63 on is past every one of
// them, in sqlite's saturated BIGINT of it as in mysql's unsigned integer.
bool cast_compared_with_small_numbers(const Expr* item, const Expr* condition, const void* of, SourceText source);

}  // namespace korvel
