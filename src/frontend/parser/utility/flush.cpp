// FLUSH [NO_WRITE_TO_BINLOG | LOCAL] { TABLE[S] [names] [WITH READ LOCK | FOR
// EXPORT] | option, ... }.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// A word, then LOGS required.
Result<bool> eat_logs_option(Parser& p, SpelledWord word) {
  // A false result means nothing was consumed, so the caller can go on to its next alternative.
  // Once the word has matched there is no way back, and a missing LOGS is an error: `FLUSH BINARY
  // STATUS` fails at STATUS.
  if (!TRY(p.eat_contextual_keyword(word))) return false;
  TRY_VOID(p.expect_contextual_keyword("logs"));
  return true;
}

// The start span passed in is that of the whole statement, so the Tables target begins at FLUSH
// and not at TABLES.
Result<FlushTarget> parse_flush_tables(Parser& p, Span start) {
  TableKeyword table_keyword = TRY(parse_table_keyword(p)) ? TableKeyword::Tables : TableKeyword::Table;
  Token t = TRY(p.peek());
  List<ObjectName> tables;
  // Table names are optional, so the tokens that can follow an empty list are ruled out before
  // comma_list runs. For `FLUSH TABLES WITH READ LOCK`, WITH would otherwise be handed to the name
  // parser; here the list stays empty and WITH is left for the lock test below.
  if (!t.is_end() && !t.is_punctuation(PunctuationKind::Semicolon) && !p.token_text_eq_ignore_case(t, KW_WITH) &&
      !p.token_text_eq_ignore_case(t, KW_FOR)) {
    tables = TRY(comma_list(p, parse_qualified_name_item));
  }
  std::optional<FlushTablesOption> lock;
  if (TRY(p.eat_contextual_keyword(KW_WITH))) {
    TRY_VOID(p.expect_contextual_keyword(KW_READ));
    TRY_VOID(p.expect_contextual_keyword(KW_LOCK));
    lock = FlushTablesOption::WithReadLock;
  } else if (TRY(p.eat_contextual_keyword(KW_FOR))) {
    TRY_VOID(p.expect_contextual_keyword("export"));
    lock = FlushTablesOption::ForExport;
    // FOR EXPORT needs named tables, while WITH READ LOCK works with or without them. `FLUSH
    // TABLES t FOR EXPORT` passes and `FLUSH TABLES FOR EXPORT` fails.
    if (tables.empty()) return Fail(p.error_expected(expect::TABLE_LIST_BEFORE_FOR_EXPORT));
  }
  return FlushTarget{FlushTarget::Tables{table_keyword, tables, lock, p.finish_meta(start)}};
}

}  // namespace

// Parses one item of the comma list in parse_flush_statement. A test that does not match leaves
// the token alone, so the alternatives can be tried one after another, and only when none fits
// does the item fail. Each option's span starts at its own first word.
Result<FlushOption> parse_flush_option(Parser& p) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_PRIVILEGES))) return FlushOption{FlushOption::Privileges{p.finish_meta(start)}};
  if (TRY(p.eat_contextual_keyword("status"))) return FlushOption{FlushOption::Status{p.finish_meta(start)}};
  if (TRY(p.eat_contextual_keyword("user_resources"))) {
    return FlushOption{FlushOption::UserResources{p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword("optimizer_costs"))) {
    return FlushOption{FlushOption::OptimizerCosts{p.finish_meta(start)}};
  }
  if (TRY(eat_logs_option(p, KW_BINARY))) return FlushOption{FlushOption::BinaryLogs{p.finish_meta(start)}};
  if (TRY(eat_logs_option(p, "engine"))) return FlushOption{FlushOption::EngineLogs{p.finish_meta(start)}};
  if (TRY(eat_logs_option(p, KW_ERROR))) return FlushOption{FlushOption::ErrorLogs{p.finish_meta(start)}};
  if (TRY(eat_logs_option(p, KW_GENERAL))) return FlushOption{FlushOption::GeneralLogs{p.finish_meta(start)}};
  if (TRY(eat_logs_option(p, "slow"))) return FlushOption{FlushOption::SlowLogs{p.finish_meta(start)}};
  if (TRY(eat_logs_option(p, "relay"))) {
    // RELAY LOGS is the only option with an argument, an optional channel, which has to be read
    // before the node's span is closed.
    std::optional<Literal> channel = TRY(parse_for_channel(p));
    return FlushOption{FlushOption::RelayLogs{channel, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword("logs"))) return FlushOption{FlushOption::Logs{p.finish_meta(start)}};
  return Fail(p.error_expected(expect::FLUSH_TARGET_KEYWORD));
}

Result<Statement> parse_flush_statement(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword("flush"));
  std::optional<BinlogSuppression> no_write_to_binlog = TRY(parse_binlog_suppression(p));
  std::optional<FlushTarget> target;
  // TABLE or TABLES is only peeked, because parse_flush_tables reads the word itself to record its
  // spelling. The two forms do not mix: parse_flush_option knows no TABLES, so `FLUSH STATUS,
  // TABLES` is refused.
  if (TRY(p.peek_is_contextual_keyword(KW_TABLE)) || TRY(p.peek_is_contextual_keyword(KW_TABLES))) {
    target = TRY(parse_flush_tables(p, start));
  } else {
    List<FlushOption> options = TRY(comma_list(p, parse_flush_option));
    target = FlushTarget{FlushTarget::Options{options, p.finish_meta(start)}};
  }
  // Both branches above assign target, so the dereference has a value by this point.
  return finish_statement_first<Statement::Flush>(p, start, FlushStatement{no_write_to_binlog, *target, Meta{}});
}

}  // namespace korvel
