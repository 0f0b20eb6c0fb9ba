// Account statements: account names, the user and role lists of DROP USER,
// CREATE ROLE and DROP ROLE, and CREATE USER / ALTER USER with their
// authentication and option clauses. Passwords are literals, so redacted
// output writes them as `?`.
#include "syntax/render/nodes.h"

namespace korvel {

bool render_account_name(const AccountName& name, const RenderContext& ctx, RenderOut& out) {
  if (const auto* account = std::get_if<AccountName::Account>(&name.v)) {
    KORVEL_RENDER_TRY(render_ident(account->user, ctx, out));
    if (account->host) {
      out.put('@');
      KORVEL_RENDER_TRY(render_ident(*account->host, ctx, out));
    }
    return true;
  }
  out.put("CURRENT_USER");
  if (std::get<AccountName::CurrentUser>(name.v).parens) out.put("()");
  return true;
}

bool render_user_role_list(const UserRoleList& list, const RenderContext& ctx, RenderOut& out) {
  switch (list.kind) {
    case UserRoleListKind::DropUser:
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

bool render_account_name_list(List<AccountName> names, const RenderContext& ctx, RenderOut& out) {
  for (uint32_t i = 0; i < names.size(); ++i) {
    if (i != 0) out.put(", ");
    KORVEL_RENDER_TRY(render_account_name(names[i], ctx, out));
  }
  return true;
}

namespace {

bool render_auth_option(const AuthOption& auth, const RenderContext& ctx, RenderOut& out) {
  if (const auto* a = std::get_if<AuthOption::Password>(&auth.v)) {
    out.put("IDENTIFIED BY ");
    return render_literal(a->password, ctx, out);
  }
  if (std::holds_alternative<AuthOption::RandomPassword>(auth.v)) return out.put("IDENTIFIED BY RANDOM PASSWORD");
  out.put("IDENTIFIED WITH ");
  if (const auto* a = std::get_if<AuthOption::Plugin>(&auth.v)) return render_ident(a->plugin, ctx, out);
  if (const auto* a = std::get_if<AuthOption::PluginAs>(&auth.v)) {
    KORVEL_RENDER_TRY(render_ident(a->plugin, ctx, out));
    out.put(" AS ");
    return render_literal(a->auth_string, ctx, out);
  }
  if (const auto* a = std::get_if<AuthOption::PluginByPassword>(&auth.v)) {
    KORVEL_RENDER_TRY(render_ident(a->plugin, ctx, out));
    out.put(" BY ");
    return render_literal(a->password, ctx, out);
  }
  KORVEL_RENDER_TRY(render_ident(std::get<AuthOption::PluginByRandomPassword>(auth.v).plugin, ctx, out));
  return out.put(" BY RANDOM PASSWORD");
}

bool render_tls_requirement(const TlsRequirement& tls, const RenderContext& ctx, RenderOut& out) {
  out.put("REQUIRE ");
  if (std::holds_alternative<TlsRequirement::None>(tls.v)) return out.put("NONE");
  if (std::holds_alternative<TlsRequirement::Ssl>(tls.v)) return out.put("SSL");
  if (std::holds_alternative<TlsRequirement::X509>(tls.v)) return out.put("X509");
  const List<TlsOption>& options = std::get<TlsRequirement::Options>(tls.v).options;
  for (uint32_t i = 0; i < options.size(); ++i) {
    if (i != 0) out.put(" AND ");
    const TlsOption& o = options[i];
    if (const auto* s = std::get_if<TlsOption::Subject>(&o.v)) {
      out.put("SUBJECT ");
      KORVEL_RENDER_TRY(render_literal(s->value, ctx, out));
    } else if (const auto* s = std::get_if<TlsOption::Issuer>(&o.v)) {
      out.put("ISSUER ");
      KORVEL_RENDER_TRY(render_literal(s->value, ctx, out));
    } else {
      out.put("CIPHER ");
      KORVEL_RENDER_TRY(render_literal(std::get<TlsOption::Cipher>(o.v).value, ctx, out));
    }
  }
  return true;
}

bool render_resource_limit(const ResourceLimit& limit, const RenderContext& ctx, RenderOut& out) {
  constexpr std::string_view NAMES[] = {" MAX_QUERIES_PER_HOUR ", " MAX_UPDATES_PER_HOUR ",
                                        " MAX_CONNECTIONS_PER_HOUR ", " MAX_USER_CONNECTIONS "};
  out.put(NAMES[limit.v.index()]);
  return std::visit([&](const auto& l) { return render_literal(l.value, ctx, out); }, limit.v);
}

bool render_password_lock_option(const PasswordLockOption& option, const RenderContext& ctx, RenderOut& out) {
  using O = PasswordLockOption;
  // The text before the value (and after it, for the day counts).
  constexpr std::string_view TEXT[] = {
      "ACCOUNT LOCK", "ACCOUNT UNLOCK", "PASSWORD EXPIRE", "PASSWORD EXPIRE DEFAULT", "PASSWORD EXPIRE NEVER",
      "PASSWORD EXPIRE INTERVAL ", "PASSWORD HISTORY ", "PASSWORD HISTORY DEFAULT", "PASSWORD REUSE INTERVAL ",
      "PASSWORD REUSE INTERVAL DEFAULT", "PASSWORD REQUIRE CURRENT", "PASSWORD REQUIRE CURRENT DEFAULT",
      "PASSWORD REQUIRE CURRENT OPTIONAL", "FAILED_LOGIN_ATTEMPTS ", "PASSWORD_LOCK_TIME ",
      "PASSWORD_LOCK_TIME UNBOUNDED"};
  out.put(TEXT[option.v.index()]);
  if (const auto* o = std::get_if<O::PasswordExpireInterval>(&option.v)) {
    KORVEL_RENDER_TRY(render_literal(o->days, ctx, out));
    return out.put(" DAY");
  }
  if (const auto* o = std::get_if<O::PasswordReuseInterval>(&option.v)) {
    KORVEL_RENDER_TRY(render_literal(o->days, ctx, out));
    return out.put(" DAY");
  }
  if (const auto* o = std::get_if<O::PasswordHistory>(&option.v)) return render_literal(o->count, ctx, out);
  if (const auto* o = std::get_if<O::FailedLoginAttempts>(&option.v)) return render_literal(o->count, ctx, out);
  if (const auto* o = std::get_if<O::PasswordLockTime>(&option.v)) return render_literal(o->days, ctx, out);
  return true;
}

bool render_account_option_tail(const std::optional<TlsRequirement>& require, List<ResourceLimit> limits,
                                List<PasswordLockOption> locks, const std::optional<UserAttribute>& attribute,
                                const RenderContext& ctx, RenderOut& out) {
  if (require) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_tls_requirement(*require, ctx, out));
  }
  if (limits.size() != 0) out.put(" WITH");
  for (const ResourceLimit& limit : limits) KORVEL_RENDER_TRY(render_resource_limit(limit, ctx, out));
  for (const PasswordLockOption& lock : locks) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_password_lock_option(lock, ctx, out));
  }
  if (!attribute) return true;
  if (const auto* c = std::get_if<UserAttribute::Comment>(&attribute->v)) {
    out.put(" COMMENT ");
    return render_literal(c->comment, ctx, out);
  }
  out.put(" ATTRIBUTE ");
  return render_literal(std::get<UserAttribute::Attribute>(attribute->v).attribute, ctx, out);
}

bool render_alter_user_spec(const AlterUserSpec& change, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(render_account_name(change.account, ctx, out));
  if (change.auth) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_auth_option(*change.auth, ctx, out));
  }
  if (change.replace) {
    out.put(" REPLACE ");
    KORVEL_RENDER_TRY(render_literal(*change.replace, ctx, out));
  }
  if (change.retain_current_password) out.put(" RETAIN CURRENT PASSWORD");
  if (change.discard_old_password) out.put(" DISCARD OLD PASSWORD");
  return true;
}

}  // namespace

bool render_create_user(const CreateUser& create, const RenderContext& ctx, RenderOut& out) {
  out.put(create.if_not_exists ? "CREATE USER IF NOT EXISTS " : "CREATE USER ");
  for (uint32_t i = 0; i < create.users.size(); ++i) {
    if (i != 0) out.put(", ");
    const UserSpec& user = create.users[i];
    KORVEL_RENDER_TRY(render_account_name(user.account, ctx, out));
    if (!user.auth) continue;
    out.put(' ');
    KORVEL_RENDER_TRY(render_auth_option(*user.auth, ctx, out));
  }
  if (create.default_roles.size() != 0) {
    out.put(" DEFAULT ROLE ");
    KORVEL_RENDER_TRY(render_account_name_list(create.default_roles, ctx, out));
  }
  return render_account_option_tail(create.require, create.resource_options, create.password_lock_options,
                                    create.attribute, ctx, out);
}

bool render_alter_user(const AlterUser& alter, const RenderContext& ctx, RenderOut& out) {
  if (const auto* d = std::get_if<AlterUser::DefaultRole>(&alter.v)) {
    out.put(d->if_exists ? "ALTER USER IF EXISTS " : "ALTER USER ");
    KORVEL_RENDER_TRY(render_account_name(d->user, ctx, out));
    out.put(" DEFAULT ROLE ");
    if (std::holds_alternative<DefaultRoleTarget::All>(d->roles.v)) return out.put("ALL");
    if (std::holds_alternative<DefaultRoleTarget::None>(d->roles.v)) return out.put("NONE");
    return render_account_name_list(std::get<DefaultRoleTarget::Roles>(d->roles.v).roles, ctx, out);
  }
  const auto& m = std::get<AlterUser::Modify>(alter.v);
  out.put(m.if_exists ? "ALTER USER IF EXISTS " : "ALTER USER ");
  for (uint32_t i = 0; i < m.users.size(); ++i) {
    if (i != 0) out.put(", ");
    KORVEL_RENDER_TRY(render_alter_user_spec(m.users[i], ctx, out));
  }
  return render_account_option_tail(m.require, m.resource_options, m.password_lock_options, m.attribute, ctx, out);
}

}  // namespace korvel
