// Comparison of session settings.
#include "frontend/api/compare/comparer.h"
#include "syntax/ast/session.h"

namespace korvel::tree_compare {

// The payloads of the family's rows (ast/statement_groups.h), listed here
// so that this unit does not see the rows: one left out is a symbol the
// link names.
#define KORVEL_COMPARED_SESSION_(X, a) \
  X(a, SessionStatement) X(a, AlterSystem)

KORVEL_COMPARE_STATEMENTS_DEFINE(KORVEL_COMPARED_SESSION_)

}  // namespace korvel::tree_compare
