// Nested forms that read ahead and reread their text as a call (TRIM(s),
// CEIL(x), JSON_OBJECT('a', 1), a JSON behaviour read for ON EMPTY that is
// ON ERROR): every reread repeats the ids of the attempts it replaces, so the
// ids grow with the nesting as if each attempt were made again, while the
// parse itself stays linear (an attempt met again is skipped, not redone).
// The depths below would take minutes if attempts were redone.
#include <cstdint>
#include <string>

#include "test_expr_harness.h"

namespace korvel::expr_test {
namespace {

std::string nest(const std::string& pattern, const std::string& inner, int depth) {
  std::string s = inner;
  for (int i = 0; i < depth; ++i) {
    std::string next;
    for (char c : pattern) {
      if (c == '@') {
        next += s;
      } else {
        next.push_back(c);
      }
    }
    s = next;
  }
  return s;
}

// The id of the outermost node: the last "#N" of the squeezed tree.
uint64_t outer_id(const std::string& tree) {
  size_t hash = tree.rfind('#');
  if (hash == std::string::npos) return 0;
  return std::stoull(tree.substr(hash + 1));
}

struct Nesting {
  const char* pattern;
  const char* inner;
  int depth;
  uint64_t outer;  // the outermost node's id
};

class RereadNesting : public ::testing::TestWithParam<Nesting> {};

TEST_P(RereadNesting, TakesTheIdsOfEveryRepeatedAttempt) {
  const Nesting& n = GetParam();
  std::string sql = nest(n.pattern, n.inner, n.depth);
  Options o;
  o.recursion_limit = 1000;
  std::string tree = run(sql, o);
  ASSERT_EQ(tree.rfind("error", 0), std::string::npos) << tree.substr(0, 200);
  EXPECT_EQ(outer_id(tree), n.outer) << sql;
}

// TRIM(s) as a call takes 8 ids; each level doubles them and adds 4
// (6 * 2^n - 4). JSON_OBJECT(x, 1) repeats its member key three times
// (3 * A + 7). JSON_VALUE(... DEFAULT x ON ERROR) reads the default twice.
INSTANTIATE_TEST_SUITE_P(
    Calls, RereadNesting,
    ::testing::Values(Nesting{"TRIM(@)", "s", 1, 8}, Nesting{"TRIM(@)", "s", 2, 20}, Nesting{"TRIM(@)", "s", 3, 44},
                      Nesting{"TRIM(@)", "s", 20, 6291452}, Nesting{"TRIM(@)", "s", 29, 3221225468u},
                      Nesting{"CEIL(@)", "x", 25, 201326588}, Nesting{"SUBSTRING(@, 1)", "s", 24, 150994937},
                      Nesting{"OVERLAY(@, 1)", "x", 25, 301989881},
                      Nesting{"JSON_OBJECT(@, 1)", "'a'", 1, 13}, Nesting{"JSON_OBJECT(@, 1)", "'a'", 2, 46},
                      Nesting{"JSON_OBJECT(@, 1)", "'a'", 18, 2130812686},
                      Nesting{"JSON_VALUE(d, '$' DEFAULT @ ON ERROR)", "0", 2, 32},
                      Nesting{"JSON_VALUE(d, '$' DEFAULT @ ON ERROR)", "0", 25, 335544312},
                      // Forms that succeed take no extra ids: three per level here.
                      Nesting{"SUBSTRING(@ FROM 1)", "s", 30, 92}, Nesting{"TRIM(BOTH FROM @)", "s", 30, 32}));

TEST(RereadNesting, IdsPastTheCounterAreTheirOwnError) {
  // 30 levels of TRIM(s) would need 6 * 2^30 - 4 ids, past what a document
  // can number: the reading stops where the ids ran out (at once, not after
  // 2^32 steps) with an error that says so, whatever the recursion limit.
  for (uint64_t limit : {uint64_t{1000}, UINT64_MAX}) {
    Options o;
    o.recursion_limit = limit;
    EXPECT_EQ(run(nest("TRIM(@)", "s", 30), o),
              "error: expected input whose syntax tree fits in 4294967295 node ids, found input that needs more node "
              "ids than a document can hold at bytes 4..5 [syntax]");
  }
}

TEST(RereadNesting, SkippedAttemptGivesTheSameTreeAsTheFirstReading) {
  // The outer attempt reads the inner TRIM(s) (ids 1-8); the outer reread
  // takes TRIM (9), skips the inner attempt's two ids (10, 11) and rereads
  // the inner call from 12 on, exactly as a repeated attempt would.
  EXPECT_EQ(run("TRIM(TRIM(s))"),
            R"({"Function":{"call":{"name":[{"sym":"TRIM","quote":"None","@":"0-4#9"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Function":{"call":{"name":[{"sym":"TRIM","quote":"None","@":"5-9#12"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"s","quote":"None","@":"10-11#13"}],"@":"10-11#14"}},"@":"10-11#15"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"5-12#16"},"@":"5-12#17"}},"@":"5-12#18"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-13#19"},"@":"0-13#20"}})");
}

}  // namespace
}  // namespace korvel::expr_test
