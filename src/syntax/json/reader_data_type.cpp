// Reading of data types.
#include "syntax/ast/types.h"
#include "syntax/json/reader_spine.h"

namespace korvel {

// A chain of array types down the element type (`INT[][]...`) is read in a
// loop.
ReadResult<void> read_json_value(ReadContext& cx, DepthBudget b, DataType& out) {
  return read_left_spine<DataType>(cx, b, out);
}
KORVEL_READ_DEFINE_OUT_OF_LINE_LIST(DataType)

}  // namespace korvel
