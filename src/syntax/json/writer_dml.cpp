// Writing of INSERT, UPDATE, DELETE and MERGE.
#include "syntax/ast/all_types.h"
#include "syntax/json/writer.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_DML(KORVEL_JSON_DEFINE_ROOT, _)

}  // namespace korvel
