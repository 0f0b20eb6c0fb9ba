// The writer's schema table over the types of the prepared statements, calls, DO and USE.
#include "schema_table.h"

namespace korvel::schema_table {

KORVEL_UTILITY_PREPARED(KORVEL_SCHEMA_TABLE_DEFINE_ROOT, _)

}  // namespace korvel::schema_table
