// The writer's schema table over the types of the utility statements.
#include "schema_table.h"

namespace korvel::schema_table {

KORVEL_STATEMENT_FAMILY_UTILITY(KORVEL_SCHEMA_TABLE_DEFINE_ROOT, _)

}  // namespace korvel::schema_table
