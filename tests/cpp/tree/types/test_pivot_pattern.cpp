// JSON of PIVOT / UNPIVOT, MATCH_RECOGNIZE and pipe operators.
#include "syntax/ast/match_recognize.h"
#include "syntax/ast/pipe.h"
#include "syntax/ast/pivot.h"

#include <gtest/gtest.h>

#include "syntax/ast/query_types.h"
#include "tree/types/node_notation.h"

namespace korvel::types_a_test {
namespace {

// Builds syntax trees by hand in an Arena and compares their JSON with text written in shorthand.
// There @900/1 answers ident(900, 1), ^902/6 answers col(a, 902, 6), ~3 answers num(3) and #5
// answers m(5). Direct EXPECT calls pass the shorthand through expand, while check_cases is given
// it as written. Numbers within a tree are distinct, so a child in the wrong place changes the
// text. table uses n for the name and n + 1 for the meta, so a tree around it continues at n + 2.
TableFactor table(Arena& a, Symbol sym, uint32_t n) {
  TableFactor::Table t{};
  t.name = name(a, {ident(sym, n)});
  t.meta = m(n + 1);
  return TableFactor{t};
}

TEST(TypesAPivot, TableFactorAndStatementForms) {
  Arena a;
  TableFactor src = table(a, 900, 1);
  // Kept as finished text and spliced into the expected strings outside expand, since it holds
  // real JSON and no shorthand.
  std::string srcj = json(src);
  // The source takes 1 and 2, so numbering goes on at 3. The fields are positional: the empty
  // lists and null boxes must line up with the keys group_by to default_on_null in the expected
  // text.
  Pivot p{boxed(a, src),
          list(a, {PivotExpr{num(3), ident(901, 4), AliasSpelling::As, m(5)}}),
          list(a, {PivotColumn{col(a, 902, 6), {}, std::nullopt,
                               boxed(a, PivotValueSource{PivotValueSource::Any{{}, m(7)}}), m(8)}}),
          {},
          std::nullopt,
          {},
          nullptr,
          nullptr,
          nullptr,
          PivotPlacement::TableFactor,
          m(9)};
  // Pins the whole object. Lists that are empty print [], while unset optionals and boxes print
  // null, and no key is left out.
  EXPECT_EQ(json(p), R"({"source":)" + srcj +
                         expand(R"(,"aggregates":[{"expr":~3,"alias":@901/4,"alias_spelling":"As","meta":#5}],)"
                                R"("pivot_on":[{"expr":^902/6,"values":[],"enum_source":null,)"
                                R"("value_source":{"Any":{"order_by":[],"meta":#7}},"meta":#8}],"group_by":[],)"
                                R"("with":null,"order_by":[],"order_by_all":null,"limit":null,)"
                                R"("default_on_null":null,"spelling":"TableFactor","meta":#9})"));

  // Starts from a copy so that p keeps its table-factor form and only the statement-level clauses
  // differ. The new nodes use 10 to 13, above the 9 already taken.
  Pivot stmt = p;
  stmt.with = With{false, {}, m(10)};
  stmt.limit = boxed(a, Limit{num(11), std::nullopt, LimitSyntax::LimitOffset, std::nullopt, std::nullopt,
                              FetchSpelling::FirstRows, m(12)});
  stmt.default_on_null = boxed(a, num(13));
  stmt.spelling = PivotPlacement::Statement;
  std::string sj = json(stmt);
  // Searches for the tail alone because the front is the same as in p. The fragment runs without a
  // gap from "with" to the closing brace, so it also fixes the key order, whatever the order of
  // the assignments above.
  EXPECT_NE(sj.find(expand(R"("with":{"recursive":false,"ctes":[],"meta":#10},"order_by":[],"order_by_all":null,)"
                           R"("limit":{"limit":~11,"offset":null,"syntax":"LimitOffset","with_ties":null,)"
                           R"("percent":null,"fetch_spelling":"FirstRows","meta":#12},"default_on_null":~13,)"
                           R"("spelling":"Statement","meta":#9})")),
            std::string::npos)
      << sj;

  // Reuses src, so numbering starts again at 3. One UnpivotColumn groups two columns, which makes
  // "columns" a list inside a list entry; its alias spelling is printed even though the alias is
  // null.
  Unpivot u{boxed(a, src),
            list(a, {ident(903, 3)}),
            list(a, {ident(904, 4)}),
            list(a, {UnpivotColumn{list(a, {col(a, 905, 5), col(a, 906, 6)}), std::nullopt, AliasSpelling::Bare,
                                   m(7)}}),
            UnpivotNulls::ExcludeNulls,
            std::nullopt,
            {},
            nullptr,
            nullptr,
            UnpivotPlacement::TableFactor,
            m(8)};
  EXPECT_EQ(json(u), R"({"source":)" + srcj +
                         expand(R"(,"value":[@903/3],"name":[@904/4],"columns":[{"columns":[^905/5,^906/6],)"
                                R"("alias":null,"alias_spelling":"Bare","meta":#7}],"null_inclusion":"ExcludeNulls",)"
                                R"("with":null,"order_by":[],"order_by_all":null,"limit":null,)"
                                R"("spelling":"TableFactor","meta":#8})"));
  // The first case fills enum_source and leaves value_source null, the reverse of the pivot above;
  // both keys are printed either way.
  check_cases({
      {"IN e (enum source)", json(PivotColumn{col(a, 902, 1), {}, ident(903, 2), nullptr, m(3)}),
       R"({"expr":^902/1,"values":[],"enum_source":@903/2,"value_source":null,"meta":#3})"},
      {"TABLESAMPLE BERNOULLI (10) REPEATABLE (1)",
       json(TableSample{name(a, {ident(900, 1)}), list(a, {num(2)}), boxed(a, num(3)), m(4)}),
       R"({"method":[@900/1],"args":[~2],"repeatable":~3,"meta":#4})"},
  });
}

TEST(TypesAMatchRecognize, PatternsAndQuantifiers) {
  Arena a;
  using P = MatchRecognizePattern;
  // Takes two numbers, n for the identifier and n + 1 for the meta.
  auto sym = [&](Symbol s, uint32_t n) { return P{P::Symbol{ident(s, n), m(n + 1)}}; };
  // The meta number is passed in because it must follow the inner pattern's: sym(901, 3) uses 3
  // and 4, so its repetition gets 5. The inner pattern is boxed, as a pattern cannot contain
  // itself by value.
  auto rep = [&](P inner, RepetitionQuantifier q, uint32_t n) { return P{P::Repetition{boxed(a, inner), q, m(n)}}; };
  // PATTERN (A B+ C?)
  P abc{P::Concat{list(a, {sym(900, 1), rep(sym(901, 3), RepetitionQuantifier{RepetitionQuantifier::OneOrMore{}}, 5),
                           rep(sym(902, 6), RepetitionQuantifier{RepetitionQuantifier::AtMostOne{}}, 8)}),
                  m(9)}};
  // Quantifiers show how the payload decides the shape: none gives "ZeroOrMore", one number gives
  // {"Exactly":3}, and two give an array, {"Range":[2,5]}. AllRows has an optional payload, so
  // without one it prints {"AllRows":null} and not a bare string as OneRow does.
  check_cases({
      {"A B+ C?", json(abc),
       R"({"Concat":{"patterns":[{"Symbol":{"symbol":@900/1,"meta":#2}},{"Repetition":{"pattern":{"Symbol":)"
       R"({"symbol":@901/3,"meta":#4}},"quantifier":"OneOrMore","meta":#5}},{"Repetition":{"pattern":)"
       R"({"Symbol":{"symbol":@902/6,"meta":#7}},"quantifier":"AtMostOne","meta":#8}}],"meta":#9}})"},
      {"*", json(RepetitionQuantifier{RepetitionQuantifier::ZeroOrMore{}}), R"("ZeroOrMore")"},
      {"{3}", json(RepetitionQuantifier{RepetitionQuantifier::Exactly{3}}), R"({"Exactly":3})"},
      {"{2,}", json(RepetitionQuantifier{RepetitionQuantifier::AtLeast{2}}), R"({"AtLeast":2})"},
      {"{,4}", json(RepetitionQuantifier{RepetitionQuantifier::AtMost{4}}), R"({"AtMost":4})"},
      {"{2,5}", json(RepetitionQuantifier{RepetitionQuantifier::Range{2, 5}}), R"({"Range":[2,5]})"},
      {"^ | $ ( {- A -} ) PERMUTE",
       json(P{P::Alternation{list(a, {P{P::Start{m(1)}}, P{P::End{m(2)}},
                                      P{P::Group{boxed(a, P{P::Exclude{boxed(a, sym(900, 3)), m(5)}}), m(6)}},
                                      P{P::Permute{list(a, {sym(901, 7)}), m(9)}}}),
                             m(10)}}),
       R"({"Alternation":{"patterns":[{"Start":{"meta":#1}},{"End":{"meta":#2}},{"Group":{"pattern":{"Exclude":)"
       R"({"pattern":{"Symbol":{"symbol":@900/3,"meta":#4}},"meta":#5}},"meta":#6}},{"Permute":{"patterns":)"
       R"([{"Symbol":{"symbol":@901/7,"meta":#8}}],"meta":#9}}],"meta":#10}})"},
      {"ONE ROW PER MATCH", json(RowsPerMatch{RowsPerMatch::OneRow{}}), R"("OneRow")"},
      {"ALL ROWS PER MATCH", json(RowsPerMatch{RowsPerMatch::AllRows{std::nullopt}}), R"({"AllRows":null})"},
      {"ALL ROWS PER MATCH WITH UNMATCHED ROWS",
       json(RowsPerMatch{RowsPerMatch::AllRows{EmptyMatchHandling::WithUnmatched}}),
       R"({"AllRows":"WithUnmatched"})"},
      {"AFTER MATCH SKIP TO LAST X", json(AfterMatchSkip{AfterMatchSkip::ToLast{ident(900, 1), m(2)}}),
       R"({"ToLast":{"symbol":@900/1,"meta":#2}})"},
      {"AFTER MATCH SKIP PAST LAST ROW", json(AfterMatchSkip{AfterMatchSkip::PastLastRow{m(1)}}),
       R"({"PastLastRow":{"meta":#1}})"},
  });

  // Starts at 20, giving the source 20 and 21 and the rest of the tree 22 to 30.
  TableFactor src = table(a, 903, 20);
  // The missing row and skip clauses are optionals and print null, while partition_by, order_by
  // and subsets are lists and print []. Symbol 900 appears in both pattern and define; the numbers
  // 25 and 27 tell the two uses apart.
  MatchRecognize mr{boxed(a, src),
                    {},
                    {},
                    list(a, {Measure{num(22), ident(904, 23), m(24)}}),
                    std::nullopt,
                    std::nullopt,
                    sym(900, 25),
                    {},
                    list(a, {SymbolDefinition{ident(900, 27), num(28), m(29)}}),
                    m(30)};
  EXPECT_EQ(json(mr), R"({"source":)" + json(src) +
                          expand(R"(,"partition_by":[],"order_by":[],"measures":[{"expr":~22,"alias":@904/23,)"
                                 R"("meta":#24}],"rows_per_match":null,"after_match_skip":null,"pattern":{"Symbol":)"
                                 R"({"symbol":@900/25,"meta":#26}},"subsets":[],"define":[{"symbol":@900/27,)"
                                 R"("definition":~28,"meta":#29}],"meta":#30})"));
  // Checked separately because the tree above has no subsets.
  EXPECT_EQ(json(SubsetDefinition{ident(900, 1), list(a, {ident(901, 2), ident(902, 3)}), m(4)}),
            expand(R"({"name":@900/1,"members":[@901/2,@902/3],"meta":#4})"));
}

TEST(TypesAPipe, Operators) {
  Arena a;
  // A default Select and Query with little more than metas, used where an operator needs a nested
  // query. They take 1 to 3, so the nodes around them start at 4.
  Select core{};
  core.meta = m(1);
  Query q{};
  q.body = SetExpr{SetExpr::Select{boxed(a, core), m(2)}};
  q.meta = m(3);
  // Aggregate's asc and nulls_first are optional flags: false is an explicit DESC, null means
  // nothing was given. Rename keeps its pairs in order and prints each as "old" then "new".
  check_cases({
      {"|> WHERE", json(PipeOperator{PipeOperator::Where{num(1), m(2)}}),
       R"({"Where":{"predicate":~1,"meta":#2}})"},
      {"|> LIMIT 1", json(PipeOperator{PipeOperator::Limit{num(1), std::nullopt, m(2)}}),
       R"({"Limit":{"count":~1,"offset":null,"meta":#2}})"},
      {"|> AGGREGATE x AS y DESC",
       json(PipeOperator{PipeOperator::Aggregate{
           list(a, {PipeAggregateExpr{num(1), ident(900, 2), false, std::nullopt, m(3)}}), {}, m(4)}}),
       R"({"Aggregate":{"aggregates":[{"expr":~1,"alias":@900/2,"asc":false,"nulls_first":null,"meta":#3}],)"
       R"("group_by":[],"meta":#4}})"},
      {"|> RENAME a AS b, c AS d",
       json(PipeOperator{PipeOperator::Rename{list(a, {PipeRenameItem{ident(900, 1), ident(901, 2), m(3)},
                                                       PipeRenameItem{ident(902, 4), ident(903, 5), m(6)}}),
                                              m(7)}}),
       R"({"Rename":{"renames":[{"old":@900/1,"new":@901/2,"meta":#3},{"old":@902/4,"new":@903/5,"meta":#6}],)"
       R"("meta":#7}})"},
      {"|> DROP a", json(PipeOperator{PipeOperator::Drop{list(a, {ident(900, 1)}), m(2)}}),
       R"({"Drop":{"columns":[@900/1],"meta":#2}})"},
      {"|> AS t", json(PipeOperator{PipeOperator::As{TableAlias{ident(900, 1), {}, AliasSpelling::As, m(2)}, m(3)}}),
       R"({"As":{"alias":{"name":@900/1,"columns":[],"spelling":"As","meta":#2},"meta":#3}})"},
  });
  // The query's JSON is spliced in from json(q), so this checks how queries nest in the operator
  // and not what a query looks like.
  EXPECT_EQ(json(PipeOperator{PipeOperator::SetOperation{SetOperator::Union, SetQuantifier::All, list(a, {q}), m(4)}}),
            R"({"SetOperation":{"op":"Union","quantifier":"All","queries":[)" + json(q) +
                expand(R"(],"meta":#4}})"));
  // Without a quantifier or queries, the keys remain as null and [].
  EXPECT_EQ(json(PipeOperator{PipeOperator::SetOperation{SetOperator::Except, std::nullopt, {}, m(4)}}),
            expand(R"({"SetOperation":{"op":"Except","quantifier":null,"queries":[],"meta":#4}})"));
  // Works on a copy, leaving q without pipe operators. The fragment ends in a comma, which also
  // requires another key to follow "pipe_operators".
  Query with_pipes = q;
  with_pipes.pipe_operators = list(a, {PipeOperator{PipeOperator::Where{num(5), m(6)}}});
  EXPECT_NE(json(with_pipes).find(expand(R"("pipe_operators":[{"Where":{"predicate":~5,"meta":#6}}],)")),
            std::string::npos);
}

}  // namespace
}  // namespace korvel::types_a_test
