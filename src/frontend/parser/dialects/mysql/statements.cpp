// The mysql statement rules, in the order its dispatcher tries them, and the
// statements the dispatcher builds itself: DO and a statement that begins
// with WITH. Every other routine is the table's entry for it.
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/grammar/stubs.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/query/query.h"

namespace korvel {

namespace {

template <size_t N>
constexpr std::array<StatementRule, N> part(const StatementRule (&rows)[N]) {
  return std::to_array(rows);
}

Result<Statement> transaction_statement(Parser& p) { return p.g.stmt.transaction_statement(p); }
Result<bool> is_transaction_start(Parser& p) { return p.g.stmt.peek_is_transaction_start(p); }
Result<Statement> replication_statement(Parser& p) { return p.g.stmt.replication_statement(p); }
Result<bool> is_replication_statement(Parser& p) { return p.g.stmt.peek_is_replication_statement(p); }
Result<Statement> session_statement(Parser& p) { return p.g.stmt.session_statement(p); }
Result<bool> is_set_reset_show(Parser& p) { return p.g.stmt.peek_is_set_reset_show(p); }
Result<Statement> grant_revoke(Parser& p) { return p.g.stmt.grant_revoke(p); }
Result<bool> is_grant_or_revoke(Parser& p) { return p.g.stmt.peek_is_grant_or_revoke(p); }
Result<Statement> table_maintenance(Parser& p) { return p.g.stmt.table_maintenance(p); }
Result<bool> is_table_maintenance(Parser& p) { return p.g.stmt.peek_is_table_maintenance(p); }
Result<bool> is_next_table_keyword(Parser& p) { return p.g.stmt.peek_is_next_table_keyword(p); }
Result<bool> is_second_instance(Parser& p) { return p.peek_nth_is_contextual_keyword(1, "instance"); }
Result<Statement> explain(Parser& p) { return p.g.stmt.explain(p); }

// DO item, ...: select items; the Statement takes its id before the
// DoExpressionsStatement it wraps.
Result<Statement> parse_do_expressions(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword("do"));
  List<SelectItem> items = TRY(comma_list(p, [](Parser& q) { return q.g.query.select_item(q); }));
  Span span = join_spans(start, p.prev_span());
  NodeId statement_id = p.next_node_id();
  Box<DoExpressionsStatement> body =
      box<DoExpressionsStatement>(p.arena(), DoExpressionsStatement{items, Meta{span, p.next_node_id()}});
  return Statement{Statement::DoExpressions{body, Meta{span, statement_id}}};
}

constexpr auto HEAD = part({
    {"create", nullptr, &dispatch_create_mysql},
    {"alter", nullptr, &dispatch_alter_mysql},
    {"drop", nullptr, [](Parser& p) { return p.g.stmt.drop(p); }},
    {"truncate", nullptr, [](Parser& p) { return p.g.stmt.truncate(p); }},
    {"insert", nullptr,
     [](Parser& p) -> Result<Statement> { return p.g.stmt.insert(p, TRY(p.current_span()), std::nullopt); }},
    {"update", nullptr,
     [](Parser& p) -> Result<Statement> { return p.g.stmt.update(p, TRY(p.current_span()), std::nullopt); }},
    {"delete", nullptr,
     [](Parser& p) -> Result<Statement> { return p.g.stmt.delete_statement(p, TRY(p.current_span()), std::nullopt); }},
    {"replace", nullptr,
     [](Parser& p) -> Result<Statement> { return p.g.stmt.replace(p, TRY(p.current_span())); }},
    {"with", nullptr, [](Parser& p) { return p.g.stmt.starting_with_with(p); }},
    {"change", &is_replication_statement, &replication_statement},
    {"start", &is_replication_statement, &replication_statement},
    {"stop", &is_replication_statement, &replication_statement},
    {"begin", &is_transaction_start, &transaction_statement},
    {"start", &is_transaction_start, &transaction_statement},
    {"commit", &is_transaction_start, &transaction_statement},
    {"rollback", &is_transaction_start, &transaction_statement},
    {"savepoint", &is_transaction_start, &transaction_statement},
    {"release", &is_transaction_start, &transaction_statement},
    {"set", &is_transaction_start, &transaction_statement},
    {"xa", nullptr, [](Parser& p) { return p.g.stmt.xa_statement(p); }},
});

// SHOW: the table, column, CREATE TABLE, routine-status and other mysql
// forms, then SHOW of a setting; no SHOW FUNCTIONS.
constexpr auto SHOW_AND_ACCESS = part({
    {"show", [](Parser& p) { return p.g.stmt.peek_is_show_tables(p); },
     [](Parser& p) { return p.g.stmt.show_tables(p); }},
    {"show", [](Parser& p) { return p.g.stmt.peek_is_show_columns(p); },
     [](Parser& p) { return p.g.stmt.show_columns(p); }},
    {"show", [](Parser& p) { return p.g.stmt.peek_is_show_create_table(p); },
     [](Parser& p) { return p.g.stmt.show_create_table(p); }},
    {"show", [](Parser& p) { return p.g.stmt.peek_is_show_routine_status(p); },
     [](Parser& p) { return p.g.stmt.show_routine_status(p); }},
    {"show", [](Parser& p) { return p.g.stmt.peek_is_mysql_show(p); },
     [](Parser& p) { return p.g.stmt.show_statement(p); }},
    {"set", &is_set_reset_show, &session_statement},
    {"reset", &is_set_reset_show, &session_statement},
    {"show", &is_set_reset_show, &session_statement},
    {"grant", &is_grant_or_revoke, &grant_revoke},
    {"revoke", &is_grant_or_revoke, &grant_revoke},
});

constexpr auto UTILITY = part({
    {"import", [](Parser& p) { return p.peek_nth_is_contextual_keyword(1, "table"); },
     [](Parser& p) { return p.g.stmt.import_table(p); }},
    {"load",
     [](Parser& p) -> Result<bool> {
       return TRY(p.peek_nth_is_contextual_keyword(1, "data")) || TRY(p.peek_nth_is_contextual_keyword(1, "xml"));
     },
     [](Parser& p) { return p.g.stmt.load_data(p); }},
    {"cache", nullptr, [](Parser& p) { return p.g.stmt.cache_index(p); }},
    {"load", [](Parser& p) { return p.peek_nth_is_keyword(1, KW_INDEX); },
     [](Parser& p) { return p.g.stmt.load_index(p); }},
    {"analyze", &is_table_maintenance, &table_maintenance},
    {"optimize", &is_table_maintenance, &table_maintenance},
    {"repair", &is_table_maintenance, &table_maintenance},
    {"check", &is_table_maintenance, &table_maintenance},
    {"checksum", &is_table_maintenance, &table_maintenance},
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
    {"do", nullptr, &parse_do_expressions},
    {"lock", &is_next_table_keyword, [](Parser& p) { return p.g.stmt.lock_tables(p); }},
    {"lock", &is_second_instance, [](Parser& p) { return p.g.stmt.lock_instance(p); }},
    {"unlock", &is_next_table_keyword, [](Parser& p) { return p.g.stmt.unlock_tables(p); }},
    {"unlock", &is_second_instance, [](Parser& p) { return p.g.stmt.unlock_instance(p); }},
    {"signal", nullptr, [](Parser& p) { return p.g.stmt.signal(p); }},
    {"resignal", nullptr, [](Parser& p) { return p.g.stmt.resignal(p); }},
    {"get", [](Parser& p) { return p.g.stmt.peek_is_get_diagnostics(p); },
     [](Parser& p) { return p.g.stmt.get_diagnostics(p); }},
    {"explain", nullptr, &explain},
    {"describe", nullptr, &explain},
    {"desc", nullptr, &explain},
});

constexpr auto MYSQL = rule_table(HEAD, SHOW_AND_ACCESS, UTILITY);

constexpr std::string_view AFTER_WITH_EXPECTED =
    "`SELECT`, `TABLE`, `VALUES`, `FROM`, `(`, `INSERT`, `UPDATE`, or `DELETE` after `WITH`";

}  // namespace

constinit const StatementRules MYSQL_STATEMENT_RULES = MYSQL.list();

Result<Statement> parse_statement_starting_with_with_mysql(Parser& p) {
  Span first = TRY(p.current_span());
  std::optional<With> with = TRY(p.g.query.with_clause(p));
  if (!with) internal_fault("parse_statement_starting_with_with is reached only at WITH");
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_INSERT)) return p.g.stmt.insert(p, first, std::move(with));
  if (TRY(p.peek_is_contextual_keyword("update"))) return p.g.stmt.update(p, first, std::move(with));
  if (TRY(p.peek_is_contextual_keyword("delete"))) return p.g.stmt.delete_statement(p, first, std::move(with));
  if (t.is_keyword(KW_SELECT) || t.is_keyword(KW_TABLE) || t.is_keyword(KW_VALUES) ||
      t.is_punctuation(PunctuationKind::LParen)) {
    Query q = TRY(p.g.query.core(p, first, std::move(with)));
    Span span = q.meta.span;
    NodeId id = p.next_node_id();
    return Statement{Statement::Query{box<Query>(p.arena(), std::move(q)), Meta{span, id}}};
  }
  return Fail(p.error_expected(AFTER_WITH_EXPECTED));
}

}  // namespace korvel
