// The walk behind first_node_of: the generic walk of queries, expressions and
// the data-changing statements' payloads, in a unit of its own.
#include "frontend/api/node_finder.h"

#include "syntax/ast/dml.h"
#include "syntax/ast/query_types.h"
#include "syntax/walk/walk.h"

namespace korvel {

namespace {

class NodeFinder : public Visitor<NodeFinder> {
 public:
  explicit NodeFinder(const NodeTests& tests) : tests_(tests) {}

  void visit_expr(const Expr& e) {
    if (is_finished()) return;
    if (tests_.expr != nullptr && tests_.expr(e, tests_.context)) {
      found_.expr = &e;
      return;
    }
    walk::walk_default(*this, e);
  }
  template <class T>
  bool node_entered(const T& node) {
    if constexpr (std::is_same_v<T, Select>) {
      if (!is_finished() && tests_.select != nullptr && tests_.select(node, tests_.context)) {
        found_.select = &node;
        return false;
      }
    } else if constexpr (std::is_same_v<T, Query>) {
      if (!is_finished() && tests_.query != nullptr && tests_.query(node, tests_.context)) {
        found_.query = &node;
        return false;
      }
    }
    return true;
  }
  bool is_finished() const { return found_.expr != nullptr || found_.select != nullptr || found_.query != nullptr; }
  // Each node is tested before its members are walked.
  static constexpr bool loops_over_left_spines = true;

  FoundNode found() const { return stack_exhausted() ? FoundNode{} : found_; }

 private:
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
