// Comparison of insert, update, delete and merge.
#include "frontend/api/compare/comparer.h"
#include "syntax/ast/dml.h"
#include "syntax/render/facts/statement_facts.h"

namespace korvel::tree_compare {

bool Comparer::same_row(const List<InsertValue>& a, const List<InsertValue>& b) { return same(a, b); }

// ---- the comparison's part of the statement form row of UPDATE's SET ----

// UPDATE o SET o.d = 1 and the target's SET d = 1, whose SET column takes
// no qualifier (the printer leaves out only one that names the table): each
// such column by its last name, the other members as they stand
std::optional<bool> StatementMeaningComparison::SetColumnUnqualified(const Update& a, const Update& b, Comparer& c) {
  if (!c.a_.dialect || !c.b_.dialect || *c.a_.dialect == *c.b_.dialect ||
      !target_statement_facts(*c.b_.dialect).set_column_unqualified || target_statement_facts(*c.a_.dialect).set_qualifier_is_field)
    return std::nullopt;
  auto same_assignments = [&] {
    if (a.assignments.size() != b.assignments.size()) return false;
    for (uint32_t i = 0; i < a.assignments.size(); ++i) {
      const UpdateAssignment& ia = a.assignments.begin()[i];
      const UpdateAssignment& ib = b.assignments.begin()[i];
      const auto* sa = std::get_if<UpdateAssignment::Single>(&ia.v);
      const auto* sb = std::get_if<UpdateAssignment::Single>(&ib.v);
      if (sa == nullptr || sb == nullptr || sa->target.size() <= sb->target.size() || sb->target.size() != 1) {
        if (!c.same(ia, ib)) return false;
      } else if (!c.same(sa->target.begin()[sa->target.size() - 1], sb->target.begin()[0]) ||
                 !c.same(sa->value, sb->value)) {
        return c.differs(sa->meta.span, sb->meta.span, "UpdateAssignment::Single");
      }
    }
    return true;
  };
  // the assignments first, a difference in them kept as the record's would be
  c.pending_member_ = {};
  const bool named = c.found_;
  if (!same_assignments()) {
    if (!named && !c.found_) c.pending_member_ = "assignments";
    return c.differs(span_of(a), span_of(b), Comparer::kind_of(a));
  }
  return c.same_record<Update, &Update::assignments>(a, b) || c.differs(span_of(a), span_of(b), Comparer::kind_of(a));
}

KORVEL_COMPARE_STATEMENTS_TEMPLATE
KORVEL_STATEMENT_GROUP_DML(KORVEL_COMPARE_STATEMENT_DEFINE, _)

}  // namespace korvel::tree_compare
