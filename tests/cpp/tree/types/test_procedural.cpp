// JSON of the procedural and replication statement payloads, and the table
// of CHANGE REPLICATION SOURCE options.
#include "syntax/ast/procedural.h"
#include "syntax/ast/utility_replication.h"

#include <gtest/gtest.h>

#include "syntax/ast/all_types.h"
#include "tree/types/node_notation.h"

namespace korvel::types_a_test {
namespace {

// Nodes are built by hand in an arena, written with json and compared with a text in short
// notation, which expand turns into full JSON. There ~n matches num(n), $n matches lit(n), #n
// matches m(n), @a/n matches ident(a, n) and ^a/n matches a column from col. Neighbouring values
// get different numbers, so a swapped member changes the text. Later tests insert written
// statements into larger blocks and compare the replication option table with its enum.
TEST(TypesAProcedural, StatementPayloads) {
  Arena a;
  // Payload and variant each carry a meta of their own: m(2) belongs to LeaveStatement and m(3) to
  // Statement::Leave. They come out as the inner and the outer "meta", so writing one in place of
  // the other fails the comparison.
  Statement leave{Statement::Leave{boxed(a, LeaveStatement{ident(900, 1), m(2)}), m(3)}};
  std::string leave_json = json(leave);
  EXPECT_EQ(leave_json, expand(R"({"Leave":{"leave":{"label":@900/1,"meta":#2},"meta":#3}})"));
  // A row holds a label, the written JSON and the expected text, still in short notation. The node
  // is built beside the label and not from it, which is why '45000' appears as lit(1) and $1. Some
  // rows write a whole Statement and others just a part, such as ConditionValue for SIGNAL 1062,
  // so the outermost key differs. Absent optionals come out as null and flags are written even
  // when false, as HANDLER t OPEN shows.
  check_cases({
      {"SIGNAL SQLSTATE VALUE '45000' SET MESSAGE_TEXT = 'x'",
       json(SignalStatement{ConditionValue{ConditionValue::SqlState{true, lit(1), m(2)}},
                            list(a, {SignalItem{SignalItemName::MessageText, num(3), m(4)}}), m(5)}),
       R"({"condition":{"SqlState":{"value_keyword":true,"sqlstate":$1,"meta":#2}},"set_items":[{"name":)"
       R"("MessageText","value":~3,"meta":#4}],"meta":#5})"},
      {"SIGNAL 1062", json(ConditionValue{ConditionValue::ErrorCode{lit(1), m(2)}}),
       R"({"ErrorCode":{"code":$1,"meta":#2}})"},
      {"SIGNAL cond", json(ConditionValue{ConditionValue::ConditionName{ident(900, 1), m(2)}}),
       R"({"ConditionName":{"name":@900/1,"meta":#2}})"},
      {"FETCH NEXT FROM c INTO x, y",
       json(FetchCursorStatement{true, true, ident(900, 1), list(a, {ident(901, 2), ident(902, 3)}), m(4)}),
       R"({"next_keyword":true,"from_keyword":true,"cursor":@900/1,"targets":[@901/2,@902/3],"meta":#4})"},
      {"RETURN 1", json(Statement{Statement::Return{boxed(a, ReturnStatement{num(1), m(2)}), m(3)}}),
       R"({"Return":{"return_statement":{"value":~1,"meta":#2},"meta":#3}})"},
      {"OPEN c", json(Statement{Statement::OpenCursor{boxed(a, OpenCursorStatement{ident(900, 1), m(2)}), m(3)}}),
       R"({"OpenCursor":{"open":{"cursor":@900/1,"meta":#2},"meta":#3}})"},
      {"GET DIAGNOSTICS n = NUMBER",
       json(GetDiagnosticsStatement{
           DiagnosticsArea::Implicit,
           DiagnosticsInfo{DiagnosticsInfo::Statement{
               list(a, {StatementInfoItem{col(a, 900, 1), StatementInfoItemName::Number, m(2)}}), m(3)}},
           m(4)}),
       R"({"area":"Implicit","info":{"Statement":{"items":[{"target":^900/1,"name":"Number","meta":#2}],)"
       R"("meta":#3}},"meta":#4})"},
      {"GET STACKED DIAGNOSTICS CONDITION 1 m = RETURNED_SQLSTATE",
       json(GetDiagnosticsStatement{
           DiagnosticsArea::Stacked,
           DiagnosticsInfo{DiagnosticsInfo::Condition{
               num(1), list(a, {ConditionInfoItem{col(a, 900, 2), ConditionInfoItemName::ReturnedSqlstate, m(3)}}),
               m(4)}},
           m(5)}),
       R"({"area":"Stacked","info":{"Condition":{"number":~1,"items":[{"target":^900/2,)"
       R"("name":"ReturnedSqlstate","meta":#3}],"meta":#4}},"meta":#5})"},
      {"HANDLER t CLOSE",
       json(HandlerStatement{name(a, {ident(900, 1)}), HandlerOperation{HandlerOperation::Close{m(2)}}, m(3)}),
       R"({"table":[@900/1],"operation":{"Close":{"meta":#2}},"meta":#3})"},
      {"HANDLER t OPEN", json(HandlerOperation{HandlerOperation::Open{std::nullopt, false, m(1)}}),
       R"({"Open":{"alias":null,"as_keyword":false,"meta":#1}})"},
      {"HANDLER t READ idx = (1)",
       json(HandlerOperation{HandlerOperation::Read{
           HandlerReadSelector{HandlerReadSelector::Key{ident(900, 1), HandlerReadComparison::Eq,
                                                        list(a, {ValuesItem{ValuesItem::Expr{num(2), m(3)}}}), m(4)}},
           std::nullopt, std::nullopt, m(5)}}),
       R"({"Read":{"selector":{"Key":{"index":@900/1,"comparison":"Eq","key":[{"Expr":{"expr":~2,"meta":#3}}],)"
       R"("meta":#4}},"selection":null,"limit":null,"meta":#5}})"},
      {"HANDLER t READ idx PREV",
       json(HandlerReadSelector{HandlerReadSelector::Index{ident(900, 1), HandlerReadDirection::Prev, m(2)}}),
       R"({"Index":{"index":@900/1,"direction":"Prev","meta":#2}})"},
  });
  // RESIGNAL reuses SignalStatement under the key "resignal". In this bare form the missing
  // condition is null while the empty item list is [], so the two sorts of emptiness stay
  // distinct.
  EXPECT_EQ(json(Statement{Statement::Resignal{boxed(a, SignalStatement{std::nullopt, {}, m(1)}), m(2)}}),
            expand(R"({"Resignal":{"resignal":{"condition":null,"set_items":[],"meta":#1},"meta":#2}})"));
}

// Blocks contain statements, so expected texts are assembled from pieces: literal parts pass
// through expand, and nested nodes are inserted as json wrote them. An insert checks where the
// child lands, not what it says.
TEST(TypesAProcedural, ControlFlowBlocks) {
  Arena a;
  Statement leave{Statement::Leave{boxed(a, LeaveStatement{ident(900, 1), m(2)}), m(3)}};
  // Already full JSON, so it is joined between expanded pieces and not expanded again.
  std::string lj = json(leave);
  // IF and CASE share this branch type. The condition is written as "guard" in both, and just the
  // list around it changes its key, "branches" or "when_branches".
  ConditionalBranch branch{num(4), list(a, {leave}), m(5)};
  // The nullptr stands for a missing ELSE and is written as null.
  EXPECT_EQ(json(IfStatement{list(a, {branch}), nullptr, m(6)}),
            expand(R"({"branches":[{"guard":~4,"body":[)") + lj + expand(R"(],"meta":#5}],"else_body":null,"meta":#6})"));
  // With an ELSE present, the member is an array holding the LEAVE text. The operand ^901/7
  // belongs to the CASE form that compares one value with the WHEN guards.
  EXPECT_EQ(json(CaseStatement{col(a, 901, 7), list(a, {branch}), List<Statement>(list(a, {leave})), m(8)}),
            expand(R"({"operand":^901/7,"when_branches":[{"guard":~4,"body":[)") + lj +
                expand(R"(],"meta":#5}],"else_body":[)") + lj + expand(R"(],"meta":#8})"));
  // An ELSE that is present but holds no statements gives [], not the null seen for the IF above,
  // so a reader can tell the two apart. The null operand is the CASE form without a value after
  // the keyword.
  EXPECT_EQ(json(CaseStatement{std::nullopt, {}, List<Statement>{}, m(8)}),
            expand(R"({"operand":null,"when_branches":[],"else_body":[],"meta":#8})"));
  // Start and end labels are separate members. The WHILE row gives both the name 900 but the
  // second numbers 1 and 3, so a mix-up would show. Key order follows the loop's form: WHILE has
  // its condition before the body, REPEAT after it.
  check_cases({
      {"LOOP ... END LOOP", json(LoopStatement{std::nullopt, {}, std::nullopt, m(1)}),
       R"({"label":null,"body":[],"end_label":null,"meta":#1})"},
      {"l: WHILE c DO ... END WHILE l",
       json(WhileStatement{ident(900, 1), num(2), {}, ident(900, 3), m(4)}),
       R"({"label":@900/1,"condition":~2,"body":[],"end_label":@900/3,"meta":#4})"},
      {"REPEAT ... UNTIL c END REPEAT", json(RepeatStatement{std::nullopt, {}, num(1), std::nullopt, m(2)}),
       R"({"label":null,"body":[],"condition":~1,"end_label":null,"meta":#2})"},
  });

  // The braces value-initialise the node, so members not set below are empty or zero when json
  // reads them. With just a meta added, this is enough to act as the cursor's query.
  Select core{};
  core.meta = m(30);
  Query q{};
  q.body = SetExpr{SetExpr::Select{boxed(a, core), m(31)}};
  q.meta = m(32);
  // Built apart so that json(ty) can be inserted below. The comparison therefore covers its place
  // under "data_type", not its own content.
  DataType ty{DataType::Boolean{BooleanSpelling{}, m(12)}};
  // The numbers 10 to 25 are each used once across the block and its type, with 12 taken by ty, so
  // a misplaced value is visible. The nested leave and q bring their own, 1 to 3 and 30 to 32.
  CompoundStatement block{
      ident(900, 10),
      list(a, {Declaration{Declaration::Variable{list(a, {ident(901, 11), ident(902, 13)}), ty, num(14), m(15)}},
               Declaration{Declaration::Condition{ident(903, 16),
                                                  ConditionValue{ConditionValue::SqlState{false, lit(17), m(18)}},
                                                  m(19)}},
               Declaration{Declaration::Cursor{ident(904, 20), boxed(a, q), m(21)}},
               Declaration{Declaration::Handler{
                   HandlerAction::Exit,
                   list(a, {HandlerCondition{HandlerCondition::SqlWarning{m(22)}},
                            HandlerCondition{HandlerCondition::NotFound{m(23)}}}),
                   boxed(a, leave), m(24)}}}),
      list(a, {leave}),
      std::nullopt,
      m(25)};
  // The literal parts fix the key order: label, declarations, body, end_label, meta. Two names
  // declared together give one Variable with a shared type and default, not two declarations. A
  // block that has a label but does not repeat it at the end writes a null "end_label".
  EXPECT_EQ(json(Statement{Statement::Compound{boxed(a, block), m(26)}}),
            expand(R"({"Compound":{"compound":{"label":@900/10,"declarations":[{"Variable":{"names":[@901/11,)"
                   R"(@902/13],"data_type":)") +
                json(ty) +
                expand(R"(,"default":~14,"meta":#15}},{"Condition":{"name":@903/16,"value":{"SqlState":)"
                       R"({"value_keyword":false,"sqlstate":$17,"meta":#18}},"meta":#19}},{"Cursor":{"name":@904/20,)"
                       R"("query":)") +
                json(q) +
                expand(R"(,"meta":#21}},{"Handler":{"action":"Exit","conditions":[{"SqlWarning":{"meta":#22}},)"
                       R"({"NotFound":{"meta":#23}}],"body":)") +
                lj + expand(R"(,"meta":#24}}],"body":[)") + lj +
                expand(R"(],"end_label":null,"meta":#25},"meta":#26}})"));
  // The handler above lists SqlWarning and NotFound, so SqlException is checked by itself.
  // Although it carries nothing but a meta, it is written as an object and not as a bare string.
  EXPECT_EQ(json(HandlerCondition{HandlerCondition::SqlException{m(1)}}), expand(R"({"SqlException":{"meta":#1}})"));
}

TEST(TypesAReplication, Statements) {
  Arena a;
  using Value = ChangeReplicationSourceOptionValue;
  // The CHANGE REPLICATION SOURCE row has three sorts of empty value: a NULL string gives
  // {"value":null}, a NULL user {"account":null} and () gives {"ids":[]}, each with its meta and
  // inside its variant name. In the filter row d.t is one name of two parts, hence the doubled
  // brackets: the outer array lists tables, the inner one parts. RELAY_THREAD becomes an Io option
  // that keeps its spelling as "Relay".
  check_cases({
      {"STOP GROUP_REPLICATION",
       json(ReplicationStatement{ReplicationStatement::StopGroupReplication{m(1)}}),
       R"({"StopGroupReplication":{"meta":#1}})"},
      {"START REPLICA",
       json(ReplicationStatement{ReplicationStatement::StartReplica{{}, {}, std::nullopt, std::nullopt, std::nullopt,
                                                                    std::nullopt, std::nullopt, m(1)}}),
       R"({"StartReplica":{"threads":[],"until":[],"user":null,"password":null,"default_auth":null,)"
       R"("plugin_dir":null,"channel":null,"meta":#1}})"},
      {"STOP REPLICA RELAY_THREAD, SQL_THREAD FOR CHANNEL 'c'",
       json(ReplicationStatement{ReplicationStatement::StopReplica{
           list(a, {ReplicaThreadOption{ReplicaThreadOption::Io{ReplicaIoThreadSpelling::Relay, m(1)}},
                    ReplicaThreadOption{ReplicaThreadOption::Sql{m(2)}}}),
           lit(3), m(4)}}),
       R"({"StopReplica":{"threads":[{"Io":{"keyword":"Relay","meta":#1}},{"Sql":{"meta":#2}}],"channel":$3,)"
       R"("meta":#4}})"},
      {"UNTIL SQL_AFTER_MTS_GAPS", json(ReplicaUntilCondition{ReplicaUntilCondition::SqlAfterMtsGaps{m(1)}}),
       R"({"SqlAfterMtsGaps":{"meta":#1}})"},
      {"UNTIL SOURCE_LOG_POS = 4",
       json(ReplicaUntilCondition{ReplicaUntilCondition::SourceLogPos{lit(1), m(2)}}),
       R"({"SourceLogPos":{"value":$1,"meta":#2}})"},
      {"START GROUP_REPLICATION USER = 'u'",
       json(ReplicationStatement{ReplicationStatement::StartGroupReplication{
           list(a, {GroupReplicationOption{GroupReplicationOption::User{lit(1), m(2)}}}), m(3)}}),
       R"({"StartGroupReplication":{"options":[{"User":{"value":$1,"meta":#2}}],"meta":#3}})"},
      {"CHANGE REPLICATION SOURCE TO SOURCE_TLS_CIPHERSUITES = NULL, PRIVILEGE_CHECKS_USER = NULL, "
       "IGNORE_SERVER_IDS = ()",
       json(ReplicationStatement{ReplicationStatement::ChangeSource{
           list(a, {ChangeReplicationSourceOption{ReplicationSourceOptionName::SourceTlsCiphersuites,
                                                  Value{Value::NullableString{std::nullopt, m(1)}}, m(2)},
                    ChangeReplicationSourceOption{ReplicationSourceOptionName::PrivilegeChecksUser,
                                                  Value{Value::User{std::nullopt, m(3)}}, m(4)},
                    ChangeReplicationSourceOption{ReplicationSourceOptionName::IgnoreServerIds,
                                                  Value{Value::ServerIds{{}, m(5)}}, m(6)}}),
           std::nullopt, m(7)}}),
       R"({"ChangeSource":{"options":[{"name":"SourceTlsCiphersuites","value":{"NullableString":{"value":null,)"
       R"("meta":#1}},"meta":#2},{"name":"PrivilegeChecksUser","value":{"User":{"account":null,"meta":#3}},)"
       R"("meta":#4},{"name":"IgnoreServerIds","value":{"ServerIds":{"ids":[],"meta":#5}},"meta":#6}],)"
       R"("channel":null,"meta":#7}})"},
      {"ASSIGN_GTIDS_TO_ANONYMOUS_TRANSACTIONS = LOCAL",
       json(Value{Value::AssignGtids{AssignGtidsValue::Local, std::nullopt, m(1)}}),
       R"({"AssignGtids":{"kind":"Local","uuid":null,"meta":#1}})"},
      {"REQUIRE_TABLE_PRIMARY_KEY_CHECK = GENERATE",
       json(Value{Value::PrimaryKeyCheck{PrimaryKeyCheckValue::Generate, m(1)}}),
       R"({"PrimaryKeyCheck":{"check":"Generate","meta":#1}})"},
      {"CHANGE REPLICATION FILTER REPLICATE_REWRITE_DB = ((a, b)), REPLICATE_DO_TABLE = (d.t)",
       json(ReplicationStatement{ReplicationStatement::ChangeFilter{
           list(a, {ReplicationFilterRule{ReplicationFilterRule::RewriteDb{
                        list(a, {RewriteDbPair{ident(900, 1), ident(901, 2), m(3)}}), m(4)}},
                    ReplicationFilterRule{ReplicationFilterRule::DoTable{
                        list(a, {name(a, {ident(902, 5), ident(903, 6)})}), m(7)}}}),
           std::nullopt, m(8)}}),
       R"({"ChangeFilter":{"rules":[{"RewriteDb":{"pairs":[{"from":@900/1,"to":@901/2,"meta":#3}],"meta":#4}},)"
       R"({"DoTable":{"tables":[[@902/5,@903/6]],"meta":#7}}],"channel":null,"meta":#8}})"},
  });
}

TEST(TypesAReplication, SourceOptionTable) {
  struct Row {
    std::string_view word;
    ReplicationSourceOptionName name;
    ReplicationSourceValueKind kind;
  };
  // Seven value kinds appear, with Number twice. The words source_port and Source_Tls_Ciphersuites
  // are found only if the lookup ignores case, since the table's own words are upper case.
  const Row rows[] = {
      {"SOURCE_BIND", ReplicationSourceOptionName::SourceBind, ReplicationSourceValueKind::String},
      {"source_port", ReplicationSourceOptionName::SourcePort, ReplicationSourceValueKind::Number},
      {"Source_Tls_Ciphersuites", ReplicationSourceOptionName::SourceTlsCiphersuites,
       ReplicationSourceValueKind::NullableString},
      {"IGNORE_SERVER_IDS", ReplicationSourceOptionName::IgnoreServerIds, ReplicationSourceValueKind::ServerIds},
      {"PRIVILEGE_CHECKS_USER", ReplicationSourceOptionName::PrivilegeChecksUser, ReplicationSourceValueKind::User},
      {"REQUIRE_TABLE_PRIMARY_KEY_CHECK", ReplicationSourceOptionName::RequireTablePrimaryKeyCheck,
       ReplicationSourceValueKind::PrimaryKeyCheck},
      {"ASSIGN_GTIDS_TO_ANONYMOUS_TRANSACTIONS", ReplicationSourceOptionName::AssignGtidsToAnonymousTransactions,
       ReplicationSourceValueKind::AssignGtids},
      {"GTID_ONLY", ReplicationSourceOptionName::GtidOnly, ReplicationSourceValueKind::Number},
  };
  for (const Row& r : rows) {
    const ReplicationSourceOptionSpec* option = find_replication_source_option(r.word);
    // This has to be ASSERT and not EXPECT: the next lines dereference the pointer, and ASSERT_NE
    // leaves the test when the lookup gave null.
    ASSERT_NE(option, nullptr) << r.word;
    EXPECT_EQ(option->name, r.name) << r.word;
    EXPECT_EQ(option->value_kind, r.kind) << r.word;
  }
  // A match has to cover the whole word. SOURCE is just the start of real options and SOURCE_BIND_
  // is a real one with an extra character, so comparing prefixes in either direction would find an
  // entry here.
  for (std::string_view miss : {"", "SOURCE", "SOURCE_BIND_", "MASTER_HOST"}) {
    EXPECT_EQ(find_replication_source_option(miss), nullptr) << miss;
  }
  // Each option word is its variant name in upper snake case.
  for (size_t i = 0; i < kReplicationSourceOptions.size(); ++i) {
    // Rebuilds the variant name from the word: SOURCE_BIND keeps S, lowers OURCE, drops the
    // underscore and keeps B, giving SourceBind.
    std::string camel;
    // Starts as true so that the first letter stays upper case, like a letter after an underscore.
    bool up = true;
    for (char c : kReplicationSourceOptions[i].word) {
      if (c == '_') {
        up = true;
      } else {
        // The shift is right for upper-case letters only. A digit or lower-case letter in the
        // middle of a table word would turn into another character and fail the comparison.
        camel += up ? c : static_cast<char>(c - 'A' + 'a');
        up = false;
      }
    }
    // Entry i is compared with enum name i, so table and enum must list the options in the same
    // order. An option inserted in the middle of just one of them shifts the rest and fails from
    // there on.
    EXPECT_EQ(camel, UnitInfo<ReplicationSourceOptionName>::names[i]);
  }
}

}  // namespace
}  // namespace korvel::types_a_test
