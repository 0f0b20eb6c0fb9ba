// The first expression, select, query or relation with its joins of a
// statement that a test holds for, in walk order: transpile's read-back
// looks so for a long operator chain, a long CASE, a long list (IN, FROM,
// GROUP BY, ORDER BY, ...) or a long chain of joins wherever it stands in a
// query or a data-changing statement.
#pragma once

#include "syntax/ast/statement.h"

namespace korvel {

// What first_node_of tests each expression, each select, each query and
// each relation with its joins with (null: none of that kind is wanted),
// `context` handed to each.
struct NodeTests {
  bool (*expr)(const Expr&, const void*) = nullptr;
  bool (*select)(const Select&, const void*) = nullptr;
  const void* context = nullptr;
  bool (*query)(const Query&, const void*) = nullptr;
  bool (*table)(const TableWithJoins&, const void*) = nullptr;
};

// The one found: an expression, a select, a query or a relation with its
// joins; none where none is.
struct FoundNode {
  const Expr* expr = nullptr;
  const Select* select = nullptr;
  const Query* query = nullptr;
  const TableWithJoins* table = nullptr;
};

// The first node of `statement`, a query or an INSERT, UPDATE, DELETE or
// MERGE, in walk order (a node before the ones inside it), that `tests`
// hold for; none for any other statement, and where the walk ran short of
// native stack.
FoundNode first_node_of(const Statement& statement, const NodeTests& tests);

}  // namespace korvel
