// The target-capability walk (check_target_capabilities): the generic tree
// walk with hooks on expressions, table factors, join constraints and the
// DML clauses. Its walk of each statement group is instantiated in that
// group's unit, written when the build is configured
// (cmake/generated_units.cmake).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "syntax/ast/dml.h"
#include "syntax/dialect/features.h"
#include "syntax/meta_of.h"
#include "syntax/render/facts/capabilities.h"
#include "syntax/render/capability.h"
#include "syntax/render/failure.h"
#include "syntax/render/refusals.h"
#include "syntax/walk/walk.h"

namespace korvel {

class CapabilityChecker : public Visitor<CapabilityChecker> {
 public:
  CapabilityChecker(const DialectFeatures& target, const TargetCapabilities& capabilities)
      : f_(target), c_(capabilities) {}
  // The same walk finding instead of checking (constructs_around): every
  // node whose span starts at or before `at` and reaches it or the byte
  // `before` (the end of the text before it).
  CapabilityChecker(const DialectFeatures& target, const TargetCapabilities& capabilities, Span at, uint32_t before)
      : f_(target), c_(capabilities), locate_(at), before_(before) {}
  std::vector<ConstructAt> take_located() { return std::move(located_); }

  template <class T>
  bool node_entered(const T& node) {
    if (locate_) [[unlikely]] {
      locate(node);
      // A select item holds its expression and alias within its span: one
      // that ends before the place or starts after it holds nothing found,
      // and a long list is not walked item by item for the one that does.
      if constexpr (std::is_same_v<T, SelectItem>) return may_hold_located(span_of(node));
      return true;
    }
    // Names, literals and types hold nothing the check refuses (no
    // expression, no FROM, no DML clause): their members are not walked,
    // nor is a column's or a literal's expression, the commonest ones.
    if constexpr (std::is_same_v<T, Expr>)
      return !std::holds_alternative<Expr::Column>(node.v) && !std::holds_alternative<Expr::Literal>(node.v);
    return !holds_nothing_checked<T>;
  }

  bool is_finished() const { return failure_.has_value(); }
  // Every check is made before the node's children are walked.
  static constexpr bool loops_over_left_spines = true;
  std::optional<RenderFailure> take() { return std::move(failure_); }

  void visit_expr(const Expr& e) {
    if (locate_) [[unlikely]] {
      Visitor::visit_expr(e);
      return;
    }
    check_expr_capabilities(e);
    if (!failure_) Visitor::visit_expr(e);
  }
  void visit_table_factor(const TableFactor& t) {
    check_table_factor_capabilities(t);
    if (!failure_) Visitor::visit_table_factor(t);
  }
  void visit_join_constraint(const JoinConstraint& c) {
    if (const auto* u = std::get_if<JoinConstraint::Using>(&c.v)) {
      if (u->alias && !c_.supports_join_using_alias)
        refuse(u->meta.span, Refusal::NoJoinUsingAlias);
    }
    if (!failure_) Visitor::visit_join_constraint(c);
  }
  void visit_upsert(const Upsert& u) {
    if (const auto* dup = std::get_if<Upsert::OnDuplicateKeyUpdate>(&u.v)) {
      if (!c_.supports_on_duplicate_key_update) refuse(dup->meta.span, Refusal::NoOnDuplicateKeyUpdate);
    }
    if (!failure_) Visitor::visit_upsert(u);
  }
  void visit_on_conflict(const OnConflict& c) {
    if (!c_.supports_on_conflict) refuse(c.meta.span, Refusal::NoOnConflict);
    if (!failure_) Visitor::visit_on_conflict(c);
  }
  void visit_returning(const Returning& r) {
    if (!c_.supports_returning) refuse(r.meta.span, Refusal::NoReturning);
    if (!failure_) Visitor::visit_returning(r);
  }

 private:
  template <class T>
  static constexpr bool holds_nothing_checked =
      std::is_same_v<T, Ident> || std::is_same_v<T, ObjectName> || std::is_same_v<T, Literal> ||
      std::is_same_v<T, DataType>;

  bool may_hold_located(Span s) const { return is_unknown(s) || (s.start <= locate_->start && s.end >= before_); }
  template <class T>
  void locate(const T& node) {
    const Span s = span_of(node);
    if (is_unknown(s) || s.start > locate_->start || s.end < before_) return;
    ConstructAt found;
    if constexpr (EnumInfo<T>::declared) {
      const std::string_view held = EnumInfo<T>::names[node.v.index()];
      found.kind.reserve(EnumInfo<T>::name.size() + 2 + held.size());
      found.kind.append(EnumInfo<T>::name).append("::").append(held);
    } else {
      found.kind = Reflect<T>::name;
    }
    // a variant's payload record has the variant's span: the variant names it
    if (!located_.empty() && located_.back().span.start == s.start && located_.back().span.end == s.end &&
        !EnumInfo<T>::declared)
      return;
    found.span = s;
    found.id = meta_of(node)->node_id;
    if constexpr (std::is_same_v<T, Expr>) found.category = ConstructAt::Category::Expr;
    if constexpr (std::is_same_v<T, DataType>) found.category = ConstructAt::Category::Type;
    if constexpr (std::is_same_v<T, Query>) found.category = ConstructAt::Category::Query;
    if constexpr (std::is_same_v<T, Expr> || std::is_same_v<T, DataType> || std::is_same_v<T, Query> ||
                  std::is_same_v<T, SetExpr>)
      found.node = &node;
    located_.push_back(std::move(found));
  }
  // Its texts are rows of the refusal table (refusals.def).
  void refuse(Span span, Refusal refusal) {
    if (locate_) return;
    if (!failure_) failure_ = RenderFailure{refusal_text(refusal, {}), span, RENDER_FAILURE_UNSUPPORTED};
  }

  void check_expr_capabilities(const Expr& e);
  void check_parameter(const ParameterKind& k, Span span);
  void check_ordinality_and_lateral(bool with_ordinality, bool lateral, Span span);
  void check_table_factor_capabilities(const TableFactor& factor);

  const DialectFeatures& f_;
  const TargetCapabilities& c_;
  std::optional<RenderFailure> failure_;
  std::optional<Span> locate_;
  uint32_t before_ = 0;
  std::vector<ConstructAt> located_;
};

KORVEL_WALK_SPLIT(CapabilityChecker)

}  // namespace korvel
