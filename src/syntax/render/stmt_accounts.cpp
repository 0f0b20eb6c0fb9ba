// Account statements: account names and the user and role lists of DROP
// USER, CREATE ROLE and DROP ROLE.
#include "syntax/render/nodes.h"

namespace korvel {

// The host is written only where the account has one: user u with host h gives u@h, each part
// through render_ident, and without a host no '@' is left behind.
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
  // std::get throws on any alternative but CurrentUser, so a third kind of account name needs its
  // own branch above.
  if (std::get<AccountName::CurrentUser>(name.v).parens) out.put("()");
  return true;
}

bool render_user_role_list(const UserRoleList& list, const RenderContext& ctx, RenderOut& out) {
  switch (list.kind) {
    case UserRoleListKind::DropUser:
      // One flag serves all three kinds: it means IF EXISTS for the drops but IF NOT EXISTS for
      // CREATE ROLE.
      out.put(list.if_guard ? "DROP USER IF EXISTS " : "DROP USER ");
      break;
    case UserRoleListKind::CreateRole:
      out.put(list.if_guard ? "CREATE ROLE IF NOT EXISTS " : "CREATE ROLE ");
      break;
    case UserRoleListKind::DropRole:
      out.put(list.if_guard ? "DROP ROLE IF EXISTS " : "DROP ROLE ");
      break;
  }
  // Each prefix above ends in a space, so the first name follows directly.
  for (uint32_t i = 0; i < list.names.size(); ++i) {
    if (i != 0) out.put(", ");
    KORVEL_RENDER_TRY(render_account_name(list.names[i], ctx, out));
  }
  return true;
}

}  // namespace korvel
