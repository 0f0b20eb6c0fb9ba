// Text taken as a number by arithmetic, a sign or a numeric aggregate: the
// number the source's engine reads of a text the tree shows (a string
// literal, a cast of a literal to a character type), written as the
// target's number of the same value where the target's arithmetic takes no
// text there (duckdb's binder chooses no `-` of a VARCHAR, postgres has no
// sum(character varying)).
// (text_numbers.h gives the number each engine reads.)
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "syntax/ast/call.h"
#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/context.h"
#include "syntax/render/refusals.h"
#include "syntax/render/text_numbers.h"
#include "syntax/vocab/operator_code.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// Whether `other`, the other operand of an operation of text taken as a
// number, is a number in the source (its class, NULL, such text, or a truth
// value of a source whose booleans are its integers): the text written as a
// number beside it, not beside a time or a column.
bool beside_number(Dialect source, const Expr& other, TextNumberPlace place, SourceText source_text);

// Whether the target takes no text where the source's arithmetic reads it
// as a number, and `e` is such text the tree shows a number of in `place`,
// or a CASE, COALESCE or IFNULL whose branch taken is (written as the
// number of that branch, the form's value).
bool text_written_as_number(const Expr& e, TextNumberPlace place, const RenderContext& ctx);

// Writes `e` as the target's number of its value in `place`: an integer's
// digits, a double as the target's double literal (2.5e0 in duckdb,
// CAST(2.5 AS DOUBLE PRECISION) in postgres, whose 2.5e0 is exact), a
// divisor of 0 as NULLIF(0, 0) where the target's quotient by zero is no
// NULL; recorded for the read-back as a RightTextAsNumber operand row's
// (facts/meanings.h). Nothing where text_written_as_number does not hold.
std::optional<bool> write_text_as_number(const Expr& e, TextNumberPlace place, const RenderContext& ctx,
                                         RenderOut& out);

// The target's NULL written for the operand of the bit operation `e` (its
// right one where `right`) where it is text of the source's class (mysql's)
// beside an operand the text shows is NULL: the operation is NULL whatever
// the text's number (CAST('2.5' AS CHAR) & NULL), written as the target's
// NULL of a BIGINT, a shift's count of an INTEGER, which its bit operators
// take (postgres: "operator does not exist: character varying & unknown",
// "unknown >> bigint"); empty otherwise.
std::string_view null_beside_text_bits(Dialect source, const Expr::BinaryOp& e, bool right, SourceText source_text);

// Whether `e` is NULL cast to a type of no number's class (a text's, a
// time's, bytes', JSON) of a source whose arithmetic and comparisons take
// every type's value as a number (mysql): a NULL number there, which
// write_text_number writes as the target's NULL of an integer.
bool null_of_no_number(Dialect source, const Expr& e, SourceText source_text);
// ... whether `e` is such a NULL compared with `other`, a number or NULL,
// for a target whose binder compares no such type with a number (duckdb's
// CAST(NULL AS TIMESTAMP) < 0 and postgres's CAST(NULL AS BYTEA) = 2 fail;
// sqlite binds any two types): written as the target's NULL of an integer
// (ComparandCast::Real, render_comparand), CAST(NULL AS INTEGER) = 0.
bool null_number_beside_number(Dialect source, Dialect target, const Expr& e, const Expr& other,
                               SourceText source_text);

// ... whether `e` is such a NULL of a time's, bytes' or JSON's type, a branch
// of a CASE or an argument of a COALESCE, for a target whose binder takes
// no such type beside a number, a truth value or a string (sqlite's binds
// any): written as NULL (NullBranchAsNull, facts/meanings.h).
bool null_branch_of_no_number(Dialect source, Dialect target, const Expr& e, SourceText source_text);

// Writes `e`, a sign's operand, as the target's integer of the truth value
// it shows (CAST(1 < 2 AS INTEGER)), of a source whose booleans are its
// integers 1 and 0 (mysql's -(1 < 2) is -1) for a target whose arithmetic
// takes no boolean; recorded as a LeftBooleanAsInteger operand row's.
// Nothing for another operand or pair.
std::optional<bool> write_negated_truth(const Expr& e, const RenderContext& ctx, RenderOut& out);

// ... unrecorded, where text_written_as_number holds: the operand rows'
// printer, whose dispatch records it.
bool write_text_number(const Expr& e, TextNumberPlace place, const RenderContext& ctx, RenderOut& out);

// mysql's form of text read as doubles (branches_read_as_doubles,
// compared_values.h) written so.
bool write_branches_as_doubles(const Expr& e, const RenderContext& ctx, RenderOut& out);

// Whether `e` is text the tree shows whose double, as the source reads it
// (mysql), is a whole number below 2^53: its remainder is the remainder of
// that integer, where the target has no remainder of a double.
bool whole_text_double(Dialect source, const Expr& e, SourceText source_text);
// Whether `other`, beside text in a remainder (mysql's, of doubles), is a
// number whose remainder with the text's the target's remainder of exact
// numbers is (postgres has none of a double): NULL, a truth value, an
// integer, or exact_remainder_operand's; true for a target with a
// remainder of doubles.
bool remainder_beside_exact(Dialect source, Dialect target, const Expr& other, SourceText source_text);

// Whether `text`, text the tree shows in a remainder of a source that takes
// it as a double (mysql), reads as 0 ('abc', ''), beside `other`, a number
// of no float's class: the remainder of 0 is 0 and by 0 NULL, whatever the
// other number, exactly as the target's remainder of the integer 0 is
// (CAST(2.5 AS DECIMAL) % 'abc' is NULL, 'abc' % CAST(7 AS DECIMAL(5,2)) 0).
bool remainder_of_zero_text(Dialect source, const Expr& text, const Expr& other, SourceText source_text);

// The refusal of the operation `e` of text a source reads as a number
// (mysql's leading double) beside a number, for a target that binds no text
// there, where no row writes the text's number: a cast to a character type
// whose text the tree does not show (CAST(x AS CHAR) + 1: StringAsNoNumber),
// or a remainder of shown text beside an inexact number (CAST(7 AS CHAR) %
// 0.1, whose double fmod postgres has none of: RemainderOfFloat); nothing
// otherwise.
std::optional<Refusal> text_number_refusal(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                           SourceText source_text);
// ... whether `e` is such a cast whose text the tree does not show, for
// such a target (of a sign's operand too: -CAST(x AS CHAR)).
bool unshown_text_number(Dialect source, Dialect target, const Expr& e, SourceText source_text);

// ... whether `e`, beside text in a remainder that the source takes as
// doubles (mysql), is exact there: such text (a fraction's written as its
// exact digits), or a literal of a fraction or a float (under signs) whose
// double is the number written (1e1, 10.0, 2.5; not 0.1), whose remainder
// is the target's remainder of the exact numbers, as fmod's is.
bool exact_remainder_operand(Dialect source, const Expr& e, SourceText source_text);

// The place of the argument of the call `call` (`method`: of a receiver)
// where it is a SUM or AVG of one argument that the source takes as a
// number and the target binds no text of; nothing otherwise.
std::optional<TextNumberPlace> summed_text_place(const FunctionCall& call, bool method, const RenderContext& ctx);

// Writes the argument `arg` of such a SUM or AVG `call` as the number the
// source reads of it (write_text_as_number), or refuses the call where the
// argument is a cast to a character type whose text the tree does not show
// (SUM(CAST(a AS CHAR)): StringAsNoNumber, as in arithmetic); nothing
// otherwise.
std::optional<bool> write_summed_text(const FunctionCall& call, const Expr& arg, TextNumberPlace place,
                                      const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
