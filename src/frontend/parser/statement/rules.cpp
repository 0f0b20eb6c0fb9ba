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

Result<Statement> transaction_statement(Parser& p) { return p.grammar->parse_transaction_statement(p); }
Result<bool> is_transaction_start(Parser& p) { return p.grammar->peek_is_transaction_start(p); }
Result<Statement> session_statement(Parser& p) { return p.grammar->parse_session_statement(p); }
Result<bool> is_set_reset_show(Parser& p) { return p.grammar->peek_is_set_reset_show(p); }
Result<Statement> grant_revoke(Parser& p) { return p.grammar->parse_grant_revoke(p); }
Result<bool> is_grant_or_revoke(Parser& p) { return p.grammar->peek_is_grant_or_revoke(p); }

// Data changes and WITH, in every chain dialect. DML routines take the
// leading token's span and no WITH clause.
constexpr auto DATA_CHANGES = part({
    {"drop", nullptr, [](Parser& p) { return p.grammar->parse_drop(p); }},
    {"truncate", nullptr, [](Parser& p) { return p.grammar->parse_truncate(p); }},
    {"insert", nullptr,
     [](Parser& p) -> Result<Statement> { return p.grammar->parse_insert(p, TRY(p.current_span()), std::nullopt); }},
    {"update", nullptr,
     [](Parser& p) -> Result<Statement> { return p.grammar->parse_update(p, TRY(p.current_span()), std::nullopt); }},
    {"delete", nullptr,
     [](Parser& p) -> Result<Statement> { return p.grammar->parse_delete(p, TRY(p.current_span()), std::nullopt); }},
    {"merge", nullptr,
     [](Parser& p) -> Result<Statement> { return p.grammar->parse_merge(p, TRY(p.current_span()), std::nullopt); }},
    {"with", nullptr, [](Parser& p) { return p.grammar->parse_statement_starting_with_with(p); }},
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

Result<Statement> explain(Parser& p) { return p.grammar->parse_explain(p); }
Result<Statement> checkpoint(Parser& p) { return p.grammar->parse_checkpoint(p); }
Result<Statement> table_maintenance(Parser& p) { return p.grammar->parse_table_maintenance(p); }
Result<bool> is_table_maintenance(Parser& p) { return p.grammar->peek_is_table_maintenance(p); }
Result<Statement> replication_statement(Parser& p) { return p.grammar->parse_replication_statement(p); }
Result<bool> is_replication_statement(Parser& p) { return p.grammar->peek_is_replication_statement(p); }
Result<bool> is_next_table_keyword(Parser& p) { return p.grammar->peek_is_next_table_keyword(p); }
Result<bool> is_second_instance(Parser& p) { return p.peek_nth_is_contextual_keyword(1, "instance"); }

// UPDATE EXTENSIONS comes before the plain UPDATE of DATA_CHANGES.
constexpr auto LENIENT_HEAD = part({
    {"create", nullptr, &dispatch_create_lenient},
    {"alter", nullptr, &dispatch_alter_lenient},
    {"update", [](Parser& p) { return p.grammar->peek_is_update_extensions(p); },
     [](Parser& p) { return p.grammar->parse_update_extensions(p); }},
    {"replace", nullptr,
     [](Parser& p) -> Result<Statement> { return p.grammar->parse_replace(p, TRY(p.current_span())); }},
});
constexpr auto REPLICATION = part({
    {"change", &is_replication_statement, &replication_statement},
    {"start", &is_replication_statement, &replication_statement},
    {"stop", &is_replication_statement, &replication_statement},
});
constexpr auto LENIENT_SHOW = part({
    {"xa", nullptr, [](Parser& p) { return p.grammar->parse_xa_statement(p); }},
    {"show", [](Parser& p) { return p.grammar->peek_is_show_tables(p); },
     [](Parser& p) { return p.grammar->parse_show_tables(p); }},
    {"show", [](Parser& p) { return p.grammar->peek_is_show_columns(p); },
     [](Parser& p) { return p.grammar->parse_show_columns(p); }},
    {"show", [](Parser& p) { return p.grammar->peek_is_show_create_table(p); },
     [](Parser& p) { return p.grammar->parse_show_create_table(p); }},
    {"show", [](Parser& p) { return p.grammar->peek_is_show_functions(p); },
     [](Parser& p) { return p.grammar->parse_show_functions(p); }},
    {"show", [](Parser& p) { return p.grammar->peek_is_show_routine_status(p); },
     [](Parser& p) { return p.grammar->parse_show_routine_status(p); }},
    {"show", [](Parser& p) { return p.grammar->peek_is_mysql_show(p); },
     [](Parser& p) { return p.grammar->parse_show_statement(p); }},
});
constexpr auto LENIENT_UTILITY = part({
    {"copy", nullptr, [](Parser& p) { return p.grammar->parse_copy(p); }},
    {"comment", nullptr, [](Parser& p) { return p.grammar->parse_comment_on(p); }},
    {"pragma", nullptr, [](Parser& p) { return p.grammar->parse_pragma(p); }},
    {"attach", nullptr, [](Parser& p) { return p.grammar->parse_attach(p); }},
    {"detach", nullptr, [](Parser& p) { return p.grammar->parse_detach(p); }},
    {"export", nullptr, [](Parser& p) { return p.grammar->parse_export_database(p); }},
    {"import", [](Parser& p) { return p.peek_nth_is_contextual_keyword(1, "table"); },
     [](Parser& p) { return p.grammar->parse_import_table(p); }},
    {"import", nullptr, [](Parser& p) { return p.grammar->parse_import_database(p); }},
    {"checkpoint", nullptr, &checkpoint},
    {"force", [](Parser& p) { return p.peek_nth_is_contextual_keyword(1, "checkpoint"); }, &checkpoint},
    {"load",
     [](Parser& p) -> Result<bool> {
       return TRY(p.peek_nth_is_contextual_keyword(1, "data")) || TRY(p.peek_nth_is_contextual_keyword(1, "xml"));
     },
     [](Parser& p) { return p.grammar->parse_load_data(p); }},
    {"cache", nullptr, [](Parser& p) { return p.grammar->parse_cache_index(p); }},
    {"load", [](Parser& p) { return p.peek_nth_is_keyword(1, KW_INDEX); },
     [](Parser& p) { return p.grammar->parse_load_index(p); }},
    {"load", nullptr, [](Parser& p) { return p.grammar->parse_load_extension(p); }},
    {"vacuum", nullptr, [](Parser& p) { return p.grammar->parse_vacuum(p); }},
    {"reindex", nullptr, [](Parser& p) { return p.grammar->parse_reindex(p); }},
    {"analyze", &is_table_maintenance, &table_maintenance},
    {"optimize", &is_table_maintenance, &table_maintenance},
    {"repair", &is_table_maintenance, &table_maintenance},
    {"check", &is_table_maintenance, &table_maintenance},
    {"checksum", &is_table_maintenance, &table_maintenance},
    {"analyze", nullptr, [](Parser& p) { return p.grammar->parse_analyze(p); }},
});
constexpr auto LENIENT_SERVER = part({
    {"rename", nullptr, [](Parser& p) { return p.grammar->parse_rename(p); }},
    {"flush", nullptr, [](Parser& p) { return p.grammar->parse_flush(p); }},
    {"purge", nullptr, [](Parser& p) { return p.grammar->parse_purge(p); }},
    {"use", nullptr, [](Parser& p) { return p.grammar->parse_use(p); }},
    {"kill", nullptr, [](Parser& p) { return p.grammar->parse_kill(p); }},
    {"handler", nullptr, [](Parser& p) { return p.grammar->parse_handler_statement(p); }},
    {"install", nullptr, [](Parser& p) { return p.grammar->parse_install(p); }},
    {"uninstall", nullptr, [](Parser& p) { return p.grammar->parse_uninstall(p); }},
    {"shutdown", nullptr, [](Parser& p) { return p.grammar->parse_shutdown(p); }},
    {"restart", nullptr, [](Parser& p) { return p.grammar->parse_restart(p); }},
    {"clone", nullptr, [](Parser& p) { return p.grammar->parse_clone(p); }},
    {"help", nullptr, [](Parser& p) { return p.grammar->parse_help(p); }},
    {"binlog", nullptr, [](Parser& p) { return p.grammar->parse_binlog(p); }},
    {"prepare", nullptr, [](Parser& p) { return p.grammar->parse_prepare(p); }},
    {"execute", nullptr, [](Parser& p) { return p.grammar->parse_execute(p); }},
    {"deallocate", nullptr, [](Parser& p) { return p.grammar->parse_deallocate(p); }},
    {"call", nullptr, [](Parser& p) { return p.grammar->parse_call(p); }},
    {"do", nullptr, [](Parser& p) { return p.grammar->parse_do(p); }},
    {"lock", &is_next_table_keyword, [](Parser& p) { return p.grammar->parse_lock_tables(p); }},
    {"lock", &is_second_instance, [](Parser& p) { return p.grammar->parse_lock_instance(p); }},
    {"unlock", &is_next_table_keyword, [](Parser& p) { return p.grammar->parse_unlock_tables(p); }},
    {"unlock", &is_second_instance, [](Parser& p) { return p.grammar->parse_unlock_instance(p); }},
    {"signal", nullptr, [](Parser& p) { return p.grammar->parse_signal(p); }},
    {"resignal", nullptr, [](Parser& p) { return p.grammar->parse_resignal(p); }},
    {"get", [](Parser& p) { return p.grammar->peek_is_get_diagnostics(p); },
     [](Parser& p) { return p.grammar->parse_get_diagnostics(p); }},
});
constexpr auto LENIENT_TAIL = part({
    {"pivot", nullptr,
     [](Parser& p) -> Result<Statement> {
       return p.grammar->parse_pivot_statement(p, TRY(p.current_span()), std::nullopt);
     }},
    {"unpivot", nullptr,
     [](Parser& p) -> Result<Statement> {
       return p.grammar->parse_unpivot_statement(p, TRY(p.current_span()), std::nullopt);
     }},
    {"explain", nullptr, &explain},
    {"describe", nullptr, &explain},
    {"desc", nullptr, &explain},
    {"summarize", nullptr, [](Parser& p) { return p.grammar->parse_show_ref_statement(p); }},
});

constexpr auto LENIENT = rule_table(LENIENT_HEAD, DATA_CHANGES, REPLICATION, TRANSACTIONS, LENIENT_SHOW,
                                    SESSION_AND_ACCESS, LENIENT_UTILITY, LENIENT_SERVER, LENIENT_TAIL);

// SHOW FUNCTIONS (databricks) and COPY INTO (snowflake) are rows of the
// shared list that hold only where the table says the dialect has them.
constexpr auto STANDARD_HEAD = part({
    {"create", nullptr, &dispatch_create_standard},
    {"alter", nullptr, [](Parser& p) { return p.grammar->parse_alter(p); }},
});
constexpr auto STANDARD_SHOW_FUNCTIONS = part({
    {"show",
     [](Parser& p) -> Result<bool> {
       return p.grammar->show_functions_statement && TRY(p.grammar->peek_is_show_functions(p));
     },
     [](Parser& p) { return p.grammar->parse_show_functions(p); }},
});
constexpr auto STANDARD_TAIL = part({
    {"copy", [](Parser& p) -> Result<bool> { return p.grammar->copy_into_statement; },
     [](Parser& p) { return p.grammar->parse_copy_into(p); }},
    {"explain", nullptr, &explain},
});

constexpr auto STANDARD = rule_table(STANDARD_HEAD, DATA_CHANGES, TRANSACTIONS,
                                     STANDARD_SHOW_FUNCTIONS, SESSION_AND_ACCESS, STANDARD_TAIL);

}  // namespace

constinit const StatementRules LENIENT_STATEMENT_RULES = LENIENT.list();
constinit const StatementRules STANDARD_STATEMENT_RULES = STANDARD.list();

}  // namespace korvel
