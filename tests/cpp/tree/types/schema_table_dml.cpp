// The writer's schema table over the types of INSERT, UPDATE, DELETE and MERGE.
#include "schema_table.h"

namespace korvel::schema_table {

KORVEL_STATEMENT_FAMILY_DML(KORVEL_SCHEMA_TABLE_DEFINE_ROOT, _)

}  // namespace korvel::schema_table
