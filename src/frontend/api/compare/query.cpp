// Comparison of queries, FROM clauses and the query statements.
#include "frontend/api/compare/comparer.h"
#include "syntax/ast/dml.h"

namespace korvel::tree_compare {

bool Comparer::same_operand(const SetExpr& a, const SetExpr& b) { return same(a, b); }
bool Comparer::same_item(const SelectItem& a, const SelectItem& b) { return same(a, b); }
bool Comparer::same_row(const List<ValuesItem>& a, const List<ValuesItem>& b) { return same(a, b); }

// The right side's link comes apart from its operands, so it is put together with `right` as a
// temporary node that same_but_left can take.
bool Comparer::same_link(const SetExpr::SetOperation& a, const SetLink& link, const SetExpr& right) {
  // `a.left` only fills the slot same_but_left leaves out: a true result says nothing of the left
  // operands. The const_cast serves Box's pointer type; nothing is written here.
  const SetExpr::SetOperation b{link.op, link.all, link.by_name, a.left, Box<SetExpr>{const_cast<SetExpr*>(&right)},
                                Meta{}};
  return same_but_left(a, b);
}

KORVEL_COMPARE_APART_DEFINE(Query)
KORVEL_COMPARE_STATEMENTS_TEMPLATE
KORVEL_STATEMENT_GROUP_QUERY(KORVEL_COMPARE_STATEMENT_DEFINE, _)

}  // namespace korvel::tree_compare
