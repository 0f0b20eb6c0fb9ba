// What an INSERT writes to and what it inserts: the target with its alias
// and column list, OVERRIDING, the source (DEFAULT VALUES, VALUES rows, SET
// assignments or a query), the VALUES row and value, and the row alias.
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

// The rest of a target after its name: AS alias, then the column list unless
// the `(` opens the source query.
Result<InsertTarget> finish_insert_target(Parser& p, Span start, ObjectName name) {
  InsertTarget target{};
  target.name = name;
  target.alias_spelling = AliasSpelling::As;
  if (TRY(p.eat_keyword(KW_AS))) {
    target.alias = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  }
  if (TRY(p.peek_is_punct(PunctuationKind::LParen)) && !TRY(p.peek_nth_is_keyword(1, KW_SELECT)) &&
      !TRY(p.peek_nth_is_keyword(1, KW_VALUES)) && !TRY(p.peek_nth_is_keyword(1, KW_WITH))) {
    target.columns = TRY(parse_insert_column_list(p));
  }
  target.meta = p.finish_meta(start);
  return target;
}

// How a form reads the INSERT source: its VALUES rows, whether `SET a = 1`
// is a source, and what it expects when none begins.
struct InsertSourceForms {
  Result<List<List<InsertValue>>> (*values_rows)(Parser&);
  bool set_assignments;
  ExpectedText expected;
};

Result<List<List<InsertValue>>> rows_with_trailing_comma(Parser& p) {
  return values_rows(p, parse_insert_values_row_lenient, ends_unless_row_opener);
}

Result<List<List<InsertValue>>> rows_comma_separated(Parser& p) {
  return values_rows(p, parse_insert_values_row_standard, never_ends);
}

Result<InsertSource> parse_insert_source(Parser& p, const InsertSourceForms& forms) {
  if (std::optional<DefaultValue> dv = TRY(parse_default_values(p))) {
    return InsertSource{InsertSource::DefaultValues{*dv, p.finish_meta(dv->meta.span)}};
  }
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_VALUES)) {
    Span start = TRY(p.bump_peeked());
    List<List<InsertValue>> rows = TRY(forms.values_rows(p));
    InsertValues values{rows, p.finish_meta(start)};
    return InsertSource{
        InsertSource::Values{box<InsertValues>(p.arena(), std::move(values)), p.finish_meta(start)}};
  }
  if (forms.set_assignments && p.token_text_eq_ignore_case(t, KW_SET)) {
    Span start = TRY(p.bump_peeked());
    List<UpdateAssignment> assignments = TRY(parse_update_assignments(p, parse_update_assignment_lenient));
    return InsertSource{InsertSource::Set{assignments, p.finish_meta(start)}};
  }
  if (TRY(p.peek_is_query_start()) || t.is_punctuation(PunctuationKind::LParen)) {
    Query q = TRY(p.g.query.parse(p));
    Meta meta{q.meta.span, p.next_node_id()};
    return InsertSource{InsertSource::Query{box<Query>(p.arena(), std::move(q)), meta}};
  }
  return Fail(p.error_expected(forms.expected));
}

// `( values )`, the values read with `values` (Parser&, push policy) ->
// Result<List<InsertValue>>: handed to the element reader where one waits
// as the row begins (PushElements), pushed as read otherwise, as a reader
// is only claimed, never set, while a statement is read.
template <class Values>
Result<List<InsertValue>> parse_values_row(Parser& p, Values&& values) {
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_INSERT_VALUES_ROW));
  List<InsertValue> row = TRY(p.element_reader == nullptr ? values(p, PushEach{}) : values(p, PushElements{}));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_INSERT_VALUES_ROW));
  return row;
}

}  // namespace

Result<InsertTarget> parse_insert_target_lenient(Parser& p) {
  Span start = TRY(p.current_span());
  ObjectName name = TRY(p.g.stmt.object_name(p));
  return finish_insert_target(p, start, name);
}

Result<InsertTarget> parse_insert_target_standard(Parser& p) {
  Span start = TRY(p.current_span());
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return finish_insert_target(p, start, name);
}

Result<List<Ident>> parse_insert_column_list(Parser& p) {
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_INSERT_COLUMN_LIST));
  List<Ident> columns = TRY(comma_list(p, parse_identifier_item, PushElements{}));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_INSERT_COLUMN_LIST));
  return columns;
}

Result<std::optional<OverridingKind>> parse_overriding_clause(Parser& p) {
  if (!TRY(p.eat_contextual_keyword(KW_OVERRIDING))) return std::optional<OverridingKind>();
  OverridingKind kind;
  if (TRY(p.eat_contextual_keyword(KW_SYSTEM))) {
    kind = OverridingKind::SystemValue;
  } else if (TRY(p.eat_contextual_keyword(KW_USER))) {
    kind = OverridingKind::UserValue;
  } else {
    return Fail(p.error_expected(expect::SYSTEM_OR_USER));
  }
  TRY_VOID(p.expect_contextual_keyword(KW_VALUE));
  return std::optional<OverridingKind>(kind);
}

Result<std::optional<DefaultValue>> parse_default_values(Parser& p) {
  if (!TRY(p.peek_is_contextual_keyword(KW_DEFAULT))) return std::optional<DefaultValue>();
  Span at = TRY(p.bump_peeked());
  DefaultValue dv{Meta{at, p.next_node_id()}};
  TRY_VOID(p.expect_keyword(KW_VALUES));
  return std::optional<DefaultValue>(dv);
}

Result<InsertSource> parse_insert_source_lenient(Parser& p) {
  static constexpr InsertSourceForms WITH_SET{&rows_with_trailing_comma, true,
                                              expect::DEFAULT_VALUES_VALUES_SET_OR_QUERY};
  return parse_insert_source(p, WITH_SET);
}

Result<InsertSource> parse_insert_source_standard(Parser& p) {
  static constexpr InsertSourceForms PLAIN{&rows_comma_separated, false, expect::DEFAULT_VALUES_VALUES_OR_QUERY};
  return parse_insert_source(p, PLAIN);
}

Result<List<InsertValue>> parse_insert_values_row_lenient(Parser& p) {
  return parse_values_row(p, [](Parser& q, auto push) {
    return comma_list_with_trailing(q, parse_insert_value, ends_at_closing_paren, push);
  });
}

Result<List<InsertValue>> parse_insert_values_row_standard(Parser& p) {
  return parse_values_row(p, [](Parser& q, auto push) { return comma_list(q, parse_insert_value, push); });
}

Result<InsertValue> parse_insert_value(Parser& p) { return parse_default_or_expr<InsertValue>(p); }

Result<std::optional<TableAlias>> parse_insert_row_alias(Parser& p) {
  Span start = TRY(p.current_span());
  if (!TRY(p.eat_keyword(KW_AS))) return std::optional<TableAlias>();
  Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  List<Ident> columns;
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) columns = TRY(parse_insert_column_list(p));
  return std::optional<TableAlias>(TableAlias{name, columns, AliasSpelling::As, p.finish_meta(start)});
}

}  // namespace korvel
