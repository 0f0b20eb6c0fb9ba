// The writer's schema table over the types of views, indexes, types, schemas, databases and secrets.
#include "schema_table.h"

namespace korvel::schema_table {

KORVEL_DDL_OBJECTS_SCHEMA(KORVEL_SCHEMA_TABLE_DEFINE_ROOT, _)

}  // namespace korvel::schema_table
