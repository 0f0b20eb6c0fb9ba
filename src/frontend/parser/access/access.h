// The standard GRANT and REVOKE of privileges and roles (every dialect with
// these statements but mysql, whose account grammar is its own), with the
// privilege list, the privilege object after ON and the grantees. Every word
// is matched by spelling.
#pragma once
#include <optional>
#include <string_view>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/routine.h"
#include "syntax/ast/access.h"
#include "syntax/ast/access_accounts.h"

namespace korvel {

Result<Statement> parse_grant_revoke(Parser& p);
// GRANT or REVOKE at the current token, the rest read by the dialect's
// routines, each called after its verb with the verb's span (mysql).
using AccessFn = Result<AccessControlStatement> (*)(Parser&, Span start);
Result<Statement> parse_grant_or_revoke_with(Parser& p, AccessFn grant, AccessFn revoke);

// ---- grantees and options (grant_revoke.cpp) -------------------------------
Result<RoleSpec> parse_role_spec(Parser& p);
Result<List<Grantee>> parse_grantee_list(Parser& p);
Result<std::optional<RoleSpec>> parse_optional_granted_by(Parser& p);
// WITH <word> OPTION; `word` is "grant" or "admin".
Result<bool> parse_optional_with_option(Parser& p, SpelledWord word);
// <word> OPTION FOR; `word` is "grant" or "admin".
Result<bool> parse_optional_option_for(Parser& p, SpelledWord word);

// ---- privileges and objects (privileges.cpp) -------------------------------
// One entry of the privilege list as read, before the statement knows
// whether it holds privileges or role names.
struct PrivilegeItem {
  List<Ident> columns;
  Meta meta;
  Ident word;
  std::optional<PrivilegeKind> kind;
};
Result<List<PrivilegeItem>> parse_privilege_items(Parser& p);
Privileges privileges_from_items(Parser& p, List<PrivilegeItem> items, Span start);
Result<List<Ident>> role_names_from_items(Parser& p, List<PrivilegeItem> items);
// ON object.
Result<GrantObject> parse_grant_object(Parser& p);
Result<std::optional<RoutineKind>> parse_optional_routine_kind(Parser& p);
Result<List<RoutineSignature>> parse_routine_signature_list(Parser& p);

// ---- accounts (account_name.cpp, account_clauses.cpp, accounts.cpp) -------
// Lenient and mysql only. The statements are called after the words the
// dispatcher consumed; `start` is the span of CREATE, ALTER or DROP.
Result<AccountName> parse_account_name(Parser& p);
Result<List<AccountName>> parse_account_name_list(Parser& p);
// `@host` or `@` host; none (nothing consumed) otherwise.
Result<std::optional<Ident>> parse_account_host(Parser& p);
Result<Statement> parse_create_user(Parser& p, Span start);
Result<Statement> parse_alter_user(Parser& p, Span start);
Result<Statement> parse_create_or_drop_role(Parser& p, Span start, UserRoleListKind kind);
// CREATE ROLE (create) or DROP ROLE, as the statement table calls it.
Result<Statement> parse_create_or_drop_role_by_flag(Parser& p, Span start, bool create);
// IDENTIFIED BY | WITH ...; none (nothing consumed) without IDENTIFIED.
Result<std::optional<AuthOption>> parse_auth_option(Parser& p);
// The rest of one account of ALTER USER, after its name.
Result<AlterUserSpec> parse_alter_user_spec(Parser& p, Span start, AccountName account);
// The four option clauses after the accounts, each optional, in this order.
struct AccountOptions {
  std::optional<TlsRequirement> require;
  List<ResourceLimit> resource_options;
  List<PasswordLockOption> password_lock_options;
  std::optional<UserAttribute> attribute;
};
Result<AccountOptions> parse_account_options(Parser& p);

}  // namespace korvel
