// Writing of data types.
#include "syntax/ast/types.h"
#include "syntax/json/writer_spine.h"

namespace korvel {

// A chain of array types down the element type (`INT[][]...`) is written in
// a loop.
bool write_json(JsonOut& out, const DataType& value) { return write_chain(out, value); }
KORVEL_JSON_DEFINE_OUT_OF_LINE_LIST(DataType)

}  // namespace korvel
