// GRANT and REVOKE in the standard forms (privileges on objects, roles to
// grantees) and in the account forms (privilege levels, PROXY, roles to
// accounts). ALL is spelled ALL PRIVILEGES except on the source-preserving
// path, which keeps what was written.
#include <array>

#include "syntax/render/nodes.h"

namespace korvel {

namespace {

constexpr std::array<std::string_view, 37> PRIVILEGE_TEXT{
    "SELECT", "INSERT", "UPDATE", "DELETE", "TRUNCATE", "REFERENCES", "TRIGGER", "USAGE", "EXECUTE", "CREATE",
    "CONNECT", "TEMPORARY", "TEMP", "MAINTAIN", "INDEX", "ALTER", "DROP", "RELOAD", "SHUTDOWN", "PROCESS", "FILE",
    "SUPER", "EVENT", "GRANT OPTION", "SHOW DATABASES", "CREATE TEMPORARY TABLES", "LOCK TABLES",
    "REPLICATION SLAVE", "REPLICATION CLIENT", "CREATE VIEW", "SHOW VIEW", "CREATE ROUTINE", "ALTER ROUTINE",
    "CREATE USER", "CREATE TABLESPACE", "CREATE ROLE", "DROP ROLE",
};

constexpr std::array<std::string_view, 9> GRANT_OBJECT_KIND_TEXT{
    "SEQUENCE", "DATABASE", "SCHEMA", "DOMAIN", "TYPE", "LANGUAGE", "TABLESPACE", "FOREIGN DATA WRAPPER",
    "FOREIGN SERVER",
};

constexpr std::array<std::string_view, 5> SCHEMA_OBJECT_KIND_TEXT{"TABLES", "SEQUENCES", "FUNCTIONS", "PROCEDURES",
                                                                  "ROUTINES"};

bool render_privilege(const Privilege& privilege, const RenderContext& ctx, RenderOut& out) {
  List<Ident> columns;
  if (const auto* k = std::get_if<Privilege::Known>(&privilege.v)) {
    out.put(PRIVILEGE_TEXT[size_t(k->kind)]);
    columns = k->columns;
  } else {
    const auto& o = std::get<Privilege::Other>(privilege.v);
    KORVEL_RENDER_TRY(render_ident(o.name, ctx, out));
    columns = o.columns;
  }
  if (columns.size() == 0) return true;
  out.put(" (");
  KORVEL_RENDER_TRY(render_ident_list(columns, ctx, out));
  return out.put(')');
}

bool render_privileges(const Privileges& privileges, const RenderContext& ctx, RenderOut& out) {
  if (const auto* all = std::get_if<Privileges::All>(&privileges.v)) {
    return out.put(all->privileges_keyword || !ctx.keep_source_spelling() ? "ALL PRIVILEGES" : "ALL");
  }
  const auto& list = std::get<Privileges::List>(privileges.v).privileges;
  for (uint32_t i = 0; i < list.size(); ++i) {
    if (i != 0) out.put(", ");
    KORVEL_RENDER_TRY(render_privilege(list[i], ctx, out));
  }
  return true;
}

bool render_grant_object(const GrantObject& object, const RenderContext& ctx, RenderOut& out) {
  if (const auto* t = std::get_if<GrantObject::Table>(&object.v)) {
    if (t->explicit_) out.put("TABLE ");
    return render_qualified_name_list(t->names, ctx, out);
  }
  if (const auto* n = std::get_if<GrantObject::Named>(&object.v)) {
    out.put(GRANT_OBJECT_KIND_TEXT[size_t(n->kind)]);
    out.put(' ');
    return render_qualified_name_list(n->names, ctx, out);
  }
  if (const auto* r = std::get_if<GrantObject::Routines>(&object.v)) {
    out.put(routine_kind_keyword(r->kind));
    out.put(' ');
    for (uint32_t i = 0; i < r->routines.size(); ++i) {
      if (i != 0) out.put(", ");
      KORVEL_RENDER_TRY(render_routine_signature(r->routines[i], ctx, out));
    }
    return true;
  }
  const auto& a = std::get<GrantObject::AllInSchema>(object.v);
  out.put("ALL ");
  out.put(SCHEMA_OBJECT_KIND_TEXT[size_t(a.kind)]);
  out.put(" IN SCHEMA ");
  return render_qualified_name_list(a.schemas, ctx, out);
}

bool render_role_spec(const RoleSpec& role, const RenderContext& ctx, RenderOut& out) {
  switch (role.v.index()) {
    case 0: return out.put("PUBLIC");
    case 1: return out.put("CURRENT_ROLE");
    case 2: return out.put("CURRENT_USER");
    case 3: return out.put("SESSION_USER");
    default: return render_ident(std::get<RoleSpec::Name>(role.v).name, ctx, out);
  }
}

bool render_grantee_list(List<Grantee> grantees, const RenderContext& ctx, RenderOut& out) {
  for (uint32_t i = 0; i < grantees.size(); ++i) {
    if (i != 0) out.put(", ");
    if (grantees[i].group) out.put("GROUP ");
    KORVEL_RENDER_TRY(render_role_spec(grantees[i].spec, ctx, out));
  }
  return true;
}

bool render_granted_by(const std::optional<RoleSpec>& granted_by, const RenderContext& ctx, RenderOut& out) {
  if (!granted_by) return true;
  out.put(" GRANTED BY ");
  return render_role_spec(*granted_by, ctx, out);
}

bool render_privilege_level_object(const PrivilegeLevelObject& object, const RenderContext& ctx, RenderOut& out) {
  if (const auto* t = std::get_if<PrivilegeObjectType::Table>(&object.object_type.v)) {
    if (t->explicit_) out.put("TABLE ");
  } else if (std::holds_alternative<PrivilegeObjectType::Function>(object.object_type.v)) {
    out.put("FUNCTION ");
  } else {
    out.put("PROCEDURE ");
  }
  const PrivilegeLevel& level = object.level;
  if (std::holds_alternative<PrivilegeLevel::Global>(level.v)) return out.put("*.*");
  if (std::holds_alternative<PrivilegeLevel::CurrentDatabase>(level.v)) return out.put("*");
  if (const auto* d = std::get_if<PrivilegeLevel::Database>(&level.v)) {
    KORVEL_RENDER_TRY(render_ident(d->database, ctx, out));
    return out.put(".*");
  }
  return render_qualified_name(std::get<PrivilegeLevel::Object>(level.v).name, ctx, out);
}

bool render_grant_as(const GrantAs& as, const RenderContext& ctx, RenderOut& out) {
  out.put("AS ");
  KORVEL_RENDER_TRY(render_account_name(as.user, ctx, out));
  if (!as.with_role) return true;
  out.put(" WITH ROLE ");
  const WithRoleSpec& with_role = *as.with_role;
  if (const auto* r = std::get_if<WithRoleSpec::Roles>(&with_role.v)) return render_account_name_list(r->roles, ctx, out);
  if (const auto* a = std::get_if<WithRoleSpec::All>(&with_role.v)) {
    out.put("ALL");
    if (a->except.size() == 0) return true;
    out.put(" EXCEPT ");
    return render_account_name_list(a->except, ctx, out);
  }
  return out.put(std::holds_alternative<WithRoleSpec::None>(with_role.v) ? "NONE" : "DEFAULT");
}

bool render_behavior_and_granted_by(const std::optional<RoleSpec>& granted_by,
                                    const std::optional<DropBehavior>& behavior, const RenderContext& ctx,
                                    RenderOut& out) {
  KORVEL_RENDER_TRY(render_granted_by(granted_by, ctx, out));
  return render_drop_behavior(behavior, out);
}

bool render_if_exists(bool if_exists, RenderOut& out) { return !if_exists || out.put("IF EXISTS "); }

bool render_ignore_unknown_user(bool ignore, RenderOut& out) { return !ignore || out.put(" IGNORE UNKNOWN USER"); }

// The account forms: privilege levels, PROXY and roles given to accounts.
bool render_account_access(const AccessControlStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  if (const auto* s = std::get_if<AccessControlStatement::AccountGrantPrivilege>(&stmt.v)) {
    out.put("GRANT ");
    KORVEL_RENDER_TRY(render_privileges(s->privileges, ctx, out));
    out.put(" ON ");
    KORVEL_RENDER_TRY(render_privilege_level_object(s->object, ctx, out));
    out.put(" TO ");
    KORVEL_RENDER_TRY(render_account_name_list(s->grantees, ctx, out));
    if (s->with_grant_option) out.put(" WITH GRANT OPTION");
    if (!s->grant_as) return true;
    out.put(' ');
    return render_grant_as(*s->grant_as, ctx, out);
  }
  if (const auto* s = std::get_if<AccessControlStatement::AccountGrantProxy>(&stmt.v)) {
    out.put("GRANT PROXY ON ");
    KORVEL_RENDER_TRY(render_account_name(s->proxy, ctx, out));
    out.put(" TO ");
    KORVEL_RENDER_TRY(render_account_name_list(s->grantees, ctx, out));
    return !s->with_grant_option || out.put(" WITH GRANT OPTION");
  }
  if (const auto* s = std::get_if<AccessControlStatement::AccountGrantRole>(&stmt.v)) {
    out.put("GRANT ");
    KORVEL_RENDER_TRY(render_account_name_list(s->roles, ctx, out));
    out.put(" TO ");
    KORVEL_RENDER_TRY(render_account_name_list(s->grantees, ctx, out));
    return !s->with_admin_option || out.put(" WITH ADMIN OPTION");
  }
  out.put("REVOKE ");
  if (const auto* s = std::get_if<AccessControlStatement::AccountRevokePrivilege>(&stmt.v)) {
    render_if_exists(s->if_exists, out);
    KORVEL_RENDER_TRY(render_privileges(s->privileges, ctx, out));
    out.put(" ON ");
    KORVEL_RENDER_TRY(render_privilege_level_object(s->object, ctx, out));
    out.put(" FROM ");
    KORVEL_RENDER_TRY(render_account_name_list(s->grantees, ctx, out));
    return render_ignore_unknown_user(s->ignore_unknown_user, out);
  }
  if (const auto* s = std::get_if<AccessControlStatement::AccountRevokeAll>(&stmt.v)) {
    render_if_exists(s->if_exists, out);
    out.put(s->privileges_keyword || !ctx.keep_source_spelling() ? "ALL PRIVILEGES, GRANT OPTION FROM "
                                                                 : "ALL, GRANT OPTION FROM ");
    KORVEL_RENDER_TRY(render_account_name_list(s->grantees, ctx, out));
    return render_ignore_unknown_user(s->ignore_unknown_user, out);
  }
  if (const auto* s = std::get_if<AccessControlStatement::AccountRevokeProxy>(&stmt.v)) {
    render_if_exists(s->if_exists, out);
    out.put("PROXY ON ");
    KORVEL_RENDER_TRY(render_account_name(s->proxy, ctx, out));
    out.put(" FROM ");
    KORVEL_RENDER_TRY(render_account_name_list(s->grantees, ctx, out));
    return render_ignore_unknown_user(s->ignore_unknown_user, out);
  }
  const auto& s = std::get<AccessControlStatement::AccountRevokeRole>(stmt.v);
  render_if_exists(s.if_exists, out);
  KORVEL_RENDER_TRY(render_account_name_list(s.roles, ctx, out));
  out.put(" FROM ");
  KORVEL_RENDER_TRY(render_account_name_list(s.grantees, ctx, out));
  return render_ignore_unknown_user(s.ignore_unknown_user, out);
}

}  // namespace

bool render_access_control(const AccessControlStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  if (const auto* s = std::get_if<AccessControlStatement::Grant>(&stmt.v)) {
    out.put("GRANT ");
    KORVEL_RENDER_TRY(render_privileges(s->privileges, ctx, out));
    out.put(" ON ");
    KORVEL_RENDER_TRY(render_grant_object(s->object, ctx, out));
    out.put(" TO ");
    KORVEL_RENDER_TRY(render_grantee_list(s->grantees, ctx, out));
    if (s->with_grant_option) out.put(" WITH GRANT OPTION");
    return render_granted_by(s->granted_by, ctx, out);
  }
  if (const auto* s = std::get_if<AccessControlStatement::Revoke>(&stmt.v)) {
    out.put(s->grant_option_for ? "REVOKE GRANT OPTION FOR " : "REVOKE ");
    KORVEL_RENDER_TRY(render_privileges(s->privileges, ctx, out));
    out.put(" ON ");
    KORVEL_RENDER_TRY(render_grant_object(s->object, ctx, out));
    out.put(" FROM ");
    KORVEL_RENDER_TRY(render_grantee_list(s->grantees, ctx, out));
    return render_behavior_and_granted_by(s->granted_by, s->behavior, ctx, out);
  }
  if (const auto* s = std::get_if<AccessControlStatement::GrantRole>(&stmt.v)) {
    out.put("GRANT ");
    KORVEL_RENDER_TRY(render_ident_list(s->roles, ctx, out));
    out.put(" TO ");
    KORVEL_RENDER_TRY(render_grantee_list(s->grantees, ctx, out));
    if (s->with_admin_option) out.put(" WITH ADMIN OPTION");
    return render_granted_by(s->granted_by, ctx, out);
  }
  if (const auto* s = std::get_if<AccessControlStatement::RevokeRole>(&stmt.v)) {
    out.put(s->admin_option_for ? "REVOKE ADMIN OPTION FOR " : "REVOKE ");
    KORVEL_RENDER_TRY(render_ident_list(s->roles, ctx, out));
    out.put(" FROM ");
    KORVEL_RENDER_TRY(render_grantee_list(s->grantees, ctx, out));
    return render_behavior_and_granted_by(s->granted_by, s->behavior, ctx, out);
  }
  return render_account_access(stmt, ctx, out);
}

}  // namespace korvel
