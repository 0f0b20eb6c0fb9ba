/*
 * Checks how user-supplied option words become enum values: dialect names, render modes and
 * keyword cases. Matching ignores ASCII case; an unknown dialect name yields NO_DIALECT, while the
 * other two return an error whose message quotes the input and lists the valid values.
 */
#include <gtest/gtest.h>

#include "frontend/api/api.h"
#include "frontend/api/options.h"

namespace korvel {
namespace {

TEST(DialectNames, ResolveFoldsOnlyAsciiCapitals) {
  // A name has to match in full: the leading space in " ansi" and the prefix "duc" both fail. The
  // bytes C4 B0 are a dotted capital I, which Unicode folding could turn into an i.
  struct Case {
    const char* name;
    uint8_t dialect;
  } cases[] = {
      {"PostgreSQL", 1}, {"POSTGRES", 1}, {"Pg", 1},          {"sqlite3", 3}, {"AmazonRedshift", 11},
      {"PERMISSIVE", 12}, {"generic", 0}, {" ansi", NO_DIALECT}, {"ansi;", NO_DIALECT}, {"", NO_DIALECT},
      {"postgre", NO_DIALECT}, {"duc", NO_DIALECT}, {"\xC4\xB0", NO_DIALECT},
  };
  for (const Case& c : cases) EXPECT_EQ(resolve_dialect_name(c.name), c.dialect) << c.name;
}

TEST(DialectNames, CatalogueRowsStartWithTheCanonicalName) {
  auto rows = dialect_catalogue();
  ASSERT_EQ(rows.size(), 13u);
  size_t names = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].aliases[0], rows[i].name);
    EXPECT_EQ(dialect_name(static_cast<Dialect>(i)), rows[i].name);
    // Resolving each alias back to its own row index also proves that no two rows share one.
    for (auto alias : rows[i].aliases) EXPECT_EQ(resolve_dialect_name(alias), i);
    names += rows[i].aliases.size();
  }
  // Adding or dropping an alias changes this total.
  EXPECT_EQ(names, 29u);
}

TEST(RenderMode, SpellingsChosenByLength) {
  EXPECT_EQ(*parse_render_mode("Parenthesised"), RenderMode::Parenthesized);
  EXPECT_EQ(*parse_render_mode("PARENTHESIZED"), RenderMode::Parenthesized);
  EXPECT_EQ(*parse_render_mode("redact"), RenderMode::Redacted);
  EXPECT_EQ(*parse_render_mode("Redacted"), RenderMode::Redacted);
  EXPECT_EQ(*parse_render_mode("canonical"), RenderMode::Canonical);
  auto bad = parse_render_mode("plain");
  // Stops here on success, since error() is read next.
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().cls, ErrorClass::RenderError);
  EXPECT_EQ(bad.error().message, "unknown render mode \"plain\"; valid modes are canonical, redacted, parenthesized");
}

TEST(KeywordCase, Resolution) {
  EXPECT_EQ(*resolve_keyword_case("LOWER"), KeywordCase::Lower);
  EXPECT_EQ(*resolve_keyword_case("Preserve"), KeywordCase::Preserve);
  auto bad = resolve_keyword_case("title");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().message, "unknown keyword_case \"title\"; valid values are upper, lower, preserve");
}

}  // namespace
}  // namespace korvel
