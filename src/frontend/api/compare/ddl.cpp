// Comparison of the schema statements.
#include "frontend/api/compare/comparer.h"

namespace korvel::tree_compare {

KORVEL_COMPARE_STATEMENTS_DEFINE(Ddl, KORVEL_STATEMENTS_DDL)

}  // namespace korvel::tree_compare
