// Comparison of session settings.
#include "frontend/api/compare/comparer.h"

namespace korvel::tree_compare {

KORVEL_COMPARE_STATEMENTS_DEFINE(Session, KORVEL_STATEMENTS_SESSION)

}  // namespace korvel::tree_compare
