// JSON of GRANT/REVOKE, account names and the user and role statements.
#include <gtest/gtest.h>

#include "tree/types/payload_notation.h"

namespace korvel::types_b_test {
namespace {

// Checks the JSON of grants, revokes, accounts, user and role statements and renames against
// tables of hand-written text. Each row's lambda builds nodes in the arena that run_cases hands it
// and returns their JSON, while the expected column holds shorthand that run_cases expands before
// comparing. Accounts come in pairs: acct builds the node and acct_json gives its shorthand, so
// both must be called with the same two numbers. The arena lives for one row only, so a lambda
// returns finished text and never a node.
AccountName acct(uint32_t user, uint32_t meta) { return AccountName{AccountName::Account{I(user), std::nullopt, M(meta)}}; }
// Returns shorthand, not final JSON, so it may only be spliced into an expected text. acct_json(1,
// 2) gives user %1, a null host and meta @2; expansion then turns %1 into symbol 1 with its own
// meta, start 1, end 2 and node_id 1.
std::string acct_json(uint32_t user, uint32_t meta) {
  return "{\"Account\":{\"user\":%" + std::to_string(user) + ",\"host\":null,\"meta\":@" + std::to_string(meta) + "}}";
}

// Numbers start afresh in each row and are only labels: one number sets an identifier's symbol,
// its span start and its node id. A member written in the wrong place therefore shows up as a
// wrong number in the compared text.
const Case kGrants[] = {
    {"grant a privilege list on a table to two grantees, through the statement wrapper",
     [](Arena& a) {
       // The numbers follow the nesting: columns 1 and 2, then 3 for the privilege that holds
       // them.
       Privilege sel{Privilege::Known{PrivilegeKind::Select, L(a, {I(1), I(2)}), M(3)}};
       // Braces without items make an empty column list, which is written as [] and not as null.
       Privilege ins{Privilege::Known{PrivilegeKind::Insert, {}, M(4)}};
       // The two grantees differ in the group flag as well as in their numbers, so the expected
       // text pins both values of the flag and the order of the list.
       Grantee r{false, RoleSpec{RoleSpec::Name{I(7), M(8)}}, M(9)};
       Grantee g{true, RoleSpec{RoleSpec::Name{I(10), M(11)}}, M(12)};
       // The statement is boxed because the wrapper below holds it by pointer; the box lives in
       // the row's arena. Table 6 is a one-part name inside a list of names, hence the double
       // brackets in [[%6]].
       auto acc = B<AccessControlStatement>(
           a, AccessControlStatement::Grant{Privileges{Privileges::List{L(a, {sel, ins}), M(5)}},
                                            GrantObject{GrantObject::Table{false, L(a, {Name(a, {6})}), M(13)}},
                                            L(a, {r, g}), false, std::nullopt, M(14)});
       // The wrapper adds two levels around the payload: its variant name AccessControl, then a
       // member access beside its own meta @15.
       return to_json(Statement{Statement::AccessControl{acc, M(15)}});
     },
     R"({"AccessControl":{"access":{"Grant":{"privileges":{"List":{"privileges":[{"Known":{"kind":"Select","columns":[%1,%2],"meta":@3}},{"Known":{"kind":"Insert","columns":[],"meta":@4}}],"meta":@5}},)"
     R"("object":{"Table":{"explicit":false,"names":[[%6]],"meta":@13}},)"
     R"("grantees":[{"group":false,"spec":{"Name":{"name":%7,"meta":@8}},"meta":@9},{"group":true,"spec":{"Name":{"name":%10,"meta":@11}},"meta":@12}],)"
     R"("with_grant_option":false,"granted_by":null,"meta":@14}},"meta":@15}})"},
    {"grant all on table to public, other privilege word",
     [](Arena& a) {
       // Takes the opposite choices to the row above: explicit is true, the grant option is on and
       // granted_by is present, so that member is written as an object here and as null there.
       AccessControlStatement s{AccessControlStatement::Grant{
           Privileges{Privileges::All{false, M(1)}}, GrantObject{GrantObject::Table{true, L(a, {Name(a, {2})}), M(3)}},
           L(a, {Grantee{false, RoleSpec{RoleSpec::Public{M(4)}}, M(5)}}), true,
           RoleSpec{RoleSpec::CurrentUser{M(6)}}, M(7)}};
       // Two values are written one after the other and joined without a separator, so the
       // expected text is two JSON documents back to back and not one valid document. Other rows
       // that add to_json results work the same way.
       return to_json(s) + to_json(Privilege{Privilege::Other{I(8), {}, M(9)}});
     },
     R"({"Grant":{"privileges":{"All":{"privileges_keyword":false,"meta":@1}},"object":{"Table":{"explicit":true,"names":[[%2]],"meta":@3}},)"
     R"("grantees":[{"group":false,"spec":{"Public":{"meta":@4}},"meta":@5}],"with_grant_option":true,"granted_by":{"CurrentUser":{"meta":@6}},"meta":@7}})"
     R"({"Other":{"name":%8,"columns":[],"meta":@9}})"},
    {"revoke grant option for on all tables in schema cascade",
     [](Arena& a) {
       // The leading true is grant_option_for. The absent grantor becomes null, while the drop
       // behavior, a plain enumeration value, becomes the quoted word Cascade.
       return to_json(AccessControlStatement{AccessControlStatement::Revoke{
           true, Privileges{Privileges::List{L(a, {Privilege{Privilege::Known{PrivilegeKind::Update, {}, M(1)}}}), M(2)}},
           GrantObject{GrantObject::AllInSchema{SchemaObjectKind::Tables, L(a, {Name(a, {3})}), M(4)}},
           L(a, {Grantee{false, RoleSpec{RoleSpec::Name{I(5), M(6)}}, M(7)}}), std::nullopt, DropBehavior::Cascade,
           M(8)}});
     },
     R"({"Revoke":{"grant_option_for":true,"privileges":{"List":{"privileges":[{"Known":{"kind":"Update","columns":[],"meta":@1}}],"meta":@2}},)"
     R"("object":{"AllInSchema":{"kind":"Tables","schemas":[[%3]],"meta":@4}},"grantees":[{"group":false,"spec":{"Name":{"name":%5,"meta":@6}},"meta":@7}],)"
     R"("granted_by":null,"behavior":"Cascade","meta":@8}})"},
    {"named and routine grant objects",
     [](Arena& a) {
       // The empty braces in the routine signature stand for absent argument types and are written
       // as null. The same braces give [] for a privilege's columns, so the meaning depends on the
       // member's type.
       return to_json(GrantObject{GrantObject::Named{GrantObjectKind::ForeignServer, L(a, {Name(a, {1})}), M(2)}}) +
              to_json(GrantObject{GrantObject::Routines{
                  RoutineKind::Procedure, L(a, {RoutineSignature{Name(a, {3}), {}, M(4)}}), M(5)}});
     },
     R"({"Named":{"kind":"ForeignServer","names":[[%1]],"meta":@2}})"
     R"({"Routines":{"kind":"Procedure","routines":[{"name":[%3],"arg_types":null,"meta":@4}],"meta":@5}})"},
    {"role grants and revokes",
     [](Arena& a) {
       // One grantee serves both statements, so @2 and @3 appear in both expected texts. Node ids
       // need not be unique here, since the writer's text is all that is compared.
       Grantee u{false, RoleSpec{RoleSpec::SessionUser{M(2)}}, M(3)};
       // The grant has no drop behavior member at all, whereas the revoke has one and writes it as
       // null when absent. The optional grantor is null in the first and CurrentRole in the
       // second.
       return to_json(AccessControlStatement{
                  AccessControlStatement::GrantRole{L(a, {I(1)}), L(a, {u}), true, std::nullopt, M(4)}}) +
              to_json(AccessControlStatement{AccessControlStatement::RevokeRole{
                  true, L(a, {I(1)}), L(a, {u}), RoleSpec{RoleSpec::CurrentRole{M(5)}}, std::nullopt, M(6)}});
     },
     R"({"GrantRole":{"roles":[%1],"grantees":[{"group":false,"spec":{"SessionUser":{"meta":@2}},"meta":@3}],"with_admin_option":true,"granted_by":null,"meta":@4}})"
     R"({"RevokeRole":{"admin_option_for":true,"roles":[%1],"grantees":[{"group":false,"spec":{"SessionUser":{"meta":@2}},"meta":@3}],"granted_by":{"CurrentRole":{"meta":@5}},"behavior":null,"meta":@6}})"},
    {"privilege levels: the table object type has no meta, routines are bare names",
     [](Arena& a) {
       // This object type still has a member, explicit, so it is written as an object. Procedure,
       // used in the last element below, has none and is written as the bare string.
       PrivilegeObjectType table{PrivilegeObjectType::Table{false}};
       // Goes through the four levels in turn. Only the last takes an object name, and its two
       // parts 8 and 9 form a single name, giving [%8,%9] without the extra brackets of a list of
       // names.
       return to_json(L(a, {PrivilegeLevelObject{table, PrivilegeLevel{PrivilegeLevel::Global{M(1)}}, M(2)},
                            PrivilegeLevelObject{table, PrivilegeLevel{PrivilegeLevel::CurrentDatabase{M(3)}}, M(4)},
                            PrivilegeLevelObject{table, PrivilegeLevel{PrivilegeLevel::Database{I(5), M(6)}}, M(7)},
                            PrivilegeLevelObject{PrivilegeObjectType{PrivilegeObjectType::Procedure{}},
                                                 PrivilegeLevel{PrivilegeLevel::Object{Name(a, {8, 9}), M(10)}},
                                                 M(11)}}));
     },
     R"([{"object_type":{"Table":{"explicit":false}},"level":{"Global":{"meta":@1}},"meta":@2},)"
     R"({"object_type":{"Table":{"explicit":false}},"level":{"CurrentDatabase":{"meta":@3}},"meta":@4},)"
     R"({"object_type":{"Table":{"explicit":false}},"level":{"Database":{"database":%5,"meta":@6}},"meta":@7},)"
     R"({"object_type":"Procedure","level":{"Object":{"name":[%8,%9],"meta":@10}},"meta":@11}])"},
    {"account grant with as user with role all",
     [](Arena& a) {
       PrivilegeLevelObject obj{PrivilegeObjectType{PrivilegeObjectType::Function{}},
                                PrivilegeLevel{PrivilegeLevel::Global{M(2)}}, M(3)};
       // The empty braces are the list of excepted roles, written as []. The account and the role
       // clause each keep their own meta, 6 and 7, inside the clause's 8.
       GrantAs as{acct(5, 6), WithRoleSpec{WithRoleSpec::All{{}, M(7)}}, M(8)};
       // In acct(4, 9) the first number is the user and the second the account's meta, so the
       // grantee reads %4 with meta @9. The as clause is written under the key grant_as.
       return to_json(AccessControlStatement{AccessControlStatement::AccountGrantPrivilege{
           Privileges{Privileges::All{true, M(1)}}, obj, L(a, {acct(4, 9)}), false, as, M(10)}});
     },
     R"({"AccountGrantPrivilege":{"privileges":{"All":{"privileges_keyword":true,"meta":@1}},"object":{"object_type":"Function","level":{"Global":{"meta":@2}},"meta":@3},)"
     R"("grantees":[)" + acct_json(4, 9) + R"(],"with_grant_option":false,"grant_as":{"user":)" + acct_json(5, 6) +
         R"(,"with_role":{"All":{"except":[],"meta":@7}},"meta":@8},"meta":@10}})"},
    {"account proxy and role forms",
     [](Arena& a) {
       // The revoke forms begin with if_exists and end with ignore_unknown_user, two flags of the
       // same type. The proxy form sets them true and false, the role form false and true, so
       // exchanging them would change the text.
       return to_json(AccessControlStatement{
                  AccessControlStatement::AccountGrantProxy{acct(1, 2), L(a, {acct(3, 4)}), true, M(5)}}) +
              to_json(AccessControlStatement{
                  AccessControlStatement::AccountGrantRole{L(a, {acct(6, 7)}), L(a, {acct(8, 9)}), false, M(10)}}) +
              to_json(AccessControlStatement{AccessControlStatement::AccountRevokeProxy{
                  true, acct(1, 2), L(a, {acct(3, 4)}), false, M(11)}}) +
              to_json(AccessControlStatement{AccessControlStatement::AccountRevokeRole{
                  false, L(a, {acct(6, 7)}), L(a, {acct(8, 9)}), true, M(12)}});
     },
     R"({"AccountGrantProxy":{"proxy":)" + acct_json(1, 2) + R"(,"grantees":[)" + acct_json(3, 4) +
         R"(],"with_grant_option":true,"meta":@5}})" + R"({"AccountGrantRole":{"roles":[)" + acct_json(6, 7) +
         R"(],"grantees":[)" + acct_json(8, 9) + R"(],"with_admin_option":false,"meta":@10}})" +
         R"({"AccountRevokeProxy":{"if_exists":true,"proxy":)" + acct_json(1, 2) + R"(,"grantees":[)" +
         acct_json(3, 4) + R"(],"ignore_unknown_user":false,"meta":@11}})" +
         R"({"AccountRevokeRole":{"if_exists":false,"roles":[)" + acct_json(6, 7) + R"(],"grantees":[)" +
         acct_json(8, 9) + R"(],"ignore_unknown_user":true,"meta":@12}})"},
    {"account revoke all and revoke privilege",
     [](Arena& a) {
       // The explicit flag is true here, unlike in the privilege level row, so both of its values
       // are covered for this object type.
       PrivilegeLevelObject obj{PrivilegeObjectType{PrivilegeObjectType::Table{true}},
                                PrivilegeLevel{PrivilegeLevel::Object{Name(a, {3}), M(4)}}, M(5)};
       // Revoking everything has neither a privileges nor an object member, just the flag for the
       // PRIVILEGES keyword; revoking a privilege carries both, with the keyword flag inside its
       // All variant.
       return to_json(AccessControlStatement{
                  AccessControlStatement::AccountRevokeAll{true, true, L(a, {acct(1, 2)}), true, M(6)}}) +
              to_json(AccessControlStatement{AccessControlStatement::AccountRevokePrivilege{
                  false, Privileges{Privileges::All{false, M(7)}}, obj, L(a, {acct(1, 2)}), false, M(8)}});
     },
     R"({"AccountRevokeAll":{"if_exists":true,"privileges_keyword":true,"grantees":[)" + acct_json(1, 2) +
         R"(],"ignore_unknown_user":true,"meta":@6}})" +
         R"({"AccountRevokePrivilege":{"if_exists":false,"privileges":{"All":{"privileges_keyword":false,"meta":@7}},"object":{"object_type":{"Table":{"explicit":true}},"level":{"Object":{"name":[%3],"meta":@4}},"meta":@5},"grantees":[)" +
         acct_json(1, 2) + R"(],"ignore_unknown_user":false,"meta":@8}})"},
    {"with role lists, none and default",
     [](Arena& a) {
       // None and Default hold a meta, so they are written as objects and not as bare strings. The
       // list is written directly and yields a top-level array.
       return to_json(L(a, {WithRoleSpec{WithRoleSpec::Roles{L(a, {acct(1, 2)}), M(3)}},
                            WithRoleSpec{WithRoleSpec::None{M(4)}}, WithRoleSpec{WithRoleSpec::Default{M(5)}}}));
     },
     R"([{"Roles":{"roles":[)" + acct_json(1, 2) + R"(],"meta":@3}},{"None":{"meta":@4}},{"Default":{"meta":@5}}])"},
};

// Expected texts that contain accounts are joined with + while the table is initialized;
// neighbouring raw literals are joined by the compiler first. Expansion happens later, over the
// whole joined string.
const Case kAccounts[] = {
    {"bare create user through the statement wrapper",
     [](Arena& a) {
       // The empty lists are spelled with their types because the arguments pass through B's
       // forwarding parameters, and bare braces give a template nothing to deduce from. The absent
       // requirement is written as null, unlike an explicit None, which has a row of its own.
       auto u = B<CreateUser>(a, false, L(a, {UserSpec{acct(1, 2), std::nullopt, M(3)}}), List<AccountName>{},
                              std::nullopt, List<ResourceLimit>{}, List<PasswordLockOption>{}, std::nullopt, M(4));
       return to_json(Statement{Statement::CreateUser{u, M(5)}});
     },
     R"({"CreateUser":{"create":{"if_not_exists":false,"users":[{"account":)" + acct_json(1, 2) +
         R"(,"auth":null,"meta":@3}],"default_roles":[],"require":null,"resource_options":[],"password_lock_options":[],"attribute":null,"meta":@4},"meta":@5}})"},
    {"create user with every clause",
     [](Arena& a) {
       // The one account in this table with a host: its second identifier appears as %2 where
       // acct_json would write null, so the expected text is written out by hand.
       UserSpec u1{AccountName{AccountName::Account{I(1), I(2), M(3)}},
                   AuthOption{AuthOption::PluginAs{I(4), Str_(5), M(6)}}, M(7)};
       // The parens flag records whether the current user was written with parentheses, and it is
       // part of the JSON.
       UserSpec u2{AccountName{AccountName::CurrentUser{true, M(8)}}, AuthOption{AuthOption::RandomPassword{M(9)}},
                   M(10)};
       TlsRequirement req{TlsRequirement::Options{
           L(a, {TlsOption{TlsOption::Subject{Str_(11), M(12)}}, TlsOption{TlsOption::Cipher{Str_(13), M(14)}}}),
           M(15)}};
       // The record is written without the statement wrapper, so its text begins with its first
       // member and no CreateUser key surrounds it. Int(18) matches #18 and Str_(23) matches $23;
       // mixing up the two marks would change the literal's kind.
       return to_json(CreateUser{
           true, L(a, {u1, u2}), L(a, {acct(16, 17)}), req,
           L(a, {ResourceLimit{ResourceLimit::MaxUserConnections{Int(18), M(19)}}}),
           L(a, {PasswordLockOption{PasswordLockOption::AccountLock{M(20)}},
                 PasswordLockOption{PasswordLockOption::PasswordHistory{Int(21), M(22)}}}),
           UserAttribute{UserAttribute::Comment{Str_(23), M(24)}}, M(25)});
     },
     R"({"if_not_exists":true,"users":[{"account":{"Account":{"user":%1,"host":%2,"meta":@3}},"auth":{"PluginAs":{"plugin":%4,"auth_string":$5,"meta":@6}},"meta":@7},)"
     R"({"account":{"CurrentUser":{"parens":true,"meta":@8}},"auth":{"RandomPassword":{"meta":@9}},"meta":@10}],"default_roles":[)" +
         acct_json(16, 17) +
         R"(],"require":{"Options":{"options":[{"Subject":{"value":$11,"meta":@12}},{"Cipher":{"value":$13,"meta":@14}}],"meta":@15}},)"
         R"("resource_options":[{"MaxUserConnections":{"value":#18,"meta":@19}}],)"
         R"("password_lock_options":[{"AccountLock":{"meta":@20}},{"PasswordHistory":{"count":#21,"meta":@22}}],)"
         R"("attribute":{"Comment":{"comment":$23,"meta":@24}},"meta":@25})"},
    {"require none differs from no requirement",
     [](Arena&) { return to_json(TlsRequirement{TlsRequirement::None{M(1)}}); }, R"({"None":{"meta":@1}})"},
    {"alter user default role all is the bare enumeration",
     [](Arena& a) {
       // DefaultRole is itself a variant of AlterUser, so the wrapper's alter member holds an
       // object keyed by the variant name, with no record in between.
       auto u = B<AlterUser>(
           a, AlterUser::DefaultRole{false, acct(1, 2), DefaultRoleTarget{DefaultRoleTarget::All{M(3)}}, M(4)});
       return to_json(Statement{Statement::AlterUser{u, M(5)}});
     },
     R"({"AlterUser":{"alter":{"DefaultRole":{"if_exists":false,"user":)" + acct_json(1, 2) +
         R"(,"roles":{"All":{"meta":@3}},"meta":@4}},"meta":@5}})"},
    {"alter user modify with replace and retain",
     [](Arena& a) {
       // The third value is the replaced password, a literal and therefore $5. The two flags after
       // it, retain and discard, differ so that their order is pinned.
       AlterUserSpec s{acct(1, 2), AuthOption{AuthOption::Password{Str_(3), M(4)}}, Str_(5), true, false, M(6)};
       // Bare braces work for the empty lists here, since this initializes the members directly
       // and their types are known.
       return to_json(AlterUser{AlterUser::Modify{true, L(a, {s}), std::nullopt, {}, {}, std::nullopt, M(7)}});
     },
     R"({"Modify":{"if_exists":true,"users":[{"account":)" + acct_json(1, 2) +
         R"(,"auth":{"Password":{"password":$3,"meta":@4}},"replace":$5,"retain_current_password":true,"discard_old_password":false,"meta":@6}],)"
         R"("require":null,"resource_options":[],"password_lock_options":[],"attribute":null,"meta":@7}})"},
    {"user role lists",
     [](Arena& a) {
       // One record type serves several statements: kind tells them apart, and the single if_guard
       // flag is written under the same key for a drop and for a create.
       return to_json(UserRoleList{UserRoleListKind::DropUser, true, L(a, {acct(1, 2), acct(3, 4)}), M(5)}) +
              to_json(UserRoleList{UserRoleListKind::CreateRole, false, L(a, {acct(6, 7)}), M(8)});
     },
     R"({"kind":"DropUser","if_guard":true,"names":[)" + acct_json(1, 2) + "," + acct_json(3, 4) +
         R"(],"meta":@5}{"kind":"CreateRole","if_guard":false,"names":[)" + acct_json(6, 7) + R"(],"meta":@8})"},
    {"rename table and rename user through the statement wrapper",
     [](Arena& a) {
       // Each pair has its own meta, 3 and 6, inside the statement's 7. Two pairs are used so that
       // the order of the list is checked too.
       auto t = B<RenameStatement>(
           a, RenameStatement::Table{TableKeyword::Table,
                                     L(a, {TableRename{Name(a, {1}), Name(a, {2}), M(3)},
                                           TableRename{Name(a, {4}), Name(a, {5}), M(6)}}),
                                     M(7)});
       // Only the table form goes through the wrapper; the user form is written bare, and its
       // pairs hold accounts where the table form holds object names.
       return to_json(Statement{Statement::Rename{t, M(8)}}) +
              to_json(RenameStatement{RenameStatement::User{L(a, {UserRename{acct(9, 10), acct(11, 12), M(13)}}), M(14)}});
     },
     R"({"Rename":{"rename":{"Table":{"table_keyword":"Table","renames":[{"from":[%1],"to":[%2],"meta":@3},{"from":[%4],"to":[%5],"meta":@6}],"meta":@7}},"meta":@8}})"
     R"({"User":{"renames":[{"from":)" + acct_json(9, 10) + R"(,"to":)" + acct_json(11, 12) +
         R"(,"meta":@13}],"meta":@14}})"},
};

// A mismatch does not stop the loop in run_cases, so one run reports every differing row of the
// table by name.
TEST(TypesBAccessJson, GrantsAndRevokes) { run_cases(kGrants); }
TEST(TypesBAccessJson, UsersRolesAndRenames) { run_cases(kAccounts); }

}  // namespace
}  // namespace korvel::types_b_test
