// `(SELECT ((SELECT ((...`: at `((` the parser first tries a parenthesized
// query and, when that gives up, rereads the group as an expression, which
// meets every inner attempt again. An attempt that gave up is skipped when
// met again, so such text, valid or not, is read in linear time instead of
// doubling the work per level.
#include <string>

#include "test_expr_harness.h"

namespace korvel::expr_test {
namespace {

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(ParenQueryNesting, UnclosedGroupsFailAtTheEnd) {
  Options o;
  o.recursion_limit = 100000;
  for (const char* unit : {"(SELECT ((", "(SELECT (((", "((SELECT ((("}) {
    const std::string sql = repeat(unit, 30);
    EXPECT_EQ(run(sql, o), "error: expected an expression, found end of input at bytes " + std::to_string(sql.size()) +
                               ".." + std::to_string(sql.size()) + " [syntax]")
        << unit;
  }
}

TEST(ParenQueryNesting, ClosedGroupsStillReadAsSubqueries) {
  Options o;
  o.recursion_limit = 100000;
  const int n = 30;
  const std::string sql = repeat("(SELECT ((", n) + "1" + repeat(")))", n);
  const std::string tree = run(sql, o);
  EXPECT_EQ(tree.rfind("error", 0), std::string::npos) << tree;
  EXPECT_EQ(tree.rfind("{\"Subquery\"", 0), 0u) << tree.substr(0, 200);
}

}  // namespace
}  // namespace korvel::expr_test
