// The target-capability check: the first construct the target cannot
// express, in walk order, refuses the statement with its span.
#include <gtest/gtest.h>

#include "render_fixture.h"
#include "syntax/ast/binary_operator.h"

namespace korvel {
namespace {

using namespace korvel::test;

// Runs the capability check on hand-built statements and compares its verdict, as text, with an
// expected message. The helper derives both the features and the capabilities from one dialect,
// then turns an empty result into "ok" and a refusal into its display text, which includes the
// byte range when the refused node has a known span. Nothing is rendered on this path, and the
// source string is not passed, so spans can be invented numbers. The table-driven tests pin which
// dialect refuses which construct; the later ones pin walk order, descent into common table
// expressions, and behaviour on trees 200000 levels deep.
std::string check(const Statement& s, Dialect target) {
  std::optional<RenderFailure> r = check_target_capabilities(features_of(target), target_capabilities(target), s);
  return r ? display_render_failure(*r) : "ok";
}

TEST(Capability, ParameterStylesPerTarget) {
  Fixture f;
  // The span matches the text the tree stands for: "SELECT " fills bytes 0 to 6, so a two-byte
  // `$1` lies at 7..9.
  Statement positional = f.stmt(f.query(f.select({f.item(f.param(ParameterKind{ParameterKind::Positional{1}}, Span{7, 9}))})));
  Statement at_named = f.stmt(
      f.query(f.select({f.item(f.param(ParameterKind{ParameterKind::Named{f.sym("p"), ParameterSigil::At}}, Span{7, 9}))})));
  Statement user_var = f.stmt(
      f.query(f.select({f.item(Expr{Expr::SessionVariable{SessionVariableKind::User, f.sym("v"), Meta{Span{7, 9}, {}}}})})));
  // One byte longer than the others, because `@@v` takes three bytes: 7..10.
  Statement system_var = f.stmt(f.query(
      f.select({f.item(Expr{Expr::SessionVariable{SessionVariableKind::System, f.sym("v"), Meta{Span{7, 10}, {}}}})})));
  // Points at the statements above, so several dialects can be tried on one tree; those locals
  // must outlive the table.
  struct Case {
    const Statement* s;
    Dialect target;
    const char* expected;
  };
  // Lenient is not a superset of the other dialects: it takes `$1` and `@@v` but refuses `@v`,
  // which MySQL accepts.
  const Case cases[] = {
      {&positional, Dialect::Mysql, "target does not support positional $n parameters at bytes 7..9"},
      {&positional, Dialect::Duckdb, "ok"},
      {&positional, Dialect::Lenient, "ok"},
      {&positional, Dialect::Bigquery, "target does not support positional $n parameters at bytes 7..9"},
      {&at_named, Dialect::Mssql, "ok"},
      {&at_named, Dialect::Postgres, "target does not support named @name parameters at bytes 7..9"},
      {&user_var, Dialect::Mysql, "ok"},
      {&user_var, Dialect::Lenient, "target does not support @name user variables at bytes 7..9"},
      {&system_var, Dialect::Lenient, "ok"},
      {&system_var, Dialect::Ansi, "target does not support @@name system variables at bytes 7..10"},
  };
  for (const Case& c : cases) EXPECT_EQ(check(*c.s, c.target), c.expected);
}

TEST(Capability, TableFactorsAndJoins) {
  Fixture f;
  TableFactor only = f.table("t");
  // The helper always builds a Table alternative, so std::get is valid here; on another
  // alternative it would throw.
  std::get<TableFactor::Table>(only.v).inheritance = InheritanceSpelling{InheritanceSpelling::Only{OnlySpelling::Bare}};
  std::get<TableFactor::Table>(only.v).meta.span = Span{14, 20};
  // Keeps the unknown span from the helper, which is why its expected message ends without a byte
  // range.
  TableFactor descendants = f.table("t");
  std::get<TableFactor::Table>(descendants.v).inheritance = InheritanceSpelling{InheritanceSpelling::Descendants{}};

  // Both flags are set on one factor so that the rows can show the order of tests. SQLite names
  // WITH ORDINALITY, while MySQL names table functions as a whole, so support for the factor
  // itself is tested before its options.
  TableFactor::Function fn{};
  fn.lateral = true;
  fn.function = f.bx(FunctionCall{});
  fn.with_ordinality = true;
  fn.meta.span = Span{1, 2};
  // The same order shows here: DuckDB has UNNEST and is refused for WITH OFFSET, while MySQL is
  // refused for the factor itself.
  TableFactor::Unnest un{};
  un.with_offset = true;
  un.meta.span = Span{3, 4};

  // Only the constraint carries a real span. The join around it has none, so the 30..45 in the
  // message must come from the constraint.
  JoinConstraint using_alias{JoinConstraint::Using{f.list<Ident>({f.id("x")}), f.id("j"), Meta{Span{30, 45}, {}}}};
  TableWithJoins joined = f.from(f.table("a"), {Join{f.table("b"), JoinOperator{JoinOperator::Inner{false, false, using_alias, NO_META}}, NO_META}});

  // Wraps a factor as `SELECT * FROM factor`, leaving the factor as the one construct under test.
  auto select_from = [&](TableFactor t) { return f.stmt(f.query(f.select({f.star()}, {f.from(t)}))); };
  Statement s_only = select_from(only), s_desc = select_from(descendants), s_fn = select_from(TableFactor{fn}),
            s_un = select_from(TableFactor{un});
  Statement s_join = f.stmt(f.query(f.select({f.star()}, {joined})));
  struct Case {
    const Statement* s;
    Dialect target;
    const char* expected;
  };
  const Case cases[] = {
      {&s_only, Dialect::Mysql, "target does not support ONLY inheritance suppression at bytes 14..20"},
      {&s_only, Dialect::Postgres, "ok"},
      {&s_desc, Dialect::Postgres, "ok"},
      {&s_desc, Dialect::Sqlite, "target does not support the descendant-table `*` marker"},
      // WITH ORDINALITY is tested before LATERAL
      {&s_fn, Dialect::Sqlite, "target does not support WITH ORDINALITY at bytes 1..2"},
      {&s_fn, Dialect::Mysql, "target does not support table functions in FROM at bytes 1..2"},
      {&s_fn, Dialect::Postgres, "ok"},
      {&s_un, Dialect::Bigquery, "ok"},
      {&s_un, Dialect::Duckdb, "target does not support UNNEST ... WITH OFFSET at bytes 3..4"},
      {&s_un, Dialect::Mysql, "target does not support the UNNEST table factor at bytes 3..4"},
      {&s_join, Dialect::Mysql, "target does not support JOIN ... USING (...) AS alias at bytes 30..45"},
      {&s_join, Dialect::Postgres, "ok"},
  };
  for (const Case& c : cases) EXPECT_EQ(check(*c.s, c.target), c.expected);
}

// Every FROM construct the check knows, each refused with its own message
// and the span of its factor; parameters the same way.
TEST(Capability, EveryRefusalMessage) {
  Fixture f;
  // One span shared by the factors below. "SELECT * FROM " is 14 bytes long, so 14 is where a
  // first factor would start.
  const Meta at{Span{14, 20}, {}};
  TableFactor sampled = f.table("t");
  // The sample itself has no known span; the 14..20 in the message therefore comes from the table
  // factor set on the next line.
  std::get<TableFactor::Table>(sampled.v).sample = OptBox<TableSample>(f.bx(TableSample{f.name({"bernoulli"}), {}, {}, NO_META}));
  std::get<TableFactor::Table>(sampled.v).meta = at;
  TableFactor::Derived lateral{};
  lateral.lateral = true;
  lateral.meta = at;
  TableFactor::Derived bare{};
  bare.spelling = ValuesSpelling::BareValues;
  bare.meta = at;
  TableFactor::RowsFrom rows_from{};
  rows_from.meta = at;
  // Has no ordinality flag, unlike the function in the previous test, so SQLite gets past that
  // test and reaches the LATERAL message.
  TableFactor::Function lateral_fn{};
  lateral_fn.lateral = true;
  lateral_fn.meta = at;
  auto select_from = [&](TableFactor t) { return f.stmt(f.query(f.select({f.star()}, {f.from(t)}))); };
  auto select_param = [&](ParameterKind k) { return f.stmt(f.query(f.select({f.item(f.param(k, Span{7, 9}))}))); };
  // Holds the statement by value because the rows build theirs in place. The boxed nodes below it
  // still belong to the fixture's arena.
  struct Case {
    Statement s;
    Dialect target;
    const char* expected;
  };
  // The last two rows use the same `$name` parameter: Lenient refuses it and SQLite accepts it, so
  // the verdict depends on the sigil as well as on the parameter being named.
  const Case cases[] = {
      {select_from(sampled), Dialect::Mysql, "target does not support TABLESAMPLE at bytes 14..20"},
      {select_from(TableFactor{lateral}), Dialect::Ansi, "target does not support LATERAL derived tables at bytes 14..20"},
      {select_from(TableFactor{bare}), Dialect::Postgres,
       "target does not support bare `FROM VALUES` table factors at bytes 14..20"},
      {select_from(TableFactor{rows_from}), Dialect::Sqlite,
       "target does not support ROWS FROM table functions at bytes 14..20"},
      {select_from(TableFactor{lateral_fn}), Dialect::Sqlite,
       "target does not support LATERAL table functions at bytes 14..20"},
      {select_from(TableFactor{TableFactor::Pivot{{}, {}, at}}), Dialect::Postgres,
       "target does not support the PIVOT operator at bytes 14..20"},
      {select_from(TableFactor{TableFactor::Unpivot{{}, {}, at}}), Dialect::Mysql,
       "target does not support the UNPIVOT operator at bytes 14..20"},
      {select_from(TableFactor{TableFactor::MatchRecognize{{}, {}, at}}), Dialect::Duckdb,
       "target does not support the MATCH_RECOGNIZE table factor at bytes 14..20"},
      {select_from(TableFactor{TableFactor::ShowRef{{}, {}, at}}), Dialect::Postgres,
       "target does not support DESCRIBE/SHOW/SUMMARIZE as a table source at bytes 14..20"},
      {select_from(TableFactor{TableFactor::JsonTable{{}, {}, at}}), Dialect::Mysql,
       "target does not support the JSON_TABLE table factor at bytes 14..20"},
      {select_from(TableFactor{TableFactor::XmlTable{{}, {}, at}}), Dialect::Duckdb,
       "target does not support the XMLTABLE table factor at bytes 14..20"},
      {select_from(TableFactor{TableFactor::OpenJson{{}, {}, at}}), Dialect::Postgres,
       "target does not support the OPENJSON table factor at bytes 14..20"},
      {select_from(TableFactor{TableFactor::TableExpr{{}, {}, at}}), Dialect::Duckdb,
       "target does not support the TABLE(<expr>) table factor at bytes 14..20"},
      {select_param(ParameterKind{ParameterKind::Numbered{2}}), Dialect::Postgres,
       "target does not support numbered ?n parameters at bytes 7..9"},
      {select_param(ParameterKind{ParameterKind::Anonymous{}}), Dialect::Postgres,
       "target does not support anonymous ? parameters at bytes 7..9"},
      {select_param(ParameterKind{ParameterKind::Named{f.sym("p"), ParameterSigil::Colon}}), Dialect::Mysql,
       "target does not support named :name parameters at bytes 7..9"},
      {select_param(ParameterKind{ParameterKind::Named{f.sym("p"), ParameterSigil::Dollar}}), Dialect::Lenient,
       "target does not support named $name parameters at bytes 7..9"},
      {select_param(ParameterKind{ParameterKind::Named{f.sym("p"), ParameterSigil::Dollar}}), Dialect::Sqlite, "ok"},
  };
  for (const Case& c : cases) EXPECT_EQ(check(c.s, c.target), c.expected);
}

TEST(Capability, FirstRefusalInWalkOrderWins) {
  Fixture f;
  TableFactor sampled = f.table("t");
  std::get<TableFactor::Table>(sampled.v).sample = OptBox<TableSample>(f.bx(TableSample{f.name({"bernoulli"}), {}, {}, NO_META}));
  // MySQL refuses both the `$1` in the projection and the TABLESAMPLE in FROM. The message names
  // the parameter because the projection is walked first.
  Statement s = f.stmt(f.query(f.select({f.item(f.param(ParameterKind{ParameterKind::Positional{1}}, Span{7, 9}))},
                                        {f.from(sampled)})));
  EXPECT_EQ(check(s, Dialect::Mysql), "target does not support positional $n parameters at bytes 7..9");
  // nothing of the list is returned when a later statement is refused
  Statement fine = f.stmt(f.query(f.select({f.item(f.num("1"))})));
  EXPECT_EQ(f.list_text({fine, s}, Dialect::Mysql),
            "FAILED: target does not support positional $n parameters at bytes 7..9");
  // When both statements pass, the texts are joined with "; " and no semicolon follows the last
  // one. A sample without arguments still prints its empty pair of parentheses.
  EXPECT_EQ(f.list_text({fine, s}, Dialect::Postgres), "SELECT 1; SELECT $1 FROM t TABLESAMPLE bernoulli ()");
}

TEST(Capability, DmlClausesInsideACommonTableExpression) {
  Fixture f;
  Returning returning{f.list<SelectItem>({f.star()}), Meta{Span{40, 51}, {}}};
  Delete del{};
  del.target.name = f.name({"t"});
  del.target.inheritance = InheritanceSpelling{InheritanceSpelling::Plain{}};
  // Must be set before the Delete is boxed into the CTE body below, since boxing takes a copy of
  // the node.
  del.returning = OptBox<Returning>(f.bx(returning));
  Cte cte{};
  cte.name = f.id("d");
  cte.body = CteBody{CteBody::Delete{f.bx(del), NO_META}};
  // The outer query is a plain `SELECT * FROM d`, so a refusal can come only from the walk
  // entering the WITH list and then the DELETE.
  Query q = f.query(f.select({f.star()}, {f.from(f.table("d"))}));
  q.with = With{false, f.list<Cte>({cte}), NO_META};
  EXPECT_EQ(check(f.stmt(q), Dialect::Mysql), "target does not support RETURNING at bytes 40..51");
  EXPECT_EQ(check(f.stmt(q), Dialect::Postgres), "ok");
}

TEST(Capability, DeepTreeFailsCleanly) {
  Fixture f;
  // The column starts at the bottom, and each pass puts the whole tree so far into a new call, so
  // the depth equals the number of passes.
  Expr e = f.col("x");
  // a call's second argument is no chain: one level of walk per call
  for (int i = 0; i < 200000; ++i) e = f.call("f", {f.col("y"), e});
  Statement s = f.stmt(f.query(f.select({f.item(e)})));
  std::string result = check(s, Dialect::Ansi);
  // Searches for a fragment, so the rest of the message may change without breaking the test.
  EXPECT_NE(result.find("nests too deeply"), std::string::npos) << result;
}

// Calls nested in their first argument (a method chain `x.f().f()...`) are
// checked in a loop, link by link, to the end.
TEST(Capability, LongMethodChainIsCheckedToTheEnd) {
  Fixture f;
  Expr e = f.col("x");
  // Same depth as the previous test, but nested in the first argument, and the expected result is
  // "ok". The second argument gives each link something to check beside the chain.
  for (int i = 0; i < 200000; ++i) e = f.call("f", {e, f.col("y")});
  Statement fine = f.stmt(f.query(f.select({f.item(e)})));
  EXPECT_EQ(check(fine, Dialect::Ansi), "ok");
  // a refusal at the very bottom of the chain is found
  Expr p = f.param(ParameterKind{ParameterKind::Positional{1}}, Span{7, 9});
  // The parameter is wrapped 200000 times, so the refusal is reached only after passing every
  // link, and it must still carry the parameter's own 7..9.
  for (int i = 0; i < 200000; ++i) p = f.call("f", {p});
  Statement refused = f.stmt(f.query(f.select({f.item(p)})));
  EXPECT_EQ(check(refused, Dialect::Mysql), "target does not support positional $n parameters at bytes 7..9");
}

// A chain of prefix operators is walked to its end (the compiler may turn
// the last step of each level into a jump) or refused cleanly, never more.
TEST(Capability, DeepPrefixChainEndsCleanly) {
  Fixture f;
  Expr e = f.col("x");
  // Unary operators have a single operand, so this is neither a left spine nor a chain of first
  // arguments, the two shapes that must be walked to the end.
  for (int i = 0; i < 200000; ++i) e = f.un(UnaryOperator::Minus, e);
  Statement s = f.stmt(f.query(f.select({f.item(e)})));
  std::string result = check(s, Dialect::Ansi);
  EXPECT_TRUE(result == "ok" || result.find("nests too deeply") != std::string::npos) << result;
}

// A left spine is checked in a loop, link by link, to the end.
TEST(Capability, LongLeftSpineIsCheckedToTheEnd) {
  Fixture f;
  Expr e = f.col("x");
  // Each pass makes the old tree the left operand, as a parser would for `x OR y OR y`. A long
  // condition written without parentheses takes this shape.
  for (int i = 0; i < 200000; ++i) e = f.bin(e, BinaryOperator{BinaryOperator::Or{}}, f.col("y"));
  Statement fine = f.stmt(f.query(f.select({f.item(e)})));
  EXPECT_EQ(check(fine, Dialect::Ansi), "ok");
  // a refusal at the very bottom of the spine is found
  Expr p = f.param(ParameterKind{ParameterKind::Positional{1}}, Span{7, 9});
  // The left operand is the deep side, so the loop has to finish the spine before it can report
  // this parameter.
  for (int i = 0; i < 200000; ++i) p = f.bin(p, BinaryOperator{BinaryOperator::Or{}}, f.col("y"));
  Statement refused = f.stmt(f.query(f.select({f.item(p)})));
  EXPECT_EQ(check(refused, Dialect::Mysql), "target does not support positional $n parameters at bytes 7..9");
}

}  // namespace
}  // namespace korvel
