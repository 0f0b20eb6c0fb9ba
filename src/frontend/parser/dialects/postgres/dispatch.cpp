// The postgres statement rules, in the order its dispatcher tries them.
// Every routine is the table's entry for it; CREATE SCHEMA is the shared
// one, whose elements this dispatcher parses.
#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/statement/dispatch.h"

namespace korvel {

namespace {

// Deduces the row count from the braced list, so adding a row to a part needs no length to be
// updated.
template <size_t N>
constexpr std::array<StatementRule, N> part(const StatementRule (&rows)[N]) {
  return std::to_array(rows);
}

// The words right after CREATE; any other goes to the OR REPLACE / TEMP /
// UNLOGGED forms of create_other.
constexpr auto CREATE_OBJECTS = rule_table(std::to_array<ObjectRule>({
    {"schema", nullptr, [](Parser& p, Span lead) { return p.g.stmt.create_schema(p, lead); }, EATS_WORD},
    {"database", nullptr, [](Parser& p, Span lead) { return p.g.stmt.create_database(p, lead); }, EATS_WORD},
    {"extension", nullptr, [](Parser& p, Span lead) { return p.g.stmt.create_extension(p, lead); }, EATS_WORD},
    {"materialized", nullptr, &create_materialized_view, EATS_WORD},
    {"unique", nullptr, &create_index},
    {"index", nullptr, &create_index},
}));
constinit const ObjectRules CREATE_RULES = CREATE_OBJECTS.list();

// Reached with CREATE consumed and the next word matched by none of CREATE_RULES. The prefixes are
// read in a fixed order, OR REPLACE and then TEMP, and the object word after them picks the
// routine. `lead` is the span of CREATE.
Result<Statement> create_other(Parser& p, Span lead) {
  const StatementForms& s = p.g.stmt;
  bool or_replace = TRY(parse_or_replace(p));
  std::optional<TemporarySpelling> temporary = TRY(parse_temporary(p));
  // UNLOGGED is tried only when no TEMP was read, and it commits to TABLE. `CREATE TEMP UNLOGGED
  // TABLE t` thus falls through to the last check and fails there, where TABLE is expected.
  if (!temporary && TRY(p.eat_contextual_keyword("unlogged"))) {
    TRY_VOID(p.expect_keyword(KW_TABLE));
    return s.create_table(p, lead, or_replace, std::nullopt, true);
  }
  // This branch always returns: a word other than FUNCTION or VIEW is an error that expects VIEW,
  // so `CREATE OR REPLACE TABLE t` stops here.
  if (or_replace) {
    if (TRY(p.eat_contextual_keyword("function"))) return s.create_function(p, lead, true, nullptr);
    TRY_VOID(p.expect_contextual_keyword("view"));
    return s.create_view(p, lead, CreateViewArgs{std::nullopt, temporary, true, false, false});
  }
  // With TEMP the FUNCTION test is skipped, and `CREATE TEMP FUNCTION` ends in the error that
  // expects TABLE.
  if (!temporary && TRY(p.eat_contextual_keyword("function"))) return s.create_function(p, lead, false, nullptr);
  if (TRY(p.eat_contextual_keyword("view"))) {
    return s.create_view(p, lead, CreateViewArgs{std::nullopt, temporary, false, false, false});
  }
  if (TRY(p.eat_contextual_keyword("sequence"))) return s.create_sequence(p, lead, temporary);
  // TABLE is the last possibility, so any unknown word after CREATE is reported as a missing
  // TABLE. or_replace is known to be false by now, hence the literal in the call below.
  TRY_VOID(p.expect_keyword(KW_TABLE));
  return s.create_table(p, lead, false, temporary, false);
}

Result<Statement> dispatch_create(Parser& p) {
  Span lead = TRY(p.current_span());
  // CREATE is consumed without a check because the "create" row has already matched it. Its span
  // is taken first and handed on to the routine that builds the statement.
  TRY(p.bump_peeked());
  // The rows for UNIQUE and INDEX lack EATS_WORD, so create_index still sees which of the two
  // words was written; the other rows have their word consumed before the routine runs.
  if (const ObjectRule* rule = TRY(take_rule(p, CREATE_RULES))) return rule->routine(p, lead);
  return create_other(p, lead);
}

// These wrappers look up the entry in p.g when the rule runs, not when the table is built. The
// constant rows therefore follow whichever grammar the parser holds.
Result<Statement> transaction_statement(Parser& p) { return p.g.stmt.transaction_statement(p); }
Result<bool> is_transaction_start(Parser& p) { return p.g.stmt.peek_is_transaction_start(p); }
Result<Statement> session_statement(Parser& p) { return p.g.stmt.session_statement(p); }
Result<bool> is_set_reset_show(Parser& p) { return p.g.stmt.peek_is_set_reset_show(p); }
Result<Statement> grant_revoke(Parser& p) { return p.g.stmt.grant_revoke(p); }
Result<bool> is_grant_or_revoke(Parser& p) { return p.g.stmt.peek_is_grant_or_revoke(p); }

// A null second field means that the first word alone selects the row. The DML rows spell out
// their return type because TRY may leave the lambda early with an error, in addition to the
// normal return.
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

// No row here has a test of its own, so once the word matches, the routine's result is final for
// the statement. An entry of the grammar that a row calls must be filled, since the lambdas call
// it without checking.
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

// Joins the parts in the order given. The two SET rows sit in one part with the transaction row
// first; keep that order when moving rows, as the session row is meant for what the transaction
// test turns down.
constexpr auto POSTGRES = rule_table(DEFINITIONS_AND_DATA, TRANSACTIONS_SESSION_ACCESS, UTILITY);

}  // namespace

// Defined outside the unnamed namespace so that other code can refer to the rules, while the parts
// and wrappers stay local.
constinit const StatementRules POSTGRES_STATEMENT_RULES = POSTGRES.list();

}  // namespace korvel
