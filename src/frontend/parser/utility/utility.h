// Utility statements: EXPLAIN, the administrative SHOW forms, table
// maintenance pieces, UNLOCK and FLUSH, replication clauses, COPY and its
// options, database attachment, PRAGMA / CALL / DO and the server
// administration statements. Every word is matched by spelling unless a
// routine says otherwise.
#pragma once
#include <optional>
#include <string_view>
#include <utility>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/session.h"
#include "syntax/ast/utility.h"
#include "syntax/ast/utility_admin.h"
#include "syntax/ast/utility_copy.h"
#include "syntax/ast/utility_load.h"
#include "syntax/ast/utility_maintenance.h"
#include "syntax/ast/utility_prepared.h"
#include "syntax/ast/utility_replication.h"
#include "syntax/ast/utility_show.h"

namespace korvel {

// ---- EXPLAIN (explain.cpp) ---------------------------------------------------
// EXPLAIN [( option, ... ) | ANALYZE|ANALYSE [VERBOSE]] statement
Result<Statement> parse_standard_explain(Parser& p);
// EXPLAIN | DESCRIBE | DESC: the statement form, or DESCRIBE table [column]
// when a name follows the word (lenient and mysql).
Result<Statement> parse_explain(Parser& p);
// ANALYZE or ANALYSE, then VERBOSE, each optional, in that order only.
Result<List<ExplainOption>> parse_bare_explain_options(Parser& p);
// TEXT | XML | JSON | YAML; takes no node id.
Result<ExplainFormat> parse_explain_format(Parser& p);
// One item of a parenthesized EXPLAIN option list.
Result<ExplainOption> parse_explain_option(Parser& p);

// ---- LOAD DATA clauses (load_data_clauses.cpp) --------------------------------
// On FIELDS or COLUMNS / on LINES: the sub-clauses in any order, a repeated
// one replacing the earlier.
Result<LoadDataFields> parse_load_data_fields(Parser& p);
Result<LoadDataLines> parse_load_data_lines(Parser& p);
// LOAD DATA | XML ... and IMPORT TABLE FROM 'file', ... (load_data.cpp).
Result<Statement> parse_load_data(Parser& p);
Result<Statement> parse_import_table(Parser& p);

// ---- clauses SHOW and its neighbours share (show_clauses.cpp) -----------------
// A Number token as an Integer literal; otherwise fails with `expected`.
Result<Literal> expect_integer_literal(Parser& p, ExpectedText expected);
// A Number token as a literal of its numeric kind; otherwise `expected`.
Result<Literal> expect_numeric_literal(Parser& p, ExpectedText expected);
// FROM | IN dotted name; none (nothing consumed) otherwise.
Result<std::optional<ShowFrom>> parse_show_from(Parser& p);
// LIKE 'pattern' | WHERE predicate; none otherwise.
Result<std::optional<ShowFilter>> parse_show_filter(Parser& p);
// LIMIT n | LIMIT offset, n | LIMIT n OFFSET m; none otherwise.
Result<std::optional<ShowLimit>> parse_show_limit(Parser& p);
// FOR CHANNEL 'name'; none otherwise.
Result<std::optional<Literal>> parse_for_channel(Parser& p);

// ---- SHOW forms (show_forms.cpp) ------------------------------------------------
// With SHOW current.
Result<Statement> parse_show_tables_statement(Parser& p);
// Target n, Statement n + 1, ShowStatement n + 2, all spanning SHOW .. last.
Statement wrap_show_target(Parser& p, Span show, ShowTarget target);
// The forms the SHOW dispatcher hands over to; `show` is the SHOW token's span.
Result<ShowTarget> parse_show_index(Parser& p, Span show, bool extended);
Result<ShowTarget> parse_show_create(Parser& p, Span show);
Result<ShowTarget> parse_show_grants(Parser& p, Span show);
Result<ShowTarget> parse_show_profile(Parser& p, Span show);
Result<ShowTarget> parse_show_log_events(Parser& p, Span show, bool relay);
ShowTarget make_show_bare_target(Parser& p, Span show, ShowBare kind);
Result<ShowTarget> parse_show_listing_tail(Parser& p, Span show, ShowListing kind, std::optional<ShowFrom> from);
Result<std::optional<ProfileType>> parse_profile_type(Parser& p);
// The SHOW statements the statement-start tests send on (show_dispatch.cpp),
// each with SHOW current.
Result<Statement> parse_show_statement(Parser& p);
Result<Statement> parse_show_columns(Parser& p);
Result<Statement> parse_show_create_table(Parser& p);
Result<Statement> parse_show_routine_status(Parser& p);
Result<Statement> parse_show_functions(Parser& p);

// ---- table maintenance pieces, UNLOCK and FLUSH (maintenance.cpp, flush.cpp) ----
// TABLES (true) or TABLE (false; "`TABLE`" when missing).
Result<bool> parse_table_keyword(Parser& p);
// NO_WRITE_TO_BINLOG | LOCAL; none otherwise.
Result<std::optional<BinlogSuppression>> parse_binlog_suppression(Parser& p);
Result<List<CheckTableOption>> parse_check_table_options(Parser& p);
Result<List<RepairOption>> parse_repair_options(Parser& p);
Result<std::optional<ChecksumOption>> parse_checksum_option(Parser& p);
Result<Statement> parse_unlock_tables(Parser& p);
Result<Statement> parse_unlock_instance(Parser& p);
// LOCK TABLE[S] ... and LOCK INSTANCE FOR BACKUP (lock.cpp).
Result<Statement> parse_lock_tables(Parser& p);
Result<Statement> parse_lock_instance(Parser& p);
Result<Statement> parse_flush_statement(Parser& p);
Result<FlushOption> parse_flush_option(Parser& p);
// VACUUM, ANALYZE, REINDEX, [FORCE] CHECKPOINT, ANALYZE|OPTIMIZE|REPAIR|
// CHECK|CHECKSUM ... TABLE, UPDATE EXTENSIONS (maintenance_statements.cpp).
Result<Statement> parse_vacuum(Parser& p);
Result<Statement> parse_analyze(Parser& p);
Result<Statement> parse_reindex(Parser& p);
Result<Statement> parse_checkpoint(Parser& p);
Result<Statement> parse_table_maintenance(Parser& p);
Result<Statement> parse_update_extensions(Parser& p);

// CACHE INDEX ... IN cache and LOAD INDEX INTO CACHE ... (key_cache.cpp).
Result<Statement> parse_cache_index(Parser& p);
Result<Statement> parse_load_index(Parser& p);
// HANDLER table OPEN | READ | CLOSE (handler.cpp).
Result<Statement> parse_handler_statement(Parser& p);
// RENAME USER ... TO ..., RENAME TABLE[S] ... TO ... (rename.cpp).
Result<Statement> parse_rename_statement(Parser& p);

// ---- replication clauses (replication_clauses.cpp) -----------------------------
Result<std::optional<ReplicaThreadOption>> parse_replica_thread_option(Parser& p);
Result<List<ReplicaThreadOption>> parse_replica_thread_list(Parser& p);
// After STOP REPLICA / START REPLICA; `start` is the first word's span.
Result<ReplicationStatement> parse_stop_replica_tail(Parser& p, Span start);
Result<ReplicationStatement> parse_start_replica_tail(Parser& p, Span start);
Result<RewriteDbPair> parse_rewrite_db_pair(Parser& p);
Result<Literal> parse_server_id_item(Parser& p);
Result<Literal> parse_wildcard_pattern_item(Parser& p);
Result<ReplicaUntilCondition> parse_replica_until_condition(Parser& p, bool leading);
// word = 'string'; none when the word is not there.
Result<std::optional<Literal>> parse_replica_connection_option(Parser& p, SpelledWord word);
// After CHANGE REPLICATION SOURCE TO / CHANGE REPLICATION FILTER
// (change_replication.cpp); `start` is CHANGE's span.
Result<ReplicationStatement> parse_change_replication_source(Parser& p, Span start);
Result<ReplicationStatement> parse_change_replication_filter(Parser& p, Span start);
// START | STOP REPLICA, START | STOP GROUP_REPLICATION, CHANGE REPLICATION.
Result<Statement> parse_replication_statement(Parser& p);

// ---- COPY (copy.cpp, copy_options.cpp) ------------------------------------------
// The COPY statement of duckdb and postgres.
Result<Statement> parse_copy_statement(Parser& p);
// COPY of lenient: the stage form COPY INTO ... when INTO follows COPY, else
// the table-or-query form (copy_into.cpp).
Result<Statement> parse_copy(Parser& p);
Result<Statement> parse_copy_into_statement(Parser& p);
// Snowflake's COPY: only COPY INTO, whose nested option lists read pairs
// while they follow and then require their `)`.
Result<Statement> parse_snowflake_copy_into(Parser& p);
// One option value: *, ( values ), a signed or plain number, a string, a word.
Result<CopyOptionValue> parse_copy_option_value(Parser& p);
// A string value of an unparenthesized option.
Result<CopyOptionValue> parse_copy_string_option_value(Parser& p);
// [USING] DELIMITERS 'x'; none otherwise.
Result<std::optional<Literal>> parse_copy_legacy_delimiters(Parser& p);
// ( name [value], ... ) or the unparenthesized option words; reports whether
// the list was parenthesized. `close_phrase` is the missing-`)` phrase.
struct CopyOptionList {
  bool parenthesized;
  List<CopyOption> options;
};
Result<CopyOptionList> parse_copy_option_list(Parser& p, ExpectedText close_phrase);
// [WITH] and the option list, closed with the COPY phrase.
Result<CopyOptionList> parse_copy_options(Parser& p);
// One `name [value]` item of a parenthesized list.
Result<CopyOption> parse_copy_option(Parser& p);
// One `NAME = value` pair of COPY INTO; nested `( NAME = ... )` lists recurse,
// one recursion level each.
Result<CopyOption> parse_copy_into_option(Parser& p);
Result<CopyOption> parse_snowflake_copy_into_option(Parser& p);
// `name =` starts a COPY INTO option.
Result<bool> peek_is_copy_into_option(Parser& p);
// WHERE condition after COPY; only COPY table FROM has one.
Result<std::optional<Expr>> parse_copy_where_filter(Parser& p, CopyDirection direction, bool source_is_table);

// ---- PREPARE, EXECUTE, DEALLOCATE (prepared.cpp) ---------------------------------
Result<Statement> parse_prepare(Parser& p);
Result<Statement> parse_execute(Parser& p);
// After the word EXECUTE; `start` is where the EXECUTE construct began.
Result<ExecuteStatement> parse_execute_body(Parser& p, Span start);
Result<Statement> parse_deallocate(Parser& p);

// ---- database attachment and extensions (attach.cpp) -----------------------------
Result<Statement> parse_use(Parser& p);
Result<Statement> parse_load(Parser& p);
Result<Statement> parse_attach(Parser& p);
Result<Statement> parse_detach(Parser& p);
Result<Statement> parse_export_database(Parser& p);
Result<Statement> parse_import_database(Parser& p);

// ---- PRAGMA, CALL, DO (pragma_call_do.cpp) ---------------------------------------
// The value read by `value_parser` (the dialect's SET value).
Result<Statement> parse_pragma_with(Parser& p, Result<SetParameterValue> (*value_parser)(Parser&));
Result<Statement> parse_pragma(Parser& p);  // with the shared SET value
Result<Statement> parse_call(Parser& p);
Result<Statement> parse_do_block(Parser& p);

// ---- server administration (server_admin.cpp, clone.cpp) -------------------------
Result<Statement> parse_restart(Parser& p);
Result<Statement> parse_shutdown(Parser& p);
Result<Statement> parse_kill(Parser& p);
Result<Statement> parse_help(Parser& p);
Result<Statement> parse_clone(Parser& p);
Result<Statement> parse_purge_binary_logs(Parser& p);
Result<Statement> parse_binlog(Parser& p);
Result<CloneSslMode> parse_clone_ssl_mode(Parser& p);
Result<CloneDataDirectory> parse_clone_data_directory(Parser& p);

// Statement n, payload n + 1, both spanning `start` to the last token: the
// numbering of most statements here. (`S` is the statement type, a parameter
// so that this header needs only its declaration.)
template <class Variant, class Payload, class S = Statement>
S finish_statement_first(Parser& p, Span start, Payload payload) {
  Span span = join_spans(start, p.prev_span());
  NodeId statement_id = p.next_node_id();
  payload.meta = Meta{span, p.next_node_id()};
  return S{Variant{box<Payload>(p.arena(), payload), Meta{span, statement_id}}};
}

}  // namespace korvel
