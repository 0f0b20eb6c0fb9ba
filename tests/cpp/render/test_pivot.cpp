// PIVOT, UNPIVOT and pipe operators.
#include <gtest/gtest.h>

#include "render_fixture.h"
#include "syntax/ast/binary_operator.h"

namespace korvel {
namespace {

using namespace korvel::test;

// Builds one entry of an aggregate or IN list with a bare alias spelling. The expected texts below
// still read "SUM(v) AS s" because they are written with canonical forms on, which put AS in front
// of a bare alias.
PivotExpr pexpr(Expr e, std::optional<Ident> alias = std::nullopt) {
  return PivotExpr{e, alias, AliasSpelling::Bare, NO_META};
}

TEST(RenderPivot, TableFactorPlacement) {
  Fixture f;
  Pivot p{};
  p.source = f.bx(f.table("t"));
  p.aggregates = f.list<PivotExpr>({pexpr(f.call("SUM", {f.col("v")}), f.id("s"))});
  Expr a{Expr::Literal{f.str("'a'"), NO_META}};
  Expr b{Expr::Literal{f.str("'b'"), NO_META}};
  // The value 'a' has the alias x and 'b' has none, so the IN list must come out as ('a' AS x,
  // 'b'), with no AS after the second value.
  PivotColumn k{f.col("k"), f.list<PivotExpr>({pexpr(a, f.id("x")), pexpr(b)}), std::nullopt, {}, NO_META};
  // a comparison binds looser than IN and is wrapped; a sum binds tighter and is not
  PivotColumn cmp{f.bin(f.col("a"), op_eq(), f.col("b")), f.list<PivotExpr>({pexpr(f.num("2"))}), std::nullopt, {}, NO_META};
  PivotColumn sum{f.bin(f.col("a"), op_plus(), f.col("b")), f.list<PivotExpr>({pexpr(f.num("3"))}), std::nullopt, {}, NO_META};
  // FOR is written once, before the first column. The columns follow in list order with a blank
  // between them and no comma.
  p.pivot_on = f.list<PivotColumn>({k, cmp, sum});
  p.spelling = PivotPlacement::TableFactor;
  TableFactor factor{TableFactor::Pivot{f.bx(p), OptBox<TableAlias>(f.bx(TableAlias{f.id("p"), {}, AliasSpelling::Bare, NO_META})), NO_META}};
  EXPECT_EQ(f.run(factor, render_table_factor, Dialect::Duckdb, RenderMode::Canonical, true),
            "t PIVOT (SUM(v) AS s FOR k IN ('a' AS x, 'b') (a = b) IN (2) a + b IN (3)) AS p");
  EXPECT_EQ(f.run(factor, render_table_factor, Dialect::Lenient, RenderMode::Canonical, true),
            "t PIVOT (SUM(v) AS s FOR k IN ('a' AS x, 'b') (a = b) IN (2) a + b IN (3)) AS p");
  // Parenthesized mode also wraps the sum, although its binding does not require it. The plain
  // column k and the call SUM(v) stay bare.
  EXPECT_EQ(f.run(factor, render_table_factor, Dialect::Duckdb, RenderMode::Parenthesized, true),
            "t PIVOT (SUM(v) AS s FOR k IN ('a' AS x, 'b') (a = b) IN (2) (a + b) IN (3)) AS p");
}

TEST(RenderPivot, StatementPlacementInsideFrom) {
  Fixture f;
  Pivot p{};
  p.source = f.bx(f.table("t"));
  p.aggregates = f.list<PivotExpr>({pexpr(f.call("SUM", {f.col("v")}))});
  // A pivot column without values is written as its expression alone, "ON k", with no IN list
  // after it.
  p.pivot_on = f.list<PivotColumn>({PivotColumn{f.col("k"), {}, std::nullopt, {}, NO_META}});
  p.group_by = f.list<Expr>({f.col("g")});
  p.spelling = PivotPlacement::Statement;
  Statement s{Statement::Pivot{f.bx(p), NO_META}};
  EXPECT_EQ(f.statement(s, Dialect::Duckdb), "PIVOT t ON k USING SUM(v) GROUP BY g");
  TableFactor factor{TableFactor::Pivot{f.bx(p), OptBox<TableAlias>(f.bx(TableAlias{f.id("p"), {}, AliasSpelling::As, NO_META})), NO_META}};
  // The statement form inside FROM is put in parentheses, so the alias p stands outside and names
  // the whole result. The table factor form above carries its alias without them.
  EXPECT_EQ(f.run(factor, render_table_factor, Dialect::Duckdb, RenderMode::Canonical, true),
            "(PIVOT t ON k USING SUM(v) GROUP BY g) AS p");
}

TEST(RenderPivot, Unpivot) {
  Fixture f;
  Unpivot u{};
  u.source = f.bx(f.table("t"));
  // A list of two or more names needs parentheses and a single name does not: (va, vb) but n, and
  // in the columns (a, b) AS x but c.
  u.value = f.list<Ident>({f.id("va"), f.id("vb")});
  u.name = f.list<Ident>({f.id("n")});
  u.columns = f.list<UnpivotColumn>({UnpivotColumn{f.list<Expr>({f.col("a"), f.col("b")}), f.id("x"), AliasSpelling::As, NO_META},
                                     UnpivotColumn{f.list<Expr>({f.col("c")}), std::nullopt, AliasSpelling::Bare, NO_META}});
  u.null_inclusion = UnpivotNulls::IncludeNulls;
  u.spelling = UnpivotPlacement::TableFactor;
  EXPECT_EQ(f.run(TableFactor{TableFactor::Unpivot{f.bx(u), {}, NO_META}}, render_table_factor, Dialect::Duckdb,
                  RenderMode::Canonical, true),
            "t UNPIVOT INCLUDE NULLS ((va, vb) FOR n IN ((a, b) AS x, c))");
  // The same node in its statement form names its outputs after INTO: the name column follows NAME
  // and the value columns follow VALUE, here without parentheses. The column group (a, b) keeps
  // its own.
  u.spelling = UnpivotPlacement::Statement;
  EXPECT_EQ(f.statement(Statement{Statement::Unpivot{f.bx(u), NO_META}}, Dialect::Duckdb),
            "UNPIVOT t ON (a, b) AS x, c INTO NAME n VALUE va, vb");
}

TEST(RenderPipe, OperatorsFollowTheQueryWithOneBlank) {
  Fixture f;
  Select from_first = f.select({f.star()}, {f.from(f.table("t"))});
  from_first.spelling = SelectSpelling::FromFirst;
  Query q = f.query(from_first);
  // The third field is the sort direction. Left empty, as here, it writes nothing, while the false
  // in the grouping item below it becomes DESC.
  PipeAggregateExpr count{f.call("COUNT", {f.col("x")}), f.id("c"), std::nullopt, std::nullopt, NO_META};
  PipeAggregateExpr group{f.col("g"), std::nullopt, false, std::nullopt, NO_META};
  Query one = f.query(f.select({f.item(f.num("1"))}));
  Query two = f.query(f.select({f.item(f.num("2"))}));
  TableSample sample{f.name({"SYSTEM"}), f.list<Expr>({f.num("10")}), {}, NO_META};
  // Operators are written in list order, each after " |> ". The queries of the set operation are
  // each put in parentheses and separated by a comma, which gives "UNION ALL (SELECT 1), (SELECT
  // 2)".
  q.pipe_operators = f.list<PipeOperator>({
      PipeOperator{PipeOperator::Where{f.bin(f.col("x"), BinaryOperator{BinaryOperator::Gt{}}, f.num("1")), NO_META}},
      PipeOperator{PipeOperator::Aggregate{f.list<PipeAggregateExpr>({count}), f.list<PipeAggregateExpr>({group}), NO_META}},
      PipeOperator{PipeOperator::SetOperation{SetOperator::Union, SetQuantifier::All, f.list<Query>({one, two}), NO_META}},
      PipeOperator{PipeOperator::TableSample{sample, NO_META}},
  });
  EXPECT_EQ(f.q(q, Dialect::Lenient),
            "FROM t |> WHERE x > 1 |> AGGREGATE COUNT(x) AS c GROUP BY g DESC |> UNION ALL (SELECT 1), (SELECT 2) "
            "|> TABLESAMPLE SYSTEM (10)");
  // a target without FROM-first gets the query with SELECT first
  EXPECT_EQ(f.q(q, Dialect::Bigquery),
            "SELECT * FROM t |> WHERE x > 1 |> AGGREGATE COUNT(x) AS c GROUP BY g DESC |> UNION ALL (SELECT 1), "
            "(SELECT 2) |> TABLESAMPLE SYSTEM (10)");
}

}  // namespace
}  // namespace korvel
