// Account statements: account names, the user and role lists of DROP USER,
// CREATE ROLE and DROP ROLE, and CREATE USER / ALTER USER with their
// authentication and option clauses. Passwords are literals, so redacted
// output writes them as `?`.
#include "syntax/ast/access_accounts.h"
#include "syntax/render/literal.h"
#include "syntax/render/statement_nodes.h"

namespace korvel {

// Used for users, roles and proxies alike, here and in the account forms of GRANT and REVOKE. A
// change to it therefore shows in all of those statements.
bool render_account_name(const AccountName& name, const RenderContext& ctx, RenderOut& out) {
  return match(
      name.v,
      [&](const AccountName::Account& account) {
        KORVEL_RENDER_TRY(render_ident(account.user, ctx, out));
        // User and host are two identifiers with a bare @ between them, so each is rendered on its
        // own. A missing host stays missing; no default is filled in.
        if (account.host) {
          out.put('@');
          KORVEL_RENDER_TRY(render_ident(*account.host, ctx, out));
        }
        return true;
      },
      [&](const AccountName::CurrentUser& current) {
        out.put("CURRENT_USER");
        // The parentheses follow the source in both modes, as the context is not consulted here.
        if (current.parens) out.put("()");
        return true;
      });
}

// Three statements share one shape, a head and a list of account names, so only the head depends
// on the kind.
bool render_user_role_list(const UserRoleList& list, const RenderContext& ctx, RenderOut& out) {
  switch (list.kind) {
    case UserRoleListKind::DropUser:
      // The single guard flag has a meaning that depends on the kind: IF EXISTS for the two drops,
      // IF NOT EXISTS for the create below.
      out.put(list.if_guard ? "DROP USER IF EXISTS " : "DROP USER ");
      break;
    case UserRoleListKind::CreateRole:
      out.put(list.if_guard ? "CREATE ROLE IF NOT EXISTS " : "CREATE ROLE ");
      break;
    case UserRoleListKind::DropRole:
      out.put(list.if_guard ? "DROP ROLE IF EXISTS " : "DROP ROLE ");
      break;
  }
  return render_account_name_list(list.names, ctx, out);
}

}  // namespace korvel

namespace korvel {

// Passes render_account_name as the item callback, so its parameter order of item, context and
// output must stay as it is.
bool render_account_name_list(List<AccountName> names, const RenderContext& ctx, RenderOut& out) {
  return render_comma_list(names, ctx, out, render_account_name);
}

namespace {

// A keyword text, then a literal.
bool render_head_literal(std::string_view head, const Literal& value, const RenderContext& ctx, RenderOut& out) {
  // The head is written as given, so it must bring its own spaces: a trailing one before the
  // literal, and a leading one when it continues earlier text, as " AS " does.
  out.put_words(head);
  return render_literal(value, ctx, out);
}

// IDENTIFIED WITH plugin, then what follows it.
bool render_auth_plugin(const Ident& plugin, const RenderContext& ctx, RenderOut& out) {
  // Leaves no trailing space, because the plugin may end the clause. Whatever follows has to start
  // with one.
  out.put("IDENTIFIED WITH ");
  return render_ident(plugin, ctx, out);
}

// Writes one IDENTIFIED clause without a leading space; both callers put it after the account
// name. Passwords and authentication strings go through render_literal and must not be written
// directly, or they would bypass its handling of redacted output.
bool render_auth_option(const AuthOption& auth, const RenderContext& ctx, RenderOut& out) {
  using A = AuthOption;
  return match(
      auth.v, [&](const A::Password& a) { return render_head_literal("IDENTIFIED BY ", a.password, ctx, out); },
      [&](const A::RandomPassword&) { return out.put("IDENTIFIED BY RANDOM PASSWORD"); },
      [&](const A::Plugin& a) { return render_auth_plugin(a.plugin, ctx, out); },
      [&](const A::PluginAs& a) {
        KORVEL_RENDER_TRY(render_auth_plugin(a.plugin, ctx, out));
        // AS introduces an authentication string and BY a password. The two are separate
        // alternatives and the keyword is what tells them apart, so they must not be merged.
        return render_head_literal(" AS ", a.auth_string, ctx, out);
      },
      [&](const A::PluginByPassword& a) {
        KORVEL_RENDER_TRY(render_auth_plugin(a.plugin, ctx, out));
        return render_head_literal(" BY ", a.password, ctx, out);
      },
      [&](const A::PluginByRandomPassword& a) {
        KORVEL_RENDER_TRY(render_auth_plugin(a.plugin, ctx, out));
        // A random password has no literal to render, so the clause ends in fixed words.
        return out.put(" BY RANDOM PASSWORD");
      });
}

// NONE, SSL and X509 stand alone, while the options form a list. A subject 'a' and an issuer 'b'
// give REQUIRE SUBJECT 'a' AND ISSUER 'b'.
bool render_tls_requirement(const TlsRequirement& tls, const RenderContext& ctx, RenderOut& out) {
  out.put("REQUIRE ");
  return match(
      tls.v,
      [&](const TlsRequirement::None&) { return out.put("NONE"); },
      [&](const TlsRequirement::Ssl&) { return out.put("SSL"); },
      [&](const TlsRequirement::X509&) { return out.put("X509"); },
      [&](const TlsRequirement::Options& list) {
        const List<TlsOption>& options = list.options;
        // The item callback takes only the option and captures the context and output, unlike the
        // named functions passed to render_comma_list.
        return render_separated(options, " AND ", ctx, out, [&](const TlsOption& option) {
          return match(
              option.v,
              [&](const TlsOption::Subject& o) { return render_head_literal("SUBJECT ", o.value, ctx, out); },
              [&](const TlsOption::Issuer& o) { return render_head_literal("ISSUER ", o.value, ctx, out); },
              [&](const TlsOption::Cipher& o) { return render_head_literal("CIPHER ", o.value, ctx, out); });
        });
      });
}

// Each limit starts with its own space, so the caller can write several in a row with no
// separator.
bool render_resource_limit(const ResourceLimit& limit, const RenderContext& ctx, RenderOut& out) {
  using L = ResourceLimit;
  return match(
      limit.v,
      [&](const L::MaxQueriesPerHour& l) { return render_head_literal(" MAX_QUERIES_PER_HOUR ", l.value, ctx, out); },
      [&](const L::MaxUpdatesPerHour& l) { return render_head_literal(" MAX_UPDATES_PER_HOUR ", l.value, ctx, out); },
      [&](const L::MaxConnectionsPerHour& l) {
        return render_head_literal(" MAX_CONNECTIONS_PER_HOUR ", l.value, ctx, out);
      },
      [&](const L::MaxUserConnections& l) {
        return render_head_literal(" MAX_USER_CONNECTIONS ", l.value, ctx, out);
      });
}

// The text before a day count, the count and " DAY".
bool render_days(std::string_view head, const Literal& days, const RenderContext& ctx, RenderOut& out) {
  // The unit comes after the literal, so a count of 90 for expiry gives PASSWORD EXPIRE INTERVAL
  // 90 DAY.
  KORVEL_RENDER_TRY(render_head_literal(head, days, ctx, out));
  return out.put(" DAY");
}

// Unlike the resource limits, these options carry no leading space; the caller adds it. Clauses
// with a DEFAULT form have a separate alternative for it, so no special count value stands for the
// default.
bool render_password_lock_option(const PasswordLockOption& option, const RenderContext& ctx, RenderOut& out) {
  using O = PasswordLockOption;
  return match(
      option.v, [&](const O::AccountLock&) { return out.put("ACCOUNT LOCK"); },
      [&](const O::AccountUnlock&) { return out.put("ACCOUNT UNLOCK"); },
      [&](const O::PasswordExpire&) { return out.put("PASSWORD EXPIRE"); },
      [&](const O::PasswordExpireDefault&) { return out.put("PASSWORD EXPIRE DEFAULT"); },
      [&](const O::PasswordExpireNever&) { return out.put("PASSWORD EXPIRE NEVER"); },
      [&](const O::PasswordExpireInterval& o) { return render_days("PASSWORD EXPIRE INTERVAL ", o.days, ctx, out); },
      [&](const O::PasswordHistory& o) { return render_head_literal("PASSWORD HISTORY ", o.count, ctx, out); },
      [&](const O::PasswordHistoryDefault&) { return out.put("PASSWORD HISTORY DEFAULT"); },
      [&](const O::PasswordReuseInterval& o) { return render_days("PASSWORD REUSE INTERVAL ", o.days, ctx, out); },
      [&](const O::PasswordReuseIntervalDefault&) { return out.put("PASSWORD REUSE INTERVAL DEFAULT"); },
      [&](const O::PasswordRequireCurrent&) { return out.put("PASSWORD REQUIRE CURRENT"); },
      [&](const O::PasswordRequireCurrentDefault&) { return out.put("PASSWORD REQUIRE CURRENT DEFAULT"); },
      [&](const O::PasswordRequireCurrentOptional&) { return out.put("PASSWORD REQUIRE CURRENT OPTIONAL"); },
      [&](const O::FailedLoginAttempts& o) {
        return render_head_literal("FAILED_LOGIN_ATTEMPTS ", o.count, ctx, out);
      },
      [&](const O::PasswordLockTime& o) { return render_head_literal("PASSWORD_LOCK_TIME ", o.days, ctx, out); },
      [&](const O::PasswordLockTimeUnbounded&) { return out.put("PASSWORD_LOCK_TIME UNBOUNDED"); });
}

// The common end of CREATE USER and ALTER USER. The order is that of the grammar: REQUIRE, WITH
// limits, password and lock options, then comment or attribute. Each part is optional and brings
// its own space, so with all of them absent nothing is written.
bool render_account_option_tail(const std::optional<TlsRequirement>& require, List<ResourceLimit> limits,
                                List<PasswordLockOption> locks, const std::optional<UserAttribute>& attribute,
                                const RenderContext& ctx, RenderOut& out) {
  if (require) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_tls_requirement(*require, ctx, out));
  }
  // WITH appears once, before the first limit, and only if there is one. Limits of 5 and 2 give
  // WITH MAX_QUERIES_PER_HOUR 5 MAX_USER_CONNECTIONS 2.
  if (limits.size() != 0) out.put(" WITH");
  for (const ResourceLimit& limit : limits) KORVEL_RENDER_TRY(render_resource_limit(limit, ctx, out));
  for (const PasswordLockOption& lock : locks) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_password_lock_option(lock, ctx, out));
  }
  // Comment and attribute share one optional value, so at most one of them is written, and it ends
  // the statement.
  if (!attribute) return true;
  return match(
      attribute->v,
      [&](const UserAttribute::Comment& c) { return render_head_literal(" COMMENT ", c.comment, ctx, out); },
      [&](const UserAttribute::Attribute& a) { return render_head_literal(" ATTRIBUTE ", a.attribute, ctx, out); });
}

// Renders one user of ALTER USER with the clauses that belong to that user alone. A full change
// reads u IDENTIFIED BY 'n' REPLACE 'o' RETAIN CURRENT PASSWORD.
bool render_alter_user_spec(const AlterUserSpec& change, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(render_account_name(change.account, ctx, out));
  if (change.auth) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_auth_option(*change.auth, ctx, out));
  }
  if (change.replace) {
    out.put(" REPLACE ");
    // The replaced password is a secret too, so it takes the same literal path as the new one.
    KORVEL_RENDER_TRY(render_literal(*change.replace, ctx, out));
  }
  if (change.retain_current_password) out.put(" RETAIN CURRENT PASSWORD");
  if (change.discard_old_password) out.put(" DISCARD OLD PASSWORD");
  return true;
}

}  // namespace

// Builds the statement from the head, the users with their own authentication, the default roles,
// and the shared tail, which applies to all the users listed.
bool render_create_user(const CreateUser& create, const RenderContext& ctx, RenderOut& out) {
  out.put(create.if_not_exists ? "CREATE USER IF NOT EXISTS " : "CREATE USER ");
  KORVEL_RENDER_TRY(render_comma_list(create.users, ctx, out, [&](const UserSpec& user) {
    KORVEL_RENDER_TRY(render_account_name(user.account, ctx, out));
    // This return ends only the callback for one user. A user without authentication is just its
    // account name, and the list goes on.
    if (!user.auth) return true;
    out.put(' ');
    return render_auth_option(*user.auth, ctx, out);
  }));
  // Default roles come after the whole user list and before REQUIRE. An empty list drops the
  // clause, since DEFAULT ROLE needs a name after it.
  if (create.default_roles.size() != 0) {
    out.put(" DEFAULT ROLE ");
    KORVEL_RENDER_TRY(render_account_name_list(create.default_roles, ctx, out));
  }
  return render_account_option_tail(create.require, create.resource_options, create.password_lock_options,
                                    create.attribute, ctx, out);
}

// Two separate forms share the ALTER USER head. The default-role form takes one user and ends with
// its roles; the modify form takes a list of users and the option tail.
bool render_alter_user(const AlterUser& alter, const RenderContext& ctx, RenderOut& out) {
  return match(
      alter.v,
      [&](const AlterUser::DefaultRole& d) {
        out.put(d.if_exists ? "ALTER USER IF EXISTS " : "ALTER USER ");
        KORVEL_RENDER_TRY(render_account_name(d.user, ctx, out));
        out.put(" DEFAULT ROLE ");
        // ALL and NONE are keywords, not role names, so they are written directly and only the
        // explicit roles are rendered as accounts.
        return match(
            d.roles.v, [&](const DefaultRoleTarget::All&) { return out.put("ALL"); },
            [&](const DefaultRoleTarget::None&) { return out.put("NONE"); },
            [&](const DefaultRoleTarget::Roles& r) { return render_account_name_list(r.roles, ctx, out); });
      },
      [&](const AlterUser::Modify& m) {
        out.put(m.if_exists ? "ALTER USER IF EXISTS " : "ALTER USER ");
        // Per-user clauses stay inside the list, and the tail follows once after the last user.
        KORVEL_RENDER_TRY(render_comma_list(m.users, ctx, out, render_alter_user_spec));
        return render_account_option_tail(m.require, m.resource_options, m.password_lock_options, m.attribute, ctx,
                                          out);
      });
}

}  // namespace korvel
