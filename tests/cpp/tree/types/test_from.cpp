// JSON of FROM items, joins and table factors.
#include "syntax/ast/from.h"

#include <gtest/gtest.h>

#include "syntax/ast/query_types.h"
#include "tree/types/node_notation.h"

namespace korvel::types_a_test {
namespace {

TableFactor table(Arena& a, Symbol sym, uint32_t n) {
  TableFactor::Table t{};
  t.name = name(a, {ident(sym, n)});
  t.meta = m(n + 1);
  return TableFactor{t};
}

// The members a bare named table writes after its name.
constexpr std::string_view kBareTableTail =
    R"("inheritance":"Plain","json_path":[],"version":null,"partition":[],"alias":null,"indexed_by":null,)"
    R"("index_hints":[],"sample":null,"table_hints":[])";

TEST(TypesAFrom, NamedTableDefaultsAndModifiers) {
  Arena a;
  EXPECT_EQ(json(table(a, 900, 1)),
            expand(R"({"Table":{"name":[@900/1],)" + std::string(kBareTableTail) + R"(,"meta":#2}})"));

  TableFactor::Table t{};
  t.name = name(a, {ident(900, 1)});
  t.inheritance = InheritanceSpelling{InheritanceSpelling::Only{OnlySpelling::Parenthesized}};
  t.partition = list(a, {ident(901, 2)});
  t.alias = boxed(a, TableAlias{ident(902, 3), list(a, {ident(903, 4), ident(904, 5)}), AliasSpelling::As, m(6)});
  t.indexed_by = boxed(a, IndexedBy{IndexedBy::NotIndexed{m(7)}});
  t.index_hints = list(a, {IndexHint{IndexHintAction::Use, IndexHintKeyword::Index, std::nullopt, {}, m(8)}});
  t.sample = boxed(a, TableSample{name(a, {ident(905, 9)}), list(a, {num(10)}), nullptr, m(11)});
  t.table_hints = list(a, {TableHint{TableHint::Keyword{TableHintKeyword::NoLock, m(12)}},
                           TableHint{TableHint::Index{true, list(a, {ident(906, 13)}), m(14)}},
                           TableHint{TableHint::ForceSeek{std::nullopt, m(15)}}});
  t.meta = m(16);
  EXPECT_EQ(json(TableFactor{t}),
            expand(R"({"Table":{"name":[@900/1],"inheritance":{"Only":"Parenthesized"},"json_path":[],)"
                   R"("version":null,"partition":[@901/2],"alias":{"name":@902/3,"columns":[@903/4,@904/5],)"
                   R"("spelling":"As","meta":#6},"indexed_by":{"NotIndexed":{"meta":#7}},)"
                   R"("index_hints":[{"action":"Use","keyword":"Index","scope":null,"indexes":[],"meta":#8}],)"
                   R"("sample":{"method":[@905/9],"args":[~10],"repeatable":null,"meta":#11},)"
                   R"("table_hints":[{"Keyword":{"keyword":"NoLock","meta":#12}},)"
                   R"({"Index":{"equals":true,"indexes":[@906/13],"meta":#14}},)"
                   R"({"ForceSeek":{"target":null,"meta":#15}}],"meta":#16}})"));
  check_cases({
      {"t *", json(InheritanceSpelling{InheritanceSpelling::Descendants{}}), R"("Descendants")"},
      {"INDEXED BY i", json(IndexedBy{IndexedBy::Named{ident(900, 1), m(2)}}),
       R"({"Named":{"index":@900/1,"meta":#2}})"},
      {"FORCE KEY FOR ORDER BY (i)",
       json(IndexHint{IndexHintAction::Force, IndexHintKeyword::Key, IndexHintScope::OrderBy,
                      list(a, {ident(900, 1)}), m(2)}),
       R"({"action":"Force","keyword":"Key","scope":"OrderBy","indexes":[@900/1],"meta":#2})"},
      {"FORCESEEK (i (a))",
       json(TableHint{TableHint::ForceSeek{ForceSeekTarget{ident(900, 1), list(a, {ident(901, 2)}), m(3)}, m(4)}}),
       R"({"ForceSeek":{"target":{"index":@900/1,"columns":[@901/2],"meta":#3},"meta":#4}})"},
      {"WITH (myhint)", json(TableHint{TableHint::Other{ident(900, 1), m(2)}}),
       R"({"Other":{"ident":@900/1,"meta":#2}})"},
      {"last table-hint keyword", json(TableHintKeyword::IgnoreTriggers), R"("IgnoreTriggers")"},
  });
}

TEST(TypesAFrom, JoinOperatorsAndConstraints) {
  Arena a;
  JoinConstraint none{JoinConstraint::None{m(1)}};
  JoinConstraint on{JoinConstraint::On{num(2), m(3)}};
  JoinConstraint natural{JoinConstraint::Natural{m(1)}};
  check_cases({
      {"JOIN", json(JoinOperator{JoinOperator::Inner{false, false, none, m(4)}}),
       R"({"Inner":{"straight":false,"inner":false,"constraint":{"None":{"meta":#1}},"meta":#4}})"},
      {"STRAIGHT_JOIN ... ON", json(JoinOperator{JoinOperator::Inner{true, false, on, m(4)}}),
       R"({"Inner":{"straight":true,"inner":false,"constraint":{"On":{"expr":~2,"meta":#3}},"meta":#4}})"},
      {"LEFT OUTER JOIN ... ON", json(JoinOperator{JoinOperator::LeftOuter{true, on, m(4)}}),
       R"({"LeftOuter":{"outer":true,"constraint":{"On":{"expr":~2,"meta":#3}},"meta":#4}})"},
      {"NATURAL RIGHT JOIN", json(JoinOperator{JoinOperator::RightOuter{false, natural, m(4)}}),
       R"({"RightOuter":{"outer":false,"constraint":{"Natural":{"meta":#1}},"meta":#4}})"},
      {"FULL JOIN USING (a, b)",
       json(JoinOperator{JoinOperator::FullOuter{
           false, JoinConstraint{JoinConstraint::Using{list(a, {ident(900, 5), ident(901, 6)}), std::nullopt, m(7)}},
           m(8)}}),
       R"({"FullOuter":{"outer":false,"constraint":{"Using":{"columns":[@900/5,@901/6],"alias":null,"meta":#7}},)"
       R"("meta":#8}})"},
      {"USING (a) AS j",
       json(JoinConstraint{JoinConstraint::Using{list(a, {ident(900, 5)}), ident(901, 6), m(7)}}),
       R"({"Using":{"columns":[@900/5],"alias":@901/6,"meta":#7}})"},
      {"ASOF LEFT JOIN", json(JoinOperator{JoinOperator::AsOf{JoinKind::Left, on, m(4)}}),
       R"({"AsOf":{"kind":"Left","constraint":{"On":{"expr":~2,"meta":#3}},"meta":#4}})"},
      {"CROSS JOIN", json(JoinOperator{JoinOperator::Cross{m(4)}}), R"({"Cross":{"meta":#4}})"},
      {"POSITIONAL JOIN", json(JoinOperator{JoinOperator::Positional{m(4)}}), R"({"Positional":{"meta":#4}})"},
      {"LEFT SEMI JOIN", json(JoinOperator{JoinOperator::Semi{false, JoinSide::Left, none, m(4)}}),
       R"({"Semi":{"asof":false,"side":"Left","constraint":{"None":{"meta":#1}},"meta":#4}})"},
      {"ASOF ANTI JOIN", json(JoinOperator{JoinOperator::Anti{true, JoinSide::Sideless, none, m(4)}}),
       R"({"Anti":{"asof":true,"side":"Sideless","constraint":{"None":{"meta":#1}},"meta":#4}})"},
      {"OUTER APPLY", json(JoinOperator{JoinOperator::Apply{ApplyKind::Outer, m(4)}}),
       R"({"Apply":{"kind":"Outer","meta":#4}})"},
  });
  TableWithJoins twj{table(a, 900, 10),
                     list(a, {Join{table(a, 901, 12), JoinOperator{JoinOperator::Cross{m(14)}}, m(15)}}), m(16)};
  std::string tail(kBareTableTail);
  EXPECT_EQ(json(twj), expand(R"({"relation":{"Table":{"name":[@900/10],)" + tail +
                              R"(,"meta":#11}},"joins":[{"relation":{"Table":{"name":[@901/12],)" + tail +
                              R"(,"meta":#13}},"operator":{"Cross":{"meta":#14}},"meta":#15}],"meta":#16})"));
  EXPECT_EQ(json(TableWithJoins{table(a, 900, 10), {}, m(16)}),
            expand(R"({"relation":{"Table":{"name":[@900/10],)" + tail + R"(,"meta":#11}},"joins":[],"meta":#16})"));
}

TEST(TypesAFrom, OtherTableFactors) {
  Arena a;
  Select core{};
  core.meta = m(1);
  Query q{};
  q.body = SetExpr{SetExpr::Select{boxed(a, core), m(2)}};
  q.meta = m(3);
  std::string qj = json(q);
  TableWithJoins nested{table(a, 900, 4), {}, m(6)};
  EXPECT_EQ(json(TableFactor{TableFactor::Derived{true, boxed(a, q), nullptr, ValuesSpelling::BareValues, m(7)}}),
            R"({"Derived":{"lateral":true,"subquery":)" + qj +
                expand(R"(,"alias":null,"spelling":"BareValues","meta":#7}})"));
  EXPECT_EQ(json(TableFactor{TableFactor::NestedJoin{boxed(a, nested), nullptr, m(7)}}),
            R"({"NestedJoin":{"table":)" + json(nested) + expand(R"(,"alias":null,"meta":#7}})"));
  ShowRef show{ShowRefKind::Summarize, ShowRefTarget{ShowRefTarget::Name{name(a, {ident(900, 1)}), m(2)}}, m(3)};
  check_cases({
      {"UNNEST(a) without WITH OFFSET",
       json(TableFactor{TableFactor::Unnest{false, list(a, {col(a, 900, 1)}), false, nullptr, {}, false,
                                            std::nullopt, m(2)}}),
       R"({"Unnest":{"lateral":false,"array_exprs":[^900/1],"with_ordinality":false,"alias":null,)"
       R"("column_defs":[],"with_offset":false,"with_offset_alias":null,"meta":#2}})"},
      {"CURRENT_DATE(3) AS d",
       json(TableFactor{TableFactor::SpecialFunction{
           SpecialFunctionKind::CurrentDate, 3,
           boxed(a, TableAlias{ident(900, 1), {}, AliasSpelling::Bare, m(2)}), m(4)}}),
       R"({"SpecialFunction":{"keyword":"CurrentDate","precision":3,"alias":{"name":@900/1,"columns":[],)"
       R"("spelling":"Bare","meta":#2},"meta":#4}})"},
      {"TABLE(expr)", json(TableFactor{TableFactor::TableExpr{boxed(a, num(1)), nullptr, m(2)}}),
       R"({"TableExpr":{"expr":~1,"alias":null,"meta":#2}})"},
      {"SUMMARIZE t as a table",
       json(TableFactor{TableFactor::ShowRef{boxed(a, show), nullptr, m(4)}}),
       R"({"ShowRef":{"show":{"kind":"Summarize","target":{"Name":{"name":[@900/1],"meta":#2}},"meta":#3},)"
       R"("alias":null,"meta":#4}})"},
      {"OPENJSON(j) without path and WITH",
       json(TableFactor{TableFactor::OpenJson{boxed(a, OpenJson{boxed(a, num(1)), nullptr, {}, m(2)}), nullptr,
                                              m(3)}}),
       R"({"OpenJson":{"open_json":{"json_expr":~1,"path":null,"columns":[],"meta":#2},"alias":null,"meta":#3}})"},
      {"XMLTABLE with DEFAULT namespace and a bare column",
       json(XmlTable{false, list(a, {XmlNamespace{boxed(a, num(1)), std::nullopt, m(2)}}), boxed(a, num(3)),
                     boxed(a, num(4)), XmlPassingMechanism::ByRef, std::nullopt,
                     list(a, {XmlTableColumn{XmlTableColumn::ForOrdinality{ident(900, 5), m(6)}}}), m(7)}),
       R"({"lateral":false,"namespaces":[{"uri":~1,"name":null,"meta":#2}],"row_expr":~3,"document":~4,)"
       R"("passing_mechanism_before":"ByRef","passing_mechanism_after":null,)"
       R"("columns":[{"ForOrdinality":{"name":@900/5,"meta":#6}}],"meta":#7})"},
  });
  DataType ty{DataType::Boolean{BooleanSpelling{}, m(2)}};
  EXPECT_EQ(json(XmlTableColumn{XmlTableColumn::Regular{ident(900, 1), boxed(a, ty), nullptr, nullptr, std::nullopt,
                                                        m(3)}}),
            expand(R"({"Regular":{"name":@900/1,"data_type":)") + json(ty) +
                expand(R"(,"path":null,"default":null,"not_null":null,"meta":#3}})"));
  EXPECT_EQ(json(XmlTableColumn{XmlTableColumn::Regular{ident(900, 1), boxed(a, ty), boxed(a, num(4)),
                                                        boxed(a, num(5)), false, m(3)}}),
            expand(R"({"Regular":{"name":@900/1,"data_type":)") + json(ty) +
                expand(R"(,"path":~4,"default":~5,"not_null":false,"meta":#3}})"));
}

}  // namespace
}  // namespace korvel::types_a_test
