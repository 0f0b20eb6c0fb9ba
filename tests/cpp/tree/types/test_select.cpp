// JSON of query bodies (set expressions, SELECT, VALUES) and of the clause
// items: select items, grouping, ordering, VALUES items, assignments.
#include "syntax/ast/select.h"

#include <gtest/gtest.h>

#include "syntax/ast/query_types.h"
#include "tree/types/node_notation.h"

namespace korvel::types_a_test {
namespace {

// Operands are built first and their JSON is inserted into the expected text of the set operation,
// which nests a SELECT on the left and a query on the right. VALUES and a bare operator are
// checked as table rows.
TEST(TypesASelect, SetExpressionVariants) {
  Arena a;
  Select s{};
  // A TABLE command is held in the same Select node as a written SELECT, and this spelling is what
  // marks it.
  s.spelling = SelectSpelling::TableCommand;
  s.meta = m(1);
  SetExpr left{SetExpr::Select{boxed(a, s), m(2)}};
  Query inner{};
  inner.body = left;
  inner.meta = m(3);
  // The right operand is a nested query around the same SELECT as the left one, so the operation
  // is written over two different variants.
  SetExpr right{SetExpr::Query{boxed(a, inner), m(4)}};
  std::string sel = json(left);
  // The flag explicit_row belongs to the VALUES list as a whole, not to single rows. Rows are
  // arrays inside an array and may differ in length, here two items and one. A plain enum such as
  // SetOperator is written as a quoted name with no object around it.
  check_cases({
      {"VALUES ROW(1, 2), ROW(3)",
       json(SetExpr{SetExpr::Values{
           boxed(a, Values{true,
                           list(a, {list(a, {ValuesItem{ValuesItem::Expr{num(6), m(7)}},
                                             ValuesItem{ValuesItem::Default{DefaultValue{m(8)}, m(9)}}}),
                                    list(a, {ValuesItem{ValuesItem::Expr{num(10), m(11)}}})}),
                           m(12)}),
           m(13)}}),
       R"({"Values":{"values":{"explicit_row":true,"rows":[[{"Expr":{"expr":~6,"meta":#7}},)"
       R"({"Default":{"default":{"meta":#8},"meta":#9}}],[{"Expr":{"expr":~10,"meta":#11}}]],"meta":#12},)"
       R"("meta":#13}})"},
      {"EXCEPT DISTINCT",
       json(SetOperator::Except), R"("Except")"},
  });
  // a UNION ALL BY NAME (b): the operands are written recursively through the same writer.
  EXPECT_EQ(json(SetExpr{SetExpr::SetOperation{SetOperator::Union, true, true, boxed(a, left), boxed(a, right),
                                                 m(5)}}),
            R"({"SetOperation":{"op":"Union","all":true,"by_name":true,"left":)" + sel +
                R"(,"right":{"Query":{"query":)" + json(inner) + R"(,"meta":)" + expand("#4") + R"(}},"meta":)" +
                expand("#5") + "}}");
  // The text in sel is also part of the expected value above, so a wrong spelling would appear on
  // both sides there and pass. Here it is checked against a literal.
  EXPECT_NE(sel.find(R"("spelling":"TableCommand")"), std::string::npos);
}

TEST(TypesASelect, SelectClauses) {
  Arena a;
  // One node gets nearly all its clauses at once, so a single comparison covers them. It is a test
  // of the writer, not a statement that has to make sense as SQL.
  Select s{};
  s.distinct = SelectDistinct{SelectDistinct::On{list(a, {col(a, 900, 1), col(a, 901, 2)}), m(3)}};
  s.straight_join = true;
  s.into = boxed(a, IntoTarget{TemporarySpelling::Temp, name(a, {ident(902, 4)}), m(5)});
  s.selection = num(6);
  // The last flag records that START WITH came before CONNECT BY. The keys keep one order
  // regardless, so the flag is the sole trace of the order in the SQL; the CONNECT BY row below
  // has it false.
  s.connect_by = boxed(a, HierarchicalClause{num(7), true, num(8), true, m(9)});
  s.group_by = list(a, {GroupByItem{GroupByItem::Expr{col(a, 903, 10), m(11)}}});
  // The item list, the quantifier and the "all" marker of GROUP BY are separate keys, and setting
  // one does not suppress the others in the text.
  s.group_by_quantifier = SetQuantifier::Distinct;
  s.group_by_all = SelectStarSpelling::Star;
  s.having = num(12);
  // The window and its definition each have a meta, m(15) and m(14). An empty definition is still
  // an object, with null for the base window and the frame and [] for the two lists.
  s.windows = list(a, {NamedWindow{ident(904, 13), WindowDefinition{std::nullopt, {}, {}, std::nullopt, m(14)},
                                   m(15)}});
  // Boxed, unlike having above, but a box leaves no trace in the JSON: both are written as the
  // bare expression, ~16 and ~12.
  s.qualify = boxed(a, num(16));
  s.sample = boxed(a, SampleClause{std::nullopt, lit(17), SampleUnit::PercentSign, std::nullopt, m(18)});
  // FROM-first spelling does not move the keys: "projection" is still written before "from".
  s.spelling = SelectSpelling::FromFirst;
  s.meta = m(19);
  // The numbers 1 to 19 are each used once, so a value written under the wrong key cannot match by
  // chance. The projection, from and lateral_views members were left unset and show as [].
  EXPECT_EQ(json(s),
            expand(R"({"distinct":{"On":{"exprs":[^900/1,^901/2],"meta":#3}},"straight_join":true,"projection":[],)"
                   R"("into":{"temporary":"Temp","name":[@902/4],"meta":#5},"from":[],"lateral_views":[],)"
                   R"("selection":~6,"connect_by":{"start_with":~7,"nocycle":true,"connect_by":~8,)"
                   R"("start_with_leads":true,"meta":#9},"group_by":[{"Expr":{"expr":^903/10,"meta":#11}}],)"
                   R"("group_by_quantifier":"Distinct","group_by_all":"Star","having":~12,)"
                   R"("windows":[{"name":@904/13,"definition":{"existing":null,"partition_by":[],"order_by":[],)"
                   R"("frame":null,"meta":#14},"meta":#15}],"qualify":~16,"sample":{"method":null,"size":$17,)"
                   R"("unit":"PercentSign","seed":null,"meta":#18},"spelling":"FromFirst","meta":#19})"));
  // These rows take the values not used above, such as a missing START WITH and a sample with
  // method and seed. The LATERAL VIEW row shows that a function call writes "filter_where":"Where"
  // even when its filter is null.
  check_cases({
      {"SELECT ALL", json(SelectDistinct{SelectDistinct::Quantifier{SetQuantifier::All, m(1)}}),
       R"({"Quantifier":{"quantifier":"All","meta":#1}})"},
      {"CONNECT BY ... START WITH (no NOCYCLE)", json(HierarchicalClause{std::nullopt, false, num(1), false, m(2)}),
       R"({"start_with":null,"nocycle":false,"connect_by":~1,"start_with_leads":false,"meta":#2})"},
      {"USING SAMPLE reservoir(10 ROWS) REPEATABLE (7)",
       json(SampleClause{name(a, {ident(905, 1)}), lit(2), SampleUnit::Rows, lit(3), m(4)}),
       R"({"method":[@905/1],"size":$2,"unit":"Rows","seed":$3,"meta":#4})"},
      {"LATERAL VIEW OUTER f() t AS c",
       json(LateralView{true, FunctionCall{name(a, {ident(906, 1)}), std::nullopt, {}, false, {}, nullptr,
                                           std::nullopt, nullptr, FilterWhereSpelling::Where, nullptr, std::nullopt,
                                           std::nullopt, m(2)},
                        ident(907, 3), list(a, {ident(908, 4)}), m(5)}),
       R"({"outer":true,"function":{"name":[@906/1],"quantifier":null,"args":[],"wildcard":false,"order_by":[],)"
       R"("within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,)"
       R"("null_treatment":null,"window_tail":null,"meta":#2},"alias":@907/3,"columns":[@908/4],"meta":#5})"},
  });
}

TEST(TypesASelect, SelectItemsAndWildcardOptions) {
  Arena a;
  // Columns are not held alike in the three lists: EXCLUDE and RENAME take names of one or more
  // parts, written as arrays such as [@902/5], while REPLACE takes a single identifier, written as
  // @901/3.
  WildcardOptions opts{list(a, {name(a, {ident(900, 1)})}),
                       list(a, {WildcardReplace{num(2), ident(901, 3), m(4)}}),
                       list(a, {WildcardRename{name(a, {ident(902, 5)}), ident(903, 6), m(7)}}), m(8)};
  // A plain * has null options, whereas * EXCLUDE (a) has an options object whose other two lists
  // are []. With the prefix form x: expr the alias comes first in the SQL, but the text still
  // writes expr before alias and leaves the order to "PrefixColon".
  check_cases({
      {"*", json(SelectItem{SelectItem::Wildcard{nullptr, std::nullopt, AliasSpelling::Bare, m(1)}}),
       R"({"Wildcard":{"options":null,"alias":null,"alias_spelling":"Bare","meta":#1}})"},
      {"* EXCLUDE (a)",
       json(SelectItem{SelectItem::Wildcard{
           boxed(a, WildcardOptions{list(a, {name(a, {ident(900, 1)})}), {}, {}, m(2)}), std::nullopt,
           AliasSpelling::Bare, m(3)}}),
       R"({"Wildcard":{"options":{"exclude":[[@900/1]],"replace":[],"rename":[],"meta":#2},"alias":null,)"
       R"("alias_spelling":"Bare","meta":#3}})"},
      {"t.* REPLACE (...) RENAME (...) AS x",
       json(SelectItem{SelectItem::QualifiedWildcard{name(a, {ident(904, 9)}), boxed(a, opts), boxed(a, ident(905, 10)),
                                                     AliasSpelling::As, m(11)}}),
       R"({"QualifiedWildcard":{"name":[@904/9],"options":{"exclude":[[@900/1]],)"
       R"("replace":[{"expr":~2,"column":@901/3,"meta":#4}],"rename":[{"column":[@902/5],"alias":@903/6,)"
       R"("meta":#7}],"meta":#8},"alias":@905/10,"alias_spelling":"As","meta":#11}})"},
      {"x: expr",
       json(SelectItem{SelectItem::Expr{num(1), boxed(a, ident(906, 2)), AliasSpelling::PrefixColon, m(3)}}),
       R"({"Expr":{"expr":~1,"alias":@906/2,"alias_spelling":"PrefixColon","meta":#3}})"},
  });
}

TEST(TypesASelect, GroupingOrderingAndAssignmentItems) {
  Arena a;
  // Becomes the first element of an outer GROUPING SETS below, so the writer has to recurse into
  // its own variant. Empty, the () set, has just a meta.
  GroupByItem inner_sets{GroupByItem::GroupingSets{
      list(a, {GroupByItem{GroupByItem::Cube{list(a, {col(a, 900, 1)}), m(2)}}, GroupByItem{GroupByItem::Empty{m(3)}}}),
      m(4)}};
  // The smallest query that can act as the source of a tuple assignment; it is used after the
  // table of cases.
  Select core{};
  core.meta = m(19);
  Query sub{};
  sub.body = SetExpr{SetExpr::Select{boxed(a, core), m(20)}};
  sub.meta = m(21);
  // The asc member is null when no direction is written and false for DESC, so a default order is
  // not confused with a stated one. In the USING row the operator is a bare number, 902, without
  // the second number an identifier has. DEFAULT carries two metas, one for the value and one for
  // the variant around it. In SET (a, b.c) the targets are arrays of name parts, giving [@900/1]
  // and [@901/2,@902/3].
  check_cases({
      {"GROUPING SETS (GROUPING SETS (CUBE (a), ()), ROLLUP)",
       json(GroupByItem{GroupByItem::GroupingSets{
           list(a, {inner_sets,
                    GroupByItem{GroupByItem::Rollup{list(a, {col(a, 901, 5)}), RollupSpelling::WithRollup, m(6)}}}),
           m(7)}}),
       R"({"GroupingSets":{"sets":[{"GroupingSets":{"sets":[{"Cube":{"exprs":[^900/1],"meta":#2}},)"
       R"({"Empty":{"meta":#3}}],"meta":#4}},{"Rollup":{"exprs":[^901/5],"spelling":"WithRollup","meta":#6}}],)"
       R"("meta":#7}})"},
      {"ORDER BY a", json(OrderByExpr{col(a, 900, 1), std::nullopt, nullptr, std::nullopt, m(2)}),
       R"({"expr":^900/1,"asc":null,"using":null,"nulls_first":null,"meta":#2})"},
      {"ORDER BY a DESC NULLS FIRST", json(OrderByExpr{col(a, 900, 1), false, nullptr, true, m(2)}),
       R"({"expr":^900/1,"asc":false,"using":null,"nulls_first":true,"meta":#2})"},
      {"ORDER BY a USING OPERATOR(s.<)",
       json(OrderByExpr{col(a, 900, 1), std::nullopt,
                        boxed(a, OrderByUsing{name(a, {ident(901, 2)}), 902, m(3)}), std::nullopt, m(4)}),
       R"({"expr":^900/1,"asc":null,"using":{"schema":[@901/2],"op":902,"meta":#3},"nulls_first":null,"meta":#4})"},
      {"index column a DESC", json(IndexColumn{boxed(a, col(a, 900, 1)), false, std::nullopt, m(2)}),
       R"({"expr":^900/1,"asc":false,"nulls_first":null,"meta":#2})"},
      {"SET a = DEFAULT",
       json(UpdateAssignment{UpdateAssignment::Single{
           name(a, {ident(900, 1)}), UpdateValue{UpdateValue::Default{DefaultValue{m(2)}, m(3)}}, m(4)}}),
       R"({"Single":{"target":[@900/1],"value":{"Default":{"default":{"meta":#2},"meta":#3}},"meta":#4}})"},
      {"SET (a, b.c) = ROW(1, DEFAULT)",
       json(UpdateAssignment{UpdateAssignment::Tuple{
           list(a, {name(a, {ident(900, 1)}), name(a, {ident(901, 2), ident(902, 3)})}),
           UpdateTupleSource{UpdateTupleSource::Row{
               true,
               list(a, {UpdateValue{UpdateValue::Expr{num(4), m(5)}},
                        UpdateValue{UpdateValue::Default{DefaultValue{m(6)}, m(7)}}}),
               m(8)}},
           m(9)}}),
       R"({"Tuple":{"targets":[[@900/1],[@901/2,@902/3]],"source":{"Row":{"explicit":true,)"
       R"("values":[{"Expr":{"expr":~4,"meta":#5}},{"Default":{"default":{"meta":#6},"meta":#7}}],"meta":#8}},)"
       R"("meta":#9}})"},
      {"SET (a) = DEFAULT", json(UpdateTupleSource{UpdateTupleSource::Default{DefaultValue{m(1)}, m(2)}}),
       R"({"Default":{"default":{"meta":#1},"meta":#2}})"},
  });
  // Kept out of the table because the expected text contains json(sub), which is already full
  // JSON; only the final #22 still needs expand.
  EXPECT_EQ(json(UpdateTupleSource{UpdateTupleSource::Subquery{boxed(a, sub), m(22)}}),
            R"({"Subquery":{"query":)" + json(sub) + R"(,"meta":)" + expand("#22") + "}}");
}

}  // namespace
}  // namespace korvel::types_a_test
