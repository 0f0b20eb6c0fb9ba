// The duckdb statement rules, in the order its dispatcher tries them, its
// CREATE dispatcher, and CREATE SCHEMA, which the dispatcher builds itself
// (duckdb's schema statement carries no schema elements).
#include <string>

#include "frontend/parser/dialects/duckdb/duckdb.h"
#include "frontend/parser/grammar/stubs.h"
#include "frontend/parser/statement/dispatch.h"

namespace korvel {

namespace {

template <size_t N>
constexpr std::array<StatementRule, N> part(const StatementRule (&rows)[N]) {
  return std::to_array(rows);
}

Result<Statement> session_statement(Parser& p) { return p.g.stmt.session_statement(p); }
Result<bool> is_set_reset_show(Parser& p) { return p.g.stmt.peek_is_set_reset_show(p); }
Result<Statement> grant_revoke(Parser& p) { return p.g.stmt.grant_revoke(p); }
Result<bool> is_grant_or_revoke(Parser& p) { return p.g.stmt.peek_is_grant_or_revoke(p); }
Result<Statement> transaction_statement(Parser& p) { return p.g.stmt.transaction_statement(p); }
Result<bool> is_transaction_start(Parser& p) { return p.g.stmt.peek_is_transaction_start(p); }
Result<Statement> checkpoint(Parser& p) { return p.g.stmt.checkpoint(p); }
Result<Statement> describe(Parser& p) { return p.g.stmt.show_ref_statement(p); }

// CREATE SCHEMA, after both words were consumed. With IF NOT EXISTS the
// statement ends after the name; without it, whatever follows is left to the
// statement root.
Result<Statement> create_schema(Parser& p, Span lead) {
  auto [if_not_exists, name, authorization] = TRY(parse_create_schema_header(p));
  if (if_not_exists) {
    Token t = TRY(p.peek());
    if (!t.is_end() && !t.is_punctuation(PunctuationKind::Semicolon)) {
      Span so_far = join_spans(lead, p.prev_span());
      return Fail(error_at(so_far.start, so_far.end,
                           "the end of the statement: `CREATE SCHEMA IF NOT EXISTS` cannot include an inline schema "
                           "element",
                           ErrorText::owned(std::string(p.source_slice(so_far.start, so_far.end)))));
    }
  }
  Meta payload = p.finish_meta(lead);
  Box<CreateSchema> schema =
      box<CreateSchema>(p.arena(), CreateSchema{if_not_exists, name, authorization, List<Statement>{}, payload});
  return Statement{Statement::CreateSchema{schema, p.finish_meta(lead)}};
}

// After CREATE: the object words in duckdb's order.
Result<Statement> dispatch_create(Parser& p) {
  const StatementForms& s = p.g.stmt;
  auto word = [&p](std::string_view w) { return p.peek_is_contextual_keyword(w); };
  auto eat = [&p](std::string_view w) { return p.eat_contextual_keyword(w); };

  Span lead = TRY(p.current_span());
  TRY_VOID(p.expect_keyword(KW_CREATE));
  if (TRY(eat("schema"))) return create_schema(p, lead);
  if (TRY(eat("materialized"))) return create_materialized_view(p, lead);
  if (TRY(word("unique")) || TRY(word("index"))) return s.create_index(p, lead);
  const bool or_replace = TRY(parse_or_replace(p));
  const std::optional<TemporarySpelling> temporary = TRY(parse_temporary(p));
  if (!temporary && TRY(eat("unlogged"))) {
    TRY_VOID(p.expect_keyword(KW_TABLE));
    return s.create_table(p, lead, or_replace, std::nullopt, true);
  }
  if (TRY(eat("macro"))) return s.create_macro(p, lead, or_replace, temporary, MacroSpelling::Macro);
  if (TRY(word("function")) && TRY(s.peek_macro_style_function(p))) {
    TRY(p.bump_peeked());
    return s.create_macro(p, lead, or_replace, temporary, MacroSpelling::Function);
  }
  if (TRY(eat("type"))) return s.create_type(p, lead, or_replace, temporary);
  if (or_replace) {
    if (TRY(eat("function"))) return s.create_function(p, lead, true, nullptr);
    if (TRY(p.eat_keyword(KW_TABLE))) return s.create_table(p, lead, true, temporary, false);
    CreateViewArgs args;
    args.or_replace = true;
    args.temporary = temporary;
    args.recursive = TRY(p.eat_keyword(KW_RECURSIVE));
    TRY_VOID(p.expect_contextual_keyword("view"));
    return s.create_view(p, lead, args);
  }
  if (!temporary && TRY(eat("function"))) return s.create_function(p, lead, false, nullptr);
  if (TRY(p.eat_keyword(KW_RECURSIVE))) {
    TRY_VOID(p.expect_contextual_keyword("view"));
    CreateViewArgs args;
    args.recursive = true;
    args.temporary = temporary;
    return s.create_view(p, lead, args);
  }
  if (TRY(eat("view"))) {
    CreateViewArgs args;
    args.temporary = temporary;
    return s.create_view(p, lead, args);
  }
  if (!temporary && (TRY(word("persistent")) || TRY(word("secret")))) return s.create_secret(p, lead);
  if (TRY(eat("sequence"))) return s.create_sequence(p, lead, temporary);
  TRY_VOID(p.expect_keyword(KW_TABLE));
  return s.create_table(p, lead, false, temporary, false);
}

constexpr auto HEAD = part({
    {"create", nullptr, &dispatch_create},
    {"alter", nullptr, [](Parser& p) { return p.g.stmt.alter(p); }},
    {"drop", nullptr, [](Parser& p) { return p.g.stmt.drop(p); }},
    {"truncate", nullptr, [](Parser& p) { return p.g.stmt.truncate(p); }},
    {"insert", nullptr,
     [](Parser& p) -> Result<Statement> { return p.g.stmt.insert(p, TRY(p.current_span()), std::nullopt); }},
    {"update", [](Parser& p) { return p.g.stmt.peek_is_update_extensions(p); },
     [](Parser& p) { return p.g.stmt.update_extensions(p); }},
    {"update", nullptr,
     [](Parser& p) -> Result<Statement> { return p.g.stmt.update(p, TRY(p.current_span()), std::nullopt); }},
    {"delete", nullptr,
     [](Parser& p) -> Result<Statement> { return p.g.stmt.delete_statement(p, TRY(p.current_span()), std::nullopt); }},
    {"merge", nullptr,
     [](Parser& p) -> Result<Statement> { return p.g.stmt.merge(p, TRY(p.current_span()), std::nullopt); }},
    {"with", nullptr, [](Parser& p) { return p.g.stmt.starting_with_with(p); }},
    {"begin", &is_transaction_start, &transaction_statement},
    {"start", &is_transaction_start, &transaction_statement},
    {"commit", &is_transaction_start, &transaction_statement},
    {"rollback", &is_transaction_start, &transaction_statement},
    {"savepoint", &is_transaction_start, &transaction_statement},
    {"release", &is_transaction_start, &transaction_statement},
    {"set", &is_transaction_start, &transaction_statement},
});

// SHOW TABLES, then SHOW of a setting; GRANT and REVOKE.
constexpr auto SESSION_AND_ACCESS = part({
    {"show", [](Parser& p) { return p.g.stmt.peek_is_show_tables(p); },
     [](Parser& p) { return p.g.stmt.show_tables(p); }},
    {"set", &is_set_reset_show, &session_statement},
    {"reset", &is_set_reset_show, &session_statement},
    {"show", &is_set_reset_show, &session_statement},
    {"grant", &is_grant_or_revoke, &grant_revoke},
    {"revoke", &is_grant_or_revoke, &grant_revoke},
});

constexpr auto UTILITY = part({
    {"copy", nullptr, [](Parser& p) { return p.g.stmt.copy(p); }},
    {"comment", nullptr, [](Parser& p) { return p.g.stmt.comment_on(p); }},
    {"pragma", nullptr, [](Parser& p) { return p.g.stmt.pragma(p); }},
    {"attach", nullptr, [](Parser& p) { return p.g.stmt.attach(p); }},
    {"detach", nullptr, [](Parser& p) { return p.g.stmt.detach(p); }},
    {"export", nullptr, [](Parser& p) { return p.g.stmt.export_database(p); }},
    {"import", nullptr, [](Parser& p) { return p.g.stmt.import_database(p); }},
    {"checkpoint", nullptr, &checkpoint},
    {"force", [](Parser& p) { return p.peek_nth_is_contextual_keyword(1, "checkpoint"); }, &checkpoint},
    {"load", nullptr, [](Parser& p) { return p.g.stmt.load_extension(p); }},
    {"vacuum", nullptr, [](Parser& p) { return p.g.stmt.vacuum(p); }},
    {"analyze", nullptr, [](Parser& p) { return p.g.stmt.analyze(p); }},
    {"use", nullptr, [](Parser& p) { return p.g.stmt.use(p); }},
    {"prepare", nullptr, [](Parser& p) { return p.g.stmt.prepare(p); }},
    {"execute", nullptr, [](Parser& p) { return p.g.stmt.execute(p); }},
    {"deallocate", nullptr, [](Parser& p) { return p.g.stmt.deallocate(p); }},
    {"call", nullptr, [](Parser& p) { return p.g.stmt.call(p); }},
    {"pivot", nullptr,
     [](Parser& p) -> Result<Statement> {
       return p.g.stmt.pivot_statement(p, TRY(p.current_span()), std::nullopt);
     }},
    {"unpivot", nullptr,
     [](Parser& p) -> Result<Statement> {
       return p.g.stmt.unpivot_statement(p, TRY(p.current_span()), std::nullopt);
     }},
    {"explain", nullptr, [](Parser& p) { return p.g.stmt.explain(p); }},
    {"describe", nullptr, &describe},
    {"summarize", nullptr, &describe},
});

constexpr auto DUCKDB = rule_table(HEAD, SESSION_AND_ACCESS, UTILITY);

}  // namespace

constinit const StatementRules DUCKDB_STATEMENT_RULES = DUCKDB.list();

}  // namespace korvel
