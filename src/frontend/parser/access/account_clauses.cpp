// The clauses of CREATE USER and ALTER USER: authentication (IDENTIFIED ...),
// the ALTER USER tail (REPLACE, RETAIN, DISCARD), the TLS requirement,
// resource limits, password and lock options, and COMMENT / ATTRIBUTE.
// Strings are taken one token each, as written.
#include <array>

#include "frontend/parser/access/access.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/access.h"
#include "frontend/parser/session/session.h"

namespace korvel {

namespace {

// Reads what follows IDENTIFIED when BY does not: WITH is required here, so IDENTIFIED followed by
// neither word fails at this first step. `start` is the span of IDENTIFIED, taken by
// parse_auth_option, so the node covers the whole clause and not just the part from WITH on.
Result<AuthOption> parse_identified_with(Parser& p, Span start) {
  TRY_VOID(p.expect_contextual_keyword(KW_WITH));
  Ident plugin = TRY(parse_name_or_string(p));
  // AS and BY exclude each other, since each branch returns. AS takes one string, kept as its
  // literal.
  if (TRY(p.eat_contextual_keyword(KW_AS))) {
    Literal auth = TRY(p.expect_string_literal(expect::AUTHENTICATION_STRING_AFTER_IDENTIFIED_WITH_AS));
    return AuthOption{AuthOption::PluginAs{plugin, auth, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword(KW_BY))) {
    // RANDOM has to be tried before the string: expect_string_literal would fail on the word.
    // PASSWORD is then mandatory, because RANDOM alone names nothing in this grammar.
    if (TRY(p.eat_contextual_keyword("random"))) {
      TRY_VOID(p.expect_contextual_keyword(KW_PASSWORD));
      return AuthOption{AuthOption::PluginByRandomPassword{plugin, p.finish_meta(start)}};
    }
    Literal password = TRY(p.expect_string_literal(expect::PASSWORD_STRING_AFTER_IDENTIFIED_WITH_BY));
    return AuthOption{AuthOption::PluginByPassword{plugin, password, p.finish_meta(start)}};
  }
  // A plugin with neither AS nor BY is complete. The next word is left for the caller, which may
  // go on to REPLACE, a comma or REQUIRE.
  return AuthOption{AuthOption::Plugin{plugin, p.finish_meta(start)}};
}

// Reads exactly one option and fails when there is none. CIPHER is expected rather than tried, so
// a word that is none of the three is reported against "cipher". Callers that may be at the end of
// the list ask peek_is_tls_option first.
Result<TlsOption> parse_tls_option(Parser& p) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword("subject"))) {
    Literal value = TRY(p.expect_string_literal(expect::SUBJECT_STRING_AFTER_SUBJECT));
    return TlsOption{TlsOption::Subject{value, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword("issuer"))) {
    Literal value = TRY(p.expect_string_literal(expect::ISSUER_STRING_AFTER_ISSUER));
    return TlsOption{TlsOption::Issuer{value, p.finish_meta(start)}};
  }
  TRY_VOID(p.expect_contextual_keyword("cipher"));
  Literal value = TRY(p.expect_string_literal(expect::CIPHER_STRING_AFTER_CIPHER));
  return TlsOption{TlsOption::Cipher{value, p.finish_meta(start)}};
}

// Consumes nothing. Its words must stay the same as those parse_tls_option reads: a word missing
// here would end the list in parse_account_options early, and an extra one would send
// parse_tls_option into an error.
Result<bool> peek_is_tls_option(Parser& p) {
  for (SpelledWord w : SpelledWords{"subject", "issuer", "cipher"}) {
    if (TRY(p.peek_is_contextual_keyword(w))) return true;
  }
  return false;
}

// Gives every limit variant the same function signature, so LIMIT_WORDS can hold a plain function
// pointer for each although the variants are different types.
template <class Variant>
ResourceLimit make_limit(Literal value, Meta meta) {
  return ResourceLimit{Variant{value, meta}};
}

// One row of the table: the word that starts the limit, the expected text passed on for the
// integer after it, and the function that wraps the integer in the matching variant.
struct LimitWord {
  SpelledWord word;
  std::string_view context;
  ResourceLimit (*make)(Literal, Meta);
};
// A new limit needs only a row here, as parse_resource_limit walks the whole table. For
// `max_user_connections 5` the first three rows do not match, the fourth eats the word, and its
// `make` wraps the literal 5 as MaxUserConnections.
constexpr std::array<LimitWord, 4> LIMIT_WORDS{{
    {"max_queries_per_hour", expect::MAX_QUERIES_PER_HOUR_VALUE, &make_limit<ResourceLimit::MaxQueriesPerHour>},
    {"max_updates_per_hour", expect::MAX_UPDATES_PER_HOUR_VALUE, &make_limit<ResourceLimit::MaxUpdatesPerHour>},
    {"max_connections_per_hour", expect::MAX_CONNECTIONS_PER_HOUR_VALUE,
     &make_limit<ResourceLimit::MaxConnectionsPerHour>},
    {"max_user_connections", expect::MAX_USER_CONNECTIONS_VALUE, &make_limit<ResourceLimit::MaxUserConnections>},
}};

// One resource limit, or none (nothing consumed).
Result<std::optional<ResourceLimit>> parse_resource_limit(Parser& p) {
  Span start = TRY(p.current_span());
  for (const LimitWord& w : LIMIT_WORDS) {
    // Eating the word commits to this limit: a missing integer after it is an error, not a reason
    // to try the next row.
    if (!TRY(p.eat_contextual_keyword(w.word))) continue;
    Literal value = TRY(parse_integer_literal(p, w.context));
    return w.make(value, p.finish_meta(start));
  }
  return std::optional<ResourceLimit>();
}

// For options made of words alone. The span is finished in here, so the caller must have eaten the
// option's last word before calling.
template <class Variant>
PasswordLockOption lock_option(Parser& p, Span start) {
  return PasswordLockOption{Variant{p.finish_meta(start)}};
}

// As lock_option, for options that carry a number. The unit, where there is one, must also be
// eaten before the call, which is why parse_days reads DAY itself.
template <class Variant>
PasswordLockOption counted_option(Parser& p, Span start, Literal value) {
  return PasswordLockOption{Variant{value, p.finish_meta(start)}};
}

// An integer, then DAY.
Result<Literal> parse_days(Parser& p, std::string_view context) {
  // Returns the number alone; DAY is checked but not stored, so the options that use this always
  // stand for a count of days.
  Literal days = TRY(parse_integer_literal(p, context));
  TRY_VOID(p.expect_contextual_keyword(KW_DAY));
  return days;
}

// After PASSWORD.
Result<PasswordLockOption> parse_password_option(Parser& p, Span start) {
  using O = PasswordLockOption;
  // For PASSWORD EXPIRE INTERVAL 90 DAY, `start` is the span of PASSWORD, EXPIRE and INTERVAL are
  // eaten here, parse_days reads 90 and DAY, and the result is PasswordExpireInterval holding the
  // literal 90.
  if (TRY(p.eat_contextual_keyword("expire"))) {
    if (TRY(p.eat_contextual_keyword(KW_DEFAULT))) return lock_option<O::PasswordExpireDefault>(p, start);
    if (TRY(p.eat_contextual_keyword("never"))) return lock_option<O::PasswordExpireNever>(p, start);
    if (TRY(p.eat_contextual_keyword(KW_INTERVAL))) {
      Literal days = TRY(parse_days(p, expect::PASSWORD_EXPIRE_INTERVAL_VALUE));
      return counted_option<O::PasswordExpireInterval>(p, start, days);
    }
    // EXPIRE alone is a valid option, so this comes after the longer forms have been tried.
    // HISTORY and REUSE INTERVAL have no such bare form and need DEFAULT or a number.
    return lock_option<O::PasswordExpire>(p, start);
  }
  if (TRY(p.eat_contextual_keyword("history"))) {
    if (TRY(p.eat_contextual_keyword(KW_DEFAULT))) return lock_option<O::PasswordHistoryDefault>(p, start);
    Literal count = TRY(parse_integer_literal(p, expect::PASSWORD_HISTORY_VALUE));
    return counted_option<O::PasswordHistory>(p, start, count);
  }
  if (TRY(p.eat_contextual_keyword("reuse"))) {
    TRY_VOID(p.expect_contextual_keyword(KW_INTERVAL));
    if (TRY(p.eat_contextual_keyword(KW_DEFAULT))) return lock_option<O::PasswordReuseIntervalDefault>(p, start);
    Literal days = TRY(parse_days(p, expect::PASSWORD_REUSE_INTERVAL_VALUE));
    return counted_option<O::PasswordReuseInterval>(p, start, days);
  }
  // REQUIRE CURRENT is the last form left, so its words are expected, not tried. PASSWORD is
  // already consumed, and returning none from here would break the promise of
  // parse_password_lock_option that none means nothing consumed.
  TRY_VOID(p.expect_contextual_keyword(KW_REQUIRE));
  TRY_VOID(p.expect_contextual_keyword(KW_CURRENT));
  if (TRY(p.eat_contextual_keyword(KW_DEFAULT))) return lock_option<O::PasswordRequireCurrentDefault>(p, start);
  if (TRY(p.eat_contextual_keyword("optional"))) return lock_option<O::PasswordRequireCurrentOptional>(p, start);
  return lock_option<O::PasswordRequireCurrent>(p, start);
}

// One password or lock option, or none (nothing consumed).
Result<std::optional<PasswordLockOption>> parse_password_lock_option(Parser& p) {
  using O = PasswordLockOption;
  Span start = TRY(p.current_span());
  // ACCOUNT commits to LOCK or UNLOCK. LOCK is tried and UNLOCK expected, so another word fails as
  // a missing UNLOCK.
  if (TRY(p.eat_contextual_keyword("account"))) {
    if (TRY(p.eat_contextual_keyword(KW_LOCK))) return lock_option<O::AccountLock>(p, start);
    TRY_VOID(p.expect_contextual_keyword(KW_UNLOCK));
    return lock_option<O::AccountUnlock>(p, start);
  }
  if (TRY(p.eat_contextual_keyword("failed_login_attempts"))) {
    Literal count = TRY(parse_integer_literal(p, expect::FAILED_LOGIN_ATTEMPTS_VALUE));
    return counted_option<O::FailedLoginAttempts>(p, start, count);
  }
  if (TRY(p.eat_contextual_keyword("password_lock_time"))) {
    if (TRY(p.eat_contextual_keyword(KW_UNBOUNDED))) return lock_option<O::PasswordLockTimeUnbounded>(p, start);
    // The number stands alone: unlike the EXPIRE and REUSE intervals, no DAY follows it, so
    // parse_days must not be used here.
    Literal days = TRY(parse_integer_literal(p, expect::PASSWORD_LOCK_TIME_VALUE));
    return counted_option<O::PasswordLockTime>(p, start, days);
  }
  if (TRY(p.eat_contextual_keyword(KW_PASSWORD))) return parse_password_option(p, start);
  return std::optional<PasswordLockOption>();
}

}  // namespace

Result<std::optional<AuthOption>> parse_auth_option(Parser& p) {
  Span start = TRY(p.current_span());
  // From here on the clause is committed, and anything malformed after IDENTIFIED is an error
  // instead of an absent clause.
  if (!TRY(p.eat_contextual_keyword("identified"))) return std::optional<AuthOption>();
  if (!TRY(p.eat_contextual_keyword(KW_BY))) return parse_identified_with(p, start);
  if (TRY(p.eat_contextual_keyword("random"))) {
    TRY_VOID(p.expect_contextual_keyword(KW_PASSWORD));
    return AuthOption{AuthOption::RandomPassword{p.finish_meta(start)}};
  }
  Literal password = TRY(p.expect_string_literal(expect::PASSWORD_STRING_AFTER_IDENTIFIED_BY));
  return AuthOption{AuthOption::Password{password, p.finish_meta(start)}};
}

// `start` is where the account name began, so the spec covers the name too. Each part is optional,
// but the order is fixed: authentication, REPLACE, RETAIN CURRENT PASSWORD, DISCARD OLD PASSWORD.
// With none of them the spec is just the account. `u IDENTIFIED BY 'n' REPLACE 'o'` gives auth
// 'n', replace 'o' and both flags false.
Result<AlterUserSpec> parse_alter_user_spec(Parser& p, Span start, AccountName account) {
  std::optional<AuthOption> auth = TRY(parse_auth_option(p));
  std::optional<Literal> replace;
  if (TRY(p.eat_contextual_keyword(KW_REPLACE))) {
    replace = TRY(p.expect_string_literal(expect::CURRENT_PASSWORD_STRING_AFTER_REPLACE));
  }
  bool retain = TRY(p.eat_contextual_keyword("retain"));
  if (retain) {
    TRY_VOID(p.expect_contextual_keyword(KW_CURRENT));
    TRY_VOID(p.expect_contextual_keyword(KW_PASSWORD));
  }
  bool discard = TRY(p.eat_contextual_keyword(KW_DISCARD));
  if (discard) {
    TRY_VOID(p.expect_contextual_keyword(KW_OLD));
    TRY_VOID(p.expect_contextual_keyword(KW_PASSWORD));
  }
  return AlterUserSpec{account, auth, replace, retain, discard, p.finish_meta(start)};
}

// The clauses are read once each in the order of the code, so one written too early or twice is
// not picked up by a later step and stays unread for the caller. An input with none of them
// consumes nothing and returns empty options.
Result<AccountOptions> parse_account_options(Parser& p) {
  AccountOptions options;
  // REQUIRE NONE | SSL | X509 | option [[AND] option] ...
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_REQUIRE))) {
    if (TRY(p.eat_contextual_keyword(KW_NONE))) {
      options.require = TlsRequirement{TlsRequirement::None{p.finish_meta(start)}};
    } else if (TRY(p.eat_contextual_keyword(KW_SSL))) {
      options.require = TlsRequirement{TlsRequirement::Ssl{p.finish_meta(start)}};
    } else if (TRY(p.eat_contextual_keyword("x509"))) {
      options.require = TlsRequirement{TlsRequirement::X509{p.finish_meta(start)}};
    } else {
      // REQUIRE must be followed by something, so the first option is read without a peek and its
      // absence is an error.
      ListBuilder<TlsOption, 4> tls(p.arena());
      tls.push(TRY(parse_tls_option(p)));
      for (;;) {
        // AND is optional and leaves no trace in the tree. In `SUBJECT 'a' AND ISSUER 'b' CIPHER
        // 'c' WITH`, the loop adds ISSUER after an AND and CIPHER without one, then stops at WITH.
        // Once AND is eaten it cannot be given back, so an AND with no option after it has to
        // fail.
        bool and_word = TRY(p.eat_contextual_keyword(KW_AND));
        if (TRY(peek_is_tls_option(p))) {
          tls.push(TRY(parse_tls_option(p)));
        } else if (and_word) {
          return Fail(p.error_expected(expect::TLS_OPTION_AFTER_AND));
        } else {
          break;
        }
      }
      options.require = TlsRequirement{TlsRequirement::Options{tls.finish(), p.finish_meta(start)}};
    }
  }
  // WITH limit [limit] ...
  if (TRY(p.eat_contextual_keyword(KW_WITH))) {
    ListBuilder<ResourceLimit, 4> limits(p.arena());
    while (std::optional<ResourceLimit> limit = TRY(parse_resource_limit(p))) limits.push(*limit);
    // WITH is already consumed, so an empty list here is an error. The password and lock options
    // below have no leading word and may be empty.
    if (limits.empty()) return Fail(p.error_expected(expect::RESOURCE_LIMIT_AFTER_WITH));
    options.resource_options = limits.finish();
  }
  ListBuilder<PasswordLockOption, 4> locks(p.arena());
  while (std::optional<PasswordLockOption> option = TRY(parse_password_lock_option(p))) locks.push(*option);
  options.password_lock_options = locks.finish();
  // COMMENT 'text' | ATTRIBUTE 'json'
  start = TRY(p.current_span());
  // `start` was taken again just above because the earlier clauses may have moved the parser on;
  // the attribute's span begins at its own word. COMMENT and ATTRIBUTE exclude each other, and
  // only one is read.
  if (TRY(p.eat_contextual_keyword(KW_COMMENT))) {
    Literal comment = TRY(p.expect_string_literal(expect::COMMENT_STRING_AFTER_COMMENT));
    options.attribute = UserAttribute{UserAttribute::Comment{comment, p.finish_meta(start)}};
  } else if (TRY(p.eat_contextual_keyword(KW_ATTRIBUTE))) {
    Literal attribute = TRY(p.expect_string_literal(expect::JSON_ATTRIBUTE_STRING_AFTER_ATTRIBUTE));
    options.attribute = UserAttribute{UserAttribute::Attribute{attribute, p.finish_meta(start)}};
  }
  return options;
}

}  // namespace korvel
