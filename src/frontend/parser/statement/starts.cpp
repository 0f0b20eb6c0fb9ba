/*
 * Compares the spelling of the next few tokens with fixed word lists and answers yes or no. The
 * tests share a helper that fetches one token by its distance, where 0 is the current token, and
 * longer phrases chain such calls at growing distances. Tests that begin at distance 1 ignore the
 * current word, so their caller must have recognised it first. Some openings satisfy two tests,
 * which makes the order of asking matter. A token that cannot be read leaves through TRY as an
 * error, which is distinct from a plain false.
 */
#include "frontend/parser/statement/starts.h"

#include <array>
#include <initializer_list>
#include <string_view>

namespace korvel {

namespace {

// Whether the token n places ahead is one of the words (by spelling).
Result<bool> nth_is_any(Parser& p, uint64_t n, std::initializer_list<SpelledWord> words) {
  Token t = TRY(p.peek_nth(n));
  for (SpelledWord w : words) {
    if (p.token_text_eq_ignore_case(t, w)) return true;
  }
  return false;
}

}  // namespace

Result<bool> peek_show_modifier(Parser& p, uint64_t n) { return nth_is_any(p, n, {"extended", KW_FULL, KW_ALL}); }

Result<bool> peek_show_extended_full(Parser& p, uint64_t n) { return nth_is_any(p, n, {"extended", KW_FULL}); }

Result<bool> peek_show_columns_fields(Parser& p, uint64_t n) { return nth_is_any(p, n, {KW_COLUMNS, "fields"}); }

// The token at distance 2 decides: `extensions` counts only before the end, `(` or `;`. `UPDATE
// extensions SET a = 1` gives false, so a table of that name can still be updated.
Result<bool> peek_is_update_extensions(Parser& p) {
  if (!TRY(p.peek_nth_is_contextual_keyword(1, "extensions"))) return false;
  Token t = TRY(p.peek_nth(2));
  return t.is_end() || t.is_punctuation(PunctuationKind::LParen) || t.is_punctuation(PunctuationKind::Semicolon);
}

// START REPLICA also passes peek_is_transaction_start, which accepts START alone, so a caller that
// uses both must ask this one first. START TRANSACTION gives false here.
Result<bool> peek_is_replication_statement(Parser& p) {
  if (TRY(p.peek_is_contextual_keyword(KW_CHANGE))) return p.peek_nth_is_contextual_keyword(1, "replication");
  if (TRY(p.peek_is_contextual_keyword(KW_START)) || TRY(p.peek_is_contextual_keyword("stop"))) {
    return nth_is_any(p, 1, {KW_REPLICA, "group_replication"});
  }
  return false;
}

Result<bool> peek_is_transaction_start(Parser& p) {
  for (SpelledWord w : SpelledWords{KW_BEGIN, KW_START, KW_COMMIT, KW_ROLLBACK, KW_SAVEPOINT, KW_RELEASE}) {
    if (TRY(p.peek_is_contextual_keyword(w))) return true;
  }
  // SET opens other statements too, so it needs its second word: `SET x = 1` gives false.
  if (TRY(p.peek_is_contextual_keyword(KW_SET))) return p.peek_nth_is_contextual_keyword(1, KW_TRANSACTION);
  return false;
}

Result<bool> peek_is_set_reset_show(Parser& p) { return nth_is_any(p, 0, {KW_SET, KW_RESET, KW_SHOW}); }

Result<bool> peek_is_grant_or_revoke(Parser& p) { return nth_is_any(p, 0, {KW_GRANT, KW_REVOKE}); }

Result<bool> peek_is_next_table_keyword(Parser& p) { return nth_is_any(p, 1, {KW_TABLE, KW_TABLES}); }

Result<bool> peek_is_table_maintenance(Parser& p) {
  if (TRY(nth_is_any(p, 0, {KW_ANALYZE, KW_OPTIMIZE, "repair"}))) {
    // NO_WRITE_TO_BINLOG or LOCAL is enough here; the TABLE after it is left for the statement's
    // own routine to check.
    return nth_is_any(p, 1, {KW_TABLE, KW_TABLES, KW_NO_WRITE_TO_BINLOG, KW_LOCAL});
  }
  if (TRY(nth_is_any(p, 0, {KW_CHECK, "checksum"}))) return peek_is_next_table_keyword(p);
  return false;
}

Result<bool> peek_is_get_diagnostics(Parser& p) { return nth_is_any(p, 1, {KW_DIAGNOSTICS, KW_CURRENT, "stacked"}); }

// Allows up to two modifiers before TABLES, in either order. For SHOW EXTENDED FULL TABLES,
// distances 1 and 2 hold modifiers and distance 3 settles it.
Result<bool> peek_is_show_tables(Parser& p) {
  if (TRY(nth_is_any(p, 1, {KW_TABLES}))) return true;
  if (!TRY(peek_show_modifier(p, 1))) return false;
  if (TRY(nth_is_any(p, 2, {KW_TABLES}))) return true;
  if (!TRY(peek_show_modifier(p, 2))) return false;
  return nth_is_any(p, 3, {KW_TABLES});
}

// Climbs like peek_is_show_tables but without ALL as a modifier, so SHOW ALL COLUMNS gives false.
Result<bool> peek_is_show_columns(Parser& p) {
  if (TRY(peek_show_columns_fields(p, 1))) return true;
  if (!TRY(peek_show_extended_full(p, 1))) return false;
  if (TRY(peek_show_columns_fields(p, 2))) return true;
  if (!TRY(peek_show_extended_full(p, 2))) return false;
  return peek_show_columns_fields(p, 3);
}

Result<bool> peek_is_show_create_table(Parser& p) {
  if (!TRY(nth_is_any(p, 1, {KW_CREATE}))) return false;
  return nth_is_any(p, 2, {KW_TABLE});
}

Result<bool> peek_is_show_functions(Parser& p) {
  if (TRY(nth_is_any(p, 1, {KW_FUNCTIONS}))) return true;
  if (!TRY(nth_is_any(p, 1, {KW_USER, KW_SYSTEM, KW_ALL}))) return false;
  return nth_is_any(p, 2, {KW_FUNCTIONS});
}

Result<bool> peek_is_show_routine_status(Parser& p) {
  if (!TRY(nth_is_any(p, 1, {KW_FUNCTION, KW_PROCEDURE}))) return false;
  return nth_is_any(p, 2, {"status"});
}

namespace {

// Words that settle the question alone, straight after SHOW. CREATE is among them, so SHOW CREATE
// TABLE matches here as well as in peek_is_show_create_table.
constexpr std::array<SpelledWord, 30> SHOW_WORDS = {
    KW_DATABASES, KW_SCHEMAS, KW_COLLATION, "CHARSET",  KW_CHARACTER,  "STATUS",  "VARIABLES", "EVENTS",
    "TRIGGERS",   "PLUGINS",  "ENGINES",    "ENGINE",   KW_PRIVILEGES, "PROFILE", "PROFILES",  "PROCESSLIST",
    KW_REPLICA,   "REPLICAS", KW_INDEX,     KW_INDEXES, KW_KEYS,       "GRANTS",  "WARNINGS",  "ERRORS",
    KW_COUNT,     KW_CREATE,  KW_BINARY,    "BINLOG",   "RELAYLOG",    KW_OPEN,
};

}  // namespace

Result<bool> peek_is_mysql_show(Parser& p) {
  Token t = TRY(p.peek_nth(1));
  for (SpelledWord w : SHOW_WORDS) {
    if (p.token_text_eq_ignore_case(t, w)) return true;
  }
  // From here the first word is not enough. Once it matches, the second word gives the final
  // answer and later groups are not tried: SHOW TABLE STATUS is true, SHOW TABLE t is false.
  if (TRY(nth_is_any(p, 1, {KW_TABLE}))) return nth_is_any(p, 2, {"status"});
  if (TRY(nth_is_any(p, 1, {KW_GLOBAL, KW_SESSION, KW_LOCAL}))) return nth_is_any(p, 2, {"status", "variables"});
  if (TRY(nth_is_any(p, 1, {KW_FULL}))) return nth_is_any(p, 2, {"triggers", "processlist"});
  if (TRY(nth_is_any(p, 1, {KW_STORAGE}))) return nth_is_any(p, 2, {"engines"});
  if (TRY(nth_is_any(p, 1, {"extended"}))) return nth_is_any(p, 2, {KW_INDEX, KW_INDEXES, KW_KEYS});
  if (TRY(nth_is_any(p, 1, {KW_PROCEDURE, KW_FUNCTION}))) return nth_is_any(p, 2, {"code"});
  return false;
}

}  // namespace korvel
