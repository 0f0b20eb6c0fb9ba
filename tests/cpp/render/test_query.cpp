// Queries, FROM items, joins and the statement forms of the dispatcher.
#include <gtest/gtest.h>

#include "render_fixture.h"
#include "syntax/render/statement.h"
#include "vector_storage.h"

namespace korvel {
namespace {

using namespace korvel::test;

// Joins two query bodies under one set operator. ALL is off unless asked for, so a test that
// passes no last argument gets the plain operator.
SetExpr setop(Fixture& f, SetOperator op, SetExpr l, SetExpr r, bool all = false) {
  return SetExpr{SetExpr::SetOperation{op, all, false, f.bx(l), f.bx(r), NO_META}};
}

TEST(RenderQuery, SetOperationParentheses) {
  Fixture f;
  auto sel = [&](const char* n) { return f.body(f.select({f.item(f.num(n))})); };
  // The two unions hold the same three selects but nest differently: the first is (1, 2), 3 and
  // the second 1, (2, 3). Only the tree tells them apart, so the text has to keep the difference.
  Query left_union = f.query(setop(f, SetOperator::Union, setop(f, SetOperator::Union, sel("1"), sel("2")), sel("3")));
  Query right_union = f.query(setop(f, SetOperator::Union, sel("1"), setop(f, SetOperator::Union, sel("2"), sel("3"))));
  Query union_in_intersect =
      f.query(setop(f, SetOperator::Intersect, setop(f, SetOperator::Union, sel("1"), sel("2")), sel("3")));
  Query intersect_in_union =
      f.query(setop(f, SetOperator::Union, sel("1"), setop(f, SetOperator::Intersect, sel("2"), sel("3"), true)));
  // Set operators of equal rank are read from left to right, so the left-nested tree needs no
  // parentheses.
  EXPECT_EQ(f.q(left_union), "SELECT 1 UNION SELECT 2 UNION SELECT 3");
  // Parenthesized mode wraps the nested operation, but neither the single selects nor the
  // outermost operation.
  EXPECT_EQ(f.q(left_union, Dialect::Ansi, RenderMode::Parenthesized), "(SELECT 1 UNION SELECT 2) UNION SELECT 3");
  // Without the parentheses this text would be read back as the left-nested tree.
  EXPECT_EQ(f.q(right_union), "SELECT 1 UNION (SELECT 2 UNION SELECT 3)");
  // INTERSECT binds tighter than UNION, so a union below it must be wrapped, while the intersect
  // below a union in the next check needs nothing. ALL there belongs to the inner operator alone.
  EXPECT_EQ(f.q(union_in_intersect), "(SELECT 1 UNION SELECT 2) INTERSECT SELECT 3");
  EXPECT_EQ(f.q(intersect_in_union), "SELECT 1 UNION SELECT 2 INTERSECT ALL SELECT 3");
}

TEST(RenderQuery, SelectSpellingsAndClauses) {
  Fixture f;
  Select from_first = f.select({f.star()}, {f.from(f.table("t"))});
  from_first.spelling = SelectSpelling::FromFirst;
  const Dialect duckdb = Dialect::Duckdb;  // a target that reads FROM-first
  // A lone star adds nothing to FROM t, so the SELECT part is left out.
  EXPECT_EQ(f.q(f.query(from_first), duckdb), "FROM t");
  // a target without it gets the same query with SELECT first
  EXPECT_EQ(f.q(f.query(from_first)), "SELECT * FROM t");
  // DISTINCT would be lost if the SELECT part were dropped, so the star is written again after it,
  // still behind FROM for this target.
  from_first.distinct = SelectDistinct{SelectDistinct::Quantifier{SetQuantifier::Distinct, NO_META}};
  EXPECT_EQ(f.q(f.query(from_first), duckdb), "FROM t SELECT DISTINCT *");
  EXPECT_EQ(f.q(f.query(from_first)), "SELECT DISTINCT * FROM t");
  // a star with options or an alias keeps its SELECT part
  from_first.distinct.reset();
  // The quantifier was cleared just before, so the EXCLUDE option alone is what keeps the SELECT
  // part here, as the alias alone does in the check after it.
  WildcardOptions exclude{};
  exclude.exclude = f.list<ObjectName>({f.name({"a"})});
  from_first.projection =
      f.list<SelectItem>({SelectItem{SelectItem::Wildcard{f.bx(exclude), std::nullopt, AliasSpelling::Bare, NO_META}}});
  EXPECT_EQ(f.q(f.query(from_first), duckdb), "FROM t SELECT * EXCLUDE (a)");
  from_first.projection =
      f.list<SelectItem>({SelectItem{SelectItem::Wildcard{{}, f.bx(f.id("s")), AliasSpelling::As, NO_META}}});
  EXPECT_EQ(f.q(f.query(from_first), duckdb), "FROM t SELECT * AS s");

  // The TABLE command is a select with an empty projection and one FROM item, and its spelling
  // decides that it is written as TABLE t.
  Select table_cmd = f.select({}, {f.from(f.table("t"))});
  table_cmd.spelling = SelectSpelling::TableCommand;
  EXPECT_EQ(f.q(f.query(table_cmd)), "TABLE t");

  Select s = f.select({f.item(f.col("a"))}, {f.from(f.table("t"))});
  s.selection = f.bin(f.col("a"), op_eq(), f.num("1"));
  // GROUP BY ALL can also be spelled with a star. Canonical forms write ALL, and the star comes
  // back only when they are off.
  s.group_by_all = SelectStarSpelling::Star;
  s.having = f.col("h");
  Query q = f.query(s);
  // The first flag, true, gives ASC and the second, false, gives NULLS LAST.
  q.order_by = f.list<OrderByExpr>({OrderByExpr{f.col("a"), true, {}, false, NO_META}});
  // The count, 10, comes first in the node and the offset, 5, second. The comma spelling writes
  // them the other way round, "LIMIT 5, 10", while canonical forms write "LIMIT 10 OFFSET 5".
  // Mixing up the order would still give valid text with another meaning.
  q.limit = Limit{f.num("10"), f.num("5"), LimitSyntax::CommaOffset, std::nullopt, std::nullopt,
                  FetchSpelling::FirstRows, NO_META};
  EXPECT_EQ(f.q(q), "SELECT a FROM t WHERE a = 1 GROUP BY ALL HAVING h ORDER BY a ASC NULLS LAST LIMIT 10 OFFSET 5");
  EXPECT_EQ(f.q(q, Dialect::Ansi, RenderMode::Canonical, false),
            "SELECT a FROM t WHERE a = 1 GROUP BY * HAVING h ORDER BY a ASC NULLS LAST LIMIT 5, 10");
  // Redaction replaces names by id and values by a question mark but keeps each clause and its
  // keywords, so the shape of the query can still be read.
  EXPECT_EQ(f.q(q, Dialect::Ansi, RenderMode::Redacted),
            "SELECT id FROM id WHERE id = ? GROUP BY ALL HAVING id ORDER BY id ASC NULLS LAST LIMIT ? OFFSET ?");
}

TEST(RenderQuery, LimitForms) {
  Fixture f;
  struct Case {
    Limit limit;
    bool canonical;
    const char* expected;
  };
  // The syntax decides the words even when only an offset is set: "OFFSET 5" for the LIMIT form
  // but "OFFSET 2 ROWS" for the FETCH form. The fourth field chooses ONLY for false and WITH TIES
  // for true. NEXT and ROW are a source spelling, which canonical forms turn into FIRST and ROWS.
  // A sum used as a percentage is wrapped before the sign, as in "(a + b)%".
  const Case cases[] = {
      {Limit{std::nullopt, f.num("5"), LimitSyntax::LimitOffset, std::nullopt, std::nullopt, FetchSpelling::FirstRows,
             NO_META},
       true, "OFFSET 5"},
      {Limit{f.num("1"), std::nullopt, LimitSyntax::FetchFirst, false, std::nullopt, FetchSpelling::NextRow, NO_META},
       true, "FETCH FIRST 1 ROWS ONLY"},
      {Limit{f.num("1"), std::nullopt, LimitSyntax::FetchFirst, false, std::nullopt, FetchSpelling::NextRow, NO_META},
       false, "FETCH NEXT 1 ROW ONLY"},
      {Limit{std::nullopt, f.num("2"), LimitSyntax::FetchFirst, std::nullopt, std::nullopt, FetchSpelling::FirstRows,
             NO_META},
       true, "OFFSET 2 ROWS"},
      {Limit{f.num("3"), f.num("2"), LimitSyntax::FetchFirst, true, std::nullopt, FetchSpelling::FirstRows, NO_META},
       true, "OFFSET 2 ROWS FETCH FIRST 3 ROWS WITH TIES"},
      {Limit{f.bin(f.col("a"), op_plus(), f.col("b")), std::nullopt, LimitSyntax::LimitOffset, std::nullopt,
             LimitSpelling::Symbol, FetchSpelling::FirstRows, NO_META},
       true, "LIMIT (a + b)%"},
      {Limit{f.num("10"), std::nullopt, LimitSyntax::LimitOffset, std::nullopt, LimitSpelling::Keyword,
             FetchSpelling::FirstRows, NO_META},
       true, "LIMIT 10 PERCENT"},
  };
  for (const Case& c : cases) {
    // The limit printer is called directly, with no query around it, so the expected texts start
    // at the clause's own first word.
    EXPECT_EQ(f.run(c.limit, render_limit, Dialect::Ansi, RenderMode::Canonical, c.canonical), c.expected);
  }
}

TEST(RenderQuery, WithAndValues) {
  Fixture f;
  Cte cte{};
  cte.name = f.id("t");
  cte.columns = f.list<Ident>({f.id("n")});
  // False is written out as NOT MATERIALIZED.
  cte.materialized = false;
  cte.body = CteBody{CteBody::Query{f.bx(f.query(f.select({f.item(f.num("1"))}))), NO_META}};
  Query q = f.query(f.select({f.star()}, {f.from(f.table("t"))}));
  // The first field of the clause adds RECURSIVE. It is set for the whole WITH clause and not for
  // a single entry.
  q.with = With{true, f.list<Cte>({cte}), NO_META};
  EXPECT_EQ(f.q(q), "WITH RECURSIVE t(n) AS NOT MATERIALIZED (SELECT 1) SELECT * FROM t");

  ValuesItem def{ValuesItem::Default{DefaultValue{NO_META}, NO_META}};
  ValuesItem one{ValuesItem::Expr{f.num("1"), NO_META}};
  // The first field puts ROW before the parentheses of the row. DEFAULT is an item of its own kind
  // beside the ordinary expressions.
  Values values{true, f.list<List<ValuesItem>>({f.list<ValuesItem>({one, def})}), NO_META};
  EXPECT_EQ(f.q(f.query(SetExpr{SetExpr::Values{f.bx(values), NO_META}})), "VALUES ROW(1, DEFAULT)");

  // a data-changing body is written by the DML printers
  Delete del{};
  // The alias is spelled bare, but the DELETE inside the WITH entry is written with AS, so
  // canonical forms reach into the nested statement too.
  del.target = DmlTarget{f.name({"u"}), InheritanceSpelling{InheritanceSpelling::Plain{}}, f.id("x"),
                         AliasSpelling::Bare, NO_META};
  // Only the body of the entry is replaced. Its name, its column list and NOT MATERIALIZED stay
  // from above and show up in the expected text again.
  cte.body = CteBody{CteBody::Delete{f.bx(del), NO_META}};
  q.with = With{false, f.list<Cte>({cte}), NO_META};
  EXPECT_EQ(f.q(q), "WITH t(n) AS NOT MATERIALIZED (DELETE FROM u AS x) SELECT * FROM t");
}

// Puts a plain table on the right side of a join. The constraint travels inside the operator, so
// the helper needs no argument for it.
Join join(Fixture& f, JoinOperator op, const char* table) { return Join{f.table(table), op, NO_META}; }

TEST(RenderFrom, JoinKeywordsAndConstraints) {
  Fixture f;
  JoinConstraint on{JoinConstraint::On{f.bin(f.col("x"), op_eq(), f.col("y")), NO_META}};
  JoinConstraint natural{JoinConstraint::Natural{NO_META}};
  JoinConstraint using_alias{JoinConstraint::Using{f.list<Ident>({f.id("x")}), f.id("j"), NO_META}};
  struct Case {
    JoinOperator op;
    const char* canonical;
    const char* source;
  };
  // INNER and OUTER change nothing in a join's meaning, so canonical forms drop them and the
  // source form keeps them where they were written. The other joins read the same both ways.
  // NATURAL is a constraint like ON and USING, but it is written before the join keywords and not
  // after the table.
  const Case cases[] = {
      {JoinOperator{JoinOperator::Inner{false, true, on, NO_META}}, "a JOIN b ON x = y", "a INNER JOIN b ON x = y"},
      {JoinOperator{JoinOperator::LeftOuter{true, natural, NO_META}}, "a NATURAL LEFT JOIN b",
       "a NATURAL LEFT OUTER JOIN b"},
      {JoinOperator{JoinOperator::Inner{false, false, using_alias, NO_META}}, "a JOIN b USING (x) AS j",
       "a JOIN b USING (x) AS j"},
      {JoinOperator{JoinOperator::Cross{NO_META}}, "a CROSS JOIN b", "a CROSS JOIN b"},
      {JoinOperator{JoinOperator::AsOf{JoinKind::Left, on, NO_META}}, "a ASOF LEFT JOIN b ON x = y",
       "a ASOF LEFT JOIN b ON x = y"},
      {JoinOperator{JoinOperator::Anti{false, JoinSide::Left, JoinConstraint{JoinConstraint::None{NO_META}}, NO_META}},
       "a LEFT ANTI JOIN b", "a LEFT ANTI JOIN b"},
      {JoinOperator{JoinOperator::Apply{ApplyKind::Outer, NO_META}}, "a OUTER APPLY b", "a OUTER APPLY b"},
      {JoinOperator{JoinOperator::Inner{true, false, on, NO_META}}, "a STRAIGHT_JOIN b ON x = y",
       "a STRAIGHT_JOIN b ON x = y"},
  };
  for (const Case& c : cases) {
    TableWithJoins item = f.from(f.table("a"), {join(f, c.op, "b")});
    // Each join is written both ways from one node, so the two texts can differ only through the
    // canonical forms flag.
    EXPECT_EQ(f.run(item, render_table_with_joins, Dialect::Ansi, RenderMode::Canonical, true), c.canonical);
    EXPECT_EQ(f.run(item, render_table_with_joins, Dialect::Ansi, RenderMode::Canonical, false), c.source);
  }
}

TEST(RenderFrom, TableFactorSuffixes) {
  Fixture f;
  TableFactor t = f.table("t");
  // This is a reference into the variant held by t, so the lines below change t itself. It stays
  // valid as long as t is not given another kind of table factor.
  auto& table = std::get<TableFactor::Table>(t.v);
  table.inheritance = InheritanceSpelling{InheritanceSpelling::Only{OnlySpelling::Parenthesized}};
  table.alias = OptBox<TableAlias>(f.bx(TableAlias{f.id("x"), f.list<Ident>({f.id("a"), f.id("b")}), AliasSpelling::Bare, NO_META}));
  table.index_hints = f.list<IndexHint>(
      {IndexHint{IndexHintAction::Use, IndexHintKeyword::Index, IndexHintScope::Join, f.list<Ident>({f.id("i1")}), NO_META}});
  table.table_hints = f.list<TableHint>({TableHint{TableHint::Keyword{TableHintKeyword::NoLock, NO_META}},
                                         TableHint{TableHint::Index{true, f.list<Ident>({f.id("i1")}), NO_META}}});
  // The suffixes follow the table in a fixed order: alias with its columns, index hints, then
  // table hints behind WITH. The parentheses of ONLY (t) stay in both forms, and only the AS of
  // the alias depends on canonical forms.
  EXPECT_EQ(f.run(t, render_table_factor, Dialect::Ansi, RenderMode::Canonical, true),
            "ONLY (t) AS x(a, b) USE INDEX FOR JOIN (i1) WITH (NOLOCK, INDEX = i1)");
  EXPECT_EQ(f.run(t, render_table_factor, Dialect::Ansi, RenderMode::Canonical, false),
            "ONLY (t) x(a, b) USE INDEX FOR JOIN (i1) WITH (NOLOCK, INDEX = i1)");

  // WITH ORDINALITY stands before the alias and WITH OFFSET after it, so u(x) has to land between
  // the two. The offset has an alias of its own, off.
  TableFactor::Unnest u{};
  u.array_exprs = f.list<Expr>({f.col("arr")});
  u.with_ordinality = true;
  u.alias = OptBox<TableAlias>(f.bx(TableAlias{f.id("u"), f.list<Ident>({f.id("x")}), AliasSpelling::Bare, NO_META}));
  u.with_offset = true;
  u.with_offset_alias = f.id("off");
  EXPECT_EQ(f.run(TableFactor{u}, render_table_factor, Dialect::Bigquery, RenderMode::Canonical, true),
            "UNNEST(arr) WITH ORDINALITY AS u(x) WITH OFFSET AS off");
}

TEST(RenderFrom, MatchRecognizeAddsNoParentheses) {
  Fixture f;
  using P = MatchRecognizePattern;
  P a{P::Symbol{f.id("A"), NO_META}}, b{P::Symbol{f.id("B"), NO_META}};
  P concat{P::Concat{f.list<P>({a, b}), NO_META}};
  // The repetition covers the whole sequence in the tree, but the pattern printer writes just what
  // the nodes hold, which gives A B{1,3}. Parentheses come only from a Group node, as in the
  // second pattern, so whoever builds a tree must add one to get them.
  P rep{P::Repetition{f.bx(concat), RepetitionQuantifier{RepetitionQuantifier::Range{1, 3}}, NO_META}};
  P grouped{P::Repetition{f.bx(P{P::Group{f.bx(concat), NO_META}}),
                          RepetitionQuantifier{RepetitionQuantifier::OneOrMore{}}, NO_META}};
  // Parts that are not set write nothing, so the parentheses hold only PATTERN and DEFINE.
  MatchRecognize m{};
  m.source = f.bx(f.table("t"));
  m.pattern = rep;
  m.define = f.list<SymbolDefinition>({SymbolDefinition{f.id("A"), f.bin(f.col("x"), op_eq(), f.num("1")), NO_META}});
  TableFactor factor{TableFactor::MatchRecognize{f.bx(m), {}, NO_META}};
  EXPECT_EQ(f.run(factor, render_table_factor, Dialect::Snowflake, RenderMode::Canonical, true),
            "t MATCH_RECOGNIZE (PATTERN (A B{1,3}) DEFINE A AS x = 1)");
  m.pattern = grouped;
  // The factor is built again from m, now with the grouped pattern, and the expected text gains
  // the parentheses of the Group node.
  factor = TableFactor{TableFactor::MatchRecognize{f.bx(m), {}, NO_META}};
  EXPECT_EQ(f.run(factor, render_table_factor, Dialect::Snowflake, RenderMode::Canonical, true),
            "t MATCH_RECOGNIZE (PATTERN ((A B)+) DEFINE A AS x = 1)");
}

TEST(RenderStatement, FormsWrittenByTheDispatcher) {
  Fixture f;
  // The first flag tells whether the word TABLE was written. It is false here, yet canonical forms
  // add the word, and the second check leaves it out. The second flag gives RESTART IDENTITY.
  Statement truncate{Statement::Truncate{f.list<ObjectName>({f.name({"a"}), f.name({"b"})}), false, true,
                                         DropBehavior::Cascade, NO_META}};
  EXPECT_EQ(f.statement(truncate), "TRUNCATE TABLE a, b RESTART IDENTITY CASCADE");
  EXPECT_EQ(f.statement(truncate, Dialect::Ansi, RenderMode::Canonical, false), "TRUNCATE a, b RESTART IDENTITY CASCADE");

  // A comment without text is written as IS NULL.
  Statement comment{Statement::CommentOn{
      f.bx(CommentOnStatement{CommentTarget{CommentTarget::Procedure{}}, f.name({"p"}), std::nullopt, NO_META}), NO_META}};
  EXPECT_EQ(f.statement(comment), "COMMENT ON PROCEDURE p IS NULL");
  // The text is stored with its quotes and written as it stands. In redacted mode a question mark
  // replaces it, quotes included, and the table name becomes id.
  Statement comment_text{Statement::CommentOn{
      f.bx(CommentOnStatement{CommentTarget{CommentTarget::Table{}}, f.name({"t"}), f.str("'secret'"), NO_META}),
      NO_META}};
  EXPECT_EQ(f.statement(comment_text), "COMMENT ON TABLE t IS 'secret'");
  EXPECT_EQ(f.statement(comment_text, Dialect::Ansi, RenderMode::Redacted), "COMMENT ON TABLE id IS ?");

  // A signature with an argument list writes it after the name, p1(DATE). One with no list at all
  // writes the bare name p2, with no empty parentheses.
  RoutineSignature sigs[] = {
      {f.name({"p1"}), OptList<DataType>(f.list<DataType>({DataType{DataType::Date{NO_META}}})), NO_META},
      {f.name({"p2"}), OptList<DataType>(), NO_META}};
  // The count given to copy_list is written by hand and must match the array above: a larger one
  // would read past its end, and a smaller one would drop routines from the text.
  Statement drop{Statement::DropRoutine{RoutineKind::Procedure, true, copy_list(f.a, sigs, 2), DropBehavior::Cascade,
                                        NO_META}};
  EXPECT_EQ(f.statement(drop), "DROP PROCEDURE IF EXISTS p1(DATE), p2 CASCADE");

  // An account is written as user, @ and host, each part in its own quote style, so the bare u and
  // the quoted host give u@'h'. The flag of CurrentUser adds the empty parentheses.
  AccountName names[] = {AccountName{AccountName::Account{f.id("u"), f.id("h", QuoteStyle::Single), NO_META}},
                         AccountName{AccountName::CurrentUser{true, NO_META}}};
  Statement roles{Statement::UserRoleList{
      f.bx(UserRoleList{UserRoleListKind::CreateRole, true, copy_list(f.a, names, 2), NO_META}), NO_META}};
  EXPECT_EQ(f.statement(roles), "CREATE ROLE IF NOT EXISTS u@'h', CURRENT_USER()");
  EXPECT_EQ(f.statement(Statement{Statement::Shutdown{NO_META}}), "SHUTDOWN");
}

TEST(RenderStatement, UtilityAndStorageKindsRenderAloneAndInAList) {
  Fixture f;
  Statement use{Statement::Use{f.bx(UseStatement{f.name({"db"}), NO_META}), NO_META}};
  EXPECT_EQ(f.statement(use), "USE db");
  Statement s{Statement::DropLogfileGroup{f.bx(DropLogfileGroup{f.id("g"), {}, NO_META}), NO_META}};
  EXPECT_EQ(f.statement(s), "DROP LOGFILE GROUP g");
  // A query and a storage statement go through the same list printer, and the second reads just as
  // it does alone.
  EXPECT_EQ(f.list_text({f.stmt(f.query(f.select({f.item(f.num("1"))}))), s}, Dialect::Ansi),
            "SELECT 1; DROP LOGFILE GROUP g");
}

TEST(RenderStatementList, JoinsWithSemicolonBlank) {
  Fixture f;
  Statement one = f.stmt(f.query(f.select({f.item(f.num("1"))})));
  Statement two = f.stmt(f.query(f.select({f.item(f.num("2"))})));
  EXPECT_EQ(f.list_text({one, two}, Dialect::Ansi), "SELECT 1; SELECT 2");
  // An empty list gives an empty text. In a longer one the separator stands only between
  // statements, so nothing follows the last.
  EXPECT_EQ(f.list_text({}, Dialect::Ansi), "");
}

// A list written into a caller's storage: the same text as in a string,
// through many growths, and told whether it is ASCII; a refused list leaves
// the storage unfinished.
TEST(RenderStatementList, WritesIntoACallersStorage) {
  // The second text ends in é, two bytes in UTF-8, so the same list is written once as pure ASCII
  // and once not.
  for (std::string_view text : {"cafe", "caf\xc3\xa9"}) {
    Fixture f;
    // 500 copies make a long text: "SELECT cafe" has 11 bytes, so with 499 separators of two bytes
    // it comes to 5500 + 998 = 6498 bytes.
    std::vector<Statement> statements(500, f.stmt(f.query(f.select({f.item(Expr{Expr::Literal{f.str(text), NO_META}})}))));
    const StatementListInput input{statements, f.symbols, f.source};
    // This form returns the text itself, so a value means success. The form below that takes an
    // output returns a value only on failure, which is why the two checks have opposite senses.
    auto want = render_statement_list(input, Dialect::Ansi, RenderMode::Canonical);
    ASSERT_TRUE(want.has_value());
    test::VectorStorage storage;
    RenderOut out(render_estimate(input), &storage);
    EXPECT_FALSE(render_statement_list(input, Dialect::Ansi, RenderMode::Canonical, out).has_value());
    // The text went to the caller's storage, so the output has none of its own to hand over.
    EXPECT_TRUE(out.take_text().empty());
    EXPECT_EQ(storage.text, *want);
    EXPECT_EQ(storage.finished_ascii, text == "cafe");
    // At least four growths are required, so the comparison above covers text that was carried
    // over from one buffer to the next and not only a single large one.
    EXPECT_GT(storage.grows, 3);
  }
  Fixture f;
  Statement positional = f.stmt(f.query(f.select({f.item(f.param(ParameterKind{ParameterKind::Positional{1}}))})));
  // The refused statement comes second, after one that can be written, so the failure arises when
  // part of the list has already been handled.
  std::vector<Statement> refused{f.stmt(f.query(f.select({f.item(f.num("1"))}))), positional};
  test::VectorStorage storage;
  RenderOut out(1, &storage);
  // A returned value is the failure here: this target does not take the positional parameter. The
  // storage's text must then be empty, without even the first statement in it.
  EXPECT_TRUE(render_statement_list({refused, f.symbols, f.source}, Dialect::Mysql, RenderMode::Canonical, out));
  EXPECT_TRUE(storage.text.empty());
}

}  // namespace
}  // namespace korvel
