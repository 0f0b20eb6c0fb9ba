// Every syntax-tree header, and the root types from which every reflected
// type can be reached. A new family adds its header here (and a root type
// when its types are not reachable from the roots below).
#pragma once

#include "syntax/ast/core.h"
#include "syntax/ast/operators.h"
#include "syntax/ast/small_types.h"
#include "syntax/ast/types.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/call.h"
#include "syntax/ast/json_xml.h"
#include "syntax/ast/expr_payloads.h"
#include "syntax/ast/table_version.h"

// query, clause and statement families
#include "syntax/ast/window.h"
#include "syntax/ast/items.h"
#include "syntax/ast/cte.h"
#include "syntax/ast/select.h"
#include "syntax/ast/query.h"
#include "syntax/ast/table_factor.h"
#include "syntax/ast/from.h"
#include "syntax/ast/pivot.h"
#include "syntax/ast/match_recognize.h"
#include "syntax/ast/pipe.h"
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
