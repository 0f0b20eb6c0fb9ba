// Reading of the other DDL statements (views, indexes, schemas, databases, extensions, sequences, storage objects).
#include "syntax/ast/all_types.h"
#include "syntax/json/reader.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_DDL_OBJECTS(KORVEL_READ_DEFINE_ROOT, _)

}  // namespace korvel
