// The statement rules of the lenient dialect and of the ANSI-like families,
// in the order their dispatchers try them. Each routine calls the dialect's
// form through its grammar table; a row's guard is a look-ahead past the
// leading word. Adding a statement is one row here and its routine.
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/statement/rule_rows.h"

namespace korvel {

namespace {

using namespace rule_rows;

// Data changes and WITH, in every chain dialect. DML routines take the
// leading token's span and no WITH clause.
constexpr auto DATA_CHANGES = part({
    {"drop", nullptr, &forward<&F::drop>},
    {"truncate", nullptr, &forward<&F::truncate>},
    {"insert", nullptr, &lead<&F::insert>},
    {"update", nullptr, &lead<&F::update>},
    {"delete", nullptr, &lead<&F::delete_statement>},
    {"merge", nullptr, &lead<&F::merge>},
    {"with", nullptr, &forward<&F::starting_with_with>},
});

// UPDATE EXTENSIONS comes before the plain UPDATE of DATA_CHANGES.
constexpr auto LENIENT_HEAD = part({
    {"create", nullptr, &dispatch_create_lenient},
    {"alter", nullptr, &dispatch_alter_lenient},
    {"update", &when<&F::peek_is_update_extensions>, &forward<&F::update_extensions>},
    {"replace", nullptr, &spanned<&F::replace>},
});
constexpr auto LENIENT_SHOW = part({
    {"xa", nullptr, &forward<&F::xa_statement>},
    {"show", &when<&F::peek_is_show_tables>, &forward<&F::show_tables>},
    {"show", &when<&F::peek_is_show_columns>, &forward<&F::show_columns>},
    {"show", &when<&F::peek_is_show_create_table>, &forward<&F::show_create_table>},
    {"show", &when<&F::peek_is_show_functions>, &forward<&F::show_functions>},
    {"show", &when<&F::peek_is_show_routine_status>, &forward<&F::show_routine_status>},
    {"show", &when<&F::peek_is_mysql_show>, &forward<&F::show_statement>},
});
constexpr auto LENIENT_UTILITY = part({
    {"copy", nullptr, &forward<&F::copy>},
    {"comment", nullptr, &forward<&F::comment_on>},
    {"pragma", nullptr, &forward<&F::pragma>},
    {"attach", nullptr, &forward<&F::attach>},
    {"detach", nullptr, &forward<&F::detach>},
    {"export", nullptr, &forward<&F::export_database>},
    {"import", &import_table_next, &forward<&F::import_table>},
    {"import", nullptr, &forward<&F::import_database>},
    {"checkpoint", nullptr, &forward<&F::checkpoint>},
    {"force", &checkpoint_next, &forward<&F::checkpoint>},
    {"load", &load_data_next, &forward<&F::load_data>},
    {"cache", nullptr, &forward<&F::cache_index>},
    {"load", &load_index_next, &forward<&F::load_index>},
    {"load", nullptr, &forward<&F::load_extension>},
    {"vacuum", nullptr, &forward<&F::vacuum>},
    {"reindex", nullptr, &forward<&F::reindex>},
});
constexpr auto LENIENT_ANALYZE = part({
    {"analyze", nullptr, &forward<&F::analyze>},
});
constexpr auto LENIENT_SERVER = part({
    {"rename", nullptr, &forward<&F::rename>},
    {"flush", nullptr, &forward<&F::flush>},
    {"purge", nullptr, &forward<&F::purge>},
    {"use", nullptr, &forward<&F::use>},
    {"kill", nullptr, &forward<&F::kill>},
    {"handler", nullptr, &forward<&F::handler_statement>},
    {"install", nullptr, &forward<&F::install>},
    {"uninstall", nullptr, &forward<&F::uninstall>},
    {"shutdown", nullptr, &forward<&F::shutdown>},
    {"restart", nullptr, &forward<&F::restart>},
    {"clone", nullptr, &forward<&F::clone>},
    {"help", nullptr, &forward<&F::help>},
    {"binlog", nullptr, &forward<&F::binlog>},
    {"prepare", nullptr, &forward<&F::prepare>},
    {"execute", nullptr, &forward<&F::execute>},
    {"deallocate", nullptr, &forward<&F::deallocate>},
    {"call", nullptr, &forward<&F::call>},
    {"do", nullptr, &forward<&F::do_statement>},
    {"lock", &when<&F::peek_is_next_table_keyword>, &forward<&F::lock_tables>},
    {"lock", &instance_next, &forward<&F::lock_instance>},
    {"unlock", &when<&F::peek_is_next_table_keyword>, &forward<&F::unlock_tables>},
    {"unlock", &instance_next, &forward<&F::unlock_instance>},
    {"signal", nullptr, &forward<&F::signal>},
    {"resignal", nullptr, &forward<&F::resignal>},
    {"get", &when<&F::peek_is_get_diagnostics>, &forward<&F::get_diagnostics>},
});
constexpr auto LENIENT_TAIL = part({
    {"pivot", nullptr, &lead<&F::pivot_statement>},
    {"unpivot", nullptr, &lead<&F::unpivot_statement>},
    {"explain", nullptr, &forward<&F::explain>},
    {"describe", nullptr, &forward<&F::explain>},
    {"desc", nullptr, &forward<&F::explain>},
    {"summarize", nullptr, &forward<&F::show_ref_statement>},
});

constexpr auto LENIENT =
    rule_table(LENIENT_HEAD, DATA_CHANGES, REPLICATION_RULES, TRANSACTION_RULES, LENIENT_SHOW, SESSION_RULES,
               ACCESS_RULES, LENIENT_UTILITY, TABLE_MAINTENANCE_RULES, LENIENT_ANALYZE, LENIENT_SERVER, LENIENT_TAIL);

// SHOW FUNCTIONS (databricks) and COPY INTO (snowflake) are rows of the
// shared list that hold only where the table says the dialect has them.
constexpr auto STANDARD_HEAD = part({
    {"create", nullptr, &dispatch_create_standard},
    {"alter", nullptr, &forward<&F::alter>},
});
constexpr auto STANDARD_SHOW_FUNCTIONS = part({
    {"show",
     [](Parser& p) -> Result<bool> {
       return p.g.stmt.show_functions_statement && TRY(p.g.stmt.peek_is_show_functions(p));
     },
     &forward<&F::show_functions>},
});
constexpr auto STANDARD_TAIL = part({
    {"copy", [](Parser& p) -> Result<bool> { return p.g.stmt.copy_into_statement; },
     &forward<&F::copy_into>},
    {"explain", nullptr, &forward<&F::explain>},
});

constexpr auto STANDARD = rule_table(STANDARD_HEAD, DATA_CHANGES, TRANSACTION_RULES, STANDARD_SHOW_FUNCTIONS,
                                     SESSION_RULES, ACCESS_RULES, STANDARD_TAIL);

}  // namespace

constinit const StatementRules LENIENT_STATEMENT_RULES = LENIENT.list();
constinit const StatementRules STANDARD_STATEMENT_RULES = STANDARD.list();

}  // namespace korvel
