// Comparison of insert, update, delete and merge.
#include "frontend/api/compare/comparer.h"

namespace korvel::tree_compare {

KORVEL_COMPARE_STATEMENTS_DEFINE(Dml, KORVEL_STATEMENTS_DML)

}  // namespace korvel::tree_compare
