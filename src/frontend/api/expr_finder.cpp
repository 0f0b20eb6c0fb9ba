// The walk behind first_expr_of: the generic walk of queries, expressions and
// the data-changing statements' payloads, in a unit of its own.
#include "frontend/api/expr_finder.h"

#include "syntax/ast/dml.h"
#include "syntax/ast/query_types.h"
#include "syntax/walk/walk.h"

namespace korvel {

namespace {

// Finds the first expression in walk order that a caller's predicate accepts. first_expr_of picks
// the statement's payload, first_in runs a fresh finder over it, and the finder keeps a pointer
// into the tree, so the result lives no longer than the statement.
class ExprFinder : public Visitor<ExprFinder> {
 public:
  ExprFinder(bool (*wanted)(const Expr&, const void*), const void* context) : wanted_(wanted), context_(context) {}

  void visit_expr(const Expr& e) {
    if (found_ != nullptr) return;
    if (wanted_(e, context_)) {
      found_ = &e;
      return;
    }
    // Reached only when the predicate refused e, so an accepted expression hides matches inside
    // it: in f(g(x)) with both calls wanted, f is returned.
    walk::walk_default(*this, e);
  }
  bool is_finished() const { return found_ != nullptr; }
  // Each expression is tested before its members are walked.
  static constexpr bool loops_over_left_spines = true;

  // A walk that ran out of stack reports null even if it holds a match, so null does not prove
  // that no expression matches.
  const Expr* found() const { return stack_exhausted() ? nullptr : found_; }

 private:
  bool (*wanted_)(const Expr&, const void*);
  const void* context_;
  const Expr* found_ = nullptr;
};

template <class T>
const Expr* first_in(const T& node, bool (*wanted)(const Expr&, const void*), const void* context) {
  ExprFinder finder(wanted, context);
  visit_node(finder, node);
  return finder.found();
}

}  // namespace

// Other statement kinds give null without the predicate being called.
const Expr* first_expr_of(const Statement& statement, bool (*wanted)(const Expr&, const void*), const void* context) {
  if (const auto* s = std::get_if<Statement::Query>(&statement.v)) return first_in(*s->query, wanted, context);
  if (const auto* s = std::get_if<Statement::Insert>(&statement.v)) return first_in(*s->insert, wanted, context);
  if (const auto* s = std::get_if<Statement::Update>(&statement.v)) return first_in(*s->update, wanted, context);
  if (const auto* s = std::get_if<Statement::Delete>(&statement.v)) return first_in(*s->delete_, wanted, context);
  if (const auto* s = std::get_if<Statement::Merge>(&statement.v)) return first_in(*s->merge, wanted, context);
  return nullptr;
}

}  // namespace korvel
