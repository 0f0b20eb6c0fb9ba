// The fragment finder on hand-built trees, with a printer that names what it
// was handed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "naming_printer.h"
#include "tree_build.h"

namespace korvel {

// The walks of the statement families and groups are defined in fragment_finder_families.cpp and
// fragment_finder_statements.cpp; the next two macros define the rest here. All of them are for
// NamingFinder, so a finder over another printer type would need definitions of its own.
KORVEL_WALK_SPLIT_STATEMENTS(test::NamingFinder)
KORVEL_WALK_MAIN_ROOTS(KORVEL_WALK_DEFINE_ROOT, test::NamingFinder)
KORVEL_WALK_STATEMENT_VALUES(KORVEL_WALK_DEFINE_VALUE, test::NamingFinder)

namespace {

using namespace korvel::test;

// Flattens a two-level result into one string: a failed search gives "error: ...", a search that
// ends without a fragment gives "none", and otherwise the printed text comes back. The printer is
// new on each call, so neither its call count nor a refusal setting carries over.
std::string find(const std::vector<Statement>& doc, uint32_t id) {
  NamingPrinter printer;
  auto r = find_fragment(std::span<const Statement>(doc), NodeId{id}, printer);
  if (!r) return "error: " + r.error();
  return r->value_or("none");
}

// RETURN f('x')::DATE, with node ids:
//   statement 1, payload 2, cast 3, function expr 4, call record 5, name 6,
//   argument 7, literal expr 8, literal record 9, data type 10
std::vector<Statement> document(Arena& a) {
  // The tree is built from the inside out, since each node needs its children first.
  FunctionArg arg{std::nullopt, false, ArgumentSpelling::Positional, literal_expr(literal(NOWHERE, 9), NOWHERE, 8),
                  meta(NOWHERE, 7)};
  FunctionCall call{};
  call.name = name(a, {ident(1, NOWHERE, 6)});
  // The argument is a local variable, so the list must hold an arena copy to outlive this
  // function. The caller's arena must in turn outlive the returned document.
  call.args = copy_list(a, &arg, 1);
  call.meta = meta(NOWHERE, 5);
  Expr function{Expr::Function{box<FunctionCall>(a, call), meta(NOWHERE, 4)}};
  Expr cast{Expr::Cast{box<Expr>(a, function), box<DataType>(a, DataType{DataType::Date{meta(NOWHERE, 10)}}),
                       CastSyntax{}, false, meta(NOWHERE, 3)}};
  return {return_statement(a, cast, NOWHERE, 1)};
}

TEST(FragmentFinder, OnlyStatementsQueriesExpressionsAndDataTypesMatch) {
  Arena a;
  auto doc = document(a);
  struct Case {
    uint32_t id;
    const char* expected;
  };
  // "none" covers two situations: ids 2, 5, 6, 7 and 9 belong to nodes of kinds that never match,
  // while 11 and the largest uint32_t belong to no node.
  const Case cases[] = {
      {1, "statement#1"}, {2, "none"},  {3, "expr#3"}, {4, "expr#4"}, {5, "none"},        {6, "none"},
      {7, "none"},        {8, "expr#8"}, {9, "none"},  {10, "data_type#10"}, {11, "none"}, {4294967295u, "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(find(doc, c.id), c.expected) << c.id;
  EXPECT_EQ(find({}, 1), "none");
}

TEST(FragmentFinder, FirstMatchInWalkOrderWins) {
  Arena a;
  // a node before its children: statement 5 holds expression 5
  std::vector<Statement> doc{return_statement(a, session_variable(1, NOWHERE, 5), NOWHERE, 5)};
  EXPECT_EQ(find(doc, 5), "statement#5");
  // an earlier statement before a later one
  doc = {return_statement(a, session_variable(1, NOWHERE, 7), NOWHERE, 1),
         return_statement(a, session_variable(1, NOWHERE, 8), NOWHERE, 7)};
  // Id 7 is on both the first statement's expression and the second statement. The first
  // statement's subtree is finished before the second is looked at, so the expression wins.
  EXPECT_EQ(find(doc, 7), "expr#7");
  EXPECT_EQ(find(doc, 8), "expr#8");
}

TEST(FragmentFinder, ReachesNestedStatementsAndQueries) {
  Arena a;
  // EXPLAIN (SELECT-less) VALUES (@v) as a query statement inside EXPLAIN
  ValuesItem item{ValuesItem::Expr{session_variable(1, NOWHERE, 30), meta(NOWHERE, 31)}};
  List<ValuesItem> row = copy_list(a, &item, 1);
  auto values = box<Values>(a, Values{false, copy_list(a, &row, 1), meta(NOWHERE, 32)});
  auto query = box<Query>(a);
  query->body = SetExpr{SetExpr::Values{values, meta(NOWHERE, 33)}};
  query->meta = meta(NOWHERE, 34);
  auto inner = box<Statement>(a, Statement{Statement::Query{query, meta(NOWHERE, 35)}});
  auto explain = box<ExplainStatement>(a, ExplainStatement{ExplainKeyword{}, false, {}, inner, meta(NOWHERE, 36)});
  std::vector<Statement> doc{Statement{Statement::Explain{explain, meta(NOWHERE, 37)}}};
  EXPECT_EQ(find(doc, 37), "statement#37");
  // Id 36 is the EXPLAIN record and 37 the statement holding it; only the latter is a matching
  // kind. The same goes for the set expression 33 inside query 34.
  EXPECT_EQ(find(doc, 36), "none");
  EXPECT_EQ(find(doc, 35), "statement#35");
  EXPECT_EQ(find(doc, 34), "query#34");
  EXPECT_EQ(find(doc, 33), "none");
  EXPECT_EQ(find(doc, 30), "expr#30");
}

TEST(FragmentFinder, RefusedNodeEndsTheSearchWithoutResult) {
  Arena a;
  // a refused expression 7 in the first statement; the later statement 7 is
  // never compared
  std::vector<Statement> doc{return_statement(a, session_variable(1, NOWHERE, 7), NOWHERE, 1),
                             return_statement(a, session_variable(1, NOWHERE, 8), NOWHERE, 7)};
  // The tests' find helper is bypassed because it makes its own printer, which would hide both the
  // refusal setting and the call count.
  NamingPrinter printer{.refuse_expressions = true};
  auto r = find_fragment(std::span<const Statement>(doc), NodeId{7}, printer);
  ASSERT_TRUE(r.has_value());
  // A refusal is not an error: the outer result succeeds and the inner one is empty. A single call
  // shows that the search stopped there and did not go on to the second statement with id 7.
  EXPECT_FALSE(r->has_value());
  EXPECT_EQ(printer.calls, 1);
  // The same printer still refuses expressions, yet statement 1 prints, because the refusal
  // applies to Expr nodes alone.
  auto statement = find_fragment(std::span<const Statement>(doc), NodeId{1}, printer);
  ASSERT_TRUE(statement.has_value());
  EXPECT_EQ(statement->value_or("none"), "statement#1");
}

TEST(FragmentFinder, VeryDeepTreeFailsCleanly) {
  Arena a(size_t(1) << 20);
  Expr e = session_variable(1);
  // Each pass wraps the previous expression, giving 500000 nested levels without recursion while
  // building. The search must report its depth error; "none" would wrongly claim that the whole
  // tree had been looked through.
  for (int i = 0; i < 500000; ++i) e = unary(a, e);
  std::vector<Statement> doc{return_statement(a, e)};
  EXPECT_EQ(find(doc, 123), "error: " + std::string(FRAGMENT_SEARCH_TOO_DEEP));
}

}  // namespace
}  // namespace korvel
