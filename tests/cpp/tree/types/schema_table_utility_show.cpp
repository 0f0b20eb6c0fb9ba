// The writer's schema table over the types of the show and replication statements.
#include "schema_table.h"

namespace korvel::schema_table {

KORVEL_UTILITY_SHOW(KORVEL_SCHEMA_TABLE_DEFINE_ROOT, _)

}  // namespace korvel::schema_table
