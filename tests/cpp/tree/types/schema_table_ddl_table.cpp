// The writer's schema table over the types of CREATE TABLE and ALTER TABLE.
#include "schema_table.h"

namespace korvel::schema_table {

KORVEL_STATEMENT_FAMILY_DDL_TABLE(KORVEL_SCHEMA_TABLE_DEFINE_ROOT, _)

}  // namespace korvel::schema_table
