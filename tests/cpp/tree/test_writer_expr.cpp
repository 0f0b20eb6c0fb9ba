// The JSON form of expressions, operators, calls, SQL/JSON and XML payloads,
// data types, table versions and JSON_TABLE columns.
#include <gtest/gtest.h>

#include <string>

#include "tree_fixtures.h"
#include "syntax/ast/binary_operator.h"

namespace korvel {
namespace {

using test::column;
using test::ident;
using test::int_literal;
using test::json;
using test::meta;
using test::mj;

// The helper arguments show up again in the expectation: `column(a, 895, 0, 1, 1, 2)` is symbol
// 895 over 0 to 1 with node id 1 for the identifier and 2 for the column, and `int_literal(4, 5,
// 3, 4)` gives id 3 to the literal and 4 to the expression around it. Different ids make a meta
// written at the wrong level visible.
TEST(WriteExpr, BinaryOpExample) {
  // Declared before the nodes made from it, so it is destroyed after them; the boxes refer to what
  // it holds.
  Arena a;
  // Declared left, right, op: written in the document's order all the same.
  Expr e{Expr::BinaryOp{box<Expr>(a, column(a, 895, 0, 1, 1, 2)), box<Expr>(a, int_literal(4, 5, 3, 4)),
                        BinaryOperator{BinaryOperator::Plus{}}, meta(0, 5, 5)}};
  EXPECT_EQ(json(e), R"({"BinaryOp":{"left":{"Column":{"name":[{"sym":895,"quote":"None","meta":)" + mj(0, 1, 1) +
                         R"(}],"meta":)" + mj(0, 1, 2) +
                         R"(}},"op":"Plus","right":{"Literal":{"literal":{"kind":"Integer","meta":)" + mj(4, 5, 3) +
                         R"(},"meta":)" + mj(4, 5, 4) + R"(}},"meta":)" + mj(0, 5, 5) + "}}");
}

TEST(WriteExpr, OperatorSpellings) {
  using B = BinaryOperator;
  struct Case {
    B op;
    const char* want;
  };
  // Operators with more than one source form carry the form as their single value and are written
  // as an object; those without one, like `Plus`, are a bare string. Both spellings of an operator
  // share the outer name, so a reader can ignore the inner one.
  const Case cases[] = {
      {{B::Eq{EqSpelling::Single}}, R"({"Eq":"Single"})"},
      {{B::Eq{EqSpelling::Double}}, R"({"Eq":"Double"})"},
      {{B::NotEq{NotEqSpelling::AngleBracket}}, R"({"NotEq":"AngleBracket"})"},
      {{B::NotEq{NotEqSpelling::Bang}}, R"({"NotEq":"Bang"})"},
      {{B::IsNotDistinctFrom{IsNotDistinctFromSpelling::NullSafeEq}}, R"({"IsNotDistinctFrom":"NullSafeEq"})"},
      {{B::IsNotDistinctFrom{IsNotDistinctFromSpelling::Keyword}}, R"({"IsNotDistinctFrom":"Keyword"})"},
      {{B::Modulo{ModuloSpelling::Percent}}, R"({"Modulo":"Percent"})"},
      {{B::Modulo{ModuloSpelling::Mod}}, R"({"Modulo":"Mod"})"},
      {{B::Plus{}}, R"("Plus")"},
      {{B::Or{}}, R"("Or")"},
  };
  for (const Case& c : cases) EXPECT_EQ(json(c.op), c.want);
}

TEST(WriteExpr, PredicateForms) {
  Arena a;
  // The same boxed node stands in for several operands below. The writer prints a node in full
  // wherever it is reached, so `xj` can be pasted into each expected text.
  Box<Expr> x = box<Expr>(a, column(a, 895, 0, 1, 1, 2));
  std::string xj = json(*x);
  EXPECT_EQ(json(Expr{Expr::IsNull{x, true, IsNullSpelling::Postfix, meta(0, 9, 3)}}),
            R"({"IsNull":{"expr":)" + xj + R"(,"negated":true,"spelling":"Postfix","meta":)" + mj(0, 9, 3) + "}}");
  // An omitted normal form is null, and the default form is not filled in for it; the next
  // expectation shows the same node with the form given.
  EXPECT_EQ(json(Expr{Expr::IsNormalized{x, std::nullopt, false, meta(0, 9, 3)}}),
            R"({"IsNormalized":{"expr":)" + xj + R"(,"form":null,"negated":false,"meta":)" + mj(0, 9, 3) + "}}");
  EXPECT_EQ(json(Expr{Expr::IsNormalized{x, NormalForm::Nfkc, false, meta(0, 9, 3)}}),
            R"({"IsNormalized":{"expr":)" + xj + R"(,"form":"Nfkc","negated":false,"meta":)" + mj(0, 9, 3) + "}}");
  // Pattern, escape, negation and operator live in a separate boxed `LikePattern`, but its members
  // are written straight into the "Like" object with no level of their own. The null pointer for
  // the escape becomes null, and the operator appears under the key "spelling".
  EXPECT_EQ(json(Expr{Expr::Like{x, box<LikePattern>(a, x, nullptr, false, LikeOperator::ILike), meta(0, 9, 3)}}),
            R"({"Like":{"expr":)" + xj + R"(,"pattern":)" + xj +
                R"(,"escape":null,"negated":false,"spelling":"ILike","meta":)" + mj(0, 9, 3) + "}}");
  // `BetweenBounds` is flattened in the same way: "low", "high", "negated" and "symmetric" stand
  // next to "expr", ahead of the variant's meta.
  EXPECT_EQ(json(Expr{Expr::Between{x, box<BetweenBounds>(a, x, x, true, true), meta(0, 9, 3)}}),
            R"({"Between":{"expr":)" + xj + R"(,"low":)" + xj + R"(,"high":)" + xj +
                R"(,"negated":true,"symmetric":true,"meta":)" + mj(0, 9, 3) + "}}");
}

TEST(WriteExpr, Parameters) {
  struct Case {
    ParameterKind kind;
    const char* want;
  };
  // A single number is written directly, the two-member `Named` becomes an object, and `Anonymous`
  // has nothing to hold. The name in `Named` is the symbol's number, 901, and not its text.
  const Case cases[] = {
      {{ParameterKind::Positional{3}}, R"({"Positional":3})"},
      {{ParameterKind::Numbered{3}}, R"({"Numbered":3})"},
      {{ParameterKind::Anonymous{}}, R"("Anonymous")"},
      {{ParameterKind::Named{901, ParameterSigil::Colon}}, R"({"Named":{"name":901,"sigil":"Colon"}})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(json(Expr{Expr::Parameter{c.kind, meta(0, 2, 1)}}),
              std::string(R"({"Parameter":{"kind":)") + c.want + R"(,"meta":)" + mj(0, 2, 1) + "}}");
  }
}

TEST(WriteExpr, PayloadVariantsWriteTwoMetas) {
  Arena a;
  Box<Expr> t = box<Expr>(a, column(a, 895, 1, 2, 1, 2));
  // The payload record has a meta of its own besides the one in the variant around it. Node ids 3,
  // 4 and 5 run from the selector outwards, so a lost or swapped meta shows in the result.
  auto* fs = a.make<FieldSelectionExpr>(t, FieldSelector{FieldSelector::Star{meta(4, 5, 3)}}, meta(0, 5, 4));
  EXPECT_EQ(json(Expr{Expr::FieldSelection{Box<FieldSelectionExpr>{fs}, meta(0, 5, 5)}}),
            R"({"FieldSelection":{"field_selection":{"base":)" + json(*t) + R"(,"selector":{"Star":{"meta":)" +
                mj(4, 5, 3) + R"(}},"meta":)" + mj(0, 5, 4) + R"(},"meta":)" + mj(0, 5, 5) + "}}");
}

TEST(WriteExpr, NamedOperatorSchema) {
  Arena a;
  Box<Expr> x = box<Expr>(a, column(a, 895, 0, 1, 1, 2));
  // An operator written without a schema has an empty `ObjectName`, which comes out as `[]`;
  // readers must test for an empty array here and not for null.
  auto* bare = a.make<NamedOperatorExpr>(x, ObjectName{}, Symbol{900}, x, OperatorSpelling::Bare, meta(0, 5, 3));
  EXPECT_EQ(json(*bare), R"({"left":)" + json(*x) + R"(,"schema":[],"op":900,"right":)" + json(*x) +
                             R"(,"spelling":"Bare","meta":)" + mj(0, 5, 3) + "}");
}

TEST(WriteExpr, TrimWithNothingButASource) {
  Arena a;
  Expr x = column(a, 895, 5, 6, 1, 2);
  // Side and trim characters are left out and must be null, while "from" is a plain flag and stays
  // false. The one source still sits in an array.
  StringFunc f{StringFunc::Trim{std::nullopt, nullptr, false, test::list(a, {x}), meta(0, 7, 3)}};
  EXPECT_EQ(json(f), R"({"Trim":{"side":null,"trim_chars":null,"from":false,"sources":[)" + json(x) +
                         R"(],"meta":)" + mj(0, 7, 3) + "}}");
}

TEST(WriteExpr, FunctionCalls) {
  Arena a;
  // Members not set below keep their default, and the expectation shows each of them: `args` and
  // `order_by` are `[]`, `within_group` is null, and "filter_where" has a value even though
  // "filter" is null, because it is not optional.
  FunctionCall count{};
  count.name = ObjectName{test::list(a, {ident(60, 0, 5, 1)})};
  count.wildcard = true;
  count.meta = meta(0, 8, 2);
  EXPECT_EQ(json(count), R"({"name":[)" + json(ident(60, 0, 5, 1)) +
                             R"(],"quantifier":null,"args":[],"wildcard":true,"order_by":[],"within_group":null,)"
                             R"("separator":null,"filter":null,"filter_where":"Where","over":null,)"
                             R"("null_treatment":null,"window_tail":null,"meta":)" +
                             mj(0, 8, 2) + "}");

  // A copy of the first call, so name, meta and the untouched members are the same and only the
  // changes below need checking.
  FunctionCall nth = count;
  nth.wildcard = false;
  nth.quantifier = SetQuantifier::Distinct;
  // Present but empty: this has to come out as `[]`, where the first call wrote null for the same
  // member.
  nth.within_group = List<OrderByExpr>{};
  Expr v = int_literal(9, 10, 3, 4);
  // One named argument and one without a name, to show that the name is a symbol number or null.
  // Both use the same value but have their own node ids, 5 and 6.
  nth.args = test::list(a, {FunctionArg{Symbol{901}, false, ArgumentSpelling::Arrow, v, meta(4, 10, 5)},
                            FunctionArg{std::nullopt, true, ArgumentSpelling::Positional, v, meta(4, 10, 6)}});
  nth.window_tail = WindowFunctionTail{FromFirstLast::Last, NullTreatment::IgnoreNulls};
  std::string got = json(nth);
  // Fragments are searched for instead of comparing the whole text, as the rest is pinned by the
  // first call. The fragment runs across the border between the two arguments, so it also fixes
  // their order; the full output is printed on failure.
  EXPECT_NE(got.find(R"("quantifier":"Distinct","args":[{"name":901,"variadic":false,"syntax":"Arrow","value":)" +
                     json(v) + R"(,"meta":)" + mj(4, 10, 5) + R"(},{"name":null,"variadic":true,"syntax":"Positional")"),
            std::string::npos)
      << got;
  EXPECT_NE(got.find(R"("within_group":[])"), std::string::npos);
  // The fragment ends with the following "meta" key, which shows that the tail has no meta inside
  // it and that nothing is written between the two.
  EXPECT_NE(got.find(R"("window_tail":{"from_first_last":"Last","null_treatment":"IgnoreNulls"},"meta")"),
            std::string::npos);
}

TEST(WriteExpr, DataTypes) {
  Arena a;
  // Used both as a case of its own and as the element type of the array and the numeric modifier
  // below.
  Box<DataType> int_ = box<DataType>(a, DataType{DataType::Integer{IntegerSpelling::Int, std::nullopt, meta(0, 3, 1)}});
  // The expected text of that shared type, written by hand so that the nested cases do not depend
  // on the writer's own output for it.
  std::string intj = R"({"Integer":{"spelling":"Int","display_width":null,"meta":)" + mj(0, 3, 1) + "}}";
  struct Case {
    DataType ty;
    std::string want;
  };
  // Pairs worth keeping together: an integer without and with a display width (null against 11),
  // and a varchar with and without a charset annotation. An annotation that only says binary is an
  // object with null for charset and name, while no annotation at all is null. The scale of -2
  // needs a signed type, and `Real`, with nothing but a meta, is still an object and not a bare
  // string.
  const Case cases[] = {
      {*int_, intj},
      {DataType{DataType::Integer{IntegerSpelling::Integer, 11u, meta(0, 11, 1)}},
       R"({"Integer":{"spelling":"Integer","display_width":11,"meta":)" + mj(0, 11, 1) + "}}"},
      {DataType{DataType::Decimal{DecimalSpelling::Numeric, 10, -2, meta(0, 15, 1)}},
       R"({"Decimal":{"spelling":"Numeric","precision":10,"scale":-2,"meta":)" + mj(0, 15, 1) + "}}"},
      {DataType{DataType::Real{meta(0, 4, 1)}}, R"({"Real":{"meta":)" + mj(0, 4, 1) + "}}"},
      {DataType{DataType::Character{CharacterSpelling::Varchar, 20u,
                                    CharsetAnnotation{std::nullopt, std::nullopt, true, meta(12, 18, 2)}, meta(0, 18, 3)}},
       R"({"Character":{"spelling":"Varchar","size":20,"charset":{"charset":null,"name":null,"binary":true,"meta":)" +
           mj(12, 18, 2) + R"(},"meta":)" + mj(0, 18, 3) + "}}"},
      {DataType{DataType::Character{CharacterSpelling::Varchar, 20u, std::nullopt, meta(0, 11, 3)}},
       R"({"Character":{"spelling":"Varchar","size":20,"charset":null,"meta":)" + mj(0, 11, 3) + "}}"},
      {DataType{DataType::Array{int_, std::nullopt, ArraySpelling::Bracket, meta(0, 5, 2)}},
       R"({"Array":{"element":)" + intj + R"(,"size":null,"spelling":"Bracket","meta":)" + mj(0, 5, 2) + "}}"},
      {DataType{DataType::NumericModifier{int_, Signedness::Unsigned, true, meta(0, 20, 2)}},
       R"({"NumericModifier":{"element":)" + intj + R"(,"signedness":"Unsigned","zerofill":true,"meta":)" +
           mj(0, 20, 2) + "}}"},
      {DataType{DataType::DateTime64{3, nullptr, meta(0, 13, 1)}},
       R"({"DateTime64":{"precision":3,"timezone":null,"meta":)" + mj(0, 13, 1) + "}}"},
      {DataType{DataType::Liberal{test::list(a, {ident(950, 0, 3, 1), ident(951, 4, 7, 2)}),
                                  test::list(a, {10u, 2u}), meta(0, 15, 3)}},
       R"({"Liberal":{"words":[)" + json(ident(950, 0, 3, 1)) + "," + json(ident(951, 4, 7, 2)) +
           R"(],"args":[10,2],"meta":)" + mj(0, 15, 3) + "}}"},
      {DataType{DataType::FixedWidthInt{false, FixedIntWidth::W128, meta(0, 7, 1)}},
       R"({"FixedWidthInt":{"signed":false,"width":"W128","meta":)" + mj(0, 7, 1) + "}}"},
  };
  for (const Case& c : cases) EXPECT_EQ(json(c.ty), c.want);
}

TEST(WriteExpr, JsonAndXml) {
  Arena a;
  // An empty value list is kept apart from a missing clause: "items" is `[]`, while "null_clause"
  // and "returning" are null. Three metas are nested here, with id 1 on the body, 2 on the record
  // and 3 on the expression variant.
  auto* arr = a.make<JsonArrayExpr>(
      JsonArrayBody{JsonArrayBody::Values{List<JsonValueExpr>{}, std::nullopt, meta(0, 12, 1)}}, std::nullopt,
      meta(0, 12, 2));
  EXPECT_EQ(json(Expr{Expr::JsonArray{Box<JsonArrayExpr>{arr}, meta(0, 12, 3)}}),
            R"({"JsonArray":{"json_array":{"body":{"Values":{"items":[],"null_clause":null,"meta":)" + mj(0, 12, 1) +
                R"(}},"returning":null,"meta":)" + mj(0, 12, 2) + R"(},"meta":)" + mj(0, 12, 3) + "}}");

  Box<Expr> zero = box<Expr>(a, int_literal(8, 9, 1, 2));
  // The expression goes with the `Default` kind; the `Null` kind after it has none, and the key is
  // still written with null.
  EXPECT_EQ(json(JsonBehavior{JsonBehaviorKind::Default, zero, meta(0, 18, 3)}),
            R"({"kind":"Default","default_expr":)" + json(*zero) + R"(,"meta":)" + mj(0, 18, 3) + "}");
  EXPECT_EQ(json(JsonBehavior{JsonBehaviorKind::Null, nullptr, meta(0, 13, 3)}),
            R"({"kind":"Null","default_expr":null,"meta":)" + mj(0, 13, 3) + "}");

  // Two ways to say that something was not given meet here: the missing version is a null pointer
  // and is written as null, while the standalone option has an enumerator for it and is written as
  // the string "Unspecified".
  XmlFunc root{XmlFunc::Root{zero, nullptr, XmlStandalone::Unspecified, meta(0, 30, 4)}};
  EXPECT_EQ(json(root), R"({"Root":{"arg":)" + json(*zero) + R"(,"version":null,"standalone":"Unspecified","meta":)" +
                            mj(0, 30, 4) + "}}");
  XmlFunc parse{XmlFunc::Parse{XmlOption::Document, zero, XmlWhitespace::Unspecified, meta(0, 30, 4)}};
  EXPECT_EQ(json(parse), R"({"Parse":{"option":"Document","arg":)" + json(*zero) +
                             R"(,"whitespace":"Unspecified","meta":)" + mj(0, 30, 4) + "}}");
}

TEST(WriteExpr, ExpressionPayloads) {
  Arena a;
  Box<Expr> x = box<Expr>(a, column(a, 895, 5, 6, 1, 2));
  Box<Expr> one = box<Expr>(a, int_literal(12, 13, 3, 4));
  // A searched CASE without ELSE: both the operand and the else result are null, and the keys
  // remain. The when clauses are held in the list by value, each with its own meta.
  CaseExpr c{nullptr, test::list(a, {WhenClause{x, one, meta(0, 13, 5)}}), nullptr, meta(0, 17, 6)};
  EXPECT_EQ(json(c), R"({"operand":null,"when_clauses":[{"condition":)" + json(*x) + R"(,"result":)" + json(*one) +
                         R"(,"meta":)" + mj(0, 13, 5) + R"(}],"else_result":null,"meta":)" + mj(0, 17, 6) + "}");

  // For a plain index the subscript goes into `lower`, with `upper` and `step` null; "kind" is
  // what tells `a[1]` from a slice that has only a lower bound.
  SubscriptExpr s{x, one, nullptr, nullptr, SubscriptKind::Index, meta(0, 9, 7)};
  EXPECT_EQ(json(s), R"({"base":)" + json(*x) + R"(,"lower":)" + json(*one) +
                         R"(,"upper":null,"step":null,"kind":"Index","meta":)" + mj(0, 9, 7) + "}");

  // A local variable and not an arena node: the box in the next statement takes its address
  // without owning it, so `arr` must outlive the expression built there.
  ArrayExpr arr{ArrayExpr::Elements{test::list(a, {*one}), ArrayLiteralSpelling::Keyword, meta(0, 8, 8)}};
  EXPECT_EQ(json(Expr{Expr::Array{Box<ArrayExpr>{&arr}, meta(0, 8, 9)}}),
            R"({"Array":{"array":{"Elements":{"elements":[)" + json(*one) + R"(],"spelling":"Keyword","meta":)" +
                mj(0, 8, 8) + R"(}},"meta":)" + mj(0, 8, 9) + "}}");

  StructField f{Symbol{12}, StructFieldNameStyle::Bare, one, meta(0, 6, 10)};
  // The key is a symbol number, and how it was spelled is a separate member, so a bare and a
  // quoted key with the same symbol differ in "key_spelling" alone.
  EXPECT_EQ(json(f), R"({"key":12,"key_spelling":"Bare","value":)" + json(*one) + R"(,"meta":)" + mj(0, 6, 10) + "}");
}

TEST(WriteExpr, TableVersionsAndJsonTableColumns) {
  Arena a;
  // This version has no value besides its meta, yet it is a struct variant and so an object, not a
  // bare string.
  EXPECT_EQ(json(TableVersion{TableVersion::ForSystemTimeAll{meta(5, 25, 1)}}),
            R"({"ForSystemTimeAll":{"meta":)" + mj(5, 25, 1) + "}}");
  DataType int_{DataType::Integer{IntegerSpelling::Int, std::nullopt, meta(3, 6, 1)}};
  JsonTableColumn regular{JsonTableColumn::Regular{ident(900, 0, 2, 2), int_, std::nullopt, nullptr,
                                                   JsonWrapperBehavior::Unspecified, JsonQuotesBehavior::Unspecified,
                                                   std::nullopt, std::nullopt, meta(0, 6, 3)}};
  // Kept as a string because the same column appears again inside the nested columns below.
  std::string rj = R"({"Regular":{"name":)" + json(ident(900, 0, 2, 2)) + R"(,"data_type":)" + json(int_) +
                   R"(,"format":null,"path":null,"wrapper":"Unspecified","quotes":"Unspecified","on_empty":null,)"
                   R"("on_error":null,"meta":)" + mj(0, 6, 3) + "}}";
  EXPECT_EQ(json(regular), rj);
  Box<Expr> path = box<Expr>(a, int_literal(10, 15, 4, 5));
  // Without a path name here and with one in the outer column, so both forms of "path_name", null
  // and an identifier object, are covered by a single comparison.
  JsonTableColumn inner{JsonTableColumn::Nested{path, std::nullopt, test::list(a, {regular}), meta(0, 30, 6)}};
  JsonTableColumn outer{JsonTableColumn::Nested{path, ident(901, 16, 17, 7), test::list(a, {inner}), meta(0, 40, 8)}};
  // Two levels of nesting: the outer list holds `inner`, whose list holds the regular column. Both
  // levels share one path node, which is written out twice. Ids 6 and 8 close the inner and the
  // outer object, so a meta attached to the wrong level would be seen.
  EXPECT_EQ(json(outer), R"({"Nested":{"path":)" + json(*path) + R"(,"path_name":)" + json(ident(901, 16, 17, 7)) +
                             R"(,"columns":[{"Nested":{"path":)" + json(*path) + R"(,"path_name":null,"columns":[)" + rj +
                             R"(],"meta":)" + mj(0, 30, 6) + R"(}}],"meta":)" + mj(0, 40, 8) + "}}");
}

}  // namespace
}  // namespace korvel
