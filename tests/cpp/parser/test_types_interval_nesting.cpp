// Nested `INTERVAL (INTERVAL (...))`: each INTERVAL tries `INTERVAL expr unit`
// and `INTERVAL (expr) unit` before reading itself as a call, so every
// enclosing reading meets the inner attempts again. An attempt that gave up
// is skipped when met again, taking the same ids; the trees below are those
// of making every attempt again, and deep nesting finishes quickly.
#include <cstdint>
#include <string>

#include "test_expr_harness.h"

namespace korvel::expr_test {
namespace {

std::string nest(const std::string& open, const std::string& close, const std::string& inner, int depth) {
  std::string s = inner;
  for (int i = 0; i < depth; ++i) s = open + s + close;
  return s;
}

struct Reading {
  const char* sql;
  uint64_t limit;
  const char* expected;
  friend std::ostream& operator<<(std::ostream& os, const Reading& r) { return os << r.sql << " @" << r.limit; }
};

class NestedIntervals : public ::testing::TestWithParam<Reading> {};

TEST_P(NestedIntervals, TreeAsIfEveryAttemptWereMadeAgain) {
  const Reading& r = GetParam();
  Options o;
  o.recursion_limit = r.limit;
  EXPECT_EQ(run(r.sql, o), r.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Expr, NestedIntervals,
    ::testing::Values(
        Reading{"INTERVAL (INTERVAL (INTERVAL (x)))",
                128, R"(error: expected an unsigned integer type modifier, found INTERVAL at bytes 10..18 [syntax])"},
        Reading{"INTERVAL (INTERVAL (INTERVAL (x) HOUR TO MINUTE) HOUR TO MINUTE) HOUR TO MINUTE",
                128, R"({"Literal":{"literal":{"kind":{"Interval":{"fields":"HourToMinute","precision":null}},"@":"0-79#29"},"@":"0-79#30"}})"},
        Reading{"INTERVAL (INTERVAL (INTERVAL (x) HOUR TO MINUTE) HOUR TO MINUTE) HOUR TO MINUTE + z",
                128, R"({"BinaryOp":{"left":{"Literal":{"literal":{"kind":{"Interval":{"fields":"HourToMinute","precision":null}},"@":"0-79#29"},"@":"0-79#30"}},"op":"Plus","right":{"Column":{"name":[{"sym":"z","quote":"None","@":"82-83#31"}],"@":"82-83#32"}},"@":"0-83#33"}})"},
        Reading{"INTERVAL (a1 + INTERVAL (a2 + INTERVAL (a3 + x) HOUR TO MINUTE) HOUR TO MINUTE) HOUR TO MINUTE + z",
                128, R"({"BinaryOp":{"left":{"Literal":{"literal":{"kind":{"Interval":{"fields":"HourToMinute","precision":null}},"@":"0-94#71"},"@":"0-94#72"}},"op":"Plus","right":{"Column":{"name":[{"sym":"z","quote":"None","@":"97-98#73"}],"@":"97-98#74"}},"@":"0-98#75"}})"},
        Reading{"INTERVAL (INTERVAL (x) DAY) DAY + INTERVAL (INTERVAL (y) HOUR TO MINUTE) HOUR TO MINUTE",
                128, R"({"BinaryOp":{"left":{"Interval":{"value":{"Interval":{"value":{"Column":{"name":[{"sym":"x","quote":"None","@":"20-21#1"}],"@":"20-21#2"}},"unit":"Day","@":"10-26#3"}},"unit":"Day","@":"0-31#4"}},"op":"Plus","right":{"Literal":{"literal":{"kind":{"Interval":{"fields":"HourToMinute","precision":null}},"@":"34-87#17"},"@":"34-87#18"}},"@":"0-87#19"}})"},
        Reading{"INTERVAL (INTERVAL (x) HOUR TO MINUTE) DAY",
                128, R"({"Interval":{"value":{"Literal":{"literal":{"kind":{"Interval":{"fields":"HourToMinute","precision":null}},"@":"10-37#5"},"@":"10-37#6"}},"unit":"Day","@":"0-42#7"}})"},
        Reading{"INTERVAL (INTERVAL (x) DAY) HOUR TO MINUTE",
                128, R"({"Literal":{"literal":{"kind":{"Interval":{"fields":"HourToMinute","precision":null}},"@":"0-42#7"},"@":"0-42#8"}})"},
        Reading{"INTERVAL (a1 + INTERVAL (a2 + INTERVAL (a3 + x) HOUR TO MINUTE) HOUR TO MINUTE) HOUR TO MINUTE + z",
                6, R"(error: input nested too deeply: parser recursion limit exceeded at bytes 30..38 [recursion_limit_exceeded])"},
        Reading{"INTERVAL (a1 + INTERVAL (a2 + INTERVAL (a3 + x) HOUR TO MINUTE) HOUR TO MINUTE) HOUR TO MINUTE + z",
                9, R"(error: input nested too deeply: parser recursion limit exceeded at bytes 45..46 [recursion_limit_exceeded])"},
        Reading{"INTERVAL (a1 + INTERVAL (a2 + INTERVAL (a3 + x) HOUR TO MINUTE) HOUR TO MINUTE) HOUR TO MINUTE + z",
                10, R"({"BinaryOp":{"left":{"Literal":{"literal":{"kind":{"Interval":{"fields":"HourToMinute","precision":null}},"@":"0-94#71"},"@":"0-94#72"}},"op":"Plus","right":{"Column":{"name":[{"sym":"z","quote":"None","@":"97-98#73"}],"@":"97-98#74"}},"@":"0-98#75"}})"}));

// The id of the outermost node: the last "#N" of the squeezed tree.
uint64_t outer_id(const std::string& tree) {
  size_t hash = tree.rfind('#');
  if (hash == std::string::npos) return 0;
  return std::stoull(tree.substr(hash + 1));
}

TEST(NestedIntervals, DeepNestingFinishes) {
  Options o;
  o.recursion_limit = 1000;
  // Every level succeeds as `INTERVAL expr unit`: one reading per level.
  std::string by_unit = run(nest("INTERVAL (", ") DAY", "x", 40), o);
  EXPECT_EQ(outer_id(by_unit), 42u) << by_unit.substr(0, 200);
  // Every level gives up `INTERVAL expr unit` first, so the ids double per
  // level (2^(n+2) - 2 for the outermost node); 30 levels is the deepest
  // whose ids fit the counter.
  std::string by_literal = run(nest("INTERVAL (", ") HOUR TO MINUTE", "x", 30), o);
  EXPECT_EQ(outer_id(by_literal), 4294967294u) << by_literal.substr(0, 200);
}

TEST(NestedIntervals, FortyLevelsOfGivenUpAttemptsRunOutOfIds) {
  // 40 levels would need about 2^42 ids: the expression fails where the ids
  // ran out (reached quickly, not after 2^42 steps), saying so.
  Options o;
  o.recursion_limit = 1000;
  const std::string got = run(nest("INTERVAL (", ") HOUR TO MINUTE", "x", 40), o);
  EXPECT_EQ(got.rfind("error: expected input whose syntax tree fits in 4294967295 node ids, found input that needs "
                      "more node ids than a document can hold at bytes ",
                      0),
            0u)
      << got;
  EXPECT_TRUE(got.ends_with(" [syntax]")) << got;
  // Text that is wrong anyway keeps its own error while its ids fit (the
  // failed readings keep theirs too, so past 30 levels they run out first).
  EXPECT_EQ(run(nest("INTERVAL (", ")", "x", 30), o),
            "error: expected an unsigned integer type modifier, found INTERVAL at bytes 10..18 [syntax]");
  EXPECT_EQ(run(nest("INTERVAL (", ")", "x", 40), o),
            "error: expected input whose syntax tree fits in 4294967295 node ids, found input that needs more node "
            "ids than a document can hold at bytes 99..100 [syntax]");
}

}  // namespace
}  // namespace korvel::expr_test
