// duckdb INSERT, UPDATE, DELETE and MERGE: the shared statements with
// duckdb's pieces. INSERT names its target with identifiers only, has no SET
// source and no row alias, reads ON CONFLICT only, and wants VALUES rows of
// one width; a SET target is a bare column name, and a row assigned to a
// column tuple is as wide as the tuple; the MERGE INSERT action has no
// OVERRIDING; RETURNING items are duckdb's select items.
#include <string>

#include "frontend/parser/dialects/duckdb/duckdb.h"
#include "frontend/parser/dml/dml.h"
#include "frontend/parser/dml/dml_forms.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/dml.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/query/row_width.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

Result<ObjectName> parse_set_target(Parser& p) { return parse_qualified_name(p, p.features().reserved_identifiers); }

Result<void> expect_assignment_equals(Parser& p) {
  if (TRY(p.eat_op(OperatorKind::Eq))) return {};
  return Fail(p.error_expected(expect::EQ_IN_UPDATE_ASSIGNMENT));
}

}  // namespace

// DEFAULT VALUES, VALUES rows of one width, or a query.
Result<InsertSource> parse_insert_source_duckdb(Parser& p) {
  if (TRY(p.peek_is_contextual_keyword(KW_SET))) return Fail(p.error_expected(expect::DEFAULT_VALUES_VALUES_OR_QUERY));
  InsertSource source = TRY(parse_insert_source_lenient(p));
  if (const auto* values = std::get_if<InsertSource::Values>(&source.v)) {
    TRY_VOID(check_values_row_widths(values->values->rows, values->meta.span));
  }
  return source;
}

Result<OptBox<Upsert>> parse_upsert_duckdb(Parser& p) { return parse_upsert_on_conflict(p, parse_update_assignment_duckdb); }

Result<UpdateAssignment> parse_update_assignment_duckdb(Parser& p) {
  Span start = TRY(p.current_span());
  if (!TRY(p.peek_is_punct(PunctuationKind::LParen))) {
    ObjectName target = TRY(parse_set_target(p));
    if (target.parts.size() > 1) {
      return Fail(p.error_expected(
          expect::BARE_COLUMN_NAME_AS_SET_TARGET));
    }
    TRY_VOID(expect_assignment_equals(p));
    UpdateValue value = TRY(parse_update_assignment_value(p));
    return UpdateAssignment{UpdateAssignment::Single{target, std::move(value), p.finish_meta(start)}};
  }
  TRY(p.bump_peeked());
  List<ObjectName> targets = TRY(comma_list(p, parse_set_target));
  for (const ObjectName& target : targets) {
    if (target.parts.size() > 1) {
      return Fail(p.error_expected(
          expect::BARE_COLUMN_NAMES_AS_SET_TARGETS));
    }
  }
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_COLUMN_LIST));
  TRY_VOID(expect_assignment_equals(p));
  UpdateTupleSource source = TRY(parse_assigned_row(p));
  if (const auto* row = std::get_if<UpdateTupleSource::Row>(&source.v); row && row->values.size() != targets.size()) {
    Span s = row->meta.span;
    return Fail(make_parse_error(
        s.start, s.end,
        ErrorText::owned("a value row with " + std::to_string(targets.size()) + " element(s) (matching the column list)"),
        ErrorText::owned(std::to_string(row->values.size()) + " value(s)")));
  }
  return UpdateAssignment{UpdateAssignment::Tuple{targets, std::move(source), p.finish_meta(start)}};
}

Result<Statement> parse_delete_duckdb(Parser& p, Span start, std::optional<With> with) {
  return parse_delete_short_with(p, start, std::move(with), parse_returning_select_items);
}

Result<Values> parse_values_duckdb(Parser& p) {
  Values v = TRY(parse_values_lenient(p));
  TRY_VOID(check_values_row_widths(v.rows, v.meta.span));
  return v;
}

}  // namespace korvel
