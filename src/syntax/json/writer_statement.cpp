// Writing of statements.
#include "syntax/ast/all_types.h"
#include "syntax/json/writer_statements.h"

namespace korvel {

KORVEL_JSON_DEFINE_OUT_OF_LINE(Statement)

}  // namespace korvel
