// The text of an expression with the parentheses written around it: its
// span leaves them out (`a) XOR (b` of `(a) XOR (b)`, `a` of `((a))`), and the
// parser counts them on the node (Expr::parens), so a message quotes what
// was written and an operator is named without its operands' parentheses.
#pragma once
#include <cstdint>

#include <optional>

#include "syntax/ast/expr.h"
#include "syntax/ast/query.h"
#include "syntax/ast/select.h"
#include "syntax/vocab/source_text.h"
#include "syntax/vocab/span.h"

namespace korvel {

// The expression's text with the parentheses of the operands at its edges
// (`(a > 1) XOR (b < 2)`, `-(a)`), and its own where `own` (`((a))` of a
// column written so), and those of its own syntax that its span leaves open
// (`a = ANY ('{1}')`). A tree read from a document counts none: its text is
// found by the source's parentheses around the span (balanced_span, and
// pair by pair for its own), the only evidence such a tree has.
Span written_span(SourceText source, const Expr& e, bool own = false);
// The same of an operation's or a cast's payload.
Span written_span(SourceText source, const Expr::BinaryOp& e);
Span written_span(SourceText source, const Expr::Cast& e);

// A query or set operand's text with the parentheses written around it that
// its span leaves out (SetExpr::parens: `((SELECT 1 UNION SELECT 2))` of an
// operand whose span is `SELECT 1 UNION SELECT 2`). Nothing where the tree
// counts none (a document's) or the source shows other bytes there: the
// caller finds them in its source.
std::optional<Span> counted_set_span(SourceText source, const SetExpr& e);
// Whether the query is all in parentheses, its text its body's written so
// (`(SELECT 1)`, `((SELECT 1 LIMIT 1))`, not `(SELECT 1) UNION (SELECT 2)`);
// nothing where the tree counts none, as above.
std::optional<bool> query_in_parentheses(SourceText source, const Query& q);

}  // namespace korvel
