// Server administration: RESTART, SHUTDOWN, KILL, HELP, PURGE BINARY LOGS
// and BINLOG (CLONE is in clone.cpp).
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

// Parses the server administration statements, each with its own entry point. RESTART and SHUTDOWN
// carry no payload, so they build the Statement directly with finish_meta; the others gather their
// operand and go through finish_statement_first. In every case the start span is taken before the
// leading keyword, so it covers the whole statement.
Result<Statement> parse_restart(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_RESTART));
  return Statement{Statement::Restart{p.finish_meta(start)}};
}

Result<Statement> parse_shutdown(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword("shutdown"));
  return Statement{Statement::Shutdown{p.finish_meta(start)}};
}

Result<Statement> parse_kill(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_KILL));
  // Kept when neither CONNECTION nor QUERY is written, so `KILL 5` stays distinct from `KILL
  // CONNECTION 5`.
  KillTarget target = KillTarget::Unspecified;
  if (TRY(p.eat_contextual_keyword(KW_CONNECTION))) {
    target = KillTarget::Connection;
  } else if (TRY(p.eat_contextual_keyword("query"))) {
    target = KillTarget::Query;
  }
  // The id is a full expression, not just a number, and it is mandatory in all three forms.
  Expr id = TRY(parse_unrestricted_expr(p));
  return finish_statement_first<Statement::Kill>(p, start, KillStatement{target, id, Meta{}});
}

Result<Statement> parse_help(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword("help"));
  std::optional<Ident> topic = TRY(eat_string_name(p));
  // A string topic is tried first, then an identifier. If neither is present this call fails, so
  // `topic` is set by the time it is dereferenced below.
  if (!topic) topic = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  return finish_statement_first<Statement::Help>(p, start, HelpStatement{*topic, Meta{}});
}

Result<Statement> parse_purge_binary_logs(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_PURGE));
  TRY_VOID(p.expect_contextual_keyword(KW_BINARY));
  TRY_VOID(p.expect_contextual_keyword("logs"));
  // Marks where the target begins, after LOGS, so its span covers TO or BEFORE and the operand,
  // while `start` covers the whole statement.
  Span at = TRY(p.current_span());
  PurgeTarget target;
  if (TRY(p.eat_contextual_keyword(KW_TO))) {
    Literal log = TRY(p.expect_string_literal(expect::BINARY_LOG_FILE_NAME_AFTER_PURGE));
    target = PurgeTarget{PurgeTarget::To{log, p.finish_meta(at)}};
  } else {
    // BEFORE is required once TO has not matched, so leaving out both fails here. TO takes a
    // string literal, while BEFORE takes any expression.
    TRY_VOID(p.expect_contextual_keyword(KW_BEFORE));
    Expr datetime = TRY(parse_unrestricted_expr(p));
    target = PurgeTarget{PurgeTarget::Before{datetime, p.finish_meta(at)}};
  }
  return finish_statement_first<Statement::Purge>(p, start, PurgeStatement{target, Meta{}});
}

Result<Statement> parse_binlog(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword("binlog"));
  // The event must be a string literal. Its text is stored as given; nothing is decoded here.
  std::optional<Literal> event = TRY(p.eat_string_literal());
  if (!event) return Fail(p.error_expected(expect::BASE64_EVENT_STRING_AFTER_BINLOG));
  return finish_statement_first<Statement::Binlog>(p, start, BinlogStatement{*event, Meta{}});
}

}  // namespace korvel
