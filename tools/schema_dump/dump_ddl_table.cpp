// The dump of the types of CREATE TABLE and ALTER TABLE.
#include "dumper.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_DDL_TABLE(KORVEL_DUMP_DEFINE_ROOT, _)

}  // namespace korvel
