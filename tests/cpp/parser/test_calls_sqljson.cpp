// The SQL/JSON constructors, aggregates, query functions, the IS JSON predicate and
// their shared clauses; each record shares its id and span with its Expr.
#include <string>

#include "test_expr_harness.h"

namespace korvel::expr_test {
namespace {

// One table row. The four fields are filled by position and have the same type, so swapping two of
// them still compiles and shows up at run time at the earliest; keep the order mode, setting, sql,
// expected. The row holds pointers, not copies: the text must outlive the test run, which string
// literals do and the buffer of a temporary std::string would not. The unnamed namespace keeps
// this type private to this source file, so another test source can define a CallCase of its own
// without a clash at link time.
struct CallCase {
  // Compared with "shape" alone: "tree" and a misspelt word both take the tree path, so a typo
  // here does not stop the run. Use "shape" for a row whose subquery should not be pinned down to
  // ids and spans, as JSON_ARRAY(SELECT 1) does.
  const char* mode;  // "tree": the written JSON; "shape": the sketch
  // One word picks one setting, so two cannot be combined in a row. "lenient" is matched nowhere:
  // like an unknown word, it leaves the dialect as Options sets it and the three flags off. The
  // rows in this file use "lenient" throughout, so a row with another word would be the first here
  // to depend on one of the other settings.
  const char* setting;  // lenient, ansi, databricks, restricted, connect_by, select_item
  // The text of a single expression. Expected spans are byte offsets into this string counted from
  // 0, so a space added in front would move them by one. Text after the expression is not an error
  // by itself: JSON_VALUE doc yields a column at 0-10 and then rest@11.
  const char* sql;
  // The complete output, compared in full: a tree, a tree followed by rest@N, a sketch, or a
  // message that begins with "error:". Ids start again at 1 for each parse and also count nodes
  // from readings that were given up, so they cannot be worked out from the printed nodes alone.
  const char* expected;
};

// Turns a row into the string the tests compare: the setting word becomes Options, then the mode
// picks the function that parses and renders. Options is built afresh on each call, so rows do not
// affect each other through it. A parse failure comes back as text, so the tests need no separate
// path for rows that expect an error. Being in the unnamed namespace, the function needs no inline
// here, unlike one defined in a header.
std::string run_call_case(const CallCase& c) {
  // Starts from the defaults of Options, which is what "lenient" stands for here: a change to the
  // default dialect would change the dialect under which the rows of both tables below are read.
  Options o;
  // Copied into a std::string so that the == tests below compare characters; between two const
  // char* they would compare addresses.
  const std::string s = c.setting;
  // With no else branch the dialect keeps its default. The setting holds one word, so this test
  // and the next cannot both succeed and their order does not matter.
  if (s == "ansi") o.dialect = Dialect::Ansi;
  // Changes the dialect alone: a databricks row still gets restricted, connect_by and select_item
  // as false from the assignments below.
  if (s == "databricks") o.dialect = Dialect::Databricks;
  // A plain assignment rather than an if: the flag becomes false for other words, whatever Options
  // starts with, while the dialect above is left alone when no name matches.
  o.restricted = s == "restricted";
  // A row with this word runs in the default dialect, because it matched neither dialect name
  // above. Testing connect_by under ansi would need a new setting word and a branch for it.
  o.connect_by = s == "connect_by";
  // True for its own word alone, so a select_item row has restricted and connect_by off.
  o.select_item = s == "select_item";
  // The mode is wrapped for the same reason as the setting: a bare == with "shape" would compare
  // pointers. Both branches get the same SQL and the same Options, so switching a row's mode
  // leaves its input and settings as they were, but the expected text has to be rewritten.
  return std::string(c.mode) == "shape" ? shape(c.sql, o) : run(c.sql, o);
}

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must keep
// its name and signature and stay in the same namespace as CallCase. Without it a failing row
// would be shown as the raw bytes of its pointers. It prints the setting and the SQL, such as
// lenient: JSON(), and leaves out the expected text, which EXPECT_EQ shows itself. The mode is not
// printed, so two rows with the same setting and SQL but different modes would look alike.
void PrintTo(const CallCase& c, std::ostream* os) { *os << c.setting << ": " << c.sql; }

// JSON_ARRAY, JSON_OBJECT, the aggregates and JSON / JSON_SCALAR / JSON_SERIALIZE.
class JsonConstructors : public ::testing::TestWithParam<CallCase> {};
// Ids in these rows record readings that were given up. JSON_OBJECT('a', 1) tries its first key
// twice as a member key: ids 1 and 2, then 3 and 4, and the comma rules out both. The text is then
// reread as an ordinary call, whose name takes 5. In JSON_OBJECT(k1 || k2 : 1) the first try reads
// k1 alone (1 and 2) and stops at ||; the second reads the whole key from 3 on and meets the
// colon. When the first try succeeds, as with 'a' VALUE 1, ids start at 1.
TEST_P(JsonConstructors, ParsesExactly) { EXPECT_EQ(run_call_case(GetParam()), GetParam().expected); }

// Clause words commit at different points. NULL without ON is left for the closing parenthesis
// check to refuse, at 13..17, but ABSENT commits and then asks for ON; WITH without UNIQUE is
// refused at WITH itself. The key k1 || k2 works with a colon, but with VALUE the text ends as a
// broken call. A plain call is the fallback for JSON_OBJECT's first member and for empty JSON(),
// JSON_SCALAR() and JSON_SERIALIZE(), while JSON_OBJECTAGG(c1, c2) is an error. In the
// constructors unique_keys has three states: null when unsaid, true for WITH UNIQUE, false for
// WITHOUT UNIQUE.
INSTANTIATE_TEST_SUITE_P(
    Calls, JsonConstructors,
    ::testing::Values(
        CallCase{"tree", "lenient", R"x(JSON_ARRAY())x",
                 R"x({"JsonArray":{"json_array":{"body":{"Values":{"items":[],"null_clause":null,"@":"11-12#1"}},"returning":null,"@":"0-12#2"},"@":"0-12#2"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_ARRAY(1, 2 ABSENT ON NULL))x",
                 R"x({"JsonArray":{"json_array":{"body":{"Values":{"items":[{"expr":{"Literal":{"literal":{"kind":"Integer","@":"11-12#1"},"@":"11-12#2"}},"format":null,"@":"11-12#3"},{"expr":{"Literal":{"literal":{"kind":"Integer","@":"14-15#4"},"@":"14-15#5"}},"format":null,"@":"14-15#6"}],"null_clause":"AbsentOnNull","@":"11-30#7"}},"returning":null,"@":"0-31#8"},"@":"0-31#8"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_ARRAY(1 FORMAT JSON ENCODING utf16, 2 NULL ON NULL))x",
                 R"x({"JsonArray":{"json_array":{"body":{"Values":{"items":[{"expr":{"Literal":{"literal":{"kind":"Integer","@":"11-12#1"},"@":"11-12#2"}},"format":{"encoding":"Utf16"},"@":"11-39#3"},{"expr":{"Literal":{"literal":{"kind":"Integer","@":"41-42#4"},"@":"41-42#5"}},"format":null,"@":"41-42#6"}],"null_clause":"NullOnNull","@":"11-55#7"}},"returning":null,"@":"0-56#8"},"@":"0-56#8"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_ARRAY(1 FORMAT JSON))x",
                 R"x({"JsonArray":{"json_array":{"body":{"Values":{"items":[{"expr":{"Literal":{"literal":{"kind":"Integer","@":"11-12#1"},"@":"11-12#2"}},"format":{"encoding":null},"@":"11-24#3"}],"null_clause":null,"@":"11-24#4"}},"returning":null,"@":"0-25#5"},"@":"0-25#5"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_ARRAY(1 FORMAT JSON ENCODING 'utf8'))x",
                 R"x(error: expected a JSON encoding (UTF8, UTF16, or UTF32), found 'utf8' at bytes 34..40 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_ARRAY(1 FORMAT JSON ENCODING))x",
                 R"x(error: expected a JSON encoding (UTF8, UTF16, or UTF32), found ) at bytes 33..34 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_ARRAY(1 FORMAT JSON ENCODING)x",
                 R"x(error: expected a JSON encoding (UTF8, UTF16, or UTF32), found end of input at bytes 33..33 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_ARRAY(1 FORMAT XML))x",
                 R"x(error: expected `JSON`, found XML at bytes 20..23 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_ARRAY(1 ABSENT NULL))x",
                 R"x(error: expected `ON`, found NULL at bytes 20..24 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_ARRAY(1 NULL))x",
                 R"x(error: expected `)` to close `JSON_ARRAY`, found NULL at bytes 13..17 [syntax])x"},
        CallCase{"shape", "lenient", R"x(JSON_ARRAY(SELECT 1))x",
                 R"x(JsonArray[JSON_ARRAY(SELECT 1)])x"},
        CallCase{"tree", "lenient", R"x(JSON_ARRAY(1)x",
                 R"x(error: expected `)` to close `JSON_ARRAY`, found end of input at bytes 12..12 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_OBJECT())x",
                 R"x({"JsonObject":{"json_object":{"entries":[],"null_clause":null,"unique_keys":null,"returning":null,"@":"0-13#1"},"@":"0-13#1"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_OBJECT('a', 1))x",
                 R"x({"Function":{"call":{"name":[{"sym":895,"quote":"None","@":"0-11#5"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Literal":{"literal":{"kind":"String","@":"12-15#6"},"@":"12-15#7"}},"@":"12-15#8"},{"name":null,"variadic":false,"syntax":"Positional","value":{"Literal":{"literal":{"kind":"Integer","@":"17-18#9"},"@":"17-18#10"}},"@":"17-18#11"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-19#12"},"@":"0-19#13"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_OBJECT('a' : 1, 'b', 2))x",
                 R"x(error: expected a SQL/JSON object member (`key : value` or `key VALUE value`), found , at bytes 24..25 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_OBJECT('a' VALUE 1, KEY 'b' VALUE 2 ABSENT ON NULL WITH UNIQUE KEYS))x",
                 R"x({"JsonObject":{"json_object":{"entries":[{"key":{"Literal":{"literal":{"kind":"String","@":"12-15#1"},"@":"12-15#2"}},"value":{"expr":{"Literal":{"literal":{"kind":"Integer","@":"22-23#3"},"@":"22-23#4"}},"format":null,"@":"22-23#5"},"spelling":"Value","@":"12-23#6"},{"key":{"Literal":{"literal":{"kind":"String","@":"29-32#7"},"@":"29-32#8"}},"value":{"expr":{"Literal":{"literal":{"kind":"Integer","@":"39-40#9"},"@":"39-40#10"}},"format":null,"@":"39-40#11"},"spelling":"Value","@":"25-40#12"}],"null_clause":"AbsentOnNull","unique_keys":true,"returning":null,"@":"0-73#13"},"@":"0-73#13"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_OBJECT(k1 || k2 : 1))x",
                 R"x({"JsonObject":{"json_object":{"entries":[{"key":{"BinaryOp":{"left":{"Column":{"name":[{"sym":895,"quote":"None","@":"12-14#3"}],"@":"12-14#4"}},"op":"StringConcat","right":{"Column":{"name":[{"sym":896,"quote":"None","@":"18-20#5"}],"@":"18-20#6"}},"@":"12-20#7"}},"value":{"expr":{"Literal":{"literal":{"kind":"Integer","@":"23-24#8"},"@":"23-24#9"}},"format":null,"@":"23-24#10"},"spelling":"Colon","@":"12-24#11"}],"null_clause":null,"unique_keys":null,"returning":null,"@":"0-25#12"},"@":"0-25#12"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_OBJECT(k1 || k2 VALUE 1))x",
                 R"x(error: expected `)` to close the function call, found VALUE at bytes 21..26 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_OBJECT(key, 1))x",
                 R"x({"Function":{"call":{"name":[{"sym":895,"quote":"None","@":"0-11#5"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":379,"quote":"None","@":"12-15#6"}],"@":"12-15#7"}},"@":"12-15#8"},{"name":null,"variadic":false,"syntax":"Positional","value":{"Literal":{"literal":{"kind":"Integer","@":"17-18#9"},"@":"17-18#10"}},"@":"17-18#11"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-19#12"},"@":"0-19#13"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_OBJECT('a' : 1 WITH x))x",
                 R"x(error: expected `)` to close `JSON_OBJECT`, found WITH at bytes 20..24 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_OBJECTAGG(c1, c2))x",
                 R"x(error: expected a SQL/JSON object member (`key : value` or `key VALUE value`), found , at bytes 17..18 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_OBJECTAGG(k : v))x",
                 R"x({"JsonAggregate":{"json_aggregate":{"body":{"Object":{"entry":{"key":{"Column":{"name":[{"sym":377,"quote":"None","@":"15-16#1"}],"@":"15-16#2"}},"value":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"19-20#3"}],"@":"19-20#4"}},"format":null,"@":"19-20#5"},"spelling":"Colon","@":"15-20#6"},"unique_keys":null,"@":"15-21#7"}},"null_clause":null,"returning":null,"filter":null,"over":null,"@":"0-21#8"},"@":"0-21#8"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_OBJECTAGG(KEY k VALUE v WITHOUT UNIQUE))x",
                 R"x({"JsonAggregate":{"json_aggregate":{"body":{"Object":{"entry":{"key":{"Column":{"name":[{"sym":377,"quote":"None","@":"19-20#1"}],"@":"19-20#2"}},"value":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"27-28#3"}],"@":"27-28#4"}},"format":null,"@":"27-28#5"},"spelling":"Value","@":"15-28#6"},"unique_keys":false,"@":"15-44#7"}},"null_clause":null,"returning":null,"filter":null,"over":null,"@":"0-44#8"},"@":"0-44#8"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_ARRAYAGG(v NULL ON NULL) FILTER (WHERE v > 1))x",
                 R"x({"JsonAggregate":{"json_aggregate":{"body":{"Array":{"value":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"14-15#1"}],"@":"14-15#2"}},"format":null,"@":"14-15#3"},"order_by":[],"@":"14-29#4"}},"null_clause":"NullOnNull","returning":null,"filter":{"BinaryOp":{"left":{"Column":{"name":[{"sym":895,"quote":"None","@":"44-45#5"}],"@":"44-45#6"}},"op":"Gt","right":{"Literal":{"literal":{"kind":"Integer","@":"48-49#7"},"@":"48-49#8"}},"@":"44-49#9"}},"over":null,"@":"0-50#10"},"@":"0-50#10"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_ARRAYAGG(v) FILTER (v > 1))x",
                 R"x({"JsonAggregate":{"json_aggregate":{"body":{"Array":{"value":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"14-15#1"}],"@":"14-15#2"}},"format":null,"@":"14-15#3"},"order_by":[],"@":"14-16#4"}},"null_clause":null,"returning":null,"filter":{"BinaryOp":{"left":{"Column":{"name":[{"sym":895,"quote":"None","@":"25-26#5"}],"@":"25-26#6"}},"op":"Gt","right":{"Literal":{"literal":{"kind":"Integer","@":"29-30#7"},"@":"29-30#8"}},"@":"25-30#9"}},"over":null,"@":"0-31#10"},"@":"0-31#10"}})x"},
        CallCase{"tree", "lenient", R"x(JSON())x",
                 R"x({"Function":{"call":{"name":[{"sym":895,"quote":"None","@":"0-4#1"}],"quantifier":null,"args":[],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-6#2"},"@":"0-6#3"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_SCALAR())x",
                 R"x({"Function":{"call":{"name":[{"sym":895,"quote":"None","@":"0-11#1"}],"quantifier":null,"args":[],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-13#2"},"@":"0-13#3"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_SERIALIZE())x",
                 R"x({"Function":{"call":{"name":[{"sym":895,"quote":"None","@":"0-14#1"}],"quantifier":null,"args":[],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-16#2"},"@":"0-16#3"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_SCALAR(x FORMAT JSON))x",
                 R"x(error: expected `)` to close the SQL/JSON constructor, found FORMAT at bytes 14..20 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_SCALAR(x))x",
                 R"x({"JsonConstructor":{"json_constructor":{"kind":"Scalar","value":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"12-13#1"}],"@":"12-13#2"}},"format":null,"@":"12-13#3"},"unique_keys":null,"returning":null,"@":"0-14#4"},"@":"0-14#4"}})x"},
        CallCase{"tree", "lenient", R"x(JSON(x WITH UNIQUE))x",
                 R"x({"JsonConstructor":{"json_constructor":{"kind":"Json","value":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"5-6#1"}],"@":"5-6#2"}},"format":null,"@":"5-6#3"},"unique_keys":true,"returning":null,"@":"0-19#4"},"@":"0-19#4"}})x"},
        CallCase{"tree", "lenient", R"x(JSON(x FORMAT JSON WITHOUT UNIQUE KEYS))x",
                 R"x({"JsonConstructor":{"json_constructor":{"kind":"Json","value":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"5-6#1"}],"@":"5-6#2"}},"format":{"encoding":null},"@":"5-18#3"},"unique_keys":false,"returning":null,"@":"0-39#4"},"@":"0-39#4"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_SERIALIZE(x WITH UNIQUE KEYS))x",
                 R"x(error: expected `)` to close the SQL/JSON constructor, found WITH at bytes 17..21 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON)x",
                 R"x({"Column":{"name":[{"sym":895,"quote":"None","@":"0-4#1"}],"@":"0-4#2"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_TABLE)x",
                 R"x({"Column":{"name":[{"sym":895,"quote":"None","@":"0-10#1"}],"@":"0-10#2"}})x"}));

// JSON_VALUE, JSON_QUERY, JSON_EXISTS and IS JSON; abandoned behaviour attempts leave id gaps.
class JsonQueryFunctions : public ::testing::TestWithParam<CallCase> {};
// In JSON_VALUE and JSON_QUERY a behaviour is first read as one for ON EMPTY; if ON ERROR follows,
// it is read again and the first ids stay spent. DEFAULT 0 ON ERROR uses 6 to 8 for the lost
// reading and prints 9, 10 and 11. NULL ON ERROR loses just 6 and prints 7. With an ON EMPTY
// clause present nothing is lost: DEFAULT 0 takes 6 to 8 and DEFAULT 1 takes 9 to 11. JSON_EXISTS
// takes no ON EMPTY, so its ERROR ON ERROR prints 6 with no gap.
TEST_P(JsonQueryFunctions, ParsesExactly) { EXPECT_EQ(run_call_case(GetParam()), GetParam().expected); }

// Clause order is fixed: the wrapper comes before quotes, so WITH after OMIT QUOTES is refused.
// WITH ARRAY and KEEP commit and then demand WRAPPER and QUOTES, but an ERROR ON with nothing
// after it is given back, and the message points at ERROR, 20..25. A behaviour's span leaves out
// ON ERROR: NULL is 20-24. A PASSING name needs AS and may be select. After IS JSON, WITH is taken
// only before UNIQUE: x IS JSON WITH y ends at byte 9 and leaves rest@10. There, unlike in the
// constructors, unique_keys is false both when unsaid and for WITHOUT UNIQUE.
INSTANTIATE_TEST_SUITE_P(
    Calls, JsonQueryFunctions,
    ::testing::Values(
        CallCase{"tree", "lenient", R"x(JSON_VALUE(doc, '$.a'))x",
                 R"x({"JsonFunc":{"json_func":{"kind":"Value","context":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"11-14#1"}],"@":"11-14#2"}},"format":null,"@":"11-14#3"},"path":{"Literal":{"literal":{"kind":"String","@":"16-21#4"},"@":"16-21#5"}},"passing":[],"returning":null,"wrapper":"Unspecified","quotes":"Unspecified","on_empty":null,"on_error":null,"@":"0-22#6"},"@":"0-22#6"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_EXISTS(doc, '$.a' ERROR ON ERROR))x",
                 R"x({"JsonFunc":{"json_func":{"kind":"Exists","context":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"12-15#1"}],"@":"12-15#2"}},"format":null,"@":"12-15#3"},"path":{"Literal":{"literal":{"kind":"String","@":"17-22#4"},"@":"17-22#5"}},"passing":[],"returning":null,"wrapper":"Unspecified","quotes":"Unspecified","on_empty":null,"on_error":{"kind":"Error","default_expr":null,"@":"23-28#6"},"@":"0-38#7"},"@":"0-38#7"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_EXISTS(doc, '$.a' TRUE ON EMPTY))x",
                 R"x(error: expected `)` to close the SQL/JSON function, found TRUE at bytes 23..27 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_VALUE(doc, '$' WITH WRAPPER))x",
                 R"x(error: expected `)` to close the SQL/JSON function, found WITH at bytes 20..24 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_QUERY(doc, '$' WITH CONDITIONAL ARRAY WRAPPER OMIT QUOTES ON SCALAR STRING EMPTY ARRAY ON EMPTY ERROR ON ERROR))x",
                 R"x({"JsonFunc":{"json_func":{"kind":"Query","context":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"11-14#1"}],"@":"11-14#2"}},"format":null,"@":"11-14#3"},"path":{"Literal":{"literal":{"kind":"String","@":"16-19#4"},"@":"16-19#5"}},"passing":[],"returning":null,"wrapper":"Conditional","quotes":"Omit","on_empty":{"kind":"EmptyArray","default_expr":null,"@":"80-91#6"},"on_error":{"kind":"Error","default_expr":null,"@":"101-106#7"},"@":"0-116#8"},"@":"0-116#8"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_QUERY(doc, '$' WITHOUT ARRAY WRAPPER KEEP QUOTES EMPTY OBJECT ON ERROR))x",
                 R"x({"JsonFunc":{"json_func":{"kind":"Query","context":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"11-14#1"}],"@":"11-14#2"}},"format":null,"@":"11-14#3"},"path":{"Literal":{"literal":{"kind":"String","@":"16-19#4"},"@":"16-19#5"}},"passing":[],"returning":null,"wrapper":"Without","quotes":"Keep","on_empty":null,"on_error":{"kind":"EmptyObject","default_expr":null,"@":"54-66#7"},"@":"0-76#8"},"@":"0-76#8"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_QUERY(doc, '$' WITH UNCONDITIONAL WRAPPER EMPTY ON EMPTY))x",
                 R"x({"JsonFunc":{"json_func":{"kind":"Query","context":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"11-14#1"}],"@":"11-14#2"}},"format":null,"@":"11-14#3"},"path":{"Literal":{"literal":{"kind":"String","@":"16-19#4"},"@":"16-19#5"}},"passing":[],"returning":null,"wrapper":"Unconditional","quotes":"Unspecified","on_empty":{"kind":"Empty","default_expr":null,"@":"47-52#6"},"on_error":null,"@":"0-62#7"},"@":"0-62#7"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_QUERY(doc, '$' OMIT QUOTES WITH WRAPPER))x",
                 R"x(error: expected `)` to close the SQL/JSON function, found WITH at bytes 32..36 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_QUERY(doc, '$' KEEP QUOTES ON SCALAR))x",
                 R"x(error: expected `STRING`, found ) at bytes 41..42 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_QUERY(doc, '$' WITH ARRAY))x",
                 R"x(error: expected `WRAPPER`, found ) at bytes 30..31 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_QUERY(doc, '$' KEEP))x",
                 R"x(error: expected `QUOTES`, found ) at bytes 24..25 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_VALUE(doc, '$' DEFAULT 0 ON ERROR))x",
                 R"x({"JsonFunc":{"json_func":{"kind":"Value","context":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"11-14#1"}],"@":"11-14#2"}},"format":null,"@":"11-14#3"},"path":{"Literal":{"literal":{"kind":"String","@":"16-19#4"},"@":"16-19#5"}},"passing":[],"returning":null,"wrapper":"Unspecified","quotes":"Unspecified","on_empty":null,"on_error":{"kind":"Default","default_expr":{"Literal":{"literal":{"kind":"Integer","@":"28-29#9"},"@":"28-29#10"}},"@":"20-29#11"},"@":"0-39#12"},"@":"0-39#12"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_VALUE(doc, '$' DEFAULT 0 ON EMPTY DEFAULT 1 ON ERROR))x",
                 R"x({"JsonFunc":{"json_func":{"kind":"Value","context":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"11-14#1"}],"@":"11-14#2"}},"format":null,"@":"11-14#3"},"path":{"Literal":{"literal":{"kind":"String","@":"16-19#4"},"@":"16-19#5"}},"passing":[],"returning":null,"wrapper":"Unspecified","quotes":"Unspecified","on_empty":{"kind":"Default","default_expr":{"Literal":{"literal":{"kind":"Integer","@":"28-29#6"},"@":"28-29#7"}},"@":"20-29#8"},"on_error":{"kind":"Default","default_expr":{"Literal":{"literal":{"kind":"Integer","@":"47-48#9"},"@":"47-48#10"}},"@":"39-48#11"},"@":"0-58#12"},"@":"0-58#12"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_VALUE(doc, '$' NULL ON ERROR))x",
                 R"x({"JsonFunc":{"json_func":{"kind":"Value","context":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"11-14#1"}],"@":"11-14#2"}},"format":null,"@":"11-14#3"},"path":{"Literal":{"literal":{"kind":"String","@":"16-19#4"},"@":"16-19#5"}},"passing":[],"returning":null,"wrapper":"Unspecified","quotes":"Unspecified","on_empty":null,"on_error":{"kind":"Null","default_expr":null,"@":"20-24#7"},"@":"0-34#8"},"@":"0-34#8"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_VALUE(doc, '$' UNKNOWN ON EMPTY FALSE ON ERROR))x",
                 R"x({"JsonFunc":{"json_func":{"kind":"Value","context":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"11-14#1"}],"@":"11-14#2"}},"format":null,"@":"11-14#3"},"path":{"Literal":{"literal":{"kind":"String","@":"16-19#4"},"@":"16-19#5"}},"passing":[],"returning":null,"wrapper":"Unspecified","quotes":"Unspecified","on_empty":{"kind":"Unknown","default_expr":null,"@":"20-27#6"},"on_error":{"kind":"False","default_expr":null,"@":"37-42#7"},"@":"0-52#8"},"@":"0-52#8"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_VALUE(doc, '$' PASSING 1 AS p1, x AS p2))x",
                 R"x({"JsonFunc":{"json_func":{"kind":"Value","context":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"11-14#1"}],"@":"11-14#2"}},"format":null,"@":"11-14#3"},"path":{"Literal":{"literal":{"kind":"String","@":"16-19#4"},"@":"16-19#5"}},"passing":[{"value":{"expr":{"Literal":{"literal":{"kind":"Integer","@":"28-29#6"},"@":"28-29#7"}},"format":null,"@":"28-29#8"},"name":{"sym":896,"quote":"None","@":"33-35#9"},"@":"28-35#10"},{"value":{"expr":{"Column":{"name":[{"sym":897,"quote":"None","@":"37-38#11"}],"@":"37-38#12"}},"format":null,"@":"37-38#13"},"name":{"sym":898,"quote":"None","@":"42-44#14"},"@":"37-44#15"}],"returning":null,"wrapper":"Unspecified","quotes":"Unspecified","on_empty":null,"on_error":null,"@":"0-45#16"},"@":"0-45#16"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_VALUE(doc, '$' PASSING 1 p1))x",
                 R"x(error: expected `AS`, found p1 at bytes 30..32 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_VALUE(doc, '$' PASSING 1 AS select))x",
                 R"x({"JsonFunc":{"json_func":{"kind":"Value","context":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"11-14#1"}],"@":"11-14#2"}},"format":null,"@":"11-14#3"},"path":{"Literal":{"literal":{"kind":"String","@":"16-19#4"},"@":"16-19#5"}},"passing":[{"value":{"expr":{"Literal":{"literal":{"kind":"Integer","@":"28-29#6"},"@":"28-29#7"}},"format":null,"@":"28-29#8"},"name":{"sym":679,"quote":"None","@":"33-39#9"},"@":"28-39#10"}],"returning":null,"wrapper":"Unspecified","quotes":"Unspecified","on_empty":null,"on_error":null,"@":"0-40#11"},"@":"0-40#11"}})x"},
        CallCase{"tree", "lenient", R"x(JSON_VALUE(doc))x",
                 R"x(error: expected `,` before the SQL/JSON path expression, found ) at bytes 14..15 [syntax])x"},
        CallCase{"tree", "lenient", R"x(JSON_VALUE doc)x",
                 R"x({"Column":{"name":[{"sym":895,"quote":"None","@":"0-10#1"}],"@":"0-10#2"}} rest@11)x"},
        CallCase{"tree", "lenient", R"x(JSON_VALUE(doc, '$' ERROR ON))x",
                 R"x(error: expected `)` to close the SQL/JSON function, found ERROR at bytes 20..25 [syntax])x"},
        CallCase{"tree", "lenient", R"x(x IS JSON)x",
                 R"x({"IsJson":{"is_json":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"0-1#1"}],"@":"0-1#2"}},"negated":false,"item_type":"Any","unique_keys":false,"@":"0-9#3"},"@":"0-9#3"}})x"},
        CallCase{"tree", "lenient", R"x(x IS NOT JSON OBJECT WITH UNIQUE KEYS)x",
                 R"x({"IsJson":{"is_json":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"0-1#1"}],"@":"0-1#2"}},"negated":true,"item_type":"Object","unique_keys":true,"@":"0-37#3"},"@":"0-37#3"}})x"},
        CallCase{"tree", "lenient", R"x(x IS JSON WITHOUT UNIQUE)x",
                 R"x({"IsJson":{"is_json":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"0-1#1"}],"@":"0-1#2"}},"negated":false,"item_type":"Any","unique_keys":false,"@":"0-24#3"},"@":"0-24#3"}})x"},
        CallCase{"tree", "lenient", R"x(x IS JSON SCALAR)x",
                 R"x({"IsJson":{"is_json":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"0-1#1"}],"@":"0-1#2"}},"negated":false,"item_type":"Scalar","unique_keys":false,"@":"0-16#3"},"@":"0-16#3"}})x"},
        CallCase{"tree", "lenient", R"x(x IS JSON VALUE)x",
                 R"x({"IsJson":{"is_json":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"0-1#1"}],"@":"0-1#2"}},"negated":false,"item_type":"Value","unique_keys":false,"@":"0-15#3"},"@":"0-15#3"}})x"},
        CallCase{"tree", "lenient", R"x(x IS JSON ARRAY WITH UNIQUE)x",
                 R"x({"IsJson":{"is_json":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"0-1#1"}],"@":"0-1#2"}},"negated":false,"item_type":"Array","unique_keys":true,"@":"0-27#3"},"@":"0-27#3"}})x"},
        CallCase{"tree", "lenient", R"x(x IS JSON WITH y)x",
                 R"x({"IsJson":{"is_json":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"0-1#1"}],"@":"0-1#2"}},"negated":false,"item_type":"Any","unique_keys":false,"@":"0-9#3"},"@":"0-9#3"}} rest@10)x"}));

}  // namespace
}  // namespace korvel::expr_test
