// Comparison of routines, events and triggers.
#include "frontend/api/compare/comparer.h"
#include "syntax/ast/routine.h"
#include "syntax/ast/routine_events.h"

namespace korvel::tree_compare {

// The payloads of the family's rows (ast/statement_groups.h), listed here
// so that this unit does not see the rows: one left out is a symbol the
// link names.
#define KORVEL_COMPARED_ROUTINE_(X, a) \
  X(a, CreateFunction) X(a, CreateProcedure) X(a, AlterRoutine) X(a, CreateMacro) X(a, CreateEvent) \
  X(a, AlterEvent) X(a, CreateTrigger) X(a, CreateStoredTrigger)

KORVEL_COMPARE_STATEMENTS_DEFINE(KORVEL_COMPARED_ROUTINE_)

}  // namespace korvel::tree_compare
