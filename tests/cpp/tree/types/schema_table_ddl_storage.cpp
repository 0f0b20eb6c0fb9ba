// The writer's schema table over the types of extensions, sequences and storage objects.
#include "schema_table.h"

namespace korvel::schema_table {

KORVEL_DDL_OBJECTS_STORAGE(KORVEL_SCHEMA_TABLE_DEFINE_ROOT, _)

}  // namespace korvel::schema_table
