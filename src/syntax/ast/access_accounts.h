// CREATE USER, ALTER USER, CREATE/DROP ROLE, DROP USER and the account options.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/ast/small_types.h"
#include "syntax/ast/statement_shared.h"

namespace korvel {

struct TlsOption {
  struct Subject { Literal value; Meta meta; };
  struct Issuer { Literal value; Meta meta; };
  struct Cipher { Literal value; Meta meta; };
  std::variant<Subject, Issuer, Cipher> v;
};
KORVEL_RECORD(TlsOption::Subject, value, meta)
KORVEL_RECORD(TlsOption::Issuer, value, meta)
KORVEL_RECORD(TlsOption::Cipher, value, meta)
KORVEL_VARIANTS(TlsOption, Subject, Issuer, Cipher)

// REQUIRE NONE is the None variant, distinct from an absent requirement.
struct TlsRequirement {
  struct None { Meta meta; };
  struct Ssl { Meta meta; };
  struct X509 { Meta meta; };
  struct Options { List<TlsOption> options; Meta meta; };
  std::variant<None, Ssl, X509, Options> v;
};
KORVEL_RECORD(TlsRequirement::None, meta)
KORVEL_RECORD(TlsRequirement::Ssl, meta)
KORVEL_RECORD(TlsRequirement::X509, meta)
KORVEL_RECORD(TlsRequirement::Options, options, meta)
KORVEL_VARIANTS(TlsRequirement, None, Ssl, X509, Options)

struct ResourceLimit {
  struct MaxQueriesPerHour { Literal value; Meta meta; };
  struct MaxUpdatesPerHour { Literal value; Meta meta; };
  struct MaxConnectionsPerHour { Literal value; Meta meta; };
  struct MaxUserConnections { Literal value; Meta meta; };
  std::variant<MaxQueriesPerHour, MaxUpdatesPerHour, MaxConnectionsPerHour, MaxUserConnections> v;
};
KORVEL_RECORD(ResourceLimit::MaxQueriesPerHour, value, meta)
KORVEL_RECORD(ResourceLimit::MaxUpdatesPerHour, value, meta)
KORVEL_RECORD(ResourceLimit::MaxConnectionsPerHour, value, meta)
KORVEL_RECORD(ResourceLimit::MaxUserConnections, value, meta)
KORVEL_VARIANTS(ResourceLimit, MaxQueriesPerHour, MaxUpdatesPerHour, MaxConnectionsPerHour, MaxUserConnections)

struct PasswordLockOption {
  struct AccountLock { Meta meta; };
  struct AccountUnlock { Meta meta; };
  struct PasswordExpire { Meta meta; };
  struct PasswordExpireDefault { Meta meta; };
  struct PasswordExpireNever { Meta meta; };
  struct PasswordExpireInterval { Literal days; Meta meta; };
  struct PasswordHistory { Literal count; Meta meta; };
  struct PasswordHistoryDefault { Meta meta; };
  struct PasswordReuseInterval { Literal days; Meta meta; };
  struct PasswordReuseIntervalDefault { Meta meta; };
  struct PasswordRequireCurrent { Meta meta; };
  struct PasswordRequireCurrentDefault { Meta meta; };
  struct PasswordRequireCurrentOptional { Meta meta; };
  struct FailedLoginAttempts { Literal count; Meta meta; };
  struct PasswordLockTime { Literal days; Meta meta; };
  struct PasswordLockTimeUnbounded { Meta meta; };
  std::variant<AccountLock, AccountUnlock, PasswordExpire, PasswordExpireDefault, PasswordExpireNever,
               PasswordExpireInterval, PasswordHistory, PasswordHistoryDefault, PasswordReuseInterval,
               PasswordReuseIntervalDefault, PasswordRequireCurrent, PasswordRequireCurrentDefault,
               PasswordRequireCurrentOptional, FailedLoginAttempts, PasswordLockTime, PasswordLockTimeUnbounded>
      v;
};
KORVEL_RECORD(PasswordLockOption::AccountLock, meta)
KORVEL_RECORD(PasswordLockOption::AccountUnlock, meta)
KORVEL_RECORD(PasswordLockOption::PasswordExpire, meta)
KORVEL_RECORD(PasswordLockOption::PasswordExpireDefault, meta)
KORVEL_RECORD(PasswordLockOption::PasswordExpireNever, meta)
KORVEL_RECORD(PasswordLockOption::PasswordExpireInterval, days, meta)
KORVEL_RECORD(PasswordLockOption::PasswordHistory, count, meta)
KORVEL_RECORD(PasswordLockOption::PasswordHistoryDefault, meta)
KORVEL_RECORD(PasswordLockOption::PasswordReuseInterval, days, meta)
KORVEL_RECORD(PasswordLockOption::PasswordReuseIntervalDefault, meta)
KORVEL_RECORD(PasswordLockOption::PasswordRequireCurrent, meta)
KORVEL_RECORD(PasswordLockOption::PasswordRequireCurrentDefault, meta)
KORVEL_RECORD(PasswordLockOption::PasswordRequireCurrentOptional, meta)
KORVEL_RECORD(PasswordLockOption::FailedLoginAttempts, count, meta)
KORVEL_RECORD(PasswordLockOption::PasswordLockTime, days, meta)
KORVEL_RECORD(PasswordLockOption::PasswordLockTimeUnbounded, meta)
KORVEL_VARIANTS(PasswordLockOption, AccountLock, AccountUnlock, PasswordExpire, PasswordExpireDefault,
                PasswordExpireNever, PasswordExpireInterval, PasswordHistory, PasswordHistoryDefault,
                PasswordReuseInterval, PasswordReuseIntervalDefault, PasswordRequireCurrent,
                PasswordRequireCurrentDefault, PasswordRequireCurrentOptional, FailedLoginAttempts, PasswordLockTime,
                PasswordLockTimeUnbounded)

struct UserAttribute {
  struct Comment { Literal comment; Meta meta; };
  struct Attribute { Literal attribute; Meta meta; };
  std::variant<Comment, Attribute> v;
};
KORVEL_RECORD(UserAttribute::Comment, comment, meta)
KORVEL_RECORD(UserAttribute::Attribute, attribute, meta)
KORVEL_VARIANTS(UserAttribute, Comment, Attribute)

struct AuthOption {
  struct Password { Literal password; Meta meta; };
  struct RandomPassword { Meta meta; };
  struct Plugin { Ident plugin; Meta meta; };
  struct PluginAs { Ident plugin; Literal auth_string; Meta meta; };
  struct PluginByPassword { Ident plugin; Literal password; Meta meta; };
  struct PluginByRandomPassword { Ident plugin; Meta meta; };
  std::variant<Password, RandomPassword, Plugin, PluginAs, PluginByPassword, PluginByRandomPassword> v;
};
KORVEL_RECORD(AuthOption::Password, password, meta)
KORVEL_RECORD(AuthOption::RandomPassword, meta)
KORVEL_RECORD(AuthOption::Plugin, plugin, meta)
KORVEL_RECORD(AuthOption::PluginAs, plugin, auth_string, meta)
KORVEL_RECORD(AuthOption::PluginByPassword, plugin, password, meta)
KORVEL_RECORD(AuthOption::PluginByRandomPassword, plugin, meta)
KORVEL_VARIANTS(AuthOption, Password, RandomPassword, Plugin, PluginAs, PluginByPassword, PluginByRandomPassword)

struct UserSpec {
  AccountName account;
  std::optional<AuthOption> auth;
  Meta meta;
};
KORVEL_RECORD(UserSpec, account, auth, meta)

struct CreateUser {
  bool if_not_exists;
  List<UserSpec> users;
  List<AccountName> default_roles;
  std::optional<TlsRequirement> require;
  List<ResourceLimit> resource_options;
  List<PasswordLockOption> password_lock_options;
  std::optional<UserAttribute> attribute;
  Meta meta;
};
KORVEL_RECORD(CreateUser, if_not_exists, users, default_roles, require, resource_options, password_lock_options,
              attribute, meta)

struct AlterUserSpec {
  AccountName account;
  std::optional<AuthOption> auth;
  std::optional<Literal> replace;  // the current password after REPLACE
  bool retain_current_password;
  bool discard_old_password;
  Meta meta;
};
KORVEL_RECORD(AlterUserSpec, account, auth, replace, retain_current_password, discard_old_password, meta)

struct DefaultRoleTarget {
  struct All { Meta meta; };
  struct None { Meta meta; };
  struct Roles { List<AccountName> roles; Meta meta; };
  std::variant<All, None, Roles> v;
};
KORVEL_RECORD(DefaultRoleTarget::All, meta)
KORVEL_RECORD(DefaultRoleTarget::None, meta)
KORVEL_RECORD(DefaultRoleTarget::Roles, roles, meta)
KORVEL_VARIANTS(DefaultRoleTarget, All, None, Roles)

// Written as the tagged enumeration itself under "alter".
struct AlterUser {
  struct Modify {
    bool if_exists;
    List<AlterUserSpec> users;
    std::optional<TlsRequirement> require;
    List<ResourceLimit> resource_options;
    List<PasswordLockOption> password_lock_options;
    std::optional<UserAttribute> attribute;
    Meta meta;
  };
  struct DefaultRole { bool if_exists; AccountName user; DefaultRoleTarget roles; Meta meta; };
  std::variant<Modify, DefaultRole> v;
};
KORVEL_RECORD(AlterUser::Modify, if_exists, users, require, resource_options, password_lock_options, attribute, meta)
KORVEL_RECORD(AlterUser::DefaultRole, if_exists, user, roles, meta)
KORVEL_VARIANTS(AlterUser, Modify, DefaultRole)

enum class UserRoleListKind : uint8_t { DropUser, CreateRole, DropRole };
KORVEL_UNIT_ENUM(UserRoleListKind, DropUser, CreateRole, DropRole)

// CREATE ROLE / DROP ROLE / DROP USER; if_guard is IF NOT EXISTS or IF EXISTS accordingly.
struct UserRoleList {
  UserRoleListKind kind;
  bool if_guard;
  List<AccountName> names;
  Meta meta;
};
KORVEL_RECORD(UserRoleList, kind, if_guard, names, meta)

}  // namespace korvel
