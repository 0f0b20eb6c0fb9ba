// JSON of WITH clauses, common table expressions and windows.
#include "syntax/ast/cte.h"
#include "syntax/ast/dml.h"
#include "syntax/ast/window.h"

#include <gtest/gtest.h>

#include "syntax/ast/query_types.h"
#include "tree/types/node_notation.h"

namespace korvel::types_a_test {
namespace {

// Serialises hand-built WITH nodes and compares whole JSON strings, so member order counts as well
// as content. Expected text uses a shorthand that expand turns into JSON: @900/4 stands for
// ident(900, 4), #5 for m(5) and ~15 for num(15). The numbers differ from node to node so that two
// swapped metas or identifiers show up as a mismatch.
TEST(TypesAWith, CtesAndTheirBodies) {
  Arena a;
  Select core{};
  core.meta = m(1);
  Query q{};
  q.body = SetExpr{SetExpr::Select{boxed(a, core), m(2)}};
  q.meta = m(3);
  // The query's own JSON is taken once and spliced between expanded pieces. It is already plain
  // JSON, so it stays outside the expand calls.
  std::string qj = json(q);

  // The bare form of a CTE. An empty column list prints as [], while the absent USING KEY,
  // MATERIALIZED, SEARCH and CYCLE parts must each print as null.
  Cte plain{ident(900, 4), {}, nullptr, std::nullopt, CteBody{CteBody::Query{boxed(a, q), m(5)}}, nullptr, nullptr,
            m(6)};
  EXPECT_EQ(json(With{false, list(a, {plain}), m(7)}),
            expand(R"({"recursive":false,"ctes":[{"name":@900/4,"columns":[],"using_key":null,"materialized":null,)"
                   R"("body":{"Query":{"query":)") +
                qj + expand(R"(,"meta":#5}},"search":null,"cycle":null,"meta":#6}],"meta":#7})"));

  // WITH RECURSIVE t(n) USING KEY (n) AS NOT MATERIALIZED (...) SEARCH ... CYCLE ...
  Cte full{ident(900, 4),
           list(a, {ident(901, 8)}),
           List<Ident>(list(a, {ident(901, 9)})),
           false,
           CteBody{CteBody::Query{boxed(a, q), m(5)}},
           boxed(a, CteSearchClause{false, list(a, {ident(902, 10)}), ident(903, 11), m(12)}),
           boxed(a, CteCycleClause{list(a, {ident(902, 13)}), ident(904, 14),
                                   CteCycleMark{boxed(a, num(15)), boxed(a, num(16)), m(17)}, ident(905, 18), m(19)}),
           m(6)};
  // Here every optional part is present. Symbols 901 and 902 are used twice on purpose with
  // different second numbers: @901/8 is the column and @901/9 the key, so mixing up the two lists
  // fails. An explicit NOT MATERIALIZED must print false, which is distinct from the null of the
  // bare form.
  EXPECT_EQ(json(full),
            expand(R"({"name":@900/4,"columns":[@901/8],"using_key":[@901/9],"materialized":false,)"
                   R"("body":{"Query":{"query":)") +
                qj +
                expand(R"(,"meta":#5}},"search":{"breadth_first":false,"columns":[@902/10],"set_column":@903/11,)"
                       R"("meta":#12},"cycle":{"columns":[@902/13],"mark_column":@904/14,)"
                       R"("mark":{"value":~15,"default":~16,"meta":#17},"path_column":@905/18,"meta":#19},"meta":#6})"));

  // USING KEY () is present and empty: [] rather than null.
  std::string empty_key = json(Cte{ident(900, 4), {}, List<Ident>{}, true, CteBody{CteBody::Query{boxed(a, q), m(5)}},
                                   nullptr, nullptr, m(6)});
  // With a start position of 0, rfind can match only at index 0, so this is a starts-with test.
  // The comparison stops at "body": because the remainder is covered above.
  EXPECT_EQ(empty_key.rfind(expand(R"({"name":@900/4,"columns":[],"using_key":[],"materialized":true,"body":)"), 0), 0u)
      << empty_key;
  // Each case holds a label, the actual JSON and the expected text, which is left in shorthand
  // here. The mark value, default and meta sit in one optional CteCycleMark, so a CYCLE without
  // them prints a single null for "mark".
  check_cases({
      {"CYCLE without TO / DEFAULT",
       json(CteCycleClause{list(a, {ident(902, 1)}), ident(903, 2), std::nullopt, ident(904, 3), m(4)}),
       R"({"columns":[@902/1],"mark_column":@903/2,"mark":null,"path_column":@904/3,"meta":#4})"},
  });
}

// Checks the wrapper that a data-changing body adds: the variant name, the lower-case member name
// and the wrapper's own meta. The inner statement is compared with json(d) or json(u), so an error
// inside those texts would not be noticed here.
TEST(TypesAWith, DataChangingCteBodies) {
  Arena a;
  Delete d{};
  d.target = DmlTarget{name(a, {ident(900, 1)}), InheritanceSpelling{}, std::nullopt, AliasSpelling::Bare, m(2)};
  d.meta = m(3);
  // The wrapper's #4 differs from the #3 inside the statement, so printing the inner meta in place
  // of the outer one fails.
  EXPECT_EQ(json(CteBody{CteBody::Delete{boxed(a, d), m(4)}}),
            R"({"Delete":{"delete":)" + json(d) + expand(R"(,"meta":#4}})"));
  Update u{};
  u.target = d.target;
  u.meta = m(5);
  EXPECT_EQ(json(CteBody{CteBody::Update{boxed(a, u), m(6)}}),
            R"({"Update":{"update":)" + json(u) + expand(R"(,"meta":#6}})"));
}

// Covers both forms of OVER, the three frame units and all five bound kinds.
TEST(TypesAWindow, SpecsFramesAndBounds) {
  Arena a;
  // A definition with nothing in it, as in OVER (). Its meta is 1 and the wrapping spec's is 2,
  // which keeps the two levels apart in the output.
  WindowDefinition empty{std::nullopt, {}, {}, std::nullopt, m(1)};
  // A frame written with one bound has a null "end"; it is not filled in as CURRENT ROW. EXCLUDE
  // NO OTHERS likewise prints "NoOthers", not the null of an omitted clause. CurrentRow appears in
  // two shapes: as a bound it is an object with a meta, as an exclusion a plain string. UNBOUNDED
  // FOLLOWING is not a legal frame start in SQL, but these nodes are built directly, so no parser
  // rule applies.
  check_cases({
      {"OVER w", json(WindowSpec{WindowSpec::Named{ident(900, 1), m(2)}}), R"({"Named":{"name":@900/1,"meta":#2}})"},
      {"OVER ()", json(WindowSpec{WindowSpec::Inline{boxed(a, empty), m(2)}}),
       R"({"Inline":{"definition":{"existing":null,"partition_by":[],"order_by":[],"frame":null,"meta":#1},)"
       R"("meta":#2}})"},
      {"ROWS UNBOUNDED PRECEDING",
       json(WindowFrame{FrameUnits::Rows, WindowFrameBound{WindowFrameBound::UnboundedPreceding{m(1)}}, std::nullopt,
                        std::nullopt, m(2)}),
       R"({"units":"Rows","start":{"UnboundedPreceding":{"meta":#1}},"end":null,"exclusion":null,"meta":#2})"},
      {"RANGE BETWEEN 1 PRECEDING AND CURRENT ROW EXCLUDE TIES",
       json(WindowFrame{FrameUnits::Range, WindowFrameBound{WindowFrameBound::Preceding{boxed(a, num(1)), m(2)}},
                        WindowFrameBound{WindowFrameBound::CurrentRow{m(3)}}, FrameExclusion::Ties, m(4)}),
       R"({"units":"Range","start":{"Preceding":{"offset":~1,"meta":#2}},"end":{"CurrentRow":{"meta":#3}},)"
       R"("exclusion":"Ties","meta":#4})"},
      {"GROUPS BETWEEN UNBOUNDED FOLLOWING AND 2 FOLLOWING EXCLUDE NO OTHERS",
       json(WindowFrame{FrameUnits::Groups, WindowFrameBound{WindowFrameBound::UnboundedFollowing{m(1)}},
                        WindowFrameBound{WindowFrameBound::Following{boxed(a, num(2)), m(3)}},
                        FrameExclusion::NoOthers, m(4)}),
       R"({"units":"Groups","start":{"UnboundedFollowing":{"meta":#1}},"end":{"Following":{"offset":~2,)"
       R"("meta":#3}},"exclusion":"NoOthers","meta":#4})"},
      {"OVER (w PARTITION BY a ORDER BY b ROWS CURRENT ROW)",
       json(WindowDefinition{ident(900, 1), list(a, {col(a, 901, 2)}),
                             list(a, {OrderByExpr{col(a, 902, 3), std::nullopt, nullptr, std::nullopt, m(4)}}),
                             WindowFrame{FrameUnits::Rows, WindowFrameBound{WindowFrameBound::CurrentRow{m(5)}},
                                         std::nullopt, FrameExclusion::CurrentRow, m(6)},
                             m(7)}),
       R"({"existing":@900/1,"partition_by":[^901/2],"order_by":[{"expr":^902/3,"asc":null,"using":null,)"
       R"("nulls_first":null,"meta":#4}],"frame":{"units":"Rows","start":{"CurrentRow":{"meta":#5}},"end":null,)"
       R"("exclusion":"CurrentRow","meta":#6},"meta":#7})"},
  });
}

}  // namespace
}  // namespace korvel::types_a_test
