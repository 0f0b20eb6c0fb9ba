// The read-back of the statement form rows by the printer's record: the
// target's node at a recorded node is the row's only where it holds the
// row's bytes and each operand the row wrote the ordinary way (a name, a
// relation, a statement, an option, a setting's value, a member of the
// node: VALUES's rows, a key's expression) is the source's. A
// text that differs from the written one in an operand is refused, however
// the rest of the row reads.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontend/api/tree_compare.h"
#include "frontend/parser/statement/driver.h"
#include "syntax/render/context.h"
#include "syntax/render/statement.h"

namespace korvel {
namespace {

struct ReadBack {
  std::string written;
  // of the text read back: nothing where it is the source's
  std::optional<std::string> difference;
};

// `sql` read in `source` written for `target` with the printer's record,
// then `read` (the written text where empty) read in `target` and compared
// with the source under that record.
ReadBack read_back(std::string_view sql, Dialect source, Dialect target, std::string_view read = {}) {
  Arena arena_a(4096), arena_b(4096);
  Result<ParseOutput> pa = parse_driver(sql, source, ParseOptions{128, false, false}, arena_a);
  EXPECT_TRUE(pa) << sql;
  if (!pa) return {"", "unread"};
  SubstitutionRecord record;
  RenderOut out;
  out.substitutions = &record;
  StatementListRenderer renderer(target, RenderMode::Canonical, source);
  for (const Statement& statement : pa->statements) {
    const std::optional<RenderFailure> failure = renderer.add(statement, pa->symbols, pa->source, out);
    EXPECT_FALSE(failure) << sql;
    if (failure) return {"", "refused"};
  }
  out.substitutions = nullptr;
  ReadBack result{std::string(out.written()), std::nullopt};
  EXPECT_FALSE(record.empty()) << sql;
  const std::string text = read.empty() ? result.written : std::string(read);
  Result<ParseOutput> pb = parse_driver(text, target, ParseOptions{128, false, false}, arena_b);
  EXPECT_TRUE(pb) << text;
  if (!pb) return {result.written, "unread"};
  const RenderOptions options = make_render_options(target, RenderMode::Canonical, true);
  result.difference = first_tree_difference(
      ComparedTrees{pa->statements, pa->symbols, pa->source, source},
      ComparedTrees{pb->statements, pb->symbols, pb->source, target, {}, WrittenMeanings{&record, 0}}, options);
  return result;
}

struct Case {
  const char* sql;
  Dialect source;
  Dialect target;
  const char* written;
  // texts of the target's grammar that differ from the written one in an
  // operand the row wrote, the row's own words alike
  std::vector<const char*> otherwise;
};

TEST(WrittenStatements, TheWrittenTextReadsBackAndAnotherOperandDoesNot) {
  const Case cases[] = {
      {"DROP FUNCTION s.f(INTEGER, TEXT)", Dialect::Postgres, Dialect::Duckdb, "DROP FUNCTION s.f",
       {"DROP FUNCTION s.g", "DROP FUNCTION t.f"}},
      {"CREATE INDEX i ON t (a DESC NULLS LAST, (a + 1) NULLS FIRST)", Dialect::Postgres, Dialect::Sqlite,
       "CREATE INDEX i ON t (a DESC, (a + 1))", {"CREATE INDEX i ON t (b DESC, (a + 1))", "CREATE INDEX i ON t (a DESC, (a + 2))"}},
      {"EXPLAIN (ANALYZE, COSTS OFF, FORMAT JSON) SELECT 1", Dialect::Postgres, Dialect::Duckdb,
       "EXPLAIN (ANALYZE, FORMAT JSON) SELECT 1", {"EXPLAIN (ANALYZE, FORMAT JSON) SELECT 2"}},
      {"SET x TO off, 'a'", Dialect::Postgres, Dialect::Duckdb, "SET x TO FALSE, 'a'",
       {"SET y TO FALSE, 'a'", "SET x TO FALSE, 'b'"}},
      {"SET NAMES latin1", Dialect::Mysql, Dialect::Postgres, "SET NAMES 'latin1'", {}},
      {"BEGIN ISOLATION LEVEL READ COMMITTED, READ ONLY", Dialect::Postgres, Dialect::Duckdb, "BEGIN READ ONLY",
       {"BEGIN READ WRITE"}},
      {"SELECT * FROM (VALUES (1, 2), (3, 4)) AS v", Dialect::Postgres, Dialect::Mysql,
       "SELECT * FROM (VALUES ROW(1, 2), ROW(3, 4)) AS v", {"SELECT * FROM (VALUES ROW(1, 2), ROW(3, 5)) AS v"}},
      {"SELECT x FROM t ORDER BY x, y DESC", Dialect::Sqlite, Dialect::Duckdb,
       "SELECT x FROM t ORDER BY x NULLS FIRST, y DESC", {"SELECT x FROM t ORDER BY z NULLS FIRST, y DESC"}},
      {"SELECT x FROM t OFFSET 1 ROWS FETCH FIRST 2 ROWS ONLY", Dialect::Postgres, Dialect::Mysql,
       "SELECT x FROM t LIMIT 2 OFFSET 1", {"SELECT x FROM t LIMIT 3 OFFSET 1", "SELECT x FROM t LIMIT 2 OFFSET 4"}},
      {"SELECT * FROM a JOIN b LEFT JOIN c", Dialect::Mysql, Dialect::Postgres,
       "SELECT * FROM a CROSS JOIN (b LEFT JOIN c ON TRUE)",
       {"SELECT * FROM a CROSS JOIN (d LEFT JOIN c ON TRUE)", "SELECT * FROM a CROSS JOIN (b LEFT JOIN e ON TRUE)"}},
      {"SELECT 1 UNION SELECT 2 INTERSECT SELECT 3", Dialect::Sqlite, Dialect::Duckdb,
       "(SELECT 1 UNION SELECT 2) INTERSECT SELECT 3",
       {"(SELECT 1 UNION SELECT 2) INTERSECT SELECT 4", "(SELECT 5 UNION SELECT 2) INTERSECT SELECT 3",
        "SELECT 1 UNION (SELECT 2 INTERSECT SELECT 3)"}},
  };
  for (const Case& c : cases) {
    const ReadBack written = read_back(c.sql, c.source, c.target);
    EXPECT_EQ(written.written, c.written) << c.sql;
    EXPECT_FALSE(written.difference) << c.sql << ": " << written.difference.value_or("");
    for (const char* other : c.otherwise) EXPECT_TRUE(read_back(c.sql, c.source, c.target, other).difference) << other;
  }
}

}  // namespace
}  // namespace korvel
