// Records held flat (FlatBox): BETWEEN, LIKE, IN lists and COLUMNS keep the
// members after their operand behind one box, and the document shows them
// as members of the variant, exactly as if they were declared there.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "document_round_trip.h"
#include "syntax/arena.h"
#include "syntax/ast/query_types.h"
#include "syntax/json/reader.h"
#include "syntax/json/writer.h"

namespace korvel {

// A record held flat whose members may all be left out, in a holder.
struct FlatTail {
  // Both members are optional, so a document may leave out the whole tail. That makes this the
  // record that shows whether the box exists when there is nothing to put in it.
  OptBox<Expr> first;
  std::optional<uint32_t> second;
};
KORVEL_RECORD(FlatTail, first, second)
struct FlatHolder {
  uint32_t head;
  FlatBox<FlatTail> tail;
  bool last;
};
// The holder names three members, yet its document has four: the box contributes its record's
// members at its own place, giving head, first, second, last in both the object and the array
// form.
KORVEL_RECORD(FlatHolder, head, tail, last)

namespace {

using test::load_error;
using test::round_trip;

// Ids have to start at 1, because the reader refuses a node_id of 0. Keys stand in the writer's
// order and without spaces, since results are compared byte for byte.
std::string meta(int id) { return R"({"span":{"start":0,"end":1},"node_id":)" + std::to_string(id) + "}"; }
// Uses up two ids, `id` for the literal and `id + 1` for the expression around it, so callers step
// by two: leaf(1), leaf(3), leaf(5), then meta(7). Distinct ids make a value that lands in the
// wrong member show in the written text.
std::string leaf(int id) {
  return R"({"Literal":{"literal":{"kind":"Integer","meta":)" + meta(id) + R"(},"meta":)" + meta(id + 1) + "}}";
}
std::string ident(int id) { return R"({"sym":1,"quote":"None","meta":)" + meta(id) + "}"; }

// Reads `text` as a T and writes it again; the text, or the read error.
template <class T>
std::string rewritten(const std::string& text) {
  Arena arena;
  auto v = read_json_text<T>(text, arena);
  // The error text ends in its position, so a caller that does not want to count columns compares
  // just the start of the result.
  if (!v) return v.error().text();
  JsonOut out;
  if (!write_value(out, *v)) return "write failed";
  return out.take();
}

struct FormCase {
  const char* name;
  std::string canonical;  // as the writer writes it
  std::string other;      // another form of the same value
};

class FlatFormTest : public ::testing::TestWithParam<FormCase> {};

// Each form reads from its canonical text and from another form (array form,
// other key order, unknown keys) and is written as the canonical text.
TEST_P(FlatFormTest, ReadsAndWritesTheMembersInPlace) {
  EXPECT_EQ(rewritten<Expr>(GetParam().canonical), GetParam().canonical);
  EXPECT_EQ(rewritten<Expr>(GetParam().other), GetParam().canonical);
}

// The array forms list the members in the canonical order, so position alone decides where a value
// goes. Some keyed forms leave optional members out altogether, for example LIKE without `escape`,
// which must come back with an explicit null.
INSTANTIATE_TEST_SUITE_P(
    Forms, FlatFormTest,
    ::testing::Values(
        FormCase{"NotBetweenSymmetric",
                 R"({"Between":{"expr":)" + leaf(1) + R"(,"low":)" + leaf(3) + R"(,"high":)" + leaf(5) +
                     R"(,"negated":true,"symmetric":true,"meta":)" + meta(7) + "}}",
                 R"({"Between":[)" + leaf(1) + "," + leaf(3) + "," + leaf(5) + ",true,true," + meta(7) + "]}"},
        FormCase{"Between",
                 R"({"Between":{"expr":)" + leaf(1) + R"(,"low":)" + leaf(3) + R"(,"high":)" + leaf(5) +
                     R"(,"negated":false,"symmetric":false,"meta":)" + meta(7) + "}}",
                 R"({"Between":{"meta":)" + meta(7) + R"(,"symmetric":false,"high":)" + leaf(5) +
                     R"(,"x":[1],"negated":false,"low":)" + leaf(3) + R"(,"expr":)" + leaf(1) + "}}"},
        FormCase{"LikeEscape",
                 R"({"Like":{"expr":)" + leaf(1) + R"(,"pattern":)" + leaf(3) + R"(,"escape":)" + leaf(5) +
                     R"(,"negated":true,"spelling":"SimilarTo","meta":)" + meta(7) + "}}",
                 R"({"Like":[)" + leaf(1) + "," + leaf(3) + "," + leaf(5) + R"(,true,"SimilarTo",)" + meta(7) + "]}"},
        FormCase{"LikeWithoutEscape",
                 R"({"Like":{"expr":)" + leaf(1) + R"(,"pattern":)" + leaf(3) +
                     R"(,"escape":null,"negated":false,"spelling":"ILike","meta":)" + meta(7) + "}}",
                 R"({"Like":{"spelling":"ILike","expr":)" + leaf(1) + R"(,"negated":false,"pattern":)" + leaf(3) +
                     R"(,"meta":)" + meta(7) + "}}"},
        FormCase{"InListEmpty",
                 R"({"InList":{"expr":)" + leaf(1) + R"(,"list":[],"negated":false,"meta":)" + meta(3) + "}}",
                 R"({"InList":[)" + leaf(1) + ",[],false," + meta(3) + "]}"},
        FormCase{"InListOne",
                 R"({"InList":{"expr":)" + leaf(1) + R"(,"list":[)" + leaf(3) + R"(],"negated":true,"meta":)" +
                     meta(5) + "}}",
                 R"({"InList":{"negated":true,"list":[)" + leaf(3) + R"(],"meta":)" + meta(5) + R"(,"expr":)" +
                     leaf(1) + "}}"},
        FormCase{"InListMany",
                 R"({"InList":{"expr":)" + leaf(1) + R"(,"list":[)" + leaf(3) + "," + leaf(5) + "," + leaf(7) +
                     R"(],"negated":false,"meta":)" + meta(9) + "}}",
                 R"({"InList":[)" + leaf(1) + ",[" + leaf(3) + "," + leaf(5) + "," + leaf(7) + "],false," +
                     meta(9) + "]}"},
        FormCase{"ColumnsPattern",
                 R"({"Columns":{"qualifier":null,"pattern":)" + leaf(1) +
                     R"(,"options":null,"spelling":"Unpack","meta":)" + meta(3) + "}}",
                 R"({"Columns":[null,)" + leaf(1) + R"(,null,"Unpack",)" + meta(3) + "]}"},
        FormCase{"ColumnsQualifiedStar",
                 R"({"Columns":{"qualifier":[)" + ident(1) +
                     R"(],"pattern":null,"options":null,"spelling":"Star","meta":)" + meta(2) + "}}",
                 R"({"Columns":{"spelling":"Star","qualifier":[)" + ident(1) + R"(],"meta":)" + meta(2) + "}}"},
        FormCase{"ColumnsAll",
                 R"({"Columns":{"qualifier":null,"pattern":null,"options":null,"spelling":"Columns","meta":)" +
                     meta(1) + "}}",
                 R"({"Columns":{"meta":)" + meta(1) + R"(,"spelling":"Columns"}})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The four forms as each dialect parses them read back and write the same
// document.
struct SqlCase {
  Dialect dialect;
  const char* sql;
};

class FlatSqlTest : public ::testing::TestWithParam<SqlCase> {};

TEST_P(FlatSqlTest, ReadsWhatTheWriterWrote) { EXPECT_EQ(round_trip(GetParam().sql, GetParam().dialect), "ok"); }

// The MySQL statement strings BETWEEN, LIKE, IN and NOT IN into one expression, so that records
// held flat also sit inside one another.
INSTANTIATE_TEST_SUITE_P(
    Sql, FlatSqlTest,
    ::testing::Values(SqlCase{Dialect::Postgres, "SELECT a NOT BETWEEN SYMMETRIC 1 AND 2, b BETWEEN c AND d"},
                      SqlCase{Dialect::Postgres, "SELECT a LIKE 'x!%' ESCAPE '!', b NOT ILIKE c, d SIMILAR TO e"},
                      SqlCase{Dialect::Lenient, "SELECT a IN (), b NOT IN (1), c IN (1, 2, 3) FROM t"},
                      SqlCase{Dialect::Duckdb,
                              "SELECT COLUMNS(*), COLUMNS('x'), *COLUMNS(c), COLUMNS(t.* EXCLUDE (a)) FROM t"},
                      SqlCase{Dialect::Mysql, "SELECT a NOT BETWEEN 1 AND 2 LIKE b IN (c) NOT IN (d, e)"}));

// A document that lacks a member of the part held flat is refused with the
// message (and position) of the record that held it inline.
struct MissingCase {
  Dialect dialect;
  const char* sql;
  const char* key;      // renamed, so the reader skips it
  const char* message;  // "ok": the member may be left out
};

class FlatMissingTest : public ::testing::TestWithParam<MissingCase> {};

// Parses real SQL into a document, renames one key in the text and loads the result. The reader
// skips the renamed key as unknown, so its member counts as left out while the rest of the
// document stays valid.
TEST_P(FlatMissingTest, RefusedAsBefore) {
  const MissingCase& c = GetParam();
  auto parsed = parse_document(c.sql, c.dialect, ParseOptions{}, false);
  ASSERT_TRUE(parsed) << parsed.error().message;
  // Quotes and colon are part of the search text, so a string value that happens to equal the
  // key's name is not taken for it.
  const std::string key = "\"" + std::string(c.key) + "\":";
  std::string doc = *parsed;
  // The first match is the one renamed, so the record under test has to come before any other node
  // of the statement that uses the same key.
  const size_t at = doc.find(key);
  ASSERT_NE(at, std::string::npos);
  // For `low` the search text is 6 bytes long, so the insertion point is at + 4, the closing
  // quote, and the key becomes "low_". One byte is added whichever key is chosen, which is why the
  // cases for one statement share a column.
  doc.insert(at + key.size() - 2, "_");
  // A refusal carries the common document prefix in front of the reader's message, while a success
  // is the bare `ok`.
  const std::string expected = std::string(c.message) == "ok" ? "ok" : test::DOCUMENT_ERROR + c.message;
  EXPECT_EQ(load_error(doc), expected);
}

// The columns depend on the exact text written for each statement, so a change to what is written
// before the end of the record moves them. The `ok` cases mark members that may be left out:
// `escape` of LIKE, `pattern` and `options` of COLUMNS. The `pattern` of LIKE is required.
INSTANTIATE_TEST_SUITE_P(
    Documents, FlatMissingTest,
    ::testing::Values(
        MissingCase{Dialect::Mysql, "SELECT a NOT BETWEEN 1 AND 2", "low", "missing field `low` at line 1 column 1040"},
        MissingCase{Dialect::Mysql, "SELECT a NOT BETWEEN 1 AND 2", "high", "missing field `high` at line 1 column 1040"},
        MissingCase{Dialect::Mysql, "SELECT a NOT BETWEEN 1 AND 2", "negated",
                    "missing field `negated` at line 1 column 1040"},
        MissingCase{Dialect::Postgres, "SELECT a BETWEEN SYMMETRIC 1 AND 2", "symmetric",
                    "missing field `symmetric` at line 1 column 1052"},
        MissingCase{Dialect::Postgres, "SELECT a NOT ILIKE b ESCAPE c", "pattern",
                    "missing field `pattern` at line 1 column 1065"},
        MissingCase{Dialect::Postgres, "SELECT a NOT ILIKE b ESCAPE c", "escape", "ok"},
        MissingCase{Dialect::Postgres, "SELECT a NOT ILIKE b ESCAPE c", "negated",
                    "missing field `negated` at line 1 column 1065"},
        MissingCase{Dialect::Postgres, "SELECT a NOT ILIKE b ESCAPE c", "spelling",
                    "missing field `spelling` at line 1 column 1065"},
        MissingCase{Dialect::Sqlite, "SELECT a IN (1, 2)", "list", "missing field `list` at line 1 column 1015"},
        MissingCase{Dialect::Sqlite, "SELECT a IN (1, 2)", "negated", "missing field `negated` at line 1 column 1015"},
        MissingCase{Dialect::Duckdb, "SELECT COLUMNS('x') FROM t", "pattern", "ok"},
        MissingCase{Dialect::Duckdb, "SELECT COLUMNS('x') FROM t", "spelling",
                    "missing field `spelling` at line 1 column 765"},
        MissingCase{Dialect::Duckdb, "SELECT COLUMNS(*) FROM t", "options", "ok"}));

TEST(FlatRecords, ArrayFormCountsTheMembersInPlace) {
  // Two elements where six are due: expr, low, high, negated, symmetric and meta. A count that
  // took the box for one member would name a smaller number.
  const std::string short_form = R"({"Between":[)" + leaf(1) + "," + leaf(3) + "]}";
  // rfind with start 0 matches at the beginning or not at all, which leaves the position at the
  // end of the message out of the comparison.
  EXPECT_EQ(rewritten<Expr>(short_form).rfind("invalid length 2, expected struct variant Expr::Between with 6 elements", 0),
            0u)
      << rewritten<Expr>(short_form);
  EXPECT_EQ(rewritten<FlatHolder>("[1]").rfind("invalid length 1, expected struct FlatHolder with 4 elements", 0), 0u);
}

// The box is made even when none of its record's members was present.
TEST(FlatRecords, TheBoxIsMadeWhenItsMembersAreLeftOut) {
  for (const char* text : {R"({"head":1,"last":true})", R"({"last":true,"head":1})"}) {
    Arena arena;
    auto v = read_json_text<FlatHolder>(text, arena);
    ASSERT_TRUE(v) << v.error().text();
    // An assertion that stops the test, because the next two lines read through the box.
    ASSERT_NE(v->tail.ptr, nullptr);
    EXPECT_FALSE(v->tail->first);
    EXPECT_FALSE(v->tail->second);
  }
  EXPECT_EQ(rewritten<FlatHolder>(R"({"head":1,"last":true})"), R"({"head":1,"first":null,"second":null,"last":true})");
  EXPECT_EQ(rewritten<FlatHolder>(R"({"second":5,"head":1,"last":false})"),
            R"({"head":1,"first":null,"second":5,"last":false})");
  // In the array form the leaf and the 7 fill the box by position, as second and third of four.
  EXPECT_EQ(rewritten<FlatHolder>(R"([2,)" + leaf(1) + ",7,true]"),
            R"({"head":2,"first":)" + leaf(1) + R"(,"second":7,"last":true})");
  EXPECT_EQ(rewritten<FlatHolder>(R"({"head":1,"second":1,"second":2,"last":true})").rfind("duplicate field `second`", 0),
            0u);
  // `last` is declared behind the box and stays required, even though the box's own members are
  // optional.
  EXPECT_EQ(rewritten<FlatHolder>(R"({"head":1,"second":1})").rfind("missing field `last`", 0), 0u);
}

// Chains of these links (MySQL and SQLite chain them; a BETWEEN after
// mysql's BETWEEN nests in its upper bound, so IS NULL closes each) are
// written and read by the loops: far longer than any recursion over the
// links could go.
std::string chain_sql(const std::string& link, size_t links) {
  // Two links of " IN (1)" give "SELECT a IN (1) IN (1)"; the link brings its own leading space.
  std::string sql = "SELECT a";
  for (size_t i = 0; i < links; ++i) sql += link;
  return sql;
}

struct ChainCase {
  Dialect dialect;
  const char* link;
};

class FlatChainTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(FlatChainTest, LongChainsRoundTrip) {
  // The short chain tells a mistake in the link itself from a failure that depends on length, and
  // the trace puts the count into the failure message.
  for (size_t links : {2, 200, 100'000}) {
    SCOPED_TRACE(links);
    EXPECT_EQ(round_trip(chain_sql(GetParam().link, links), GetParam().dialect), "ok");
  }
}

// Two of the links hold two operators each, so their longest chain has 200,000 of them.
INSTANTIATE_TEST_SUITE_P(Chains, FlatChainTest,
                         ::testing::Values(ChainCase{Dialect::Mysql, " IN (1)"}, ChainCase{Dialect::Sqlite, " NOT IN (1, 2)"},
                                           ChainCase{Dialect::Mysql, " LIKE b"},
                                           ChainCase{Dialect::Sqlite, " NOT LIKE b ESCAPE c"},
                                           ChainCase{Dialect::Mysql, " BETWEEN 1 AND 2 IS NULL"},
                                           ChainCase{Dialect::Sqlite, " NOT BETWEEN b AND c IN ()"}));

}  // namespace
}  // namespace korvel
