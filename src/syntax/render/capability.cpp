// The target-capability walk: its checks, and its walk of statements,
// queries and expressions.
#include "syntax/render/capability.h"

#include "syntax/match.h"
#include "syntax/render/capability_checker.h"

namespace korvel {

void CapabilityChecker::check_expr_capabilities(const Expr& e) {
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

void CapabilityChecker::check_parameter(const ParameterKind& k, Span span) {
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

void CapabilityChecker::check_ordinality_and_lateral(bool with_ordinality, bool lateral, Span span) {
  if (with_ordinality && !f_.supports_with_ordinality) {
    refuse(span, "target does not support WITH ORDINALITY");
  } else if (lateral && !f_.supports_lateral) {
    refuse(span, "target does not support LATERAL table functions");
  }
}

void CapabilityChecker::check_table_factor_capabilities(const TableFactor& factor) {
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

KORVEL_WALK_MAIN_ROOTS(KORVEL_WALK_DEFINE_ROOT, CapabilityChecker)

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

std::optional<ConstructAt> construct_at(const Statement& statement, Span at) {
  CapabilityChecker finder(features_of(Dialect::Lenient), at);
  finder.visit_statement(statement);
  return finder.located();
}

}  // namespace korvel
