// Function calls after their name (arguments, modifiers, WITHIN GROUP, FILTER) and
// the postfix forms after an operand (member access, method calls, `.*`, COLLATE, AT TIME ZONE).
#include <string>

#include "test_calls_harness.h"

namespace korvel::expr_test {
namespace {

// Calls in the lenient form and the standard (ansi) form.
class LenientAndStandardCalls : public ::testing::TestWithParam<CallCase> {};
// The comparison is on the whole rendered text, so a change in node shape, byte span, node number
// or error wording fails a case. In the expected trees, "@":"2-3#4" gives a half-open byte range
// and then the node's number, so f(x) has x at 2-3 and the whole call at 0-4. Numbers rise as
// nodes are built, inner before outer, which means that building one node earlier or adding one
// renumbers those after it. A trailing rest@N says that parsing succeeded but stopped at byte N:
// f(x) WITHIN yields the call f(x) and rest@5, where WITHIN starts.
TEST_P(LenientAndStandardCalls, ParsesExactly) { EXPECT_EQ(run_call_case(GetParam()), GetParam().expected); }

// A clause word is consumed only once what follows confirms it: WITHIN without GROUP and FILTER
// without a parenthesis are left as rest, while WITHIN GROUP x is an error. The clause order is
// fixed, so WITHIN GROUP after FILTER stays unread at byte 22. A trailing comma passes for the
// bare name coalesce in the lenient form, but not when it is quoted, qualified or parsed as ansi.
// Quoting also lifts the non-empty rule of GROUPING. The raw strings end at )x", so R"x(f(x)x"
// holds the three bytes f(x and its error falls at end of input, 3..3.
INSTANTIATE_TEST_SUITE_P(
    Calls, LenientAndStandardCalls,
    ::testing::Values(
        CallCase{"tree", "lenient", R"x(f())x",
                 R"x({"Function":{"call":{"name":[{"sym":"f","quote":"None","@":"0-1#1"}],"quantifier":null,"args":[],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-3#2"},"@":"0-3#3"}})x"},
        CallCase{"tree", "lenient", R"x(f(*))x",
                 R"x({"Function":{"call":{"name":[{"sym":"f","quote":"None","@":"0-1#1"}],"quantifier":null,"args":[],"wildcard":true,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-4#2"},"@":"0-4#3"}})x"},
        CallCase{"tree", "lenient", R"x(count(DISTINCT))x",
                 R"x({"Function":{"call":{"name":[{"sym":"count","quote":"None","@":"0-5#1"}],"quantifier":"Distinct","args":[],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-15#2"},"@":"0-15#3"}})x"},
        CallCase{"tree", "lenient", R"x(f(*, x))x",
                 R"x(error: expected `)` to close the function call, found , at bytes 3..4 [syntax])x"},
        CallCase{"tree", "lenient", R"x(f(DISTINCT *))x",
                 R"x(error: expected an expression, found * at bytes 11..12 [syntax])x"},
        CallCase{"tree", "lenient", R"x(f(*COLUMNS(x)))x",
                 R"x({"Function":{"call":{"name":[{"sym":"f","quote":"None","@":"0-1#1"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Columns":{"qualifier":null,"pattern":{"Column":{"name":[{"sym":"x","quote":"None","@":"11-12#2"}],"@":"11-12#3"}},"options":null,"spelling":"Unpack","@":"2-13#4"}},"@":"2-13#5"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-14#6"},"@":"0-14#7"}})x"},
        CallCase{"tree", "ansi", R"x(f(*COLUMNS(x)))x",
                 R"x(error: expected `)` to close the function call, found COLUMNS at bytes 3..10 [syntax])x"},
        CallCase{"tree", "lenient", R"x(coalesce(a, b,))x",
                 R"x({"Function":{"call":{"name":[{"sym":"coalesce","quote":"None","@":"0-8#1"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"a","quote":"None","@":"9-10#2"}],"@":"9-10#3"}},"@":"9-10#4"},{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"b","quote":"None","@":"12-13#5"}],"@":"12-13#6"}},"@":"12-13#7"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-15#8"},"@":"0-15#9"}})x"},
        CallCase{"tree", "lenient", R"x(greatest(a, b,))x",
                 R"x(error: expected an expression, found ) at bytes 14..15 [syntax])x"},
        CallCase{"tree", "lenient", R"x("coalesce"(a,))x",
                 R"x(error: expected an expression, found ) at bytes 13..14 [syntax])x"},
        CallCase{"tree", "lenient", R"x(s.coalesce(a,))x",
                 R"x(error: expected an expression, found ) at bytes 13..14 [syntax])x"},
        CallCase{"tree", "ansi", R"x(coalesce(a, b,))x",
                 R"x(error: expected an expression, found ) at bytes 14..15 [syntax])x"},
        CallCase{"tree", "lenient", R"x(f(VARIADIC a, b))x",
                 R"x(error: expected VARIADIC only on the final argument: the array-spread marker must prefix the last argument of the call, found VARIADIC a at bytes 2..12 [syntax])x"},
        CallCase{"tree", "lenient", R"x(f(a, VARIADIC b))x",
                 R"x({"Function":{"call":{"name":[{"sym":"f","quote":"None","@":"0-1#1"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"a","quote":"None","@":"2-3#2"}],"@":"2-3#3"}},"@":"2-3#4"},{"name":null,"variadic":true,"syntax":"Positional","value":{"Column":{"name":[{"sym":"b","quote":"None","@":"14-15#5"}],"@":"14-15#6"}},"@":"5-15#7"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-16#8"},"@":"0-16#9"}})x"},
        CallCase{"tree", "lenient", R"x(f(ALL VARIADIC a))x",
                 R"x(error: expected no ALL/DISTINCT quantifier: a VARIADIC argument cannot combine with an aggregate ALL/DISTINCT quantifier, found VARIADIC a at bytes 6..16 [syntax])x"},
        CallCase{"tree", "lenient", R"x(f(VARIADIC x => 1))x",
                 R"x({"Function":{"call":{"name":[{"sym":"f","quote":"None","@":"0-1#1"}],"quantifier":null,"args":[{"name":"x","variadic":true,"syntax":"Arrow","value":{"Literal":{"literal":{"kind":"Integer","@":"16-17#3"},"@":"16-17#4"}},"@":"2-17#5"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-18#6"},"@":"0-18#7"}})x"},
        CallCase{"tree", "lenient", R"x(f(x => 1, y := 2))x",
                 R"x({"Function":{"call":{"name":[{"sym":"f","quote":"None","@":"0-1#1"}],"quantifier":null,"args":[{"name":"x","variadic":false,"syntax":"Arrow","value":{"Literal":{"literal":{"kind":"Integer","@":"7-8#3"},"@":"7-8#4"}},"@":"2-8#5"},{"name":"y","variadic":false,"syntax":"ColonEquals","value":{"Literal":{"literal":{"kind":"Integer","@":"15-16#7"},"@":"15-16#8"}},"@":"10-16#9"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-17#10"},"@":"0-17#11"}})x"},
        CallCase{"tree", "lenient", R"x(f(select => 1))x",
                 R"x(error: expected an expression, found select at bytes 2..8 [syntax])x"},
        CallCase{"tree", "ansi", R"x(f(x => 1))x",
                 R"x(error: expected an expression, found > at bytes 5..6 [syntax])x"},
        CallCase{"tree", "lenient", R"x(f(a, b))x",
                 R"x({"Function":{"call":{"name":[{"sym":"f","quote":"None","@":"0-1#1"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"a","quote":"None","@":"2-3#2"}],"@":"2-3#3"}},"@":"2-3#4"},{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"b","quote":"None","@":"5-6#5"}],"@":"5-6#6"}},"@":"5-6#7"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-7#8"},"@":"0-7#9"}})x"},
        CallCase{"tree", "ansi", R"x(f(DISTINCT a))x",
                 R"x({"Function":{"call":{"name":[{"sym":"f","quote":"None","@":"0-1#1"}],"quantifier":"Distinct","args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"a","quote":"None","@":"11-12#2"}],"@":"11-12#3"}},"@":"11-12#4"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-13#5"},"@":"0-13#6"}})x"},
        CallCase{"tree", "ansi", R"x(f(ALL a))x",
                 R"x({"Function":{"call":{"name":[{"sym":"f","quote":"None","@":"0-1#1"}],"quantifier":"All","args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"a","quote":"None","@":"6-7#2"}],"@":"6-7#3"}},"@":"6-7#4"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-8#5"},"@":"0-8#6"}})x"},
        CallCase{"tree", "lenient", R"x(f(x RESPECT NULLS))x",
                 R"x({"Function":{"call":{"name":[{"sym":"f","quote":"None","@":"0-1#1"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"x","quote":"None","@":"2-3#2"}],"@":"2-3#3"}},"@":"2-3#4"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":"RespectNulls","window_tail":null,"@":"0-18#5"},"@":"0-18#6"}})x"},
        CallCase{"tree", "lenient", R"x(f(x IGNORE NULLS ORDER BY y))x",
                 R"x(error: expected `)` to close the function call, found ORDER at bytes 17..22 [syntax])x"},
        CallCase{"tree", "ansi", R"x(f(x IGNORE NULLS))x",
                 R"x(error: expected `)` to close the function call, found IGNORE at bytes 4..10 [syntax])x"},
        CallCase{"tree", "lenient", R"x(group_concat(x SEPARATOR 1))x",
                 R"x(error: expected a string literal after `SEPARATOR`, found 1 at bytes 25..26 [syntax])x"},
        CallCase{"tree", "lenient", R"x(group_concat(x SEPARATOR))x",
                 R"x(error: expected a string literal after `SEPARATOR`, found ) at bytes 24..25 [syntax])x"},
        CallCase{"tree", "lenient", R"x(f(x)x",
                 R"x(error: expected `)` to close the function call, found end of input at bytes 3..3 [syntax])x"},
        CallCase{"tree", "lenient", R"x(f(x) WITHIN GROUP ())x",
                 R"x(error: expected `ORDER BY` inside `WITHIN GROUP (…)`, found ) at bytes 19..20 [syntax])x"},
        CallCase{"tree", "lenient", R"x(f(x) WITHIN GROUP x)x",
                 R"x(error: expected `(` after `WITHIN GROUP`, found x at bytes 18..19 [syntax])x"},
        CallCase{"tree", "lenient", R"x(f(x) WITHIN)x",
                 R"x({"Function":{"call":{"name":[{"sym":"f","quote":"None","@":"0-1#1"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"x","quote":"None","@":"2-3#2"}],"@":"2-3#3"}},"@":"2-3#4"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-4#5"},"@":"0-4#6"}} rest@5)x"},
        CallCase{"tree", "lenient", R"x(count(*) FILTER (x > 1))x",
                 R"x({"Function":{"call":{"name":[{"sym":"count","quote":"None","@":"0-5#1"}],"quantifier":null,"args":[],"wildcard":true,"order_by":[],"within_group":null,"separator":null,"filter":{"BinaryOp":{"left":{"Column":{"name":[{"sym":"x","quote":"None","@":"17-18#2"}],"@":"17-18#3"}},"op":"Gt","right":{"Literal":{"literal":{"kind":"Integer","@":"21-22#4"},"@":"21-22#5"}},"@":"17-22#6"}},"filter_where":"Omitted","over":null,"null_treatment":null,"window_tail":null,"@":"0-23#7"},"@":"0-23#8"}})x"},
        CallCase{"tree", "ansi", R"x(count(*) FILTER (x > 1))x",
                 R"x(error: expected `WHERE`, found x at bytes 17..18 [syntax])x"},
        CallCase{"tree", "ansi", R"x(count(*) FILTER (WHERE x > 1))x",
                 R"x({"Function":{"call":{"name":[{"sym":"count","quote":"None","@":"0-5#1"}],"quantifier":null,"args":[],"wildcard":true,"order_by":[],"within_group":null,"separator":null,"filter":{"BinaryOp":{"left":{"Column":{"name":[{"sym":"x","quote":"None","@":"23-24#2"}],"@":"23-24#3"}},"op":"Gt","right":{"Literal":{"literal":{"kind":"Integer","@":"27-28#4"},"@":"27-28#5"}},"@":"23-28#6"}},"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-29#7"},"@":"0-29#8"}})x"},
        CallCase{"tree", "lenient", R"x(count(*) FILTER (WHERE x > 1)x",
                 R"x(error: expected `)` to close the `FILTER` clause, found end of input at bytes 28..28 [syntax])x"},
        CallCase{"tree", "lenient", R"x(count(*) FILTER 1)x",
                 R"x({"Function":{"call":{"name":[{"sym":"count","quote":"None","@":"0-5#1"}],"quantifier":null,"args":[],"wildcard":true,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-8#2"},"@":"0-8#3"}} rest@9)x"},
        CallCase{"tree", "lenient", R"x(GROUPING())x",
                 R"x(error: expected at least one argument: GROUPING requires a non-empty argument list, found GROUPING() at bytes 0..10 [syntax])x"},
        CallCase{"tree", "lenient", R"x(GROUPING(*))x",
                 R"x({"Function":{"call":{"name":[{"sym":"GROUPING","quote":"None","@":"0-8#1"}],"quantifier":null,"args":[],"wildcard":true,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-11#2"},"@":"0-11#3"}})x"},
        CallCase{"tree", "lenient", R"x("grouping"())x",
                 R"x({"Function":{"call":{"name":[{"sym":"grouping","quote":"Double","@":"0-10#1"}],"quantifier":null,"args":[],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-12#2"},"@":"0-12#3"}})x"},
        CallCase{"tree", "ansi", R"x(grouping())x",
                 R"x(error: expected at least one argument: GROUPING requires a non-empty argument list, found grouping() at bytes 0..10 [syntax])x"},
        CallCase{"tree", "lenient", R"x(f(x) FILTER (WHERE y) WITHIN GROUP (ORDER BY z))x",
                 R"x({"Function":{"call":{"name":[{"sym":"f","quote":"None","@":"0-1#1"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"x","quote":"None","@":"2-3#2"}],"@":"2-3#3"}},"@":"2-3#4"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":{"Column":{"name":[{"sym":"y","quote":"None","@":"19-20#5"}],"@":"19-20#6"}},"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-21#7"},"@":"0-21#8"}} rest@22)x"},
        CallCase{"tree", "restricted", R"x(f(a AND b))x",
                 R"x({"Function":{"call":{"name":[{"sym":"f","quote":"None","@":"0-1#1"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"BinaryOp":{"left":{"Column":{"name":[{"sym":"a","quote":"None","@":"2-3#2"}],"@":"2-3#3"}},"op":"And","right":{"Column":{"name":[{"sym":"b","quote":"None","@":"8-9#4"}],"@":"8-9#5"}},"@":"2-9#6"}},"@":"2-9#7"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-10#8"},"@":"0-10#9"}})x"}));

// ORDER BY ALL has no member in a call to be kept in, so it is refused, never dropped.
class OrderByAllIsRefused : public ::testing::TestWithParam<CallCase> {};
// The expected text includes the reason and the position, so a refusal for some other cause, such
// as a missing closing parenthesis, does not pass. GoogleTest runs each parameter as its own test,
// named from the instantiation prefix, the suite, the test and the parameter's index, for example
// Calls/OrderByAllIsRefused.ParsesExactly/0. The suite name keeps these apart from the other
// suites that share the prefix Calls. The index is the position in the list, so a case inserted in
// the middle renames those after it.
TEST_P(OrderByAllIsRefused, ParsesExactly) { EXPECT_EQ(run_call_case(GetParam()), GetParam().expected); }

// The cases reach the refusal by separate routes: a sort after an argument, a sort with no
// argument before it, the sort inside WITHIN GROUP, and the JSON_ARRAYAGG call. They share one
// message, so a change to its wording touches them all. The error covers the word ALL alone: in
// array_agg(x ORDER BY ALL) the name and parenthesis take bytes 0 to 9, x is at 10, ORDER starts
// at 12 and BY at 18, which puts ALL at 21..24. With ALL DESC the error still ends after ALL, at
// 22, so the direction plays no part in it.
INSTANTIATE_TEST_SUITE_P(
    Calls, OrderByAllIsRefused,
    ::testing::Values(
        CallCase{"tree", "lenient", R"x(array_agg(x ORDER BY ALL))x",
                 R"x(error: expected a sort expression: ORDER BY ALL cannot be kept inside a function call, found ALL at bytes 21..24 [syntax])x"},
        CallCase{"tree", "lenient", R"x(array_agg(ORDER BY ALL DESC))x",
                 R"x(error: expected a sort expression: ORDER BY ALL cannot be kept inside a function call, found ALL at bytes 19..22 [syntax])x"},
        CallCase{"tree", "lenient", R"x(f(x) WITHIN GROUP (ORDER BY ALL))x",
                 R"x(error: expected a sort expression: ORDER BY ALL cannot be kept inside a function call, found ALL at bytes 28..31 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_ARRAYAGG(x ORDER BY ALL))x",
                 R"x(error: expected a sort expression: ORDER BY ALL cannot be kept inside a function call, found ALL at bytes 25..28 [syntax])x"}));

// Postfix forms of the lenient loop.
class PostfixForms : public ::testing::TestWithParam<CallCase> {};
// A method call becomes a plain Function node with the receiver put in front of the written
// arguments, and the node numbers show the order of work. In (x).f(1), x takes 1 and 2, the name f
// takes 3, the literal and its argument take 4 to 6 and the call takes 7; only then is the
// receiver wrapped as an argument, 8, and the Function made, 9. So the first argument in the list
// has a higher number than the second. Spans start at byte 1 because the parentheses around the
// receiver add no node and do not widen its span.
TEST_P(PostfixForms, ParsesExactly) { EXPECT_EQ(run_call_case(GetParam()), GetParam().expected); }

// Chained forms nest to the left: in the double AT TIME ZONE case the inner node spans 0-21 and is
// the operand of the outer one, 0-36, and (a).b.c likewise wraps (a).b. The same text can stop
// earlier in another form: select_item leaves .* unread at byte 3 of (t).*, and restricted leaves
// AT TIME ZONE unread at byte 3. A dot is taken only when a usable selector follows, so (a).1 also
// ends with rest@3 and no error. After a dot a reserved word such as select is accepted as a
// field, though f(select => 1) rejects it as an argument name.
INSTANTIATE_TEST_SUITE_P(
    Calls, PostfixForms,
    ::testing::Values(
        CallCase{"tree", "lenient", R"x((a).b)x",
                 R"x({"FieldSelection":{"field_selection":{"base":{"Column":{"name":[{"sym":"a","quote":"None","@":"1-2#1"}],"@":"1-2#2"}},"selector":{"Field":{"field":{"sym":"b","quote":"None","@":"4-5#3"},"@":"4-5#4"}},"@":"1-5#5"},"@":"1-5#6"}})x"},
        CallCase{"tree", "lenient", R"x((x).f(1))x",
                 R"x({"Function":{"call":{"name":[{"sym":"f","quote":"None","@":"4-5#3"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"x","quote":"None","@":"1-2#1"}],"@":"1-2#2"}},"@":"1-2#8"},{"name":null,"variadic":false,"syntax":"Positional","value":{"Literal":{"literal":{"kind":"Integer","@":"6-7#4"},"@":"6-7#5"}},"@":"6-7#6"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"1-8#7"},"@":"1-8#9"}})x"},
        CallCase{"tree", "lenient", R"x((x).f())x",
                 R"x({"Function":{"call":{"name":[{"sym":"f","quote":"None","@":"4-5#3"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"x","quote":"None","@":"1-2#1"}],"@":"1-2#2"}},"@":"1-2#5"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"1-7#4"},"@":"1-7#6"}})x"},
        CallCase{"tree", "lenient", R"x((t).*)x",
                 R"x({"FieldSelection":{"field_selection":{"base":{"Column":{"name":[{"sym":"t","quote":"None","@":"1-2#1"}],"@":"1-2#2"}},"selector":{"Star":{"@":"4-5#3"}},"@":"1-5#4"},"@":"1-5#5"}})x"},
        CallCase{"tree", "select_item", R"x((t).*)x",
                 R"x({"Column":{"name":[{"sym":"t","quote":"None","@":"1-2#1"}],"@":"1-2#2"}} rest@3)x"},
        CallCase{"tree", "lenient", R"x(ts AT TIME ZONE 'UTC' AT TIME ZONE z)x",
                 R"x({"AtTimeZone":{"at_time_zone":{"expr":{"AtTimeZone":{"at_time_zone":{"expr":{"Column":{"name":[{"sym":"ts","quote":"None","@":"0-2#1"}],"@":"0-2#2"}},"zone":{"Literal":{"literal":{"kind":"String","@":"16-21#3"},"@":"16-21#4"}},"@":"0-21#5"},"@":"0-21#6"}},"zone":{"Column":{"name":[{"sym":"z","quote":"None","@":"35-36#7"}],"@":"35-36#8"}},"@":"0-36#9"},"@":"0-36#10"}})x"},
        CallCase{"tree", "restricted", R"x(ts AT TIME ZONE 'UTC')x",
                 R"x({"Column":{"name":[{"sym":"ts","quote":"None","@":"0-2#1"}],"@":"0-2#2"}} rest@3)x"},
        CallCase{"tree", "lenient", R"x(x COLLATE "c1")x",
                 R"x({"Collate":{"collate":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},"collation":[{"sym":"c1","quote":"Double","@":"10-14#3"}],"@":"0-14#4"},"@":"0-14#5"}})x"},
        CallCase{"tree", "lenient", R"x(x COLLATE s.c1)x",
                 R"x({"Collate":{"collate":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},"collation":[{"sym":"s","quote":"None","@":"10-11#3"},{"sym":"c1","quote":"None","@":"12-14#4"}],"@":"0-14#5"},"@":"0-14#6"}})x"},
        CallCase{"tree", "lenient", R"x((a).select)x",
                 R"x({"FieldSelection":{"field_selection":{"base":{"Column":{"name":[{"sym":"a","quote":"None","@":"1-2#1"}],"@":"1-2#2"}},"selector":{"Field":{"field":{"sym":"select","quote":"None","@":"4-10#3"},"@":"4-10#4"}},"@":"1-10#5"},"@":"1-10#6"}})x"},
        CallCase{"tree", "lenient", R"x((a).1)x",
                 R"x({"Column":{"name":[{"sym":"a","quote":"None","@":"1-2#1"}],"@":"1-2#2"}} rest@3)x"},
        CallCase{"tree", "lenient", R"x((a).b.c)x",
                 R"x({"FieldSelection":{"field_selection":{"base":{"FieldSelection":{"field_selection":{"base":{"Column":{"name":[{"sym":"a","quote":"None","@":"1-2#1"}],"@":"1-2#2"}},"selector":{"Field":{"field":{"sym":"b","quote":"None","@":"4-5#3"},"@":"4-5#4"}},"@":"1-5#5"},"@":"1-5#6"}},"selector":{"Field":{"field":{"sym":"c","quote":"None","@":"6-7#7"},"@":"6-7#8"}},"@":"1-7#9"},"@":"1-7#10"}})x"}));

}  // namespace
}  // namespace korvel::expr_test
