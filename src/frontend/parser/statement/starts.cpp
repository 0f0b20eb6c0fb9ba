#include "frontend/parser/statement/starts.h"

#include <array>
#include <initializer_list>
#include <string_view>

namespace korvel {

namespace {

// Whether the token n places ahead is one of the words (by spelling).
Result<bool> nth_is_any(Parser& p, uint64_t n, std::initializer_list<std::string_view> words) {
  Token t = TRY(p.peek_nth(n));
  for (std::string_view w : words) {
    if (p.token_text_eq_ignore_case(t, w)) return true;
  }
  return false;
}

}  // namespace

Result<bool> peek_show_modifier(Parser& p, uint64_t n) { return nth_is_any(p, n, {"extended", "full", "ALL"}); }

Result<bool> peek_show_extended_full(Parser& p, uint64_t n) { return nth_is_any(p, n, {"extended", "full"}); }

Result<bool> peek_show_columns_fields(Parser& p, uint64_t n) { return nth_is_any(p, n, {"columns", "fields"}); }

Result<bool> peek_is_update_extensions(Parser& p) {
  if (!TRY(p.peek_nth_is_contextual_keyword(1, "extensions"))) return false;
  Token t = TRY(p.peek_nth(2));
  return t.is_end() || t.is_punctuation(PunctuationKind::LParen) || t.is_punctuation(PunctuationKind::Semicolon);
}

Result<bool> peek_is_replication_statement(Parser& p) {
  if (TRY(p.peek_is_contextual_keyword("change"))) return p.peek_nth_is_contextual_keyword(1, "replication");
  if (TRY(p.peek_is_contextual_keyword("start")) || TRY(p.peek_is_contextual_keyword("stop"))) {
    return nth_is_any(p, 1, {"replica", "group_replication"});
  }
  return false;
}

Result<bool> peek_is_transaction_start(Parser& p) {
  for (std::string_view w : {"begin", "start", "commit", "rollback", "savepoint", "release"}) {
    if (TRY(p.peek_is_contextual_keyword(w))) return true;
  }
  if (TRY(p.peek_is_contextual_keyword("set"))) return p.peek_nth_is_contextual_keyword(1, "transaction");
  return false;
}

Result<bool> peek_is_set_reset_show(Parser& p) { return nth_is_any(p, 0, {"set", "reset", "show"}); }

Result<bool> peek_is_grant_or_revoke(Parser& p) { return nth_is_any(p, 0, {"grant", "revoke"}); }

Result<bool> peek_is_next_table_keyword(Parser& p) { return nth_is_any(p, 1, {"table", "tables"}); }

Result<bool> peek_is_table_maintenance(Parser& p) {
  if (TRY(nth_is_any(p, 0, {"analyze", "optimize", "repair"}))) {
    return nth_is_any(p, 1, {"table", "tables", "no_write_to_binlog", "local"});
  }
  if (TRY(nth_is_any(p, 0, {"check", "checksum"}))) return peek_is_next_table_keyword(p);
  return false;
}

Result<bool> peek_is_get_diagnostics(Parser& p) { return nth_is_any(p, 1, {"diagnostics", "current", "stacked"}); }

Result<bool> peek_is_show_tables(Parser& p) {
  if (TRY(nth_is_any(p, 1, {"tables"}))) return true;
  if (!TRY(peek_show_modifier(p, 1))) return false;
  if (TRY(nth_is_any(p, 2, {"tables"}))) return true;
  if (!TRY(peek_show_modifier(p, 2))) return false;
  return nth_is_any(p, 3, {"tables"});
}

Result<bool> peek_is_show_columns(Parser& p) {
  if (TRY(peek_show_columns_fields(p, 1))) return true;
  if (!TRY(peek_show_extended_full(p, 1))) return false;
  if (TRY(peek_show_columns_fields(p, 2))) return true;
  if (!TRY(peek_show_extended_full(p, 2))) return false;
  return peek_show_columns_fields(p, 3);
}

Result<bool> peek_is_show_create_table(Parser& p) {
  if (!TRY(nth_is_any(p, 1, {"create"}))) return false;
  return nth_is_any(p, 2, {"table"});
}

Result<bool> peek_is_show_functions(Parser& p) {
  if (TRY(nth_is_any(p, 1, {"functions"}))) return true;
  if (!TRY(nth_is_any(p, 1, {"user", "system", "all"}))) return false;
  return nth_is_any(p, 2, {"functions"});
}

Result<bool> peek_is_show_routine_status(Parser& p) {
  if (!TRY(nth_is_any(p, 1, {"function", "procedure"}))) return false;
  return nth_is_any(p, 2, {"status"});
}

namespace {

constexpr std::array<std::string_view, 30> SHOW_WORDS = {
    "DATABASES", "SCHEMAS",   "COLLATION", "CHARSET", "CHARACTER",   "STATUS",  "VARIABLES", "EVENTS",
    "TRIGGERS",  "PLUGINS",   "ENGINES",   "ENGINE",  "PRIVILEGES",  "PROFILE", "PROFILES",  "PROCESSLIST",
    "REPLICA",   "REPLICAS",  "INDEX",     "INDEXES", "KEYS",        "GRANTS",  "WARNINGS",  "ERRORS",
    "COUNT",     "CREATE",    "BINARY",    "BINLOG",  "RELAYLOG",    "OPEN",
};

}  // namespace

Result<bool> peek_is_mysql_show(Parser& p) {
  Token t = TRY(p.peek_nth(1));
  for (std::string_view w : SHOW_WORDS) {
    if (p.token_text_eq_ignore_case(t, w)) return true;
  }
  if (TRY(nth_is_any(p, 1, {"table"}))) return nth_is_any(p, 2, {"status"});
  if (TRY(nth_is_any(p, 1, {"global", "session", "local"}))) return nth_is_any(p, 2, {"status", "variables"});
  if (TRY(nth_is_any(p, 1, {"full"}))) return nth_is_any(p, 2, {"triggers", "processlist"});
  if (TRY(nth_is_any(p, 1, {"storage"}))) return nth_is_any(p, 2, {"engines"});
  if (TRY(nth_is_any(p, 1, {"extended"}))) return nth_is_any(p, 2, {"index", "indexes", "keys"});
  if (TRY(nth_is_any(p, 1, {"procedure", "function"}))) return nth_is_any(p, 2, {"code"});
  return false;
}

}  // namespace korvel
