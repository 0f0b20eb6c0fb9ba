// INSERT and REPLACE at the statement level: the order of the clauses, the
// OR action, BY NAME / BY POSITION, and the finishing step every dialect's
// INSERT ends with.
#include "frontend/parser/dml/dml.h"
#include "frontend/parser/dml/dml_forms.h"
#include "frontend/parser/expected/dml.h"
#include "syntax/ast/statement.h"

namespace korvel {

// Reads INSERT and REPLACE clause by clause and ends both in one place. An INSERT goes through
// parse_insert_with, where an InsertForms table supplies the readers for target, source, upsert
// and returning and says which optional clauses exist, so a dialect differs by its table and not
// by its own control flow. REPLACE takes a shorter path with no WITH, OR action, upsert or
// returning. Both paths hand a filled Insert to finish_insert, which makes the check that needs
// target and source together and then boxes the node in the parser's arena.
Result<std::optional<ConflictResolution>> parse_or_action(Parser& p) {
  if (!TRY(p.eat_keyword(KW_OR))) return std::optional<ConflictResolution>();
  static constexpr std::pair<SpelledWord, ConflictResolution> actions[] = {
      {KW_ROLLBACK, ConflictResolution::Rollback},     {KW_ABORT, ConflictResolution::Abort},
      {SpelledWord("fail"), ConflictResolution::Fail}, {KW_IGNORE, ConflictResolution::Ignore},
      {KW_REPLACE, ConflictResolution::Replace}};
  for (const auto& [word, action] : actions) {
    if (TRY(p.eat_contextual_keyword(word))) return std::optional<ConflictResolution>(action);
  }
  return Fail(p.error_expected(expect::CONFLICT_RESOLUTION_AFTER_OR));
}

// Once BY is eaten there is no way back: NAME or POSITION must follow. The target has to be read
// already, because BY NAME is refused when it carries a column list, as in `INSERT INTO t (a) BY
// NAME ...`, while BY POSITION accepts one.
Result<std::optional<ColumnMatching>> parse_column_matching(Parser& p, const InsertTarget& target) {
  if (!TRY(p.eat_keyword(KW_BY))) return std::optional<ColumnMatching>();
  if (TRY(p.eat_contextual_keyword(KW_NAME))) {
    if (!target.columns.empty()) {
      return Fail(p.error_expected(expect::INSERT_BY_NAME_WITHOUT_COLUMN_LIST));
    }
    return std::optional<ColumnMatching>(ColumnMatching::ByName);
  }
  if (TRY(p.eat_contextual_keyword(KW_POSITION))) return std::optional<ColumnMatching>(ColumnMatching::ByPosition);
  return Fail(p.error_expected(expect::NAME_OR_POSITION_AFTER_BY));
}

Result<Statement> finish_insert(Parser& p, Span start, Insert insert) {
  // DEFAULT VALUES leaves nothing to fill a column list, so `INSERT INTO t (a) DEFAULT VALUES` is
  // an error spanning the source. It can be checked only here, where target and source are both
  // known.
  if (const auto* dv = std::get_if<InsertSource::DefaultValues>(&insert.source.v)) {
    if (!insert.target.columns.empty()) {
      return Fail(error_at_texts(dv->meta.span.start, dv->meta.span.end,
                                 expect::VALUES_OR_QUERY_TO_POPULATE_COLUMN, "`DEFAULT VALUES`"));
    }
  }
  insert.meta = p.finish_meta(start);
  // The span is copied out before the next line moves insert into the arena; the statement shares
  // that span but takes a node id of its own.
  Meta meta{insert.meta.span, p.next_node_id()};
  return Statement{Statement::Insert{box<Insert>(p.arena(), std::move(insert)), meta}};
}

// For forms without an upsert clause: parse_insert_with calls forms.upsert unconditionally,
// whereas a null forms.returning is skipped.
Result<OptBox<Upsert>> parse_no_upsert(Parser& p) {
  TRY(p.peek());  // no upsert clause here, but a bad token after the source is reported as such
  return OptBox<Upsert>();
}

Result<Statement> parse_insert_with(Parser& p, Span start, std::optional<With> with, const InsertForms& forms) {
  // The WITH clause has already been read by the caller, so the error lands on the token after it.
  if (with && !forms.after_with) {
    Token t = TRY(p.peek());
    return Fail(error_at_texts(t.span.start, t.span.end, expect::NO_WITH_CLAUSE_BEFORE_INSERT_ITS, p.token_text(t)));
  }
  TRY_VOID(p.expect_keyword(KW_INSERT));
  Insert insert{};
  insert.verb = InsertVerb::Insert;
  if (forms.or_action) insert.or_action = TRY(parse_or_action(p));
  TRY_VOID(p.expect_keyword(KW_INTO));
  insert.with = std::move(with);
  insert.target = TRY(forms.target(p));
  if (forms.column_matching) insert.column_matching = TRY(parse_column_matching(p, insert.target));
  insert.overriding = TRY(parse_overriding_clause(p));
  insert.source = TRY(forms.source(p));
  if (forms.row_alias) insert.row_alias = TRY(parse_insert_row_alias(p));
  insert.upsert = TRY(forms.upsert(p));
  if (forms.returning) insert.returning = TRY(forms.returning(p));
  return finish_insert(p, start, std::move(insert));
}

Result<Statement> parse_insert_lenient(Parser& p, Span start, std::optional<With> with) {
  return parse_insert_with(p, start, std::move(with), LENIENT_INSERT);
}

Result<Statement> parse_insert_standard(Parser& p, Span start, std::optional<With> with) {
  return parse_insert_with(p, start, std::move(with), STANDARD_INSERT);
}

// INTO is optional here, unlike in INSERT, so `REPLACE t ...` and `REPLACE INTO t ...` give the
// same tree.
Result<Statement> parse_replace_with_source(Parser& p, Span start, InsertSourceFn source) {
  TRY_VOID(p.expect_keyword(KW_REPLACE));
  TRY(p.eat_keyword(KW_INTO));
  Insert insert{};
  insert.verb = InsertVerb::Replace;
  insert.target = TRY(parse_insert_target_lenient(p));
  insert.source = TRY(source(p));
  return finish_insert(p, start, std::move(insert));
}

Result<Statement> parse_replace(Parser& p, Span start) {
  return parse_replace_with_source(p, start, parse_insert_source_lenient);
}

}  // namespace korvel
