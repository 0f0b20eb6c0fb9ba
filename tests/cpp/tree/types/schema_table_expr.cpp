// The writer's schema table over the types of expressions and data types.
#include "schema_table.h"

namespace korvel::schema_table {

KORVEL_TYPE_UNIT_EXPR(KORVEL_SCHEMA_TABLE_DEFINE_ROOT, _)

}  // namespace korvel::schema_table
