// The JSON writer of the statement families: their groups' roots, written
// out of line, each group's in its own unit (cmake/generated_units.cmake).
// A unit that writes a statement, or holds a group's part of the writer,
// includes this header instead of writer.h, so that every group root it meets
// goes through its group's `write_json`; the query-level units include
// writer.h alone and see no statement family.
#pragma once

#include "syntax/ast/statement_groups.h"
#include "syntax/json/writer.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_GROUPS(KORVEL_JSON_DECLARE_ROOT, _)

}  // namespace korvel
