// The order in which the walk reaches operations, and its early stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tracer.h"
#include "tree_build.h"

namespace korvel {

// The tests build trees by hand, walk them with a Tracer and compare its entries, joined by
// spaces, with an expected string. The ids given to the builders tell which node was reached when,
// and a symbol adds a $ entry of its own after or before the nodes around it. walk_of covers the
// tests that need only that string; the deep-tree test keeps its Tracer, because it reads the
// state left after the walk.
KORVEL_WALK_SPLIT_STATEMENTS(test::Tracer)
KORVEL_WALK_MAIN_ROOTS(KORVEL_WALK_DEFINE_ROOT, test::Tracer)
KORVEL_WALK_STATEMENT_VALUES(KORVEL_WALK_DEFINE_VALUE, test::Tracer)

namespace {

using namespace korvel::test;

// Uses a fresh Tracer for each call, so no entries carry over between walks of the same tree. The
// default limit of SIZE_MAX is never reached, which gives the full trace.
template <class T>
std::string walk_of(const T& node, size_t limit = SIZE_MAX) {
  Tracer t;
  t.limit = limit;
  visit_node(t, node);
  return t.joined();
}

TEST(WalkOrder, IdentifierBeforeItsSymbolAndStatementBeforePayload) {
  Arena a;
  // The payload made by return_statement also gets id 2, but it adds no entry, so the expr#2
  // expected below is the column.
  Statement s = return_statement(a, column(a, ident(900, NOWHERE, 3), NOWHERE, 2), NOWHERE, 1);
  EXPECT_EQ(walk_of(s), "statement#1 expr#2 ident#3 $900");
}

TEST(WalkOrder, StatementsWithoutPayloadOperationVisitOnlyThemselves) {
  Arena a;
  // Id 9 would show in the trace if the payload had an operation of its own.
  auto payload = box<UnlockTablesStatement>(a, UnlockTablesStatement{false, meta(NOWHERE, 9)});
  EXPECT_EQ(walk_of(Statement{Statement::UnlockTables{payload, meta(NOWHERE, 4)}}), "statement#4");
  EXPECT_EQ(walk_of(Statement{Statement::Shutdown{meta(NOWHERE, 5)}}), "statement#5");
}

TEST(WalkOrder, OperandsInDeclarationOrder) {
  Arena a;
  // a LIKE b [ESCAPE c]: the escape comes last and only when present
  Expr like{Expr::Like{box<Expr>(a, column(a, ident(1, NOWHERE, 11), NOWHERE, 10)),
                       box<LikePattern>(a, box<Expr>(a, literal_expr(literal(NOWHERE, 13), NOWHERE, 12)), nullptr,
                                        false, LikeOperator{}),
                       meta(NOWHERE, 9)}};
  EXPECT_EQ(walk_of(like), "expr#9 expr#10 ident#11 $1 expr#12 literal#13");
  // The pattern sits behind a box, so setting its escape changes the tree that like already holds,
  // and the second walk gains expr#14 and its symbol at the end.
  std::get<Expr::Like>(like.v).match->escape = box<Expr>(a, session_variable(901, NOWHERE, 14));
  EXPECT_EQ(walk_of(like), "expr#9 expr#10 ident#11 $1 expr#12 literal#13 expr#14 $901");
}

TEST(WalkOrder, NamedOperatorNameComesFirst) {
  Arena a;
  // The symbol 950 is the third member, after the left operand and the name, yet $950 is expected
  // ahead of both; the other members keep their declared order.
  auto node = box<NamedOperatorExpr>(
      a, NamedOperatorExpr{box<Expr>(a, column(a, ident(1, NOWHERE, 3), NOWHERE, 2)), name(a, {ident(2, NOWHERE, 4)}),
                           Symbol(950), box<Expr>(a, column(a, ident(3, NOWHERE, 6), NOWHERE, 5)),
                           OperatorSpelling{}, meta(NOWHERE, 7)});
  Expr e{Expr::NamedOperator{node, meta(NOWHERE, 8)}};
  EXPECT_EQ(walk_of(e), "expr#8 named_operator_expr#7 $950 expr#2 ident#3 $1 ident#4 $2 expr#5 ident#6 $3");
}

TEST(WalkOrder, PrefixAndPostfixOperatorsInDeclarationOrder) {
  Arena a;
  Expr pre{Expr::PrefixOperator{
      box<PrefixOperatorExpr>(a, PrefixOperatorExpr{Symbol(960), box<Expr>(a, session_variable(961, NOWHERE, 2)),
                                                    meta(NOWHERE, 3)}),
      meta(NOWHERE, 1)}};
  EXPECT_EQ(walk_of(pre), "expr#1 $960 expr#2 $961");
  // The same operand and symbol as above with the members swapped, so $960 moves from before
  // expr#2 to after $961. Payload id 3 appears in neither trace.
  Expr post{Expr::PostfixOperator{
      box<PostfixOperatorExpr>(a, PostfixOperatorExpr{box<Expr>(a, session_variable(961, NOWHERE, 2)), Symbol(960),
                                                      meta(NOWHERE, 3)}),
      meta(NOWHERE, 1)}};
  EXPECT_EQ(walk_of(post), "expr#1 expr#2 $961 $960");
}

TEST(WalkOrder, ModuleArgumentsAreNotWalked) {
  Arena a;
  // Neither id 9 nor $970 may appear in the trace, although the argument carries both.
  ModuleArg args[] = {ModuleArg{Symbol(970), meta(NOWHERE, 9)}};
  auto payload = box<CreateVirtualTable>(a, CreateVirtualTable{false, name(a, {ident(1, NOWHERE, 2)}),
                                                               ident(2, NOWHERE, 3),
                                                               OptList<ModuleArg>(copy_list(a, args, 1)),
                                                               meta(NOWHERE, 4)});
  EXPECT_EQ(walk_of(Statement{Statement::CreateVirtualTable{payload, meta(NOWHERE, 5)}}),
            "statement#5 ident#2 $1 ident#3 $2");
}

// Once is_finished holds, nothing more is visited: not the rest of a list,
// not the members of enclosing nodes.
TEST(WalkOrder, EarlyStop) {
  Arena a;
  // The items have lower ids than the left operand, 5, so the trace follows the members and not
  // the ids.
  Expr items[] = {session_variable(901, NOWHERE, 2), session_variable(902, NOWHERE, 3),
                  session_variable(903, NOWHERE, 4)};
  Expr in{Expr::InList{box<Expr>(a, session_variable(900, NOWHERE, 5)),
                       box<InListItems>(a, copy_list(a, items, 3), false), meta(NOWHERE, 1)}};
  EXPECT_EQ(walk_of(in), "expr#1 expr#5 $900 expr#2 $901 expr#3 $902 expr#4 $903");
  // The full trace has nine entries. A limit of 4 ends between an item and its own symbol, while 5
  // completes that item and drops the rest of the list. Tracer appends without checking the limit,
  // so the walk itself has to ask is_finished before each further visit.
  EXPECT_EQ(walk_of(in, 4), "expr#1 expr#5 $900 expr#2");
  EXPECT_EQ(walk_of(in, 5), "expr#1 expr#5 $900 expr#2 $901");
  EXPECT_EQ(walk_of(in, 1), "expr#1");
}

// Reads the first character without an emptiness check, which holds because Tracer writes no empty
// entry.
size_t symbols_in(const Tracer& t) {
  return static_cast<size_t>(std::count_if(t.trace.begin(), t.trace.end(), [](const std::string& s) {
    return s.front() == '$';
  }));
}

// A chain deeper than the native stack allows stops the walk cleanly (the
// same visitor as above, so the walk is instantiated once).
TEST(WalkOrder, VeryDeepTreeStopsTheWalk) {
  Arena a(size_t(1) << 20);
  Expr e = session_variable(900);
  // The chain grows from the leaf outwards in a loop, so building it needs no deep recursion; only
  // the walk does.
  for (int i = 0; i < 500000; ++i) e = unary(a, e);
  Tracer c;
  c.visit_expr(e);
  EXPECT_TRUE(c.stack_exhausted());
  // The one symbol, 900, lies at the very bottom, so a count of zero shows that the walk gave up
  // before reaching the leaf.
  EXPECT_EQ(symbols_in(c), 0u);

  // The counterpart: 1000 levels must fit on the stack, and the leaf's symbol is then recorded
  // once.
  Expr shallow = session_variable(900);
  for (int i = 0; i < 1000; ++i) shallow = unary(a, shallow);
  Tracer d;
  d.visit_expr(shallow);
  EXPECT_FALSE(d.stack_exhausted());
  EXPECT_EQ(symbols_in(d), 1u);
}

}  // namespace
}  // namespace korvel
