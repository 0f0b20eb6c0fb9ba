// Whether a string branch of a CASE or COALESCE is one the target reads in
// the other branches' type as it reads the statement, and whose characters
// that type does not read (string_branch_reading.cpp; the CASE's and the
// call's branch printers ask it, call.cpp).
#pragma once
#include <string_view>

#include "syntax/ast/call.h"
#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/value_class.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// Whether `body`, a string literal's characters, reads as a value of the
// kind `kind` by the input rules of postgres's types: blanks around a sign
// and digits for an integer (within `width` bytes, 8 where 0); the digits,
// point and exponent of a number, or its infinity and NaN words, for a
// decimal or a float (a float's hexadecimal digits too); a prefix of a truth
// word, on, off, 1 or 0 for a boolean. True of another kind.
bool string_read_as(ValueKind kind, uint8_t width, std::string_view body);

// Whether the string literal `branch` of the CASE or COALESCE `form`, read
// in `source`, is one `target` reads in the common type of the form's other
// branches as it reads the statement, whatever branch is taken, where that
// type reads none of its characters: postgres's CASE WHEN c THEN 7 ELSE
// 'abc' END raises "invalid input syntax for type integer" of any c, where
// sqlite gives the branch taken as it is and duckdb casts the string only
// where it is taken. The others (but NULLs and strings) must be numbers or
// booleans of the source's classes; not of a source whose string makes the
// branches text (mysql's), written otherwise.
bool string_branch_unread(Dialect source, Dialect target, const CaseExpr& form, const Expr& branch,
                          SourceText source_text);
bool string_branch_unread(Dialect source, Dialect target, const FunctionCall& form, const Expr& branch,
                          SourceText source_text);

}  // namespace korvel
