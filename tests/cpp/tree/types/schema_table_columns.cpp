// The writer's schema table over the types of column and constraint definitions.
#include "schema_table.h"

namespace korvel::schema_table {

KORVEL_TYPE_UNIT_COLUMNS(KORVEL_SCHEMA_TABLE_DEFINE_ROOT, _)

}  // namespace korvel::schema_table
