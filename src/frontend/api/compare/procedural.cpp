// Comparison of procedural statements.
#include "frontend/api/compare/comparer.h"

namespace korvel::tree_compare {

KORVEL_COMPARE_STATEMENTS_DEFINE(Procedural, KORVEL_STATEMENTS_PROCEDURAL)

}  // namespace korvel::tree_compare
