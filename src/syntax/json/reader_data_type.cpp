// Reading of data types.
#include "syntax/ast/types.h"
#include "syntax/json/reader.h"

namespace korvel {

KORVEL_READ_DEFINE_OUT_OF_LINE(DataType)

}  // namespace korvel
