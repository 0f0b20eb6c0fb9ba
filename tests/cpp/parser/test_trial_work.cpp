// Nested input costs work in proportion to its depth at every trial site:
// the parser's work counter (tokens read, counting what rewinds give back)
// is compared across depths 8, 16 and 32 for every nesting of
// tests/data/trial_sites.tsv, in every dialect, closed, unclosed and with an
// error at the innermost operand. Work that doubled per level, or grew with
// the square of the depth, shows as a ratio far past the bound; linear work
// stays near 4.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/engine/kept_reading.h"
#include "frontend/parser/engine/trial_memo.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/driver.h"
#include "syntax/ast/statement.h"
#include "syntax/dialect/dialect_list.h"

#ifndef KORVEL_TRIAL_SITES
#error "KORVEL_TRIAL_SITES names the table of trial-site nestings"
#endif

namespace korvel {
namespace {

struct Nesting {
  std::string site, name, prefix, open, leaf, bad, close, suffix;
};

std::vector<Nesting> read_nestings() {
  std::ifstream in(KORVEL_TRIAL_SITES);
  std::vector<Nesting> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, '\t')) f.push_back(field);
    while (f.size() < 8) f.emplace_back();  // a trailing empty suffix
    out.push_back(Nesting{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]});
  }
  return out;
}

enum class Variant { Closed, Unclosed, InnerError };
constexpr const char* VARIANT_NAMES[] = {"closed", "unclosed", "inner error"};

std::string repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * size_t(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::string build(const Nesting& f, Variant v, int n) {
  switch (v) {
    case Variant::Closed: return f.prefix + repeat(f.open, n) + f.leaf + repeat(f.close, n) + f.suffix;
    case Variant::Unclosed: return f.prefix + repeat(f.open, n) + f.leaf;
    case Variant::InnerError: return f.prefix + repeat(f.open, n) + f.bad + repeat(f.close, n) + f.suffix;
  }
  return {};
}

struct Work {
  uint64_t tokens;
  bool ids_ran_out;
  // The most the readings kept for rereads (engine/kept_reading.h) held at
  // the end of a statement, in bytes.
  size_t kept_bytes;
  // Tokens tested against a word: the alternatives tried on the tokens read.
  uint64_t word_tests;
};

// The parser's work on the whole text, however the parse ends.
Work work_of(const std::string& sql, Dialect d) {
  Arena arena;
  // A limit far past the depths used: the test measures the algorithm, not the limit.
  Parser p(sql, d, grammar_of(d), arena, 100000, false, false, false);
  size_t kept = 0;
  for (;;) {
    Result<std::optional<Statement>> r = parse_statement_root(p);
    if (p.kept_readings() != nullptr) kept = std::max(kept, p.kept_readings()->arena().used_bytes());
    if (!r || !*r) break;
  }
  return Work{p.work(), p.node_ids_ran_out(), kept, p.word_tests()};
}

constexpr Dialect DIALECTS[] = {
#define KORVEL_X(e, prefix, name) Dialect::e,
    KORVEL_DIALECTS(KORVEL_X)
#undef KORVEL_X
};
constexpr const char* DIALECT_NAMES[] = {
#define KORVEL_X(e, prefix, name) name,
    KORVEL_DIALECTS(KORVEL_X)
#undef KORVEL_X
};

// Every kind of trial (engine/trial_kinds.def) names the nestings of the
// table that nest its site, so that the tests below cover every kind.
struct KindRow {
  const char* kind;
  const char* nestings;
};
constexpr KindRow KINDS[] = {
#define KORVEL_TRIAL_KIND(kind, reads, nestings) {#kind, nestings},
#include "frontend/parser/engine/trial_kinds.def"
#undef KORVEL_TRIAL_KIND
};

TEST(TrialWork, EveryKindOfTrialNamesNestingsOfTheTable) {
  std::vector<Nesting> nestings = read_nestings();
  for (const KindRow& row : KINDS) {
    std::stringstream names(row.nestings);
    std::string name;
    int named = 0;
    while (names >> name) {
      ++named;
      bool found = false;
      for (const Nesting& f : nestings) found = found || f.name == name;
      EXPECT_TRUE(found) << row.kind << " names " << name << ", which the table at " << KORVEL_TRIAL_SITES
                         << " does not have";
    }
    EXPECT_GE(named, 1) << row.kind << " names no nesting";
  }
}

TEST(TrialWork, TheTableListsTheKnownSites) {
  std::vector<Nesting> nestings = read_nestings();
  ASSERT_GE(nestings.size(), 40u) << "the table at " << KORVEL_TRIAL_SITES << " was not read";
  for (const char* site : {"expr/symbolic.cpp:peek_postfix_symbolic_operator", "query/tail.cpp:parse_limit_count_lenient",
                           "query/query.cpp:parse_limit_by_attempt"}) {
    bool found = false;
    for (const Nesting& f : nestings) found = found || f.site == site;
    EXPECT_TRUE(found) << site;
  }
}

// Runs `check(nesting, dialect, variant, what)` for every nesting of the
// table in every dialect and variant; `what` names the case in a message.
template <class F>
void for_each_case(F check) {
  std::vector<Nesting> nestings = read_nestings();
  ASSERT_FALSE(nestings.empty());
  for (const Nesting& f : nestings) {
    for (size_t d = 0; d < std::size(DIALECTS); ++d) {
      for (Variant v : {Variant::Closed, Variant::Unclosed, Variant::InnerError}) {
        check(f, DIALECTS[d], v, f.name + " (" + f.site + ") in " + DIALECT_NAMES[d] + ", " + VARIANT_NAMES[int(v)]);
      }
    }
  }
}

// Every nesting is linear up to depth 32. Where every level takes twice the
// ids of the level inside it (an abandoned reading keeps the ids it took),
// the text needs more ids than a document holds after about 30 levels, and
// the parse ends at once from there: such a nesting must stay linear past it.
TEST(TrialWork, GrowsLinearlyWithDepthAtEveryTrialSite) {
  for_each_case([](const Nesting& f, Dialect dialect, Variant v, const std::string& what) {
    const uint64_t w8 = work_of(build(f, v, 8), dialect).tokens;
    const uint64_t w16 = work_of(build(f, v, 16), dialect).tokens;
    const uint64_t w32 = work_of(build(f, v, 32), dialect).tokens;
    const Work w64 = work_of(build(f, v, 64), dialect);
    EXPECT_LE(double(w32), 4.5 * double(w8))
        << what << ": work " << w8 << " at depth 8, " << w16 << " at 16, " << w32 << " at 32";
    if (!w64.ids_ran_out) return;
    const uint64_t w128 = work_of(build(f, v, 128), dialect).tokens;
    EXPECT_LE(double(w128), 2.5 * double(w64.tokens))
        << what << " (ids run out): work " << w64.tokens << " at depth 64, " << w128 << " at 128";
  });
}

// A reading kept for rereads is a copy of its tree: where every level of a
// nesting kept its own (each copy holding the levels inside it, as the comma
// forms `JSON_OBJECT('a', JSON_OBJECT('a', ...))` and `TRIM(a, TRIM(a, ...))`
// did), the copies grow with the square of the depth while the tokens read
// stay linear. Nestings that go that deep (their ids do not run out) keep
// readings in proportion to the depth.
TEST(TrialWork, ReadingsKeptForRereadsGrowLinearlyWithDepth) {
  for_each_case([](const Nesting& f, Dialect dialect, Variant v, const std::string& what) {
    const Work w64 = work_of(build(f, v, 64), dialect);
    const Work w256 = work_of(build(f, v, 256), dialect);
    if (w64.ids_ran_out || w256.ids_ran_out) return;
    // (a block of slack for the arena's block sizes)
    EXPECT_LE(double(w256.kept_bytes), 4.5 * double(w64.kept_bytes) + 16384.0)
        << what << ": kept " << w64.kept_bytes << " bytes at depth 64, " << w256.kept_bytes << " at 256";
  });
}

// A list of 512 items left open after `prefix`, and the text that closes it.
struct OpenList {
  Dialect dialect;
  const char* prefix;
  const char* item;
  const char* close;
  std::string open_text() const {
    std::string open = prefix;
    for (int i = 0; i < 512; ++i) open += std::string(i == 0 ? "" : ", ") + item;
    return open;
  }
};

// A list left open fails after reading every item: its error reads the
// list no more often than the closed list that succeeds does (a parameter
// name before `,` is read again as the type, one token, where the closed
// macro form reads its names once).
TEST(TrialWork, AnOpenListReadsNoMoreThanItsClosedForm) {
  const OpenList cases[] = {
      {Dialect::Lenient, "CREATE FUNCTION m(", "a", ") AS a"},
      {Dialect::Duckdb, "CREATE FUNCTION m(", "a", ") AS a"},
      {Dialect::Lenient, "CREATE FUNCTION m(", "a", ") RETURNS INT AS 'x'"},
      {Dialect::Postgres, "CREATE FUNCTION m(", "a", ") RETURNS INT AS 'x'"},
      {Dialect::Lenient, "CREATE PROCEDURE p(", "a", ") SELECT 1"},
      {Dialect::Lenient, "CALL p(", "a", ")"},
  };
  for (const OpenList& c : cases) {
    const std::string open = c.open_text();
    const uint64_t open_work = work_of(open, c.dialect).tokens;
    const uint64_t closed_work = work_of(open + c.close, c.dialect).tokens;
    EXPECT_LE(double(open_work), 1.3 * double(closed_work))
        << open.substr(0, 40) << "... (" << DIALECT_NAMES[size_t(c.dialect)] << "): work " << open_work
        << " open, " << closed_work << " closed with " << c.close;
  }
}

// The same lists, counting what is tried on each token too: a list left
// open costs at most twice its closed form in tokens read and words tested
// together, where each bare word of an open parameter list used to be tested
// against every word that opens a type of another dialect's type system.
TEST(TrialWork, AnOpenListTriesNoMoreThanTwiceItsClosedForm) {
  const OpenList cases[] = {
      {Dialect::Lenient, "CREATE FUNCTION m(", "a", ") AS a"},
      {Dialect::Duckdb, "CREATE FUNCTION m(", "a", ") AS a"},
      {Dialect::Lenient, "CREATE FUNCTION m(", "a", ") RETURNS INT AS 'x'"},
      {Dialect::Lenient, "CREATE FUNCTION m(", "a INT", ") RETURNS INT AS 'x'"},
      {Dialect::Postgres, "CREATE FUNCTION m(", "a", ") RETURNS INT AS 'x'"},
      {Dialect::Lenient, "CREATE PROCEDURE p(", "a", ") SELECT 1"},
      {Dialect::Lenient, "CREATE PROCEDURE p(", "a INT", ") SELECT 1"},
      {Dialect::Lenient, "CALL p(", "a", ")"},
      {Dialect::Lenient, "VALUES (", "a", ")"},
      {Dialect::Duckdb, "VALUES (", "a", ")"},
      {Dialect::Lenient, "SELECT a IN (", "a", ")"},
      {Dialect::Duckdb, "SELECT a IN (", "a", ")"},
      {Dialect::Lenient, "SELECT f(", "a", ")"},
      {Dialect::Duckdb, "SELECT f(", "a", ")"},
      {Dialect::Lenient, "CREATE TABLE t (", "a INT", ")"},
  };
  for (const OpenList& c : cases) {
    const std::string open = c.open_text();
    const Work o = work_of(open, c.dialect);
    const Work k = work_of(open + c.close, c.dialect);
    EXPECT_LE(double(o.tokens + o.word_tests), 2.0 * double(k.tokens + k.word_tests))
        << open.substr(0, 40) << "... (" << DIALECT_NAMES[size_t(c.dialect)] << "): " << o.tokens << " tokens and "
        << o.word_tests << " word tests open, " << k.tokens << " and " << k.word_tests << " closed with " << c.close;
  }
}

// The first error ends a parse: an error in a script's first statement
// reads the same tokens however much text follows it, and one in its k-th
// statement no more than reading statements 1..k does.
// Whether a parse of the whole text stops at an error.
bool fails(const std::string& sql, Dialect d) {
  Arena arena;
  Parser p(sql, d, grammar_of(d), arena, 100000, false, false, false);
  for (;;) {
    Result<std::optional<Statement>> r = parse_statement_root(p);
    if (!r) return true;
    if (!*r) return false;
  }
}

TEST(TrialWork, AnErrorReadsNoFurtherThanItsStatement) {
  const std::string good = "SELECT a, b, c FROM t WHERE x = 1; ";
  const char* errors[] = {"SELECT (; ", "SELECT 'abc' ); ", "SELECT /* c */ 1 ); ", "SELECT 12345 ); ",
                          "SELECT a FROM WHERE; "};
  for (Dialect d : DIALECTS) {
    for (const char* error : errors) {
      if (!fails(error, d)) continue;
      const Work alone = work_of(error, d);
      const Work first = work_of(error + repeat(good, 2000), d);
      EXPECT_EQ(first.tokens, alone.tokens) << DIALECT_NAMES[size_t(d)] << ": " << error;
      const Work prefix = work_of(repeat(good, 200), d);
      const Work last = work_of(repeat(good, 200) + error + repeat(good, 2000), d);
      EXPECT_LE(last.tokens, prefix.tokens + alone.tokens + 2) << DIALECT_NAMES[size_t(d)] << ": " << error;
    }
  }
}

}  // namespace
}  // namespace korvel
