// mysql's GRANT and REVOKE: privileges on a privilege level to accounts
// (WITH GRANT OPTION, AS user [WITH ROLE ...]), roles to accounts (WITH
// ADMIN OPTION), PROXY ON an account, REVOKE [IF EXISTS] ... [IGNORE UNKNOWN
// USER] and REVOKE ALL, GRANT OPTION. Every word is matched by spelling.
#include "frontend/parser/access/access.h"
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/expected/access.h"
#include "frontend/parser/statement/dispatch.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// ALL [PRIVILEGES].
Result<Privileges> parse_all_privileges(Parser& p) {
  // PRIVILEGES adds no meaning but is recorded, and parse_revoke reads the flag back for its
  // REVOKE ALL form.
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_ALL));
  bool keyword = TRY(p.eat_contextual_keyword(KW_PRIVILEGES));
  return Privileges{Privileges::All{keyword, p.finish_meta(start)}};
}

// IGNORE UNKNOWN USER; false, nothing consumed, unless IGNORE UNKNOWN follows.
Result<bool> parse_ignore_unknown_user(Parser& p) {
  // Two words are checked before any is eaten, so IGNORE followed by something else stays unread.
  // After IGNORE UNKNOWN the form is settled and a missing USER is an error.
  if (!TRY(p.peek_is_contextual_keyword(KW_IGNORE)) || !TRY(p.peek_nth_is_contextual_keyword(1, KW_UNKNOWN))) {
    return false;
  }
  for (SpelledWord word : SpelledWords{KW_IGNORE, KW_UNKNOWN, KW_USER}) TRY_VOID(p.expect_contextual_keyword(word));
  return true;
}

// WITH ROLE after AS user: ALL [EXCEPT accounts] | NONE | DEFAULT | accounts.
Result<WithRoleSpec> parse_with_role(Parser& p) {
  // WITH and ROLE are already consumed, so the span begins at ALL, NONE, DEFAULT or the first
  // account.
  Span start = TRY(p.current_span());
  // The fixed words are tried before account names, so a NONE that matches here is the keyword and
  // not a role of that name.
  if (TRY(p.eat_contextual_keyword(KW_ALL))) {
    // Stays empty when EXCEPT is absent, which is how plain ALL is told from ALL with exceptions.
    List<AccountName> except;
    if (TRY(p.eat_contextual_keyword(KW_EXCEPT))) except = TRY(parse_account_name_list(p));
    return WithRoleSpec{WithRoleSpec::All{except, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword(KW_NONE))) return WithRoleSpec{WithRoleSpec::None{p.finish_meta(start)}};
  if (TRY(p.eat_contextual_keyword(KW_DEFAULT))) return WithRoleSpec{WithRoleSpec::Default{p.finish_meta(start)}};
  List<AccountName> roles = TRY(parse_account_name_list(p));
  return WithRoleSpec{WithRoleSpec::Roles{roles, p.finish_meta(start)}};
}

// AS user [WITH ROLE ...]; none without AS.
Result<std::optional<GrantAs>> parse_grant_as(Parser& p) {
  Span start = TRY(p.current_span());
  if (!TRY(p.eat_contextual_keyword(KW_AS))) return std::optional<GrantAs>();
  AccountName user = TRY(parse_account_name(p));
  std::optional<WithRoleSpec> with_role;
  // After AS user, WITH can lead just to ROLE. WITH GRANT OPTION therefore has to come before AS:
  // in TO a AS b WITH GRANT OPTION, the word GRANT fails the check for ROLE.
  if (TRY(p.eat_contextual_keyword(KW_WITH))) {
    TRY_VOID(p.expect_contextual_keyword(KW_ROLE));
    with_role = TRY(parse_with_role(p));
  }
  return std::optional<GrantAs>(GrantAs{user, with_role, p.finish_meta(start)});
}

// ON level TO accounts [WITH GRANT OPTION] [AS ...].
Result<AccessControlStatement> parse_account_grant_privilege(Parser& p, Privileges privileges, Span start) {
  // ON is still unread here, because the callers at most peek at it; the level parser starts from
  // that word.
  PrivilegeLevelObject object = TRY(parse_privilege_level(p));
  TRY_VOID(p.expect_contextual_keyword(KW_TO));
  List<AccountName> grantees = TRY(parse_account_name_list(p));
  bool with_grant_option = TRY(parse_optional_with_option(p, KW_GRANT));
  std::optional<GrantAs> grant_as = TRY(parse_grant_as(p));
  return AccessControlStatement{AccessControlStatement::AccountGrantPrivilege{
      privileges, object, grantees, with_grant_option, grant_as, p.finish_meta(start)}};
}

// ON level FROM accounts [IGNORE UNKNOWN USER].
Result<AccessControlStatement> parse_account_revoke_privilege(Parser& p, bool if_exists, Privileges privileges,
                                                              Span start) {
  // As in the GRANT form, the current token on entry is the one after the privileges, with ON not
  // yet eaten.
  PrivilegeLevelObject object = TRY(parse_privilege_level(p));
  TRY_VOID(p.expect_contextual_keyword(KW_FROM));
  List<AccountName> grantees = TRY(parse_account_name_list(p));
  bool ignore = TRY(parse_ignore_unknown_user(p));
  return AccessControlStatement{AccessControlStatement::AccountRevokePrivilege{
      if_exists, privileges, object, grantees, ignore, p.finish_meta(start)}};
}

// PROXY ON account, then TO (GRANT) or FROM (REVOKE).
Result<AccountName> parse_proxy_head(Parser& p, SpelledWord direction) {
  // The closing TO or FROM is consumed too, so both callers go straight on to the account list.
  // Passing the word in is what lets GRANT and REVOKE share this head.
  TRY_VOID(p.expect_contextual_keyword("proxy"));
  TRY_VOID(p.expect_contextual_keyword(KW_ON));
  AccountName proxy = TRY(parse_account_name(p));
  TRY_VOID(p.expect_contextual_keyword(direction));
  return proxy;
}

// PROXY and ALL are recognized by their first word. Anything else is read as a neutral element
// list, and the word after the list tells privileges from roles.
Result<AccessControlStatement> parse_grant(Parser& p, Span start) {
  if (TRY(p.peek_is_contextual_keyword("proxy"))) {
    AccountName proxy = TRY(parse_proxy_head(p, KW_TO));
    List<AccountName> grantees = TRY(parse_account_name_list(p));
    bool with_grant_option = TRY(parse_optional_with_option(p, KW_GRANT));
    return AccessControlStatement{
        AccessControlStatement::AccountGrantProxy{proxy, grantees, with_grant_option, p.finish_meta(start)}};
  }
  if (TRY(p.peek_is_contextual_keyword(KW_ALL))) {
    Privileges privileges = TRY(parse_all_privileges(p));
    return parse_account_grant_privilege(p, privileges, start);
  }
  // Kept because the list may turn out to be privileges, and the conversion below needs to know
  // where the list began.
  Span list_start = TRY(p.current_span());
  List<GrantElement> elements = TRY(parse_grant_element_list(p));
  // ON is just peeked at, so it stays for the privilege level. GRANT SELECT ON t TO a takes this
  // branch, while GRANT r TO a goes on to the role form.
  if (TRY(p.peek_is_contextual_keyword(KW_ON))) {
    Privileges privileges = TRY(grant_elements_to_privileges(p, elements, list_start));
    return parse_account_grant_privilege(p, privileges, start);
  }
  if (!TRY(p.eat_contextual_keyword(KW_TO))) return Fail(p.error_expected(expect::ON_OR_TO));
  // The conversion waits until TO has shown that these are roles, and it can fail for an element
  // that does not fit that reading.
  List<AccountName> roles = TRY(grant_elements_to_roles(p, elements));
  List<AccountName> grantees = TRY(parse_account_name_list(p));
  // Role grants look for ADMIN in this option, where privilege and proxy grants look for GRANT.
  bool with_admin_option = TRY(parse_optional_with_option(p, KW_ADMIN));
  return AccessControlStatement{
      AccessControlStatement::AccountGrantRole{roles, grantees, with_admin_option, p.finish_meta(start)}};
}

// IF EXISTS is read ahead of the choice of form, so the flag is passed into all the statements
// built below.
Result<AccessControlStatement> parse_revoke(Parser& p, Span start) {
  bool if_exists = TRY(parse_if_exists(p));
  if (TRY(p.peek_is_contextual_keyword("proxy"))) {
    AccountName proxy = TRY(parse_proxy_head(p, KW_FROM));
    List<AccountName> grantees = TRY(parse_account_name_list(p));
    bool ignore = TRY(parse_ignore_unknown_user(p));
    return AccessControlStatement{
        AccessControlStatement::AccountRevokeProxy{if_exists, proxy, grantees, ignore, p.finish_meta(start)}};
  }
  if (TRY(p.peek_is_contextual_keyword(KW_ALL))) {
    Privileges privileges = TRY(parse_all_privileges(p));
    // The comma separates two forms: REVOKE ALL ON t FROM a continues as a privilege revoke, while
    // REVOKE ALL, GRANT OPTION FROM a has no privilege level at all.
    if (!TRY(p.eat_punct(PunctuationKind::Comma))) {
      return parse_account_revoke_privilege(p, if_exists, privileges, start);
    }
    // Past the comma these three words are mandatory, so no other privilege can follow ALL in the
    // list.
    for (SpelledWord word : SpelledWords{KW_GRANT, KW_OPTION, KW_FROM}) TRY_VOID(p.expect_contextual_keyword(word));
    List<AccountName> grantees = TRY(parse_account_name_list(p));
    bool ignore = TRY(parse_ignore_unknown_user(p));
    // The get cannot fail, since parse_all_privileges returns no alternative but All. The flag is
    // all that this form keeps of that value.
    bool keyword = std::get<Privileges::All>(privileges.v).privileges_keyword;
    return AccessControlStatement{
        AccessControlStatement::AccountRevokeAll{if_exists, keyword, grantees, ignore, p.finish_meta(start)}};
  }
  Span list_start = TRY(p.current_span());
  List<GrantElement> elements = TRY(parse_grant_element_list(p));
  if (TRY(p.peek_is_contextual_keyword(KW_ON))) {
    Privileges privileges = TRY(grant_elements_to_privileges(p, elements, list_start));
    return parse_account_revoke_privilege(p, if_exists, privileges, start);
  }
  // Reached when no ON follows the elements, so FROM must come next; the error names both words
  // because either would have been accepted here.
  if (!TRY(p.eat_contextual_keyword(KW_FROM))) return Fail(p.error_expected(expect::ON_OR_FROM));
  List<AccountName> roles = TRY(grant_elements_to_roles(p, elements));
  List<AccountName> grantees = TRY(parse_account_name_list(p));
  bool ignore = TRY(parse_ignore_unknown_user(p));
  return AccessControlStatement{
      AccessControlStatement::AccountRevokeRole{if_exists, roles, grantees, ignore, p.finish_meta(start)}};
}

}  // namespace

// The shared driver is given one routine for each statement. Both start reading after the GRANT or
// REVOKE word, which neither of them checks, and get the statement's start as an argument.
Result<Statement> parse_grant_revoke_mysql(Parser& p) {
  return parse_grant_or_revoke_with(p, parse_grant, parse_revoke);
}

}  // namespace korvel
