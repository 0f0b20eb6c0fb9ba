// The mysql statement rules, in the order its dispatcher tries them, and the
// statements the dispatcher builds itself: DO and a statement that begins
// with WITH. Every other routine is the table's entry for it.
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/grammar/stubs.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/query/expected_texts.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/statement/rule_rows.h"

namespace korvel {

namespace {

using namespace rule_rows;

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
    {"drop", nullptr, &forward<&F::drop>},
    {"truncate", nullptr, &forward<&F::truncate>},
    {"insert", nullptr, &lead<&F::insert>},
    {"update", nullptr, &lead<&F::update>},
    {"delete", nullptr, &lead<&F::delete_statement>},
    {"replace", nullptr, &spanned<&F::replace>},
    {"with", nullptr, &forward<&F::starting_with_with>},
});
constexpr auto XA = part({
    {"xa", nullptr, &forward<&F::xa_statement>},
});

// SHOW: the table, column, CREATE TABLE, routine-status and other mysql
// forms, then SHOW of a setting; no SHOW FUNCTIONS.
constexpr auto SHOW = part({
    {"show", &when<&F::peek_is_show_tables>, &forward<&F::show_tables>},
    {"show", &when<&F::peek_is_show_columns>, &forward<&F::show_columns>},
    {"show", &when<&F::peek_is_show_create_table>, &forward<&F::show_create_table>},
    {"show", &when<&F::peek_is_show_routine_status>, &forward<&F::show_routine_status>},
    {"show", &when<&F::peek_is_mysql_show>, &forward<&F::show_statement>},
});

constexpr auto LOAD = part({
    {"import", &import_table_next, &forward<&F::import_table>},
    {"load", &load_data_next, &forward<&F::load_data>},
    {"cache", nullptr, &forward<&F::cache_index>},
    {"load", &load_index_next, &forward<&F::load_index>},
});
constexpr auto SERVER = part({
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
    {"do", nullptr, &parse_do_expressions},
    {"lock", &when<&F::peek_is_next_table_keyword>, &forward<&F::lock_tables>},
    {"lock", &instance_next, &forward<&F::lock_instance>},
    {"unlock", &when<&F::peek_is_next_table_keyword>, &forward<&F::unlock_tables>},
    {"unlock", &instance_next, &forward<&F::unlock_instance>},
    {"signal", nullptr, &forward<&F::signal>},
    {"resignal", nullptr, &forward<&F::resignal>},
    {"get", &when<&F::peek_is_get_diagnostics>, &forward<&F::get_diagnostics>},
    {"explain", nullptr, &forward<&F::explain>},
    {"describe", nullptr, &forward<&F::explain>},
    {"desc", nullptr, &forward<&F::explain>},
});

constexpr auto MYSQL = rule_table(HEAD, REPLICATION_RULES, TRANSACTION_RULES, XA, SHOW, SESSION_RULES, ACCESS_RULES,
                                  LOAD, TABLE_MAINTENANCE_RULES, SERVER);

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
