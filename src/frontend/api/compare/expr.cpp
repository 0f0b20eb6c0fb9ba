// Comparison of expressions, function calls, SQL/JSON and XML payloads.
#include "frontend/api/compare/comparer.h"

namespace korvel::tree_compare {

KORVEL_COMPARE_APART_DEFINE(Expr)

}  // namespace korvel::tree_compare
