// The first expression, select or query of a statement that a test holds
// for, in walk order: transpile's read-back looks so for a long operator
// chain, a long CASE or a long list (IN, GROUP BY, ORDER BY, ...) wherever
// it stands in a query or a data-changing statement.
#pragma once

#include "syntax/ast/statement.h"

namespace korvel {

// What first_node_of tests each expression, each select and each query
// with (null: none of that kind is wanted), `context` handed to each.
struct NodeTests {
  bool (*expr)(const Expr&, const void*) = nullptr;
  bool (*select)(const Select&, const void*) = nullptr;
  const void* context = nullptr;
  bool (*query)(const Query&, const void*) = nullptr;
};

// The one found: an expression, a select or a query; none where none is.
struct FoundNode {
  const Expr* expr = nullptr;
  const Select* select = nullptr;
  const Query* query = nullptr;
};

// The first node of `statement`, a query or an INSERT, UPDATE, DELETE or
// MERGE, in walk order (a node before the ones inside it), that `tests`
// hold for; none for any other statement, and where the walk ran short of
// native stack.
FoundNode first_node_of(const Statement& statement, const NodeTests& tests);

}  // namespace korvel
