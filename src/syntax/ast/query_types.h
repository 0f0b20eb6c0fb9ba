// The syntax tree below the statements: expressions, types, queries, FROM
// items and the small types the statement groups share with them. No
// statement family is reached from here, so a unit that needs only this
// part of the tree (and the precompiled header made of it) is not rebuilt
// when a statement group changes. all_types.h adds the statement families.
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
#include "syntax/ast/spine.h"

// query and clause families
#include "syntax/ast/window.h"
#include "syntax/ast/items.h"
#include "syntax/ast/cte.h"
#include "syntax/ast/statement_shared.h"
#include "syntax/ast/select.h"
#include "syntax/ast/query.h"
#include "syntax/ast/table_factor.h"
#include "syntax/ast/from.h"
#include "syntax/ast/pivot.h"
#include "syntax/ast/match_recognize.h"
#include "syntax/ast/pipe.h"
// the statements of the query group, whose payloads FROM clauses hold
#include "syntax/ast/query_groups.h"
