// Whether a comparison of text with a number has the same truth in two
// engines by the values the tree shows, where their rules of comparing the
// two differ (value_rows.h, StringBesideNumber): each engine's own rule
// applied to the literals.
//
//   sqlite    a text of no affinity (a string literal, a CASE's or a
//             COALESCE's branch) is greater than every number; a cast to a
//             type of TEXT affinity makes the number text: unequal where the
//             numbers differ
//   mysql     the double of the string's leading number (0 of 'abc')
//   duckdb    the string cast to the number's type (rounded to an integer's:
//             CAST(2.5 AS VARCHAR) = 3 is true), or to the branches' type of
//             a CASE; an error of a string that spells no number
//   postgres  a literal read as the number's type, an error of text
//
// Of a CASE, COALESCE or IFNULL each branch the engine may take is judged:
// a WHEN whose condition compares two integer literals is taken or not
// (CASE WHEN 1 > 0 THEN x ELSE '7' END gives x), and a COALESCE stops at an
// argument that is never NULL (a literal, a cast of one).
#pragma once
#include <span>

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/refusals.h"
#include "syntax/vocab/operator_code.h"
#include "syntax/vocab/operator_codes.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// Whether comparing `one` (text, or a form whose branches may be text) with
// the number literal `other` gives the same truth in `source`'s engine as in
// `target`'s, or none in the source (an error there): by `=` and `<>` (and
// IN's items), or `ordered` by `<` and the others (a BETWEEN's bounds). False
// where the tree does not show it.
bool compared_alike(Dialect source, Dialect target, const Expr& one, const Expr& other, bool ordered,
                    SourceText source_text);

// Whether the text `e` of the source reads in every engine's cast of it to
// a double as the double of its leading number, which a source comparing
// text with a number as doubles takes (mysql): its characters as the tree
// shows them a plain decimal number, blanks around it (' 7 ', '1e3'; not
// 'inf', '0x10' or '1_000', which duckdb's or postgres's cast reads
// otherwise), NULL, or a number made text whole.
bool text_read_as_double(Dialect source, const Expr& e, SourceText source_text);

// Whether the text of `e` the tree shows is one in every engine, but
// where the source cuts a whole float's text to a length reaching its end
// (mysql's CAST(1e1 AS CHAR(3)) is '10', written for duckdb '10.'), whose
// comparisons with text only the whole predicate shows (in_list_alike).
bool text_alike_in_engines(Dialect source, const Expr& e, SourceText source_text);

// Whether the comparison `op` of the cast of a string literal to bytes, or
// the hex literal of bytes, `bytes` (the left operand where `bytes_left`;
// NULL's cast is NULL in both) with the string literal
// `text` has the same truth where the bytes are compared with the string's
// (duckdb, postgres) as where a blob is after every text (sqlite): CAST('A'
// AS BLOB) <> 'B' is true in both. False where the text does not show both.
bool bytes_compared_alike(OperatorCode op, bool bytes_left, const Expr& bytes, const Expr& text,
                          SourceText source_text);

// Whether the branches `branches` of a CASE or COALESCE (NULLs among them)
// hold a string literal that `source`'s engine gives the type of bytes
// beside them, where `target`'s keeps each branch as it is: the branches
// but NULLs are string literals and bytes, one at least of bytes
// (postgres's COALESCE(NULL, CAST(NULL AS bytea), '7') is the bytes 0x37,
// sqlite's the text '7'). Not of a string of a backslash, which postgres's
// bytes of it read as an escape.
bool strings_beside_bytes(Dialect source, Dialect target, std::span<const Expr* const> branches,
                          SourceText source_text);

// Whether the text of `e` is nowhere else in the statement's: duckdb
// computes an expression a statement holds twice once, ahead of what holds
// it, and so raises its failing cast though what holds it is decided (7 IN
// ('abc', 7), 8 IN ('abc', 8) fails of 'abc').
bool written_once(const Expr& e, SourceText source_text);

// Whether `value` IN (`items`), or `value` BETWEEN `low` AND `high`, has the
// same truth in both engines, or none in the source, by the values the
// tree shows, though a comparison of its own may not: each comparison by
// the engine's rule (an IN item of no affinity in sqlite; duckdb's boolean
// beside an integer its number, as the predicate's one type makes it), and
// the predicate decided by one of them where the engine raises no other's
// failing cast (duckdb's 7 IN ('abc', 7) is true there, as in sqlite; a
// text the statement holds twice it computes ahead, failing).
bool in_list_alike(Dialect source, Dialect target, const Expr& value, const List<Expr>& items, SourceText source_text);
bool between_alike(Dialect source, Dialect target, const Expr& value, const Expr& low, const Expr& high,
                   SourceText source_text);

// The refusal of the comparison `e` of a blob with a number (or a truth
// value) read in a source whose comparison puts every blob after every
// number and finds it equal to none (sqlite's CAST('7' AS BLOB) = 7 is 0,
// > 7 is 1), for a target that compares no bytes with a number (duckdb:
// "Cannot compare values of type BLOB and type INTEGER_LITERAL",
// "Unimplemented type for cast (INTEGER -> BLOB)"; postgres: "operator does
// not exist: bytea = integer"): BytesBesideNumber. Nothing otherwise.
std::optional<Refusal> bytes_beside_number_refusal(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                                   SourceText source_text);
// ... of `left` compared with `right`: an IN's value with an item, a
// BETWEEN's with a bound.
std::optional<Refusal> bytes_beside_number_refusal(Dialect source, Dialect target, const Expr& left,
                                                   const Expr& right, SourceText source_text);

// How a branch of a form of text is written as the double the source reads
// of its text (branches_read_as_doubles): NULL and a number as they stand
// (the target's common type of them and a double is its double, the number's
// value), text the tree shows as its number, text the target's double reads
// as the source does cast to it, a truth value (the source's 1 or 0) as the
// target's integer of it.
enum class BranchDouble : uint8_t { None, AsItStands, Shown, Cast, Truth };
BranchDouble branch_double(Dialect source, const Expr& b, SourceText source_text);

// Whether `e` is a CASE, COALESCE or IFNULL a source that reads text as its
// leading double (mysql) makes text, of text branches (one at least) and
// numbers (not a 4-byte float's, whose text reads back as another double)
// and NULLs, where each text branch is one the tree shows the number of or
// one the target's double reads as the source does (text_read_as_double):
// the form's double is the form of each branch's double, which the target
// takes in its double (mysql's CASE WHEN c THEN 2.5 ELSE 'abc' END = 7 as
// CASE WHEN c THEN 2.5 ELSE CAST(0 AS DOUBLE PRECISION) END = 7 for
// postgres, whose CASE of them as written fails on 'abc'); and a NULLIF of
// such text beside a number or a truth value, which it compares as doubles
// (NULLIF(CAST(7 AS CHAR), 7) / 2 as NULLIF(CAST(CAST(7 AS VARCHAR) AS
// DOUBLE PRECISION), 7) / 2).
bool branches_read_as_doubles(Dialect source, const Expr& e, SourceText source_text);
// Whether `one`, an operand beside `other` (of a comparison where
// `compared`, or of NULLIF), is NULL as the text shows it (shown_null,
// value_class.h), and so makes the operation NULL in the target too: a
// NULL literal; a typed one where the target's binder takes it beside
// `other` (sqlite's, or a number's beside a number or beside a string it
// compares with; of an = or <> whose left operand `one` is, where
// `equality_left`, duckdb's beside anything: null_in_any_items;
// compared_values.cpp).
bool null_operand(Dialect source, Dialect target, const Expr& one, const Expr& other, bool compared,
                  SourceText source_text, bool equality_left = false);

}  // namespace korvel
