// The subquery detector of CHECK expressions: a walk of the whole expression
// tree, so that a query anywhere inside (an IN list, a function argument, a
// CASE branch, any payload holding child expressions) is found.
#include "frontend/parser/ddl/subquery.h"

#include "frontend/parser/ddl/ddl.h"

#include "frontend/parser/expected/ddl.h"
#include "syntax/walk/walk.h"

namespace korvel {

namespace {

class SubqueryFinder : public Visitor<SubqueryFinder> {
 public:
  void visit_query(const Query&) { found_ = true; }
  bool is_finished() const { return found_; }
  bool found() const { return found_; }

 private:
  bool found_ = false;
};

}  // namespace

bool contains_subquery(const Expr& expr) {
  SubqueryFinder finder;
  visit_node(finder, expr);
  // A walk cut short by the native stack cannot vouch for the rest: refused.
  return finder.found() || finder.stack_exhausted();
}

Result<void> reject_subquery_in_check(Parser& p, const Expr& expr) {
  if (!contains_subquery(expr)) return {};
  return Fail(p.error_expected(
      expect::CHECK_WITHOUT_SUBQUERY));
}

Result<Expr> parse_check_expression_without_subquery(Parser& p) {
  Expr expr = TRY(parse_check_expression(p));
  TRY_VOID(reject_subquery_in_check(p, expr));
  return expr;
}

}  // namespace korvel
