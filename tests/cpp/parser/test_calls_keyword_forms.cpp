// Keyword-led expressions: the dispatch of the lenient and standard forms, niladic
// special functions, CASE, CAST, CONVERT, EXTRACT, EXISTS, the checked calls and COLUMNS.
#include <string>

#include "test_calls_harness.h"

namespace korvel::expr_test {
namespace {

// Which form reads a keyword, in lenient and in ansi.
class KeywordDispatch : public ::testing::TestWithParam<CallCase> {};
// The parser's answer comes back from run_call_case as one string, so trees, errors and half-read
// input share this single comparison, character by character. In a tree, "@" holds the start byte,
// the end byte (exclusive) and the node id: CURRENT_TIMESTAMP(3) is 20 bytes long and gives
// 0-20#1. A trailing rest@N means reading stopped with text left over from byte N. An error row
// names what was wanted, what was found and its byte range, so rewording a parser message or
// changing the order in which nodes take ids breaks rows even when the same SQL is accepted.
TEST_P(KeywordDispatch, ParsesExactly) { EXPECT_EQ(run_call_case(GetParam()), GetParam().expected); }

// A keyword's meaning can hang on the next token. After CURRENT_TIME a "(" commits to a precision,
// so "()" is an error at the ")", while CURRENT_DATE takes no precision and stops with rest@12.
// CURRENT_SCHEMA is a special function when bare and an ordinary call with parentheses. A
// precision must fit in 32 unsigned bits: 99999999999 is above 4294967295 and is refused at its
// bytes 15..26. The setting matters: UTC_DATE and ROW(1, 2) are special in lenient but a plain
// column and a plain call in ansi, and PRIOR is an operator under connect_by but a column in
// lenient.
INSTANTIATE_TEST_SUITE_P(
    Calls, KeywordDispatch,
    ::testing::Values(
        CallCase{"tree", "lenient", R"x(CURRENT_TIMESTAMP(3))x",
                 R"x({"SpecialFunction":{"keyword":"CurrentTimestamp","precision":3,"@":"0-20#1"}})x"},
        CallCase{"tree", "lenient", R"x(CURRENT_TIMESTAMP)x",
                 R"x({"SpecialFunction":{"keyword":"CurrentTimestamp","precision":null,"@":"0-17#1"}})x"},
        CallCase{"tree", "lenient", R"x(CURRENT_DATE(3))x",
                 R"x({"SpecialFunction":{"keyword":"CurrentDate","precision":null,"@":"0-12#1"}} rest@12)x"},
        CallCase{"tree", "lenient", R"x(CURRENT_TIME())x",
                 R"x(error: expected an unsigned integer type modifier, found ) at bytes 13..14 [syntax])x"},
        CallCase{"tree", "lenient", R"x(CURRENT_TIME(3)x",
                 R"x(error: expected `)` to close the special-function precision, found end of input at bytes 14..14 [syntax])x"},
        CallCase{"tree", "lenient", R"x(LOCALTIMESTAMP(99999999999))x",
                 R"x(error: expected a u32 type modifier, found out-of-range type modifier 99999999999 at bytes 15..26 [syntax])x"},
        CallCase{"tree", "lenient", R"x(CURRENT_SCHEMA())x",
                 R"x({"Function":{"call":{"name":[{"sym":"CURRENT_SCHEMA","quote":"None","@":"0-14#1"}],"quantifier":null,"args":[],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-16#2"},"@":"0-16#3"}})x"},
        CallCase{"tree", "lenient", R"x(CURRENT_SCHEMA)x",
                 R"x({"SpecialFunction":{"keyword":"CurrentSchema","precision":null,"@":"0-14#1"}})x"},
        CallCase{"tree", "lenient", R"x(UTC_DATE)x",
                 R"x({"SpecialFunction":{"keyword":"UtcDate","precision":null,"@":"0-8#1"}})x"},
        CallCase{"tree", "ansi", R"x(UTC_DATE)x",
                 R"x({"Column":{"name":[{"sym":"UTC_DATE","quote":"None","@":"0-8#1"}],"@":"0-8#2"}})x"},
        CallCase{"tree", "lenient", R"x(UTC_TIMESTAMP(6))x",
                 R"x({"SpecialFunction":{"keyword":"UtcTimestamp","precision":6,"@":"0-16#1"}})x"},
        CallCase{"tree", "ansi", R"x(CURRENT_USER)x",
                 R"x({"SpecialFunction":{"keyword":"CurrentUser","precision":null,"@":"0-12#1"}})x"},
        CallCase{"tree", "lenient", R"x(USER)x",
                 R"x({"SpecialFunction":{"keyword":"User","precision":null,"@":"0-4#1"}})x"},
        CallCase{"tree", "ansi", R"x(CURRENT_TIME(2))x",
                 R"x({"SpecialFunction":{"keyword":"CurrentTime","precision":2,"@":"0-15#1"}})x"},
        CallCase{"tree", "lenient", R"x(trim)x",
                 R"x({"Column":{"name":[{"sym":"trim","quote":"None","@":"0-4#1"}],"@":"0-4#2"}})x"},
        CallCase{"tree", "lenient", R"x(COLLATION (x))x",
                 R"x({"Function":{"call":{"name":[{"sym":"COLLATION","quote":"None","@":"0-9#1"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"x","quote":"None","@":"11-12#2"}],"@":"11-12#3"}},"@":"11-12#4"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-13#5"},"@":"0-13#6"}})x"},
        CallCase{"tree", "connect_by", R"x(PRIOR x)x",
                 R"x({"UnaryOp":{"op":"Prior","expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"6-7#1"}],"@":"6-7#2"}},"@":"0-7#3"}})x"},
        CallCase{"tree", "lenient", R"x(PRIOR x)x",
                 R"x({"Column":{"name":[{"sym":"PRIOR","quote":"None","@":"0-5#1"}],"@":"0-5#2"}} rest@6)x"},
        CallCase{"tree", "lenient", R"x(VALUES(col))x",
                 R"x({"Function":{"call":{"name":[{"sym":"VALUES","quote":"None","@":"0-6#1"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"col","quote":"None","@":"7-10#2"}],"@":"7-10#3"}},"@":"7-10#4"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-11#5"},"@":"0-11#6"}})x"},
        CallCase{"tree", "lenient", R"x(VALUES)x",
                 R"x({"Column":{"name":[{"sym":"VALUES","quote":"None","@":"0-6#1"}],"@":"0-6#2"}})x"},
        CallCase{"tree", "ansi", R"x(ROW(1, 2))x",
                 R"x({"Function":{"call":{"name":[{"sym":"ROW","quote":"None","@":"0-3#1"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Literal":{"literal":{"kind":"Integer","@":"4-5#2"},"@":"4-5#3"}},"@":"4-5#4"},{"name":null,"variadic":false,"syntax":"Positional","value":{"Literal":{"literal":{"kind":"Integer","@":"7-8#5"},"@":"7-8#6"}},"@":"7-8#7"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-9#8"},"@":"0-9#9"}})x"},
        CallCase{"tree", "lenient", R"x(ROW(1, 2))x",
                 R"x({"Row":{"row":{"fields":[{"Literal":{"literal":{"kind":"Integer","@":"4-5#1"},"@":"4-5#2"}},{"Literal":{"literal":{"kind":"Integer","@":"7-8#3"},"@":"7-8#4"}}],"explicit":true,"@":"0-9#5"},"@":"0-9#6"}})x"},
        CallCase{"tree", "lenient", R"x(TRUE)x",
                 R"x({"Literal":{"literal":{"kind":{"Boolean":true},"@":"0-4#1"},"@":"0-4#2"}})x"},
        CallCase{"tree", "ansi", R"x(NULL)x",
                 R"x({"Literal":{"literal":{"kind":"Null","@":"0-4#1"},"@":"0-4#2"}})x"},
        CallCase{"tree", "ansi", R"x(CEIL(x TO day))x",
                 R"x(error: expected `)` to close the function call, found TO at bytes 7..9 [syntax])x"},
        CallCase{"tree", "ansi", R"x(CONVERT(x USING utf8))x",
                 R"x(error: expected `)` to close the function call, found USING at bytes 10..15 [syntax])x"},
        CallCase{"tree", "ansi", R"x(COLLATION FOR (x))x",
                 R"x(error: expected an expression, found COLLATION at bytes 0..9 [syntax])x"},
        CallCase{"tree", "ansi", R"x(JSON_ARRAY(1))x",
                 R"x({"Function":{"call":{"name":[{"sym":"JSON_ARRAY","quote":"None","@":"0-10#1"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Literal":{"literal":{"kind":"Integer","@":"11-12#2"},"@":"11-12#3"}},"@":"11-12#4"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-13#5"},"@":"0-13#6"}})x"},
        CallCase{"tree", "ansi", R"x(XMLCONCAT(a, b))x",
                 R"x({"Function":{"call":{"name":[{"sym":"XMLCONCAT","quote":"None","@":"0-9#1"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"a","quote":"None","@":"10-11#2"}],"@":"10-11#3"}},"@":"10-11#4"},{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"b","quote":"None","@":"13-14#5"}],"@":"13-14#6"}},"@":"13-14#7"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-15#8"},"@":"0-15#9"}})x"},
        CallCase{"tree", "ansi", R"x(COLUMNS(*))x",
                 R"x({"Function":{"call":{"name":[{"sym":"COLUMNS","quote":"None","@":"0-7#1"}],"quantifier":null,"args":[],"wildcard":true,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-10#2"},"@":"0-10#3"}})x"}));

// CASE, CAST, TRY_CAST, CONVERT and EXTRACT.
class CaseCastConvertExtract : public ::testing::TestWithParam<CallCase> {};
// Children take their ids before the node that holds them, so the expected ids follow the reading
// order. For CASE WHEN a THEN 1 END the condition takes 1 and 2, the result 3 and 4, the WHEN
// clause 5, then the CASE record 6 and its expression 7. The clause spans 5-18, from WHEN to the
// end of its result, while the record and the expression both span 0-22. CONVERT with USING
// differs: its record and its expression share one id, #4 for CONVERT(x USING utf8). Giving that
// record an id of its own would shift the expression and whatever encloses it.
TEST_P(CaseCastConvertExtract, ParsesExactly) { EXPECT_EQ(run_call_case(GetParam()), GetParam().expected); }

// A missing "(" is treated differently by keyword: CAST reports an error, but TRY_CAST, CONVERT
// and extract become plain column names, with rest@9 for TRY_CAST x. CONVERT(x) does not fall back
// to an ordinary call; it asks for a comma or USING. The USING name may be quoted and may be
// binary, but not select. A quoted EXTRACT field is accepted in lenient and refused in ansi. The
// restricted row shows that AND is still read inside a WHEN condition. When input ends early the
// error range is empty: 18..18 for the 18-byte text that lacks END.
INSTANTIATE_TEST_SUITE_P(
    Calls, CaseCastConvertExtract,
    ::testing::Values(
        CallCase{"tree", "lenient", R"x(CASE WHEN a THEN 1 END)x",
                 R"x({"Case":{"case":{"operand":null,"when_clauses":[{"condition":{"Column":{"name":[{"sym":"a","quote":"None","@":"10-11#1"}],"@":"10-11#2"}},"result":{"Literal":{"literal":{"kind":"Integer","@":"17-18#3"},"@":"17-18#4"}},"@":"5-18#5"}],"else_result":null,"@":"0-22#6"},"@":"0-22#7"}})x"},
        CallCase{"tree", "lenient", R"x(CASE x WHEN 1 THEN 'a' WHEN 2 THEN 'b' ELSE 'c' END)x",
                 R"x({"Case":{"case":{"operand":{"Column":{"name":[{"sym":"x","quote":"None","@":"5-6#1"}],"@":"5-6#2"}},"when_clauses":[{"condition":{"Literal":{"literal":{"kind":"Integer","@":"12-13#3"},"@":"12-13#4"}},"result":{"Literal":{"literal":{"kind":"String","@":"19-22#5"},"@":"19-22#6"}},"@":"7-22#7"},{"condition":{"Literal":{"literal":{"kind":"Integer","@":"28-29#8"},"@":"28-29#9"}},"result":{"Literal":{"literal":{"kind":"String","@":"35-38#10"},"@":"35-38#11"}},"@":"23-38#12"}],"else_result":{"Literal":{"literal":{"kind":"String","@":"44-47#13"},"@":"44-47#14"}},"@":"0-51#15"},"@":"0-51#16"}})x"},
        CallCase{"tree", "lenient", R"x(CASE x END)x",
                 R"x(error: expected `WHEN` after `CASE`, found END at bytes 7..10 [syntax])x"},
        CallCase{"tree", "lenient", R"x(CASE WHEN a 1 END)x",
                 R"x(error: expected `THEN`, found 1 at bytes 12..13 [syntax])x"},
        CallCase{"tree", "lenient", R"x(CASE WHEN a THEN 1)x",
                 R"x(error: expected `END`, found end of input at bytes 18..18 [syntax])x"},
        CallCase{"tree", "restricted", R"x(CASE WHEN a AND b THEN 1 END)x",
                 R"x({"Case":{"case":{"operand":null,"when_clauses":[{"condition":{"BinaryOp":{"left":{"Column":{"name":[{"sym":"a","quote":"None","@":"10-11#1"}],"@":"10-11#2"}},"op":"And","right":{"Column":{"name":[{"sym":"b","quote":"None","@":"16-17#3"}],"@":"16-17#4"}},"@":"10-17#5"}},"result":{"Literal":{"literal":{"kind":"Integer","@":"23-24#6"},"@":"23-24#7"}},"@":"5-24#8"}],"else_result":null,"@":"0-28#9"},"@":"0-28#10"}})x"},
        CallCase{"tree", "lenient", R"x(CASE WHEN a THEN b END)x",
                 R"x({"Case":{"case":{"operand":null,"when_clauses":[{"condition":{"Column":{"name":[{"sym":"a","quote":"None","@":"10-11#1"}],"@":"10-11#2"}},"result":{"Column":{"name":[{"sym":"b","quote":"None","@":"17-18#3"}],"@":"17-18#4"}},"@":"5-18#5"}],"else_result":null,"@":"0-22#6"},"@":"0-22#7"}})x"},
        CallCase{"tree", "ansi", R"x(CASE WHEN a THEN b ELSE c END)x",
                 R"x({"Case":{"case":{"operand":null,"when_clauses":[{"condition":{"Column":{"name":[{"sym":"a","quote":"None","@":"10-11#1"}],"@":"10-11#2"}},"result":{"Column":{"name":[{"sym":"b","quote":"None","@":"17-18#3"}],"@":"17-18#4"}},"@":"5-18#5"}],"else_result":{"Column":{"name":[{"sym":"c","quote":"None","@":"24-25#6"}],"@":"24-25#7"}},"@":"0-29#8"},"@":"0-29#9"}})x"},
        CallCase{"tree", "lenient", R"x(CAST x AS INT)x",
                 R"x(error: expected `(` after the cast keyword, found x at bytes 5..6 [syntax])x"},
        CallCase{"tree", "lenient", R"x(CAST(x INT))x",
                 R"x(error: expected `AS`, found INT at bytes 7..10 [syntax])x"},
        CallCase{"tree", "lenient", R"x(TRY_CAST x)x",
                 R"x({"Column":{"name":[{"sym":"TRY_CAST","quote":"None","@":"0-8#1"}],"@":"0-8#2"}} rest@9)x"},
        CallCase{"tree", "lenient", R"x(CONVERT(x USING utf8))x",
                 R"x({"StringFunc":{"string_func":{"ConvertUsing":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"8-9#1"}],"@":"8-9#2"}},"charset":{"sym":"utf8","quote":"None","@":"16-20#3"},"@":"0-21#4"}},"@":"0-21#4"}})x"},
        CallCase{"tree", "lenient", R"x(CONVERT(x USING binary))x",
                 R"x({"StringFunc":{"string_func":{"ConvertUsing":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"8-9#1"}],"@":"8-9#2"}},"charset":{"sym":"binary","quote":"None","@":"16-22#3"},"@":"0-23#4"}},"@":"0-23#4"}})x"},
        CallCase{"tree", "lenient", R"x(CONVERT(x USING 'latin1'))x",
                 R"x({"StringFunc":{"string_func":{"ConvertUsing":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"8-9#1"}],"@":"8-9#2"}},"charset":{"sym":"latin1","quote":"Single","@":"16-24#3"},"@":"0-25#4"}},"@":"0-25#4"}})x"},
        CallCase{"tree", "lenient", R"x(CONVERT(x))x",
                 R"x(error: expected `,` or `USING` in CONVERT, found ) at bytes 9..10 [syntax])x"},
        CallCase{"tree", "lenient", R"x(CONVERT x)x",
                 R"x({"Column":{"name":[{"sym":"CONVERT","quote":"None","@":"0-7#1"}],"@":"0-7#2"}} rest@8)x"},
        CallCase{"tree", "lenient", R"x(CONVERT(x USING utf8)x",
                 R"x(error: expected `)` to close CONVERT, found end of input at bytes 20..20 [syntax])x"},
        CallCase{"tree", "lenient", R"x(CONVERT(x USING select))x",
                 R"x(error: expected an identifier, found select at bytes 16..22 [syntax])x"},
        CallCase{"tree", "lenient", R"x(EXTRACT(YEAR FROM d))x",
                 R"x({"Extract":{"extract":{"field":{"sym":"YEAR","quote":"None","@":"8-12#1"},"source":{"Column":{"name":[{"sym":"d","quote":"None","@":"18-19#2"}],"@":"18-19#3"}},"@":"0-20#4"},"@":"0-20#5"}})x"},
        CallCase{"tree", "lenient", R"x(EXTRACT('year' FROM d))x",
                 R"x({"Extract":{"extract":{"field":{"sym":"year","quote":"Single","@":"8-14#1"},"source":{"Column":{"name":[{"sym":"d","quote":"None","@":"20-21#2"}],"@":"20-21#3"}},"@":"0-22#4"},"@":"0-22#5"}})x"},
        CallCase{"tree", "ansi", R"x(EXTRACT('year' FROM d))x",
                 R"x(error: expected an identifier, found 'year' at bytes 8..14 [syntax])x"},
        CallCase{"tree", "ansi", R"x(EXTRACT(YEAR FROM d))x",
                 R"x({"Extract":{"extract":{"field":{"sym":"YEAR","quote":"None","@":"8-12#1"},"source":{"Column":{"name":[{"sym":"d","quote":"None","@":"18-19#2"}],"@":"18-19#3"}},"@":"0-20#4"},"@":"0-20#5"}})x"},
        CallCase{"tree", "lenient", R"x(EXTRACT(YEAR d))x",
                 R"x(error: expected `FROM`, found d at bytes 13..14 [syntax])x"},
        CallCase{"tree", "lenient", R"x(EXTRACT(YEAR FROM d)x",
                 R"x(error: expected `)` to close the `EXTRACT` field, found end of input at bytes 19..19 [syntax])x"},
        CallCase{"tree", "lenient", R"x(extract)x",
                 R"x({"Column":{"name":[{"sym":"extract","quote":"None","@":"0-7#1"}],"@":"0-7#2"}})x"},
        CallCase{"tree", "lenient", R"x(extract.x)x",
                 R"x({"Column":{"name":[{"sym":"extract","quote":"None","@":"0-7#1"},{"sym":"x","quote":"None","@":"8-9#2"}],"@":"0-9#3"}})x"}));

// EXISTS and the checked calls NULLIF and MERGE_ACTION.
class ExistsAndCheckedCalls : public ::testing::TestWithParam<CallCase> {};
// Rows here use both modes. The accepted EXISTS rows go through the sketch, which gives the form
// and the SQL text without ids or spans, so a change in how a subquery's inner nodes are numbered
// leaves them alone. The sketch does keep an extra pair of parentheses, as EXISTS ((SELECT 1))
// shows. The error rows and the NULLIF and MERGE_ACTION rows use "tree", where positions are part
// of the answer. Pick the mode by what a new row must prove: a sketch cannot show a shifted span
// or id.
TEST_P(ExistsAndCheckedCalls, ParsesExactly) { EXPECT_EQ(run_call_case(GetParam()), GetParam().expected); }

// EXISTS followed by "(" needs a query inside: 1 is refused at bytes 8..9, an extra pair of
// parentheses is accepted, and a query that starts with FROM is accepted in lenient but not in
// ansi. Without "(", exists and NULLIF are column names. NULLIF and MERGE_ACTION are read as
// ordinary calls and checked as a whole, so their errors quote the full call: NULLIF(a) reports
// 0..9, not the place of the missing argument. Counting arguments is not enough for the check:
// NULLIF(DISTINCT a, b) has two and MERGE_ACTION(*) passes no expression, yet both are refused.
INSTANTIATE_TEST_SUITE_P(
    Calls, ExistsAndCheckedCalls,
    ::testing::Values(
        CallCase{"tree", "lenient", R"x(EXISTS (1))x",
                 R"x(error: expected a subquery, found 1 at bytes 8..9 [syntax])x"},
        CallCase{"shape", "lenient", R"x(EXISTS (SELECT 1))x",
                 R"x(Exists[EXISTS (SELECT 1)])x"},
        CallCase{"shape", "lenient", R"x(EXISTS ((SELECT 1)))x",
                 R"x(Exists[EXISTS ((SELECT 1))])x"},
        CallCase{"tree", "lenient", R"x(EXISTS (SELECT 1)x",
                 R"x(error: expected `)` to close the `EXISTS` subquery, found end of input at bytes 16..16 [syntax])x"},
        CallCase{"shape", "lenient", R"x(EXISTS (FROM t))x",
                 R"x(Exists[EXISTS (FROM t)])x"},
        CallCase{"tree", "ansi", R"x(EXISTS (FROM t))x",
                 R"x(error: expected a subquery, found FROM at bytes 8..12 [syntax])x"},
        CallCase{"tree", "lenient", R"x(exists)x",
                 R"x({"Column":{"name":[{"sym":"exists","quote":"None","@":"0-6#1"}],"@":"0-6#2"}})x"},
        CallCase{"tree", "lenient", R"x(NULLIF(a, b))x",
                 R"x({"Function":{"call":{"name":[{"sym":"NULLIF","quote":"None","@":"0-6#1"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"a","quote":"None","@":"7-8#2"}],"@":"7-8#3"}},"@":"7-8#4"},{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"b","quote":"None","@":"10-11#5"}],"@":"10-11#6"}},"@":"10-11#7"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-12#8"},"@":"0-12#9"}})x"},
        CallCase{"tree", "lenient", R"x(NULLIF(a))x",
                 R"x(error: expected a `NULLIF(a, b)` call with exactly two arguments, found NULLIF(a) at bytes 0..9 [syntax])x"},
        CallCase{"tree", "lenient", R"x(NULLIF(a, b, c))x",
                 R"x(error: expected a `NULLIF(a, b)` call with exactly two arguments, found NULLIF(a, b, c) at bytes 0..15 [syntax])x"},
        CallCase{"tree", "lenient", R"x(NULLIF(DISTINCT a, b))x",
                 R"x(error: expected a `NULLIF(a, b)` call with exactly two arguments, found NULLIF(DISTINCT a, b) at bytes 0..21 [syntax])x"},
        CallCase{"tree", "lenient", R"x(NULLIF)x",
                 R"x({"Column":{"name":[{"sym":"NULLIF","quote":"None","@":"0-6#1"}],"@":"0-6#2"}})x"},
        CallCase{"tree", "lenient", R"x(MERGE_ACTION())x",
                 R"x({"Function":{"call":{"name":[{"sym":"MERGE_ACTION","quote":"None","@":"0-12#1"}],"quantifier":null,"args":[],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-14#2"},"@":"0-14#3"}})x"},
        CallCase{"tree", "lenient", R"x(MERGE_ACTION(1))x",
                 R"x(error: expected `merge_action()` with empty parentheses and no other arguments, found MERGE_ACTION(1) at bytes 0..15 [syntax])x"},
        CallCase{"tree", "lenient", R"x(MERGE_ACTION(*))x",
                 R"x(error: expected `merge_action()` with empty parentheses and no other arguments, found MERGE_ACTION(*) at bytes 0..15 [syntax])x"}));

// COLUMNS(...) and *COLUMNS(...).
class ColumnsForms : public ::testing::TestWithParam<CallCase> {};
// COLUMNS(t.*) shows the numbering: t takes 1 and its column 2, the star 3, the field selection
// record 4 and its expression 5, and the Columns node 6. Columns takes a single id, unlike the
// field selection with its separate record. COLUMNS(*) therefore ends at #1: its star makes no
// node and is written as a null pattern. The exact match keeps these two stars apart, since both
// inputs are accepted and it is the pattern, with the ids and spans that follow from it, that
// tells the results from each other.
TEST_P(ColumnsForms, ParsesExactly) { EXPECT_EQ(run_call_case(GetParam()), GetParam().expected); }

// A star directly before COLUMNS belongs to the form: *COLUMNS(c) has the spelling Unpack and a
// span that starts at the star, 0-11. Inside a call it must not be taken for the call's own
// wildcard, so f(*COLUMNS(*)) keeps "wildcard" false and passes one argument at 2-13. The
// parentheses hold one pattern: in COLUMNS(a, b) the comma at 9..10 is the error, with no retry as
// a plain call. Without "(" the word is a column name. These rows are lenient; the KeywordDispatch
// table has the ansi reading of COLUMNS(*), a function call with "wildcard" true.
INSTANTIATE_TEST_SUITE_P(
    Calls, ColumnsForms,
    ::testing::Values(
        CallCase{"tree", "lenient", R"x(COLUMNS('a.*'))x",
                 R"x({"Columns":{"qualifier":null,"pattern":{"Literal":{"literal":{"kind":"String","@":"8-13#1"},"@":"8-13#2"}},"options":null,"spelling":"Columns","@":"0-14#3"}})x"},
        CallCase{"tree", "lenient", R"x(COLUMNS(*))x",
                 R"x({"Columns":{"qualifier":null,"pattern":null,"options":null,"spelling":"Columns","@":"0-10#1"}})x"},
        CallCase{"tree", "lenient", R"x(COLUMNS(t.*))x",
                 R"x({"Columns":{"qualifier":null,"pattern":{"FieldSelection":{"field_selection":{"base":{"Column":{"name":[{"sym":"t","quote":"None","@":"8-9#1"}],"@":"8-9#2"}},"selector":{"Star":{"@":"10-11#3"}},"@":"8-11#4"},"@":"8-11#5"}},"options":null,"spelling":"Columns","@":"0-12#6"}})x"},
        CallCase{"tree", "lenient", R"x(*COLUMNS(c))x",
                 R"x({"Columns":{"qualifier":null,"pattern":{"Column":{"name":[{"sym":"c","quote":"None","@":"9-10#1"}],"@":"9-10#2"}},"options":null,"spelling":"Unpack","@":"0-11#3"}})x"},
        CallCase{"tree", "lenient", R"x(COLUMNS(a, b))x",
                 R"x(error: expected `)` to close COLUMNS(, found , at bytes 9..10 [syntax])x"},
        CallCase{"tree", "lenient", R"x(COLUMNS)x",
                 R"x({"Column":{"name":[{"sym":"COLUMNS","quote":"None","@":"0-7#1"}],"@":"0-7#2"}})x"},
        CallCase{"tree", "lenient", R"x(COLUMNS(a)x",
                 R"x(error: expected `)` to close COLUMNS(, found end of input at bytes 9..9 [syntax])x"},
        CallCase{"tree", "lenient", R"x(f(*COLUMNS(*)))x",
                 R"x({"Function":{"call":{"name":[{"sym":"f","quote":"None","@":"0-1#1"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Columns":{"qualifier":null,"pattern":null,"options":null,"spelling":"Unpack","@":"2-13#2"}},"@":"2-13#3"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-14#4"},"@":"0-14#5"}})x"}));

}  // namespace
}  // namespace korvel::expr_test
