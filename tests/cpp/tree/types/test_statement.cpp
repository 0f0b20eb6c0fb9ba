// JSON of the statement enumeration and of the statement payloads of the
// SHOW, replication, procedural, session and transaction families.
#include "syntax/ast/statement.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "syntax/ast/all_types.h"
#include "tree/types/node_notation.h"

namespace korvel::types_a_test {
namespace {

// Every variant in declaration order with the key of its first member (the
// payload key for payload variants). `Other` closes the list.
constexpr std::pair<std::string_view, std::string_view> kStatementVariants[] = {
    {"Query", "query"},
    {"CreateTable", "create"},
    {"AlterTable", "alter"},
    {"Drop", "drop"},
    {"CreateSchema", "schema"},
    {"CreateView", "view"},
    {"AlterView", "alter"},
    {"CreateIndex", "index"},
    {"CreateFunction", "create"},
    {"CreateProcedure", "create"},
    {"AlterRoutine", "alter"},
    {"CreateEvent", "create"},
    {"AlterEvent", "alter"},
    {"DropEvent", "drop"},
    {"DropDatabase", "drop"},
    {"DropIndex", "drop"},
    {"CreateDatabase", "create"},
    {"DropRoutine", "kind"},
    {"DropTransform", "drop"},
    {"Truncate", "tables"},
    {"CommentOn", "comment"},
    {"Insert", "insert"},
    {"Update", "update"},
    {"Delete", "delete"},
    {"Merge", "merge"},
    {"Transaction", "transaction"},
    {"Xa", "xa"},
    {"Session", "session"},
    {"AccessControl", "access"},
    {"Copy", "copy"},
    {"CopyInto", "copy"},
    {"Export", "export"},
    {"Import", "import"},
    {"Explain", "explain"},
    {"Describe", "describe"},
    {"Show", "show"},
    {"Kill", "kill"},
    {"Handler", "handler"},
    {"Install", "install"},
    {"Uninstall", "uninstall"},
    {"Shutdown", "meta"},
    {"Restart", "meta"},
    {"Clone", "clone"},
    {"ImportTable", "import_table"},
    {"Help", "help"},
    {"Binlog", "binlog"},
    {"Pragma", "pragma"},
    {"Attach", "attach"},
    {"Detach", "detach"},
    {"Checkpoint", "checkpoint"},
    {"Load", "load"},
    {"LoadData", "load_data"},
    {"UpdateExtensions", "update_extensions"},
    {"Vacuum", "vacuum"},
    {"Reindex", "reindex"},
    {"Analyze", "analyze"},
    {"TableMaintenance", "table_maintenance"},
    {"CacheIndex", "cache_index"},
    {"LoadIndex", "load_index"},
    {"Rename", "rename"},
    {"Flush", "flush"},
    {"Purge", "purge"},
    {"Replication", "replication"},
    {"CreateUser", "create"},
    {"AlterUser", "alter"},
    {"UserRoleList", "statement"},
    {"Use", "use_statement"},
    {"CreateTrigger", "create"},
    {"CreateStoredTrigger", "create"},
    {"CreateMacro", "create"},
    {"CreateSecret", "create"},
    {"DropSecret", "drop"},
    {"CreateType", "create"},
    {"CreateVirtualTable", "create"},
    {"CreateSequence", "create"},
    {"CreateExtension", "create"},
    {"AlterExtension", "alter"},
    {"CreateTablespace", "create"},
    {"AlterTablespace", "alter"},
    {"DropTablespace", "drop"},
    {"CreateLogfileGroup", "create"},
    {"AlterLogfileGroup", "alter"},
    {"DropLogfileGroup", "drop"},
    {"AlterObjectDepends", "alter"},
    {"AlterSystem", "alter"},
    {"AlterDatabase", "alter"},
    {"AlterDatabaseOptions", "alter"},
    {"CreateServer", "create"},
    {"AlterServer", "alter"},
    {"DropServer", "drop"},
    {"AlterInstance", "alter"},
    {"CreateSpatialReferenceSystem", "create"},
    {"DropSpatialReferenceSystem", "drop"},
    {"CreateResourceGroup", "create"},
    {"AlterResourceGroup", "alter"},
    {"DropResourceGroup", "drop"},
    {"AlterSequence", "alter"},
    {"AlterObjectSchema", "alter"},
    {"Pivot", "pivot"},
    {"Unpivot", "unpivot"},
    {"ShowRef", "show"},
    {"Prepare", "prepare"},
    {"Execute", "execute"},
    {"PrepareFrom", "prepare_from"},
    {"ExecuteUsing", "execute_using"},
    {"Deallocate", "deallocate"},
    {"Call", "call"},
    {"Do", "do_block"},
    {"DoExpressions", "do_expressions"},
    {"LockTables", "lock_tables"},
    {"UnlockTables", "unlock_tables"},
    {"InstanceLock", "instance_lock"},
    {"Compound", "compound"},
    {"If", "if_statement"},
    {"Case", "case_statement"},
    {"Loop", "loop_statement"},
    {"While", "while_statement"},
    {"Repeat", "repeat"},
    {"Leave", "leave"},
    {"Iterate", "iterate"},
    {"Return", "return_statement"},
    {"OpenCursor", "open"},
    {"FetchCursor", "fetch"},
    {"CloseCursor", "close"},
    {"Signal", "signal"},
    {"Resignal", "resignal"},
    {"GetDiagnostics", "get_diagnostics"},
};

template <size_t I>
void check_variant_key() {
  using P = std::variant_alternative_t<I, decltype(Statement::v)>;
  std::string_view first_key;
  if constexpr (Reflect<P>::count != 0) first_key = Reflect<P>::keys[0];
  EXPECT_EQ(EnumInfo<Statement>::names[I], kStatementVariants[I].first) << "variant " << I;
  EXPECT_EQ(first_key, kStatementVariants[I].second) << "variant " << kStatementVariants[I].first;
}

template <size_t... I>
void check_variant_keys(std::index_sequence<I...>) {
  (check_variant_key<I>(), ...);
}

TEST(TypesAStatement, VariantsInOrderWithTheirPayloadKeys) {
  static_assert(EnumInfo<Statement>::count == 128);
  static_assert(std::size(kStatementVariants) == 127);
  check_variant_keys(std::make_index_sequence<127>{});
  EXPECT_EQ(EnumInfo<Statement>::names[127], "Other");
  static_assert(payload_shape<Statement::Other>() == Shape::Uninhabited);
  static_assert(Reflect<Statement::DropRoutine>::count == 5 && Reflect<Statement::Truncate>::count == 5);
}

TEST(TypesAStatement, WrapperVariants) {
  Arena a;
  Select core{};
  core.meta = m(1);
  Query q{};
  q.body = SetExpr{SetExpr::Select{boxed(a, core), m(2)}};
  q.meta = m(3);
  SignalStatement resignal{std::nullopt, {}, m(4)};
  check_cases({
      {"SHUTDOWN", json(Statement{Statement::Shutdown{m(1)}}), R"({"Shutdown":{"meta":#1}})"},
      {"RESTART", json(Statement{Statement::Restart{m(1)}}), R"({"Restart":{"meta":#1}})"},
      {"TRUNCATE t",
       json(Statement{Statement::Truncate{list(a, {name(a, {ident(900, 1)})}), false, std::nullopt, std::nullopt,
                                          m(2)}}),
       R"({"Truncate":{"tables":[[@900/1]],"table_keyword":false,"restart_identity":null,"behavior":null,)"
       R"("meta":#2}})"},
      {"TRUNCATE TABLE a, b CONTINUE IDENTITY RESTRICT",
       json(Statement{Statement::Truncate{list(a, {name(a, {ident(900, 1)}), name(a, {ident(901, 2)})}), true, false,
                                          DropBehavior::Restrict, m(3)}}),
       R"({"Truncate":{"tables":[[@900/1],[@901/2]],"table_keyword":true,"restart_identity":false,)"
       R"("behavior":"Restrict","meta":#3}})"},
      {"DROP FUNCTION IF EXISTS f(), g CASCADE",
       json(Statement{Statement::DropRoutine{
           RoutineKind::Function, true,
           list(a, {RoutineSignature{name(a, {ident(900, 1)}), List<DataType>{}, m(2)},
                    RoutineSignature{name(a, {ident(901, 3)}), nullptr, m(4)}}),
           DropBehavior::Cascade, m(5)}}),
       R"({"DropRoutine":{"kind":"Function","if_exists":true,"routines":[{"name":[@900/1],"arg_types":[],)"
       R"("meta":#2},{"name":[@901/3],"arg_types":null,"meta":#4}],"behavior":"Cascade","meta":#5}})"},
      {"RESIGNAL", json(Statement{Statement::Resignal{boxed(a, resignal), m(5)}}),
       R"({"Resignal":{"resignal":{"condition":null,"set_items":[],"meta":#4},"meta":#5}})"},
      {"SIGNAL", json(Statement{Statement::Signal{boxed(a, resignal), m(5)}}),
       R"({"Signal":{"signal":{"condition":null,"set_items":[],"meta":#4},"meta":#5}})"},
  });
  // The statement's meta and the query's own meta are two objects.
  EXPECT_EQ(json(Statement{Statement::Query{boxed(a, q), m(4)}}),
            R"({"Query":{"query":)" + json(q) + expand(R"(,"meta":#4}})"));
}

}  // namespace
}  // namespace korvel::types_a_test
