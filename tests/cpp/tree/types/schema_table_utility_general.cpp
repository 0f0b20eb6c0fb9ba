// The writer's schema table over the types of the explain, describe, handler, pragma, attach,
// detach and rename statements.
#include "schema_table.h"

namespace korvel::schema_table {

KORVEL_UTILITY_GENERAL(KORVEL_SCHEMA_TABLE_DEFINE_ROOT, _)

}  // namespace korvel::schema_table
