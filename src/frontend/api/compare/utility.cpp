// Comparison of the utility statements.
#include "frontend/api/compare/comparer.h"

namespace korvel::tree_compare {

KORVEL_COMPARE_STATEMENTS_DEFINE(Utility, KORVEL_STATEMENTS_UTILITY)

}  // namespace korvel::tree_compare
