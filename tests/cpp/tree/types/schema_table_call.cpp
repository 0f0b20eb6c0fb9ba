// The writer's schema table over the types of function calls and the SQL/JSON and XML functions.
#include "schema_table.h"

namespace korvel::schema_table {

KORVEL_TYPE_UNIT_CALL(KORVEL_SCHEMA_TABLE_DEFINE_ROOT, _)

}  // namespace korvel::schema_table
