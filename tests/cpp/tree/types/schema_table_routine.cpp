// The writer's schema table over the types of routines, triggers and events.
#include "schema_table.h"

namespace korvel::schema_table {

KORVEL_ROUTINE_DEFINITIONS(KORVEL_SCHEMA_TABLE_DEFINE_ROOT, _)

}  // namespace korvel::schema_table
