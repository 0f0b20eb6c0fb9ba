// The target-capability walk: the generic tree walk with hooks on
// expressions, table factors, join constraints and the DML clauses.
#include "syntax/render/capability.h"

#include "syntax/match.h"
#include "syntax/walk/walk.h"

namespace korvel {
namespace {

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
        refuse(u->meta.span, "target does not support JOIN ... USING (...) AS alias");
    }
    if (!failure_) Visitor::visit_join_constraint(c);
  }
  void visit_upsert(const Upsert& u) {
    if (const auto* dup = std::get_if<Upsert::OnDuplicateKeyUpdate>(&u.v)) {
      if (!f_.supports_on_duplicate_key_update) refuse(dup->meta.span, "target does not support ON DUPLICATE KEY UPDATE");
    }
    if (!failure_) Visitor::visit_upsert(u);
  }
  void visit_on_conflict(const OnConflict& c) {
    if (!f_.supports_on_conflict) refuse(c.meta.span, "target does not support ON CONFLICT");
    if (!failure_) Visitor::visit_on_conflict(c);
  }
  void visit_returning(const Returning& r) {
    if (!f_.supports_returning) refuse(r.meta.span, "target does not support RETURNING");
    if (!failure_) Visitor::visit_returning(r);
  }

 private:
  void refuse(Span span, std::string_view message) {
    if (!failure_) failure_ = RenderFailure{std::string(message), span, RENDER_FAILURE_UNSUPPORTED};
  }

  void check_expr_capabilities(const Expr& e) {
    match(
        e.v, [&](const Expr::Parameter& p) { check_parameter(p.kind, p.meta.span); },
        [&](const Expr::SessionVariable& v) {
          if (v.kind == SessionVariableKind::User) {
            if (!f_.user_variables) refuse(v.meta.span, "target does not support @name user variables");
          } else if (!f_.system_variables) {
            refuse(v.meta.span, "target does not support @@name system variables");
          }
        },
        // every other expression is written in every target
        [&](const auto&) {});
  }

  void check_parameter(const ParameterKind& k, Span span) {
    match(
        k.v,
        [&](const ParameterKind::Positional&) {
          if (!f_.dollar_positional_parameters) refuse(span, "target does not support positional $n parameters");
        },
        [&](const ParameterKind::Numbered&) {
          if (!f_.question_numbered_parameters) refuse(span, "target does not support numbered ?n parameters");
        },
        [&](const ParameterKind::Anonymous&) {
          if (!f_.anonymous_question_parameters) refuse(span, "target does not support anonymous ? parameters");
        },
        [&](const ParameterKind::Named& named) {
          switch (named.sigil) {
            case ParameterSigil::Colon:
              if (!f_.colon_named_parameters) refuse(span, "target does not support named :name parameters");
              break;
            case ParameterSigil::At:
              if (!f_.at_named_parameters) refuse(span, "target does not support named @name parameters");
              break;
            case ParameterSigil::Dollar:
              if (!f_.dollar_named_parameters) refuse(span, "target does not support named $name parameters");
              break;
          }
        });
  }

  void check_ordinality_and_lateral(bool with_ordinality, bool lateral, Span span) {
    if (with_ordinality && !f_.supports_with_ordinality) {
      refuse(span, "target does not support WITH ORDINALITY");
    } else if (lateral && !f_.supports_lateral) {
      refuse(span, "target does not support LATERAL table functions");
    }
  }

  void check_table_factor_capabilities(const TableFactor& factor) {
    match(
        factor.v,
        [&](const TableFactor::Table& t) {
          Span span = t.meta.span;
          // the refusal for the inheritance marker the name carries, if any
          const std::string_view marker = match(
              t.inheritance.v, [](const InheritanceSpelling::Plain&) { return std::string_view(); },
              [](const InheritanceSpelling::Descendants&) {
                return std::string_view("target does not support the descendant-table `*` marker");
              },
              [](const InheritanceSpelling::Only&) {
                return std::string_view("target does not support ONLY inheritance suppression");
              });
          if (!marker.empty() && !f_.supports_only_and_descendant_marker) {
            refuse(span, marker);
          } else if (t.sample && !f_.supports_tablesample) {
            refuse(span, "target does not support TABLESAMPLE");
          }
        },
        [&](const TableFactor::Derived& t) {
          if (t.lateral && !f_.supports_lateral) {
            refuse(t.meta.span, "target does not support LATERAL derived tables");
          } else if (t.spelling == ValuesSpelling::BareValues && !f_.supports_bare_from_values) {
            refuse(t.meta.span, "target does not support bare `FROM VALUES` table factors");
          }
        },
        [&](const TableFactor::Function& t) {
          if (!f_.supports_table_functions) {
            refuse(t.meta.span, "target does not support table functions in FROM");
          } else {
            check_ordinality_and_lateral(t.with_ordinality, t.lateral, t.meta.span);
          }
        },
        [&](const TableFactor::RowsFrom& t) {
          if (!f_.supports_rows_from) {
            refuse(t.meta.span, "target does not support ROWS FROM table functions");
          } else {
            check_ordinality_and_lateral(t.with_ordinality, t.lateral, t.meta.span);
          }
        },
        [&](const TableFactor::Unnest& t) {
          Span span = t.meta.span;
          if (!f_.supports_unnest) {
            refuse(span, "target does not support the UNNEST table factor");
          } else if (t.with_ordinality && !f_.supports_with_ordinality) {
            refuse(span, "target does not support WITH ORDINALITY");
          } else if (t.with_offset && !f_.supports_unnest_with_offset) {
            refuse(span, "target does not support UNNEST ... WITH OFFSET");
          } else if (t.lateral && !f_.supports_lateral) {
            refuse(span, "target does not support LATERAL table functions");
          }
        },
        [&](const TableFactor::Pivot& t) {
          if (!f_.supports_pivot) refuse(t.meta.span, "target does not support the PIVOT operator");
        },
        [&](const TableFactor::Unpivot& t) {
          if (!f_.supports_unpivot) refuse(t.meta.span, "target does not support the UNPIVOT operator");
        },
        [&](const TableFactor::MatchRecognize& t) {
          if (!f_.supports_match_recognize)
            refuse(t.meta.span, "target does not support the MATCH_RECOGNIZE table factor");
        },
        [&](const TableFactor::ShowRef& t) {
          if (!f_.supports_describe_as_table)
            refuse(t.meta.span, "target does not support DESCRIBE/SHOW/SUMMARIZE as a table source");
        },
        [&](const TableFactor::JsonTable& t) {
          if (!f_.supports_json_table) {
            refuse(t.meta.span, "target does not support the JSON_TABLE table factor");
          } else if (t.json_table->lateral && !f_.supports_lateral) {
            refuse(t.meta.span, "target does not support LATERAL table functions");
          }
        },
        [&](const TableFactor::XmlTable& t) {
          if (!f_.supports_xmltable) {
            refuse(t.meta.span, "target does not support the XMLTABLE table factor");
          } else if (t.xml_table->lateral && !f_.supports_lateral) {
            refuse(t.meta.span, "target does not support LATERAL table functions");
          }
        },
        [&](const TableFactor::OpenJson& t) {
          if (!f_.supports_openjson) refuse(t.meta.span, "target does not support the OPENJSON table factor");
        },
        [&](const TableFactor::TableExpr& t) {
          if (!f_.supports_table_expression)
            refuse(t.meta.span, "target does not support the TABLE(<expr>) table factor");
        },
        // a nested join, a special function and an unknown factor are written in every target
        [&](const TableFactor::NestedJoin&) {}, [&](const TableFactor::SpecialFunction&) {},
        [&](const TableFactor::Other&) {});
  }

  const DialectFeatures& f_;
  std::optional<RenderFailure> failure_;
};

}  // namespace

std::optional<RenderFailure> check_target_capabilities(const DialectFeatures& target, const Statement& statement) {
  CapabilityChecker checker(target);
  checker.visit_statement(statement);
  if (std::optional<RenderFailure> failure = checker.take()) return failure;
  if (checker.stack_exhausted()) {
    return RenderFailure{"the statement nests too deeply to check for the target (the native stack ran short)",
                         std::nullopt, RENDER_FAILURE_LIMIT};
  }
  return std::nullopt;
}

}  // namespace korvel
