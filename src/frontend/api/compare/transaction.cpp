// Comparison of transactions.
#include "frontend/api/compare/comparer.h"

namespace korvel::tree_compare {

KORVEL_COMPARE_STATEMENTS_DEFINE(Transaction, KORVEL_STATEMENTS_TRANSACTION)

}  // namespace korvel::tree_compare
