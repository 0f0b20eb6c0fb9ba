// The JSON reader of the statement families: their groups' roots, read
// out of line, each group's in its own unit (cmake/generated_units.cmake).
// A unit that reads a statement, or holds a group's part of the reader,
// includes this header instead of reader.h, so that every group root it meets
// goes through its group's `read_json_value`; the query-level units include
// reader.h alone and see no statement family.
#pragma once

#include "syntax/ast/statement_groups.h"
#include "syntax/json/reader.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_GROUPS(KORVEL_READ_DECLARE_ROOT, _)

}  // namespace korvel
