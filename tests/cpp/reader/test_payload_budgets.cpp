// The depth budget of externally tagged payloads whose variants all carry
// members (join operators, SHOW targets): the enumeration pays one unit and
// its variant's members share what is left, so booleans and nulls still read
// where nothing is left, and a name-valued member needs one unit, a meta two.
#include <gtest/gtest.h>

#include <string>

#include "syntax/arena.h"
#include "syntax/ast/query_types.h"
#include "syntax/ast/utility_show.h"
#include "syntax/json/reader.h"

namespace korvel {
namespace {

const std::string DEPTH = "deserialization exceeded the configured recursion-depth limit";
constexpr const char* META = R"({"span": [0, 1], "node_id": 1})";

template <class T>
std::string error_of(std::string_view text, DepthBudget budget) {
  Arena arena;
  auto r = read_json_text<T>(text, arena, budget);
  return r ? std::string("ok") : r.error().text();
}

struct BudgetCase {
  std::string text;
  DepthBudget budget;
  std::string expected;  // "ok" or the error text
};

std::string with_meta(std::string text) {
  const auto at = text.find("@M");
  return at == std::string::npos ? text : text.replace(at, 2, META);
}

class JoinOperatorBudget : public ::testing::TestWithParam<BudgetCase> {};
TEST_P(JoinOperatorBudget, Reads) {
  EXPECT_EQ(error_of<JoinOperator>(with_meta(GetParam().text), GetParam().budget), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, JoinOperatorBudget,
    ::testing::Values(
        BudgetCase{R"({"Cross": {}})", 0, DEPTH + " at line 1 column 0"},
        // nothing that pays was read: the first missing member is reported
        BudgetCase{R"({"Cross": {}})", 1, "missing field `meta` at line 1 column 12"},
        // an unknown key needs a unit to skip its value
        BudgetCase{R"({"Cross": {"x": 1}})", 1, DEPTH + " at line 1 column 16"},
        BudgetCase{R"({"Cross": {"meta": @M}})", 1, DEPTH + " at line 1 column 19"},
        BudgetCase{R"({"Cross": [@M]})", 1, DEPTH + " at line 1 column 11"},
        // flags and name-valued members read with one unit; the meta needs two
        // and stops at its span
        BudgetCase{R"({"Semi": {"asof": false, "side": "Left", "meta": @M}})", 2,
                   DEPTH + " at line 1 column 58"},
        BudgetCase{R"({"Apply": {"kind": {"Outer": null}, "meta": @M}})", 2, DEPTH + " at line 1 column 53"},
        BudgetCase{R"({"Cross": {"meta": @M}})", 3, "ok"},
        BudgetCase{R"({"Apply": {"kind": {"Outer": null}, "meta": @M}})", 3, "ok"},
        BudgetCase{R"({"Positional": [@M]})", 3, "ok"}));

class ShowTargetBudget : public ::testing::TestWithParam<BudgetCase> {};
TEST_P(ShowTargetBudget, Reads) {
  EXPECT_EQ(error_of<ShowTarget>(with_meta(GetParam().text), GetParam().budget), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowTargetBudget,
    ::testing::Values(
        // booleans and nulls for optional members read where nothing is left
        BudgetCase{R"({"Tables": {"extended": false, "full": true, "all": false, "from": null, "filter": null}})", 1,
                   "missing field `meta` at line 1 column 88"},
        BudgetCase{R"({"Tables": {"extended": false, "meta": @M}})", 1, DEPTH + " at line 1 column 39"},
        BudgetCase{R"({"Tables": {"extended": false, "x": 1}})", 1, DEPTH + " at line 1 column 36"},
        BudgetCase{R"({"Engine": {"artifact": "Mutex", "meta": @M}})", 2, DEPTH + " at line 1 column 50"},
        BudgetCase{R"({"Engine": {"artifact": "Mutex", "meta": @M}})", 3, "ok"},
        BudgetCase{R"({"Bare": {"kind": "Plugins", "full": true, "meta": @M}})", 3, "ok"}));

}  // namespace
}  // namespace korvel
