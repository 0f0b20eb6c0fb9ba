// The SQL/XML functions and IS [NOT] DOCUMENT; the record keeps its id, its Expr
// wrapper takes the next one.
#include <string>

#include "test_expr_harness.h"

namespace korvel::expr_test {
namespace {

// One row of the table. Rows fill it by position and all four fields have the same type, so two
// swapped values would still compile and show up only as a failing case. It stores bare pointers
// and owns nothing; that works because the rows pass string literals, which live for the whole
// program, so copies made by GoogleTest stay valid.
struct CallCase {
  // Only the exact text "shape" selects the sketch. Another value, a misspelling included, falls
  // through to the JSON form. It must not be null, because a std::string is built from it.
  const char* mode;  // "tree": the written JSON; "shape": the sketch
  // Holds one name, so a row can't combine two settings, such as ansi with restricted. "lenient"
  // has no branch of its own: it means that no test in run_call_case matched, and an unknown word
  // has the same effect. Must not be null either.
  const char* setting;  // lenient, ansi, databricks, restricted, connect_by, select_item
  // Offsets in the expected text count bytes from the start of this string, so adding even one
  // space moves the spans after it. In XMLPI(NAME php) the name php covers 11-14 and the whole
  // call 0-15.
  const char* sql;
  // Either the written tree or a line starting with "error:", matched to the last character. Names
  // appear here as symbol numbers: some words, such as a (1), c (61) and select (679), have low
  // fixed ones, and other names count up from 895 in the order they are met, starting again in
  // each row. In the XMLELEMENT row with attributes, e is 895, x is 896, b is 897 and d is 898,
  // while a and c keep 1 and 61.
  const char* expected;
};

// Turns the setting name into parser options, then hands the SQL to the chosen printer. The result
// is compared as plain text, so rows that expect a failure take the same path as rows that expect
// a tree.
std::string run_call_case(const CallCase& c) {
  // Built afresh on each call, so no setting carries over from one row to the next. The dialect
  // keeps its default value unless one of the two dialect tests below matches, and the lenient
  // rows depend on that default.
  Options o;
  // Copied into a std::string so that the comparisons below look at the characters. Using ==
  // between the const char* field and a literal would compare addresses instead.
  const std::string s = c.setting;
  // The dialect changes what a name means: XMLCONCAT(a, b) under ansi is expected as an ordinary
  // Function with two positional arguments, and the function name itself takes symbol 895. In the
  // lenient and restricted rows the same keyword with parentheses leads to an XmlFunc record.
  if (s == "ansi") o.dialect = Dialect::Ansi;
  if (s == "databricks") o.dialect = Dialect::Databricks;
  // The three flags are assigned outright, so a setting that doesn't match forces them to false
  // whatever their default is, unlike the dialect, which is left alone. At most one of them can be
  // true, since s equals at most one name. The restricted row, XMLCONCAT(a AND b, c), checks that
  // AND is still read inside the parentheses: the first argument is a BinaryOp over bytes 10-17.
  o.restricted = s == "restricted";
  o.connect_by = s == "connect_by";
  o.select_item = s == "select_item";
  // The mode is wrapped in a std::string for the same reason as the setting: to compare text and
  // not pointers. Both branches receive the same SQL and options, so the mode affects only how the
  // outcome is reported.
  return std::string(c.mode) == "shape" ? shape(c.sql, o) : run(c.sql, o);
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CallCase. Without it a failing parameter would be printed as the raw bytes of the struct, which
// here are just pointer values. A failure now names the row by setting and input, as in "ansi:
// XMLCONCAT(a, b)"; the expected text is left out because EXPECT_EQ already prints it.
void PrintTo(const CallCase& c, std::ostream* os) { *os << c.setting << ": " << c.sql; }

// XMLPI, XMLROOT, XMLPARSE, XMLELEMENT, XMLEXISTS, XMLSERIALIZE, XMLFOREST, XMLCONCAT.
class XmlFunctions : public ::testing::TestWithParam<CallCase> {};
// The left side is a std::string, so the comparison with the const char* field is by content. Ids
// are part of that content: XMLPI(NAME php) gives 1 to the name, 2 to the record and 3 to the
// wrapper, and adding 'echo 1' puts the literal at 2 and 3, which moves the record to 4 and the
// wrapper to 5.
TEST_P(XmlFunctions, ParsesExactly) { EXPECT_EQ(run_call_case(GetParam()), GetParam().expected); }

// Several rows come in near pairs that differ by one word. VERSION NO VALUE gives a null version,
// but VERSION no without VALUE reads no as a column. STANDALONE NO and STANDALONE NO VALUE give No
// and NoValue, and leaving the clause out gives Unspecified. XMLATTRIBUTES with parentheses fills
// the attributes, while the bare word becomes a content column. XMLEXISTS takes BY before and
// after its argument and keeps the two apart, and d || e fails at the operator. GoogleTest numbers
// cases by position by default, so a row inserted in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Calls, XmlFunctions,
    ::testing::Values(
        CallCase{"tree", "lenient", R"x(XMLPI(NAME php))x",
                 R"x({"XmlFunc":{"xml_func":{"Pi":{"name":{"sym":895,"quote":"None","@":"11-14#1"},"content":null,"@":"0-15#2"}},"@":"0-15#3"}})x"},
        CallCase{"tree", "lenient", R"x(XMLPI(NAME php, 'echo 1'))x",
                 R"x({"XmlFunc":{"xml_func":{"Pi":{"name":{"sym":895,"quote":"None","@":"11-14#1"},"content":{"Literal":{"literal":{"kind":"String","@":"16-24#2"},"@":"16-24#3"}},"@":"0-25#4"}},"@":"0-25#5"}})x"},
        CallCase{"tree", "lenient", R"x(XMLPI(php))x",
                 R"x(error: expected `NAME`, found php at bytes 6..9 [syntax])x"},
        CallCase{"tree", "lenient", R"x(XMLPI(NAME select))x",
                 R"x({"XmlFunc":{"xml_func":{"Pi":{"name":{"sym":679,"quote":"None","@":"11-17#1"},"content":null,"@":"0-18#2"}},"@":"0-18#3"}})x"},
        CallCase{"tree", "lenient", R"x(XMLROOT(doc, VERSION NO VALUE))x",
                 R"x({"XmlFunc":{"xml_func":{"Root":{"arg":{"Column":{"name":[{"sym":895,"quote":"None","@":"8-11#1"}],"@":"8-11#2"}},"version":null,"standalone":"Unspecified","@":"0-30#3"}},"@":"0-30#4"}})x"},
        CallCase{"tree", "lenient", R"x(XMLROOT(doc, VERSION '1.0', STANDALONE NO VALUE))x",
                 R"x({"XmlFunc":{"xml_func":{"Root":{"arg":{"Column":{"name":[{"sym":895,"quote":"None","@":"8-11#1"}],"@":"8-11#2"}},"version":{"Literal":{"literal":{"kind":"String","@":"21-26#3"},"@":"21-26#4"}},"standalone":"NoValue","@":"0-48#5"}},"@":"0-48#6"}})x"},
        CallCase{"tree", "lenient", R"x(XMLROOT(doc, VERSION '1.0', STANDALONE NO))x",
                 R"x({"XmlFunc":{"xml_func":{"Root":{"arg":{"Column":{"name":[{"sym":895,"quote":"None","@":"8-11#1"}],"@":"8-11#2"}},"version":{"Literal":{"literal":{"kind":"String","@":"21-26#3"},"@":"21-26#4"}},"standalone":"No","@":"0-42#5"}},"@":"0-42#6"}})x"},
        CallCase{"tree", "lenient", R"x(XMLROOT(doc, VERSION '1.0', STANDALONE YES))x",
                 R"x({"XmlFunc":{"xml_func":{"Root":{"arg":{"Column":{"name":[{"sym":895,"quote":"None","@":"8-11#1"}],"@":"8-11#2"}},"version":{"Literal":{"literal":{"kind":"String","@":"21-26#3"},"@":"21-26#4"}},"standalone":"Yes","@":"0-43#5"}},"@":"0-43#6"}})x"},
        CallCase{"tree", "lenient", R"x(XMLROOT(doc, VERSION '1.0', STANDALONE MAYBE))x",
                 R"x(error: expected `YES`, `NO`, or `NO VALUE` after `STANDALONE`, found MAYBE at bytes 39..44 [syntax])x"},
        CallCase{"tree", "lenient", R"x(XMLROOT(doc, VERSION '1.0', YES))x",
                 R"x(error: expected `STANDALONE`, found YES at bytes 28..31 [syntax])x"},
        CallCase{"tree", "lenient", R"x(XMLROOT(doc))x",
                 R"x(error: expected `,` before the `xmlroot` VERSION clause, found ) at bytes 11..12 [syntax])x"},
        CallCase{"tree", "lenient", R"x(XMLROOT(doc, v))x",
                 R"x(error: expected `VERSION`, found v at bytes 13..14 [syntax])x"},
        CallCase{"tree", "lenient", R"x(XMLROOT(doc, VERSION no))x",
                 R"x({"XmlFunc":{"xml_func":{"Root":{"arg":{"Column":{"name":[{"sym":895,"quote":"None","@":"8-11#1"}],"@":"8-11#2"}},"version":{"Column":{"name":[{"sym":476,"quote":"None","@":"21-23#3"}],"@":"21-23#4"}},"standalone":"Unspecified","@":"0-24#5"}},"@":"0-24#6"}})x"},
        CallCase{"tree", "lenient", R"x(XMLPARSE(DOCUMENT d STRIP WHITESPACE))x",
                 R"x({"XmlFunc":{"xml_func":{"Parse":{"option":"Document","arg":{"Column":{"name":[{"sym":895,"quote":"None","@":"18-19#1"}],"@":"18-19#2"}},"whitespace":"Strip","@":"0-37#3"}},"@":"0-37#4"}})x"},
        CallCase{"tree", "lenient", R"x(XMLPARSE(CONTENT d PRESERVE WHITESPACE))x",
                 R"x({"XmlFunc":{"xml_func":{"Parse":{"option":"Content","arg":{"Column":{"name":[{"sym":895,"quote":"None","@":"17-18#1"}],"@":"17-18#2"}},"whitespace":"Preserve","@":"0-39#3"}},"@":"0-39#4"}})x"},
        CallCase{"tree", "lenient", R"x(XMLPARSE(CONTENT d))x",
                 R"x({"XmlFunc":{"xml_func":{"Parse":{"option":"Content","arg":{"Column":{"name":[{"sym":895,"quote":"None","@":"17-18#1"}],"@":"17-18#2"}},"whitespace":"Unspecified","@":"0-19#3"}},"@":"0-19#4"}})x"},
        CallCase{"tree", "lenient", R"x(XMLPARSE(d))x",
                 R"x(error: expected `DOCUMENT` or `CONTENT`, found d at bytes 9..10 [syntax])x"},
        CallCase{"tree", "lenient", R"x(XMLPARSE(CONTENT d PRESERVE))x",
                 R"x(error: expected `WHITESPACE`, found ) at bytes 27..28 [syntax])x"},
        CallCase{"tree", "lenient", R"x(XMLELEMENT(NAME e, XMLATTRIBUTES(a AS x, b), c, d))x",
                 R"x({"XmlFunc":{"xml_func":{"Element":{"name":{"sym":895,"quote":"None","@":"16-17#1"},"attributes":[{"value":{"Column":{"name":[{"sym":1,"quote":"None","@":"33-34#2"}],"@":"33-34#3"}},"name":{"sym":896,"quote":"None","@":"38-39#4"},"@":"33-39#5"},{"value":{"Column":{"name":[{"sym":897,"quote":"None","@":"41-42#6"}],"@":"41-42#7"}},"name":null,"@":"41-42#8"}],"content":[{"Column":{"name":[{"sym":61,"quote":"None","@":"45-46#9"}],"@":"45-46#10"}},{"Column":{"name":[{"sym":898,"quote":"None","@":"48-49#11"}],"@":"48-49#12"}}],"@":"0-50#13"}},"@":"0-50#14"}})x"},
        CallCase{"tree", "lenient", R"x(XMLELEMENT(NAME e))x",
                 R"x({"XmlFunc":{"xml_func":{"Element":{"name":{"sym":895,"quote":"None","@":"16-17#1"},"attributes":[],"content":[],"@":"0-18#2"}},"@":"0-18#3"}})x"},
        CallCase{"tree", "lenient", R"x(XMLELEMENT(NAME e, xmlattributes))x",
                 R"x({"XmlFunc":{"xml_func":{"Element":{"name":{"sym":895,"quote":"None","@":"16-17#1"},"attributes":[],"content":[{"Column":{"name":[{"sym":878,"quote":"None","@":"19-32#2"}],"@":"19-32#3"}}],"@":"0-33#4"}},"@":"0-33#5"}})x"},
        CallCase{"tree", "lenient", R"x(XMLELEMENT(NAME e, XMLATTRIBUTES(a))x",
                 R"x(error: expected `)` to close `xmlelement`, found end of input at bytes 35..35 [syntax])x"},
        CallCase{"tree", "lenient", R"x(XMLELEMENT(e))x",
                 R"x(error: expected `NAME`, found e at bytes 11..12 [syntax])x"},
        CallCase{"tree", "lenient", R"x(XMLEXISTS('//a' PASSING d))x",
                 R"x({"XmlFunc":{"xml_func":{"Exists":{"path":{"Literal":{"literal":{"kind":"String","@":"10-15#1"},"@":"10-15#2"}},"mechanism_before":null,"arg":{"Column":{"name":[{"sym":895,"quote":"None","@":"24-25#3"}],"@":"24-25#4"}},"mechanism_after":null,"@":"0-26#5"}},"@":"0-26#6"}})x"},
        CallCase{"tree", "lenient", R"x(XMLEXISTS('//a' PASSING BY VALUE d BY REF))x",
                 R"x({"XmlFunc":{"xml_func":{"Exists":{"path":{"Literal":{"literal":{"kind":"String","@":"10-15#1"},"@":"10-15#2"}},"mechanism_before":"ByValue","arg":{"Column":{"name":[{"sym":895,"quote":"None","@":"33-34#3"}],"@":"33-34#4"}},"mechanism_after":"ByRef","@":"0-42#5"}},"@":"0-42#6"}})x"},
        CallCase{"tree", "lenient", R"x(XMLEXISTS('//a' PASSING BY COPY d))x",
                 R"x(error: expected `REF` or `VALUE` after `BY`, found COPY at bytes 27..31 [syntax])x"},
        CallCase{"tree", "lenient", R"x(XMLEXISTS('//a' PASSING BY REF t.doc))x",
                 R"x({"XmlFunc":{"xml_func":{"Exists":{"path":{"Literal":{"literal":{"kind":"String","@":"10-15#1"},"@":"10-15#2"}},"mechanism_before":"ByRef","arg":{"Column":{"name":[{"sym":758,"quote":"None","@":"31-32#3"},{"sym":895,"quote":"None","@":"33-36#4"}],"@":"31-36#5"}},"mechanism_after":null,"@":"0-37#6"}},"@":"0-37#7"}})x"},
        CallCase{"tree", "lenient", R"x(XMLEXISTS('//a' d))x",
                 R"x(error: expected `PASSING`, found d at bytes 16..17 [syntax])x"},
        CallCase{"tree", "lenient", R"x(XMLEXISTS('//a' PASSING d || e))x",
                 R"x(error: expected `)` to close `xmlexists`, found || at bytes 26..28 [syntax])x"},
        CallCase{"tree", "lenient", R"x(XMLSERIALIZE(CONTENT d text))x",
                 R"x(error: expected `AS`, found text at bytes 23..27 [syntax])x"},
        CallCase{"tree", "lenient", R"x(XMLSERIALIZE(d AS text))x",
                 R"x(error: expected `DOCUMENT` or `CONTENT`, found d at bytes 13..14 [syntax])x"},
        CallCase{"tree", "lenient", R"x(XMLFOREST(a b))x",
                 R"x(error: expected `)` to close `xmlforest`, found b at bytes 12..13 [syntax])x"},
        CallCase{"tree", "lenient", R"x(XMLFOREST(a AS x, b))x",
                 R"x({"XmlFunc":{"xml_func":{"Forest":{"elements":[{"value":{"Column":{"name":[{"sym":1,"quote":"None","@":"10-11#1"}],"@":"10-11#2"}},"name":{"sym":895,"quote":"None","@":"15-16#3"},"@":"10-16#4"},{"value":{"Column":{"name":[{"sym":896,"quote":"None","@":"18-19#5"}],"@":"18-19#6"}},"name":null,"@":"18-19#7"}],"@":"0-20#8"}},"@":"0-20#9"}})x"},
        CallCase{"tree", "lenient", R"x(XMLFOREST())x",
                 R"x(error: expected an expression, found ) at bytes 10..11 [syntax])x"},
        CallCase{"tree", "restricted", R"x(XMLCONCAT(a AND b, c))x",
                 R"x({"XmlFunc":{"xml_func":{"Concat":{"args":[{"BinaryOp":{"left":{"Column":{"name":[{"sym":1,"quote":"None","@":"10-11#1"}],"@":"10-11#2"}},"op":"And","right":{"Column":{"name":[{"sym":895,"quote":"None","@":"16-17#3"}],"@":"16-17#4"}},"@":"10-17#5"}},{"Column":{"name":[{"sym":61,"quote":"None","@":"19-20#6"}],"@":"19-20#7"}}],"@":"0-21#8"}},"@":"0-21#9"}})x"},
        CallCase{"tree", "lenient", R"x(XMLCONCAT())x",
                 R"x(error: expected an expression, found ) at bytes 10..11 [syntax])x"},
        CallCase{"tree", "lenient", R"x(XMLCONCAT(a)x",
                 R"x(error: expected `)` to close `xmlconcat`, found end of input at bytes 11..11 [syntax])x"},
        CallCase{"tree", "lenient", R"x(XMLCONCAT)x",
                 R"x({"Column":{"name":[{"sym":895,"quote":"None","@":"0-9#1"}],"@":"0-9#2"}})x"},
        CallCase{"tree", "lenient", R"x(d IS NOT DOCUMENT)x",
                 R"x({"IsDocument":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"0-1#1"}],"@":"0-1#2"}},"negated":true,"@":"0-17#3"}})x"},
        CallCase{"tree", "lenient", R"x(d IS DOCUMENT)x",
                 R"x({"IsDocument":{"expr":{"Column":{"name":[{"sym":895,"quote":"None","@":"0-1#1"}],"@":"0-1#2"}},"negated":false,"@":"0-13#3"}})x"},
        CallCase{"tree", "ansi", R"x(XMLCONCAT(a, b))x",
                 R"x({"Function":{"call":{"name":[{"sym":895,"quote":"None","@":"0-9#1"}],"quantifier":null,"args":[{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":1,"quote":"None","@":"10-11#2"}],"@":"10-11#3"}},"@":"10-11#4"},{"name":null,"variadic":false,"syntax":"Positional","value":{"Column":{"name":[{"sym":896,"quote":"None","@":"13-14#5"}],"@":"13-14#6"}},"@":"13-14#7"}],"wildcard":false,"order_by":[],"within_group":null,"separator":null,"filter":null,"filter_where":"Where","over":null,"null_treatment":null,"window_tail":null,"@":"0-15#8"},"@":"0-15#9"}})x"}));

}  // namespace
}  // namespace korvel::expr_test
