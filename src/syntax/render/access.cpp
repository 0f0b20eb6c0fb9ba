// GRANT and REVOKE in the standard forms (privileges on objects, roles to
// grantees) and in the account forms (privilege levels, PROXY, roles to
// accounts). ALL is spelled ALL PRIVILEGES except on the source-preserving
// path, which keeps what was written.
#include <array>
#include <type_traits>
#include <variant>

#include "syntax/ast/access.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/statement_nodes.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/refusals.h"

namespace korvel {

namespace {

// Indexed at render_privilege by the numeric value of the privilege's kind, so the order must
// match that enum: value 0 writes SELECT and value 23 writes GRANT OPTION. An enumerator inserted
// in the middle without its string here shifts the text of those after it. Too few strings still
// compile, because std::array fills the rest with empty views, so change the size and the list
// together.
constexpr std::array<std::string_view, 37> PRIVILEGE_TEXT{
    "SELECT", "INSERT", "UPDATE", "DELETE", "TRUNCATE", "REFERENCES", "TRIGGER", "USAGE", "EXECUTE", "CREATE",
    "CONNECT", "TEMPORARY", "TEMP", "MAINTAIN", "INDEX", "ALTER", "DROP", "RELOAD", "SHUTDOWN", "PROCESS", "FILE",
    "SUPER", "EVENT", "GRANT OPTION", "SHOW DATABASES", "CREATE TEMPORARY TABLES", "LOCK TABLES",
    "REPLICATION SLAVE", "REPLICATION CLIENT", "CREATE VIEW", "SHOW VIEW", "CREATE ROUTINE", "ALTER ROUTINE",
    "CREATE USER", "CREATE TABLESPACE", "CREATE ROLE", "DROP ROLE",
};

// Indexed by the kind of GrantObject::Named and bound to the order of that enum: 0 gives SEQUENCE,
// 7 gives FOREIGN DATA WRAPPER. Tables and routines have alternatives of their own and need no
// entry.
constexpr std::array<std::string_view, 9> GRANT_OBJECT_KIND_TEXT{
    "SEQUENCE", "DATABASE", "SCHEMA", "DOMAIN", "TYPE", "LANGUAGE", "TABLESPACE", "FOREIGN DATA WRAPPER",
    "FOREIGN SERVER",
};

// Plural keywords for ALL ... IN SCHEMA, indexed by the kind of GrantObject::AllInSchema: 0 gives
// TABLES, 4 gives ROUTINES.
constexpr std::array<std::string_view, 5> SCHEMA_OBJECT_KIND_TEXT{"TABLES", "SEQUENCES", "FUNCTIONS", "PROCEDURES",
                                                                  "ROUTINES"};

// The columns a privilege names, if any, in parentheses.
bool render_privilege_columns(List<Ident> columns, const RenderContext& ctx, RenderOut& out) {
  // An empty list means the privilege covers the whole object. Returning here keeps an empty pair
  // of parentheses out of the statement and counts as success.
  if (columns.size() == 0) return true;
  out.put(" (");
  KORVEL_RENDER_TRY(render_ident_list(columns, ctx, out));
  return out.put(')');
}

// A known privilege takes its text from the table, while any other is written as an identifier.
// Both then share the column list, so SELECT on columns a and b comes out as SELECT (a, b).
bool render_privilege(const Privilege& privilege, const RenderContext& ctx, RenderOut& out) {
  return match(
      privilege.v,
      [&](const Privilege::Known& k) {
        out.put_words(PRIVILEGE_TEXT[size_t(k.kind)]);
        return render_privilege_columns(k.columns, ctx, out);
      },
      [&](const Privilege::Other& o) {
        KORVEL_RENDER_TRY(render_ident(o.name, ctx, out));
        return render_privilege_columns(o.columns, ctx, out);
      });
}

bool render_privileges(const Privileges& privileges, const RenderContext& ctx, RenderOut& out) {
  return match(
      privileges.v,
      [&](const Privileges::All& all) {
        // The short ALL needs both conditions: the source left out PRIVILEGES and the context
        // keeps source spelling. In the other three combinations the long form is written.
        return out.put(all.privileges_keyword || !ctx.keep_source_spelling() ? "ALL PRIVILEGES" : "ALL");
      },
      [&](const Privileges::List& list) {
        // Each privilege carries its own columns, so one list can mix forms, as in SELECT (a),
        // INSERT.
        return render_comma_list(list.privileges, ctx, out, render_privilege);
      });
}

// Writes what stands between ON and TO or FROM in the standard forms. Each alternative puts its
// keyword and a space first, then its names, so callers add only the surrounding keywords.
bool render_grant_object(const GrantObject& object, const RenderContext& ctx, RenderOut& out) {
  return match(
      object.v,
      [&](const GrantObject::Table& t) {
        // TABLE is optional in this position, so it follows the flag alone and not the spelling
        // mode: ON t stays ON t, and ON TABLE t keeps its keyword.
        if (t.explicit_) out.put("TABLE ");
        return render_qualified_name_list(t.names, ctx, out);
      },
      [&](const GrantObject::Named& n) {
        out.put_words(GRANT_OBJECT_KIND_TEXT[size_t(n.kind)]);
        out.put(' ');
        return render_qualified_name_list(n.names, ctx, out);
      },
      [&](const GrantObject::Routines& r) {
        out.put_words(routine_kind_keyword(r.kind));
        out.put(' ');
        // Routines are written as signatures and not as plain names, since overloads can share a
        // name and differ only in their arguments.
        return render_comma_list(r.routines, ctx, out, render_routine_signature);
      },
      [&](const GrantObject::AllInSchema& a) {
        // With kind 0 and schemas s1 and s2 this gives ALL TABLES IN SCHEMA s1, s2.
        out.put("ALL ");
        out.put_words(SCHEMA_OBJECT_KIND_TEXT[size_t(a.kind)]);
        out.put(" IN SCHEMA ");
        return render_qualified_name_list(a.schemas, ctx, out);
      });
}

// The four special roles are written as bare keywords. Only a named role goes through
// render_ident, which keeps an ordinary name apart from a keyword. Used for grantees and for
// GRANTED BY.
bool render_role_spec(const RoleSpec& role, const RenderContext& ctx, RenderOut& out) {
  return match(
      role.v, [&](const RoleSpec::Public&) { return out.put("PUBLIC"); },
      [&](const RoleSpec::CurrentRole&) { return out.put("CURRENT_ROLE"); },
      [&](const RoleSpec::CurrentUser&) { return out.put("CURRENT_USER"); },
      [&](const RoleSpec::SessionUser&) { return out.put("SESSION_USER"); },
      [&](const RoleSpec::Name& name) { return render_ident(name.name, ctx, out); });
}

bool render_grantee_list(List<Grantee> grantees, const RenderContext& ctx, RenderOut& out) {
  for (uint32_t i = 0; i < grantees.size(); ++i) {
    if (i != 0) out.put(", ");
    // GROUP belongs to a single grantee, so it is tested for each one: a flagged a followed by an
    // unflagged b gives GROUP a, b.
    if (grantees[i].group) out.put("GROUP ");
    KORVEL_RENDER_TRY(render_role_spec(grantees[i].spec, ctx, out));
  }
  return true;
}

bool render_granted_by(const std::optional<RoleSpec>& granted_by, const RenderContext& ctx, RenderOut& out) {
  // An absent clause is a success with nothing written, so callers can return this result directly
  // as the last step. The leading space is part of the clause for the same reason.
  if (!granted_by) return true;
  out.put(" GRANTED BY ");
  return render_role_spec(*granted_by, ctx, out);
}

// Writes the object of an account grant in two steps: an optional type keyword, then the level. A
// function f in database d becomes FUNCTION d.f, and all of database d becomes d.*.
bool render_privilege_level_object(const PrivilegeLevelObject& object, const RenderContext& ctx, RenderOut& out) {
  using T = PrivilegeObjectType;
  using L = PrivilegeLevel;
  // These handlers return nothing, as this step only adds a prefix; the function's result comes
  // from the level below. A table without the explicit flag adds no prefix.
  match(
      object.object_type.v,
      [&](const T::Table& t) {
        if (t.explicit_) out.put("TABLE ");
      },
      [&](const T::Function&) { out.put("FUNCTION "); }, [&](const T::Procedure&) { out.put("PROCEDURE "); });
  return match(
      object.level.v, [&](const L::Global&) { return out.put("*.*"); },
      [&](const L::CurrentDatabase&) { return out.put("*"); },
      [&](const L::Database& d) {
        // The database name goes through identifier rendering, while the dot and star are syntax
        // and must stay outside it.
        KORVEL_RENDER_TRY(render_ident(d.database, ctx, out));
        return out.put(".*");
      },
      [&](const L::Object& o) { return render_qualified_name(o.name, ctx, out); });
}

// Starts without a space, so the caller has to write one first. A user u with all roles except r1
// and r2 gives AS u WITH ROLE ALL EXCEPT r1, r2.
bool render_grant_as(const GrantAs& as, const RenderContext& ctx, RenderOut& out) {
  out.put("AS ");
  KORVEL_RENDER_TRY(render_account_name(as.user, ctx, out));
  // The role part is optional; without it the clause ends after the account name.
  if (!as.with_role) return true;
  out.put(" WITH ROLE ");
  using W = WithRoleSpec;
  return match(
      as.with_role->v, [&](const W::Roles& r) { return render_account_name_list(r.roles, ctx, out); },
      [&](const W::All& a) {
        out.put("ALL");
        // Without exceptions the text must end at ALL, because EXCEPT needs at least one role
        // after it.
        if (a.except.size() == 0) return true;
        out.put(" EXCEPT ");
        return render_account_name_list(a.except, ctx, out);
      },
      [&](const W::None&) { return out.put("NONE"); }, [&](const W::Default&) { return out.put("DEFAULT"); });
}

// Shared tail of the two standard revokes. GRANTED BY has to come before the drop behavior in the
// grammar, and either may be absent.
bool render_behavior_and_granted_by(const std::optional<RoleSpec>& granted_by,
                                    const std::optional<DropBehavior>& behavior, const RenderContext& ctx,
                                    RenderOut& out) {
  KORVEL_RENDER_TRY(render_granted_by(granted_by, ctx, out));
  return render_drop_behavior(behavior, out);
}

// Ends with a space because the next word follows directly. When the flag is off, the short
// circuit returns true without touching the output.
bool render_if_exists(bool if_exists, RenderOut& out) { return !if_exists || out.put("IF EXISTS "); }

// Begins with a space because it closes a statement, the reverse of render_if_exists.
bool render_ignore_unknown_user(bool ignore, RenderOut& out) { return !ignore || out.put(" IGNORE UNKNOWN USER"); }

// The account forms: privilege levels, PROXY and roles given to accounts.
using Access = AccessControlStatement;

// First of the overloads that the generic handler in render_access_control picks by statement
// type. A new account alternative needs an overload here, or that call does not compile.
bool render_account_access(const Access::AccountGrantPrivilege& s, const RenderContext& ctx, RenderOut& out) {
  out.put("GRANT ");
  KORVEL_RENDER_TRY(render_privileges(s.privileges, ctx, out));
  out.put(" ON ");
  KORVEL_RENDER_TRY(render_privilege_level_object(s.object, ctx, out));
  out.put(" TO ");
  KORVEL_RENDER_TRY(render_account_name_list(s.grantees, ctx, out));
  // The grant option precedes the AS clause in the grammar, so it cannot move to the end.
  if (s.with_grant_option) out.put(" WITH GRANT OPTION");
  if (!s.grant_as) return true;
  // Supplies the space that render_grant_as leaves to its caller.
  out.put(' ');
  return render_grant_as(*s.grant_as, ctx, out);
}

// PROXY takes an account where other grants take an object, so neither the privilege list nor the
// privilege level is used.
bool render_account_access(const Access::AccountGrantProxy& s, const RenderContext& ctx, RenderOut& out) {
  out.put("GRANT PROXY ON ");
  KORVEL_RENDER_TRY(render_account_name(s.proxy, ctx, out));
  out.put(" TO ");
  KORVEL_RENDER_TRY(render_account_name_list(s.grantees, ctx, out));
  // An unset flag yields true at once; otherwise the result is that of the final write. The role
  // grant below ends the same way.
  return !s.with_grant_option || out.put(" WITH GRANT OPTION");
}

// Roles here are account names and may carry a host, unlike the plain identifiers of the standard
// GrantRole. The option is ADMIN, not GRANT.
bool render_account_access(const Access::AccountGrantRole& s, const RenderContext& ctx, RenderOut& out) {
  out.put("GRANT ");
  KORVEL_RENDER_TRY(render_account_name_list(s.roles, ctx, out));
  out.put(" TO ");
  KORVEL_RENDER_TRY(render_account_name_list(s.grantees, ctx, out));
  return !s.with_admin_option || out.put(" WITH ADMIN OPTION");
}

// REVOKE [IF EXISTS], the head every account revoke shares.
void render_account_revoke_head(bool if_exists, RenderOut& out) {
  out.put("REVOKE ");
  // Adds the guard between REVOKE and what is revoked, as in REVOKE IF EXISTS SELECT. The head
  // reports no result; each caller's own result comes from the parts after it.
  render_if_exists(if_exists, out);
}

// Mirrors the account grant with FROM in place of TO, and closes with the unknown-user clause,
// which must follow the whole grantee list.
bool render_account_access(const Access::AccountRevokePrivilege& s, const RenderContext& ctx, RenderOut& out) {
  render_account_revoke_head(s.if_exists, out);
  KORVEL_RENDER_TRY(render_privileges(s.privileges, ctx, out));
  out.put(" ON ");
  KORVEL_RENDER_TRY(render_privilege_level_object(s.object, ctx, out));
  out.put(" FROM ");
  KORVEL_RENDER_TRY(render_account_name_list(s.grantees, ctx, out));
  return render_ignore_unknown_user(s.ignore_unknown_user, out);
}

bool render_account_access(const Access::AccountRevokeAll& s, const RenderContext& ctx, RenderOut& out) {
  render_account_revoke_head(s.if_exists, out);
  // This form has no object, so it cannot reuse render_privileges and the ON step. GRANT OPTION is
  // a fixed part of it, and PRIVILEGES follows the same rule as in render_privileges.
  out.put_words(s.privileges_keyword || !ctx.keep_source_spelling() ? "ALL PRIVILEGES, GRANT OPTION FROM "
                                                              : "ALL, GRANT OPTION FROM ");
  KORVEL_RENDER_TRY(render_account_name_list(s.grantees, ctx, out));
  return render_ignore_unknown_user(s.ignore_unknown_user, out);
}

bool render_account_access(const Access::AccountRevokeProxy& s, const RenderContext& ctx, RenderOut& out) {
  render_account_revoke_head(s.if_exists, out);
  out.put("PROXY ON ");
  KORVEL_RENDER_TRY(render_account_name(s.proxy, ctx, out));
  out.put(" FROM ");
  KORVEL_RENDER_TRY(render_account_name_list(s.grantees, ctx, out));
  return render_ignore_unknown_user(s.ignore_unknown_user, out);
}

// There is no ON clause here: the role list runs straight into FROM, as in REVOKE r1, r2 FROM u.
bool render_account_access(const Access::AccountRevokeRole& s, const RenderContext& ctx, RenderOut& out) {
  render_account_revoke_head(s.if_exists, out);
  KORVEL_RENDER_TRY(render_account_name_list(s.roles, ctx, out));
  out.put(" FROM ");
  KORVEL_RENDER_TRY(render_account_name_list(s.grantees, ctx, out));
  return render_ignore_unknown_user(s.ignore_unknown_user, out);
}

}  // namespace

// The statements that take privileges or roles away.
template <class T>
constexpr bool is_revoke = std::is_same_v<T, Access::Revoke> || std::is_same_v<T, Access::RevokeRole> ||
                           std::is_same_v<T, Access::AccountRevokePrivilege> ||
                           std::is_same_v<T, Access::AccountRevokeAll> ||
                           std::is_same_v<T, Access::AccountRevokeProxy> || std::is_same_v<T, Access::AccountRevokeRole>;

// Checks the target first, then renders by alternative. The four standard statements are written
// in place, and the rest fall to the generic handler at the end, which forwards to
// render_account_access.
bool render_access_control(const AccessControlStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  // Tested before anything is written, so a refused statement leaves no half-rendered text from
  // this function.
  if (target_lacks(ctx, &TargetStatementFacts::lacks_access_control)) [[unlikely]]
    return std::visit(
        [&](const auto& s) {
          // The visitor is generic, so each alternative must have meta.span. std::decay_t strips
          // the const reference from the type of s; without it is_revoke would match nothing and
          // each refusal would be reported as GRANT.
          return refuse_statement(is_revoke<std::decay_t<decltype(s)>> ? "REVOKE" : "GRANT", s.meta.span, ctx, out);
        },
        stmt.v);
  return match(
      stmt.v,
      [&](const AccessControlStatement::Grant& s) {
        out.put("GRANT ");
        KORVEL_RENDER_TRY(render_privileges(s.privileges, ctx, out));
        out.put(" ON ");
        KORVEL_RENDER_TRY(render_grant_object(s.object, ctx, out));
        out.put(" TO ");
        KORVEL_RENDER_TRY(render_grantee_list(s.grantees, ctx, out));
        // The order is fixed: grantees, then the grant option, then GRANTED BY, as in TO r WITH
        // GRANT OPTION GRANTED BY x.
        if (s.with_grant_option) out.put(" WITH GRANT OPTION");
        return render_granted_by(s.granted_by, ctx, out);
      },
      [&](const AccessControlStatement::Revoke& s) {
        // The flag withdraws only the right to pass the privilege on, and it stands before the
        // privileges, whereas GRANT puts its option after the grantees.
        out.put(s.grant_option_for ? "REVOKE GRANT OPTION FOR " : "REVOKE ");
        KORVEL_RENDER_TRY(render_privileges(s.privileges, ctx, out));
        out.put(" ON ");
        KORVEL_RENDER_TRY(render_grant_object(s.object, ctx, out));
        out.put(" FROM ");
        KORVEL_RENDER_TRY(render_grantee_list(s.grantees, ctx, out));
        return render_behavior_and_granted_by(s.granted_by, s.behavior, ctx, out);
      },
      [&](const AccessControlStatement::GrantRole& s) {
        out.put("GRANT ");
        // Roles are plain identifiers here, but the grantees still accept GROUP and the special
        // role keywords.
        KORVEL_RENDER_TRY(render_ident_list(s.roles, ctx, out));
        out.put(" TO ");
        KORVEL_RENDER_TRY(render_grantee_list(s.grantees, ctx, out));
        if (s.with_admin_option) out.put(" WITH ADMIN OPTION");
        return render_granted_by(s.granted_by, ctx, out);
      },
      [&](const AccessControlStatement::RevokeRole& s) {
        // The counterpart of GRANT OPTION FOR for role membership: ADMIN OPTION FOR r1 FROM r2
        // leaves the membership and removes the right to grant it.
        out.put(s.admin_option_for ? "REVOKE ADMIN OPTION FOR " : "REVOKE ");
        KORVEL_RENDER_TRY(render_ident_list(s.roles, ctx, out));
        out.put(" FROM ");
        KORVEL_RENDER_TRY(render_grantee_list(s.grantees, ctx, out));
        return render_behavior_and_granted_by(s.granted_by, s.behavior, ctx, out);
      },
      // The account forms, one overload of render_account_access each.
      [&](const auto& account) { return render_account_access(account, ctx, out); });
}

}  // namespace korvel
