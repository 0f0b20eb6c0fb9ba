// The writer's schema table over the types of the maintenance statements (vacuum, analyze,
// reindex, table maintenance, index caches, table locks, ...).
#include "schema_table.h"

namespace korvel::schema_table {

KORVEL_UTILITY_MAINTENANCE(KORVEL_SCHEMA_TABLE_DEFINE_ROOT, _)

}  // namespace korvel::schema_table
