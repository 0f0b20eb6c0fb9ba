// The text of an expression with the parentheses written around it: its
// span leaves them out (`a) XOR (b` of `(a) XOR (b)`, `a` of `((a))`), and the
// parser counts them on the node (Expr::parens), so a message quotes what
// was written and an operator is named without its operands' parentheses.
#pragma once
#include <cstdint>

#include "syntax/ast/expr.h"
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

}  // namespace korvel
