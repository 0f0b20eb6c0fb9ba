// Refusals of the FROM grammar: each case pins the expected text, the found
// text and the span.
#include "test_from_harness.h"

namespace korvel::from_test {
namespace {

// Each row runs one statement through the parser and compares the complete refusal text with a
// literal. The rows feed a single parameterized test: it takes a row, passes the SQL and dialect
// to `error_text`, and expects the message, byte span and bracketed code to match exactly. Rows
// share no state, since each call parses with an arena of its own. A statement that parses also
// fails its row, because `error_text` then returns `no error: ` followed by the tree.
struct ErrorCase {
  // Grammar the statement is parsed under. It is stated in each row because `error_text` falls
  // back to the lenient dialect when none is passed, which would give the wrong refusal for the
  // narrower rows.
  Dialect dialect;
  // Statement to refuse, also printed when the row fails. Spans are byte offsets into this text,
  // so a change before the refusal point moves the expected numbers: in `SELECT * FROM t,` the
  // input ends at byte 16, and renaming `t` to `tt` would make that 17.
  const char* sql;
  // Expected text as `error_text` returns it: without the leading `error: `, which that function
  // cuts off, but with the ` [syntax]` code that `statement_json` appends after the message.
  // Leaving the code out or writing the prefix in makes the row fail.
  const char* error;
};

// The fixture adds nothing to the gtest base, which supplies `GetParam()`. It exists to give the
// suite its own name and row type.
class FromErrors : public ::testing::TestWithParam<ErrorCase> {};

// One body serves the whole table, so a new refusal needs a new row and no new test. Each row runs
// as a separate test, and a failing one does not stop the rows after it.
TEST_P(FromErrors, Message) {
  // `GetParam()` returns a const reference to the stored row, so nothing is copied here.
  const ErrorCase& c = GetParam();
  // The left side is a `std::string`, so this compares characters; with two `const char*` operands
  // `EXPECT_EQ` would compare addresses. The statement is streamed because `ErrorCase` has no
  // printer of its own, and gtest would otherwise show the row only as raw bytes.
  EXPECT_EQ(error_text(c.sql, c.dialect), c.error) << c.sql;
}

// Short names keep the rows narrow. Under this dialect `t AS x LEFT SEMI JOIN u` is read as a
// join, and the refusal comes only at the end of input, bytes 37..37, where the constraint is due.
constexpr Dialect L = Dialect::Lenient;
// The same join words stop earlier here: `t AS x LEFT SEMI JOIN u USING (k)` is refused at `SEMI`,
// bytes 26..30, because `JOIN` has to follow `LEFT`, even though the constraint is present. When a
// row is moved between dialects, its expected text must be worked out again.
constexpr Dialect A = Dialect::Ansi;

// Spans are zero-based and exclude their end: in `t NATURAL LEFT u` the `u` is 29..30, while end
// of input is an empty span at the statement's length. The found text is usually one token, but
// some refusals cover a whole construct, such as `a.b.c.d` at 14..21 or `FORCE INDEX ()` at
// 18..32. A refusal can also land after its cause: for `A{99999999999}` the digits fill bytes
// 44..55, yet the span is the brace at 55..56. Long texts are split into adjacent literals, which
// the compiler joins, so a space at the break must stand inside one of them.
const ErrorCase kErrors[] = {
    // FROM list and joins
    {L, "SELECT * FROM t,", "expected a table name, function call, or `(`, found end of input at bytes 16..16 [syntax]"},
    {L, "SELECT * FROM x: t AS y",
     "expected a relation without a trailing alias after a prefix `:` alias, found end of input at bytes 23..23 "
     "[syntax]"},
    {L, "SELECT * FROM t AS x ASOF JOIN u",
     "expected an `ON` or `USING` constraint after `ASOF JOIN`, found end of input at bytes 32..32 [syntax]"},
    {L, "SELECT * FROM t AS x ASOF SEMI JOIN u",
     "expected an `ON` or `USING` constraint after `ASOF SEMI`/`ANTI JOIN`, found end of input at bytes 37..37 "
     "[syntax]"},
    {L, "SELECT * FROM t AS x ANTI JOIN u WHERE",
     "expected an `ON` or `USING` constraint after `SEMI`/`ANTI JOIN`, found WHERE at bytes 33..38 [syntax]"},
    {L, "SELECT * FROM t AS x LEFT SEMI JOIN u",
     "expected an `ON` or `USING` constraint after `LEFT SEMI JOIN`, found end of input at bytes 37..37 [syntax]"},
    {L, "SELECT * FROM t AS x RIGHT ANTI JOIN u",
     "expected an `ON` or `USING` constraint after `RIGHT ANTI JOIN`, found end of input at bytes 38..38 [syntax]"},
    {L, "SELECT * FROM t NATURAL LEFT u", "expected `JOIN`, found u at bytes 29..30 [syntax]"},
    {L, "SELECT * FROM t AS x POSITIONAL u", "expected `JOIN`, found u at bytes 32..33 [syntax]"},
    {L, "SELECT * FROM t OUTER JOIN u",
     "expected `;` or end of input after a statement, found OUTER at bytes 16..21 [syntax]"},
    {L, "SELECT * FROM t JOIN u USING k", "expected `(` after `USING`, found k at bytes 29..30 [syntax]"},
    {L, "SELECT * FROM t JOIN u USING (k", "expected `)` to close the `USING` columns, found end of input at bytes 31..31 [syntax]"},
    // narrow join loops and constraints
    {A, "SELECT * FROM t NATURAL CROSS JOIN u", "expected `JOIN`, found CROSS at bytes 24..29 [syntax]"},
    {A, "SELECT * FROM t AS x CROSS APPLY u", "expected `JOIN`, found APPLY at bytes 27..32 [syntax]"},
    {A, "SELECT * FROM t AS x LEFT SEMI JOIN u USING (k)", "expected `JOIN`, found SEMI at bytes 26..30 [syntax]"},
    {A, "SELECT * FROM t JOIN u USING (k) AS j",
     "expected a join constraint supported by this dialect, found AS at bytes 33..35 [syntax]"},
    // dispatch and restricted named tables
    {A, "SELECT * FROM LATERAL (SELECT 1)",
     "expected a table expression supported by this dialect, found LATERAL at bytes 14..21 [syntax]"},
    {A, "SELECT * FROM ROWS FROM (f())",
     "expected a table expression supported by this dialect, found ROWS at bytes 14..18 [syntax]"},
    {A, "SELECT * FROM ONLY t", "expected a table expression supported by this dialect, found ONLY at bytes 14..18 [syntax]"},
    {A, "SELECT * FROM f(1)", "expected a table expression supported by this dialect, found ( at bytes 15..16 [syntax]"},
    {A, "SELECT * FROM t *", "expected a table relation supported by this dialect, found * at bytes 16..17 [syntax]"},
    {A, "SELECT * FROM t TABLESAMPLE x (1)",
     "expected a table expression supported by this dialect, found TABLESAMPLE at bytes 16..27 [syntax]"},
    {A, "SELECT * FROM t AS", "expected an identifier, found end of input at bytes 18..18 [syntax]"},
    {A, "SELECT * FROM t x (a", "expected `)` to close the table alias column list, found end of input at bytes 20..20 [syntax]"},
    // parenthesized factors
    {L, "SELECT * FROM (t)", "expected a joined table inside parentheses, found ) at bytes 16..17 [syntax]"},
    {L, "SELECT * FROM ((a JOIN b USING (k)) AS j)",
     "expected a joined table inside parentheses, found ) at bytes 40..41 [syntax]"},
    {L, "SELECT * FROM LATERAL (a JOIN b USING (k))", "expected a query after `LATERAL (`, found a at bytes 23..24 [syntax]"},
    {L, "SELECT * FROM (SHOW SELECT * FROM t)", "expected an identifier, found SELECT at bytes 20..26 [syntax]"},
    {L, "SELECT * FROM (DESCRIBE t", "expected `)` to close the show statement, found end of input at bytes 25..25 [syntax]"},
    {L, "SELECT * FROM (SELECT * FROM t", "expected `)` to close the subquery, found end of input at bytes 30..30 [syntax]"},
    {L, "SELECT * FROM (a JOIN b USING (k) x", "expected `)` to close the joined table, found x at bytes 34..35 [syntax]"},
    // named tables, suffixes
    {L, "SELECT * FROM ONLY", "expected a table name, function call, or `(`, found ONLY at bytes 14..18 [syntax]"},
    {L, "SELECT * FROM ONLY (t", "expected `)` to close the `ONLY` table name, found end of input at bytes 21..21 [syntax]"},
    {L, "SELECT * FROM a.b.c.d",
     "expected a relation name of at most three parts (catalog.schema.table), found a.b.c.d at bytes 14..21 [syntax]"},
    {L, "SELECT * FROM LATERAL t", "expected a table function call after `LATERAL`, found end of input at bytes 23..23 [syntax]"},
    {L, "SELECT * FROM LATERAL ONLY t", "expected a table function call after `LATERAL`, found ONLY at bytes 22..26 [syntax]"},
    {L, "SELECT * FROM LATERAL current_date",
     "expected a table function call after `LATERAL`, found current_date at bytes 22..34 [syntax]"},
    {L, "SELECT * FROM t PARTITION", "expected `(` after `PARTITION`, found end of input at bytes 25..25 [syntax]"},
    {L, "SELECT * FROM t PARTITION ()", "expected an identifier, found ) at bytes 27..28 [syntax]"},
    {L, "SELECT * FROM t PARTITION (p", "expected `)` to close the partition list, found end of input at bytes 28..28 [syntax]"},
    {L, "SELECT * FROM t AS x ()", "expected an identifier, found ) at bytes 22..23 [syntax]"},
    {L, "SELECT * FROM t FOR SYSTEM_TIME SINCE x",
     "expected `AS OF`, `FROM`, `BETWEEN`, `CONTAINED IN`, or `ALL` after `FOR SYSTEM_TIME`, found SINCE at bytes "
     "32..37 [syntax]"},
    {L, "SELECT * FROM t FOR SYSTEM_TIME AS x", "expected `OF`, found x at bytes 35..36 [syntax]"},
    {L, "SELECT * FROM t FOR SYSTEM_TIME CONTAINED (a, b)", "expected `IN`, found ( at bytes 42..43 [syntax]"},
    {L, "SELECT * FROM t a FORCE INDEX ()",
     "expected at least one index name for a `FORCE`/`IGNORE` index hint, found FORCE INDEX () at bytes 18..32 "
     "[syntax]"},
    {L, "SELECT * FROM t a USE INDEX FOR SORT (i)",
     "expected `JOIN`, `ORDER BY`, or `GROUP BY` after `FOR` in an index hint, found SORT at bytes 32..36 [syntax]"},
    {L, "SELECT * FROM t a USE INDEX FOR ORDER (i)", "expected `BY`, found ( at bytes 38..39 [syntax]"},
    {L, "SELECT * FROM t a USE i", "expected `INDEX` or `KEY` in an index hint, found i at bytes 22..23 [syntax]"},
    {L, "SELECT * FROM t WITH (INDEX i1)",
     "expected `(` or `=` after `INDEX` in a table hint, found i1 at bytes 28..30 [syntax]"},
    {L, "SELECT * FROM t WITH (FORCESEEK (ix))",
     "expected `(` to open the `FORCESEEK` column list, found ) at bytes 35..36 [syntax]"},
    {L, "SELECT * FROM t WITH (NOLOCK, )", "expected an identifier, found ) at bytes 30..31 [syntax]"},
    {L, "SELECT * FROM t WITH ORDINALITY",
     "expected `(` after `WITH` to open the table hint list, found ORDINALITY at bytes 21..31 [syntax]"},
    {L, "SELECT * FROM t TABLESAMPLE bernoulli 10",
     "expected `(` after `TABLESAMPLE` method, found 10 at bytes 38..40 [syntax]"},
    {L, "SELECT * FROM t USING SAMPLE bernoulli 5", "expected `(` after the sample method, found 5 at bytes 39..40 [syntax]"},
    {L, "SELECT * FROM t USING SAMPLE 50 ROWS (reservoir, x)",
     "expected a numeric sample size, found x at bytes 49..50 [syntax]"},
    // MATCH_RECOGNIZE
    {L, "SELECT * FROM t MATCH_RECOGNIZE (PATTERN ())", "expected an identifier, found ) at bytes 42..43 [syntax]"},
    {L, "SELECT * FROM t MATCH_RECOGNIZE (PATTERN (A{}))", "expected a repetition count, found } at bytes 44..45 [syntax]"},
    {L, "SELECT * FROM t MATCH_RECOGNIZE (PATTERN (A{,}))", "expected a repetition bound, found } at bytes 45..46 [syntax]"},
    {L, "SELECT * FROM t MATCH_RECOGNIZE (PATTERN (A{99999999999}))",
     "expected an integer repetition bound, found } at bytes 55..56 [syntax]"},
    {L, "SELECT * FROM t MATCH_RECOGNIZE (PATTERN (A**))", "expected an identifier, found * at bytes 44..45 [syntax]"},
    {L, "SELECT * FROM t MATCH_RECOGNIZE (AFTER MATCH SKIP TO b PATTERN (A))",
     "expected `LAST`, found b at bytes 53..54 [syntax]"},
    {L, "SELECT * FROM t MATCH_RECOGNIZE (PATTERN (A) SUBSET u (a))",
     "expected `=` in a SUBSET definition, found ( at bytes 54..55 [syntax]"},
    {L, "SELECT * FROM t MATCH_RECOGNIZE (PATTERN (A) x)",
     "expected `)` to close MATCH_RECOGNIZE, found x at bytes 45..46 [syntax]"},
    // PIVOT / UNPIVOT suffixes
    {L, "SELECT * FROM t UNPIVOT (v FOR n IN (a)", "expected `)` to close `UNPIVOT`, found end of input at bytes 39..39 [syntax]"},
    {L, "SELECT * FROM t UNPIVOT INCLUDE (v FOR n IN (a))", "expected `NULLS`, found ( at bytes 32..33 [syntax]"},
    // table functions
    {L, "SELECT * FROM ROWS FROM (f)", "expected `(` after a table function name, found ) at bytes 26..27 [syntax]"},
    {L, "SELECT * FROM ROWS FROM (select(1))", "expected a table function call, found select at bytes 25..31 [syntax]"},
    {L, "SELECT * FROM XMLTABLE('/r' PASSING BY d COLUMNS a text)",
     "expected `REF` or `VALUE` after `BY`, found d at bytes 39..40 [syntax]"},
    {L, "SELECT * FROM XMLTABLE('/r' PASSING d COLUMNS a int NULL NOT NULL)",
     "expected conflicting or redundant NULL / NOT NULL, found NOT at bytes 57..60 [syntax]"},
    {L, "SELECT * FROM JSON_TABLE(doc COLUMNS (a int))",
     "expected `,` before the JSON_TABLE path, found COLUMNS at bytes 29..36 [syntax]"},
    {L, "SELECT * FROM JSON_TABLE(doc, '$' COLUMNS ())", "expected an identifier, found ) at bytes 43..44 [syntax]"},
    {L, "SELECT * FROM JSON_TABLE(doc, '$' COLUMNS (NESTED PATH COLUMNS (a int)))",
     "expected a string-literal JSON_TABLE path, found COLUMNS at bytes 55..62 [syntax]"},
    {L, "SELECT * FROM OPENJSON(doc, p)", "expected a string-literal OPENJSON path, found p at bytes 28..29 [syntax]"},
    {L, "SELECT * FROM LATERAL OPENJSON(doc)",
     "expected a table function call after `LATERAL`, found OPENJSON at bytes 22..30 [syntax]"},
    {L, "SELECT * FROM OPENJSON(doc) WITH (c int AS x)", "expected `JSON`, found x at bytes 43..44 [syntax]"},
    {L, "SELECT * FROM VALUES (1)",
     "expected a table alias after a bare `FROM VALUES` row list, found end of input at bytes 24..24 [syntax]"},
    {L, "SELECT * FROM LATERAL TABLE(f(x))",
     "expected a table function call after `LATERAL`, found TABLE at bytes 22..27 [syntax]"},
    {L, "SELECT * FROM f(1) WITH x", "expected `ORDINALITY`, found x at bytes 24..25 [syntax]"},
    {L, "SELECT * FROM f(1) OVER (w)",
     "expected a plain table function: a function in FROM cannot carry an `OVER`, `FILTER`, or `WITHIN GROUP` "
     "clause, found f(1) OVER (w) at bytes 14..27 [syntax]"},
};

// Without this line the parameterized test would have no rows to run. `ValuesIn` takes the array's
// length from its type, so added rows are picked up with no count to maintain. Tests are numbered
// by position, as in `Table/FromErrors.Message/0`, so a row inserted in the middle renumbers those
// after it, and a filter that names an index then selects another case.
INSTANTIATE_TEST_SUITE_P(Table, FromErrors, ::testing::ValuesIn(kErrors));

}  // namespace
}  // namespace korvel::from_test
