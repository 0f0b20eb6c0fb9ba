// The postgres statement rules, in the order its dispatcher tries them, and
// the two statements the dispatcher builds itself: the plain query and
// CREATE SCHEMA. Every other routine is the table's entry for it.
#include <string>

#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/grammar/stubs.h"
#include "frontend/parser/statement/dispatch.h"

namespace korvel {

namespace {

template <size_t N>
constexpr std::array<StatementRule, N> part(const StatementRule (&rows)[N]) {
  return std::to_array(rows);
}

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

// The words right after CREATE; any other goes to the OR REPLACE / TEMP /
// UNLOGGED forms of create_other.
constexpr auto CREATE_OBJECTS = rule_table(std::to_array<ObjectRule>({
    {"schema", nullptr, &create_schema, EATS_WORD},
    {"database", nullptr, [](Parser& p, Span lead) { return p.g.stmt.create_database(p, lead); }, EATS_WORD},
    {"extension", nullptr, [](Parser& p, Span lead) { return p.g.stmt.create_extension(p, lead); }, EATS_WORD},
    {"materialized", nullptr, &create_materialized_view, EATS_WORD},
    {"unique", nullptr, &create_index},
    {"index", nullptr, &create_index},
}));
constinit const ObjectRules CREATE_RULES = CREATE_OBJECTS.list();

Result<Statement> create_other(Parser& p, Span lead) {
  const StatementForms& s = p.g.stmt;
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

Result<Statement> dispatch_create(Parser& p) {
  Span lead = TRY(p.current_span());
  TRY(p.bump_peeked());
  if (const ObjectRule* rule = TRY(take_rule(p, CREATE_RULES))) return rule->routine(p, lead);
  return create_other(p, lead);
}

Result<Statement> transaction_statement(Parser& p) { return p.g.stmt.transaction_statement(p); }
Result<bool> is_transaction_start(Parser& p) { return p.g.stmt.peek_is_transaction_start(p); }
Result<Statement> session_statement(Parser& p) { return p.g.stmt.session_statement(p); }
Result<bool> is_set_reset_show(Parser& p) { return p.g.stmt.peek_is_set_reset_show(p); }
Result<Statement> grant_revoke(Parser& p) { return p.g.stmt.grant_revoke(p); }
Result<bool> is_grant_or_revoke(Parser& p) { return p.g.stmt.peek_is_grant_or_revoke(p); }

constexpr auto DEFINITIONS_AND_DATA = part({
    {"create", nullptr, &dispatch_create},
    {"alter", nullptr, [](Parser& p) { return p.g.stmt.alter(p); }},
    {"drop", nullptr, [](Parser& p) { return p.g.stmt.drop(p); }},
    {"truncate", nullptr, [](Parser& p) { return p.g.stmt.truncate(p); }},
    {"insert", nullptr,
     [](Parser& p) -> Result<Statement> { return p.g.stmt.insert(p, TRY(p.current_span()), std::nullopt); }},
    {"update", nullptr,
     [](Parser& p) -> Result<Statement> { return p.g.stmt.update(p, TRY(p.current_span()), std::nullopt); }},
    {"delete", nullptr,
     [](Parser& p) -> Result<Statement> { return p.g.stmt.delete_statement(p, TRY(p.current_span()), std::nullopt); }},
    {"merge", nullptr,
     [](Parser& p) -> Result<Statement> { return p.g.stmt.merge(p, TRY(p.current_span()), std::nullopt); }},
    {"with", nullptr, [](Parser& p) { return p.g.stmt.starting_with_with(p); }},
});

// The table's transaction-start test decides on these words; SET that is
// not SET TRANSACTION goes on to the session rules.
constexpr auto TRANSACTIONS_SESSION_ACCESS = part({
    {"begin", &is_transaction_start, &transaction_statement},
    {"start", &is_transaction_start, &transaction_statement},
    {"commit", &is_transaction_start, &transaction_statement},
    {"rollback", &is_transaction_start, &transaction_statement},
    {"savepoint", &is_transaction_start, &transaction_statement},
    {"release", &is_transaction_start, &transaction_statement},
    {"set", &is_transaction_start, &transaction_statement},
    {"set", &is_set_reset_show, &session_statement},
    {"reset", &is_set_reset_show, &session_statement},
    {"show", &is_set_reset_show, &session_statement},
    {"grant", &is_grant_or_revoke, &grant_revoke},
    {"revoke", &is_grant_or_revoke, &grant_revoke},
});

constexpr auto UTILITY = part({
    {"copy", nullptr, [](Parser& p) { return p.g.stmt.copy(p); }},
    {"comment", nullptr, [](Parser& p) { return p.g.stmt.comment_on(p); }},
    {"checkpoint", nullptr, [](Parser& p) { return p.g.stmt.checkpoint(p); }},
    {"load", nullptr, [](Parser& p) { return p.g.stmt.load_extension(p); }},
    {"prepare", nullptr, [](Parser& p) { return p.g.stmt.prepare(p); }},
    {"execute", nullptr, [](Parser& p) { return p.g.stmt.execute(p); }},
    {"deallocate", nullptr, [](Parser& p) { return p.g.stmt.deallocate(p); }},
    {"do", nullptr, [](Parser& p) { return p.g.stmt.do_statement(p); }},
    {"explain", nullptr, [](Parser& p) { return p.g.stmt.explain(p); }},
});

constexpr auto POSTGRES = rule_table(DEFINITIONS_AND_DATA, TRANSACTIONS_SESSION_ACCESS, UTILITY);

}  // namespace

constinit const StatementRules POSTGRES_STATEMENT_RULES = POSTGRES.list();

}  // namespace korvel
