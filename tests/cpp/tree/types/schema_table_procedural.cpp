// The writer's schema table over the types of the procedural statements.
#include "schema_table.h"

namespace korvel::schema_table {

KORVEL_ROUTINE_PROCEDURAL(KORVEL_SCHEMA_TABLE_DEFINE_ROOT, _)

}  // namespace korvel::schema_table
