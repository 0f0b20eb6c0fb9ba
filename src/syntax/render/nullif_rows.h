// The value-class row of NULLIF, which compares its two arguments as `=`
// does but casts neither: where the engines find them equal otherwise, the
// call is refused in the refusals' form (value_rows.h).
#pragma once
#include <optional>

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/refusals.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// The refusal of the NULLIF `call` where the target's engine finds its
// arguments equal and the source's does not, or the other way: text beside
// a truth value (TextBesideBoolean, BooleanBesideString), a string or text
// beside a number (StringBesideNumber: sqlite's NULLIF(7, '7') is 7, duckdb's
// NULL), unless the values the tree shows compare alike in both; a truth
// value beside a number for a target that compares none
// (NullifOfBooleanNumber). Nothing for
// another call. `selected`: the NULLIF is a select item, whose value is the
// result as it is (not an operand the target may not bind its text in).
std::optional<Refusal> nullif_refusal(Dialect source, Dialect target, const FunctionCall& call, SourceText source_text,
                                      bool selected = false);

// Whether the NULLIF `call` is of a text the tree shows, a cast to a text
// type of an integer literal or of a truth value, beside a literal of the
// same integer or truth, which a source that reads text as the other's type
// finds equal (duckdb: NULLIF(CAST(0 AS VARCHAR), 0) and NULLIF(CAST(1 < 2
// AS VARCHAR), TRUE) are NULL), for a target whose NULLIF finds text unequal
// to every number (sqlite): written as NULL of the text's type
// (NullifOfEqualValues).
// The refusal of the NULLIF `call` whose first argument is a string literal,
// between a source and a target of which one reads it as of unknown,
// resolved to the other argument's type, and the other keeps the string:
// beside a boolean from a source whose `=` reads the string as its word
// (duckdb's NULLIF('f', TRUE) is 'f', postgres's false; alike where the word
// shown is the truth shown, NULL in both: NullifOfStringBoolean), or, from
// the source that resolves it, of an infinity or NaN beside a fraction, the
// source's NUMERIC or float of it, whose text ('Infinity') the target's
// exact numbers do not hold (postgres's NULLIF('inf', 1e1); duckdb's cast of
// it fails, its double's text is 'inf': NullifOfStringInfinity). A target
// whose text never equals a number refuses these by its own rows. Nothing
// for another call. nullif_refusal asks it too.
std::optional<Refusal> nullif_string_first_refusal(Dialect source, Dialect target, const FunctionCall& call,
                                                   SourceText source_text);

// Whether `arg`, the NULLIF `call`'s first argument, is a string literal
// the source reads as of unknown beside a boolean, which its `=` resolves to
// the boolean (postgres's NULLIF('f', TRUE) is false, NULLIF('t', TRUE) NULL),
// for a target whose NULLIF keeps the string (duckdb's NULLIF('f', TRUE) is
// 'f'): written as the target's cast to BOOLEAN, which reads the words its
// `=` reads. Not for a target of types by affinity (refused there).
bool nullif_string_read_as_boolean(Dialect source, Dialect target, const FunctionCall& call, const Expr& arg,
                                   SourceText source_text);
// ... for a target of types by affinity (sqlite, whose NULLIF compares text
// with the boolean's integer) or of no cast to BOOLEAN (mysql, which
// compares the two as doubles, 'f' as 0): the truth the source reads of the
// string's word, written there as TRUE or FALSE (postgres's NULLIF('f',
// TRUE) is false, sqlite's NULLIF(FALSE, TRUE) 0, mysql's NULLIF('f', TRUE)
// 'f'); nothing of a string that is no word of the source's (an error
// there) or of another call or argument.
std::optional<bool> nullif_string_truth_written(Dialect source, Dialect target, const FunctionCall& call,
                                                    const Expr& arg, SourceText source_text);

bool nullif_of_equal_values(Dialect source, Dialect target, const FunctionCall& call, SourceText source_text);
// ... and whether `arg` is the second argument of such a NULLIF of a text
// of an integer literal beside another integer literal, for a target that
// compares no text with a number (postgres): written as the target's TEXT
// of it, whose digits differ from the text's as the integers do
// (duckdb's NULLIF(CAST(-129 AS VARCHAR), 0) is '-129' as
// NULLIF(CAST(-129 AS VARCHAR), CAST(0 AS TEXT)) is).
bool nullif_integer_text_apart(Dialect source, Dialect target, const FunctionCall& call, const Expr& arg,
                               SourceText source_text);

// Whether `arg` is the NULLIF `call`'s second argument, a string literal
// that spells no number ('abc', 'true', '') beside a number, which a source
// whose text never equals a number finds unequal to it (sqlite's
// NULLIF(7, 'abc') is 7), for a target that reads the string as the
// number's type and fails on it (duckdb: "Could not convert string 'abc' to
// INT32"; postgres: "invalid input syntax for type integer"): written as
// NULL, beside which the target's NULLIF is its first argument too, as the
// target writes it (sqlite's CAST('0x10' AS BYTEA), its NUMERIC's 0, too).
// So is a number or truth literal beside text the tree shows a source that
// compares the two as doubles finds apart from it (nullif_first_shown:
// mysql's NULLIF(CAST(255 AS CHAR(3)), 2.5) is '255'), for a target that
// reads the text as the number's type (duckdb: "Could not convert string
// "255" to DECIMAL(2,1)") or compares none with a number (postgres).
bool nullif_string_never_equal(Dialect source, Dialect target, const FunctionCall& call, const Expr& arg,
                               SourceText source_text);
// ... whether `arg` is such a string literal, that spells no number, beside
// a number, of a source that compares the two as doubles (mysql: 'abc' is 0,
// NULLIF(0, 'abc') NULL, NULLIF(7, 'abc') 7), for a target that reads the
// string as the number's type: written as the 0 the source reads of it,
// but beside a number the tree shows 1 or more away from 0 (as NULL, the
// NULLIF's first argument in every engine); `apart`: of that number too.
bool nullif_string_zero(Dialect source, Dialect target, const FunctionCall& call, const Expr& arg,
                        SourceText source_text, bool apart = false);

}  // namespace korvel
