// The lenient grammar: the core form of every routine, and every statement
// of the other dialects' lists.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr DialectGrammar LENIENT_GRAMMAR = [] {
  DialectGrammar g = lenient_table();
  g.stmt.rules = &LENIENT_STATEMENT_RULES;
  // the objects of every CREATE dispatcher
  g.stmt.create_schema = &parse_create_schema;
  g.stmt.create_database = &parse_create_database;
  g.stmt.create_extension = &parse_create_extension;
  g.stmt.create_server = &parse_create_server;
  g.stmt.create_virtual_table = &parse_create_virtual_table;
  g.stmt.create_user = &parse_create_user;
  // the server statements: REPLACE, replication, XA, the server SHOW forms,
  // IMPORT TABLE, LOAD DATA | INDEX, CACHE INDEX, REINDEX, table maintenance,
  // administration, DO, LOCK / UNLOCK, SIGNAL and GET DIAGNOSTICS
  g.stmt.replace = &parse_replace;
  g.stmt.peek_is_replication_statement = &peek_is_replication_statement;
  g.stmt.peek_is_show_columns = &peek_is_show_columns;
  g.stmt.peek_is_show_create_table = &peek_is_show_create_table;
  g.stmt.peek_is_show_functions = &peek_is_show_functions;
  g.stmt.peek_is_show_routine_status = &peek_is_show_routine_status;
  g.stmt.peek_is_show_statement = &peek_is_mysql_show;
  g.stmt.peek_is_table_maintenance = &peek_is_table_maintenance;
  g.stmt.peek_is_next_table_keyword = &peek_is_next_table_keyword;
  g.stmt.peek_is_get_diagnostics = &peek_is_get_diagnostics;
  g.stmt.replication_statement = &parse_replication_statement;
  g.stmt.xa_statement = &parse_xa_statement;
  g.stmt.show_columns = &parse_show_columns;
  g.stmt.show_create_table = &parse_show_create_table;
  g.stmt.show_functions = &parse_show_functions;
  g.stmt.show_routine_status = &parse_show_routine_status;
  g.stmt.show_statement = &parse_show_statement;
  g.stmt.import_table = &parse_import_table;
  g.stmt.load_data = &parse_load_data;
  g.stmt.cache_index = &parse_cache_index;
  g.stmt.load_index = &parse_load_index;
  g.stmt.reindex = &parse_reindex;
  g.stmt.table_maintenance = &parse_table_maintenance;
  g.stmt.rename = &parse_rename_statement;
  g.stmt.flush = &parse_flush_statement;
  g.stmt.purge = &parse_purge_binary_logs;
  g.stmt.kill = &parse_kill;
  g.stmt.handler_statement = &parse_handler_statement;
  g.stmt.install = &parse_install_statement;
  g.stmt.uninstall = &parse_uninstall_statement;
  g.stmt.shutdown = &parse_shutdown;
  g.stmt.restart = &parse_restart;
  g.stmt.clone = &parse_clone;
  g.stmt.help = &parse_help;
  g.stmt.binlog = &parse_binlog;
  g.stmt.do_statement = &parse_do_block;
  g.stmt.lock_tables = &parse_lock_tables;
  g.stmt.lock_instance = &parse_lock_instance;
  g.stmt.unlock_tables = &parse_unlock_tables;
  g.stmt.unlock_instance = &parse_unlock_instance;
  g.stmt.signal = &parse_signal;
  g.stmt.resignal = &parse_resignal;
  g.stmt.get_diagnostics = &parse_get_diagnostics;
  return g;
}();

}  // namespace korvel
