// The subquery detector of CHECK expressions finds a query at any depth of
// the expression, whatever payload holds it, and lets other expressions pass.
#include <gtest/gtest.h>

#include <string_view>

#include "frontend/parser/ddl/subquery.h"
#include "frontend/parser/grammar/grammar.h"

namespace korvel {
namespace {

// Parses expression text under the Lenient dialect and asks contains_subquery about the resulting
// tree, with queries placed in operands, calls, CASE branches and casts, and then with texts that
// hold none. holds_subquery keeps arena, parser and tree local, so no case depends on the one
// before it; a text that does not parse is reported there and yields false. The last test hands
// such a tree to reject_subquery_in_check.
bool holds_subquery(std::string_view sql) {
  Arena arena;
  Parser p(sql, Dialect::Lenient, grammar_of(Dialect::Lenient), arena, 128, false, false, false);
  Result<Expr> e = p.g.expr.parse(p, 0);
  EXPECT_TRUE(e.has_value()) << sql;
  return e.has_value() && contains_subquery(*e);
}

TEST(CheckSubqueryDetector, FindsQueriesAnywhere) {
  for (std::string_view sql : {"a IN (SELECT 1)", "EXISTS (SELECT 1)", "(SELECT 1) > 0", "f(1, (SELECT 2)) = 0",
                               "CASE WHEN a THEN (SELECT 1) END", "a > 0 AND b < ALL (SELECT c FROM t)",
                               "CAST((SELECT 1) AS INT) + 1"}) {
    EXPECT_TRUE(holds_subquery(sql)) << sql;
  }
}

TEST(CheckSubqueryDetector, PassesPlainExpressions) {
  for (std::string_view sql : {"a > 0", "a IN (1, 2)", "f(a) BETWEEN 1 AND 2", "CASE WHEN a THEN 1 END"}) {
    EXPECT_FALSE(holds_subquery(sql)) << sql;
  }
}

TEST(CheckSubqueryDetector, RefusesWithThePhraseAtTheCurrentToken) {
  Arena arena;
  Parser p("a IN (SELECT 1) x", Dialect::Lenient, grammar_of(Dialect::Lenient), arena, 128, false, false, false);
  Result<Expr> e = p.g.expr.parse(p, 0);
  ASSERT_TRUE(e.has_value());
  Result<void> r = reject_subquery_in_check(p, *e);
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().expected(),
            "a CHECK expression without a subquery (subqueries are not admitted in CHECK under this dialect)");
  // The expression ends at byte 15, so the current token is x at byte 16; the error points there,
  // not at the query.
  EXPECT_EQ(r.error().span().start, 16u);
}

}  // namespace
}  // namespace korvel
