// Comparison of insert, update, delete and merge.
#include "frontend/api/compare/comparer.h"
#include "syntax/ast/dml.h"

namespace korvel::tree_compare {

bool Comparer::same_row(const List<InsertValue>& a, const List<InsertValue>& b) { return same(a, b); }

KORVEL_COMPARE_STATEMENTS_TEMPLATE
KORVEL_STATEMENT_GROUP_DML(KORVEL_COMPARE_STATEMENT_DEFINE, _)

}  // namespace korvel::tree_compare
