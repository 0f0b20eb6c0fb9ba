// Comparison of queries, FROM clauses and the query statements.
#include "frontend/api/compare/comparer.h"

namespace korvel::tree_compare {

KORVEL_COMPARE_APART_DEFINE(Query)
KORVEL_COMPARE_STATEMENTS_DEFINE(Query, KORVEL_STATEMENTS_QUERY)

}  // namespace korvel::tree_compare
