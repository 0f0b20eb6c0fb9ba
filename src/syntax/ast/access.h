// GRANT and REVOKE of privileges and roles, in the role and account forms.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/ast/small_types.h"
#include "syntax/ast/routine.h"
#include "syntax/ast/statement_shared.h"

namespace korvel {

// Syntax tree nodes for the GRANT and REVOKE forms, built from small tagged unions. A statement
// picks one alternative of AccessControlStatement, which holds the privileges or roles, the target
// and the grantees by value, while lists point into the arena. After a type come the KORVEL_ lines
// that name its members or alternatives again in declaration order, so a change to a type has to
// be repeated there. Temporary and Temp are separate values, which keeps the two spellings apart
// in the tree.
enum class PrivilegeKind : uint8_t {
  Select, Insert, Update, Delete, Truncate, References, Trigger, Usage, Execute, Create, Connect, Temporary, Temp,
  Maintain, Index, Alter, Drop, Reload, Shutdown, Process, File, Super, Event, GrantOption, ShowDatabases,
  CreateTemporaryTables, LockTables, ReplicationSlave, ReplicationClient, CreateView, ShowView, CreateRoutine,
  AlterRoutine, CreateUser, CreateTablespace, CreateRole, DropRole,
};
KORVEL_UNIT_ENUM(PrivilegeKind, Select, Insert, Update, Delete, Truncate, References, Trigger, Usage, Execute, Create,
                 Connect, Temporary, Temp, Maintain, Index, Alter, Drop, Reload, Shutdown, Process, File, Super, Event,
                 GrantOption, ShowDatabases, CreateTemporaryTables, LockTables, ReplicationSlave, ReplicationClient,
                 CreateView, ShowView, CreateRoutine, AlterRoutine, CreateUser, CreateTablespace, CreateRole, DropRole)

struct Privilege {
  // `SELECT (a, b)` is kind Select with two columns. Plain `SELECT` has an empty list, since List
  // can't tell an absent column list from an empty one.
  struct Known { PrivilegeKind kind; List<Ident> columns; Meta meta; };
  // Holds the privilege by name where no PrivilegeKind value stands for it, so code that switches
  // on `kind` must handle this alternative apart.
  struct Other { Ident name; List<Ident> columns; Meta meta; };
  std::variant<Known, Other> v;
};
KORVEL_RECORD(Privilege::Known, kind, columns, meta)
KORVEL_RECORD(Privilege::Other, name, columns, meta)
KORVEL_VARIANTS(Privilege, Known, Other)

struct Privileges {
  // ALL and ALL PRIVILEGES mean the same in SQL; the flag keeps which one was written.
  struct All { bool privileges_keyword; Meta meta; };
  // The `::korvel::` is needed: inside this struct plain `List` names the struct itself, not the
  // arena list template.
  struct List { ::korvel::List<Privilege> privileges; Meta meta; };
  std::variant<All, List> v;
};
KORVEL_RECORD(Privileges::All, privileges_keyword, meta)
KORVEL_SPELLING(Privileges::All, "privileges_keyword")
KORVEL_RECORD(Privileges::List, privileges, meta)
KORVEL_VARIANTS(Privileges, All, List)

enum class GrantObjectKind : uint8_t {
  Sequence, Database, Schema, Domain, Type, Language, Tablespace, ForeignDataWrapper, ForeignServer,
};
KORVEL_UNIT_ENUM(GrantObjectKind, Sequence, Database, Schema, Domain, Type, Language, Tablespace, ForeignDataWrapper,
                 ForeignServer)

enum class SchemaObjectKind : uint8_t { Tables, Sequences, Functions, Procedures, Routines };
KORVEL_UNIT_ENUM(SchemaObjectKind, Tables, Sequences, Functions, Procedures, Routines)

struct GrantObject {
  // `ON TABLE t` sets `explicit_`, while `ON t` leaves it false and still means a table. The
  // trailing underscore is there because `explicit` is a C++ keyword.
  struct Table { bool explicit_; List<ObjectName> names; Meta meta; };
  // One kind covers the whole list, so a single node can't mix, say, schemas and sequences.
  struct Named { GrantObjectKind kind; List<ObjectName> names; Meta meta; };
  // Takes signatures, not bare names, because overloaded routines share a name and differ by their
  // arguments.
  struct Routines { RoutineKind kind; List<RoutineSignature> routines; Meta meta; };
  // The names are the schemas searched, not the objects granted on: `ALL TABLES IN SCHEMA s` has
  // kind Tables and the one name `s`.
  struct AllInSchema { SchemaObjectKind kind; List<ObjectName> schemas; Meta meta; };
  std::variant<Table, Named, Routines, AllInSchema> v;
};
KORVEL_RECORD(GrantObject::Table, explicit_, names, meta)
KORVEL_RECORD(GrantObject::Named, kind, names, meta)
KORVEL_RECORD(GrantObject::Routines, kind, routines, meta)
KORVEL_RECORD(GrantObject::AllInSchema, kind, schemas, meta)
KORVEL_VARIANTS(GrantObject, Table, Named, Routines, AllInSchema)

// Table carries no meta; Function and Procedure are bare names.
struct PrivilegeObjectType {
  // Also stands for an omitted object type: `ON db.t` is Table with `explicit_` false, as
  // PrivilegeLevelObject has no optional around the type.
  struct Table { bool explicit_; };
  struct Function {};
  struct Procedure {};
  std::variant<Table, Function, Procedure> v;
};
KORVEL_RECORD(PrivilegeObjectType::Table, explicit_)
KORVEL_UNIT(PrivilegeObjectType::Function)
KORVEL_UNIT(PrivilegeObjectType::Procedure)
KORVEL_VARIANTS(PrivilegeObjectType, Table, Function, Procedure)

struct PrivilegeLevel {
  struct Global { Meta meta; };           // *.*
  struct CurrentDatabase { Meta meta; };  // *
  // `db.*`, where only the database name is stored and the star is implied by the alternative.
  struct Database { Ident database; Meta meta; };
  struct Object { ObjectName name; Meta meta; };
  std::variant<Global, CurrentDatabase, Database, Object> v;
};
KORVEL_RECORD(PrivilegeLevel::Global, meta)
KORVEL_RECORD(PrivilegeLevel::CurrentDatabase, meta)
KORVEL_RECORD(PrivilegeLevel::Database, database, meta)
KORVEL_RECORD(PrivilegeLevel::Object, name, meta)
KORVEL_VARIANTS(PrivilegeLevel, Global, CurrentDatabase, Database, Object)

struct PrivilegeLevelObject {
  // Type and level are independent fields, so the tree can hold pairs that make no sense together,
  // such as Function with Global; the types don't rule them out.
  PrivilegeObjectType object_type;
  PrivilegeLevel level;
  Meta meta;
};
KORVEL_RECORD(PrivilegeLevelObject, object_type, level, meta)

struct RoleSpec {
  struct Public { Meta meta; };
  struct CurrentRole { Meta meta; };
  struct CurrentUser { Meta meta; };
  struct SessionUser { Meta meta; };
  // A role given by identifier. The keyword roles above have alternatives of their own, so a
  // quoted "current_user" can be told from the keyword CURRENT_USER.
  struct Name { Ident name; Meta meta; };
  std::variant<Public, CurrentRole, CurrentUser, SessionUser, Name> v;
};
KORVEL_RECORD(RoleSpec::Public, meta)
KORVEL_RECORD(RoleSpec::CurrentRole, meta)
KORVEL_RECORD(RoleSpec::CurrentUser, meta)
KORVEL_RECORD(RoleSpec::SessionUser, meta)
KORVEL_RECORD(RoleSpec::Name, name, meta)
KORVEL_VARIANTS(RoleSpec, Public, CurrentRole, CurrentUser, SessionUser, Name)

struct Grantee {
  // True for the GROUP keyword before the role; it sits beside `spec` because it doesn't change
  // which role is named.
  bool group;
  RoleSpec spec;
  Meta meta;
};
KORVEL_RECORD(Grantee, group, spec, meta)

struct WithRoleSpec {
  struct Roles { List<AccountName> roles; Meta meta; };
  // Plain `ALL` has an empty `except`; `ALL EXCEPT r` lists one account name.
  struct All { List<AccountName> except; Meta meta; };
  struct None { Meta meta; };
  struct Default { Meta meta; };
  std::variant<Roles, All, None, Default> v;
};
KORVEL_RECORD(WithRoleSpec::Roles, roles, meta)
KORVEL_RECORD(WithRoleSpec::All, except, meta)
KORVEL_RECORD(WithRoleSpec::None, meta)
KORVEL_RECORD(WithRoleSpec::Default, meta)
KORVEL_VARIANTS(WithRoleSpec, Roles, All, None, Default)

// AS user [WITH ROLE ...]
struct GrantAs {
  AccountName user;
  // Unset means no WITH ROLE clause at all, which differs from a set value holding None (`WITH
  // ROLE NONE`) or Default.
  std::optional<WithRoleSpec> with_role;
  Meta meta;
};
KORVEL_RECORD(GrantAs, user, with_role, meta)

struct AccessControlStatement {
  // The role forms, from here to RevokeRole, take Grantee and RoleSpec; the Account forms after
  // them take AccountName instead.
  struct Grant {
    Privileges privileges;
    GrantObject object;
    List<Grantee> grantees;
    bool with_grant_option;
    std::optional<RoleSpec> granted_by;
    Meta meta;
  };
  struct Revoke {
    // GRANT OPTION FOR withdraws only the right to pass the privileges on, not the privileges
    // themselves, so a consumer must check it before treating them as revoked.
    bool grant_option_for;
    Privileges privileges;
    GrantObject object;
    List<Grantee> grantees;
    std::optional<RoleSpec> granted_by;
    // Unset when neither CASCADE nor RESTRICT is given, so an implied default stays distinct from
    // a written one.
    std::optional<DropBehavior> behavior;
    Meta meta;
  };
  // Has no object: the lack of an ON clause is what separates granting roles from granting
  // privileges, and the roles are plain identifiers.
  struct GrantRole {
    List<Ident> roles;
    List<Grantee> grantees;
    bool with_admin_option;
    std::optional<RoleSpec> granted_by;
    Meta meta;
  };
  struct RevokeRole {
    bool admin_option_for;
    List<Ident> roles;
    List<Grantee> grantees;
    std::optional<RoleSpec> granted_by;
    std::optional<DropBehavior> behavior;
    Meta meta;
  };
  struct AccountGrantPrivilege {
    Privileges privileges;
    // One object type and level for the whole statement, unlike Grant, whose GrantObject can list
    // several names.
    PrivilegeLevelObject object;
    List<AccountName> grantees;
    bool with_grant_option;
    std::optional<GrantAs> grant_as;
    Meta meta;
  };
  struct AccountGrantProxy {
    // The account that the grantees may act as, not one that receives anything.
    AccountName proxy;
    List<AccountName> grantees;
    bool with_grant_option;
    Meta meta;
  };
  struct AccountGrantRole {
    List<AccountName> roles;
    List<AccountName> grantees;
    bool with_admin_option;
    Meta meta;
  };
  struct AccountRevokePrivilege {
    // Separate from `ignore_unknown_user`: in MySQL this one covers a missing privilege or role,
    // the other a missing account.
    bool if_exists;
    Privileges privileges;
    PrivilegeLevelObject object;
    List<AccountName> grantees;
    bool ignore_unknown_user;
    Meta meta;
  };
  // Revokes everything with no ON clause, so it has no object field. `REVOKE ALL ON db.* FROM u`
  // fits AccountRevokePrivilege with Privileges::All instead.
  struct AccountRevokeAll {
    bool if_exists;
    bool privileges_keyword;
    List<AccountName> grantees;
    bool ignore_unknown_user;
    Meta meta;
  };
  struct AccountRevokeProxy {
    bool if_exists;
    AccountName proxy;
    List<AccountName> grantees;
    bool ignore_unknown_user;
    Meta meta;
  };
  struct AccountRevokeRole {
    bool if_exists;
    List<AccountName> roles;
    List<AccountName> grantees;
    bool ignore_unknown_user;
    Meta meta;
  };
  // A default-built variant holds its first alternative, here Grant, so an unset statement looks
  // like a real one. Alternatives must stay trivially destructible to be made in the arena, which
  // bars members such as std::string or std::vector. Copying a statement copies list pointers, so
  // both copies share the same items.
  std::variant<Grant, Revoke, GrantRole, RevokeRole, AccountGrantPrivilege, AccountGrantProxy, AccountGrantRole,
               AccountRevokePrivilege, AccountRevokeAll, AccountRevokeProxy, AccountRevokeRole>
      v;
};
KORVEL_RECORD(AccessControlStatement::Grant, privileges, object, grantees, with_grant_option, granted_by, meta)
KORVEL_RECORD(AccessControlStatement::Revoke, grant_option_for, privileges, object, grantees, granted_by, behavior,
              meta)
KORVEL_RECORD(AccessControlStatement::GrantRole, roles, grantees, with_admin_option, granted_by, meta)
KORVEL_RECORD(AccessControlStatement::RevokeRole, admin_option_for, roles, grantees, granted_by, behavior, meta)
KORVEL_RECORD(AccessControlStatement::AccountGrantPrivilege, privileges, object, grantees, with_grant_option, grant_as,
              meta)
KORVEL_RECORD(AccessControlStatement::AccountGrantProxy, proxy, grantees, with_grant_option, meta)
KORVEL_RECORD(AccessControlStatement::AccountGrantRole, roles, grantees, with_admin_option, meta)
KORVEL_RECORD(AccessControlStatement::AccountRevokePrivilege, if_exists, privileges, object, grantees,
              ignore_unknown_user, meta)
KORVEL_RECORD(AccessControlStatement::AccountRevokeAll, if_exists, privileges_keyword, grantees, ignore_unknown_user,
              meta)
KORVEL_SPELLING(AccessControlStatement::AccountRevokeAll, "privileges_keyword")
KORVEL_RECORD(AccessControlStatement::AccountRevokeProxy, if_exists, proxy, grantees, ignore_unknown_user, meta)
KORVEL_RECORD(AccessControlStatement::AccountRevokeRole, if_exists, roles, grantees, ignore_unknown_user, meta)
KORVEL_VARIANTS(AccessControlStatement, Grant, Revoke, GrantRole, RevokeRole, AccountGrantPrivilege,
                AccountGrantProxy, AccountGrantRole, AccountRevokePrivilege, AccountRevokeAll, AccountRevokeProxy,
                AccountRevokeRole)

}  // namespace korvel
