// GRANT and REVOKE: the statement, the grantees, the role specifications,
// GRANTED BY and the option clauses. The privilege list is read before the
// statement knows whether it grants privileges on an object (ON follows) or
// roles (TO or FROM follows).
#include "frontend/parser/access/access.h"
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/access.h"
#include "frontend/parser/expected/texts.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

Result<Grantee> parse_grantee(Parser& p) {
  Span start = TRY(p.current_span());
  // GROUP is tried first and recorded as a flag; a role specification must still follow it.
  bool group = TRY(p.eat_contextual_keyword(KW_GROUP));
  RoleSpec role = TRY(parse_role_spec(p));
  return Grantee{group, role, p.finish_meta(start)};
}

// ON object TO grantees [WITH GRANT OPTION] [GRANTED BY role].
Result<AccessControlStatement> finish_grant_on_object(Parser& p, Privileges privileges, Span start) {
  // The callers leave ON unread. After ALL it has not even been looked at, so a missing ON is left
  // to parse_grant_object to deal with.
  GrantObject object = TRY(parse_grant_object(p));
  TRY_VOID(p.expect_contextual_keyword(KW_TO));
  List<Grantee> grantees = TRY(parse_grantee_list(p));
  // The order is fixed: WITH GRANT OPTION is not looked for again once GRANTED BY has been read.
  bool with_grant_option = TRY(parse_optional_with_option(p, KW_GRANT));
  std::optional<RoleSpec> granted_by = TRY(parse_optional_granted_by(p));
  return AccessControlStatement{AccessControlStatement::Grant{privileges, object, grantees, with_grant_option,
                                                              granted_by, p.finish_meta(start)}};
}

// ALL [PRIVILEGES], as one node.
Result<std::optional<Privileges>> parse_all_privileges(Parser& p) {
  Span start = TRY(p.current_span());
  if (!TRY(p.eat_contextual_keyword(KW_ALL))) return std::optional<Privileges>();
  bool privileges_keyword = TRY(p.eat_contextual_keyword(KW_PRIVILEGES));
  return Privileges{Privileges::All{privileges_keyword, p.finish_meta(start)}};
}

Result<AccessControlStatement> parse_grant(Parser& p, Span start) {
  // ALL can only mean privileges, so this path skips the item list and never considers the role
  // form.
  if (std::optional<Privileges> all = TRY(parse_all_privileges(p))) return finish_grant_on_object(p, *all, start);
  Span list_start = TRY(p.current_span());
  List<PrivilegeItem> items = TRY(parse_privilege_items(p));
  // ON is only peeked at, because finish_grant_on_object reads it with the object. The items
  // become privileges here, with `list_start` rather than `start`, so that their node begins at
  // the list and not at GRANT.
  if (TRY(p.peek_is_contextual_keyword(KW_ON))) {
    return finish_grant_on_object(p, privileges_from_items(p, items, list_start), start);
  }
  if (!TRY(p.eat_contextual_keyword(KW_TO))) return Fail(p.error_expected(expect::ON_OR_TO));
  // Reached only after TO, which settles that the items are role names. `GRANT r TO u` comes this
  // way: r is read as an item, ON is not found, TO is eaten, and r becomes a role. The conversion
  // can fail, unlike the one to privileges.
  List<Ident> roles = TRY(role_names_from_items(p, items));
  List<Grantee> grantees = TRY(parse_grantee_list(p));
  bool with_admin_option = TRY(parse_optional_with_option(p, KW_ADMIN));
  std::optional<RoleSpec> granted_by = TRY(parse_optional_granted_by(p));
  return AccessControlStatement{
      AccessControlStatement::GrantRole{roles, grantees, with_admin_option, granted_by, p.finish_meta(start)}};
}

// ON object FROM grantees [GRANTED BY role] [CASCADE | RESTRICT].
Result<AccessControlStatement> finish_revoke_on_object(Parser& p, bool grant_option_for, Privileges privileges,
                                                       Span start) {
  // As in GRANT, ON is still unread. There is no option clause after the grantees, since REVOKE
  // puts it before the privileges as GRANT OPTION FOR.
  GrantObject object = TRY(parse_grant_object(p));
  TRY_VOID(p.expect_contextual_keyword(KW_FROM));
  List<Grantee> grantees = TRY(parse_grantee_list(p));
  std::optional<RoleSpec> granted_by = TRY(parse_optional_granted_by(p));
  std::optional<DropBehavior> behavior = TRY(parse_drop_behavior(p));
  return AccessControlStatement{AccessControlStatement::Revoke{grant_option_for, privileges, object, grantees,
                                                               granted_by, behavior, p.finish_meta(start)}};
}

Result<AccessControlStatement> parse_revoke(Parser& p, Span start) {
  bool grant_option_for = TRY(parse_optional_option_for(p, KW_GRANT));
  // At most one of the two flags is set: after GRANT OPTION FOR, ADMIN OPTION FOR is not tried.
  bool admin_option_for = !grant_option_for && TRY(parse_optional_option_for(p, KW_ADMIN));
  // REVOKE ALL [PRIVILEGES] ON ... is read as GRANT reads it.
  if (!admin_option_for) {
    if (std::optional<Privileges> all = TRY(parse_all_privileges(p))) {
      return finish_revoke_on_object(p, grant_option_for, *all, start);
    }
  }
  Span list_start = TRY(p.current_span());
  List<PrivilegeItem> items = TRY(parse_privilege_items(p));
  // ADMIN OPTION FOR belongs to roles only, so ON is not accepted after it, just as ALL was not
  // tried above.
  if (!admin_option_for && TRY(p.peek_is_contextual_keyword(KW_ON))) {
    return finish_revoke_on_object(p, grant_option_for, privileges_from_items(p, items, list_start), start);
  }
  // GRANT OPTION FOR belongs to privileges only. Without this check, `REVOKE GRANT OPTION FOR r
  // FROM u` would go on as a role revoke and the flag would be lost.
  if (grant_option_for) return Fail(p.error_expected(expect::ON));
  if (!TRY(p.eat_contextual_keyword(KW_FROM))) {
    // The error names only what could still follow: after ADMIN OPTION FOR that is FROM, otherwise
    // ON was possible as well.
    return Fail(p.error_expected(admin_option_for ? expect::FROM : expect::ON_OR_FROM));
  }
  List<Ident> roles = TRY(role_names_from_items(p, items));
  List<Grantee> grantees = TRY(parse_grantee_list(p));
  std::optional<RoleSpec> granted_by = TRY(parse_optional_granted_by(p));
  std::optional<DropBehavior> behavior = TRY(parse_drop_behavior(p));
  return AccessControlStatement{AccessControlStatement::RevokeRole{admin_option_for, roles, grantees, granted_by,
                                                                   behavior, p.finish_meta(start)}};
}

}  // namespace

// The special words are tried before the identifier, which could otherwise take them as plain role
// names. Exactly one form is read, and a token that fits none fails in parse_identifier.
Result<RoleSpec> parse_role_spec(Parser& p) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_PUBLIC))) return RoleSpec{RoleSpec::Public{p.finish_meta(start)}};
  if (TRY(p.eat_contextual_keyword(KW_CURRENT_ROLE))) return RoleSpec{RoleSpec::CurrentRole{p.finish_meta(start)}};
  if (TRY(p.eat_contextual_keyword(KW_CURRENT_USER))) return RoleSpec{RoleSpec::CurrentUser{p.finish_meta(start)}};
  if (TRY(p.eat_contextual_keyword(KW_SESSION_USER))) return RoleSpec{RoleSpec::SessionUser{p.finish_meta(start)}};
  Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  return RoleSpec{RoleSpec::Name{name, p.finish_meta(start)}};
}

Result<List<Grantee>> parse_grantee_list(Parser& p) { return comma_list(p, parse_grantee); }

// None means nothing was consumed. After GRANTED, both BY and a role are required.
Result<std::optional<RoleSpec>> parse_optional_granted_by(Parser& p) {
  if (!TRY(p.eat_contextual_keyword(KW_GRANTED))) return std::optional<RoleSpec>();
  TRY_VOID(p.expect_contextual_keyword(KW_BY));
  return parse_role_spec(p);
}

Result<bool> parse_optional_with_option(Parser& p, SpelledWord word) {
  // WITH commits to the whole clause, so a caller must not use this where another clause starting
  // with WITH could stand.
  if (!TRY(p.eat_contextual_keyword(KW_WITH))) return false;
  TRY_VOID(p.expect_contextual_keyword(word));
  TRY_VOID(p.expect_contextual_keyword(KW_OPTION));
  return true;
}

Result<bool> parse_optional_option_for(Parser& p, SpelledWord word) {
  // Two words are checked before anything is consumed, because `word` alone may be the start of
  // the list. In `REVOKE admin FROM u` the second word is FROM, so this returns false and admin is
  // read as an item.
  if (!TRY(p.peek_is_contextual_keyword(word)) || !TRY(p.peek_nth_is_contextual_keyword(1, KW_OPTION))) return false;
  // Both words were just seen, so the results of these two calls are not looked at; TRY only
  // passes on a failure.
  TRY(p.eat_contextual_keyword(word));
  TRY(p.eat_contextual_keyword(KW_OPTION));
  TRY_VOID(p.expect_contextual_keyword(KW_FOR));
  return true;
}

// Shared by the dialects: the verb is eaten here and the matching routine reads the rest. `start`
// is the verb's span, so the payload begins at GRANT or REVOKE although the routine never sees
// that word.
Result<Statement> parse_grant_or_revoke_with(Parser& p, AccessFn grant, AccessFn revoke) {
  Span start = TRY(p.current_span());
  AccessControlStatement access;
  if (TRY(p.eat_contextual_keyword(KW_GRANT))) {
    access = TRY(grant(p, start));
  } else if (TRY(p.eat_contextual_keyword(KW_REVOKE))) {
    access = TRY(revoke(p, start));
  } else {
    return Fail(p.error_expected(expect::GRANT_OR_REVOKE));
  }
  // The routine has read its last token, so prev_span ends the statement there. The statement
  // takes a node id of its own, after the one of its payload.
  Span span = join_spans(start, p.prev_span());
  Box<AccessControlStatement> payload = box<AccessControlStatement>(p.arena(), access);
  return Statement{Statement::AccessControl{payload, Meta{span, p.next_node_id()}}};
}

Result<Statement> parse_grant_revoke(Parser& p) { return parse_grant_or_revoke_with(p, parse_grant, parse_revoke); }

}  // namespace korvel
