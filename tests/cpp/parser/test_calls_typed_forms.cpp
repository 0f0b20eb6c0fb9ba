// Forms that read a data type (CAST, `::`, CONVERT, typed temporal literals, RETURNING,
// XMLSERIALIZE) and the databricks `:` path.
#include <string>

#include "test_calls_harness.h"

namespace korvel::expr_test {
namespace {

// Casts, typed literals and INTERVAL, RETURNING clauses, and databricks paths.
class TypedForms : public ::testing::TestWithParam<CallCase> {};
// A tree and a syntax error both come back as one string, so a single equality check covers spans,
// ids, field order and error wording. In a value such as "5-6#1", the span starts at byte 5 and
// stops before byte 6, and the part after # is the id. For CAST(x AS INT) the name part takes 1,
// the column 2, the type 3 and the cast 4, so a parser change that hands out one more id alters
// the later numbers even when the tree keeps its shape.
TEST_P(TypedForms, ParsesExactly) { EXPECT_EQ(run_call_case(GetParam()), GetParam().expected); }

// The raw strings end at )x", so the last parenthesis belongs to C++ and not to the SQL. The row
// that looks like CAST(x AS INT) with a single closer therefore feeds 13 bytes with no `)`, and
// its error sits at 13..13, the empty span at the end of input. In v:a.1 the path stops after a,
// and rest@3 records that input from byte 3 on was left over. JSON records share their id with the
// wrapper (#7 twice for JSON_ARRAY), while XMLSERIALIZE uses #4 and then #5. INTERVAL alone falls
// back to a column.
INSTANTIATE_TEST_SUITE_P(
    Calls, TypedForms,
    ::testing::Values(
        CallCase{"tree", "lenient", R"x(CAST(x AS INT))x",
                 R"x({"Cast":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"5-6#1"}],"@":"5-6#2"}},"data_type":{"Integer":{"spelling":"Int","display_width":null,"@":"10-13#3"}},"syntax":"Call","try_cast":false,"@":"0-14#4"}})x"},
        CallCase{"tree", "ansi", R"x(CAST(x AS INT))x",
                 R"x({"Cast":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"5-6#1"}],"@":"5-6#2"}},"data_type":{"Integer":{"spelling":"Int","display_width":null,"@":"10-13#3"}},"syntax":"Call","try_cast":false,"@":"0-14#4"}})x"},
        CallCase{"tree", "lenient", R"x(TRY_CAST(x AS INT))x",
                 R"x({"Cast":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"9-10#1"}],"@":"9-10#2"}},"data_type":{"Integer":{"spelling":"Int","display_width":null,"@":"14-17#3"}},"syntax":"Call","try_cast":true,"@":"0-18#4"}})x"},
        CallCase{"tree", "lenient", R"x(CAST(x AS))x",
                 R"x(error: expected a data type, found ) at bytes 9..10 [syntax])x"},
        CallCase{"tree", "lenient", R"x(CAST(x AS INT)x",
                 R"x(error: expected `)` to close the cast, found end of input at bytes 13..13 [syntax])x"},
        CallCase{"tree", "lenient", R"x(x::int::text)x",
                 R"x({"Cast":{"expr":{"Cast":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},"data_type":{"Integer":{"spelling":"Int","display_width":null,"@":"3-6#3"}},"syntax":"DoubleColon","try_cast":false,"@":"0-6#4"}},"data_type":{"Text":{"spelling":"Text","charset":null,"@":"8-12#5"}},"syntax":"DoubleColon","try_cast":false,"@":"0-12#6"}})x"},
        CallCase{"tree", "lenient", R"x((x).f(1)::int)x",
                 R"x({"Cast":{"expr":{"Function":{"call":{"name":[{"sym":"f","quote":"None","@":"4-5#3"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"x","quote":"None","@":"1-2#1"}],"@":"1-2#2"}},"@":"1-2#8"},{"name":null,"variadic":false,"syntax":"Positional","value":{"Literal":{"literal":{"kind":"Integer","@":"6-7#4"},"@":"6-7#5"}},"@":"6-7#6"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"1-8#7"},"@":"1-8#9"}},"data_type":{"Integer":{"spelling":"Int","display_width":null,"@":"10-13#10"}},"syntax":"DoubleColon","try_cast":false,"@":"1-13#11"}})x"},
        CallCase{"tree", "lenient", R"x(CONVERT(x, CHAR))x",
                 R"x({"Cast":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"8-9#1"}],"@":"8-9#2"}},"data_type":{"Character":{"spelling":"Char","size":null,"charset":null,"@":"11-15#3"}},"syntax":"Convert","try_cast":false,"@":"0-16#4"}})x"},
        CallCase{"tree", "lenient", R"x(CONVERT(x, CHAR)x",
                 R"x(error: expected `)` to close CONVERT, found end of input at bytes 15..15 [syntax])x"},
        CallCase{"tree", "lenient", R"x(DATE '2020-01-01')x",
                 R"x({"Literal":{"literal":{"kind":"Date","@":"0-17#1"},"@":"0-17#2"}})x"},
        CallCase{"tree", "lenient", R"x(DATE(x))x",
                 R"x({"Function":{"call":{"name":[{"sym":"DATE","quote":"None","@":"0-4#1"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":"x","quote":"None","@":"5-6#2"}],"@":"5-6#3"}},"@":"5-6#4"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-7#5"},"@":"0-7#6"}})x"},
        CallCase{"tree", "lenient", R"x(INTERVAL 1 DAY)x",
                 R"x({"Interval":{"value":{"Literal":{"literal":{"kind":"Integer","@":"9-10#1"},"@":"9-10#2"}},"unit":"Day","@":"0-14#3"}})x"},
        CallCase{"tree", "lenient", R"x(INTERVAL '1' DAY TO HOUR)x",
                 R"x({"Literal":{"literal":{"kind":{"Interval":{"fields":"DayToHour","precision":null}},"@":"0-24#3"},"@":"0-24#4"}})x"},
        CallCase{"tree", "lenient", R"x(INTERVAL)x",
                 R"x({"Column":{"name":[{"sym":"INTERVAL","quote":"None","@":"0-8#1"}],"@":"0-8#2"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_ARRAY(1 RETURNING JSON))x",
                 R"x({"JsonArray":{"json_array":{"body":{"Values":{"items":[{"expr":{"Literal":{"literal":{"kind":"Integer","@":"11-12#1"},"@":"11-12#2"}},"format":null,"@":"11-12#3"}],"null_clause":null,"@":"11-12#4"}},"returning":{"data_type":{"Json":{"@":"23-27#5"}},"format":null,"@":"13-27#6"},"@":"0-28#7"},"@":"0-28#7"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_OBJECT(RETURNING JSON))x",
                 R"x({"JsonObject":{"json_object":{"entries":[],"null_clause":null,"unique_keys":null,"returning":{"data_type":{"Json":{"@":"22-26#1"}},"format":null,"@":"12-26#2"},"@":"0-27#3"},"@":"0-27#3"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_SERIALIZE(x RETURNING text))x",
                 R"x({"JsonConstructor":{"json_constructor":{"kind":"Serialize","value":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"15-16#1"}],"@":"15-16#2"}},"format":null,"@":"15-16#3"},"unique_keys":null,"returning":{"data_type":{"Text":{"spelling":"Text","charset":null,"@":"27-31#4"}},"format":null,"@":"17-31#5"},"@":"0-32#6"},"@":"0-32#6"}})x"},
        CallCase{"tree", "lenient", R"x(JSON(x RETURNING JSON))x",
                 R"x(error: expected `)` to close the SQL/JSON constructor, found RETURNING at bytes 7..16 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_EXISTS(doc, '$' RETURNING INT))x",
                 R"x(error: expected `)` to close the SQL/JSON function, found RETURNING at bytes 21..30 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_VALUE(doc FORMAT JSON ENCODING UTF8, '$' PASSING 1 AS p1, x AS p2 RETURNING INT))x",
                 R"x({"JsonFunc":{"json_func":{"kind":"Value","context":{"expr":{"Column":{"name":[{"sym":"doc","quote":"None","@":"11-14#1"}],"@":"11-14#2"}},"format":{"encoding":"Utf8"},"@":"11-40#3"},"path":{"Literal":{"literal":{"kind":"String","@":"42-45#4"},"@":"42-45#5"}},"passing":[{"value":{"expr":{"Literal":{"literal":{"kind":"Integer","@":"54-55#6"},"@":"54-55#7"}},"format":null,"@":"54-55#8"},"name":{"sym":"p1","quote":"None","@":"59-61#9"},"@":"54-61#10"},{"value":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"63-64#11"}],"@":"63-64#12"}},"format":null,"@":"63-64#13"},"name":{"sym":"p2","quote":"None","@":"68-70#14"},"@":"63-70#15"}],"returning":{"data_type":{"Integer":{"spelling":"Int","display_width":null,"@":"81-84#16"}},"format":null,"@":"71-84#17"},"wrapper":"Unspecified","quotes":"Unspecified","on_empty":null,"on_error":null,"@":"0-85#18"},"@":"0-85#18"}})x"},
        CallCase{"tree", "lenient", R"x(XMLSERIALIZE(CONTENT d AS text))x",
                 R"x({"XmlFunc":{"xml_func":{"Serialize":{"option":"Content","arg":{"Column":{"name":[{"sym":"d","quote":"None","@":"21-22#1"}],"@":"21-22#2"}},"data_type":{"Text":{"spelling":"Text","charset":null,"@":"26-30#3"}},"indent":"Unspecified","@":"0-31#4"}},"@":"0-31#5"}})x"},
        CallCase{"tree", "databricks", R"x(v:a.b[0].c)x",
                 R"x({"SemiStructuredAccess":{"semi_structured_access":{"base":{"Column":{"name":[{"sym":"v","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},"path":[{"Key":{"key":{"sym":"a","quote":"None","@":"2-3#3"},"@":"2-3#4"}},{"Key":{"key":{"sym":"b","quote":"None","@":"4-5#5"},"@":"4-5#6"}},{"Index":{"index":{"Literal":{"literal":{"kind":"Integer","@":"6-7#7"},"@":"6-7#8"}},"@":"6-7#9"}},{"Key":{"key":{"sym":"c","quote":"None","@":"9-10#10"},"@":"9-10#11"}}],"@":"0-10#12"},"@":"0-10#13"}})x"},
        CallCase{"tree", "databricks", R"x(v:a.1)x",
                 R"x({"SemiStructuredAccess":{"semi_structured_access":{"base":{"Column":{"name":[{"sym":"v","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},"path":[{"Key":{"key":{"sym":"a","quote":"None","@":"2-3#3"},"@":"2-3#4"}}],"@":"0-3#5"},"@":"0-3#6"}} rest@3)x"},
        CallCase{"tree", "databricks", R"x(v:a[0)x",
                 R"x(error: expected `]` to close the semi-structured path index, found end of input at bytes 5..5 [syntax])x"},
        CallCase{"tree", "databricks", R"x(v:select)x",
                 R"x({"SemiStructuredAccess":{"semi_structured_access":{"base":{"Column":{"name":[{"sym":"v","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},"path":[{"Key":{"key":{"sym":"select","quote":"None","@":"2-8#3"},"@":"2-8#4"}}],"@":"0-8#5"},"@":"0-8#6"}})x"},
        CallCase{"tree", "databricks", R"x(x.f(1))x",
                 R"x({"Function":{"call":{"name":[{"sym":"x","quote":"None","@":"0-1#1"},{"sym":"f","quote":"None","@":"2-3#2"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Literal":{"literal":{"kind":"Integer","@":"4-5#3"},"@":"4-5#4"}},"@":"4-5#5"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-6#6"},"@":"0-6#7"}})x"}));

}  // namespace
}  // namespace korvel::expr_test
