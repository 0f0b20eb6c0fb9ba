// A script read statement by statement (StatementStream): the statements and
// the error of parse_driver, and an arena that goes back after each
// statement holds one statement's tree at most, however long the script.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "frontend/parser/statement/driver.h"
#include "syntax/ast/statement.h"
#include "syntax/json/writer.h"

namespace korvel {
namespace {

std::string script(std::string_view statement, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    if (i != 0) text += "; ";
    text += statement;
  }
  return text;
}

std::string json_of(const Statement& statement) {
  JsonOut out;
  EXPECT_TRUE(write_json(out, statement));
  return out.take();
}

// The most the arena held at once, going back after each statement.
size_t streamed_peak(std::string_view sql) {
  Arena arena(4096);
  StatementStream stream(sql, Dialect::Postgres, ParseOptions{}, arena);
  const Arena::Position start = arena.position();
  size_t peak = 0;
  for (;;) {
    Result<std::optional<Statement>> statement = stream.next();
    EXPECT_TRUE(statement.has_value());
    if (!statement || !*statement) break;
    peak = std::max(peak, arena.used_bytes());
    arena.release_to(start);
  }
  return peak;
}

TEST(StatementStream, HoldsOneStatementAtATime) {
  for (std::string_view statement :
       {"SELECT 1", "SELECT a, b FROM t WHERE x = 1 AND y = (SELECT (2))",
        "INSERT INTO t VALUES (1, 'a', NULL), (2, 'b', 2.5)", "SELECT CAST(a AS INT) FROM t JOIN u USING (b)"}) {
    const size_t one = streamed_peak(statement);
    EXPECT_GT(one, 0u) << statement;
    EXPECT_EQ(streamed_peak(script(statement, 10)), one) << statement;
    EXPECT_EQ(streamed_peak(script(statement, 5000)), one) << statement;
  }
}

// The most the arena held at once, reading batches and going back after
// each, and the number of batches.
std::pair<size_t, size_t> batched_peak(std::string_view sql, size_t bytes) {
  Arena arena(4096);
  StatementStream stream(sql, Dialect::Postgres, ParseOptions{}, arena);
  const Arena::Position start = arena.position();
  std::vector<Statement> batch;
  size_t peak = 0, batches = 0;
  for (bool more = true; more; ++batches) {
    Result<bool> read = stream.read_batch(batch, bytes);
    EXPECT_TRUE(read.has_value());
    if (!read) break;
    more = *read;
    peak = std::max(peak, arena.used_bytes());
    batch.clear();
    arena.release_to(start);
  }
  return {peak, batches};
}

// A batch stops once it took the bytes asked for: the arena holds at most
// those and one statement more, however many batches the script makes.
TEST(StatementStream, BatchesHoldTheirBytesAndOneStatement) {
  const std::string_view statement = "SELECT a, b FROM t WHERE x = 1 AND y = (SELECT (2))";
  const size_t one = streamed_peak(statement);
  for (size_t bytes : {size_t(1), size_t(64) << 10, STATEMENT_BATCH_BYTES}) {
    auto [peak, batches] = batched_peak(script(statement, 20000), bytes);
    EXPECT_LE(peak, bytes + one) << bytes;
    EXPECT_GE(peak, bytes < one ? one : bytes) << bytes;
    // Every statement alone when one takes the bytes; else one batch per
    // `bytes`, give or take a statement.
    if (bytes < one) {
      EXPECT_EQ(batches, 20000u);
    } else {
      EXPECT_LE(batches, 20000 * one / bytes + 1) << bytes;
      EXPECT_GE(batches, 20000 * one / (bytes + one)) << bytes;
    }
  }
  // A script that ends in `;` has no statement after its last batch.
  auto [peak, batches] = batched_peak(script(statement, 3) + ";;", 1);
  EXPECT_EQ(peak, one);
  EXPECT_EQ(batches, 3u);
}

// Ids, spans and symbols go on from statement to statement as in one
// reading of the whole text, the arena given back or not.
TEST(StatementStream, ReadsTheStatementsOfTheWholeText) {
  const std::string sql = "SELECT x1 FROM t1; ;INSERT INTO u1 (b1) VALUES (1); SELECT x1, c1 FROM u1 WHERE b1 > 2;";
  std::vector<std::string> whole;
  {
    Arena arena;
    Result<ParseOutput> parsed = parse_driver(sql, Dialect::Postgres, ParseOptions{}, arena);
    ASSERT_TRUE(parsed.has_value());
    for (const Statement& s : parsed->statements) whole.push_back(json_of(s));
  }
  Arena arena;
  StatementStream stream(sql, Dialect::Postgres, ParseOptions{}, arena);
  const Arena::Position start = arena.position();
  std::vector<std::string> streamed;
  for (;;) {
    Result<std::optional<Statement>> statement = stream.next();
    ASSERT_TRUE(statement.has_value());
    if (!*statement) break;
    streamed.push_back(json_of(**statement));
    arena.release_to(start);
  }
  EXPECT_EQ(streamed, whole);
  EXPECT_EQ(stream.finish_symbols(), (SymbolTable{"x1", "t1", "u1", "b1", "c1"}));
}

TEST(StatementStream, StopsAtTheErrorOfTheWholeText) {
  const std::string sql = script("SELECT 1", 1000) + "; SELECT (1 FROM t; SELECT 2";
  Arena whole_arena;
  Result<ParseOutput> whole = parse_driver(sql, Dialect::Postgres, ParseOptions{}, whole_arena);
  ASSERT_FALSE(whole.has_value());
  Arena arena;
  StatementStream stream(sql, Dialect::Postgres, ParseOptions{}, arena);
  size_t read = 0;
  for (;;) {
    Result<std::optional<Statement>> statement = stream.next();
    if (!statement) {
      EXPECT_TRUE(statement.error() == whole.error());
      break;
    }
    ASSERT_TRUE(statement->has_value());
    ++read;
  }
  EXPECT_EQ(read, 1000u);
}

}  // namespace
}  // namespace korvel
