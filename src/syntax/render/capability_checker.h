// The target-capability walk (check_target_capabilities): the generic tree
// walk with hooks on expressions, table factors, join constraints and the
// DML clauses. Its walk of each statement group is instantiated in that
// group's unit, written when the build is configured
// (cmake/generated_units.cmake).
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "syntax/dialect/features.h"
#include "syntax/render/failure.h"
#include "syntax/render/refusals.h"
#include "syntax/walk/walk.h"

namespace korvel {

class CapabilityChecker : public Visitor<CapabilityChecker> {
 public:
  explicit CapabilityChecker(const DialectFeatures& target) : f_(target) {}

  bool is_finished() const { return failure_.has_value(); }
  // Every check is made before the node's children are walked.
  static constexpr bool loops_over_left_spines = true;
  std::optional<RenderFailure> take() { return std::move(failure_); }

  void visit_expr(const Expr& e) {
    check_expr_capabilities(e);
    if (!failure_) Visitor::visit_expr(e);
  }
  void visit_table_factor(const TableFactor& t) {
    check_table_factor_capabilities(t);
    if (!failure_) Visitor::visit_table_factor(t);
  }
  void visit_join_constraint(const JoinConstraint& c) {
    if (const auto* u = std::get_if<JoinConstraint::Using>(&c.v)) {
      if (u->alias && !f_.supports_join_using_alias)
        refuse(u->meta.span, Refusal::NoJoinUsingAlias);
    }
    if (!failure_) Visitor::visit_join_constraint(c);
  }
  void visit_upsert(const Upsert& u) {
    if (const auto* dup = std::get_if<Upsert::OnDuplicateKeyUpdate>(&u.v)) {
      if (!f_.supports_on_duplicate_key_update) refuse(dup->meta.span, Refusal::NoOnDuplicateKeyUpdate);
    }
    if (!failure_) Visitor::visit_upsert(u);
  }
  void visit_on_conflict(const OnConflict& c) {
    if (!f_.supports_on_conflict) refuse(c.meta.span, Refusal::NoOnConflict);
    if (!failure_) Visitor::visit_on_conflict(c);
  }
  void visit_returning(const Returning& r) {
    if (!f_.supports_returning) refuse(r.meta.span, Refusal::NoReturning);
    if (!failure_) Visitor::visit_returning(r);
  }

 private:
  // Its texts are rows of the refusal table (refusals.def).
  void refuse(Span span, Refusal refusal) {
    if (!failure_) failure_ = RenderFailure{refusal_text(refusal, {}), span, RENDER_FAILURE_UNSUPPORTED};
  }

  void check_expr_capabilities(const Expr& e);
  void check_parameter(const ParameterKind& k, Span span);
  void check_ordinality_and_lateral(bool with_ordinality, bool lateral, Span span);
  void check_table_factor_capabilities(const TableFactor& factor);

  const DialectFeatures& f_;
  std::optional<RenderFailure> failure_;
};

KORVEL_WALK_SPLIT(CapabilityChecker)

}  // namespace korvel
