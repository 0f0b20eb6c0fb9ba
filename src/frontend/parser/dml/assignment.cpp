// SET assignments: UPDATE ... SET, the SET source of INSERT, DO UPDATE SET,
// ON DUPLICATE KEY UPDATE and the MERGE UPDATE action all read them here.
#include "frontend/parser/dml/dml.h"
#include "frontend/parser/dml/value.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/expected/dml.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/query/query.h"

namespace korvel {
namespace {

// Single and tuple assignments share this check, so a missing `=` gives the same expected text in
// both.
Result<void> expect_assignment_equals(Parser& p) {
  if (TRY(p.eat_op(OperatorKind::Eq))) return {};
  return Fail(p.error_expected(expect::EQ_IN_UPDATE_ASSIGNMENT));
}

// column = value, from the column's first token.
Result<UpdateAssignment> parse_single_assignment(Parser& p) {
  Span start = TRY(p.current_span());
  ObjectName target = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  TRY_VOID(expect_assignment_equals(p));
  UpdateValue value = TRY(parse_update_assignment_value(p));
  return UpdateAssignment{UpdateAssignment::Single{target, std::move(value), p.finish_meta(start)}};
}

// The values of a row up to its `)`, which `closing` names.
Result<List<UpdateValue>> parse_row_values(Parser& p, ExpectedText closing) {
  // The caller has already consumed the `(`. Each element may be DEFAULT as well as an expression,
  // so `(DEFAULT, 1)` gives two values.
  List<UpdateValue> values = TRY(comma_list(p, parse_update_assignment_value));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, closing));
  return values;
}

}  // namespace

// The function passed in decides, element by element, whether a tuple such as `(a, b) = (1, 2)` is
// accepted.
Result<List<UpdateAssignment>> parse_update_assignments(Parser& p, AssignmentFn assignment) {
  return comma_list(p, assignment, PushElements{});
}

// A leading `(` alone selects the tuple form. `(a, b) = (1, 2)` becomes two targets with a Row of
// two values; the two counts are not compared here.
Result<UpdateAssignment> parse_update_assignment_lenient(Parser& p) {
  if (!TRY(p.peek_is_punct(PunctuationKind::LParen))) return parse_single_assignment(p);
  Span start = TRY(p.bump_peeked());
  List<ObjectName> targets = TRY(comma_list(p, parse_qualified_name_item));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_COLUMN_LIST));
  TRY_VOID(expect_assignment_equals(p));
  UpdateTupleSource source = TRY(parse_assigned_row(p));
  return UpdateAssignment{UpdateAssignment::Tuple{targets, std::move(source), p.finish_meta(start)}};
}

Result<UpdateAssignment> parse_update_assignment_standard(Parser& p) { return parse_single_assignment(p); }

// Tries DEFAULT for the whole row first, then `ROW (`, then a bare `(` holding either a query or a
// list of values.
Result<UpdateTupleSource> parse_assigned_row(Parser& p) {
  std::optional<UpdateTupleSource> d = TRY(eat_default_value<UpdateTupleSource>(p));
  if (d) return std::move(*d);
  Token t = TRY(p.peek());
  // ROW counts as the constructor only with `(` right after it. Otherwise nothing is consumed here
  // and the `(` expected below reports the error.
  if (t.is_keyword(KW_ROW) && TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
    Span start = TRY(p.bump_peeked());
    TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_ROW));
    List<UpdateValue> values = TRY(parse_row_values(p, expect::CLOSE_ROW_CONSTRUCTOR));
    return UpdateTupleSource{UpdateTupleSource::Row{true, values, p.finish_meta(start)}};
  }
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_ASSIGNED_ROW));
  // Both remaining forms open with `(`, so they can be told apart only once it is consumed:
  // `(SELECT 1, 2)` becomes a Subquery, `(1, 2)` a Row whose false flag records that ROW was not
  // written.
  if (TRY(p.peek_is_query_start())) {
    // The query goes through the grammar table, so the subquery follows the active dialect's own
    // rules.
    Query q = TRY(p.g.query.parse(p));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_ROW_SUBQUERY));
    return UpdateTupleSource{UpdateTupleSource::Subquery{box<Query>(p.arena(), std::move(q)), p.finish_meta(start)}};
  }
  List<UpdateValue> values = TRY(parse_row_values(p, expect::CLOSE_ASSIGNED_ROW));
  return UpdateTupleSource{UpdateTupleSource::Row{false, values, p.finish_meta(start)}};
}

Result<UpdateValue> parse_update_assignment_value(Parser& p) { return parse_default_or_expr<UpdateValue>(p); }

}  // namespace korvel
