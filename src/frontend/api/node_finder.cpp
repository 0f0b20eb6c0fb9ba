// The walk behind first_node_of: the generic walk of queries, expressions and
// the data-changing statements' payloads, in a unit of its own.
#include "frontend/api/node_finder.h"

#include "syntax/ast/dml.h"
#include "syntax/ast/query_types.h"
#include "syntax/walk/walk.h"

namespace korvel {

namespace {

// Walks one statement tree and keeps the first node that a caller's test accepts. Expressions are
// tested in visit_expr, while selects, queries and relations with joins are tested in
// node_entered; both run the test before descending, so an outer node wins over those inside it.
// The first match fills one pointer of the shared result, and is_finished reads the four pointers
// to block further tests.
class NodeFinder : public Visitor<NodeFinder> {
 public:
  explicit NodeFinder(const NodeTests& tests) : tests_(tests) {}

  void visit_expr(const Expr& e) {
    if (is_finished()) return;
    if (tests_.expr != nullptr && tests_.expr(e, tests_.context)) {
      found_.expr = &e;
      return;
    }
    // Reached also when no expression test is set, so that a select or query nested inside an
    // expression can still be found.
    walk::walk_default(*this, e);
  }
  template <class T>
  bool node_entered(const T& node) {
    if constexpr (std::is_same_v<T, Select>) {
      return !found_at(node, tests_.select, found_.select);
    } else if constexpr (std::is_same_v<T, Query>) {
      return !found_at(node, tests_.query, found_.query);
    } else if constexpr (std::is_same_v<T, TableWithJoins>) {
      return !found_at(node, tests_.table, found_.table);
    } else {
      return true;
    }
  }
  bool is_finished() const {
    return found_.expr != nullptr || found_.select != nullptr || found_.query != nullptr || found_.table != nullptr;
  }
  // Each node is tested before its members are walked.
  static constexpr bool loops_over_left_spines = true;

  // A match already noted is dropped too when the stack ran out.
  FoundNode found() const { return stack_exhausted() ? FoundNode{} : found_; }

 private:
  // Whether `test` holds for `node`, then noted in `found`.
  template <class T>
  bool found_at(const T& node, bool (*test)(const T&, const void*), const T*& found) {
    // Once something is found no later node is tested, so the result never holds two nodes.
    if (is_finished() || test == nullptr || !test(node, tests_.context)) return false;
    found = &node;
    return true;
  }

  // Held by reference, so the tests must outlive the finder; first_in uses both within one call.
  const NodeTests& tests_;
  FoundNode found_;
};

template <class T>
FoundNode first_in(const T& node, const NodeTests& tests) {
  NodeFinder finder(tests);
  visit_node(finder, node);
  return finder.found();
}

}  // namespace

FoundNode first_node_of(const Statement& statement, const NodeTests& tests) {
  if (const auto* s = std::get_if<Statement::Query>(&statement.v)) return first_in(*s->query, tests);
  if (const auto* s = std::get_if<Statement::Insert>(&statement.v)) return first_in(*s->insert, tests);
  if (const auto* s = std::get_if<Statement::Update>(&statement.v)) return first_in(*s->update, tests);
  if (const auto* s = std::get_if<Statement::Delete>(&statement.v)) return first_in(*s->delete_, tests);
  if (const auto* s = std::get_if<Statement::Merge>(&statement.v)) return first_in(*s->merge, tests);
  return {};
}

}  // namespace korvel
