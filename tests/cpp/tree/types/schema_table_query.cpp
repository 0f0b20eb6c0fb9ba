// The writer's schema table over the types of queries, set expressions, pivots and SHOW REF.
#include "schema_table.h"

namespace korvel::schema_table {

KORVEL_TYPE_UNIT_QUERY(KORVEL_SCHEMA_TABLE_DEFINE_ROOT, _)

}  // namespace korvel::schema_table
