// The writer's schema table over the types of the statements that copy, export, import and
// load data.
#include "schema_table.h"

namespace korvel::schema_table {

KORVEL_UTILITY_DATA(KORVEL_SCHEMA_TABLE_DEFINE_ROOT, _)

}  // namespace korvel::schema_table
