// The target-capability walk: its checks, and its walk of statements (that
// of queries and expressions is in capability_query_walk.cpp).
#include "syntax/render/capability.h"

#include "syntax/match.h"
#include "syntax/render/capability_checker.h"
#include "syntax/dialect/scan_features.h"
#include "syntax/ast/all_types.h"

namespace korvel {

// Walks a parsed statement and reports the constructs that a target dialect cannot write. The
// check methods compare a node with two sets of flags, f_ for dialect features and c_ for target
// capabilities, and pass the node's span with a specific Refusal to refuse().
// check_target_capabilities runs the walk to its end and only then reads the outcome from the
// checker. constructs_around reuses the same walk to collect constructs near a place instead of a
// failure. Each entry point builds its own checker, so nothing carries over from one call to the
// next.
KORVEL_WALK_SPLIT_STATEMENTS(CapabilityChecker)

void CapabilityChecker::check_expr_capabilities(const Expr& e) {
  // The generic last arm takes each kind of expression not named before it, so a kind added to
  // Expr counts as writable in every target until it gets an arm of its own here.
  match(
      e.v, [&](const Expr::Parameter& p) { check_parameter(p.kind, p.meta.span); },
      [&](const Expr::SessionVariable& v) {
        // Only the User kind has its own flag; whatever other kinds exist share system_variables.
        if (v.kind == SessionVariableKind::User) {
          if (!f_.scan->user_variables) refuse(v.meta.span, Refusal::NoUserVariables);
        } else if (!f_.scan->system_variables) {
          refuse(v.meta.span, Refusal::NoSystemVariables);
        }
      },
      // every other expression is written in every target
      [&](const auto&) {});
}

// The span comes from the caller because a ParameterKind is checked without its surrounding node.
// Each spelling has a separate flag, so a target may take dollar positional parameters and still
// refuse dollar named ones.
void CapabilityChecker::check_parameter(const ParameterKind& k, Span span) {
  match(
      k.v,
      [&](const ParameterKind::Positional&) {
        if (!f_.scan->dollar_positional_parameters) refuse(span, Refusal::NoPositionalParameters);
      },
      [&](const ParameterKind::Numbered&) {
        if (!f_.scan->question_numbered_parameters) refuse(span, Refusal::NoNumberedParameters);
      },
      [&](const ParameterKind::Anonymous&) {
        // This flag sits on f_ itself, while the other parameter flags are read through f_.scan.
        if (!f_.anonymous_question_parameters) refuse(span, Refusal::NoAnonymousParameters);
      },
      [&](const ParameterKind::Named& named) {
        // There is no default case: a sigil without a case here would pass with no refusal.
        switch (named.sigil) {
          case ParameterSigil::Colon:
            if (!f_.scan->colon_named_parameters) refuse(span, Refusal::NoColonNamedParameters);
            break;
          case ParameterSigil::At:
            if (!f_.scan->at_named_parameters) refuse(span, Refusal::NoAtNamedParameters);
            break;
          case ParameterSigil::Dollar:
            if (!f_.scan->dollar_named_parameters) refuse(span, Refusal::NoDollarNamedParameters);
            break;
        }
      });
}

// Gives at most one refusal, and ordinality wins: with both modifiers present and neither
// supported, only NoWithOrdinality is raised. Callers first make sure that the function form
// itself is supported.
void CapabilityChecker::check_ordinality_and_lateral(bool with_ordinality, bool lateral, Span span) {
  if (with_ordinality && !c_.supports_with_ordinality) {
    refuse(span, Refusal::NoWithOrdinality);
  } else if (lateral && !c_.supports_lateral) {
    refuse(span, Refusal::NoLateralTableFunctions);
  }
}

// Within an arm the tests form an else-if chain, so a factor raises at most one refusal here and
// the order of the tests decides which one. Where a construct has its own flag, that is tested
// before its modifiers.
void CapabilityChecker::check_table_factor_capabilities(const TableFactor& factor) {
  match(
      factor.v,
      [&](const TableFactor::Table& t) {
        Span span = t.meta.span;
        // the refusal for the inheritance marker the name carries, if any
        const std::optional<Refusal> marker = match(
            t.inheritance.v, [](const InheritanceSpelling::Plain&) { return std::optional<Refusal>(); },
            [](const InheritanceSpelling::Descendants&) { return std::optional(Refusal::NoDescendantMarker); },
            [](const InheritanceSpelling::Only&) { return std::optional(Refusal::NoOnlyMarker); });
        // Both markers depend on one capability; `marker` only selects which refusal is given. A
        // supported marker falls through to the sample test, so a marked table with a sample can
        // still be refused with NoTablesample.
        if (marker && !c_.supports_only_and_descendant_marker) {
          refuse(span, *marker);
        } else if (t.sample && !c_.supports_tablesample) {
          refuse(span, Refusal::NoTablesample);
        }
      },
      [&](const TableFactor::Derived& t) {
        // The same supports_lateral flag serves derived tables and table functions, but the
        // refusal differs so that the failure names the right construct.
        if (t.lateral && !c_.supports_lateral) {
          refuse(t.meta.span, Refusal::NoLateralDerivedTables);
        } else if (t.spelling == ValuesSpelling::BareValues && !c_.supports_bare_from_values) {
          refuse(t.meta.span, Refusal::NoBareFromValues);
        }
      },
      [&](const TableFactor::Function& t) {
        if (!c_.supports_table_functions) {
          refuse(t.meta.span, Refusal::NoTableFunctions);
        } else {
          check_ordinality_and_lateral(t.with_ordinality, t.lateral, t.meta.span);
        }
      },
      [&](const TableFactor::RowsFrom& t) {
        if (!c_.supports_rows_from) {
          refuse(t.meta.span, Refusal::NoRowsFrom);
        } else {
          check_ordinality_and_lateral(t.with_ordinality, t.lateral, t.meta.span);
        }
      },
      [&](const TableFactor::Unnest& t) {
        Span span = t.meta.span;
        // The chain is written out here because the offset test stands between ordinality and
        // lateral. With offset and lateral both present and unsupported, the refusal is
        // NoUnnestWithOffset.
        if (!c_.supports_unnest) {
          refuse(span, Refusal::NoUnnest);
        } else if (t.with_ordinality && !c_.supports_with_ordinality) {
          refuse(span, Refusal::NoWithOrdinality);
        } else if (t.with_offset && !c_.supports_unnest_with_offset) {
          refuse(span, Refusal::NoUnnestWithOffset);
        } else if (t.lateral && !c_.supports_lateral) {
          refuse(span, Refusal::NoLateralTableFunctions);
        }
      },
      [&](const TableFactor::Pivot& t) {
        if (!c_.supports_pivot) refuse(t.meta.span, Refusal::NoPivot);
      },
      [&](const TableFactor::Unpivot& t) {
        if (!c_.supports_unpivot) refuse(t.meta.span, Refusal::NoUnpivot);
      },
      [&](const TableFactor::MatchRecognize& t) {
        if (!c_.supports_match_recognize)
          refuse(t.meta.span, Refusal::NoMatchRecognize);
      },
      [&](const TableFactor::ShowRef& t) {
        if (!c_.supports_describe_as_table)
          refuse(t.meta.span, Refusal::NoDescribeAsTable);
      },
      [&](const TableFactor::JsonTable& t) {
        if (!c_.supports_json_table) {
          refuse(t.meta.span, Refusal::NoJsonTable);
        } else if (t.json_table->lateral && !c_.supports_lateral) {
          // The lateral flag lives in the node behind json_table, which must be present whenever
          // the target supports the construct, since it is read without a test.
          refuse(t.meta.span, Refusal::NoLateralTableFunctions);
        }
      },
      [&](const TableFactor::XmlTable& t) {
        if (!c_.supports_xmltable) {
          refuse(t.meta.span, Refusal::NoXmltable);
        } else if (t.xml_table->lateral && !c_.supports_lateral) {
          refuse(t.meta.span, Refusal::NoLateralTableFunctions);
        }
      },
      [&](const TableFactor::OpenJson& t) {
        if (!c_.supports_openjson) refuse(t.meta.span, Refusal::NoOpenjson);
      },
      [&](const TableFactor::TableExpr& t) {
        if (!c_.supports_table_expression)
          refuse(t.meta.span, Refusal::NoTableExpression);
      },
      // a nested join, a special function and an unknown factor are written in every target
      [&](const TableFactor::NestedJoin&) {}, [&](const TableFactor::SpecialFunction&) {},
      [&](const TableFactor::Other&) {});
}

KORVEL_WALK_DEFINE_ROOT(CapabilityChecker, Statement)
KORVEL_WALK_STATEMENT_VALUES(KORVEL_WALK_DEFINE_VALUE, CapabilityChecker)

std::optional<RenderFailure> check_target_capabilities(const DialectFeatures& target,
                                                      const TargetCapabilities& capabilities,
                                                      const Statement& statement) {
  CapabilityChecker checker(target, capabilities);
  checker.visit_statement(statement);
  // A refusal is taken before the stack is considered: one found before the stack ran short is
  // still a definite answer.
  if (std::optional<RenderFailure> failure = checker.take()) return failure;
  // Without this test, a walk that ran short of stack and had found no refusal would return
  // nullopt, which callers read as writable.
  if (checker.stack_exhausted()) {
    return RenderFailure{"the statement nests too deeply to check for the target (the native stack ran short)",
                         std::nullopt, RENDER_FAILURE_LIMIT};
  }
  return std::nullopt;
}

// Returns only what the finder located; a refusal or a stack shortage during this walk is not
// passed on to the caller.
std::vector<ConstructAt> constructs_around(const Statement& statement, Span at, uint32_t before) {
  CapabilityChecker finder(every_feature(), every_capability(), at, before);
  finder.visit_statement(statement);
  return finder.take_located();
}

}  // namespace korvel
