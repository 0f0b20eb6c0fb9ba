// Every syntax-tree header (query_types.h and the statement families), and
// the root types from which every reflected type can be reached. A new
// family adds its header here, or to query_types.h when it lies below the
// statements (and a root type when its types are not reachable from the
// roots below).
#pragma once

#include "syntax/ast/query_types.h"

// the statement families
#include "syntax/ast/dml.h"
#include "syntax/ast/utility_show.h"
#include "syntax/ast/utility_replication.h"
#include "syntax/ast/procedural.h"
#include "syntax/ast/transaction.h"
#include "syntax/ast/session.h"
#include "syntax/ast/statement.h"

namespace korvel {

template <class... T>
struct TypeList {};

// The roots of the tree; schema_dump lists everything reachable from them.
using TreeRoots = TypeList<Statement, Query, Expr, DataType, Literal, Ident, ObjectName, Meta, Span>;

}  // namespace korvel
