// Reading of statements.
#include "syntax/ast/all_types.h"
#include "syntax/json/reader_statements.h"

namespace korvel {

KORVEL_READ_DEFINE_OUT_OF_LINE(Statement)

}  // namespace korvel
