// MERGE INTO target USING source ON condition WHEN ... THEN action ...: the
// statement, the action after THEN and the INSERT action, each in the
// lenient and the standard form, and the one WHEN clause reader they share.
#include "frontend/parser/dml/dml.h"
#include "frontend/parser/dml/dml_forms.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/dml.h"
#include "syntax/ast/statement.h"

namespace korvel {
namespace {

constexpr SpelledWord MERGE_REFUSED_ALIASES[] = {KW_USING};

// WHEN [NOT] MATCHED [AND condition] THEN action. Where `by`, NOT MATCHED
// may go on BY SOURCE or BY TARGET; without BY it is NOT MATCHED BY TARGET.
Result<MergeWhenClause> parse_merge_when_clause(Parser& p, MergeActionFn action, bool by) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_keyword(KW_WHEN));
  MergeWhenClause clause{};
  if (TRY(p.eat_keyword(KW_NOT))) {
    TRY_VOID(p.expect_keyword(KW_MATCHED));
    clause.match_kind = MergeMatchKind::NotMatchedByTarget;
    if (by && TRY(p.eat_keyword(KW_BY))) {
      if (TRY(p.eat_contextual_keyword(KW_SOURCE))) {
        clause.match_kind = MergeMatchKind::NotMatchedBySource;
      } else if (!TRY(p.eat_contextual_keyword(KW_TARGET))) {
        return Fail(p.error_expected(expect::SOURCE_OR_TARGET_AFTER_NOT_MATCHED));
      }
    }
  } else {
    TRY_VOID(p.expect_keyword(KW_MATCHED));
    clause.match_kind = MergeMatchKind::Matched;
  }
  if (TRY(p.eat_keyword(KW_AND))) clause.condition = TRY(parse_unrestricted_expr(p));
  TRY_VOID(p.expect_keyword(KW_THEN));
  clause.action = TRY(action(p, clause.match_kind));
  clause.meta = p.finish_meta(start);
  return clause;
}

// MERGE INTO target USING source ON condition WHEN ... [WHEN ...], the WHEN
// clauses read as parse_merge_when_clause reads them; the returning clause
// and the statement's ids are the caller's.
Result<Merge> parse_merge_body(Parser& p, std::optional<With> with, DmlTargetFn target, MergeActionFn action,
                               bool by) {
  TRY_VOID(p.expect_keyword(KW_MERGE));
  TRY_VOID(p.expect_keyword(KW_INTO));
  Merge merge{};
  merge.with = std::move(with);
  merge.target = TRY(target(p, std::span<const SpelledWord>(MERGE_REFUSED_ALIASES)));
  TRY_VOID(p.expect_keyword(KW_USING));
  merge.using_ = TRY(p.g.from.table_with_joins(p));
  TRY_VOID(p.expect_keyword(KW_ON));
  merge.on = TRY(parse_unrestricted_expr(p));
  ListBuilder<MergeWhenClause, 4> clauses(p.arena());
  clauses.push(TRY(parse_merge_when_clause(p, action, by)));
  while (TRY(p.peek_is_keyword(KW_WHEN))) clauses.push(TRY(parse_merge_when_clause(p, action, by)));
  merge.clauses = clauses.finish();
  return merge;
}

Result<Statement> finish_merge(Parser& p, Span start, Merge merge) {
  merge.meta = p.finish_meta(start);
  Meta meta{merge.meta.span, p.next_node_id()};
  return Statement{Statement::Merge{box<Merge>(p.arena(), std::move(merge)), meta}};
}

// DO NOTHING, from DO, which `start` spans.
Result<MergeAction> parse_merge_do_nothing(Parser& p, Span start) {
  TRY_VOID(p.expect_keyword(KW_DO));
  TRY_VOID(p.expect_keyword(KW_NOTHING));
  return MergeAction{MergeAction::DoNothing{p.finish_meta(start)}};
}

// [( columns )] [OVERRIDING ...] VALUES row, after INSERT.
Result<MergeAction> parse_insert_values_action(Parser& p, Span start, InsertRowFn row, bool overriding) {
  MergeAction::Insert insert{};
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) insert.columns = TRY(parse_insert_column_list(p));
  if (overriding) insert.overriding = TRY(parse_overriding_clause(p));
  TRY_VOID(p.expect_keyword(KW_VALUES));
  insert.values = TRY(row(p));
  insert.meta = p.finish_meta(start);
  return MergeAction{std::move(insert)};
}

}  // namespace

Result<MergeAction> parse_merge_insert_values(Parser& p, Span start, InsertRowFn row) {
  return parse_insert_values_action(p, start, row, true);
}

namespace {

// UPDATE SET assignments, from UPDATE; `star` allows UPDATE SET *.
Result<MergeAction> parse_merge_update_action(Parser& p, Span start, bool star, AssignmentFn assignment) {
  TRY(p.bump_peeked());
  TRY_VOID(p.expect_contextual_keyword(KW_SET));
  if (star && TRY(p.eat_op(OperatorKind::Star))) return MergeAction{MergeAction::UpdateStar{p.finish_meta(start)}};
  List<UpdateAssignment> assignments = TRY(parse_update_assignments(p, assignment));
  return MergeAction{MergeAction::Update{assignments, p.finish_meta(start)}};
}

// INSERT *, BY NAME [*], DEFAULT VALUES or the VALUES form, with or without
// OVERRIDING before VALUES.
Result<MergeAction> parse_merge_insert_action(Parser& p, Span start, bool overriding) {
  TRY_VOID(p.expect_keyword(KW_INSERT));
  Token t = TRY(p.peek());
  if (t.is_operator(OperatorKind::Star)) {
    TRY(p.bump_peeked());
    return MergeAction{MergeAction::InsertStar{p.finish_meta(start)}};
  }
  if (p.token_text_eq_ignore_case(t, KW_BY)) {
    TRY(p.bump_peeked());
    TRY_VOID(p.expect_contextual_keyword(KW_NAME));
    bool star = TRY(p.eat_op(OperatorKind::Star));
    return MergeAction{MergeAction::InsertByName{star, p.finish_meta(start)}};
  }
  if (std::optional<DefaultValue> dv = TRY(parse_default_values(p))) {
    return MergeAction{MergeAction::InsertDefault{*dv, p.finish_meta(start)}};
  }
  return parse_insert_values_action(p, start, parse_insert_values_row_lenient, overriding);
}

}  // namespace

Result<Statement> parse_merge_lenient(Parser& p, Span start, std::optional<With> with) {
  return parse_merge_with(p, start, std::move(with), parse_merge_action_lenient, parse_returning);
}

Result<Statement> parse_merge_with(Parser& p, Span start, std::optional<With> with, MergeActionFn action,
                                   ReturningFn returning) {
  Merge merge = TRY(parse_merge_body(p, std::move(with), parse_dml_target_lenient, action, true));
  merge.returning = TRY(returning(p));
  return finish_merge(p, start, std::move(merge));
}

Result<Statement> parse_merge_standard(Parser& p, Span start, std::optional<With> with) {
  if (with) {
    Span at = TRY(p.current_span());
    return Fail(error_at(at.start, at.end, expect::NO_WITH_CLAUSE_BEFORE_MERGE,
                         ErrorText::owned(std::string(p.source_slice(at.start, at.end)))));
  }
  Merge merge = TRY(parse_merge_body(p, std::nullopt, parse_dml_target_standard, parse_merge_action_standard, false));
  return finish_merge(p, start, std::move(merge));
}

Result<MergeAction> parse_merge_action_in(Parser& p, MergeMatchKind kind, const MergeForms& forms) {
  Span start = TRY(p.current_span());
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_DO)) return parse_merge_do_nothing(p, start);
  if (kind == MergeMatchKind::NotMatchedByTarget) {
    if (t.is_keyword(KW_INSERT)) return forms.insert(p, start);
    return Fail(p.error_expected(expect::NOT_MATCHED_ACTIONS));
  }
  if (p.token_text_eq_ignore_case(t, KW_UPDATE)) {
    return parse_merge_update_action(p, start, forms.update_star, forms.assignment);
  }
  if (forms.error && p.token_text_eq_ignore_case(t, KW_ERROR)) {
    TRY(p.bump_peeked());
    return MergeAction{MergeAction::Error{p.finish_meta(start)}};
  }
  if (p.token_text_eq_ignore_case(t, KW_DELETE)) {
    TRY(p.bump_peeked());
    return MergeAction{MergeAction::Delete{p.finish_meta(start)}};
  }
  return Fail(p.error_expected(kind == MergeMatchKind::Matched ? expect::MATCHED_ACTIONS
                                                               : expect::NOT_MATCHED_BY_SOURCE_ACTIONS));
}

Result<MergeAction> parse_merge_action_lenient(Parser& p, MergeMatchKind kind) {
  return parse_merge_action_in(p, kind, LENIENT_MERGE);
}

// After the standard WHEN clause, which has no BY: NOT MATCHED BY SOURCE
// never comes here.
Result<MergeAction> parse_merge_action_standard(Parser& p, MergeMatchKind kind) {
  return parse_merge_action_in(p, kind, STANDARD_MERGE);
}

Result<MergeAction> parse_merge_insert_action_lenient(Parser& p, Span start) {
  return parse_merge_insert_action(p, start, true);
}

Result<MergeAction> parse_merge_insert_action_short(Parser& p, Span start) {
  return parse_merge_insert_action(p, start, false);
}

Result<MergeAction> parse_merge_insert_action_standard(Parser& p, Span start) {
  TRY_VOID(p.expect_keyword(KW_INSERT));
  return parse_merge_insert_values(p, start, parse_insert_values_row_standard);
}

}  // namespace korvel
