// CHANGE REPLICATION SOURCE TO option, ... and CHANGE REPLICATION FILTER
// rule, ..., each with an optional FOR CHANNEL; called after the words that
// name the form, with the statement's start span.
#include <array>

#include "frontend/parser/access/access.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/utility/utility.h"

namespace korvel {

namespace {

using V = ChangeReplicationSourceOptionValue;

// How an option's value is written.
enum class ValueKind : uint8_t { String, Number, NullableString, Account, ServerIds, PrimaryKeyCheck, AssignGtids };

// One row of the option table, pairing a spelling with the grammar of its value. The row's
// position carries meaning as well, because parse_change_replication_source_option turns the index
// into the option's name.
struct SourceOptionWord {
  SpelledWord word;
  ValueKind kind;
};

// In the order of ReplicationSourceOptionName.
constexpr std::array<SourceOptionWord, 37> SOURCE_OPTIONS = {{
    {"source_bind", ValueKind::String},
    {"source_host", ValueKind::String},
    {"source_user", ValueKind::String},
    {"source_password", ValueKind::String},
    {"source_port", ValueKind::Number},
    {"source_connect_retry", ValueKind::Number},
    {"source_retry_count", ValueKind::Number},
    {"source_delay", ValueKind::Number},
    {"source_heartbeat_period", ValueKind::Number},
    {"source_log_file", ValueKind::String},
    {"source_log_pos", ValueKind::Number},
    {"source_auto_position", ValueKind::Number},
    {"relay_log_file", ValueKind::String},
    {"relay_log_pos", ValueKind::Number},
    {"source_ssl", ValueKind::Number},
    {"source_ssl_ca", ValueKind::String},
    {"source_ssl_capath", ValueKind::String},
    {"source_ssl_cert", ValueKind::String},
    {"source_ssl_cipher", ValueKind::String},
    {"source_ssl_key", ValueKind::String},
    {"source_ssl_verify_server_cert", ValueKind::Number},
    {"source_ssl_crl", ValueKind::String},
    {"source_ssl_crlpath", ValueKind::String},
    {"source_tls_version", ValueKind::String},
    {"source_tls_ciphersuites", ValueKind::NullableString},
    {"source_public_key_path", ValueKind::String},
    {"get_source_public_key", ValueKind::Number},
    {"network_namespace", ValueKind::String},
    {"ignore_server_ids", ValueKind::ServerIds},
    {"source_compression_algorithms", ValueKind::String},
    {"source_zstd_compression_level", ValueKind::Number},
    {"privilege_checks_user", ValueKind::Account},
    {"require_row_format", ValueKind::Number},
    {"require_table_primary_key_check", ValueKind::PrimaryKeyCheck},
    {"source_connection_auto_failover", ValueKind::Number},
    {"assign_gtids_to_anonymous_transactions", ValueKind::AssignGtids},
    {"gtid_only", ValueKind::Number},
}};

// The caller supplies the failure text so that each kind of value can describe what it accepts,
// for instance a string or NULL rather than just a string.
Result<Literal> expect_string(Parser& p, ExpectedText expected) {
  std::optional<Literal> s = TRY(p.eat_string_literal());
  if (!s) return Fail(p.error_expected(expected));
  return *s;
}

// user['@'host] of PRIVILEGE_CHECKS_USER.
Result<AccountName> parse_privilege_checks_account(Parser& p) {
  Span start = TRY(p.current_span());
  // The string form is tried first and the identifier is the fallback, which fails if neither
  // fits. `user` is therefore set whenever *user is read below, while `host` may stay empty.
  std::optional<Ident> user = TRY(eat_string_name(p));
  if (!user) user = TRY(parse_identifier_item(p));
  std::optional<Ident> host = TRY(parse_account_host(p));
  return AccountName{AccountName::Account{*user, host, p.finish_meta(start)}};
}

// The caller has already consumed the option name and the `=`, so the Meta built in each case
// starts at the value and not at the option.
Result<V> parse_source_option_value(Parser& p, ValueKind kind) {
  Span start = TRY(p.current_span());
  switch (kind) {
    case ValueKind::String: {
      Literal v = TRY(expect_string(p, expect::STRING_VALUE_AFTER_EQ));
      return V{V::String{v, p.finish_meta(start)}};
    }
    case ValueKind::Number: {
      Literal v = TRY(expect_numeric_literal(p, expect::NUMERIC_VALUE_AFTER_EQ));
      return V{V::Number{v, p.finish_meta(start)}};
    }
    case ValueKind::NullableString: {
      std::optional<Literal> v;
      // NULL is tested before the string and leaves `v` empty. An empty optional thus records a
      // written NULL, while '' is still a present literal.
      if (!TRY(p.eat_contextual_keyword(KW_NULL))) v = TRY(expect_string(p, expect::STRING_VALUE_OR_NULL_AFTER_EQ));
      return V{V::NullableString{v, p.finish_meta(start)}};
    }
    case ValueKind::Account: {
      std::optional<AccountName> account;
      // As with the nullable string, a bare NULL is taken as the absence of an account before any
      // user name is tried.
      if (!TRY(p.eat_contextual_keyword(KW_NULL))) account = TRY(parse_privilege_checks_account(p));
      return V{V::User{account, p.finish_meta(start)}};
    }
    case ValueKind::ServerIds: {
      List<Literal> ids = TRY(paren_comma_list(p, parse_server_id_item));
      return V{V::ServerIds{ids, p.finish_meta(start)}};
    }
    case ValueKind::PrimaryKeyCheck: {
      // Left unset here because each branch below either assigns it or returns a failure, so it
      // has a value when the node is built. A new branch must keep to that.
      PrimaryKeyCheckValue check;
      if (TRY(p.eat_contextual_keyword(KW_ON))) {
        check = PrimaryKeyCheckValue::On;
      } else if (TRY(p.eat_contextual_keyword(KW_OFF))) {
        check = PrimaryKeyCheckValue::Off;
      } else if (TRY(p.eat_contextual_keyword("stream"))) {
        check = PrimaryKeyCheckValue::Stream;
      } else if (TRY(p.eat_contextual_keyword("generate"))) {
        check = PrimaryKeyCheckValue::Generate;
      } else {
        return Fail(p.error_expected(expect::ON_OFF_STREAM_OR_GENERATE));
      }
      return V{V::PrimaryKeyCheck{check, p.finish_meta(start)}};
    }
    case ValueKind::AssignGtids: {
      // OFF and LOCAL carry no literal. Anything else has to be a string, which is stored as Uuid
      // without a check of its shape at this point.
      if (TRY(p.eat_contextual_keyword(KW_OFF))) {
        return V{V::AssignGtids{AssignGtidsValue::Off, std::nullopt, p.finish_meta(start)}};
      }
      if (TRY(p.eat_contextual_keyword(KW_LOCAL))) {
        return V{V::AssignGtids{AssignGtidsValue::Local, std::nullopt, p.finish_meta(start)}};
      }
      Literal uuid =
          TRY(expect_string(p, expect::OFF_LOCAL_OR_UUID_STRING));
      return V{V::AssignGtids{AssignGtidsValue::Uuid, uuid, p.finish_meta(start)}};
    }
  }
  // Each enumerator's case returns, so control gets here only for a kind outside the enum. A new
  // ValueKind without a case of its own would also end up here and fail on every input.
  return Fail(p.error_expected(expect::STRING_VALUE_AFTER_EQ));
}

Result<ChangeReplicationSourceOption> parse_change_replication_source_option(Parser& p) {
  Span start = TRY(p.current_span());
  // The token is only peeked, so the loop can compare it with row after row, ignoring case, and
  // nothing is consumed if none matches.
  Token t = TRY(p.peek());
  for (size_t i = 0; i < SOURCE_OPTIONS.size(); ++i) {
    if (!p.token_text_eq_ignore_case(t, SOURCE_OPTIONS[i].word)) continue;
    TRY(p.bump_peeked());
    // A matching name commits the parser: the word is already consumed, so a missing `=` is an
    // error and no further row is tried.
    if (!TRY(p.eat_op(OperatorKind::Eq))) {
      return Fail(p.error_expected(expect::EQ_AFTER_CHANGE_REPLICATION_SOURCE_OPTION));
    }
    V value = TRY(parse_source_option_value(p, SOURCE_OPTIONS[i].kind));
    // The index is the enum value: source_bind is row 0 and source_port is row 4. Moving a row
    // without moving its enumerator still compiles, but gives the option another name.
    return ChangeReplicationSourceOption{static_cast<ReplicationSourceOptionName>(i), value, p.finish_meta(start)};
  }
  return Fail(p.error_expected(expect::CHANGE_REPLICATION_SOURCE_TO_OPTION_NAME));
}

// db.table: exactly two parts.
Result<ObjectName> parse_filter_table_name(Parser& p) {
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  // Both t and a.b.c are refused, so the table rules hold only two-part names.
  if (name.size() != 2) {
    return Fail(p.error_expected(expect::SCHEMA_QUALIFIED_DB_DOT_TABLE_NAME));
  }
  return name;
}

Result<ReplicationFilterRule> parse_replication_filter_rule(Parser& p) {
  using R = ReplicationFilterRule;
  // Taken before the rule word, so each rule's Meta covers the word, the `=` and the list.
  Span start = TRY(p.current_span());
  // There are three outcomes: false when the word does not match, true when both the word and its
  // `=` are consumed, and a failure when the word stands without `=`. The TRY at each call passes
  // that failure on, so a half-written rule is not tested against the remaining words.
  auto rule_word = [&p](SpelledWord word, ExpectedText after) -> Result<bool> {
    if (!TRY(p.eat_contextual_keyword(word))) return false;
    if (!TRY(p.eat_op(OperatorKind::Eq))) return Fail(p.error_expected(after));
    return true;
  };
  if (TRY(rule_word("replicate_do_db", expect::EQ_AFTER_REPLICATE_DO_DB))) {
    List<Ident> dbs = TRY(paren_comma_list(p, parse_identifier_item));
    return R{R::DoDb{dbs, p.finish_meta(start)}};
  }
  if (TRY(rule_word("replicate_ignore_db", expect::EQ_AFTER_REPLICATE_IGNORE_DB))) {
    List<Ident> dbs = TRY(paren_comma_list(p, parse_identifier_item));
    return R{R::IgnoreDb{dbs, p.finish_meta(start)}};
  }
  if (TRY(rule_word("replicate_do_table", expect::EQ_AFTER_REPLICATE_DO_TABLE))) {
    List<ObjectName> tables = TRY(paren_comma_list(p, parse_filter_table_name));
    return R{R::DoTable{tables, p.finish_meta(start)}};
  }
  if (TRY(rule_word("replicate_ignore_table", expect::EQ_AFTER_REPLICATE_IGNORE_TABLE))) {
    List<ObjectName> tables = TRY(paren_comma_list(p, parse_filter_table_name));
    return R{R::IgnoreTable{tables, p.finish_meta(start)}};
  }
  // The two WILD rules take patterns instead of names, so the two-part check of
  // parse_filter_table_name does not apply to them.
  if (TRY(rule_word("replicate_wild_do_table", expect::EQ_AFTER_REPLICATE_WILD_DO_TABLE))) {
    List<Literal> patterns = TRY(paren_comma_list(p, parse_wildcard_pattern_item));
    return R{R::WildDoTable{patterns, p.finish_meta(start)}};
  }
  if (TRY(rule_word("replicate_wild_ignore_table", expect::EQ_AFTER_REPLICATE_WILD_IGNORE_TABLE))) {
    List<Literal> patterns = TRY(paren_comma_list(p, parse_wildcard_pattern_item));
    return R{R::WildIgnoreTable{patterns, p.finish_meta(start)}};
  }
  if (TRY(rule_word("replicate_rewrite_db", expect::EQ_AFTER_REPLICATE_REWRITE_DB))) {
    List<RewriteDbPair> pairs = TRY(paren_comma_list(p, parse_rewrite_db_pair));
    return R{R::RewriteDb{pairs, p.finish_meta(start)}};
  }
  // Reached only when every rule_word call returned false, so the word that matched no rule is
  // still the current token.
  return Fail(p.error_expected(expect::CHANGE_REPLICATION_FILTER_RULE_NAME));
}

}  // namespace

// `start` comes from the caller, so the node's span reaches back over words consumed before this
// call. The channel is read once, after the comma list has ended, and so belongs to the whole
// statement rather than to one option. Options stay in written order, and a repeated one is kept
// as a second entry.
Result<ReplicationStatement> parse_change_replication_source(Parser& p, Span start) {
  List<ChangeReplicationSourceOption> options = TRY(comma_list(p, parse_change_replication_source_option));
  std::optional<Literal> channel = TRY(parse_for_channel(p));
  return ReplicationStatement{ReplicationStatement::ChangeSource{options, channel, p.finish_meta(start)}};
}

// Works like parse_change_replication_source with filter rules as the items. Nothing here merges
// rules, so two replicate_do_db rules stay two entries in the list.
Result<ReplicationStatement> parse_change_replication_filter(Parser& p, Span start) {
  List<ReplicationFilterRule> rules = TRY(comma_list(p, parse_replication_filter_rule));
  std::optional<Literal> channel = TRY(parse_for_channel(p));
  return ReplicationStatement{ReplicationStatement::ChangeFilter{rules, channel, p.finish_meta(start)}};
}

}  // namespace korvel
