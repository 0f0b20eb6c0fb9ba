// The lenient statement dispatcher: one ordered chain of look-ahead tests
// over the leading words; the first row that holds wins, so the order of the
// rows is part of the grammar.
#include "frontend/parser/statement/dispatch.h"

#include "frontend/parser/grammar/grammar.h"

namespace korvel {

Result<Statement> parse_query_statement(Parser& p) {
  Query q = TRY(p.g.query.parse(p));
  Span span = q.meta.span;
  NodeId id = p.next_node_id();
  return Statement{Statement::Query{box<Query>(p.arena(), q), Meta{span, id}}};
}

Result<Statement> dispatch_statement_lenient(Parser& p) {
  const DialectGrammar& g = p.g;
  auto word = [&p](std::string_view w) { return p.peek_is_contextual_keyword(w); };
  auto second = [&p](std::string_view w) { return p.peek_nth_is_contextual_keyword(1, w); };
  auto keyword = [&p](KeywordId id) { return p.peek_is_keyword(id); };

  TRY(p.peek());
  if (TRY(keyword(KW_CREATE))) return dispatch_create_lenient(p);
  if (TRY(word("alter"))) return dispatch_alter_lenient(p);
  if (TRY(word("drop"))) return g.stmt.drop(p);
  if (TRY(word("truncate"))) return g.stmt.truncate(p);
  if (TRY(keyword(KW_INSERT))) return g.stmt.insert(p, TRY(p.current_span()), std::nullopt);
  if (TRY(word("update"))) {
    if (TRY(g.stmt.peek_is_update_extensions(p))) return g.stmt.update_extensions(p);
    return g.stmt.update(p, TRY(p.current_span()), std::nullopt);
  }
  if (TRY(word("delete"))) return g.stmt.delete_statement(p, TRY(p.current_span()), std::nullopt);
  if (TRY(keyword(KW_MERGE))) return g.stmt.merge(p, TRY(p.current_span()), std::nullopt);
  if (TRY(keyword(KW_REPLACE))) return g.stmt.replace(p, TRY(p.current_span()));
  if (TRY(keyword(KW_WITH))) return g.stmt.starting_with_with(p);
  if (TRY(g.stmt.peek_is_replication_statement(p))) return g.stmt.replication_statement(p);
  if (TRY(g.stmt.peek_is_transaction_start(p))) return g.stmt.transaction_statement(p);
  if (TRY(word("xa"))) return g.stmt.xa_statement(p);
  if (TRY(word("show"))) {
    if (TRY(g.stmt.peek_is_show_tables(p))) return g.stmt.show_tables(p);
    if (TRY(g.stmt.peek_is_show_columns(p))) return g.stmt.show_columns(p);
    if (TRY(g.stmt.peek_is_show_create_table(p))) return g.stmt.show_create_table(p);
    if (TRY(g.stmt.peek_is_show_functions(p))) return g.stmt.show_functions(p);
    if (TRY(g.stmt.peek_is_show_routine_status(p))) return g.stmt.show_routine_status(p);
    if (TRY(g.stmt.peek_is_mysql_show(p))) return g.stmt.show_statement(p);
  }
  if (TRY(g.stmt.peek_is_set_reset_show(p))) return g.stmt.session_statement(p);
  if (TRY(g.stmt.peek_is_grant_or_revoke(p))) return g.stmt.grant_revoke(p);
  if (TRY(word("copy"))) return g.stmt.copy(p);
  if (TRY(word("comment"))) return g.stmt.comment_on(p);
  if (TRY(word("pragma"))) return g.stmt.pragma(p);
  if (TRY(word("attach"))) return g.stmt.attach(p);
  if (TRY(word("detach"))) return g.stmt.detach(p);
  if (TRY(word("export"))) return g.stmt.export_database(p);
  if (TRY(word("import"))) {
    if (TRY(second("table"))) return g.stmt.import_table(p);
    return g.stmt.import_database(p);
  }
  if (TRY(word("checkpoint")) || (TRY(word("force")) && TRY(second("checkpoint")))) return g.stmt.checkpoint(p);
  if (TRY(word("load")) && (TRY(second("data")) || TRY(second("xml")))) return g.stmt.load_data(p);
  if (TRY(keyword(KW_CACHE))) return g.stmt.cache_index(p);
  if (TRY(keyword(KW_LOAD)) && TRY(p.peek_nth_is_keyword(1, KW_INDEX))) return g.stmt.load_index(p);
  if (TRY(word("load"))) return g.stmt.load_extension(p);
  if (TRY(word("vacuum"))) return g.stmt.vacuum(p);
  if (TRY(word("reindex"))) return g.stmt.reindex(p);
  if (TRY(g.stmt.peek_is_table_maintenance(p))) return g.stmt.table_maintenance(p);
  if (TRY(word("analyze"))) return g.stmt.analyze(p);
  if (TRY(word("rename"))) return g.stmt.rename(p);
  if (TRY(word("flush"))) return g.stmt.flush(p);
  if (TRY(word("purge"))) return g.stmt.purge(p);
  if (TRY(keyword(KW_USE))) return g.stmt.use(p);
  if (TRY(word("kill"))) return g.stmt.kill(p);
  if (TRY(keyword(KW_HANDLER))) return g.stmt.handler_statement(p);
  if (TRY(word("install"))) return g.stmt.install(p);
  if (TRY(word("uninstall"))) return g.stmt.uninstall(p);
  if (TRY(word("shutdown"))) return g.stmt.shutdown(p);
  if (TRY(word("restart"))) return g.stmt.restart(p);
  if (TRY(word("clone"))) return g.stmt.clone(p);
  if (TRY(word("help"))) return g.stmt.help(p);
  if (TRY(word("binlog"))) return g.stmt.binlog(p);
  if (TRY(word("prepare"))) return g.stmt.prepare(p);
  if (TRY(word("execute"))) return g.stmt.execute(p);
  if (TRY(word("deallocate"))) return g.stmt.deallocate(p);
  if (TRY(word("call"))) return g.stmt.call(p);
  if (TRY(word("do"))) return g.stmt.do_statement(p);
  if (TRY(word("lock"))) {
    if (TRY(g.stmt.peek_is_next_table_keyword(p))) return g.stmt.lock_tables(p);
    if (TRY(second("instance"))) return g.stmt.lock_instance(p);
  }
  if (TRY(word("unlock"))) {
    if (TRY(g.stmt.peek_is_next_table_keyword(p))) return g.stmt.unlock_tables(p);
    if (TRY(second("instance"))) return g.stmt.unlock_instance(p);
  }
  if (TRY(word("signal"))) return g.stmt.signal(p);
  if (TRY(word("resignal"))) return g.stmt.resignal(p);
  if (TRY(word("get")) && TRY(g.stmt.peek_is_get_diagnostics(p))) return g.stmt.get_diagnostics(p);
  if (TRY(keyword(KW_PIVOT))) return g.stmt.pivot_statement(p, TRY(p.current_span()), std::nullopt);
  if (TRY(keyword(KW_UNPIVOT))) return g.stmt.unpivot_statement(p, TRY(p.current_span()), std::nullopt);
  if (TRY(word("explain")) || TRY(word("describe")) || TRY(word("desc"))) return g.stmt.explain(p);
  if (TRY(word("summarize"))) return g.stmt.show_ref_statement(p);
  if (TRY(p.peek_is_query_start())) return parse_query_statement(p);
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) return parse_query_statement(p);
  return Fail(p.error_expected("a statement"));
}

}  // namespace korvel
