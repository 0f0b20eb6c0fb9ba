// The levels of the postgres keyword predicates, which its loop record
// (table.cpp) names: the IS forms at their own level, the others at the
// range level.
#include "frontend/parser/dialects/postgres/postgres.h"

namespace korvel {

Result<PredicateLevel> predicate_level_postgres(Parser&, const Token& t) {
  switch (t.keyword) {
    case KW_IS:
    case KW_ISNULL:
    case KW_NOTNULL: return PredicateLevel{power::IS_LEFT, true};
    default: return PredicateLevel{power::RANGE_LEFT, true};
  }
}

}  // namespace korvel
