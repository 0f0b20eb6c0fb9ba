// The routines by which a row calls its dialect's form through the grammar
// table (`forward`, `lead`, `spanned`, `object` of statement/rule_rows.h)
// and a table's CREATE dispatcher over its record. They return statements,
// so they are defined here, on the statement type, and the units that only
// name rows (the rule tables of the ANSI-like dialects) compile without it.
#pragma once
#include <optional>

#include "frontend/parser/statement/create_dispatch.h"
#include "frontend/parser/statement/rule_rows.h"
#include "syntax/ast/statement.h"

namespace korvel {

template <const CreateForms& F>
Result<Statement> dispatch_create_of(Parser& p) {
  return dispatch_create_with(p, F);
}

namespace rule_rows {

template <StmtFn StatementForms::*Routine>
Result<Statement> forward_to(Parser& p) {
  return filled(p.g.stmt.*Routine)(p);
}
template <LeadStmtFn StatementForms::*Routine>
Result<Statement> lead_to(Parser& p) {
  return filled(p.g.stmt.*Routine)(p, TRY(p.current_span()), std::nullopt);
}
template <SpanStmtFn StatementForms::*Routine>
Result<Statement> spanned_to(Parser& p) {
  return filled(p.g.stmt.*Routine)(p, TRY(p.current_span()));
}
template <SpanStmtFn StatementForms::*Routine>
Result<Statement> object_to(Parser& p, Span lead) {
  return filled(p.g.stmt.*Routine)(p, lead);
}

}  // namespace rule_rows
}  // namespace korvel
