// Comparison of access control and accounts.
#include "frontend/api/compare/comparer.h"

namespace korvel::tree_compare {

KORVEL_COMPARE_STATEMENTS_DEFINE(Access, KORVEL_STATEMENTS_ACCESS)

}  // namespace korvel::tree_compare
