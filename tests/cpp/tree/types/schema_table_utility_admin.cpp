// The writer's schema table over the types of the server administration statements (kill,
// install, clone, help, binlog, flush, purge, ...).
#include "schema_table.h"

namespace korvel::schema_table {

KORVEL_UTILITY_ADMIN(KORVEL_SCHEMA_TABLE_DEFINE_ROOT, _)

}  // namespace korvel::schema_table
