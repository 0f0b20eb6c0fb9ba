// Clauses of the replication statements: replica thread options, the bodies
// of START REPLICA and STOP REPLICA, UNTIL conditions, connection options,
// and the items of the REPLICATE_REWRITE_DB, IGNORE_SERVER_IDS and wildcard
// pattern lists.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/utility/utility.h"

namespace korvel {

namespace {

// `=` (else `after_word`), then a string (else `expected`).
Result<Literal> parse_equals_string(Parser& p, std::string_view after_word, std::string_view expected) {
  if (!TRY(p.eat_op(OperatorKind::Eq))) return Fail(p.error_expected(after_word));
  std::optional<Literal> value = TRY(p.eat_string_literal());
  if (!value) return Fail(p.error_expected(expected));
  return *value;
}

Result<Literal> parse_equals_number(Parser& p, std::string_view after_word, std::string_view expected) {
  if (!TRY(p.eat_op(OperatorKind::Eq))) return Fail(p.error_expected(after_word));
  return expect_numeric_literal(p, expected);
}

}  // namespace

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
    return R(ReplicaThreadOption{ReplicaThreadOption::Io{ReplicaIoThreadSpelling::Relay, p.finish_meta(start)}});
  }
  return R();
}

Result<List<ReplicaThreadOption>> parse_replica_thread_list(Parser& p) {
  ListBuilder<ReplicaThreadOption, 2> threads(p.arena());
  std::optional<ReplicaThreadOption> first = TRY(parse_replica_thread_option(p));
  if (!first) return threads.finish();
  threads.push(*first);
  while (TRY(p.eat_punct(PunctuationKind::Comma))) {
    std::optional<ReplicaThreadOption> next = TRY(parse_replica_thread_option(p));
    if (!next) return Fail(p.error_expected("SQL_THREAD, IO_THREAD, or RELAY_THREAD after `,`"));
    threads.push(*next);
  }
  return threads.finish();
}

Result<ReplicaUntilCondition> parse_replica_until_condition(Parser& p, bool leading) {
  using C = ReplicaUntilCondition;
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword("source_log_file"))) {
    Literal v = TRY(parse_equals_string(p, "`=` after SOURCE_LOG_FILE", "a log-file name after `=`"));
    return C{C::SourceLogFile{v, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword("source_log_pos"))) {
    Literal v = TRY(parse_equals_number(p, "`=` after SOURCE_LOG_POS", "a log position after `=`"));
    return C{C::SourceLogPos{v, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword("relay_log_file"))) {
    Literal v = TRY(parse_equals_string(p, "`=` after RELAY_LOG_FILE", "a relay-log file name after `=`"));
    return C{C::RelayLogFile{v, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword("relay_log_pos"))) {
    Literal v = TRY(parse_equals_number(p, "`=` after RELAY_LOG_POS", "a relay-log position after `=`"));
    return C{C::RelayLogPos{v, p.finish_meta(start)}};
  }
  if (!leading) {
    return Fail(p.error_expected(
        "a log-file/position UNTIL condition after `,` (a GTID/gaps condition may only lead the list)"));
  }
  if (TRY(p.eat_contextual_keyword("sql_before_gtids"))) {
    Literal v = TRY(parse_equals_string(p, "`=` after SQL_BEFORE_GTIDS", "a GTID set after `=`"));
    return C{C::SqlBeforeGtids{v, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword("sql_after_gtids"))) {
    Literal v = TRY(parse_equals_string(p, "`=` after SQL_AFTER_GTIDS", "a GTID set after `=`"));
    return C{C::SqlAfterGtids{v, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword("sql_after_mts_gaps"))) return C{C::SqlAfterMtsGaps{p.finish_meta(start)}};
  return Fail(p.error_expected("a START REPLICA UNTIL condition"));
}

Result<std::optional<Literal>> parse_replica_connection_option(Parser& p, std::string_view word) {
  if (!TRY(p.eat_contextual_keyword(word))) return std::optional<Literal>();
  return std::optional<Literal>(
      TRY(parse_equals_string(p, "`=` after a START REPLICA connection option", "a string value after `=`")));
}

Result<ReplicationStatement> parse_stop_replica_tail(Parser& p, Span start) {
  List<ReplicaThreadOption> threads = TRY(parse_replica_thread_list(p));
  std::optional<Literal> channel = TRY(parse_for_channel(p));
  return ReplicationStatement{ReplicationStatement::StopReplica{threads, channel, p.finish_meta(start)}};
}

Result<ReplicationStatement> parse_start_replica_tail(Parser& p, Span start) {
  List<ReplicaThreadOption> threads = TRY(parse_replica_thread_list(p));
  ListBuilder<ReplicaUntilCondition, 2> until(p.arena());
  if (TRY(p.eat_contextual_keyword("until"))) {
    until.push(TRY(parse_replica_until_condition(p, true)));
    while (TRY(p.eat_punct(PunctuationKind::Comma))) until.push(TRY(parse_replica_until_condition(p, false)));
  }
  std::optional<Literal> user = TRY(parse_replica_connection_option(p, "user"));
  std::optional<Literal> password = TRY(parse_replica_connection_option(p, "password"));
  std::optional<Literal> default_auth = TRY(parse_replica_connection_option(p, "default_auth"));
  std::optional<Literal> plugin_dir = TRY(parse_replica_connection_option(p, "plugin_dir"));
  std::optional<Literal> channel = TRY(parse_for_channel(p));
  return ReplicationStatement{ReplicationStatement::StartReplica{
      threads, until.finish(), user, password, default_auth, plugin_dir, channel, p.finish_meta(start)}};
}

Result<RewriteDbPair> parse_rewrite_db_pair(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, "`(` to open a REPLICATE_REWRITE_DB pair"));
  Ident from = TRY(parse_identifier(p, p.features().reserved_identifiers, "an identifier"));
  TRY_VOID(p.expect_punct(PunctuationKind::Comma, "`,` between the two databases of a rewrite pair"));
  Ident to = TRY(parse_identifier(p, p.features().reserved_identifiers, "an identifier"));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, "`)` to close a REPLICATE_REWRITE_DB pair"));
  return RewriteDbPair{from, to, p.finish_meta(start)};
}

Result<Literal> parse_server_id_item(Parser& p) { return expect_numeric_literal(p, "a server id"); }

Result<Literal> parse_wildcard_pattern_item(Parser& p) {
  std::optional<Literal> pattern = TRY(p.eat_string_literal());
  if (!pattern) return Fail(p.error_expected("a wildcard pattern string"));
  return *pattern;
}

}  // namespace korvel
