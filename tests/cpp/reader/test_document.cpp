// The document root, and whole documents written by the parser read back:
// what is read writes the same JSON again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document_round_trip.h"
#include "syntax/arena.h"
#include "syntax/ast/query_types.h"
#include "syntax/json/reader.h"

namespace korvel {
namespace {

using test::load_error;
using test::round_trip;

// Feeds JSON text to the document reader in two ways. Handmade documents, put together by `doc`
// from a source, symbols and statements around the shared `FLAGS`, go through `load_error`, which
// yields "ok" or a full message compared to the last column. SQL goes through `round_trip`, which
// parses it, reads the parser's JSON, writes the statements again and looks for those bytes in the
// first JSON. The last test skips the parser and reads one expression in two spellings.
const std::string PREFIX = test::DOCUMENT_ERROR;

// All ten members are present, because a missing one is refused by name. The text is 271 bytes
// long without a space or line break, and the columns expected below count on that: 10 bytes of
// `["a", [], ` plus 271 plus the closing bracket give column 282. Changing a key or a value here
// moves those columns.
const char* FLAGS =
    R"({"escape_strings":false,"dollar_quoted_strings":false,"national_strings":false,)"
    R"("double_quoted_strings":false,"backslash_escapes":false,"unicode_strings":false,)"
    R"("bit_string_literals":false,"blob_literals":false,"charset_introducers":false,)"
    R"("same_line_adjacent_concat":false})";

// A document of the four members around `statements`, `symbols` and `source`.
std::string doc(std::string_view statements = "[]", std::string_view symbols = "[]",
                std::string_view source = R"("select 1")") {
  // Each argument is pasted in as raw JSON, so `source` brings its own quotes and a caller can
  // pass escapes or a wrong type. `dialect` comes first so that the reader has to step over a
  // member it does not need before it meets one that it does.
  std::string out = R"({"dialect":"ansi","source":)";
  out += source;
  out += R"(,"symbols":)";
  out += symbols;
  out += R"(,"string_literals":)";
  out += FLAGS;
  out += R"(,"statements":)";
  out += statements;
  // These members are not among the four the reader requires. The nested arrays in `other` make it
  // skip a deep value of unknown shape and still load the document.
  out += R"(,"trivia":null,"resolver":{"dynamic_base":895,"keyword_symbols":[{"symbol":1,"text":"a"}]},"errors":[],)";
  out += R"("other":[{"deep":[[[[{"x":null}]]]]}]})";
  return out;
}

// Positions name the byte where the reader gave up, with columns counted from 1; empty input gives
// column 0. A missing field or a short array is reported at the closing bracket, as in `{}` at
// column 2.
TEST(DocumentRoot, EdgeCases) {
  EXPECT_EQ(load_error(""), PREFIX + "EOF while parsing a value at line 1 column 0");
  EXPECT_EQ(load_error("null"), PREFIX + "invalid type: null, expected struct ParsedData at line 1 column 4");
  EXPECT_EQ(load_error("{}"), PREFIX + "missing field `source` at line 1 column 2");
  EXPECT_EQ(load_error("[]"), PREFIX + "invalid length 0, expected struct ParsedData with 4 elements at line 1 column 2");
  EXPECT_EQ(load_error(doc()), "ok");
  EXPECT_EQ(load_error(doc() + " \n\t\r\n"), "ok");
  EXPECT_EQ(load_error(doc() + "\n x"), PREFIX + "trailing characters at line 2 column 2");
  // Keys match by exact case, so `Source` is skipped as unknown and the lack of `source` shows at
  // the final brace: 45 bytes before the flags, 271 of flags and 17 after make 333.
  EXPECT_EQ(load_error(R"({"Source":"a","symbols":[],"string_literals":)" + std::string(FLAGS) + R"(,"statements":[]})"),
            PREFIX + "missing field `source` at line 1 column 333");
  // Column 22 is the closing quote of the second key, so the repeat is refused before its value is
  // read.
  EXPECT_EQ(load_error(R"({"source":"a","source":"b"})"), PREFIX + "duplicate field `source` at line 1 column 22");
  // A struct may also come as an array of its members in order: source, symbols, string literals,
  // statements.
  EXPECT_EQ(load_error(R"(["a", [], )" + std::string(FLAGS) + ", []]"), "ok");
  EXPECT_EQ(load_error(R"(["a", [], )" + std::string(FLAGS) + "]"),
            PREFIX + "invalid length 3, expected struct ParsedData with 4 elements at line 1 column 282");
  // A fifth element counts as trailing text, reported at the `5` itself, whereas too few elements
  // are an invalid length.
  EXPECT_EQ(load_error(R"(["a", [], )" + std::string(FLAGS) + ", [], 5]"),
            PREFIX + "trailing characters at line 1 column 288");
  EXPECT_EQ(load_error(R"(["a", [1], )" + std::string(FLAGS) + ", []]"),
            PREFIX + "invalid type: integer `1`, expected a string at line 1 column 8");
  EXPECT_EQ(load_error(R"(["a", [], {"escape_strings": true}, []])"),
            PREFIX + "missing field `dollar_quoted_strings` at line 1 column 34");
  EXPECT_EQ(load_error(R"(["a", [], [true], []])"),
            PREFIX + "invalid length 1, expected struct StringLiteralSyntax with 10 elements at line 1 column 16");
}

TEST(DocumentRoot, SymbolTableAndValidation) {
  // The message ends without a line and column, unlike the syntax errors above.
  EXPECT_EQ(load_error(doc("[]", R"(["a", "a"])")),
            PREFIX + "symbol table carries duplicate entries: 2 declared, 1 distinct after interning (duplicates "
                     "would silently misresolve symbols)");
  Arena arena;
  // an escaped source is read from the document's text: the text outlives the document read from it
  const std::string text = doc("[]", R"(["b", "a", "\u00e9"])", R"("x\ny")");
  auto loaded = read_parsed_data(text, arena, &validate_document);
  ASSERT_TRUE(loaded) << loaded.error().text();
  EXPECT_EQ(loaded->symbols, (SymbolTable{"b", "a", "\xC3\xA9"}));
  EXPECT_EQ(loaded->source.substr(0), "x\ny");
  EXPECT_TRUE(loaded->statements.empty());
  // a failed check wins over trailing text and carries no position
  auto refuse = [](std::span<const Statement>, SymbolTexts,
                   SourceText) -> std::expected<void, std::string> {
    return std::unexpected(std::string("node visit_statement carries span 7..3, out of bounds"));
  };
  // The `+` turns the lambda, which captures nothing, into a plain function pointer.
  auto bad = read_parsed_data(doc() + " junk", arena, +refuse);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().text(), "node visit_statement carries span 7..3, out of bounds");
}

// Every statement of a parsed document reads back and writes the same JSON.
class RoundTripTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RoundTripTest, ReadsWhatTheWriterWrote) {
  std::string got = round_trip(GetParam());
  // `rfind` from position 0 tests for a prefix. Statements the lenient dialect cannot parse are
  // skipped, while a failed read, a failed write or a difference still fails the test.
  if (got.rfind("parse failed", 0) == 0) GTEST_SKIP() << got;
  EXPECT_EQ(got, "ok");
}

INSTANTIATE_TEST_SUITE_P(
    Sql, RoundTripTest,
    ::testing::Values("SELECT 1", "SELECT a, b AS c FROM t WHERE a % 2 = 1 AND b <> 'x'",
                      "SELECT DISTINCT t.* FROM t JOIN u ON t.id = u.id ORDER BY 1 DESC LIMIT 3",
                      "SELECT CAST(x AS INTEGER), -y, f(1, 2.5) FROM s",
                      "WITH q AS (SELECT 1) SELECT * FROM q UNION ALL SELECT 2",
                      "VALUES (1, 'a'), (2, NULL)", "INSERT INTO t (a) VALUES (1)",
                      "UPDATE t SET a = a + 1 WHERE b IS NULL", "DELETE FROM t WHERE a IN (1, 2)",
                      "CREATE TABLE t (a INT PRIMARY KEY, b VARCHAR(10) NOT NULL)", "DROP TABLE IF EXISTS t",
                      "SELECT CASE WHEN a BETWEEN 1 AND 2 THEN 'x' ELSE 'y' END FROM t"));

// The data-changing statements parse in the lenient dialect, so none of
// them may be skipped.
class DmlRoundTripTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DmlRoundTripTest, ReadsWhatTheWriterWrote) { EXPECT_EQ(round_trip(GetParam()), "ok"); }

// Adjacent literals join into one statement and a comma starts the next case, so the space at the
// end of a piece keeps two words apart. The trailing comma in `VALUES (1, DEFAULT,)` is part of
// the input.
INSTANTIATE_TEST_SUITE_P(
    Sql, DmlRoundTripTest,
    ::testing::Values("WITH c AS (SELECT 1) INSERT OR IGNORE INTO s.t AS x (a, b) BY POSITION "
                      "OVERRIDING SYSTEM VALUE VALUES (1, DEFAULT), (2, 3) AS n (p, q) "
                      "ON CONFLICT (a, lower(b)) WHERE a > 0 DO UPDATE SET (a, b) = ROW(1, DEFAULT) WHERE b "
                      "RETURNING *",
                      "INSERT INTO t DEFAULT VALUES ON CONFLICT ON CONSTRAINT pk DO NOTHING",
                      "REPLACE INTO t SET a = 1, b = DEFAULT",
                      "INSERT INTO t SELECT 1 ON DUPLICATE KEY UPDATE a = 2",
                      "UPDATE OR ABORT ONLY (t) x SET (a) = (SELECT 1), (b, c) = DEFAULT FROM u, v "
                      "WHERE CURRENT OF cur RETURNING t.*, a AS b",
                      "DELETE FROM t * AS x USING u WHERE a = 1 ORDER BY b DESC LIMIT 10 RETURNING * EXCLUDE (a)",
                      "MERGE INTO t AS g USING s ON g.id = s.id WHEN MATCHED AND s.x THEN UPDATE SET * "
                      "WHEN MATCHED THEN UPDATE SET a = 1 WHEN NOT MATCHED THEN INSERT (a) VALUES (1, DEFAULT,) "
                      "WHEN NOT MATCHED BY SOURCE THEN ERROR WHEN NOT MATCHED THEN INSERT BY NAME * "
                      "WHEN NOT MATCHED THEN INSERT DEFAULT VALUES WHEN NOT MATCHED THEN INSERT * "
                      "WHEN MATCHED THEN DO NOTHING WHEN MATCHED THEN DELETE RETURNING *",
                      "WITH u AS (UPDATE t SET a = 1 RETURNING *), d AS (DELETE FROM t) SELECT * FROM u"));

// Select-item aliases, held apart from the item, on `*`, `name.*` and an
// expression, bare, after AS, quoted and as a prefix: each dialect's form
// parses, reads back and writes the same JSON.
struct AliasCase {
  Dialect dialect;
  const char* sql;
};

class SelectAliasRoundTripTest : public ::testing::TestWithParam<AliasCase> {};

TEST_P(SelectAliasRoundTripTest, ReadsWhatTheWriterWrote) {
  EXPECT_EQ(round_trip(GetParam().sql, GetParam().dialect), "ok");
}

// Aliases on a star appear in the lenient, DuckDB and Postgres rows; the MySQL row has a bare
// `t.*` instead. The prefix form `x: 1` is in the lenient and DuckDB rows.
INSTANTIATE_TEST_SUITE_P(
    Sql, SelectAliasRoundTripTest,
    ::testing::Values(
        AliasCase{Dialect::Lenient, R"(SELECT * AS s, t.* "Q", t.* EXCLUDE (a) r, a b, a AS "B", x: 1, 2 AS 's', c)"},
        AliasCase{Dialect::Lenient, "UPDATE t SET a = 1 RETURNING * AS s, t.* AS q, a b"},
        AliasCase{Dialect::Duckdb, "SELECT * s, t.* EXCLUDE (a) AS q, x: 1, a b, c FROM t"},
        AliasCase{Dialect::Postgres, R"(SELECT t.* AS q, t.* r, a b, a AS "B", c FROM t)"},
        AliasCase{Dialect::Mysql, "SELECT a `b`, a AS 's', t.*, c FROM t"},
        AliasCase{Dialect::Sqlite, R"(SELECT a "b", a AS 's', a [c], d FROM t)"},
        AliasCase{Dialect::Ansi, R"(SELECT a b, a AS "B", c FROM t)"}));

// An interval literal's precision (a packed optional u32) over its whole
// range and absent: the document holds it and reads back the same.
struct IntervalCase {
  const char* sql;
  // A piece of the expected JSON, matched byte for byte, so it depends on the writer's member
  // order and its lack of spaces.
  const char* kind;
};

class IntervalPrecisionRoundTripTest : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalPrecisionRoundTripTest, ReadsWhatTheWriterWrote) {
  auto parsed = parse_document(GetParam().sql, Dialect::Ansi, ParseOptions{}, false);
  ASSERT_TRUE(parsed) << parsed.error().message;
  // `round_trip` compares the writer with the parser's own output, so a precision the parser had
  // already dropped would pass there: `null` in place of 3 would read and write back as `null`.
  // Looking for the literal fragment catches that.
  EXPECT_NE(parsed->find(GetParam().kind), std::string::npos) << *parsed;
  EXPECT_EQ(round_trip(GetParam().sql, Dialect::Ansi), "ok");
}

// Absent and 0 must stay apart, as `null` and `0`, and 4294967295 is the largest u32, so no value
// of the range may be taken to mean "absent".
INSTANTIATE_TEST_SUITE_P(
    Sql, IntervalPrecisionRoundTripTest,
    ::testing::Values(
        IntervalCase{"SELECT INTERVAL '1' DAY", R"("Interval":{"fields":"Day","precision":null})"},
        IntervalCase{"SELECT INTERVAL(0) '1' DAY", R"("Interval":{"fields":"Day","precision":0})"},
        IntervalCase{"SELECT INTERVAL '1' SECOND(3)", R"("Interval":{"fields":"Second","precision":3})"},
        IntervalCase{"SELECT INTERVAL '1' SECOND(4294967295)",
                     R"("Interval":{"fields":"Second","precision":4294967295})"}));

// A tree built by hand, written, read and written again.
TEST(RoundTrip, HandBuiltExpression) {
  // The spans fit a five-byte text with operands at 0..1 and 4..5 and the whole at 0..5. Each node
  // has its own id, so a meta put on the wrong node would change the output.
  const std::string m1 = R"({"span":{"start":0,"end":1},"node_id":1})";
  const std::string m2 = R"({"span":{"start":0,"end":1},"node_id":2})";
  const std::string m3 = R"({"span":{"start":4,"end":5},"node_id":3})";
  const std::string m4 = R"({"span":{"start":4,"end":5},"node_id":4})";
  const std::string m5 = R"({"span":{"start":0,"end":5},"node_id":5})";
  const std::string canonical = R"({"BinaryOp":{"left":{"Column":{"name":[{"sym":895,"quote":"None","meta":)" + m1 +
                                R"(}],"meta":)" + m2 + R"(}},"op":{"Modulo":"Percent"},"right":{"Literal":{"literal":)" +
                                R"({"kind":"Integer","meta":)" + m3 + R"(},"meta":)" + m4 + R"(}},"meta":)" + m5 + "}}";
  // the same tree with arrays, other key orders, escapes, unit variants as objects and unknown keys
  const std::string mixed =
      R"({"BinaryOp":{"meta":[[0,5],5],"right":{"Literal":[[{"Integer":null},[[4,5],3]],[[4,5],4]]},)"
      R"("x":[1,{"y":[]}],"op":{"Modulo":{"Percent":null}},)"
      R"("left":{"Column":{"name":[[895,{"None":null},{"node_id":1,"span":{"end":1,"st\u0061rt":0}}]],"meta":)" + m2 +
      "}}}}";
  for (const std::string& text : {canonical, mixed}) {
    Arena arena;
    // Reads a lone expression with no symbol table or validator, so symbol 895 needs no entry.
    auto e = read_json_text<Expr>(text, arena);
    ASSERT_TRUE(e) << e.error().text();
    JsonOut out;
    ASSERT_TRUE(write_value(out, *e));
    EXPECT_EQ(out.take(), canonical);
  }
}

}  // namespace
}  // namespace korvel
