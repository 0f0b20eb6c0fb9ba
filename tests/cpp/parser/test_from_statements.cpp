// PIVOT, UNPIVOT and SUMMARIZE as statements (lenient): the whole statement
// tree, node ids and spans included, or the error.
#include "test_from_harness.h"
#include "syntax/ast/statement.h"

namespace korvel::from_test {
namespace {

// Parses PIVOT, UNPIVOT and SUMMARIZE as whole statements and compares the complete tree, or the
// refusal, with a literal. Each row goes through `statement_json`, loses a possible error prefix
// and is matched character by character. In a mark such as `6-7#1` the first two numbers are the
// byte span, end excluded, and the last is the node id. Ids follow the reading order, not the
// printed order: in the first row `y` has id 3 and `sum` id 6, though `aggregates` is printed
// before `pivot_on`. A parser change that creates one more node therefore shifts the later ids.
const Case kStatements[] = {
    {"PIVOT t ON y USING sum(x) GROUP BY g ORDER BY g LIMIT 3",
     R"J({"Pivot":{"pivot":{"source":{"Table":{"name":[{"sym":"t","quote":"None","@":"6-7#1"}],"inheritance":"Plain","json_path":[],"version":null,"partition":[],"alias":null,"indexed_by":null,"index_hints":[],"sample":null,"table_hints":[],"@":"6-7#2"}},"aggregates":[{"expr":{"Function":{"call":{"name":[{"sym":"sum","quote":"None","@":"19-22#6"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"x","quote":"None","@":"23-24#7"}],"@":"23-24#8"}},"@":"23-24#9"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"19-25#10"},"@":"19-25#11"}},"alias":null,"alias_spelling":"As","@":"19-25#12"}],"pivot_on":[{"expr":{"Column":{"name":[{"sym":"y","quote":"None","@":"11-12#3"}],"@":"11-12#4"}},"values":[],"enum_source":null,"value_source":null,"@":"11-12#5"}],"group_by":[{"Column":{"name":[{"sym":"g","quote":"None","@":"35-36#13"}],"@":"35-36#14"}}],"with":null,"order_by":[{"expr":{"Column":{"name":[{"sym":"g","quote":"None","@":"46-47#15"}],"@":"46-47#16"}},"asc":null,"using":null,"nulls_first":null,"@":"46-47#17"}],"order_by_all":null,"limit":{"limit":{"Literal":{"literal":{"kind":"Integer","@":"54-55#18"},"@":"54-55#19"}},"offset":null,"syntax":"LimitOffset","with_ties":null,"percent":null,"fetch_spelling":"FirstRows","@":"48-55#20"},"default_on_null":null,"spelling":"Statement","@":"0-55#21"},"@":"0-55#22"}})J"},
    {"UNPIVOT t ON a, b INTO NAME k VALUE v",
     R"J({"Unpivot":{"unpivot":{"source":{"Table":{"name":[{"sym":"t","quote":"None","@":"8-9#1"}],"inheritance":"Plain","json_path":[],"version":null,"partition":[],"alias":null,"indexed_by":null,"index_hints":[],"sample":null,"table_hints":[],"@":"8-9#2"}},"value":[{"sym":"v","quote":"None","@":"36-37#10"}],"name":[{"sym":"k","quote":"None","@":"28-29#9"}],"columns":[{"columns":[{"Column":{"name":[{"sym":"a","quote":"None","@":"13-14#3"}],"@":"13-14#4"}}],"alias":null,"alias_spelling":"As","@":"13-14#5"},{"columns":[{"Column":{"name":[{"sym":"b","quote":"None","@":"16-17#6"}],"@":"16-17#7"}}],"alias":null,"alias_spelling":"As","@":"16-17#8"}],"null_inclusion":null,"with":null,"order_by":[],"order_by_all":null,"limit":null,"spelling":"Statement","@":"0-37#11"},"@":"0-37#12"}})J"},
    {"UNPIVOT t ON a INTO NAME k VALUES v",
     R"J({"Unpivot":{"unpivot":{"source":{"Table":{"name":[{"sym":"t","quote":"None","@":"8-9#1"}],"inheritance":"Plain","json_path":[],"version":null,"partition":[],"alias":null,"indexed_by":null,"index_hints":[],"sample":null,"table_hints":[],"@":"8-9#2"}},"value":[{"sym":"v","quote":"None","@":"34-35#7"}],"name":[{"sym":"k","quote":"None","@":"25-26#6"}],"columns":[{"columns":[{"Column":{"name":[{"sym":"a","quote":"None","@":"13-14#3"}],"@":"13-14#4"}}],"alias":null,"alias_spelling":"As","@":"13-14#5"}],"null_inclusion":null,"with":null,"order_by":[],"order_by_all":null,"limit":null,"spelling":"Statement","@":"0-35#8"},"@":"0-35#9"}})J"},
    {"UNPIVOT t ON a INTO NAME k",
     R"J(expected `VALUES`, found end of input at bytes 26..26 [syntax])J"},
    {"UNPIVOT t",
     R"J(expected `ON`, found end of input at bytes 9..9 [syntax])J"},
    {"PIVOT t USING sum(x)",
     R"J({"Pivot":{"pivot":{"source":{"Table":{"name":[{"sym":"t","quote":"None","@":"6-7#1"}],"inheritance":"Plain","json_path":[],"version":null,"partition":[],"alias":null,"indexed_by":null,"index_hints":[],"sample":null,"table_hints":[],"@":"6-7#2"}},"aggregates":[{"expr":{"Function":{"call":{"name":[{"sym":"sum","quote":"None","@":"14-17#3"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"x","quote":"None","@":"18-19#4"}],"@":"18-19#5"}},"@":"18-19#6"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"14-20#7"},"@":"14-20#8"}},"alias":null,"alias_spelling":"As","@":"14-20#9"}],"pivot_on":[],"group_by":[],"with":null,"order_by":[],"order_by_all":null,"limit":null,"default_on_null":null,"spelling":"Statement","@":"0-20#10"},"@":"0-20#11"}})J"},
    {"SUMMARIZE SELECT 1 AS x",
     R"J({"ShowRef":{"show":{"kind":"Summarize","target":{"Query":{"query":{"with":null,"body":{"Select":{"select":{"distinct":null,"straight_join":false,"projection":[{"Expr":{"expr":{"Literal":{"literal":{"kind":"Integer","@":"17-18#1"},"@":"17-18#2"}},"alias":{"sym":"x","quote":"None","@":"22-23#3"},"alias_spelling":"As","@":"17-23#4"}}],"into":null,"from":[],"lateral_views":[],"selection":null,"connect_by":null,"group_by":[],"group_by_quantifier":null,"group_by_all":null,"having":null,"windows":[],"qualify":null,"sample":null,"spelling":"Select","@":"10-23#5"},"@":"10-23#6"}},"order_by":[],"order_by_all":null,"limit_by":null,"limit":null,"settings":[],"format":null,"locking":[],"pipe_operators":[],"for_clause":null,"@":"10-23#7"},"@":"10-23#8"}},"@":"0-23#9"},"@":"0-23#10"}})J"},
};

// Rows use the harness's `Case`, which has no dialect, so the test body has to choose one for the
// whole table.
class FromStatements : public ::testing::TestWithParam<Case> {};

// Accepted and refused statements share this body; a row's expected text alone decides which
// outcome passes.
TEST_P(FromStatements, Json) {
  // `from_json` would not do here, since it cuts the result down to the first `from` list: the
  // SUMMARIZE row would shrink to `[]` and its `ShowRef` wrapper would go unchecked.
  std::string got = statement_json(GetParam().sql, Dialect::Lenient);
  // Drops the seven characters of `error: ` so that refusals can be written as in the error table.
  // `rfind` with position 0 matches only at the start, so a tree, which begins with a brace, stays
  // whole. `error_text` is no substitute, because it puts `no error: ` before each tree.
  if (got.rfind("error: ", 0) == 0) got = got.substr(7);
  // Member order and spacing count as well, since the JSON is compared as plain text and not
  // parsed.
  EXPECT_EQ(got, GetParam().expected) << GetParam().sql;
}

// The prefix `Table` is also used for `FromErrors`; the full test names stay distinct through the
// suite name. The unnamed namespace does not separate them, as gtest registers suites by their
// text.
INSTANTIATE_TEST_SUITE_P(Table, FromStatements, ::testing::ValuesIn(kStatements));

}  // namespace
}  // namespace korvel::from_test
