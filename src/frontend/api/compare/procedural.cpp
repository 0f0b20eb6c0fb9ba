// Comparison of procedural statements.
#include "frontend/api/compare/comparer.h"
#include "syntax/ast/procedural.h"

namespace korvel::tree_compare {

// The payloads of the family's rows (ast/statement_groups.h), listed here
// so that this unit does not see the rows: one left out is a symbol the
// link names.
#define KORVEL_COMPARED_PROCEDURAL_(X, a) \
  X(a, CompoundStatement) X(a, IfStatement) X(a, CaseStatement) X(a, LoopStatement) X(a, WhileStatement) \
  X(a, RepeatStatement) X(a, LeaveStatement) X(a, IterateStatement) X(a, ReturnStatement) X(a, OpenCursorStatement) \
  X(a, FetchCursorStatement) X(a, CloseCursorStatement) X(a, SignalStatement) X(a, GetDiagnosticsStatement)

KORVEL_COMPARE_STATEMENTS_DEFINE(KORVEL_COMPARED_PROCEDURAL_)

}  // namespace korvel::tree_compare
