// The JSON reader of the statement families: their groups' roots, each
// root's reader instantiated in its group's own unit
// (cmake/generated_units.cmake) and declared extern here. A unit that
// reads a whole statement includes this header instead of reader.h, so that
// it instantiates no group's reader; a group's own unit declares extern only
// the other groups' roots it holds, and the query-level units include
// reader.h alone and see no statement family.
#pragma once

#include "syntax/ast/statement_groups.h"
#include "syntax/json/reader.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_GROUPS(KORVEL_READ_EXTERN_ROOT, _)

}  // namespace korvel
