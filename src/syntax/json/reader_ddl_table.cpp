// Reading of CREATE TABLE and ALTER TABLE.
#include "syntax/ast/all_types.h"
#include "syntax/json/reader.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_DDL_TABLE(KORVEL_READ_DEFINE_ROOT, _)

}  // namespace korvel
