// The dialect tables' stubs: every construct a `not_built` entry names is in
// the registry, and their number never rises. When a routine lands and its
// stubs leave the tables, lower the ceiling to the new count.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/grammar/stubs.h"
#include "syntax/dialect/dialect_list.h"

namespace korvel {
namespace {

// The number of constructs whose routines are not built yet.
constexpr size_t NOT_BUILT_CEILING = 21;

constexpr Dialect ALL_DIALECTS[] = {
#define KORVEL_DIALECT_VALUE_(name, prefix, text) Dialect::name,
    KORVEL_DIALECTS(KORVEL_DIALECT_VALUE_)
#undef KORVEL_DIALECT_VALUE_
};

bool noted(std::string_view what) {
  auto names = not_built_constructs();
  return std::binary_search(names.begin(), names.end(), what);
}

TEST(NotBuiltStubs, CountNeverRises) {
  for (Dialect d : ALL_DIALECTS) EXPECT_EQ(grammar_of(d).dialect, d);
  std::string listed;
  for (std::string_view n : not_built_constructs()) listed += std::string(n) + "\n";
  EXPECT_LE(not_built_constructs().size(), NOT_BUILT_CEILING) << listed;
}

TEST(NotBuiltStubs, TablesFeedTheRegistry) {
  for (std::string_view what : {"parsing of INSERT", "parsing of PIVOT queries", "parsing of COPY INTO",
                                "parsing of table function aliases in this dialect", "parsing of wildcard options"}) {
    EXPECT_TRUE(noted(what)) << what;
  }
  EXPECT_FALSE(noted("parsing of SELECT"));
  EXPECT_FALSE(noted("parsing of duckdb statements"));
}

// A not_built entry refuses with the construct's not-available error at the
// current token (the construct is one the tables name, so the count stays);
// absent_in_dialect fails with the form's expected phrase.
TEST(NotBuiltStubs, RefusalsAtTheCurrentToken) {
  Arena arena;
  Parser p("x y", Dialect::Ansi, grammar_of(Dialect::Ansi), arena, 128, false, false, false);
  ASSERT_TRUE(p.peek().has_value());
  Result<Expr> built = not_built<"parsing of INSERT", Result<Expr>>(p);
  ASSERT_FALSE(built.has_value());
  EXPECT_TRUE(built.error().is_not_available());
  EXPECT_EQ(built.error().span().start, 0u);
  Result<Expr> absent = absent_in_dialect<"a test form", Result<Expr>>(p);
  ASSERT_FALSE(absent.has_value());
  EXPECT_FALSE(absent.error().is_not_available());
  EXPECT_EQ(absent.error().expected(), "a test form");
}

}  // namespace
}  // namespace korvel
