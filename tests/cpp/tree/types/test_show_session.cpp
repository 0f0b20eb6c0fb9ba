// JSON of SHOW, session (SET family) and transaction / XA payloads.
#include "syntax/ast/session.h"
#include "syntax/ast/utility_show.h"
#include "syntax/ast/transaction.h"

#include <gtest/gtest.h>

#include "syntax/ast/query_types.h"
#include "tree/types/node_notation.h"

namespace korvel::types_a_test {
namespace {

// Hand-builds syntax-tree values for SHOW, SET-family, transaction and XA statements and compares
// their JSON with a shorthand text. A table row holds a label, the JSON of the built value and the
// expected shorthand; the SQL in the label is for the reader, because the value beside it is
// spelled out in C++. In the shorthand, ident(900, 1) reads @900/1, lit(5) reads $5, num(1) reads
// ~1 and m(2) reads #2. Giving the parts of a payload different numbers makes two swapped members
// show up as a text difference. The tests share no state, since each declares its own arena.
TEST(TypesAShow, Targets) {
  // Passed to name() and list() when they build the sequences inside the payloads, so it is
  // declared ahead of the table and stays alive until the last row and the final check are done.
  Arena a;
  // An account without a host, which prints as "host":null rather than dropping the key. It
  // already uses the numbers 1 and 2, so the SHOW GRANTS FOR row that embeds it continues with
  // m(3) for the role and m(4) for the outer payload.
  AccountName user{AccountName::Account{ident(900, 1), std::nullopt, m(2)}};
  // A variant with members prints as an object under its tag, and one without members prints as
  // the bare tag, such as "View" or "Plugins". A lone flag still keeps its key: Databases{true}
  // gives {"Databases":{"schemas":true}}, which is how the SCHEMAS spelling survives. An absent
  // optional is null and an empty list is [], so plain SHOW GRANTS yields "user":null beside
  // "using_roles":[]. In the log events row, LIMIT 2, 5 puts the offset in $3 and the row count in
  // $4, with offset_keyword false for the comma form; LIMIT 5 leaves the offset null.
  check_cases({
      {"SHOW TABLES", json(ShowTarget{ShowTarget::Tables{false, false, false, std::nullopt, std::nullopt, m(1)}}),
       R"({"Tables":{"extended":false,"full":false,"all":false,"from":null,"filter":null,"meta":#1}})"},
      {"SHOW FULL FIELDS IN t FROM db LIKE 'x'",
       json(ShowTarget{ShowTarget::Columns{false, true, ColumnsKeyword::Fields,
                                           ShowFrom{FromKeyword::In, name(a, {ident(900, 1)}), m(2)},
                                           ShowFrom{FromKeyword::From, name(a, {ident(901, 3)}), m(4)},
                                           ShowFilter{ShowFilter::Like{lit(5), m(6)}}, m(7)}}),
       R"({"Columns":{"extended":false,"full":true,"spelling":"Fields","table":{"keyword":"In","name":[@900/1],)"
       R"("meta":#2},"database":{"keyword":"From","name":[@901/3],"meta":#4},"filter":{"Like":{"pattern":$5,)"
       R"("meta":#6}},"meta":#7}})"},
      {"SHOW CREATE SCHEMA IF NOT EXISTS s",
       json(ShowTarget{ShowTarget::Create{ShowCreateKind{ShowCreateKind::Database{true}}, name(a, {ident(900, 1)}),
                                          true, m(2)}}),
       R"({"Create":{"kind":{"Database":{"schema":true}},"name":[@900/1],"if_not_exists":true,"meta":#2}})"},
      {"SHOW CREATE VIEW", json(ShowCreateKind{ShowCreateKind::View{}}), R"("View")"},
      {"SHOW FUNCTIONS LIKE f",
       json(ShowTarget{ShowTarget::Functions{
           std::nullopt, std::nullopt,
           ShowFunctionsFilter{ShowFunctionsFilter::Name{true, name(a, {ident(900, 1)}), m(2)}}, m(3)}}),
       R"({"Functions":{"kind":null,"from":null,"filter":{"Name":{"like":true,"name":[@900/1],"meta":#2}},)"
       R"("meta":#3}})"},
      {"SHOW SYSTEM FUNCTIONS 'f.*'",
       json(ShowTarget{ShowTarget::Functions{
           ShowObjectScope::System, std::nullopt,
           ShowFunctionsFilter{ShowFunctionsFilter::Regex{false, lit(1), m(2)}}, m(3)}}),
       R"({"Functions":{"kind":"System","from":null,"filter":{"Regex":{"like":false,"pattern":$1,"meta":#2}},)"
       R"("meta":#3}})"},
      {"SHOW STATUS", json(ShowListing{ShowListing::Status{std::nullopt}}), R"({"Status":{"scope":null}})"},
      {"SHOW GLOBAL VARIABLES WHERE p",
       json(ShowTarget{ShowTarget::Listing{ShowListing{ShowListing::Variables{ShowScope::Global}}, std::nullopt,
                                           ShowFilter{ShowFilter::Where{num(1), m(2)}}, m(3)}}),
       R"({"Listing":{"kind":{"Variables":{"scope":"Global"}},"from":null,"filter":{"Where":{"predicate":~1,)"
       R"("meta":#2}},"meta":#3}})"},
      {"SHOW SCHEMAS", json(ShowListing{ShowListing::Databases{true}}), R"({"Databases":{"schemas":true}})"},
      {"SHOW COLLATION", json(ShowListing{ShowListing::Collation{}}), R"("Collation")"},
      {"SHOW FULL PROCESSLIST", json(ShowTarget{ShowTarget::Bare{ShowBare{ShowBare::Processlist{true}}, m(1)}}),
       R"({"Bare":{"kind":{"Processlist":{"full":true}},"meta":#1}})"},
      {"SHOW PLUGINS", json(ShowBare{ShowBare::Plugins{}}), R"("Plugins")"},
      {"SHOW GRANTS", json(ShowTarget{ShowTarget::Grants{std::nullopt, {}, m(1)}}),
       R"({"Grants":{"user":null,"using_roles":[],"meta":#1}})"},
      {"SHOW GRANTS FOR u USING r",
       json(ShowTarget{ShowTarget::Grants{user, list(a, {AccountName{AccountName::CurrentUser{true, m(3)}}}), m(4)}}),
       R"({"Grants":{"user":{"Account":{"user":@900/1,"host":null,"meta":#2}},)"
       R"("using_roles":[{"CurrentUser":{"parens":true,"meta":#3}}],"meta":#4}})"},
      {"SHOW PROFILE CPU, SWAPS FOR QUERY 2",
       json(ShowTarget{ShowTarget::Profile{list(a, {ProfileType::Cpu, ProfileType::Swaps}), lit(1), std::nullopt,
                                           m(2)}}),
       R"({"Profile":{"types":["Cpu","Swaps"],"query":$1,"limit":null,"meta":#2}})"},
      {"SHOW RELAYLOG EVENTS IN 'l' FROM 4 LIMIT 2, 5 FOR CHANNEL 'c'",
       json(ShowTarget{ShowTarget::LogEvents{true, lit(1), lit(2), ShowLimit{lit(3), false, lit(4), m(5)}, lit(6),
                                             m(7)}}),
       R"({"LogEvents":{"relay":true,"log_name":$1,"position":$2,"limit":{"offset":$3,"offset_keyword":false,)"
       R"("row_count":$4,"meta":#5},"channel":$6,"meta":#7}})"},
      {"SHOW ENGINE ALL LOGS", json(ShowTarget{ShowTarget::Engine{std::nullopt, EngineShowKind::Logs, m(1)}}),
       R"({"Engine":{"engine":null,"artifact":"Logs","meta":#1}})"},
      {"SHOW COUNT(*) WARNINGS LIMIT 5",
       json(ShowTarget{ShowTarget::Diagnostics{DiagnosticsKind::Warnings, true,
                                               ShowLimit{std::nullopt, false, lit(1), m(2)}, m(3)}}),
       R"({"Diagnostics":{"kind":"Warnings","count":true,"limit":{"offset":null,"offset_keyword":false,)"
       R"("row_count":$1,"meta":#2},"meta":#3}})"},
      {"SHOW PROCEDURE CODE p",
       json(ShowTarget{ShowTarget::RoutineCode{ShowRoutineKind::Procedure, name(a, {ident(900, 1)}), m(2)}}),
       R"({"RoutineCode":{"kind":"Procedure","name":[@900/1],"meta":#2}})"},
  });
  // ShowStatement is a plain struct, so its JSON starts with the key "target" and has no tag
  // around it. The target's own meta is #1 and the statement's is #2, which shows that both are
  // written. This check sits outside the table and compares finished strings, so the shorthand has
  // to go through expand() here first.
  EXPECT_EQ(json(ShowStatement{ShowTarget{ShowTarget::ReplicaStatus{std::nullopt, m(1)}}, m(2)}),
            expand(R"({"target":{"ReplicaStatus":{"channel":null,"meta":#1}},"meta":#2})"));
}

// Covers SessionStatement variants. Several share a scope member, which is null when the statement
// names no scope and "Local" or "Session" when it does.
TEST(TypesASession, SetFamily) {
  Arena a;
  // A bare word as a parameter value, reused by several rows. It occupies numbers 1 and 2, so the
  // parts around it start at 3. The search_path row places it twice, once directly and once inside
  // the nested list, and therefore expects @900/1 with #2 in both places.
  SetParameterValue word{SetParameterValue::Name{ident(900, 1), m(2)}};
  // The special values LOCAL, NONE, DEFAULT and ALL are variants that carry a meta, so they print
  // as objects like {"None":{"meta":#1}} and not as bare strings. The assignment member keeps the
  // spelling: TO gives "To" and the equals sign gives "Equals". The two resource group rows
  // separate a missing FOR clause from a present one: nullptr prints as "thread_ids":null, while a
  // list holding lit(2) prints as [$2]. SHOW ALL appears here as a SessionStatement whose target
  // is a ConfigParameter, not as a ShowTarget.
  check_cases({
      {"SET search_path TO a, 'b', (c)",
       json(SessionStatement{SessionStatement::Set{
           std::nullopt, name(a, {ident(901, 3)}), AssignmentSpelling::To,
           SetValue{SetValue::Values{
               list(a, {word, SetParameterValue{SetParameterValue::Literal{lit(4), m(5)}},
                        SetParameterValue{SetParameterValue::List{list(a, {word}), m(6)}}}),
               m(7)}},
           m(8)}}),
       R"({"Set":{"scope":null,"name":[@901/3],"assignment":"To","value":{"Values":{"values":[{"Name":{"name":)"
       R"(@900/1,"meta":#2}},{"Literal":{"literal":$4,"meta":#5}},{"List":{"values":[{"Name":{"name":@900/1,)"
       R"("meta":#2}}],"meta":#6}}],"meta":#7}},"meta":#8}})"},
      {"SET LOCAL x = DEFAULT",
       json(SessionStatement{SessionStatement::Set{SetScope::Local, name(a, {ident(901, 1)}),
                                                   AssignmentSpelling::Equals, SetValue{SetValue::Default{m(2)}},
                                                   m(3)}}),
       R"({"Set":{"scope":"Local","name":[@901/1],"assignment":"Equals","value":{"Default":{"meta":#2}},)"
       R"("meta":#3}})"},
      {"SET TIME ZONE LOCAL",
       json(SessionStatement{SessionStatement::SetTimeZone{std::nullopt, SpecialSetValue{SpecialSetValue::Local{m(1)}},
                                                           m(2)}}),
       R"({"SetTimeZone":{"scope":null,"value":{"Local":{"meta":#1}},"meta":#2}})"},
      {"SET ROLE NONE",
       json(SessionStatement{SessionStatement::SetRole{std::nullopt, SpecialSetValue{SpecialSetValue::None{m(1)}},
                                                       m(2)}}),
       R"({"SetRole":{"scope":null,"role":{"None":{"meta":#1}},"meta":#2}})"},
      {"SET SESSION AUTHORIZATION u",
       json(SessionStatement{SessionStatement::SetSessionAuthorization{
           SetScope::Session, SpecialSetValue{SpecialSetValue::Value{word, m(3)}}, m(4)}}),
       R"({"SetSessionAuthorization":{"scope":"Session","user":{"Value":{"value":{"Name":{"name":@900/1,)"
       R"("meta":#2}},"meta":#3}},"meta":#4}})"},
      {"SET CONSTRAINTS ALL DEFERRED",
       json(SessionStatement{SessionStatement::SetConstraints{ConstraintsTarget{ConstraintsTarget::All{m(1)}},
                                                              ConstraintCheckTime::Deferred, m(2)}}),
       R"({"SetConstraints":{"constraints":{"All":{"meta":#1}},"check_time":"Deferred","meta":#2}})"},
      {"SET NAMES utf8",
       json(SessionStatement{SessionStatement::SetNames{
           SetNamesValue{SetNamesValue::Charset{word, std::nullopt, m(3)}}, m(4)}}),
       R"({"SetNames":{"value":{"Charset":{"charset":{"Name":{"name":@900/1,"meta":#2}},"collation":null,)"
       R"("meta":#3}},"meta":#4}})"},
      {"SET CHARSET DEFAULT",
       json(SessionStatement{SessionStatement::SetCharacterSet{
           CharsetSpelling::Charset, SetCharacterSetValue{SetCharacterSetValue::Default{m(1)}}, m(2)}}),
       R"({"SetCharacterSet":{"keyword":"Charset","value":{"Default":{"meta":#1}},"meta":#2}})"},
      {"SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY",
       json(SessionStatement{SessionStatement::SetSessionCharacteristics{
           list(a, {TransactionMode{TransactionMode::AccessMode{TransactionAccessMode::ReadOnly, m(1)}}}), m(2)}}),
       R"({"SetSessionCharacteristics":{"modes":[{"AccessMode":{"access":"ReadOnly","meta":#1}}],"meta":#2}})"},
      {"RESET ALL",
       json(SessionStatement{SessionStatement::Reset{std::nullopt, ConfigParameter{ConfigParameter::All{m(1)}},
                                                     m(2)}}),
       R"({"Reset":{"scope":null,"target":{"All":{"meta":#1}},"meta":#2}})"},
      {"SHOW ALL", json(SessionStatement{SessionStatement::Show{ConfigParameter{ConfigParameter::All{m(1)}}, false,
                                                                m(2)}}),
       R"({"Show":{"target":{"All":{"meta":#1}},"verbose":false,"meta":#2}})"},
      {"SET RESOURCE GROUP g",
       json(SessionStatement{SessionStatement::SetResourceGroup{ident(900, 1), nullptr, m(2)}}),
       R"({"SetResourceGroup":{"name":@900/1,"thread_ids":null,"meta":#2}})"},
      {"SET RESOURCE GROUP g FOR 1",
       json(SessionStatement{SessionStatement::SetResourceGroup{ident(900, 1), List<Literal>(list(a, {lit(2)})),
                                                                m(3)}}),
       R"({"SetResourceGroup":{"name":@900/1,"thread_ids":[$2],"meta":#3}})"},
  });
}

// Covers the variable form of SET, where one statement can hold several assignments, and ALTER
// SYSTEM, whose action reuses SetValue and ConfigParameter from the SET and RESET payloads above.
TEST(TypesASession, VariablesAndAlterSystem) {
  Arena a;
  using Scope = VariableScopeSyntax;
  // The scope variants show a third JSON shape. Implicit and AtAt have no content and print as
  // bare strings, while Keyword and AtAtScoped wrap a single enum and print it directly under the
  // tag, as in {"Keyword":"Global"}, with no inner member name. In the two-assignment row a system
  // variable's name is a list, [@900/1], because it can be dotted, whereas a user variable's name
  // is the single identifier @901/4. Its value is also a plain expression, ~5, without the
  // SetVariableValue layer. AlterSystem is a struct, so "action" is its outermost key.
  check_cases({
      {"no scope", json(Scope{Scope::Implicit{}}), R"("Implicit")"},
      {"GLOBAL x", json(Scope{Scope::Keyword{VariableScope::Global}}), R"({"Keyword":"Global"})"},
      {"@@x", json(Scope{Scope::AtAt{}}), R"("AtAt")"},
      {"@@persist_only.x", json(Scope{Scope::AtAtScoped{VariableScope::PersistOnly}}),
       R"({"AtAtScoped":"PersistOnly"})"},
      {"SET @@session.x = ON, @u := 1",
       json(SessionStatement{SessionStatement::SetVariables{
           list(a, {SetVariableAssignment{SetVariableAssignment::SystemVariable{
                        Scope{Scope::AtAtScoped{VariableScope::Session}}, name(a, {ident(900, 1)}),
                        AssignmentSpelling::Equals,
                        SetVariableValue{SetVariableValue::Keyword{SetValueKeyword::On, m(2)}}, m(3)}},
                    SetVariableAssignment{SetVariableAssignment::UserVariable{
                        ident(901, 4), AssignmentSpelling::ColonEquals, num(5), m(6)}}}),
           m(7)}}),
       R"({"SetVariables":{"assignments":[{"SystemVariable":{"scope":{"AtAtScoped":"Session"},"name":[@900/1],)"
       R"("assignment":"Equals","value":{"Keyword":{"keyword":"On","meta":#2}},"meta":#3}},{"UserVariable":)"
       R"({"name":@901/4,"assignment":"ColonEquals","value":~5,"meta":#6}}],"meta":#7}})"},
      {"x = DEFAULT", json(SetVariableValue{SetVariableValue::Default{m(1)}}), R"({"Default":{"meta":#1}})"},
      {"x = expr", json(SetVariableValue{SetVariableValue::Expr{num(1), m(2)}}),
       R"({"Expr":{"expr":~1,"meta":#2}})"},
      {"ALTER SYSTEM SET x TO DEFAULT",
       json(AlterSystem{AlterSystemAction{AlterSystemAction::Set{name(a, {ident(900, 1)}), AssignmentSpelling::To,
                                                                 SetValue{SetValue::Default{m(2)}}, m(3)}},
                        m(4)}),
       R"({"action":{"Set":{"name":[@900/1],"assignment":"To","value":{"Default":{"meta":#2}},"meta":#3}},)"
       R"("meta":#4})"},
      {"ALTER SYSTEM RESET x",
       json(AlterSystem{AlterSystemAction{AlterSystemAction::Reset{
                            ConfigParameter{ConfigParameter::Named{name(a, {ident(900, 1)}), m(2)}}, m(3)}},
                        m(4)}),
       R"({"action":{"Reset":{"target":{"Named":{"name":[@900/1],"meta":#2}},"meta":#3}},"meta":#4})"},
  });
}

// Covers TransactionStatement and XaStatement. Both have a Commit variant with the same tag but
// different members, so the tag alone does not tell which type produced the JSON.
TEST(TypesATransaction, TransactionAndXa) {
  Arena a;
  // An XA identifier with the first part alone: the other two parts are expected as null. It uses
  // numbers 1 and 2, so the START and COMMIT rows give their outer payload m(3). The END row
  // builds a full identifier of its own, with $4 and $5 filling the two places left empty here.
  Xid xid{lit(1), std::nullopt, std::nullopt, m(2)};
  // BEGIN and START TRANSACTION share the Begin variant and differ in "syntax"; the START row
  // leaves "block" null although its label contains the word TRANSACTION. Negated modes are a
  // false flag, so NOT DEFERRABLE gives "deferrable":false, and no modes at all gives []. The
  // savepoint_keyword flag records whether the optional word was written: it is true for ROLLBACK
  // TO SAVEPOINT s and false for RELEASE s. In the long BEGIN row the modes keep the order in
  // which they are listed, with metas #1 and #2 inside and #3 outside.
  check_cases({
      {"BEGIN", json(TransactionStatement{TransactionStatement::Begin{BeginSpelling::Begin, std::nullopt,
                                                                      std::nullopt, {}, m(1)}}),
       R"({"Begin":{"syntax":"Begin","mode":null,"block":null,"modes":[],"meta":#1}})"},
      {"BEGIN IMMEDIATE TRANSACTION ISOLATION LEVEL SERIALIZABLE, NOT DEFERRABLE",
       json(TransactionStatement{TransactionStatement::Begin{
           BeginSpelling::Begin, TransactionBehavior::Immediate, TransactionKeyword::Transaction,
           list(a, {TransactionMode{TransactionMode::IsolationLevel{IsolationLevel::Serializable, m(1)}},
                    TransactionMode{TransactionMode::Deferrable{false, m(2)}}}),
           m(3)}}),
       R"({"Begin":{"syntax":"Begin","mode":"Immediate","block":"Transaction","modes":[{"IsolationLevel":)"
       R"({"level":"Serializable","meta":#1}},{"Deferrable":{"deferrable":false,"meta":#2}}],"meta":#3}})"},
      {"START TRANSACTION", json(TransactionStatement{TransactionStatement::Begin{
                                BeginSpelling::Start, std::nullopt, std::nullopt, {}, m(1)}}),
       R"({"Begin":{"syntax":"Start","mode":null,"block":null,"modes":[],"meta":#1}})"},
      {"COMMIT WORK", json(TransactionStatement{TransactionStatement::Commit{TransactionKeyword::Work, m(1)}}),
       R"({"Commit":{"block":"Work","meta":#1}})"},
      {"ROLLBACK TO SAVEPOINT s",
       json(TransactionStatement{TransactionStatement::Rollback{std::nullopt, true, ident(900, 1), m(2)}}),
       R"({"Rollback":{"block":null,"savepoint_keyword":true,"to_savepoint":@900/1,"meta":#2}})"},
      {"SAVEPOINT s", json(TransactionStatement{TransactionStatement::Savepoint{ident(900, 1), m(2)}}),
       R"({"Savepoint":{"name":@900/1,"meta":#2}})"},
      {"RELEASE s", json(TransactionStatement{TransactionStatement::Release{false, ident(900, 1), m(2)}}),
       R"({"Release":{"savepoint_keyword":false,"savepoint":@900/1,"meta":#2}})"},
      {"SET TRANSACTION READ WRITE",
       json(TransactionStatement{TransactionStatement::SetCharacteristics{
           list(a, {TransactionMode{TransactionMode::AccessMode{TransactionAccessMode::ReadWrite, m(1)}}}), m(2)}}),
       R"({"SetCharacteristics":{"modes":[{"AccessMode":{"access":"ReadWrite","meta":#1}}],"meta":#2}})"},
      {"XA START 'x'", json(XaStatement{XaStatement::Start{XaStartSpelling::Start, xid, std::nullopt, m(3)}}),
       R"({"Start":{"keyword":"Start","xid":{"gtrid":$1,"bqual":null,"format_id":null,"meta":#2},)"
       R"("association":null,"meta":#3}})"},
      {"XA END 'x','b',1 SUSPEND FOR MIGRATE",
       json(XaStatement{XaStatement::End{Xid{lit(1), lit(4), lit(5), m(2)}, XaEndOption::SuspendForMigrate, m(3)}}),
       R"({"End":{"xid":{"gtrid":$1,"bqual":$4,"format_id":$5,"meta":#2},"suspend":"SuspendForMigrate",)"
       R"("meta":#3}})"},
      {"XA COMMIT 'x' ONE PHASE", json(XaStatement{XaStatement::Commit{xid, true, m(3)}}),
       R"({"Commit":{"xid":{"gtrid":$1,"bqual":null,"format_id":null,"meta":#2},"one_phase":true,"meta":#3}})"},
      {"XA RECOVER CONVERT XID", json(XaStatement{XaStatement::Recover{true, m(1)}}),
       R"({"Recover":{"convert_xid":true,"meta":#1}})"},
  });
}

}  // namespace
}  // namespace korvel::types_a_test
