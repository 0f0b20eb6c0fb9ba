// JSON of the statement enumeration's wrapper variants.
#include "syntax/ast/statement.h"

#include <gtest/gtest.h>

#include "syntax/ast/all_types.h"
#include "tree/types/node_notation.h"

namespace korvel::types_a_test {
namespace {

// Checks the JSON of Statement variants, both those that hold their members directly and those
// that wrap a boxed node. A wrapper writes its own meta next to the node's meta, so the two carry
// different numbers in the expected text.
TEST(TypesAStatement, WrapperVariants) {
  Arena a;
  Select core{};
  core.meta = m(1);
  Query q{};
  // The select, its set-expression wrapper and the query take metas 1, 2 and 3, which leaves 4 for
  // the statement in the last check.
  q.body = SetExpr{SetExpr::Select{boxed(a, core), m(2)}};
  q.meta = m(3);
  // Shared by the RESIGNAL and SIGNAL rows, so those two outputs can differ in the tag and the
  // member key alone.
  SignalStatement resignal{std::nullopt, {}, m(4)};
  // Null and empty are kept apart: f() has an empty argument list and prints [], while g has no
  // list and prints null. Likewise restart_identity is null when unstated and false for CONTINUE
  // IDENTITY.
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
  // `Other` holds no value and is never written.
  static_assert(payload_shape<Statement::Other>() == Shape::Uninhabited);
  // The statement's meta and the query's own meta are two objects.
  EXPECT_EQ(json(Statement{Statement::Query{boxed(a, q), m(4)}}),
            R"({"Query":{"query":)" + json(q) + expand(R"(,"meta":#4}})"));
}

}  // namespace
}  // namespace korvel::types_a_test
