// The keyword-syntax string functions (TRIM, POSITION, OVERLAY, SUBSTRING) and the forms
// built alike (CEIL/FLOOR ... TO, COLLATION FOR, MATCH ... AGAINST): node, shared id, rereads as calls.
#include <string>

#include "test_expr_harness.h"

namespace korvel::expr_test {
namespace {

// Each row is pure data: a string of SQL, the options to parse it under and the exact text the
// parser harness must give back. The two parameterized suites below pass their rows through
// `run_call_case` and compare the result as a string, so trees, errors and leftover input are all
// checked the same way. The members are filled by position and share the type `const char*`, so
// two swapped values still compile. They point at string literals, which outlive the tests; a
// pointer into a temporary `std::string` would dangle by the time the test body runs.
struct CallCase {
  // Only the text "shape" is tested for; whatever else stands here, "tree" included, takes the
  // JSON path. The choice must fit `expected`, because the two outputs are different notations for
  // the parse of one input.
  const char* mode;  // "tree": the written JSON; "shape": the sketch
  // A row can carry one setting only, so a dialect and a flag cannot be combined without extending
  // `run_call_case`. The same SQL is often listed under two settings to pin down where they
  // differ: `TRIM(s, 'x')` is an ordinary call under "lenient" but an error at the comma, bytes
  // 6..7, under "ansi".
  const char* setting;  // lenient, ansi, databricks, restricted, connect_by, select_item
  // Byte offsets in `expected` count from the first character of this text, so adding even one
  // space shifts every span after it. The raw literals use the delimiter `x`, which lets quotes
  // and parentheses appear unescaped; the text itself must not contain `)x"`, and wrapping it over
  // two source lines would put a newline into the SQL.
  const char* sql;
  // Three forms occur. A tree ends each node with `"@":"start-end#id"`, where the end is
  // exclusive: in `TRIM('x' FROM s)` the literal is `5-8`, covering bytes 5, 6 and 7. Input left
  // over after a complete expression adds `rest@` and an offset, as in `TRIM x`, where TRIM is
  // read as a column and `rest@5` points at the `x`. A failure is the message with its byte range
  // and `[syntax]`; at end of input the range is empty, such as `15..15`. Wording, ids and `sym`
  // numbers are all compared literally.
  const char* expected;
};

// Turns the row's setting into an `Options` value, then hands the SQL to `shape` or `run`. Parse
// failures come back as ordinary text beginning with `error:`, as the expected strings show, so
// the caller needs no separate path for rows that must be rejected. Nothing is kept between calls
// here: the options are built afresh for each row, so one row's dialect or flags cannot carry over
// to the next.
std::string run_call_case(const CallCase& c) {
  // The defaults are what "lenient" means in these rows, since no test below matches that word. A
  // change to the default dialect would therefore alter the results of all lenient rows.
  Options o;
  // Copied into a `std::string` so that the `==` tests below compare characters. On the raw `const
  // char*` they would compare addresses, and equal literals need not share one.
  const std::string s = c.setting;
  // The strict counterpart to the defaults. It removes shorthand that the lenient rows accept:
  // `TRIM(TRAILING s)` then lacks a required `FROM`, and `SUBSTRING(s FOR 3)` stops at `FOR`.
  // Standard spellings such as `TRIM(BOTH FROM s)` give the identical tree, ids included, under
  // both settings.
  if (s == "ansi") o.dialect = Dialect::Ansi;
  if (s == "databricks") o.dialect = Dialect::Databricks;
  // This and the next two lines assign on every call, so a flag is false unless its own name was
  // given, whatever its default. As `s` holds one word, at most one of the three is true, and the
  // dialect then stays at its default. The restricted row `POSITION(a IN b)` checks that `IN`
  // still separates the two operands with that flag set.
  o.restricted = s == "restricted";
  o.connect_by = s == "connect_by";
  o.select_item = s == "select_item";
  // `mode` is wrapped in a `std::string` for the same reason as `setting`: comparing two `const
  // char*` values would test addresses. Both branches receive the same options, so a row can move
  // between the two notations by changing its mode and its expected text, without touching how the
  // SQL is parsed.
  return std::string(c.mode) == "shape" ? shape(c.sql, o) : run(c.sql, o);
}

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as `CallCase`. Without it, a failing row would be reported as a dump of the struct's
// bytes, which here are just pointers. The output reads like `ansi: TRIM(s)`, enough to tell apart
// rows that share their SQL; the expected text is left out because `EXPECT_EQ` already prints both
// sides.
void PrintTo(const CallCase& c, std::ostream* os) { *os << c.setting << ": " << c.sql; }

// TRIM in the lenient and standard forms; a reread as a call keeps the ids of the first reading taken.
class TrimForms : public ::testing::TestWithParam<CallCase> {};
// `run_call_case` returns a `std::string`, so `EXPECT_EQ` compares text although `expected` is a
// pointer. The rows fix when TRIM is its own node: a side word, a `FROM` or both lead to `Trim`,
// while a bare `TRIM(s)` becomes a `Function` in both dialects. `from` records whether the keyword
// was written, since lenient `TRIM(TRAILING s)` has a source without it. Lenient also takes
// several sources and a leading `FROM`; ansi rejects both. `TRIM()` is an error even in lenient
// mode, unlike the empty calls in the other suite.
TEST_P(TrimForms, ParsesExactly) { EXPECT_EQ(run_call_case(GetParam()), GetParam().expected); }

// Without a name generator the rows are numbered by position, as in
// `Calls/TrimForms.ParsesExactly/0`, so a row inserted in the middle renames those after it. Ids
// show how often the input was read. For `TRIM(s)`, the first reading gives `s` ids 1 and 2;
// finding no `FROM`, the parser rereads from the start, so the name gets 3, `s` gets 4 and 5, its
// argument 6, the call 7 and the `Function` 8. The symbols show the same order: `s` is 895 and
// `TRIM`, met later, is 896. A parser that looked ahead instead would change these numbers.
INSTANTIATE_TEST_SUITE_P(
    Calls, TrimForms,
    ::testing::Values(
        CallCase{"tree", "lenient", R"x(TRIM(BOTH FROM s))x",
                 R"x({"StringFunc":{"string_func":{"Trim":{"side":"Both","trim_chars":null,"from":true,"sources":[{"Column":{"name":[{"sym":895,"quote":"None","@":"15-16#1"}],"@":"15-16#2"}}],"@":"0-17#3"}},"@":"0-17#3"}})x"},
        CallCase{"tree", "lenient", R"x(TRIM('x' FROM s))x",
                 R"x({"StringFunc":{"string_func":{"Trim":{"side":null,"trim_chars":{"Literal":{"literal":{"kind":"String","@":"5-8#1"},"@":"5-8#2"}},"from":true,"sources":[{"Column":{"name":[{"sym":895,"quote":"None","@":"14-15#3"}],"@":"14-15#4"}}],"@":"0-16#5"}},"@":"0-16#5"}})x"},
        CallCase{"tree", "lenient", R"x(TRIM(FROM s))x",
                 R"x({"StringFunc":{"string_func":{"Trim":{"side":null,"trim_chars":null,"from":true,"sources":[{"Column":{"name":[{"sym":895,"quote":"None","@":"10-11#1"}],"@":"10-11#2"}}],"@":"0-12#3"}},"@":"0-12#3"}})x"},
        CallCase{"tree", "ansi", R"x(TRIM(FROM s))x",
                 R"x(error: expected an expression, found FROM at bytes 5..9 [syntax])x"},
        CallCase{"tree", "lenient", R"x(TRIM(LEADING 'x' FROM a, b))x",
                 R"x({"StringFunc":{"string_func":{"Trim":{"side":"Leading","trim_chars":{"Literal":{"literal":{"kind":"String","@":"13-16#1"},"@":"13-16#2"}},"from":true,"sources":[{"Column":{"name":[{"sym":1,"quote":"None","@":"22-23#3"}],"@":"22-23#4"}},{"Column":{"name":[{"sym":895,"quote":"None","@":"25-26#5"}],"@":"25-26#6"}}],"@":"0-27#7"}},"@":"0-27#7"}})x"},
        CallCase{"tree", "ansi", R"x(TRIM(LEADING 'x' FROM a, b))x",
                 R"x(error: expected `)` to close `TRIM`, found , at bytes 23..24 [syntax])x"},
        CallCase{"tree", "ansi", R"x(TRIM(LEADING 'x' FROM a))x",
                 R"x({"StringFunc":{"string_func":{"Trim":{"side":"Leading","trim_chars":{"Literal":{"literal":{"kind":"String","@":"13-16#1"},"@":"13-16#2"}},"from":true,"sources":[{"Column":{"name":[{"sym":1,"quote":"None","@":"22-23#3"}],"@":"22-23#4"}}],"@":"0-24#5"}},"@":"0-24#5"}})x"},
        CallCase{"tree", "ansi", R"x(TRIM(BOTH FROM s))x",
                 R"x({"StringFunc":{"string_func":{"Trim":{"side":"Both","trim_chars":null,"from":true,"sources":[{"Column":{"name":[{"sym":895,"quote":"None","@":"15-16#1"}],"@":"15-16#2"}}],"@":"0-17#3"}},"@":"0-17#3"}})x"},
        CallCase{"tree", "ansi", R"x(TRIM('x' FROM s))x",
                 R"x({"StringFunc":{"string_func":{"Trim":{"side":null,"trim_chars":{"Literal":{"literal":{"kind":"String","@":"5-8#1"},"@":"5-8#2"}},"from":true,"sources":[{"Column":{"name":[{"sym":895,"quote":"None","@":"14-15#3"}],"@":"14-15#4"}}],"@":"0-16#5"}},"@":"0-16#5"}})x"},
        CallCase{"tree", "lenient", R"x(TRIM(TRAILING s))x",
                 R"x({"StringFunc":{"string_func":{"Trim":{"side":"Trailing","trim_chars":null,"from":false,"sources":[{"Column":{"name":[{"sym":895,"quote":"None","@":"14-15#1"}],"@":"14-15#2"}}],"@":"0-16#3"}},"@":"0-16#3"}})x"},
        CallCase{"tree", "ansi", R"x(TRIM(TRAILING s))x",
                 R"x(error: expected `FROM`, found ) at bytes 15..16 [syntax])x"},
        CallCase{"tree", "lenient", R"x(TRIM(BOTH a, b))x",
                 R"x({"StringFunc":{"string_func":{"Trim":{"side":"Both","trim_chars":null,"from":false,"sources":[{"Column":{"name":[{"sym":1,"quote":"None","@":"10-11#1"}],"@":"10-11#2"}},{"Column":{"name":[{"sym":895,"quote":"None","@":"13-14#3"}],"@":"13-14#4"}}],"@":"0-15#5"}},"@":"0-15#5"}})x"},
        CallCase{"tree", "lenient", R"x(TRIM(s, 'x'))x",
                 R"x({"Function":{"call":{"name":[{"sym":896,"quote":"None","@":"0-4#3"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":895,"quote":"None","@":"5-6#4"}],"@":"5-6#5"}},"@":"5-6#6"},{"name":null,"variadic":false,"syntax":"Positional","value":{"Literal":{"literal":{"kind":"String","@":"8-11#7"},"@":"8-11#8"}},"@":"8-11#9"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-12#10"},"@":"0-12#11"}})x"},
        CallCase{"tree", "ansi", R"x(TRIM(s, 'x'))x",
                 R"x(error: expected `FROM` after the `TRIM` operand, found , at bytes 6..7 [syntax])x"},
        CallCase{"tree", "lenient", R"x(TRIM(s))x",
                 R"x({"Function":{"call":{"name":[{"sym":896,"quote":"None","@":"0-4#3"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":895,"quote":"None","@":"5-6#4"}],"@":"5-6#5"}},"@":"5-6#6"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-7#7"},"@":"0-7#8"}})x"},
        CallCase{"tree", "ansi", R"x(TRIM(s))x",
                 R"x({"Function":{"call":{"name":[{"sym":896,"quote":"None","@":"0-4#3"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":895,"quote":"None","@":"5-6#4"}],"@":"5-6#5"}},"@":"5-6#6"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-7#7"},"@":"0-7#8"}})x"},
        CallCase{"tree", "lenient", R"x(TRIM())x",
                 R"x(error: expected an expression, found ) at bytes 5..6 [syntax])x"},
        CallCase{"tree", "lenient", R"x(TRIM('x' FROM s)x",
                 R"x(error: expected `)` to close `TRIM`, found end of input at bytes 15..15 [syntax])x"},
        CallCase{"tree", "lenient", R"x(TRIM x)x",
                 R"x({"Column":{"name":[{"sym":895,"quote":"None","@":"0-4#1"}],"@":"0-4#2"}} rest@5)x"}));

// POSITION, OVERLAY, SUBSTRING, CEIL/FLOOR TO, COLLATION FOR and MATCH ... AGAINST.
class OtherStringForms : public ::testing::TestWithParam<CallCase> {};
// The forms differ in how they treat input without their keyword. Lenient `OVERLAY`, `SUBSTRING`,
// `SUBSTR`, `CEIL` and `FLOOR` fall back to a plain call: `OVERLAY(a, b)` is read again after `a`
// took ids 1 and 2, so its name starts at 3, while `OVERLAY()` has no operand to read first and
// its name gets 1. `POSITION` has no such fallback, so `POSITION(a, b)` fails at the comma.
// `COLLATION FOR` needs its parenthesis before it is recognised: `COLLATION FOR x` is reported at
// `COLLATION` itself, bytes 0..9.
TEST_P(OtherStringForms, ParsesExactly) { EXPECT_EQ(run_call_case(GetParam()), GetParam().expected); }

// Ids follow the order of the source, not of the fields: in `SUBSTRING(s FOR 3 FROM 2)` the count
// has ids 3 and 4 and the start 5 and 6, though `start` is written first. Some operands stop
// early: `POSITION('a' IN s OR t)` fails at `OR`, and the `AGAINST` operand accepts `||` but not
// `=`. A following `IN` or `WITH` can thus open the search modifier, whose words match in any
// case, as `WITH query expansion` shows. `CeilTo` keeps a `spelling` because CEIL and CEILING
// share that node; `FloorTo` needs none. The `TO` field is a bare identifier with one id, not a
// column with two.
INSTANTIATE_TEST_SUITE_P(
    Calls, OtherStringForms,
    ::testing::Values(
        CallCase{"tree", "lenient", R"x(POSITION())x",
                 R"x(error: expected an expression, found ) at bytes 9..10 [syntax])x"},
        CallCase{"tree", "lenient", R"x(POSITION('a' IN s))x",
                 R"x({"StringFunc":{"string_func":{"Position":{"substr":{"Literal":{"literal":{"kind":"String","@":"9-12#1"},"@":"9-12#2"}},"string":{"Column":{"name":[{"sym":895,"quote":"None","@":"16-17#3"}],"@":"16-17#4"}},"@":"0-18#5"}},"@":"0-18#5"}})x"},
        CallCase{"tree", "ansi", R"x(POSITION('a' IN s))x",
                 R"x({"StringFunc":{"string_func":{"Position":{"substr":{"Literal":{"literal":{"kind":"String","@":"9-12#1"},"@":"9-12#2"}},"string":{"Column":{"name":[{"sym":895,"quote":"None","@":"16-17#3"}],"@":"16-17#4"}},"@":"0-18#5"}},"@":"0-18#5"}})x"},
        CallCase{"tree", "lenient", R"x(POSITION('a' IN s OR t))x",
                 R"x(error: expected `)` to close `POSITION`, found OR at bytes 18..20 [syntax])x"},
        CallCase{"tree", "lenient", R"x(POSITION(a, b))x",
                 R"x(error: expected `IN`, found , at bytes 10..11 [syntax])x"},
        CallCase{"tree", "restricted", R"x(POSITION(a IN b))x",
                 R"x({"StringFunc":{"string_func":{"Position":{"substr":{"Column":{"name":[{"sym":1,"quote":"None","@":"9-10#1"}],"@":"9-10#2"}},"string":{"Column":{"name":[{"sym":895,"quote":"None","@":"14-15#3"}],"@":"14-15#4"}},"@":"0-16#5"}},"@":"0-16#5"}})x"},
        CallCase{"tree", "lenient", R"x(OVERLAY())x",
                 R"x({"Function":{"call":{"name":[{"sym":895,"quote":"None","@":"0-7#1"}],"quantifier":null,"args":[],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-9#2"},"@":"0-9#3"}})x"},
        CallCase{"tree", "ansi", R"x(OVERLAY())x",
                 R"x(error: expected an expression, found ) at bytes 8..9 [syntax])x"},
        CallCase{"tree", "lenient", R"x(OVERLAY(a, b))x",
                 R"x({"Function":{"call":{"name":[{"sym":895,"quote":"None","@":"0-7#3"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":1,"quote":"None","@":"8-9#4"}],"@":"8-9#5"}},"@":"8-9#6"},{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":896,"quote":"None","@":"11-12#7"}],"@":"11-12#8"}},"@":"11-12#9"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-13#10"},"@":"0-13#11"}})x"},
        CallCase{"tree", "ansi", R"x(OVERLAY(a, b))x",
                 R"x(error: expected `PLACING` after the `OVERLAY` target, found , at bytes 9..10 [syntax])x"},
        CallCase{"tree", "lenient", R"x(OVERLAY(a PLACING b FROM 2))x",
                 R"x({"StringFunc":{"string_func":{"Overlay":{"target":{"Column":{"name":[{"sym":1,"quote":"None","@":"8-9#1"}],"@":"8-9#2"}},"replacement":{"Column":{"name":[{"sym":895,"quote":"None","@":"18-19#3"}],"@":"18-19#4"}},"start":{"Literal":{"literal":{"kind":"Integer","@":"25-26#5"},"@":"25-26#6"}},"count":null,"@":"0-27#7"}},"@":"0-27#7"}})x"},
        CallCase{"tree", "ansi", R"x(OVERLAY(a PLACING b FROM 2 FOR 3))x",
                 R"x({"StringFunc":{"string_func":{"Overlay":{"target":{"Column":{"name":[{"sym":1,"quote":"None","@":"8-9#1"}],"@":"8-9#2"}},"replacement":{"Column":{"name":[{"sym":895,"quote":"None","@":"18-19#3"}],"@":"18-19#4"}},"start":{"Literal":{"literal":{"kind":"Integer","@":"25-26#5"},"@":"25-26#6"}},"count":{"Literal":{"literal":{"kind":"Integer","@":"31-32#7"},"@":"31-32#8"}},"@":"0-33#9"}},"@":"0-33#9"}})x"},
        CallCase{"tree", "lenient", R"x(OVERLAY(a PLACING b 2))x",
                 R"x(error: expected `FROM`, found 2 at bytes 20..21 [syntax])x"},
        CallCase{"tree", "lenient", R"x(SUBSTRING(s FOR 3 FROM 2))x",
                 R"x({"StringFunc":{"string_func":{"Substring":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"10-11#1"}],"@":"10-11#2"}},"start":{"Literal":{"literal":{"kind":"Integer","@":"23-24#5"},"@":"23-24#6"}},"count":{"Literal":{"literal":{"kind":"Integer","@":"16-17#3"},"@":"16-17#4"}},"@":"0-25#7"}},"@":"0-25#7"}})x"},
        CallCase{"tree", "lenient", R"x(SUBSTRING(s FROM 2 FOR 3))x",
                 R"x({"StringFunc":{"string_func":{"Substring":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"10-11#1"}],"@":"10-11#2"}},"start":{"Literal":{"literal":{"kind":"Integer","@":"17-18#3"},"@":"17-18#4"}},"count":{"Literal":{"literal":{"kind":"Integer","@":"23-24#5"},"@":"23-24#6"}},"@":"0-25#7"}},"@":"0-25#7"}})x"},
        CallCase{"tree", "lenient", R"x(SUBSTRING(s FOR 3))x",
                 R"x({"StringFunc":{"string_func":{"Substring":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"10-11#1"}],"@":"10-11#2"}},"start":null,"count":{"Literal":{"literal":{"kind":"Integer","@":"16-17#3"},"@":"16-17#4"}},"@":"0-18#5"}},"@":"0-18#5"}})x"},
        CallCase{"tree", "ansi", R"x(SUBSTRING(s FOR 3))x",
                 R"x(error: expected `)` to close the function call, found FOR at bytes 12..15 [syntax])x"},
        CallCase{"tree", "ansi", R"x(SUBSTRING(s FROM 2 FOR 3))x",
                 R"x({"StringFunc":{"string_func":{"Substring":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"10-11#1"}],"@":"10-11#2"}},"start":{"Literal":{"literal":{"kind":"Integer","@":"17-18#3"},"@":"17-18#4"}},"count":{"Literal":{"literal":{"kind":"Integer","@":"23-24#5"},"@":"23-24#6"}},"@":"0-25#7"}},"@":"0-25#7"}})x"},
        CallCase{"tree", "lenient", R"x(SUBSTRING(s SIMILAR p))x",
                 R"x(error: expected `ESCAPE`, found ) at bytes 21..22 [syntax])x"},
        CallCase{"tree", "lenient", R"x(SUBSTRING(s SIMILAR p ESCAPE e))x",
                 R"x({"StringFunc":{"string_func":{"SubstringSimilar":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"10-11#1"}],"@":"10-11#2"}},"pattern":{"Column":{"name":[{"sym":534,"quote":"None","@":"20-21#3"}],"@":"20-21#4"}},"escape":{"Column":{"name":[{"sym":896,"quote":"None","@":"29-30#5"}],"@":"29-30#6"}},"@":"0-31#7"}},"@":"0-31#7"}})x"},
        CallCase{"tree", "ansi", R"x(SUBSTRING(s SIMILAR p ESCAPE e))x",
                 R"x(error: expected `)` to close the function call, found SIMILAR at bytes 12..19 [syntax])x"},
        CallCase{"tree", "lenient", R"x(substr(s FROM 2))x",
                 R"x({"StringFunc":{"string_func":{"Substring":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"7-8#1"}],"@":"7-8#2"}},"start":{"Literal":{"literal":{"kind":"Integer","@":"14-15#3"},"@":"14-15#4"}},"count":null,"@":"0-16#5"}},"@":"0-16#5"}})x"},
        CallCase{"tree", "lenient", R"x(SUBSTR(s, 2))x",
                 R"x({"Function":{"call":{"name":[{"sym":896,"quote":"None","@":"0-6#3"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":895,"quote":"None","@":"7-8#4"}],"@":"7-8#5"}},"@":"7-8#6"},{"name":null,"variadic":false,"syntax":"Positional","value":{"Literal":{"literal":{"kind":"Integer","@":"10-11#7"},"@":"10-11#8"}},"@":"10-11#9"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-12#10"},"@":"0-12#11"}})x"},
        CallCase{"tree", "ansi", R"x(substr(s FROM 2))x",
                 R"x(error: expected `)` to close the function call, found FROM at bytes 9..13 [syntax])x"},
        CallCase{"tree", "lenient", R"x(SUBSTRING(s, 2, 3))x",
                 R"x({"Function":{"call":{"name":[{"sym":896,"quote":"None","@":"0-9#3"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":895,"quote":"None","@":"10-11#4"}],"@":"10-11#5"}},"@":"10-11#6"},{"name":null,"variadic":false,"syntax":"Positional","value":{"Literal":{"literal":{"kind":"Integer","@":"13-14#7"},"@":"13-14#8"}},"@":"13-14#9"},{"name":null,"variadic":false,"syntax":"Positional","value":{"Literal":{"literal":{"kind":"Integer","@":"16-17#10"},"@":"16-17#11"}},"@":"16-17#12"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-18#13"},"@":"0-18#14"}})x"},
        CallCase{"tree", "lenient", R"x(SUBSTRING())x",
                 R"x({"Function":{"call":{"name":[{"sym":895,"quote":"None","@":"0-9#1"}],"quantifier":null,"args":[],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-11#2"},"@":"0-11#3"}})x"},
        CallCase{"tree", "lenient", R"x(SUBSTRING(s FROM 2)x",
                 R"x(error: expected `)` to close `SUBSTRING`, found end of input at bytes 18..18 [syntax])x"},
        CallCase{"tree", "lenient", R"x(CEIL(ts TO day))x",
                 R"x({"StringFunc":{"string_func":{"CeilTo":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"5-7#1"}],"@":"5-7#2"}},"field":{"sym":168,"quote":"None","@":"11-14#3"},"spelling":"Ceil","@":"0-15#4"}},"@":"0-15#4"}})x"},
        CallCase{"tree", "lenient", R"x(CEILING(ts TO day))x",
                 R"x({"StringFunc":{"string_func":{"CeilTo":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"8-10#1"}],"@":"8-10#2"}},"field":{"sym":168,"quote":"None","@":"14-17#3"},"spelling":"Ceiling","@":"0-18#4"}},"@":"0-18#4"}})x"},
        CallCase{"tree", "lenient", R"x(FLOOR(ts TO day))x",
                 R"x({"StringFunc":{"string_func":{"FloorTo":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"6-8#1"}],"@":"6-8#2"}},"field":{"sym":168,"quote":"None","@":"12-15#3"},"@":"0-16#4"}},"@":"0-16#4"}})x"},
        CallCase{"tree", "lenient", R"x(CEIL(x))x",
                 R"x({"Function":{"call":{"name":[{"sym":896,"quote":"None","@":"0-4#3"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":895,"quote":"None","@":"5-6#4"}],"@":"5-6#5"}},"@":"5-6#6"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-7#7"},"@":"0-7#8"}})x"},
        CallCase{"tree", "lenient", R"x(CEIL())x",
                 R"x({"Function":{"call":{"name":[{"sym":895,"quote":"None","@":"0-4#1"}],"quantifier":null,"args":[],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-6#2"},"@":"0-6#3"}})x"},
        CallCase{"tree", "lenient", R"x(FLOOR(x, 2))x",
                 R"x({"Function":{"call":{"name":[{"sym":896,"quote":"None","@":"0-5#3"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":895,"quote":"None","@":"6-7#4"}],"@":"6-7#5"}},"@":"6-7#6"},{"name":null,"variadic":false,"syntax":"Positional","value":{"Literal":{"literal":{"kind":"Integer","@":"9-10#7"},"@":"9-10#8"}},"@":"9-10#9"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-11#10"},"@":"0-11#11"}})x"},
        CallCase{"tree", "lenient", R"x(CEIL(x TO))x",
                 R"x(error: expected an identifier, found ) at bytes 9..10 [syntax])x"},
        CallCase{"tree", "lenient", R"x(FLOOR(x TO day)x",
                 R"x(error: expected `)` to close `FLOOR`, found end of input at bytes 14..14 [syntax])x"},
        CallCase{"tree", "lenient", R"x(COLLATION FOR ('a'))x",
                 R"x({"StringFunc":{"string_func":{"CollationFor":{"expr":{"Literal":{"literal":{"kind":"String","@":"15-18#1"},"@":"15-18#2"}},"@":"0-19#3"}},"@":"0-19#3"}})x"},
        CallCase{"tree", "lenient", R"x(COLLATION FOR (x)x",
                 R"x(error: expected `)` to close `COLLATION FOR`, found end of input at bytes 16..16 [syntax])x"},
        CallCase{"tree", "lenient", R"x(COLLATION FOR x)x",
                 R"x(error: expected an expression, found COLLATION at bytes 0..9 [syntax])x"},
        CallCase{"tree", "lenient", R"x(MATCH (a, t.b) AGAINST ('x'))x",
                 R"x({"StringFunc":{"string_func":{"MatchAgainst":{"columns":[{"Column":{"name":[{"sym":1,"quote":"None","@":"7-8#1"}],"@":"7-8#2"}},{"Column":{"name":[{"sym":758,"quote":"None","@":"10-11#3"},{"sym":895,"quote":"None","@":"12-13#4"}],"@":"10-13#5"}}],"against":{"Literal":{"literal":{"kind":"String","@":"24-27#6"},"@":"24-27#7"}},"modifier":null,"@":"0-28#8"}},"@":"0-28#8"}})x"},
        CallCase{"tree", "lenient", R"x(MATCH (a) AGAINST ('x' IN BOOLEAN MODE))x",
                 R"x({"StringFunc":{"string_func":{"MatchAgainst":{"columns":[{"Column":{"name":[{"sym":1,"quote":"None","@":"7-8#1"}],"@":"7-8#2"}}],"against":{"Literal":{"literal":{"kind":"String","@":"19-22#3"},"@":"19-22#4"}},"modifier":"Boolean","@":"0-39#5"}},"@":"0-39#5"}})x"},
        CallCase{"tree", "lenient", R"x(MATCH (a) AGAINST ('x' IN NATURAL LANGUAGE MODE))x",
                 R"x({"StringFunc":{"string_func":{"MatchAgainst":{"columns":[{"Column":{"name":[{"sym":1,"quote":"None","@":"7-8#1"}],"@":"7-8#2"}}],"against":{"Literal":{"literal":{"kind":"String","@":"19-22#3"},"@":"19-22#4"}},"modifier":"NaturalLanguage","@":"0-48#5"}},"@":"0-48#5"}})x"},
        CallCase{"tree", "lenient", R"x(MATCH (a) AGAINST ('x' IN NATURAL LANGUAGE MODE WITH query expansion))x",
                 R"x({"StringFunc":{"string_func":{"MatchAgainst":{"columns":[{"Column":{"name":[{"sym":1,"quote":"None","@":"7-8#1"}],"@":"7-8#2"}}],"against":{"Literal":{"literal":{"kind":"String","@":"19-22#3"},"@":"19-22#4"}},"modifier":"NaturalLanguageQueryExpansion","@":"0-69#5"}},"@":"0-69#5"}})x"},
        CallCase{"tree", "lenient", R"x(MATCH (a) AGAINST ('x' WITH QUERY EXPANSION))x",
                 R"x({"StringFunc":{"string_func":{"MatchAgainst":{"columns":[{"Column":{"name":[{"sym":1,"quote":"None","@":"7-8#1"}],"@":"7-8#2"}}],"against":{"Literal":{"literal":{"kind":"String","@":"19-22#3"},"@":"19-22#4"}},"modifier":"QueryExpansion","@":"0-44#5"}},"@":"0-44#5"}})x"},
        CallCase{"tree", "lenient", R"x(MATCH (a) AGAINST ('x' IN FOO MODE))x",
                 R"x(error: expected `NATURAL`, found FOO at bytes 26..29 [syntax])x"},
        CallCase{"tree", "lenient", R"x(MATCH (a) AGAINST ('x' IN BOOLEAN))x",
                 R"x(error: expected `MODE`, found ) at bytes 33..34 [syntax])x"},
        CallCase{"tree", "lenient", R"x(MATCH (a) AGAINST ('x' WITH QUERY))x",
                 R"x(error: expected `EXPANSION`, found ) at bytes 33..34 [syntax])x"},
        CallCase{"tree", "lenient", R"x(MATCH (a) AGAINST ('x' = 'y'))x",
                 R"x(error: expected `)` to close `AGAINST`, found = at bytes 23..24 [syntax])x"},
        CallCase{"tree", "lenient", R"x(MATCH (a) AGAINST ('x' || 'y'))x",
                 R"x({"StringFunc":{"string_func":{"MatchAgainst":{"columns":[{"Column":{"name":[{"sym":1,"quote":"None","@":"7-8#1"}],"@":"7-8#2"}}],"against":{"BinaryOp":{"left":{"Literal":{"literal":{"kind":"String","@":"19-22#3"},"@":"19-22#4"}},"op":"StringConcat","right":{"Literal":{"literal":{"kind":"String","@":"26-29#5"},"@":"26-29#6"}},"@":"19-29#7"}},"modifier":null,"@":"0-30#8"}},"@":"0-30#8"}})x"},
        CallCase{"tree", "lenient", R"x(MATCH (a) (b))x",
                 R"x(error: expected `AGAINST`, found ( at bytes 10..11 [syntax])x"},
        CallCase{"tree", "lenient", R"x(MATCH () AGAINST ('x'))x",
                 R"x(error: expected an identifier, found ) at bytes 7..8 [syntax])x"},
        CallCase{"tree", "lenient", R"x(MATCH (a AGAINST ('x'))x",
                 R"x(error: expected `)` to close the `MATCH` column list, found AGAINST at bytes 9..16 [syntax])x"},
        CallCase{"tree", "lenient", R"x(MATCH (a) AGAINST 'x')x",
                 R"x(error: expected `(` after `AGAINST`, found 'x' at bytes 18..21 [syntax])x"}));

}  // namespace
}  // namespace korvel::expr_test
