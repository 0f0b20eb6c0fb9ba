// The JSON writer of the statement families: their groups' roots, each
// root's writer instantiated in its group's own unit
// (cmake/generated_units.cmake) and declared extern here. A unit that
// writes a whole statement includes this header instead of writer.h, so that
// it instantiates no group's writer; a group's own unit declares extern only
// the other groups' roots it holds, and the query-level units include
// writer.h alone and see no statement family.
#pragma once

#include "syntax/ast/statement_groups.h"
#include "syntax/json/writer.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_GROUPS(KORVEL_JSON_EXTERN_ROOT, _)

}  // namespace korvel
