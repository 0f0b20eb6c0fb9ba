// The lenient statement dispatcher: one ordered chain of look-ahead tests
// over the leading words; the first row that holds wins, so the order of the
// rows is part of the grammar.
#include "frontend/parser/statement/dispatch.h"

#include "frontend/parser/grammar/grammar.h"

namespace korvel {

Result<Statement> parse_query_statement(Parser& p) {
  Query q = TRY(p.grammar->parse_query(p));
  Span span = q.meta.span;
  NodeId id = p.next_node_id();
  return Statement{Statement::Query{box<Query>(p.arena(), q), Meta{span, id}}};
}

Result<Statement> dispatch_statement_lenient(Parser& p) {
  const Grammar& g = *p.grammar;
  auto word = [&p](std::string_view w) { return p.peek_is_contextual_keyword(w); };
  auto second = [&p](std::string_view w) { return p.peek_nth_is_contextual_keyword(1, w); };
  auto keyword = [&p](KeywordId id) { return p.peek_is_keyword(id); };

  TRY(p.peek());
  if (TRY(keyword(KW_CREATE))) return dispatch_create_lenient(p);
  if (TRY(word("alter"))) return dispatch_alter_lenient(p);
  if (TRY(word("drop"))) return g.parse_drop(p);
  if (TRY(word("truncate"))) return g.parse_truncate(p);
  if (TRY(keyword(KW_INSERT))) return g.parse_insert(p, TRY(p.current_span()), std::nullopt);
  if (TRY(word("update"))) {
    if (TRY(g.peek_is_update_extensions(p))) return g.parse_update_extensions(p);
    return g.parse_update(p, TRY(p.current_span()), std::nullopt);
  }
  if (TRY(word("delete"))) return g.parse_delete(p, TRY(p.current_span()), std::nullopt);
  if (TRY(keyword(KW_MERGE))) return g.parse_merge(p, TRY(p.current_span()), std::nullopt);
  if (TRY(keyword(KW_REPLACE))) return g.parse_replace(p, TRY(p.current_span()));
  if (TRY(keyword(KW_WITH))) return g.parse_statement_starting_with_with(p);
  if (TRY(g.peek_is_replication_statement(p))) return g.parse_replication_statement(p);
  if (TRY(g.peek_is_transaction_start(p))) return g.parse_transaction_statement(p);
  if (TRY(word("xa"))) return g.parse_xa_statement(p);
  if (TRY(word("show"))) {
    if (TRY(g.peek_is_show_tables(p))) return g.parse_show_tables(p);
    if (TRY(g.peek_is_show_columns(p))) return g.parse_show_columns(p);
    if (TRY(g.peek_is_show_create_table(p))) return g.parse_show_create_table(p);
    if (TRY(g.peek_is_show_functions(p))) return g.parse_show_functions(p);
    if (TRY(g.peek_is_show_routine_status(p))) return g.parse_show_routine_status(p);
    if (TRY(g.peek_is_mysql_show(p))) return g.parse_show_statement(p);
  }
  if (TRY(g.peek_is_set_reset_show(p))) return g.parse_session_statement(p);
  if (TRY(g.peek_is_grant_or_revoke(p))) return g.parse_grant_revoke(p);
  if (TRY(word("copy"))) return g.parse_copy(p);
  if (TRY(word("comment"))) return g.parse_comment_on(p);
  if (TRY(word("pragma"))) return g.parse_pragma(p);
  if (TRY(word("attach"))) return g.parse_attach(p);
  if (TRY(word("detach"))) return g.parse_detach(p);
  if (TRY(word("export"))) return g.parse_export_database(p);
  if (TRY(word("import"))) {
    if (TRY(second("table"))) return g.parse_import_table(p);
    return g.parse_import_database(p);
  }
  if (TRY(word("checkpoint")) || (TRY(word("force")) && TRY(second("checkpoint")))) return g.parse_checkpoint(p);
  if (TRY(word("load")) && (TRY(second("data")) || TRY(second("xml")))) return g.parse_load_data(p);
  if (TRY(keyword(KW_CACHE))) return g.parse_cache_index(p);
  if (TRY(keyword(KW_LOAD)) && TRY(p.peek_nth_is_keyword(1, KW_INDEX))) return g.parse_load_index(p);
  if (TRY(word("load"))) return g.parse_load_extension(p);
  if (TRY(word("vacuum"))) return g.parse_vacuum(p);
  if (TRY(word("reindex"))) return g.parse_reindex(p);
  if (TRY(g.peek_is_table_maintenance(p))) return g.parse_table_maintenance(p);
  if (TRY(word("analyze"))) return g.parse_analyze(p);
  if (TRY(word("rename"))) return g.parse_rename(p);
  if (TRY(word("flush"))) return g.parse_flush(p);
  if (TRY(word("purge"))) return g.parse_purge(p);
  if (TRY(keyword(KW_USE))) return g.parse_use(p);
  if (TRY(word("kill"))) return g.parse_kill(p);
  if (TRY(keyword(KW_HANDLER))) return g.parse_handler_statement(p);
  if (TRY(word("install"))) return g.parse_install(p);
  if (TRY(word("uninstall"))) return g.parse_uninstall(p);
  if (TRY(word("shutdown"))) return g.parse_shutdown(p);
  if (TRY(word("restart"))) return g.parse_restart(p);
  if (TRY(word("clone"))) return g.parse_clone(p);
  if (TRY(word("help"))) return g.parse_help(p);
  if (TRY(word("binlog"))) return g.parse_binlog(p);
  if (TRY(word("prepare"))) return g.parse_prepare(p);
  if (TRY(word("execute"))) return g.parse_execute(p);
  if (TRY(word("deallocate"))) return g.parse_deallocate(p);
  if (TRY(word("call"))) return g.parse_call(p);
  if (TRY(word("do"))) return g.parse_do(p);
  if (TRY(word("lock"))) {
    if (TRY(g.peek_is_next_table_keyword(p))) return g.parse_lock_tables(p);
    if (TRY(second("instance"))) return g.parse_lock_instance(p);
  }
  if (TRY(word("unlock"))) {
    if (TRY(g.peek_is_next_table_keyword(p))) return g.parse_unlock_tables(p);
    if (TRY(second("instance"))) return g.parse_unlock_instance(p);
  }
  if (TRY(word("signal"))) return g.parse_signal(p);
  if (TRY(word("resignal"))) return g.parse_resignal(p);
  if (TRY(word("get")) && TRY(g.peek_is_get_diagnostics(p))) return g.parse_get_diagnostics(p);
  if (TRY(keyword(KW_PIVOT))) return g.parse_pivot_statement(p, TRY(p.current_span()), std::nullopt);
  if (TRY(keyword(KW_UNPIVOT))) return g.parse_unpivot_statement(p, TRY(p.current_span()), std::nullopt);
  if (TRY(word("explain")) || TRY(word("describe")) || TRY(word("desc"))) return g.parse_explain(p);
  if (TRY(word("summarize"))) return g.parse_show_ref_statement(p);
  if (TRY(p.peek_is_query_start())) return parse_query_statement(p);
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) return parse_query_statement(p);
  return Fail(p.error_expected("a statement"));
}

}  // namespace korvel
