// Comparison of routines, events and triggers.
#include "frontend/api/compare/comparer.h"

namespace korvel::tree_compare {

KORVEL_COMPARE_STATEMENTS_DEFINE(Routine, KORVEL_STATEMENTS_ROUTINE)

}  // namespace korvel::tree_compare
