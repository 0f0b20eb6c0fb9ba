// Clauses of the replication statements: replica thread options, the bodies
// of START REPLICA and STOP REPLICA, UNTIL conditions, connection options,
// and the items of the REPLICATE_REWRITE_DB, IGNORE_SERVER_IDS and wildcard
// pattern lists.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/utility/utility.h"

namespace korvel {

namespace {

// `=` (else `after_word`), then a string (else `expected`).
Result<Literal> parse_equals_string(Parser& p, ExpectedText after_word, ExpectedText expected) {
  // The equals sign and the value are checked separately, so `USER 'u'` reports `after_word` and
  // `USER = 5` reports `expected`.
  if (!TRY(p.eat_op(OperatorKind::Eq))) return Fail(p.error_expected(after_word));
  std::optional<Literal> value = TRY(p.eat_string_literal());
  if (!value) return Fail(p.error_expected(expected));
  return *value;
}

// Numeric counterpart of parse_equals_string. The equals sign is checked here, and a missing
// number is reported through expect_numeric_literal with `expected`.
Result<Literal> parse_equals_number(Parser& p, ExpectedText after_word, ExpectedText expected) {
  if (!TRY(p.eat_op(OperatorKind::Eq))) return Fail(p.error_expected(after_word));
  return expect_numeric_literal(p, expected);
}

}  // namespace

// Tries the thread words in turn and returns an empty optional, with nothing consumed, when none
// matches. That lets the list parser treat a missing first thread differently from one missing
// after a comma.
Result<std::optional<ReplicaThreadOption>> parse_replica_thread_option(Parser& p) {
  using R = std::optional<ReplicaThreadOption>;
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword("sql_thread"))) {
    return R(ReplicaThreadOption{ReplicaThreadOption::Sql{p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword("io_thread"))) {
    return R(ReplicaThreadOption{ReplicaThreadOption::Io{ReplicaIoThreadSpelling::Io, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword("relay_thread"))) {
    // RELAY_THREAD and IO_THREAD produce the same Io variant; the spelling field alone keeps the
    // written word.
    return R(ReplicaThreadOption{ReplicaThreadOption::Io{ReplicaIoThreadSpelling::Relay, p.finish_meta(start)}});
  }
  return R();
}

Result<List<ReplicaThreadOption>> parse_replica_thread_list(Parser& p) {
  ListBuilder<ReplicaThreadOption, 2> threads(p.arena());
  std::optional<ReplicaThreadOption> first = TRY(parse_replica_thread_option(p));
  // No thread word is valid and gives an empty list, as in a bare `START REPLICA`.
  if (!first) return threads.finish();
  threads.push(*first);
  while (TRY(p.eat_punct(PunctuationKind::Comma))) {
    std::optional<ReplicaThreadOption> next = TRY(parse_replica_thread_option(p));
    // A comma promises another thread, so `SQL_THREAD,` followed by anything else is an error, not
    // the end of the list.
    if (!next) return Fail(p.error_expected(expect::SQL_THREAD_IO_THREAD_OR_RELAY_THREAD_AFTER_COMMA));
    threads.push(*next);
  }
  return threads.finish();
}

// Parses one UNTIL condition. `leading` is true for the first condition and opens the full set;
// later ones are limited to the four log file and position forms.
Result<ReplicaUntilCondition> parse_replica_until_condition(Parser& p, bool leading) {
  using C = ReplicaUntilCondition;
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword("source_log_file"))) {
    Literal v = TRY(parse_equals_string(p, expect::EQ_AFTER_SOURCE_LOG_FILE, expect::LOG_FILE_NAME_AFTER_EQ));
    return C{C::SourceLogFile{v, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword("source_log_pos"))) {
    Literal v = TRY(parse_equals_number(p, expect::EQ_AFTER_SOURCE_LOG_POS, expect::LOG_POSITION_AFTER_EQ));
    return C{C::SourceLogPos{v, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword("relay_log_file"))) {
    Literal v = TRY(parse_equals_string(p, expect::EQ_AFTER_RELAY_LOG_FILE, expect::RELAY_LOG_FILE_NAME_AFTER_EQ));
    return C{C::RelayLogFile{v, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword("relay_log_pos"))) {
    Literal v = TRY(parse_equals_number(p, expect::EQ_AFTER_RELAY_LOG_POS, expect::RELAY_LOG_POSITION_AFTER_EQ));
    return C{C::RelayLogPos{v, p.finish_meta(start)}};
  }
  // This gate must stay between the two groups. `UNTIL SQL_AFTER_GTIDS = 'g', RELAY_LOG_POS = 4`
  // passes, but with the two swapped, SQL_AFTER_GTIDS is no longer leading and fails here.
  if (!leading) {
    return Fail(p.error_expected(
        expect::LOG_FILE_POSITION_UNTIL_CONDITION));
  }
  if (TRY(p.eat_contextual_keyword("sql_before_gtids"))) {
    Literal v = TRY(parse_equals_string(p, expect::EQ_AFTER_SQL_BEFORE_GTIDS, expect::GTID_SET_AFTER_EQ));
    return C{C::SqlBeforeGtids{v, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword("sql_after_gtids"))) {
    Literal v = TRY(parse_equals_string(p, expect::EQ_AFTER_SQL_AFTER_GTIDS, expect::GTID_SET_AFTER_EQ));
    return C{C::SqlAfterGtids{v, p.finish_meta(start)}};
  }
  // The one condition without a value, so no equals sign is looked for.
  if (TRY(p.eat_contextual_keyword("sql_after_mts_gaps"))) return C{C::SqlAfterMtsGaps{p.finish_meta(start)}};
  // Reached only for a leading condition, so this error can offer the full set of forms.
  return Fail(p.error_expected(expect::START_REPLICA_UNTIL_CONDITION));
}

// Returns an empty optional if `word` is not next. Once it matches, the equals sign and string are
// mandatory, so `USER` alone is an error. The callers share one pair of expected texts, whichever
// word was given.
Result<std::optional<Literal>> parse_replica_connection_option(Parser& p, SpelledWord word) {
  if (!TRY(p.eat_contextual_keyword(word))) return std::optional<Literal>();
  return std::optional<Literal>(
      TRY(parse_equals_string(p, expect::EQ_AFTER_START_REPLICA_CONNECTION_OPTION, expect::STRING_VALUE_AFTER_EQ)));
}

// Expects STOP REPLICA to be consumed already, with `start` taken before STOP. Threads are read
// before the channel, and both may be absent.
Result<ReplicationStatement> parse_stop_replica_tail(Parser& p, Span start) {
  List<ReplicaThreadOption> threads = TRY(parse_replica_thread_list(p));
  std::optional<Literal> channel = TRY(parse_for_channel(p));
  return ReplicationStatement{ReplicationStatement::StopReplica{threads, channel, p.finish_meta(start)}};
}

// Expects START REPLICA to be consumed already. The clauses are read in one fixed order: threads,
// UNTIL, connection options, channel. Each is optional, so a bare START REPLICA yields empty lists
// and empty optionals.
Result<ReplicationStatement> parse_start_replica_tail(Parser& p, Span start) {
  List<ReplicaThreadOption> threads = TRY(parse_replica_thread_list(p));
  ListBuilder<ReplicaUntilCondition, 2> until(p.arena());
  if (TRY(p.eat_contextual_keyword(KW_UNTIL))) {
    // UNTIL requires at least one condition. The true applies to this call alone; conditions after
    // a comma pass false.
    until.push(TRY(parse_replica_until_condition(p, true)));
    while (TRY(p.eat_punct(PunctuationKind::Comma))) until.push(TRY(parse_replica_until_condition(p, false)));
  }
  // Each option is tried once, in this order, with no separator between them. `USER = 'u' PASSWORD
  // = 'p'` fills both, but in `PASSWORD = 'p' USER = 'u'` the USER step has already passed, so
  // that word is not read as an option.
  std::optional<Literal> user = TRY(parse_replica_connection_option(p, KW_USER));
  std::optional<Literal> password = TRY(parse_replica_connection_option(p, KW_PASSWORD));
  std::optional<Literal> default_auth = TRY(parse_replica_connection_option(p, "default_auth"));
  std::optional<Literal> plugin_dir = TRY(parse_replica_connection_option(p, "plugin_dir"));
  std::optional<Literal> channel = TRY(parse_for_channel(p));
  // Braced initialisers are evaluated left to right, so the UNTIL list is closed before
  // finish_meta runs.
  return ReplicationStatement{ReplicationStatement::StartReplica{
      threads, until.finish(), user, password, default_auth, plugin_dir, channel, p.finish_meta(start)}};
}

// Reads exactly two names in parentheses, such as `(a, b)`, which gives from a and to b. The inner
// comma belongs to the pair and is consumed here, so it cannot be mistaken for a separator between
// pairs.
Result<RewriteDbPair> parse_rewrite_db_pair(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_REPLICATE_REWRITE_DB_PAIR));
  Ident from = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  TRY_VOID(p.expect_punct(PunctuationKind::Comma, expect::COMMA_BETWEEN_TWO_DATABASES_OF_REWRITE));
  Ident to = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_REPLICATE_REWRITE_DB_PAIR));
  return RewriteDbPair{from, to, p.finish_meta(start)};
}

// Binds the expected text, which leaves a function that takes just the parser, the shape used for
// list items.
Result<Literal> parse_server_id_item(Parser& p) { return expect_numeric_literal(p, expect::SERVER_ID); }

// Accepts one string literal and does not inspect its contents, so wildcard characters are kept as
// written.
Result<Literal> parse_wildcard_pattern_item(Parser& p) {
  std::optional<Literal> pattern = TRY(p.eat_string_literal());
  if (!pattern) return Fail(p.error_expected(expect::WILDCARD_PATTERN_STRING));
  return *pattern;
}

}  // namespace korvel
