// The postgres statement dispatcher: the leading words of a statement, tested
// in a fixed order, choose the routine that reads it. It builds two statements
// itself: the plain query and CREATE SCHEMA.
#include <string>

#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/grammar/stubs.h"
#include "frontend/parser/statement/dispatch.h"

namespace korvel {

namespace {

// A schema element starts with CREATE, GRANT or REVOKE.
Result<bool> peek_is_schema_element(Parser& p) {
  if (TRY(p.peek_is_keyword(KW_CREATE))) return true;
  if (TRY(p.peek_is_contextual_keyword("grant"))) return true;
  return p.peek_is_contextual_keyword("revoke");
}

// CREATE SCHEMA, after both words were consumed.
Result<Statement> create_schema(Parser& p, Span lead) {
  auto [if_not_exists, name, authorization] = TRY(parse_create_schema_header(p));
  ListBuilder<Statement, 4> elements(p.arena());
  if (!if_not_exists && TRY(peek_is_schema_element(p))) {
    // The elements' own grammar is not built yet: refuse rather than guess.
    return Fail(not_built_error<"parsing of CREATE SCHEMA elements">(p));
  }
  Token t = TRY(p.peek());
  if (!t.is_end() && !t.is_punctuation(PunctuationKind::Semicolon)) {
    Span so_far = join_spans(lead, p.prev_span());
    std::string_view expected =
        if_not_exists
            ? "the end of the statement: `CREATE SCHEMA IF NOT EXISTS` cannot include an inline schema element"
            : "the end of the statement: a `CREATE SCHEMA` element must be a CREATE TABLE/VIEW/INDEX/SEQUENCE/TRIGGER "
              "or GRANT";
    return Fail(error_at(so_far.start, so_far.end, expected,
                         ErrorText::owned(std::string(p.source_slice(so_far.start, so_far.end)))));
  }
  Meta payload = p.finish_meta(lead);
  Box<CreateSchema> schema =
      box<CreateSchema>(p.arena(), CreateSchema{if_not_exists, name, authorization, elements.finish(), payload});
  return Statement{Statement::CreateSchema{schema, p.finish_meta(lead)}};
}

// After CREATE: the object words in their fixed order.
Result<Statement> dispatch_create(Parser& p) {
  const StatementForms& s = p.g.stmt;
  Span lead = TRY(p.current_span());
  TRY_VOID(p.expect_keyword(KW_CREATE));
  if (TRY(p.eat_contextual_keyword("schema"))) return create_schema(p, lead);
  if (TRY(p.eat_contextual_keyword("database"))) return s.create_database(p, lead);
  if (TRY(p.eat_contextual_keyword("extension"))) return s.create_extension(p, lead);
  if (TRY(p.eat_contextual_keyword("materialized"))) {
    TRY_VOID(p.expect_contextual_keyword("view"));
    return s.create_view(p, lead, CreateViewArgs{std::nullopt, std::nullopt, false, true, false});
  }
  if (TRY(p.peek_is_contextual_keyword("unique")) || TRY(p.peek_is_contextual_keyword("index"))) {
    return s.create_index(p, lead);
  }
  bool or_replace = TRY(parse_or_replace(p));
  std::optional<TemporarySpelling> temporary = TRY(parse_temporary(p));
  if (!temporary && TRY(p.eat_contextual_keyword("unlogged"))) {
    TRY_VOID(p.expect_keyword(KW_TABLE));
    return s.create_table(p, lead, or_replace, std::nullopt, true);
  }
  if (or_replace) {
    if (TRY(p.eat_contextual_keyword("function"))) return s.create_function(p, lead, true, nullptr);
    TRY_VOID(p.expect_contextual_keyword("view"));
    return s.create_view(p, lead, CreateViewArgs{std::nullopt, temporary, true, false, false});
  }
  if (!temporary && TRY(p.eat_contextual_keyword("function"))) return s.create_function(p, lead, false, nullptr);
  if (TRY(p.eat_contextual_keyword("view"))) {
    return s.create_view(p, lead, CreateViewArgs{std::nullopt, temporary, false, false, false});
  }
  if (TRY(p.eat_contextual_keyword("sequence"))) return s.create_sequence(p, lead, temporary);
  TRY_VOID(p.expect_keyword(KW_TABLE));
  return s.create_table(p, lead, false, temporary, false);
}

}  // namespace

Result<Statement> dispatch_postgres_statement(Parser& p) {
  const StatementForms& s = p.g.stmt;
  auto word = [&p](std::string_view w) { return p.peek_is_contextual_keyword(w); };
  auto keyword = [&p](KeywordId id) { return p.peek_is_keyword(id); };

  TRY(p.peek());
  if (TRY(keyword(KW_CREATE))) return dispatch_create(p);
  if (TRY(word("alter"))) return s.alter(p);
  if (TRY(word("drop"))) return s.drop(p);
  if (TRY(word("truncate"))) return s.truncate(p);
  if (TRY(keyword(KW_INSERT))) return s.insert(p, TRY(p.current_span()), std::nullopt);
  if (TRY(word("update"))) return s.update(p, TRY(p.current_span()), std::nullopt);
  if (TRY(word("delete"))) return s.delete_statement(p, TRY(p.current_span()), std::nullopt);
  if (TRY(keyword(KW_MERGE))) return s.merge(p, TRY(p.current_span()), std::nullopt);
  if (TRY(keyword(KW_WITH))) return s.starting_with_with(p);
  if (TRY(s.peek_is_transaction_start(p))) return s.transaction_statement(p);
  if (TRY(s.peek_is_set_reset_show(p))) return s.session_statement(p);
  if (TRY(s.peek_is_grant_or_revoke(p))) return s.grant_revoke(p);
  if (TRY(word("copy"))) return s.copy(p);
  if (TRY(word("comment"))) return s.comment_on(p);
  if (TRY(word("checkpoint"))) return s.checkpoint(p);
  if (TRY(word("load"))) return s.load_extension(p);
  if (TRY(word("prepare"))) return s.prepare(p);
  if (TRY(word("execute"))) return s.execute(p);
  if (TRY(word("deallocate"))) return s.deallocate(p);
  if (TRY(word("do"))) return s.do_statement(p);
  if (TRY(word("explain"))) return s.explain(p);
  if (TRY(p.peek_is_query_start()) || TRY(p.peek_is_punct(PunctuationKind::LParen))) {
    return parse_query_statement(p);
  }
  return Fail(p.error_expected("a statement"));
}

}  // namespace korvel
