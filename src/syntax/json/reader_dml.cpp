// Reading of INSERT, UPDATE, DELETE and MERGE.
#include "syntax/ast/all_types.h"
#include "syntax/json/reader.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_DML(KORVEL_READ_DEFINE_ROOT, _)

}  // namespace korvel
