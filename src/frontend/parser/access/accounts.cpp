// CREATE USER, ALTER USER, CREATE ROLE, DROP ROLE and DROP USER (lenient and
// mysql). The payload and its statement share one node id and one span.
#include "frontend/parser/access/access.h"
#include "frontend/parser/engine/list.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// False means that nothing was consumed. Once IF is eaten the rest is mandatory, so IF is not
// available here as an unquoted account name.
Result<bool> parse_optional_if_exists(Parser& p) {
  if (!TRY(p.eat_contextual_keyword(KW_IF))) return false;
  TRY_VOID(p.expect_contextual_keyword(KW_EXISTS));
  return true;
}

Result<bool> parse_optional_if_not_exists(Parser& p) {
  if (!TRY(p.eat_contextual_keyword(KW_IF))) return false;
  TRY_VOID(p.expect_contextual_keyword(KW_NOT));
  TRY_VOID(p.expect_contextual_keyword(KW_EXISTS));
  return true;
}

Result<UserSpec> parse_user_spec(Parser& p) {
  Span start = TRY(p.current_span());
  AccountName account = TRY(parse_account_name(p));
  std::optional<AuthOption> auth = TRY(parse_auth_option(p));
  return UserSpec{account, auth, p.finish_meta(start)};
}

// ALL and NONE are tried before the names, since parse_account_name would take an unquoted word as
// a user. Neither can be mixed with a list of roles.
Result<DefaultRoleTarget> parse_default_role_target(Parser& p) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_ALL))) return DefaultRoleTarget{DefaultRoleTarget::All{p.finish_meta(start)}};
  if (TRY(p.eat_contextual_keyword(KW_NONE))) return DefaultRoleTarget{DefaultRoleTarget::None{p.finish_meta(start)}};
  List<AccountName> roles = TRY(parse_account_name_list(p));
  return DefaultRoleTarget{DefaultRoleTarget::Roles{roles, p.finish_meta(start)}};
}

// For the accounts after a comma. The first one is read by parse_alter_user itself, which has to
// see what follows the name first.
Result<AlterUserSpec> parse_next_alter_user_spec(Parser& p) {
  Span start = TRY(p.current_span());
  AccountName account = TRY(parse_account_name(p));
  return parse_alter_user_spec(p, start, account);
}

}  // namespace

Result<Statement> parse_create_user(Parser& p, Span start) {
  bool if_not_exists = TRY(parse_optional_if_not_exists(p));
  List<UserSpec> users = TRY(comma_list(p, parse_user_spec));
  // Stays empty without DEFAULT ROLE; when the words are there, the list after them is required.
  List<AccountName> default_roles;
  if (TRY(p.eat_contextual_keyword(KW_DEFAULT))) {
    TRY_VOID(p.expect_contextual_keyword(KW_ROLE));
    default_roles = TRY(parse_account_name_list(p));
  }
  AccountOptions o = TRY(parse_account_options(p));
  // Finished once, after the last clause, and given to both nodes; a second finish_meta call would
  // break their shared identity.
  Meta meta = p.finish_meta(start);
  Box<CreateUser> create = box<CreateUser>(p.arena(), if_not_exists, users, default_roles, o.require,
                                           o.resource_options, o.password_lock_options, o.attribute, meta);
  return Statement{Statement::CreateUser{create, meta}};
}

Result<Statement> parse_alter_user(Parser& p, Span start) {
  bool if_exists = TRY(parse_optional_if_exists(p));
  // Kept because the first account is read before the form of the statement is known. If it turns
  // out to be a spec, its span must still begin at the name.
  Span account_start = TRY(p.current_span());
  AccountName account = TRY(parse_account_name(p));
  // Takes a variant whose `meta` is left as {} and fills it in. The arguments are parsed before
  // the call, so the span is finished after everything has been read.
  auto finish = [&](auto variant_without_meta) {
    Meta meta = p.finish_meta(start);
    variant_without_meta.meta = meta;
    return Statement{Statement::AlterUser{box<AlterUser>(p.arena(), AlterUser{variant_without_meta}), meta}};
  };
  // Checked only after the first account, so DEFAULT ROLE applies to a single account: in `a, b
  // DEFAULT ROLE r` the comma leads to the list form, which does not read DEFAULT.
  if (TRY(p.eat_contextual_keyword(KW_DEFAULT))) {
    TRY_VOID(p.expect_contextual_keyword(KW_ROLE));
    DefaultRoleTarget roles = TRY(parse_default_role_target(p));
    return finish(AlterUser::DefaultRole{if_exists, account, roles, {}});
  }
  ListBuilder<AlterUserSpec, 4> users(p.arena());
  users.push(TRY(parse_alter_user_spec(p, account_start, account)));
  while (TRY(p.eat_punct(PunctuationKind::Comma))) users.push(TRY(parse_next_alter_user_spec(p)));
  AccountOptions o = TRY(parse_account_options(p));
  return finish(AlterUser::Modify{if_exists, users.finish(), o.require, o.resource_options, o.password_lock_options,
                                  o.attribute, {}});
}

Result<Statement> parse_create_or_drop_role(Parser& p, Span start, UserRoleListKind kind) {
  // Only CREATE ROLE takes IF NOT EXISTS; each other kind takes IF EXISTS.
  bool if_guard = kind == UserRoleListKind::CreateRole ? TRY(parse_optional_if_not_exists(p))
                                                       : TRY(parse_optional_if_exists(p));
  List<AccountName> names = TRY(parse_account_name_list(p));
  Meta meta = p.finish_meta(start);
  Box<UserRoleList> list = box<UserRoleList>(p.arena(), kind, if_guard, names, meta);
  return Statement{Statement::UserRoleList{list, meta}};
}

Result<Statement> parse_create_or_drop_role_by_flag(Parser& p, Span start, bool create) {
  // The flag can express only the two role kinds. Any other kind has to go to
  // parse_create_or_drop_role directly.
  return parse_create_or_drop_role(p, start, create ? UserRoleListKind::CreateRole : UserRoleListKind::DropRole);
}

}  // namespace korvel
