// The replication statements: START and STOP REPLICA, START and STOP
// GROUP_REPLICATION, and CHANGE REPLICATION SOURCE | FILTER.
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// Parses the replication statements by their leading words. parse_replication_statement takes the
// start span, and parse_replication_body chooses among CHANGE, START and STOP, passing that span
// on so that the finished body begins at the first keyword. Group replication is handled here,
// while the replica and CHANGE REPLICATION tails are delegated to other parsers. The body is then
// boxed in the arena and wrapped in a Statement.
Result<std::optional<GroupReplicationOption>> parse_group_replication_option(Parser& p) {
  using O = GroupReplicationOption;
  using R = std::optional<O>;
  Span start = TRY(p.current_span());
  // Reads `= 'string'` after an option word. It takes two texts so that a missing equals sign and
  // a missing string give different errors.
  auto equals_string = [&p](ExpectedText after, ExpectedText expected) -> Result<Literal> {
    if (!TRY(p.eat_op(OperatorKind::Eq))) return Fail(p.error_expected(after));
    std::optional<Literal> value = TRY(p.eat_string_literal());
    if (!value) return Fail(p.error_expected(expected));
    return *value;
  };
  if (TRY(p.eat_contextual_keyword(KW_USER))) {
    Literal v = TRY(equals_string(expect::EQ_AFTER_USER, expect::USER_STRING_AFTER_EQ));
    return R(O{O::User{v, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword(KW_PASSWORD))) {
    Literal v = TRY(equals_string(expect::EQ_AFTER_PASSWORD, expect::PASSWORD_STRING_AFTER_EQ));
    return R(O{O::Password{v, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword("default_auth"))) {
    Literal v = TRY(equals_string(expect::EQ_AFTER_DEFAULT_AUTH, expect::AUTH_PLUGIN_STRING_AFTER_EQ));
    return R(O{O::DefaultAuth{v, p.finish_meta(start)}});
  }
  // No option word matched and nothing was consumed. Whether that is an error is left to the
  // caller.
  return R();
}

Result<ReplicationStatement> parse_group_replication_options(Parser& p, Span start) {
  ListBuilder<GroupReplicationOption, 4> options(p.arena());
  // The first option may be missing, which gives an empty list, but a comma makes the next one
  // mandatory: `USER = 'u',` with nothing after it fails. Order and repeats are not checked, so
  // options are kept as written.
  if (std::optional<GroupReplicationOption> first = TRY(parse_group_replication_option(p))) {
    options.push(*first);
    while (TRY(p.eat_punct(PunctuationKind::Comma))) {
      std::optional<GroupReplicationOption> next = TRY(parse_group_replication_option(p));
      if (!next) return Fail(p.error_expected(expect::USER_PASSWORD_OR_DEFAULT_AUTH_AFTER_COMMA));
      options.push(*next);
    }
  }
  return ReplicationStatement{ReplicationStatement::StartGroupReplication{options.finish(), p.finish_meta(start)}};
}

Result<ReplicationStatement> parse_replication_body(Parser& p, Span start) {
  if (TRY(p.eat_contextual_keyword(KW_CHANGE))) {
    TRY_VOID(p.expect_contextual_keyword("replication"));
    // SOURCE needs a following TO, while FILTER goes straight to its own parser. Both keywords are
    // consumed before the tail parsers run.
    if (TRY(p.eat_contextual_keyword(KW_SOURCE))) {
      TRY_VOID(p.expect_contextual_keyword(KW_TO));
      return parse_change_replication_source(p, start);
    }
    TRY_VOID(p.expect_contextual_keyword(KW_FILTER));
    return parse_change_replication_filter(p, start);
  }
  if (TRY(p.eat_contextual_keyword(KW_START))) {
    // GROUP_REPLICATION is tried before REPLICA is required, so any other word after START fails
    // at the REPLICA check.
    if (TRY(p.eat_contextual_keyword("group_replication"))) return parse_group_replication_options(p, start);
    TRY_VOID(p.expect_contextual_keyword(KW_REPLICA));
    return parse_start_replica_tail(p, start);
  }
  // STOP is the last choice, so a statement that starts with none of the three words fails here.
  TRY_VOID(p.expect_contextual_keyword("stop"));
  if (TRY(p.eat_contextual_keyword("group_replication"))) {
    // STOP GROUP_REPLICATION takes no options; whatever follows is left unread.
    return ReplicationStatement{ReplicationStatement::StopGroupReplication{p.finish_meta(start)}};
  }
  TRY_VOID(p.expect_contextual_keyword(KW_REPLICA));
  return parse_stop_replica_tail(p, start);
}

}  // namespace

Result<Statement> parse_replication_statement(Parser& p) {
  Span start = TRY(p.current_span());
  // The body takes its meta before the Statement does, so the inner node's id comes first. Both
  // use the same start span.
  ReplicationStatement body = TRY(parse_replication_body(p, start));
  Box<ReplicationStatement> payload = box<ReplicationStatement>(p.arena(), body);
  return Statement{Statement::Replication{payload, p.finish_meta(start)}};
}

}  // namespace korvel
