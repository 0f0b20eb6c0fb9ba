// The sqlite statement rules, in the order its dispatcher tries them, and
// its CREATE. sqlite knows a small fixed set of statement starts: no SET,
// SHOW, GRANT, MERGE or the other statements of the core; any other start
// fails with "a statement".
#include "frontend/parser/dialects/sqlite/sqlite.h"
#include "frontend/parser/grammar/stubs.h"

namespace korvel {

namespace {

Result<Statement> transaction_statement(Parser& p) { return p.g.stmt.transaction_statement(p); }
Result<bool> is_transaction_start(Parser& p) { return p.g.stmt.peek_is_transaction_start(p); }

template <LeadStmtFn StatementForms::*Routine>
Result<Statement> lead_statement(Parser& p) {
  return (p.g.stmt.*Routine)(p, TRY(p.current_span()), std::nullopt);
}

constexpr auto SQLITE = rule_table(std::to_array<StatementRule>({
    {"create", nullptr, &dispatch_create_sqlite},
    {"alter", nullptr, [](Parser& p) { return p.g.stmt.alter(p); }},
    {"drop", nullptr, [](Parser& p) { return p.g.stmt.drop(p); }},
    {"truncate", nullptr, [](Parser& p) { return p.g.stmt.truncate(p); }},
    {"insert", nullptr, &lead_statement<&StatementForms::insert>},
    {"update", nullptr, &lead_statement<&StatementForms::update>},
    {"delete", nullptr, &lead_statement<&StatementForms::delete_statement>},
    {"replace", nullptr,
     [](Parser& p) -> Result<Statement> { return p.g.stmt.replace(p, TRY(p.current_span())); }},
    {"with", nullptr, [](Parser& p) { return p.g.stmt.starting_with_with(p); }},
    {"begin", &is_transaction_start, &transaction_statement},
    {"start", &is_transaction_start, &transaction_statement},
    {"commit", &is_transaction_start, &transaction_statement},
    {"rollback", &is_transaction_start, &transaction_statement},
    {"savepoint", &is_transaction_start, &transaction_statement},
    {"release", &is_transaction_start, &transaction_statement},
    {"set", &is_transaction_start, &transaction_statement},
    {"pragma", nullptr, [](Parser& p) { return p.g.stmt.pragma(p); }},
    {"attach", nullptr, [](Parser& p) { return p.g.stmt.attach(p); }},
    {"detach", nullptr, [](Parser& p) { return p.g.stmt.detach(p); }},
    {"vacuum", nullptr, [](Parser& p) { return p.g.stmt.vacuum(p); }},
    {"reindex", nullptr, [](Parser& p) { return p.g.stmt.reindex(p); }},
    {"analyze", nullptr, [](Parser& p) { return p.g.stmt.analyze(p); }},
    {"explain", nullptr, [](Parser& p) { return p.g.stmt.explain(p); }},
}));

}  // namespace

constinit const StatementRules SQLITE_STATEMENT_RULES = SQLITE.list();

// CREATE [UNIQUE] INDEX, CREATE VIRTUAL TABLE, CREATE [TEMP] VIEW | TRIGGER |
// TABLE; every other CREATE fails at its first word with "`TABLE`".
Result<Statement> dispatch_create_sqlite(Parser& p) {
  const DialectGrammar& g = p.g;
  Span lead = TRY(p.current_span());
  TRY_VOID(p.expect_keyword(KW_CREATE));
  if (TRY(p.peek_is_contextual_keyword("unique"))) {
    if (!TRY(p.peek_nth_is_contextual_keyword(1, "index"))) {
      TRY(p.bump_peeked());
      return Fail(p.error_expected("`INDEX`"));
    }
    return g.stmt.create_index(p, lead);
  }
  if (TRY(p.peek_is_contextual_keyword("index"))) return g.stmt.create_index(p, lead);
  if (TRY(p.eat_contextual_keyword("virtual"))) return g.stmt.create_virtual_table(p, lead);
  std::optional<TemporarySpelling> temporary = TRY(parse_temporary(p));
  if (TRY(p.eat_contextual_keyword("view"))) {
    CreateViewArgs args;
    args.temporary = temporary;
    return g.stmt.create_view(p, lead, args);
  }
  if (TRY(p.peek_is_contextual_keyword("trigger"))) return g.stmt.create_trigger(p, lead, temporary);
  TRY_VOID(p.expect_keyword(KW_TABLE));
  return g.stmt.create_table(p, lead, false, temporary, false);
}

}  // namespace korvel
