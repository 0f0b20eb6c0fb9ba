// A read that fails deep in a document positions its error once, where it
// is reported: the lines are counted up to the error's offset and no
// further, however many levels the error leaves on its way out. The work is
// the reader's own count of the bytes it scanned for lines.
#include <gtest/gtest.h>

#include <string>

#include "reader/document_round_trip.h"
#include "syntax/json/pull_reader.h"

namespace korvel {
namespace {

std::string document_of(const std::string& sql, Dialect dialect) {
  auto parsed = parse_document(sql, dialect, ParseOptions{1'000'000}, false);
  EXPECT_TRUE(parsed);
  return parsed ? *parsed : std::string();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

struct Damage {
  const char* name;
  std::string from, to;
  std::string message;  // the error's text up to its position
};

// Each damages the first integer literal of the document: the innermost
// level of a nesting, the far end of a chain.
const Damage DAMAGES[] = {
    {"unknown variant name", R"("kind":"Integer")", R"("kind":"Bogus")",
     "unknown variant `Bogus`, expected one of `Integer`, `Float`, `Decimal`, `String`, `Boolean`, `Null`, "
     "`Date`, `Time`, `Timestamp`, `Interval`, `BitString`, `Money`"},
    {"unknown variant key", R"({"Literal":)", R"({"Literol":)", "unknown variant `Literol`, expected one of "},
    {"no value", R"("kind":"Integer")", R"("kind":7)", "expected value"},
    {"wrong type", R"("node_id":)", R"("node_id":"x","y":)", "invalid type: string \"x\", expected a nonzero u32"},
    {"missing member", R"("kind":"Integer",)", "", "missing field `kind`"},
    {"repeated member", R"("kind":"Integer")", R"("kind":"Integer","kind":"Integer")", "duplicate field `kind`"},
    {"value out of range", R"("node_id":)", R"("node_id":0,"x":)", "invalid value: integer `0`, expected a nonzero u32"},
};

// The error's column on the document's one line, after checking its text.
size_t failure_column(const std::string& text, const std::string& message) {
  const std::string got = test::load_error(text);
  const std::string head = test::DOCUMENT_ERROR + message;
  EXPECT_EQ(got.rfind(head, 0), 0u) << got.substr(0, 300);
  const std::string at = " at line 1 column ";
  const size_t p = got.rfind(at);
  if (p == std::string::npos) {
    ADD_FAILURE() << got.substr(0, 300);
    return 0;
  }
  return std::stoul(got.substr(p + at.size()));
}

void expect_counted_once(const std::string& sql, Dialect dialect) {
  for (const Damage& d : DAMAGES) {
    for (int scale : {1, 2, 4}) {
      std::string nested = sql;
      for (int i = 1; i < scale; ++i) nested = replaced(nested, "1", sql.substr(sql.find(' ') + 1));
      const std::string bad = replaced(document_of(nested, dialect), d.from, d.to);
      const uint64_t before = bytes_scanned_for_lines();
      const size_t column = failure_column(bad, d.message);
      const uint64_t scanned = bytes_scanned_for_lines() - before;
      EXPECT_EQ(scanned, column) << d.name << " x" << scale;
      EXPECT_LT(column, bad.size() / 2) << d.name << ": the damage sits in the first half of the document";
    }
  }
}

TEST(ErrorWork, ANestedCallFailsInsideAndCountsItsLinesOnce) {
  std::string sql = "SELECT ";
  for (int i = 0; i < 300; ++i) sql += "f(";
  sql += "1";
  for (int i = 0; i < 300; ++i) sql += ")";
  expect_counted_once(sql, Dialect::Ansi);
}

TEST(ErrorWork, AChainFailsAtItsFarEndAndCountsItsLinesOnce) {
  // a chain down a left operand is read in a loop, and unwound in one
  std::string sql = "SELECT 1";
  for (int i = 0; i < 300; ++i) sql += " + a";
  expect_counted_once(sql, Dialect::Ansi);
}

TEST(ErrorWork, ARefusalPastTheStackCountsItsLinesOnce) {
  // the native-stack guard stops a reading 2,000,000 levels deep at a
  // bracket of the nesting; the levels it leaves count no lines
  const std::string level = R"({"UnaryOp":{"op":"Minus","expr":)";
  std::string endless = R"({"source":"","symbols":[],"statements":[{"Query":{"query":{"with":null,"body":{"Select":{"select":{"projection":[{"Expr":{"expr":)";
  for (int i = 0; i < 2'000'000; ++i) endless += level;
  const uint64_t before = bytes_scanned_for_lines();
  const size_t column = failure_column(endless, "recursion limit exceeded");
  EXPECT_EQ(bytes_scanned_for_lines() - before, column);
  EXPECT_GT(column, 1000 * level.size());
}

}  // namespace
}  // namespace korvel
