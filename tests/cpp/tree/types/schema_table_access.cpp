// The writer's schema table over the types of access control, session and transaction statements.
#include "schema_table.h"

namespace korvel::schema_table {

KORVEL_STATEMENT_FAMILY_ACCESS(KORVEL_SCHEMA_TABLE_DEFINE_ROOT, _)

}  // namespace korvel::schema_table
