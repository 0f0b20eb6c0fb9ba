// Comparison of insert, update, delete and merge.
#include "frontend/api/compare/comparer.h"

namespace korvel::tree_compare {

bool Comparer::same_row(const List<InsertValue>& a, const List<InsertValue>& b) { return same(a, b); }

KORVEL_COMPARE_STATEMENTS_DEFINE(Dml, KORVEL_STATEMENTS_DML)

}  // namespace korvel::tree_compare
