// What the statement rule lists of the dialects share: the builder of a
// list's parts, the rows and word sets several lists take, and the way a row
// names its routine: directly, for a statement with one form in every
// dialect that has it, or through the dialect's grammar table (`forward`,
// `object`, ...) where the form differs by dialect. Each row is
// named here once; a dialect's list (statement/rules.cpp or
// dialects/<dialect>/statements.cpp) is these parts plus its own rows, in
// the order its dispatcher tries them.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "frontend/parser/access/access.h"
#include "frontend/parser/ddl/objects.h"
#include "frontend/parser/ddl/storage.h"
#include "frontend/parser/from/from.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/procedural/procedural.h"
#include "frontend/parser/session/session.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/statement/starts.h"
#include "frontend/parser/transaction/transaction.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/fwd.h"
#include "syntax/fault.h"

namespace korvel::rule_rows {

using F = StatementForms;

// (Copied by hand, and called by qualified name: a call looked up by its
// arguments, as std::to_array makes, completes the routines' statement type;
// the rule tables of the ANSI-like dialects compile without it.)
template <class Rule, size_t N>
constexpr std::array<Rule, N> rows_of(const Rule (&rows)[N]) {
  std::array<Rule, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = rows[i];
  return out;
}

template <size_t N>
constexpr std::array<StatementRule, N> part(const StatementRule (&rows)[N]) {
  return rule_rows::rows_of(rows);
}

template <size_t N>
constexpr std::array<ObjectRule, N> object_part(const ObjectRule (&rows)[N]) {
  return rule_rows::rows_of(rows);
}

// Parts concatenated into one, in the order given.
template <class Rule, size_t... Ns>
constexpr auto join(const std::array<Rule, Ns>&... parts) {
  std::array<Rule, (Ns + ...)> out{};
  size_t at = 0;
  ((void)[&] {
     for (const auto& rule : parts) out[at++] = rule;
   }(),
   ...);
  return out;
}

// The slot a row forwards to. A row whose slot the table left empty does not
// build (statement/rule_check.h); should one be called all the same, it stops
// with a clear fault instead of calling nothing.
template <class Fn>
Fn filled(Fn slot) {
  if (!slot) internal_fault("a statement rule forwards to a routine the dialect's grammar table leaves empty");
  return slot;
}

// Not constant: a table whose rules reach `Slot` and leave it empty stops
// the build here, and the message names the slot.
template <auto Slot>
void a_rule_of_this_table_reaches_the_empty_slot() {}
// (With the null-pointer checks kept, as under -fsanitize=undefined, GCC does
// not fold a filled slot's test against null; an empty one it still does,
// and that is the one to stop on.)
template <auto Slot>
constexpr void reach_slot(const DialectGrammar& g, StatementForms& unreached) {
  if (__builtin_constant_p(!(g.stmt.*Slot)) && !(g.stmt.*Slot)) {
    a_rule_of_this_table_reaches_the_empty_slot<Slot>();
  }
  unreached.*Slot = nullptr;
}
template <auto... Slots>
constexpr void reach_slots(const DialectGrammar& g, StatementForms& unreached) {
  (reach_slot<Slots>(g, unreached), ...);
}
// A routine of a row that reads `Slots` of the table.
template <auto Routine, auto... Slots>
inline constexpr Reaching<decltype(Routine)> reaching{Routine, &reach_slots<Slots...>};

// The routines of `forward`, `lead`, `spanned` and `object` are defined in
// statement/rule_routes.h, apart from the rows: a unit that only names rows
// needs no statement type (statement/rule_routes.cpp instantiates those the
// shared rows take).
template <StmtFn StatementForms::*Routine>
Result<Statement> forward_to(Parser& p);
template <LeadStmtFn StatementForms::*Routine>
Result<Statement> lead_to(Parser& p);
template <SpanStmtFn StatementForms::*Routine>
Result<Statement> spanned_to(Parser& p);
// The dialect's statement form `Routine`, on the leading word.
template <StmtFn StatementForms::*Routine>
inline constexpr Reaching<StmtFn> forward{&forward_to<Routine>, &reach_slots<Routine>};
// A form that takes the leading token's span and no WITH clause.
template <LeadStmtFn StatementForms::*Routine>
inline constexpr Reaching<StmtFn> lead{&lead_to<Routine>, &reach_slots<Routine>};
// A form that takes the leading token's span.
template <SpanStmtFn StatementForms::*Routine>
inline constexpr Reaching<StmtFn> spanned{&spanned_to<Routine>, &reach_slots<Routine>};

// Guards on the word after the leading one.
inline Result<bool> import_table_next(Parser& p) { return p.peek_nth_is_contextual_keyword(1, KW_TABLE); }
inline Result<bool> load_data_next(Parser& p) {  // LOAD DATA | XML
  return TRY(p.peek_nth_is_contextual_keyword(1, KW_DATA)) || TRY(p.peek_nth_is_contextual_keyword(1, KW_XML));
}
inline Result<bool> load_index_next(Parser& p) { return p.peek_nth_is_keyword(1, KW_INDEX); }
inline Result<bool> checkpoint_next(Parser& p) { return p.peek_nth_is_contextual_keyword(1, KW_CHECKPOINT); }
inline Result<bool> instance_next(Parser& p) { return p.peek_nth_is_contextual_keyword(1, KW_INSTANCE); }

// ---- object rules, after CREATE or ALTER --------------------------------------
// The dialect's form `Routine`, with the span of CREATE or ALTER.
template <SpanStmtFn StatementForms::*Routine>
Result<Statement> object_to(Parser& p, Span lead);
template <SpanStmtFn StatementForms::*Routine>
inline constexpr Reaching<SpanStmtFn> object{&object_to<Routine>, &reach_slots<Routine>};
inline Result<bool> group_next(Parser& p) { return p.peek_nth_is_contextual_keyword(1, KW_GROUP); }
inline Result<bool> reference_next(Parser& p) { return p.peek_nth_is_contextual_keyword(1, "reference"); }
inline Result<bool> security_next(Parser& p) { return p.peek_nth_is_contextual_keyword(1, KW_SECURITY); }
// After CREATE UNDO: TABLESPACE ...; after CREATE TABLESPACE.
Result<Statement> create_undo_tablespace(Parser& p, Span lead);
Result<Statement> create_tablespace(Parser& p, Span lead);
// On LOGFILE GROUP, LOGFILE eaten.
Result<Statement> create_logfile_group(Parser& p, Span lead);
// After CREATE RESOURCE: GROUP ...
Result<Statement> create_resource_group(Parser& p, Span lead);
// REFERENCE SYSTEM ... after SPATIAL; `or_replace` from before it.
Result<Statement> create_spatial_reference_system(Parser& p, Span lead, bool or_replace);
Result<Statement> create_spatial_reference_system_plain(Parser& p, Span lead);
// After PROCEDURE, EVENT or ROLE with no DEFINER before it.
Result<Statement> create_procedure(Parser& p, Span lead);
Result<Statement> create_event(Parser& p, Span lead);
Result<Statement> create_role(Parser& p, Span lead);

// Object words after CREATE that several CREATE dispatchers take.
inline constexpr auto CREATE_SCHEMA_RULE = object_part({{KW_SCHEMA, nullptr, object<&F::create_schema>, EATS_WORD}});
inline constexpr auto CREATE_DATABASE_RULE =
    object_part({{KW_DATABASE, nullptr, object<&F::create_database>, EATS_WORD}});
inline constexpr auto CREATE_EXTENSION_RULE =
    object_part({{KW_EXTENSION, nullptr, &parse_create_extension, EATS_WORD}});
inline constexpr auto CREATE_MATERIALIZED_RULE =
    object_part({{KW_MATERIALIZED, nullptr, reaching<&create_materialized_view, &F::create_view>, EATS_WORD}});
// An index on UNIQUE or INDEX, neither eaten; a dialect whose UNIQUE must
// be followed by INDEX takes INDEX alone.
inline constexpr auto CREATE_INDEX_WORD_RULE =
    object_part({{KW_INDEX, nullptr, reaching<&create_index, &F::create_index>}});
inline constexpr auto CREATE_INDEX_RULES =
    rule_rows::join(object_part({{KW_UNIQUE, nullptr, reaching<&create_index, &F::create_index>}}),
                    CREATE_INDEX_WORD_RULE);
inline constexpr auto CREATE_VIRTUAL_RULE =
    object_part({{KW_VIRTUAL, nullptr, &parse_create_virtual_table, EATS_WORD}});
// A server's storage objects: SERVER, [UNDO] TABLESPACE, LOGFILE GROUP,
// SPATIAL REFERENCE SYSTEM and RESOURCE GROUP.
inline constexpr auto CREATE_SERVER_OBJECT_RULES = object_part({
    {KW_SERVER, nullptr, &parse_create_server, EATS_WORD},
    {KW_UNDO, nullptr, &create_undo_tablespace, EATS_WORD},
    {KW_TABLESPACE, nullptr, &create_tablespace, EATS_WORD},
    {"logfile", &group_next, &create_logfile_group, EATS_WORD},
    {KW_SPATIAL, &reference_next,
     &create_spatial_reference_system_plain, EATS_WORD},
    {"resource", nullptr, &create_resource_group, EATS_WORD},
});
// A server's stored programs, views with options, users and roles.
inline constexpr auto CREATE_PROGRAM_RULES = object_part({
    {KW_DEFINER, nullptr,
     reaching<&create_with_definer, &F::definer_clause, &F::create_procedure, &F::create_stored_trigger,
              &F::create_event, &F::sql_security, &F::create_view, &F::create_function>},
    {KW_PROCEDURE, nullptr, reaching<&create_procedure, &F::create_procedure>, EATS_WORD},
    {KW_EVENT, nullptr, reaching<&create_event, &F::create_event>, EATS_WORD},
    {"algorithm", nullptr, reaching<&create_view_with_options, &F::view_options, &F::create_view>},
    {KW_SQL, &security_next, reaching<&create_view_with_options, &F::view_options, &F::create_view>},
    {KW_USER, nullptr, &parse_create_user, EATS_WORD},
    {KW_ROLE, nullptr, &create_role, EATS_WORD},
});

// After ALTER EVENT with no DEFINER before it.
Result<Statement> alter_event(Parser& p, Span lead);
// After ALTER UNDO: TABLESPACE ...
Result<Statement> alter_undo_tablespace(Parser& p, Span lead);
// On LOGFILE GROUP, LOGFILE eaten.
Result<Statement> alter_logfile_group(Parser& p, Span lead);
// After ALTER RESOURCE: GROUP ...
Result<Statement> alter_resource_group(Parser& p, Span lead);
// Object words after ALTER that several ALTER dispatchers take: events,
// views with options, users and a server's storage objects and resource
// groups.
inline constexpr auto ALTER_SHARED_RULES = object_part({
    {KW_EVENT, nullptr, reaching<&alter_event, &F::alter_event>, EATS_WORD},
    {KW_DEFINER, nullptr,
     reaching<&alter_with_definer, &F::definer_clause, &F::sql_security, &F::alter_view, &F::alter_event>},
    {KW_USER, nullptr, &parse_alter_user, EATS_WORD},
    {KW_SERVER, nullptr, &parse_alter_server, EATS_WORD},
    {KW_INSTANCE, nullptr, &parse_alter_instance, EATS_WORD},
    {"algorithm", nullptr, reaching<&alter_view_with_options, &F::view_options, &F::alter_view>},
    {KW_SQL, &security_next, reaching<&alter_view_with_options, &F::view_options, &F::alter_view>},
    {KW_UNDO, nullptr, &alter_undo_tablespace, EATS_WORD},
    {KW_TABLESPACE, nullptr, &parse_alter_tablespace, EATS_WORD},
    {"logfile", &group_next, &alter_logfile_group, EATS_WORD},
    {"resource", nullptr, &alter_resource_group, EATS_WORD},
});

// ---- statement groups -------------------------------------------------------
// The table's transaction-start test decides on these words.
inline constexpr auto TRANSACTION_RULES = part({
    {KW_BEGIN, &peek_is_transaction_start, forward<&F::transaction_statement>},
    {KW_START, &peek_is_transaction_start, forward<&F::transaction_statement>},
    {KW_COMMIT, &peek_is_transaction_start, forward<&F::transaction_statement>},
    {KW_ROLLBACK, &peek_is_transaction_start, forward<&F::transaction_statement>},
    {KW_SAVEPOINT, &peek_is_transaction_start, forward<&F::transaction_statement>},
    {KW_RELEASE, &peek_is_transaction_start, forward<&F::transaction_statement>},
    {KW_SET, &peek_is_transaction_start, forward<&F::transaction_statement>},
});
// SET, RESET and SHOW of settings.
inline constexpr auto SESSION_RULES = part({
    {KW_SET, &peek_is_set_reset_show, forward<&F::session_statement>},
    {KW_RESET, &peek_is_set_reset_show, forward<&F::session_statement>},
    {KW_SHOW, &peek_is_set_reset_show, forward<&F::session_statement>},
});
// GRANT and REVOKE.
inline constexpr auto ACCESS_RULES = part({
    {KW_GRANT, &peek_is_grant_or_revoke, forward<&F::grant_revoke>},
    {KW_REVOKE, &peek_is_grant_or_revoke, forward<&F::grant_revoke>},
});
// CHANGE, START and STOP of replication.
inline constexpr auto REPLICATION_RULES = part({
    {KW_CHANGE, &peek_is_replication_statement, &parse_replication_statement},
    {KW_START, &peek_is_replication_statement, &parse_replication_statement},
    {"stop", &peek_is_replication_statement, &parse_replication_statement},
});
// ANALYZE, OPTIMIZE, REPAIR, CHECK and CHECKSUM of tables.
inline constexpr auto TABLE_MAINTENANCE_RULES = part({
    {KW_ANALYZE, &peek_is_table_maintenance, &parse_table_maintenance},
    {KW_OPTIMIZE, &peek_is_table_maintenance, &parse_table_maintenance},
    {"repair", &peek_is_table_maintenance, &parse_table_maintenance},
    {KW_CHECK, &peek_is_table_maintenance, &parse_table_maintenance},
    {"checksum", &peek_is_table_maintenance, &parse_table_maintenance},
});

// ---- data changes -----------------------------------------------------------
// CREATE through the dialect's own dispatcher.
inline constexpr auto CREATE_RULE = part({{KW_CREATE, nullptr, forward<&F::create>}});
// ALTER through the dialect's own form.
inline constexpr auto ALTER_RULE = part({{KW_ALTER, nullptr, forward<&F::alter>}});
// DROP, TRUNCATE, INSERT, UPDATE, DELETE and a statement that begins with
// WITH; DML routines take the leading token's span and no WITH clause.
inline constexpr auto DATA_CHANGES = part({
    {KW_DROP, nullptr, forward<&F::drop>},
    {KW_TRUNCATE, nullptr, &parse_truncate},
    {KW_INSERT, nullptr, lead<&F::insert>},
    {KW_UPDATE, nullptr, lead<&F::update>},
    {KW_DELETE, nullptr, lead<&F::delete_statement>},
    {KW_WITH, nullptr, forward<&F::starting_with_with>},
});
inline constexpr auto MERGE_RULE = part({{KW_MERGE, nullptr, lead<&F::merge>}});
inline constexpr auto REPLACE_RULE = part({{KW_REPLACE, nullptr, spanned<&F::replace>}});
// UPDATE EXTENSIONS; a list puts it before the plain UPDATE of DATA_CHANGES.
inline constexpr auto UPDATE_EXTENSIONS_RULE =
    part({{KW_UPDATE, &peek_is_update_extensions, &parse_update_extensions}});

// ---- SHOW forms, before the SHOW of a setting --------------------------------
inline constexpr auto SHOW_TABLES_RULE = part({{KW_SHOW, &peek_is_show_tables, &parse_show_tables_statement}});
inline constexpr auto SHOW_COLUMNS_RULES = part({
    {KW_SHOW, &peek_is_show_columns, &parse_show_columns},
    {KW_SHOW, &peek_is_show_create_table, &parse_show_create_table},
});
inline constexpr auto SHOW_FUNCTIONS_RULE =
    part({{KW_SHOW, &peek_is_show_functions, forward<&F::show_functions>}});
// SHOW ... STATUS of routines, then the other server SHOW forms.
inline constexpr auto SHOW_SERVER_RULES = part({
    {KW_SHOW, &peek_is_show_routine_status, &parse_show_routine_status},
    {KW_SHOW, &peek_is_mysql_show, &parse_show_statement},
});
inline constexpr auto XA_RULE = part({{"xa", nullptr, &parse_xa_statement}});

// ---- utility statements -----------------------------------------------------
inline constexpr auto COPY_COMMENT_RULES = part({
    {KW_COPY, nullptr, forward<&F::copy>},
    {KW_COMMENT, nullptr, &parse_comment_on},
});
inline constexpr auto ATTACH_RULES = part({
    {"pragma", nullptr, forward<&F::pragma>},
    {KW_ATTACH, nullptr, &parse_attach},
    {KW_DETACH, nullptr, forward<&F::detach>},
});
inline constexpr auto EXPORT_RULE = part({{"export", nullptr, &parse_export_database}});
inline constexpr auto IMPORT_DATABASE_RULE = part({{KW_IMPORT, nullptr, &parse_import_database}});
inline constexpr auto CHECKPOINT_RULE = part({{KW_CHECKPOINT, nullptr, forward<&F::checkpoint>}});
inline constexpr auto FORCE_CHECKPOINT_RULE = part({{KW_FORCE, &checkpoint_next, forward<&F::checkpoint>}});
// IMPORT TABLE, LOAD DATA | XML, CACHE INDEX and LOAD INDEX.
inline constexpr auto LOAD_RULES = part({
    {KW_IMPORT, &import_table_next, &parse_import_table},
    {KW_LOAD, &load_data_next, &parse_load_data},
    {KW_CACHE, nullptr, &parse_cache_index},
    {KW_LOAD, &load_index_next, &parse_load_index},
});
inline constexpr auto LOAD_EXTENSION_RULE = part({{KW_LOAD, nullptr, forward<&F::load_extension>}});
inline constexpr auto VACUUM_RULE = part({{KW_VACUUM, nullptr, forward<&F::vacuum>}});
inline constexpr auto REINDEX_RULE = part({{KW_REINDEX, nullptr, &parse_reindex}});
// The plain ANALYZE; a list puts it after the table-maintenance ANALYZE.
inline constexpr auto ANALYZE_RULE = part({{KW_ANALYZE, nullptr, forward<&F::analyze>}});
inline constexpr auto USE_RULE = part({{KW_USE, nullptr, forward<&F::use>}});
inline constexpr auto PREPARED_RULES = part({
    {KW_PREPARE, nullptr, forward<&F::prepare>},
    {KW_EXECUTE, nullptr, forward<&F::execute>},
    {KW_DEALLOCATE, nullptr, forward<&F::deallocate>},
});
inline constexpr auto CALL_RULE = part({{KW_CALL, nullptr, forward<&F::call>}});
inline constexpr auto DO_RULE = part({{KW_DO, nullptr, forward<&F::do_statement>}});
// The statements of a server: administration, prepared statements, CALL,
// DO, LOCK / UNLOCK, SIGNAL and GET DIAGNOSTICS.
inline constexpr auto SERVER_RULES = rule_rows::join(part({
                                              {KW_RENAME, nullptr, &parse_rename_statement},
                                              {"flush", nullptr, &parse_flush_statement},
                                              {KW_PURGE, nullptr, &parse_purge_binary_logs},
                                          }),
                                          USE_RULE,
                                          part({
                                              {KW_KILL, nullptr, &parse_kill},
                                              {KW_HANDLER, nullptr, &parse_handler_statement},
                                              {"install", nullptr, &parse_install_statement},
                                              {"uninstall", nullptr, &parse_uninstall_statement},
                                              {"shutdown", nullptr, &parse_shutdown},
                                              {KW_RESTART, nullptr, &parse_restart},
                                              {"clone", nullptr, &parse_clone},
                                              {"help", nullptr, &parse_help},
                                              {"binlog", nullptr, &parse_binlog},
                                          }),
                                          PREPARED_RULES, CALL_RULE, DO_RULE,
                                          part({
                                              {KW_LOCK, &peek_is_next_table_keyword,
                                               &parse_lock_tables},
                                              {KW_LOCK, &instance_next, &parse_lock_instance},
                                              {KW_UNLOCK, &peek_is_next_table_keyword,
                                               &parse_unlock_tables},
                                              {KW_UNLOCK, &instance_next, &parse_unlock_instance},
                                              {KW_SIGNAL, nullptr, &parse_signal},
                                              {KW_RESIGNAL, nullptr, &parse_resignal},
                                              {KW_GET, &peek_is_get_diagnostics,
                                               &parse_get_diagnostics},
                                          }));
inline constexpr auto PIVOT_RULES = part({
    {KW_PIVOT, nullptr, lead<&F::pivot_statement>},
    {KW_UNPIVOT, nullptr, lead<&F::unpivot_statement>},
});
inline constexpr auto EXPLAIN_RULE = part({{KW_EXPLAIN, nullptr, forward<&F::explain>}});
// DESCRIBE and DESC as EXPLAIN.
inline constexpr auto DESCRIBE_RULES = part({
    {KW_DESCRIBE, nullptr, forward<&F::explain>},
    {KW_DESC, nullptr, forward<&F::explain>},
});

// ---- whole lists ------------------------------------------------------------
// The list of the server dialects: `head` before the data changes, `shows`
// among the SHOW forms (after SHOW COLUMNS and SHOW CREATE TABLE, before the
// other server forms), `tail` after the rest.
template <size_t H, size_t S, size_t T>
consteval auto server_rules(const std::array<StatementRule, H>& head, const std::array<StatementRule, S>& shows,
                            const std::array<StatementRule, T>& tail) {
  return korvel::rule_table(head, ALTER_RULE, DATA_CHANGES, REPLACE_RULE, REPLICATION_RULES, TRANSACTION_RULES, XA_RULE,
                            SHOW_TABLES_RULE, SHOW_COLUMNS_RULES, shows, SHOW_SERVER_RULES, SESSION_RULES, ACCESS_RULES,
                            LOAD_RULES, TABLE_MAINTENANCE_RULES, SERVER_RULES, EXPLAIN_RULE, DESCRIBE_RULES, tail);
}

inline constexpr std::array<StatementRule, 0> NO_RULES{};

// The list of the ANSI-like dialects with a dialect's `Own` rows, which come
// after the transaction rules and before SHOW of a setting.
template <const auto& Own>
inline constexpr auto STANDARD_RULES =
    korvel::rule_table(CREATE_RULE, ALTER_RULE, DATA_CHANGES, MERGE_RULE,
                       TRANSACTION_RULES, Own, SESSION_RULES, ACCESS_RULES, EXPLAIN_RULE);

}  // namespace korvel::rule_rows
