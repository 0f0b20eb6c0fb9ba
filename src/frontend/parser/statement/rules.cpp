// The statement rules of the lenient dialect and of the ANSI-like families,
// in the order their dispatchers try them. Each routine calls the dialect's
// form through its grammar table; a row's guard is a look-ahead past the
// leading word. Adding a statement is one row here and its routine.
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/dispatch.h"

namespace korvel {

namespace {

template <size_t N>
constexpr std::array<StatementRule, N> part(const StatementRule (&rows)[N]) {
  return std::to_array(rows);
}

Result<Statement> transaction_statement(Parser& p) { return p.g.stmt.transaction_statement(p); }
Result<bool> is_transaction_start(Parser& p) { return p.g.stmt.peek_is_transaction_start(p); }
Result<Statement> session_statement(Parser& p) { return p.g.stmt.session_statement(p); }
Result<bool> is_set_reset_show(Parser& p) { return p.g.stmt.peek_is_set_reset_show(p); }
Result<Statement> grant_revoke(Parser& p) { return p.g.stmt.grant_revoke(p); }
Result<bool> is_grant_or_revoke(Parser& p) { return p.g.stmt.peek_is_grant_or_revoke(p); }

// Data changes and WITH, in every chain dialect. DML routines take the
// leading token's span and no WITH clause.
constexpr auto DATA_CHANGES = part({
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

// The table's transaction-start test decides on these words.
constexpr auto TRANSACTIONS = part({
    {"begin", &is_transaction_start, &transaction_statement},
    {"start", &is_transaction_start, &transaction_statement},
    {"commit", &is_transaction_start, &transaction_statement},
    {"rollback", &is_transaction_start, &transaction_statement},
    {"savepoint", &is_transaction_start, &transaction_statement},
    {"release", &is_transaction_start, &transaction_statement},
    {"set", &is_transaction_start, &transaction_statement},
});

// SET, RESET and SHOW of settings, then GRANT and REVOKE.
constexpr auto SESSION_AND_ACCESS = part({
    {"set", &is_set_reset_show, &session_statement},
    {"reset", &is_set_reset_show, &session_statement},
    {"show", &is_set_reset_show, &session_statement},
    {"grant", &is_grant_or_revoke, &grant_revoke},
    {"revoke", &is_grant_or_revoke, &grant_revoke},
});

Result<Statement> explain(Parser& p) { return p.g.stmt.explain(p); }
Result<Statement> checkpoint(Parser& p) { return p.g.stmt.checkpoint(p); }
Result<Statement> table_maintenance(Parser& p) { return p.g.stmt.table_maintenance(p); }
Result<bool> is_table_maintenance(Parser& p) { return p.g.stmt.peek_is_table_maintenance(p); }
Result<Statement> replication_statement(Parser& p) { return p.g.stmt.replication_statement(p); }
Result<bool> is_replication_statement(Parser& p) { return p.g.stmt.peek_is_replication_statement(p); }
Result<bool> is_next_table_keyword(Parser& p) { return p.g.stmt.peek_is_next_table_keyword(p); }
Result<bool> is_second_instance(Parser& p) { return p.peek_nth_is_contextual_keyword(1, "instance"); }

// UPDATE EXTENSIONS comes before the plain UPDATE of DATA_CHANGES.
constexpr auto LENIENT_HEAD = part({
    {"create", nullptr, &dispatch_create_lenient},
    {"alter", nullptr, &dispatch_alter_lenient},
    {"update", [](Parser& p) { return p.g.stmt.peek_is_update_extensions(p); },
     [](Parser& p) { return p.g.stmt.update_extensions(p); }},
    {"replace", nullptr,
     [](Parser& p) -> Result<Statement> { return p.g.stmt.replace(p, TRY(p.current_span())); }},
});
constexpr auto REPLICATION = part({
    {"change", &is_replication_statement, &replication_statement},
    {"start", &is_replication_statement, &replication_statement},
    {"stop", &is_replication_statement, &replication_statement},
});
constexpr auto LENIENT_SHOW = part({
    {"xa", nullptr, [](Parser& p) { return p.g.stmt.xa_statement(p); }},
    {"show", [](Parser& p) { return p.g.stmt.peek_is_show_tables(p); },
     [](Parser& p) { return p.g.stmt.show_tables(p); }},
    {"show", [](Parser& p) { return p.g.stmt.peek_is_show_columns(p); },
     [](Parser& p) { return p.g.stmt.show_columns(p); }},
    {"show", [](Parser& p) { return p.g.stmt.peek_is_show_create_table(p); },
     [](Parser& p) { return p.g.stmt.show_create_table(p); }},
    {"show", [](Parser& p) { return p.g.stmt.peek_is_show_functions(p); },
     [](Parser& p) { return p.g.stmt.show_functions(p); }},
    {"show", [](Parser& p) { return p.g.stmt.peek_is_show_routine_status(p); },
     [](Parser& p) { return p.g.stmt.show_routine_status(p); }},
    {"show", [](Parser& p) { return p.g.stmt.peek_is_mysql_show(p); },
     [](Parser& p) { return p.g.stmt.show_statement(p); }},
});
constexpr auto LENIENT_UTILITY = part({
    {"copy", nullptr, [](Parser& p) { return p.g.stmt.copy(p); }},
    {"comment", nullptr, [](Parser& p) { return p.g.stmt.comment_on(p); }},
    {"pragma", nullptr, [](Parser& p) { return p.g.stmt.pragma(p); }},
    {"attach", nullptr, [](Parser& p) { return p.g.stmt.attach(p); }},
    {"detach", nullptr, [](Parser& p) { return p.g.stmt.detach(p); }},
    {"export", nullptr, [](Parser& p) { return p.g.stmt.export_database(p); }},
    {"import", [](Parser& p) { return p.peek_nth_is_contextual_keyword(1, "table"); },
     [](Parser& p) { return p.g.stmt.import_table(p); }},
    {"import", nullptr, [](Parser& p) { return p.g.stmt.import_database(p); }},
    {"checkpoint", nullptr, &checkpoint},
    {"force", [](Parser& p) { return p.peek_nth_is_contextual_keyword(1, "checkpoint"); }, &checkpoint},
    {"load",
     [](Parser& p) -> Result<bool> {
       return TRY(p.peek_nth_is_contextual_keyword(1, "data")) || TRY(p.peek_nth_is_contextual_keyword(1, "xml"));
     },
     [](Parser& p) { return p.g.stmt.load_data(p); }},
    {"cache", nullptr, [](Parser& p) { return p.g.stmt.cache_index(p); }},
    {"load", [](Parser& p) { return p.peek_nth_is_keyword(1, KW_INDEX); },
     [](Parser& p) { return p.g.stmt.load_index(p); }},
    {"load", nullptr, [](Parser& p) { return p.g.stmt.load_extension(p); }},
    {"vacuum", nullptr, [](Parser& p) { return p.g.stmt.vacuum(p); }},
    {"reindex", nullptr, [](Parser& p) { return p.g.stmt.reindex(p); }},
    {"analyze", &is_table_maintenance, &table_maintenance},
    {"optimize", &is_table_maintenance, &table_maintenance},
    {"repair", &is_table_maintenance, &table_maintenance},
    {"check", &is_table_maintenance, &table_maintenance},
    {"checksum", &is_table_maintenance, &table_maintenance},
    {"analyze", nullptr, [](Parser& p) { return p.g.stmt.analyze(p); }},
});
constexpr auto LENIENT_SERVER = part({
    {"rename", nullptr, [](Parser& p) { return p.g.stmt.rename(p); }},
    {"flush", nullptr, [](Parser& p) { return p.g.stmt.flush(p); }},
    {"purge", nullptr, [](Parser& p) { return p.g.stmt.purge(p); }},
    {"use", nullptr, [](Parser& p) { return p.g.stmt.use(p); }},
    {"kill", nullptr, [](Parser& p) { return p.g.stmt.kill(p); }},
    {"handler", nullptr, [](Parser& p) { return p.g.stmt.handler_statement(p); }},
    {"install", nullptr, [](Parser& p) { return p.g.stmt.install(p); }},
    {"uninstall", nullptr, [](Parser& p) { return p.g.stmt.uninstall(p); }},
    {"shutdown", nullptr, [](Parser& p) { return p.g.stmt.shutdown(p); }},
    {"restart", nullptr, [](Parser& p) { return p.g.stmt.restart(p); }},
    {"clone", nullptr, [](Parser& p) { return p.g.stmt.clone(p); }},
    {"help", nullptr, [](Parser& p) { return p.g.stmt.help(p); }},
    {"binlog", nullptr, [](Parser& p) { return p.g.stmt.binlog(p); }},
    {"prepare", nullptr, [](Parser& p) { return p.g.stmt.prepare(p); }},
    {"execute", nullptr, [](Parser& p) { return p.g.stmt.execute(p); }},
    {"deallocate", nullptr, [](Parser& p) { return p.g.stmt.deallocate(p); }},
    {"call", nullptr, [](Parser& p) { return p.g.stmt.call(p); }},
    {"do", nullptr, [](Parser& p) { return p.g.stmt.do_statement(p); }},
    {"lock", &is_next_table_keyword, [](Parser& p) { return p.g.stmt.lock_tables(p); }},
    {"lock", &is_second_instance, [](Parser& p) { return p.g.stmt.lock_instance(p); }},
    {"unlock", &is_next_table_keyword, [](Parser& p) { return p.g.stmt.unlock_tables(p); }},
    {"unlock", &is_second_instance, [](Parser& p) { return p.g.stmt.unlock_instance(p); }},
    {"signal", nullptr, [](Parser& p) { return p.g.stmt.signal(p); }},
    {"resignal", nullptr, [](Parser& p) { return p.g.stmt.resignal(p); }},
    {"get", [](Parser& p) { return p.g.stmt.peek_is_get_diagnostics(p); },
     [](Parser& p) { return p.g.stmt.get_diagnostics(p); }},
});
constexpr auto LENIENT_TAIL = part({
    {"pivot", nullptr,
     [](Parser& p) -> Result<Statement> {
       return p.g.stmt.pivot_statement(p, TRY(p.current_span()), std::nullopt);
     }},
    {"unpivot", nullptr,
     [](Parser& p) -> Result<Statement> {
       return p.g.stmt.unpivot_statement(p, TRY(p.current_span()), std::nullopt);
     }},
    {"explain", nullptr, &explain},
    {"describe", nullptr, &explain},
    {"desc", nullptr, &explain},
    {"summarize", nullptr, [](Parser& p) { return p.g.stmt.show_ref_statement(p); }},
});

constexpr auto LENIENT = rule_table(LENIENT_HEAD, DATA_CHANGES, REPLICATION, TRANSACTIONS, LENIENT_SHOW,
                                    SESSION_AND_ACCESS, LENIENT_UTILITY, LENIENT_SERVER, LENIENT_TAIL);

// SHOW FUNCTIONS (databricks) and COPY INTO (snowflake) are rows of the
// shared list that hold only where the table says the dialect has them.
constexpr auto STANDARD_HEAD = part({
    {"create", nullptr, &dispatch_create_standard},
    {"alter", nullptr, [](Parser& p) { return p.g.stmt.alter(p); }},
});
constexpr auto STANDARD_SHOW_FUNCTIONS = part({
    {"show",
     [](Parser& p) -> Result<bool> {
       return p.g.stmt.show_functions_statement && TRY(p.g.stmt.peek_is_show_functions(p));
     },
     [](Parser& p) { return p.g.stmt.show_functions(p); }},
});
constexpr auto STANDARD_TAIL = part({
    {"copy", [](Parser& p) -> Result<bool> { return p.g.stmt.copy_into_statement; },
     [](Parser& p) { return p.g.stmt.copy_into(p); }},
    {"explain", nullptr, &explain},
});

constexpr auto STANDARD = rule_table(STANDARD_HEAD, DATA_CHANGES, TRANSACTIONS,
                                     STANDARD_SHOW_FUNCTIONS, SESSION_AND_ACCESS, STANDARD_TAIL);

}  // namespace

constinit const StatementRules LENIENT_STATEMENT_RULES = LENIENT.list();
constinit const StatementRules STANDARD_STATEMENT_RULES = STANDARD.list();

}  // namespace korvel
