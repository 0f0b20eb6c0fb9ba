// Writing of data types.
#include "syntax/ast/types.h"
#include "syntax/json/writer.h"

namespace korvel {

KORVEL_JSON_DEFINE_OUT_OF_LINE(DataType)

}  // namespace korvel
