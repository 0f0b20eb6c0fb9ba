// The read-back check compares a string literal by the characters each
// side's dialect reads from it and a name's quote as delimited or not: a
// respelled literal passes, the same text read with another meaning fails.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontend/api/tree_compare.h"
#include "frontend/parser/statement/driver.h"
#include "syntax/render/context.h"
#include "syntax/render/string_spelling.h"

namespace korvel {
namespace {

// Whether `b` read in `db` is the tree `a` read in `da` (compared for `db`).
std::optional<std::string> difference(std::string_view a, Dialect da, std::string_view b, Dialect db) {
  // Declared before the parse results, so both arenas are destroyed after them and are still alive
  // during the comparison.
  Arena arena_a(4096), arena_b(4096);
  Result<ParseOutput> pa = parse_driver(a, da, ParseOptions{128, false, false}, arena_a);
  Result<ParseOutput> pb = parse_driver(b, db, ParseOptions{128, false, false}, arena_b);
  EXPECT_TRUE(pa && pb) << a << " / " << b;
  // A failed parse counts as a difference; returning here also keeps an empty result from being
  // dereferenced below.
  if (!pa || !pb) return "unread";
  const RenderOptions options = make_render_options(db, RenderMode::Canonical, true);
  // Each side brings its own symbols, source and dialect, since the two parses number symbols and
  // place spans independently. An empty result means one tree.
  return first_tree_difference(ComparedTrees{pa->statements, pa->symbols, pa->source, da},
                               ComparedTrees{pb->statements, pb->symbols, pb->source, db}, options);
}

// `a` read in `da` and `b` read in `db`, and whether they are one tree.
struct ComparedPair {
  const char* a;
  Dialect da;
  const char* b;
  Dialect db;
  bool same;
};

template <size_t N>
void expect_pairs(const ComparedPair (&cases)[N]) {
  // An empty optional means equal, hence the negation. A text that does not parse also yields a
  // difference, but difference() has already failed the test by then, so it cannot pass as an
  // expected mismatch.
  for (const ComparedPair& c : cases) EXPECT_EQ(!difference(c.a, c.da, c.b, c.db), c.same) << c.a << " / " << c.b;
}

TEST(TreeCompareSpellings, StringsCompareByTheirCharacters) {
  // The C++ literals double each backslash, so the SQL text is 'C:\dir'. Postgres keeps the
  // backslash and reads C:\dir; MySQL drops it before d and reads C:dir, so the pair must differ.
  const ComparedPair cases[] = {
      {"SELECT 'it\\'s'", Dialect::Mysql, "SELECT 'it''s'", Dialect::Postgres, true},
      {"SELECT 'a\\nb'", Dialect::Mysql, "SELECT E'a\\nb'", Dialect::Postgres, true},
      {"SELECT $$x$$", Dialect::Postgres, "SELECT 'x'", Dialect::Sqlite, true},
      {"SELECT \"x\"", Dialect::Mysql, "SELECT 'x'", Dialect::Postgres, true},
      {"SELECT 'a' 'b'", Dialect::Mysql, "SELECT 'ab'", Dialect::Postgres, true},
      // the same text, read with another meaning
      {"SELECT 'C:\\dir'", Dialect::Postgres, "SELECT 'C:\\dir'", Dialect::Mysql, false},
      {"SELECT 'a\\nb'", Dialect::Mysql, "SELECT 'a\\nb'", Dialect::Duckdb, false},
      {"SELECT x'41'", Dialect::Mysql, "SELECT x'41'", Dialect::Postgres, false},
      {"SELECT 'x'", Dialect::Mysql, "SELECT 'y'", Dialect::Postgres, false},
  };
  expect_pairs(cases);
}

TEST(TreeCompareSpellings, NamesCompareAsDelimitedOrNot) {
  // Which quote delimits a name does not matter, and key may stand bare on one side and quoted on
  // the other. Case does matter: Postgres reads bare Ab as ab, while the MySQL side names Ab.
  const ComparedPair cases[] = {
      {"SELECT `a b` FROM t", Dialect::Mysql, "SELECT \"a b\" FROM t", Dialect::Postgres, true},
      {"SELECT [a] FROM t", Dialect::Mssql, "SELECT `a` FROM t", Dialect::Mysql, true},
      {"SELECT key FROM t", Dialect::Postgres, "SELECT `key` FROM t", Dialect::Mysql, true},
      // postgres folds the bare name: quoted, its capitals stay
      {"SELECT `Ab` FROM t", Dialect::Mysql, "SELECT Ab FROM t", Dialect::Postgres, false},
      {"SELECT `a` FROM t", Dialect::Mysql, "SELECT `b` FROM t", Dialect::Mysql, false},
  };
  expect_pairs(cases);
}

TEST(StringSpelling, ReadsEachForm) {
  const StringLiteralSyntax& mysql = features_of(Dialect::Mysql).string_literals;
  const StringLiteralSyntax& postgres = features_of(Dialect::Postgres).string_literals;
  struct Case {
    const char* text;
    const StringLiteralSyntax& syntax;
    std::optional<std::string> value;
  };
  // The MySQL escape row gives its length, 11, because the value starts with a NUL that would end
  // a C string. There the backslash stays before % and _ but goes before q. In the E'' row, \x41
  // and \101 are both A. Postgres joins adjacent strings only across a newline, and $t$a$t$b$t$
  // closes at its second $t$, leaving b$t$ over.
  const Case cases[] = {
      {"'it''s'", postgres, "it's"},
      {"'a\\'b'", mysql, "a'b"},
      {"'\\0\\b\\n\\r\\t\\Z\\%\\_\\q'", mysql, std::string("\0\b\n\r\t\x1A\\%\\_q", 11)},
      {"\"a\"\"b\"", mysql, "a\"b"},
      {"E'\\x41\\101\\u00e9\\U0001F600\\q'", postgres, "AA\xC3\xA9\xF0\x9F\x98\x80q"},
      {"E'\\x'", postgres, "x"},
      {"$t$a$$b$t$", postgres, "a$$b"},
      {"U&'\\0041'", postgres, "A"},
      {"'a'\n'b'", postgres, "ab"},
      {"'a' 'b'", mysql, "ab"},
      // forms the dialect does not read as one string
      {"'a' 'b'", postgres, std::nullopt},
      {"E'\\0'", postgres, std::nullopt},
      {"\"a\"", postgres, std::nullopt},
      {"$$a$$", mysql, std::nullopt},
      {"$t$a$t$b$t$", postgres, std::nullopt},
      {"'a", postgres, std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<StringReading> r = read_string_literal(c.text, c.syntax);
    // Must stop on a mismatch: the value check below dereferences c.value, which is known to be
    // set only because it agrees with r.
    ASSERT_EQ(r.has_value(), c.value.has_value()) << c.text;
    if (r) {
      EXPECT_EQ(r->value, *c.value) << c.text;
    }
  }
}

TEST(StringSpelling, WritesTheTargetsForm) {
  struct Case {
    std::string value;
    Dialect target;
    StringWriting result;
    std::string text;
  };
  const Case cases[] = {
      {"it's", Dialect::Postgres, StringWriting::Written, "'it''s'"},
      {"C:\\d", Dialect::Mysql, StringWriting::Written, "'C:\\\\d'"},
      {"a\nb\x01", Dialect::Postgres, StringWriting::Written, "E'a\\nb\\x01'"},
      {"a\nb", Dialect::Sqlite, StringWriting::Written, "'a\nb'"},
      {std::string("a\0b", 3), Dialect::Mysql, StringWriting::Written, "'a\\0b'"},
      {std::string("a\0b", 3), Dialect::Duckdb, StringWriting::HasNul, ""},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so the HasNul row also shows that a refused value leaves the output
    // empty.
    std::string out;
    EXPECT_EQ(write_string_literal(StringReading{c.value}, features_of(c.target).string_literals, out), c.result);
    EXPECT_EQ(out, c.text);
  }
}

}  // namespace
}  // namespace korvel
