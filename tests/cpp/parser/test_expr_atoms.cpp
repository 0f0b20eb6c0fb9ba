// Operands: literals, strings joined across lines, parameters, positional
// columns, session variables, names, parenthesised forms and constructors.
#include "frontend/parser/expected/expr.h"
#include "test_expr_harness.h"

#include "frontend/parser/expr/support.h"
#include "syntax/ast/binary_operator.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel::expr_test {
namespace {

// Parses operands and compares the result as text: the exact JSON, a short shape or the error
// message. The two tables go through run and shape of the harness, while later tests call single
// routines, count written parentheses or compare nodes built in two ways. In an exact tree "0-2#1"
// stands for bytes 0 to 2 and node id 1. Inner nodes take their ids before the node around them,
// so a change in the order of construction changes the expected text. A trailing rest@n gives the
// byte where the first unread token starts.
struct Case {
  const char* sql;
  const char* expected;
};

// A literal shows two ids over one span: the inner literal takes the first and the expression
// around it the second, so `1.5` holds #1 and #2. Parentheses around a single operand make no node
// and take no id: `(a)` gives the column at bytes 1 to 2 with ids 1 and 2.
class LenientAtomJson : public ::testing::TestWithParam<Case> {};
TEST_P(LenientAtomJson, WritesExactTree) { EXPECT_EQ(run(GetParam().sql), GetParam().expected) << GetParam().sql; }

// Limits are tested on both sides: `$0` is accepted and 4294967296, one past the largest u32, is
// not, while `?` numbers run from 1 to 32766. Adjacent strings join into one literal, so `'a' 'b'`
// spans 0 to 7, but a comment between them ends it at byte 3. A prefixed or dollar-quoted string
// can differ: `N'a'` takes a plain string after it, whereas a plain string does not take `N'b'`,
// and `$$x$$` takes none.
INSTANTIATE_TEST_SUITE_P(
    Expr, LenientAtomJson,
    ::testing::Values(
        Case{"$1",
             R"({"Parameter":{"kind":{"Positional":1},"@":"0-2#1"}})"},
        Case{"$0",
             R"({"Parameter":{"kind":{"Positional":0},"@":"0-2#1"}})"},
        Case{"$4294967296",
             R"(error: expected a positional parameter index within u32 range, found $4294967296 at bytes 0..11 [syntax])"},
        Case{"?",
             R"({"Parameter":{"kind":"Anonymous","@":"0-1#1"}})"},
        Case{"?1",
             R"({"Parameter":{"kind":{"Numbered":1},"@":"0-2#1"}})"},
        Case{"?32766",
             R"({"Parameter":{"kind":{"Numbered":32766},"@":"0-6#1"}})"},
        Case{"?0",
             R"(error: expected a numbered parameter index between ?1 and ?32766, found ?0 at bytes 0..2 [syntax])"},
        Case{"?32767",
             R"(error: expected a numbered parameter index between ?1 and ?32766, found ?32767 at bytes 0..6 [syntax])"},
        Case{":name",
             R"({"Parameter":{"kind":{"Named":{"name":"name","sigil":"Colon"}},"@":"0-5#1"}})"},
        Case{"@name",
             R"({"Parameter":{"kind":{"Named":{"name":"name","sigil":"At"}},"@":"0-5#1"}})"},
        Case{"@@x",
             R"({"SessionVariable":{"kind":"System","name":"x","@":"0-3#1"}})"},
        Case{"@@GLOBAL.x",
             R"({"SessionVariable":{"kind":"SystemGlobal","name":"x","@":"0-10#1"}})"},
        Case{"@@session.x",
             R"({"SessionVariable":{"kind":"SystemSession","name":"x","@":"0-11#1"}})"},
        Case{"@@local.x",
             R"(error: expected a `global` or `session` system-variable scope, found @@local.x at bytes 0..9 [syntax])"},
        Case{"0x1F",
             R"({"Literal":{"literal":{"kind":"Integer","@":"0-4#1"},"@":"0-4#2"}})"},
        Case{"1e5",
             R"({"Literal":{"literal":{"kind":"Float","@":"0-3#1"},"@":"0-3#2"}})"},
        Case{"1.5",
             R"({"Literal":{"literal":{"kind":"Float","@":"0-3#1"},"@":"0-3#2"}})"},
        Case{"'a'\n'b'",
             R"({"Literal":{"literal":{"kind":"String","@":"0-7#1"},"@":"0-7#2"}})"},
        Case{"'a' 'b'",
             R"({"Literal":{"literal":{"kind":"String","@":"0-7#1"},"@":"0-7#2"}})"},
        Case{"'a' /* c */ 'b'",
             R"({"Literal":{"literal":{"kind":"String","@":"0-3#1"},"@":"0-3#2"}} rest@12)"},
        Case{"N'a'\n'b'",
             R"({"Literal":{"literal":{"kind":"String","@":"0-8#1"},"@":"0-8#2"}})"},
        Case{"'a'\nN'b'",
             R"({"Literal":{"literal":{"kind":"String","@":"0-3#1"},"@":"0-3#2"}} rest@4)"},
        Case{"B'101'",
             R"({"Literal":{"literal":{"kind":{"BitString":{"radix":"Binary"}},"@":"0-6#1"},"@":"0-6#2"}})"},
        Case{"x'1F'",
             R"({"Literal":{"literal":{"kind":{"BitString":{"radix":"Hex"}},"@":"0-5#1"},"@":"0-5#2"}})"},
        Case{"E'\\n'",
             R"({"Literal":{"literal":{"kind":"String","@":"0-5#1"},"@":"0-5#2"}})"},
        Case{"$$x$$ 'y'",
             R"({"Literal":{"literal":{"kind":"String","@":"0-5#1"},"@":"0-5#2"}} rest@6)"},
        Case{"U&'d!0061t' UESCAPE '!'",
             R"({"Literal":{"literal":{"kind":"String","@":"0-23#1"},"@":"0-23#2"}})"},
        Case{"U&'x' UESCAPE 'ab'",
             R"(error: expected a well-formed SQL token, found invalid escape sequence in string literal at bytes 14..18 [invalid_escape_sequence])"},
        Case{"U&'x' UESCAPE '+'",
             R"(error: expected a well-formed SQL token, found invalid escape sequence in string literal at bytes 14..17 [invalid_escape_sequence])"},
        Case{"U&'x' UESCAPE 1",
             R"(error: expected a UESCAPE character string, found 1 at bytes 14..15 [syntax])"},
        Case{"U&'\\D800'",
             R"(error: expected a well-formed SQL token, found invalid escape sequence in string literal at bytes 0..9 [invalid_escape_sequence])"},
        Case{"a.b.c",
             R"({"Column":{"name":[{"sym":"a","quote":"None","@":"0-1#1"},{"sym":"b","quote":"None","@":"2-3#2"},{"sym":"c","quote":"None","@":"4-5#3"}],"@":"0-5#4"}})"},
        Case{"TRUE",
             R"({"Literal":{"literal":{"kind":{"Boolean":true},"@":"0-4#1"},"@":"0-4#2"}})"},
        Case{"NULL",
             R"({"Literal":{"literal":{"kind":"Null","@":"0-4#1"},"@":"0-4#2"}})"},
        Case{"(a)",
             R"({"Column":{"name":[{"sym":"a","quote":"None","@":"1-2#1"}],"@":"1-2#2"}})"},
        Case{"((a))",
             R"({"Column":{"name":[{"sym":"a","quote":"None","@":"2-3#1"}],"@":"2-3#2"}})"},
        Case{"(a, 1)",
             R"({"Row":{"row":{"fields":[{"Column":{"name":[{"sym":"a","quote":"None","@":"1-2#1"}],"@":"1-2#2"}},{"Literal":{"literal":{"kind":"Integer","@":"4-5#3"},"@":"4-5#4"}}],"explicit":false,"@":"0-6#5"},"@":"0-6#6"}})"},
        Case{"ROW()",
             R"({"Row":{"row":{"fields":[],"explicit":true,"@":"0-5#1"},"@":"0-5#2"}})"},
        Case{"ROW(1, 2)",
             R"({"Row":{"row":{"fields":[{"Literal":{"literal":{"kind":"Integer","@":"4-5#1"},"@":"4-5#2"}},{"Literal":{"literal":{"kind":"Integer","@":"7-8#3"},"@":"7-8#4"}}],"explicit":true,"@":"0-9#5"},"@":"0-9#6"}})"},
        Case{"ROW",
             R"({"Column":{"name":[{"sym":"ROW","quote":"None","@":"0-3#1"}],"@":"0-3#2"}})"},
        Case{"lambda x, y: x + y",
             R"({"Lambda":{"lambda":{"params":[{"sym":"x","quote":"None","@":"7-8#1"},{"sym":"y","quote":"None","@":"10-11#2"}],"spelling":"Keyword","body":{"BinaryOp":{"left":{"Column":{"name":[{"sym":"x","quote":"None","@":"13-14#3"}],"@":"13-14#4"}},"op":"Plus","right":{"Column":{"name":[{"sym":"y","quote":"None","@":"17-18#5"}],"@":"17-18#6"}},"@":"13-18#7"}},"@":"0-18#8"},"@":"0-18#9"}})"},
        Case{"STRUCT(1 AS a, 'x')",
             R"({"StructConstructor":{"constructor":{"fields":[],"args":[{"value":{"Literal":{"literal":{"kind":"Integer","@":"7-8#1"},"@":"7-8#2"}},"alias":{"sym":"a","quote":"None","@":"12-13#3"},"@":"7-13#4"},{"value":{"Literal":{"literal":{"kind":"String","@":"15-18#5"},"@":"15-18#6"}},"alias":null,"@":"15-18#7"}],"@":"0-19#8"},"@":"0-19#9"}})"},
        Case{"STRUCT()",
             R"({"StructConstructor":{"constructor":{"fields":[],"args":[],"@":"0-8#1"},"@":"0-8#2"}})"},
        // A typed field: the field's name and type ids come before the argument's.
        Case{"STRUCT<a INT>(1)",
             R"({"StructConstructor":{"constructor":{"fields":[{"name":{"sym":"a","quote":"None","@":"7-8#1"},"ty":{"Integer":{"spelling":"Int","display_width":null,"@":"9-12#2"}},"@":"7-12#3"}],"args":[{"value":{"Literal":{"literal":{"kind":"Integer","@":"14-15#4"},"@":"14-15#5"}},"alias":null,"@":"14-15#6"}],"@":"0-16#7"},"@":"0-16#8"}})"},
        // A typed string literal: the data type's ids, the literal's two, then the Cast.
        Case{"mytype 'x'",
             R"({"Cast":{"expr":{"Literal":{"literal":{"kind":"String","@":"7-10#3"},"@":"7-10#4"}},"data_type":{"UserDefined":{"name":[{"sym":"mytype","quote":"None","@":"0-6#1"}],"modifiers":[],"@":"0-6#2"}},"syntax":"PrefixTyped","try_cast":false,"@":"0-10#5"}})"}));

// These cases compare structure or errors only, so spans and ids of the tree do not matter here.
class LenientAtomShape : public ::testing::TestWithParam<Case> {};
TEST_P(LenientAtomShape, ReadsAsExpected) { EXPECT_EQ(shape(GetParam().sql), GetParam().expected) << GetParam().sql; }

// ROW and STRUCT are constructors only with their bracket behind them; alone they are names, which
// makes `ROW + 1` an addition. Two opening parentheses do not settle what follows: `((1) + 2)` is
// an operation and `((SELECT 1) UNION (SELECT 2))` a single subquery. The message for a missing
// parenthesis follows what has been read so far: `(a` asks for a bare `)`, while the comma in `(a,
// b` has already made it a row constructor. A comma must be followed by another expression, so
// `ROW(1,)` fails at the parenthesis.
INSTANTIATE_TEST_SUITE_P(
    Expr, LenientAtomShape,
    ::testing::Values(
        Case{"NOT NOT a", "(Not (Not a))"}, Case{"ROW + 1", "(Plus ROW 1)"}, Case{"STRUCT", "STRUCT"},
        Case{"a.b(1)", "Function[a.b(1)]"}, Case{"(SELECT 1)", "Subquery[(SELECT 1)]"},
        Case{"((SELECT 1))", "Subquery[((SELECT 1))]"},
        Case{"((SELECT 1) UNION (SELECT 2))", "Subquery[((SELECT 1) UNION (SELECT 2))]"},
        Case{"((1) + 2)", "(Plus 1 2)"},
        Case{"(SELECT 1", "error: expected `)` to close the subquery, found end of input at bytes 9..9 [syntax]"},
        Case{"select", "error: expected an expression, found select at bytes 0..6 [syntax]"},
        Case{")", "error: expected an expression, found ) at bytes 0..1 [syntax]"},
        Case{",", "error: expected an expression, found , at bytes 0..1 [syntax]"},
        Case{"", "error: expected an expression, found end of input at bytes 0..0 [syntax]"},
        Case{"* 1", "error: expected an expression, found * at bytes 0..1 [syntax]"},
        Case{"*COLUMNS('x')", "Columns[*COLUMNS('x')]"},
        Case{"(a", "error: expected `)`, found end of input at bytes 2..2 [syntax]"},
        Case{"(a, b", "error: expected `)` to close the row constructor, found end of input at bytes 5..5 [syntax]"},
        Case{"ROW(1,)", "error: expected an expression, found ) at bytes 6..7 [syntax]"},
        Case{"ROW(1", "error: expected `)` to close the row constructor, found end of input at bytes 5..5 [syntax]"},
        Case{"lambda: 1", "error: expected an identifier, found : at bytes 6..7 [syntax]"},
        Case{"lambda x 1", "error: expected `:` after the lambda parameters, found 1 at bytes 9..10 [syntax]"},
        Case{"STRUCT(1 a)", "error: expected `)` to close the STRUCT constructor, found a at bytes 9..10 [syntax]"},
        Case{"'a' ||\n'b'", "(StringConcat 'a' 'b')"}));

TEST(ExprAtoms, AdjacentStringsNeedANewlineOutsideMysqlAndLenient) {
  // On one line the second string is an error at its own span, 4..7, where Lenient reads the same
  // text as one literal.
  EXPECT_EQ(run_in(Dialect::Ansi, "'a' 'b'"),
            "error: expected a newline between adjacent string literals, found 'b' at bytes 4..7 [syntax]");
  // A carriage return with line feed serves as the newline, and indentation may follow it. The
  // second string occupies bytes 7 to 10, so the joined literal ends at 10.
  EXPECT_EQ(run_in(Dialect::Ansi, "'a'\r\n  'b'"),
            R"({"Literal":{"literal":{"kind":"String","@":"0-10#1"},"@":"0-10#2"}})");
  // The doubled quote makes this one token of six bytes, so the rule about newlines does not come
  // into play.
  EXPECT_EQ(run_in(Dialect::Ansi, "'a''b'"), R"({"Literal":{"literal":{"kind":"String","@":"0-6#1"},"@":"0-6#2"}})");
}

TEST(ExprAtoms, FloatAsDecimal) {
  Options o;
  o.decimal = true;
  EXPECT_EQ(run("1.5", o), R"({"Literal":{"literal":{"kind":"Decimal","@":"0-3#1"},"@":"0-3#2"}})");
  // The minus is an operator of its own: the literal starts at byte 2 with ids 1 and 2, and the
  // operation takes id 3 and the whole span.
  EXPECT_EQ(run("- 1e5", o),
            R"({"UnaryOp":{"op":"Minus","expr":{"Literal":{"literal":{"kind":"Decimal","@":"2-5#1"},"@":"2-5#2"}},"@":"0-5#3"}})");
  // A number without a point or an exponent stays Integer, whatever the option says.
  EXPECT_EQ(run("10", o), R"({"Literal":{"literal":{"kind":"Integer","@":"0-2#1"},"@":"0-2#2"}})");
}

TEST(ExprAtoms, LiteralTextKind) {
  struct K {
    const char* text;
    bool decimal;
    size_t kind;  // index of the LiteralKind variant
  };
  // These are positions in the LiteralKind variant, so adding or moving an alternative in front of
  // one of them changes the numbers needed here.
  const size_t Integer = 0, Float = 1, Decimal = 2, Money = 11;
  // The radix prefix outranks the exponent: `0x1E5` and `0X1e` contain an e and are still
  // integers. A leading sign does not affect the kind, and a dollar sign gives Money with the
  // decimal flag on or off.
  for (K k : {K{"1", false, Integer}, K{"0x1F", false, Integer}, K{"0b101", false, Integer},
              K{"0o17", false, Integer}, K{"1e5", false, Float}, K{"0x1E5", false, Integer},
              K{"-1.5", false, Float}, K{"-1.5", true, Decimal}, K{"1E5", true, Decimal}, K{"$5", false, Money},
              K{"-$5", true, Money}, K{"+.5", false, Float}, K{"0X1e", true, Integer}}) {
    EXPECT_EQ(literal_text_kind(k.text, k.decimal).v.index(), k.kind) << k.text;
  }
  // In Mssql `$5` is an amount of money, whereas Lenient reads `$1` in the table above as a
  // positional parameter.
  EXPECT_EQ(run_in(Dialect::Mssql, "$5"), R"({"Literal":{"literal":{"kind":"Money","@":"0-2#1"},"@":"0-2#2"}})");
}

// A parse of one routine at the start of `sql` in a dialect.
template <class F>
std::string with_parser(Dialect d, std::string_view sql, F&& f) {
  // The routine runs once from the first token, and whether it consumed the whole text is not
  // checked, so a case should hold no more than it means to test.
  Arena arena(256);
  Parser p(sql, d, grammar_of(d), arena, 128, false, false, false);
  Result<Expr> r = f(p);
  if (!r) return "error: " + r.error().message();
  JsonOut out;
  write_json(out, *r);
  // The text has to be complete before the return: symbols are resolved through this parser's
  // interner and the tree lies in the local arena, and both end with the function.
  return squeeze_meta(test::symbol_texts(out.take(), p.interner().resolver()));
}

TEST(ExprAtoms, PositionalColumns) {
  // parse_primary returns a Primary, while with_parser expects a plain expression, so only its
  // expr is passed on.
  auto primary = [](Parser& p) -> Result<Expr> {
    Primary r = TRY(parse_primary(p));
    return std::move(r.expr);
  };
  EXPECT_EQ(with_parser(Dialect::Duckdb, "#1", primary), R"({"PositionalColumn":{"index":1,"@":"0-2#1"}})");
  // Column positions count from 1, so `#0` is refused, unlike the parameter `$0`.
  EXPECT_EQ(with_parser(Dialect::Duckdb, "#0", primary),
            "error: expected a positional column index of at least 1, found #0 at bytes 0..2");
  // The value is 2^32, one past the u32 range, and it gets a message different from the one for 0.
  EXPECT_EQ(with_parser(Dialect::Duckdb, "#4294967296", primary),
            "error: expected a positional column index within u32 range, found #4294967296 at bytes 0..11");
}

TEST(ExprAtoms, ConstantValues) {
  // Only literals are accepted: a sign, a name or a parenthesis fails at the first token, even in
  // `-1` and `(1)`, which the expression parser would read. Strings on separate lines still join
  // into one literal.
  auto constant = [](Parser& p) { return parse_constant_value(p); };
  EXPECT_EQ(with_parser(Dialect::Lenient, "1", constant),
            R"({"Literal":{"literal":{"kind":"Integer","@":"0-1#1"},"@":"0-1#2"}})");
  EXPECT_EQ(with_parser(Dialect::Lenient, "FALSE", constant),
            R"({"Literal":{"literal":{"kind":{"Boolean":false},"@":"0-5#1"},"@":"0-5#2"}})");
  EXPECT_EQ(with_parser(Dialect::Lenient, "'a'\n'b'", constant),
            R"({"Literal":{"literal":{"kind":"String","@":"0-7#1"},"@":"0-7#2"}})");
  EXPECT_EQ(with_parser(Dialect::Lenient, "-1", constant), "error: expected a constant value, found - at bytes 0..1");
  EXPECT_EQ(with_parser(Dialect::Lenient, "x", constant), "error: expected a constant value, found x at bytes 0..1");
  EXPECT_EQ(with_parser(Dialect::Lenient, "(1)", constant), "error: expected a constant value, found ( at bytes 0..1");
}

TEST(ExprAtoms, ParenthesizedSubqueryOperand) {
  auto exists = [](Parser& p) -> Result<Expr> {
    // The two phrases become the expected texts for the opening and the closing parenthesis.
    // Content that is no query is reported with a text the caller does not supply, `a subquery`.
    Query q = TRY(parse_parenthesized_subquery(p, expect::OPEN_AFTER_EXISTS, expect::CLOSE_EXISTS_SUBQUERY));
    // The span is copied first because the next line moves q into its box, after which q should
    // not be read.
    Span span = q.meta.span;
    return Expr{Expr::Subquery{box<Query>(p.arena(), std::move(q)), Meta{span, p.next_node_id()}}};
  };
  EXPECT_EQ(with_parser(Dialect::Lenient, "SELECT 1", exists),
            "error: expected `(` after `EXISTS`, found SELECT at bytes 0..6");
  EXPECT_EQ(with_parser(Dialect::Lenient, "(1)", exists), "error: expected a subquery, found 1 at bytes 1..2");
  for (const char* ok : {"(SELECT 1)", "((SELECT 1))"}) {
    // rfind starting at 0 can match only at the very front, so a result of 0 means that the text
    // begins with a Subquery node.
    EXPECT_EQ(with_parser(Dialect::Lenient, ok, exists).rfind(R"({"Subquery":{"query":)", 0), 0u) << ok;
  }
  EXPECT_EQ(with_parser(Dialect::Lenient, "(SELECT 1", exists),
            "error: expected `)` to close the `EXISTS` subquery, found end of input at bytes 9..9");
  // The same input with another closing phrase gives another message, which shows that the phrase
  // comes from the caller. If the subquery were accepted, the Fail at the end would produce a
  // different text and the comparison would not hold.
  EXPECT_EQ(with_parser(Dialect::Lenient, "(SELECT 1", [](Parser& p) -> Result<Expr> {
              TRY(parse_parenthesized_subquery(p, expect::LBRACKET_OR_LPAREN_AFTER_ARRAY, expect::CLOSE_ARRAY_SUBQUERY));
              return Fail(p.error_expected(expect::EXPRESSION));
            }),
            "error: expected `)` to close the array subquery, found end of input at bytes 9..9");
}

TEST(ExprAtoms, OperatorTokensPerDialectRecord) {
  // The features of the dialect decide what a token means between two operands; "none" stands for
  // a token that is no binary operator there.
  auto name = [](OperatorKind k, Dialect d) -> std::string {
    std::optional<OperatorCode> op = punctuation_operator(k, features_of(d));
    if (!op) return "none";
    const BinaryOperator b = *op;
    return EnumInfo<BinaryOperator>::visit(b, [](std::string_view n, const auto&) { return std::string(n); });
  };
  using K = OperatorKind;
  // One token can name different operators: Concat is Or in Mysql and StringConcat in Lenient, and
  // Caret is BitwiseXor in Mysql but Exponent in Postgres and Duckdb.
  EXPECT_EQ(name(K::Concat, Dialect::Mysql), "Or");
  EXPECT_EQ(name(K::AmpAmp, Dialect::Mysql), "And");
  EXPECT_EQ(name(K::Caret, Dialect::Mysql), "BitwiseXor");
  EXPECT_EQ(name(K::Hash, Dialect::Postgres), "BitwiseXor");
  EXPECT_EQ(name(K::Caret, Dialect::Postgres), "Exponent");
  EXPECT_EQ(name(K::AmpAmp, Dialect::Duckdb), "Overlap");
  EXPECT_EQ(name(K::Caret, Dialect::Duckdb), "Exponent");
  EXPECT_EQ(name(K::Concat, Dialect::Lenient), "StringConcat");
  EXPECT_EQ(name(operator_token::MinusGtGt, Dialect::Lenient), "JsonGetText");
  // AtGt names Contains even in Ansi, whereas the tokens of the loop below name nothing there.
  EXPECT_EQ(name(operator_token::AtGt, Dialect::Ansi), "Contains");
  for (K k : {K::Pipe, K::Amp, K::ShiftLeft, K::ShiftRight, K::AmpAmp, K::Caret, K::Hash, K::Bang, K::Tilde,
              K::Arrow, K::ColonEquals, K::Custom}) {
    EXPECT_EQ(name(k, Dialect::Ansi), "none") << static_cast<int>(k);
  }
}

// The same of a query's set operands: an operation as {left right}, an
// operand that keeps its clauses (its span holds its own pair) as q, and
// then the count of the pairs around them.
std::string set_parens(const SetExpr& e) {
  // The count comes last at each level. In `{2 q2}0` the left operand has two pairs, the right one
  // keeps its clauses and has two besides the pair in its span, and the operation has none.
  const std::string own = std::to_string(e.parens);
  if (const auto* op = std::get_if<SetExpr::SetOperation>(&e.v))
    return "{" + set_parens(*op->left) + " " + set_parens(*op->right) + "}" + own;
  if (std::holds_alternative<SetExpr::Query>(e.v)) return "q" + own;
  return own;
}

// The parentheses written around each expression, as the parser counts
// them (the document holds none): an operation as [left right] and then its
// own count, an operand as its count; a subquery's set operands in
// parentheses after it.
std::string written_parens(const Expr& e) {
  // Only operations and subqueries are opened up. For another kind, such as a call or a row, the
  // outer count alone is printed, and for IN the left operand is not shown, so pairs inside those
  // do not appear in the text.
  const std::string own = std::to_string(e.parens);
  if (const auto* b = std::get_if<Expr::BinaryOp>(&e.v))
    return "[" + written_parens(*b->left) + " " + written_parens(*b->right) + "]" + own;
  if (const auto* n = std::get_if<Expr::NamedOperator>(&e.v))
    return "[" + written_parens(*n->named_operator->left) + " " + written_parens(*n->named_operator->right) + "]" + own;
  if (const auto* q = std::get_if<Expr::Subquery>(&e.v)) return "(" + set_parens(q->query->body) + ")" + own;
  if (const auto* in = std::get_if<Expr::InSubquery>(&e.v)) return "in(" + set_parens(in->subquery->body) + ")" + own;
  return own;
}

std::string parens_read(Dialect dialect, std::string_view sql) {
  Arena arena(256);
  Parser p(sql, dialect, grammar_of(dialect), arena, 128, false, false, false);
  // The parse stops where the expression ends and leftover input is not reported, but the counts
  // are turned into text while the arena still exists.
  Result<Expr> r = grammar_of(dialect).expr.parse(p, 0);
  return r ? written_parens(*r) : "error: " + r.error().message();
}

TEST(ExprAtoms, ParenthesesWrittenAroundAnExpressionAreCounted) {
  EXPECT_EQ(parens_read(Dialect::Lenient, "a"), "0");
  EXPECT_EQ(parens_read(Dialect::Lenient, "((a))"), "2");
  EXPECT_EQ(parens_read(Dialect::Lenient, "( /* c */ (a) )"), "2");
  EXPECT_EQ(parens_read(Dialect::Lenient, "((a) + (b))"), "[1 1]1");
  // Read from the inside: a has one pair and b none, their sum has two around it, and neither c
  // nor the product has any.
  EXPECT_EQ(parens_read(Dialect::Lenient, "(((a) + b)) * c"), "[[1 0]2 0]0");
  // a row's parentheses are in its span, the pair around it is counted; a
  // query in parentheses is a subquery whose span holds them, the outer pair
  // its own and those inside its query's operand's
  EXPECT_EQ(parens_read(Dialect::Lenient, "((1, 2))"), "1");
  EXPECT_EQ(parens_read(Dialect::Lenient, "((SELECT 1))"), "(1)0");
  // a run longer than the levels one frame reads
  EXPECT_EQ(parens_read(Dialect::Lenient, std::string(40, '(') + "a" + std::string(40, ')') + " - b"), "[40 0]0");
  // an operand a postfix operator's trial read and kept, taken again
  EXPECT_EQ(parens_read(Dialect::Postgres, "(a) ^@ ((('h')))"), "[1 3]0");
  EXPECT_EQ(parens_read(Dialect::Duckdb, "(a) ~~ ((b))"), "[1 2]0");
  // the operands of a set operation: an operand's pairs, one held by the
  // span of an operand that keeps its clauses, and those the trial of a
  // query in parentheses read and kept (IN, a group read as a query)
  EXPECT_EQ(parens_read(Dialect::Lenient, "(((SELECT 1)) UNION (((SELECT 2 LIMIT 1))))"), "({2 q2}0)0");
  // Both inner pairs belong to the UNION as the left operand of INTERSECT, and the outermost pair
  // is the subquery's own.
  EXPECT_EQ(parens_read(Dialect::Lenient, "(((SELECT 1 UNION SELECT 2)) INTERSECT SELECT 3)"), "({{0 0}2 0}0)0");
  // The parentheses that IN requires are not counted; the remaining ones give one pair to the
  // first operand and two to the second.
  EXPECT_EQ(parens_read(Dialect::Lenient, "a IN ((SELECT 1) UNION ((SELECT 2)))"), "in({1 2}0)0");
  // Of the four opening parentheses the innermost belongs to SELECT 1, the next two to the EXCEPT
  // and the outermost to the subquery, hence `{1 1}2` with 0 at the end.
  EXPECT_EQ(parens_read(Dialect::Postgres, "((((SELECT 1) EXCEPT (SELECT 2))))"), "({1 1}2)0");
  EXPECT_EQ(parens_read(Dialect::Sqlite, "a IN (SELECT 1 UNION SELECT 2)"), "in({0 0}0)0");
}

// A literal expression is stored as whole words rather than field by field:
// it must be the very expression the plain construction gives, for every
// shape of literal kind, and the same when written.
TEST(LiteralExpr, StoredWholeIsThePlainConstruction) {
  // The kinds range from no payload through a single field to Interval with its two optional parts
  // set or absent. The value 4294967295 fills 32 bits, so a field stored too narrowly would show.
  const LiteralKind kinds[] = {
      LiteralKind{LiteralKind::Integer{}},
      LiteralKind{LiteralKind::String{}},
      LiteralKind{LiteralKind::Boolean{true}},
      LiteralKind{LiteralKind::BitString{BitStringRadix::Hex}},
      LiteralKind{LiteralKind::Time{TimeZoneSpec::WithTimeZone}},
      LiteralKind{LiteralKind::Interval{DateTimeField::Second, 6u}},
      LiteralKind{LiteralKind::Interval{std::nullopt, 3u}},
      LiteralKind{LiteralKind::Interval{DateTimeField::DayToSecond, 4294967295u}},
      LiteralKind{LiteralKind::Interval{std::nullopt, std::nullopt}},
  };
  Arena arena(256);
  Parser p("1", Dialect::Lenient, grammar_of(Dialect::Lenient), arena, 128, false, false, false);
  // A fresh parser hands out ids from 1, and each expression takes two, id for the inner literal
  // and id + 1 for the outer node. Hence the step of 2 per kind; a routine that drew more or fewer
  // ids would fall out of step.
  uint32_t id = 1;
  for (const LiteralKind& kind : kinds) {
    // The span is only stored, not looked up in the one-byte text. Its end lies above 2147483647,
    // so it needs an unsigned 32-bit field to survive.
    const Span span{7, 4000000000u};
    const Expr made = expr_support::make_literal_expr(p, kind, span);
    const Expr plain{Expr::Literal{Literal{kind, Meta{span, NodeId{id}}}, Meta{span, NodeId{id + 1}}}};
    id += 2;
    // The alternatives have to agree before std::get is used, since it throws on the wrong one;
    // the assertion ends the test first.
    ASSERT_EQ(made.v.index(), plain.v.index());
    const auto& a = std::get<Expr::Literal>(made.v);
    const auto& b = std::get<Expr::Literal>(plain.v);
    EXPECT_EQ(a.literal.kind.v.index(), b.literal.kind.v.index());
    EXPECT_EQ(a.literal.meta.node_id.value, b.literal.meta.node_id.value);
    EXPECT_EQ(a.meta.node_id.value, b.meta.node_id.value);
    EXPECT_EQ(a.meta.span.end, span.end);
    // The written form covers what is not compared field by field above, such as the payload of
    // the kind.
    JsonOut x, y;
    ASSERT_TRUE(write_value(x, made));
    ASSERT_TRUE(write_value(y, plain));
    EXPECT_EQ(x.take(), y.take());
  }
}

// The same for columns, unary and binary operations: each field where the
// plain construction puts it.
TEST(LiteralExpr, ColumnsAndOperationsStoredWhole) {
  Arena arena(256);
  // The two parts differ in symbol, quote style, span and id, so a value stored in the wrong field
  // or taken from the wrong part changes the output.
  Ident parts[2] = {Ident{Symbol{901}, QuoteStyle::Double, Meta{Span{1, 2}, NodeId{3}}},
                    Ident{Symbol{902}, QuoteStyle::None, Meta{Span{4, 5}, NodeId{6}}}};
  // This name refers to the local array rather than owning its parts, and the column made from it
  // points at the same array, so parts has to outlive the expressions.
  const ObjectName name{List<Ident>{parts, 2}};
  const ObjectName one{NameParts::one(parts[0])};  // held in place
  const Meta meta{Span{11, 4000000000u}, NodeId{77}};
  // One operand comes from the routine under test and the other from plain construction, so the
  // operations below are checked with children of both origins.
  Box<Expr> left = box<Expr>(arena, expr_support::make_column_expr(name, meta));
  Box<Expr> right = box<Expr>(arena, Expr{Expr::Column{name, meta}});
  const BinaryOperator ops[] = {BinaryOperator{BinaryOperator::Plus{}}, BinaryOperator{BinaryOperator::NotEq{NotEqSpelling::Bang}}};
  // Each pair holds the expression from the routine first and the plain one second. The checks at
  // the end rely on the order: 0 and 1 are columns, 2 is the unary operation and 3 the binary
  // Plus, so a new pair belongs after these.
  std::vector<std::pair<Expr, Expr>> pairs;
  pairs.emplace_back(expr_support::make_column_expr(name, meta), Expr{Expr::Column{name, meta}});
  pairs.emplace_back(expr_support::make_column_expr(one, meta), Expr{Expr::Column{one, meta}});
  pairs.emplace_back(expr_support::make_unary_expr(UnaryOperator::Minus, left, meta),
                     Expr{Expr::UnaryOp{UnaryOperator::Minus, left, meta}});
  // Plus carries no payload and NotEq carries its spelling, so the loop also tests that the
  // operator's payload reaches the node.
  for (const BinaryOperator& op : ops) {
    pairs.emplace_back(expr_support::make_binary_expr(left, op, right, meta), Expr{Expr::BinaryOp{left, right, op, meta}});
  }
  // A name without parts has no identifier to store, and it still has to match the plain
  // construction.
  pairs.emplace_back(expr_support::make_column_expr(ObjectName{}, meta), Expr{Expr::Column{ObjectName{}, meta}});
  for (const auto& [made, plain] : pairs) {
    ASSERT_EQ(made.v.index(), plain.v.index());
    JsonOut x, y;
    ASSERT_TRUE(write_value(x, made));
    ASSERT_TRUE(write_value(y, plain));
    EXPECT_EQ(x.take(), y.take());
  }
  // A copy of the operand would be written the same way, so the pointers are compared: the node
  // must hold the very boxes it was given.
  EXPECT_EQ(std::get<Expr::BinaryOp>(pairs[3].first.v).left.ptr, left.ptr);
  EXPECT_EQ(std::get<Expr::BinaryOp>(pairs[3].first.v).right.ptr, right.ptr);
  EXPECT_EQ(std::get<Expr::UnaryOp>(pairs[2].first.v).expr.ptr, left.ptr);
  EXPECT_EQ(std::get<Expr::Column>(pairs[0].first.v).name.begin(), parts);
  // A single part lies inside the name itself and travels with the expression into the vector. Its
  // address says nothing here, so its contents are checked instead.
  const ObjectName& held = std::get<Expr::Column>(pairs[1].first.v).name;
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held.begin()->sym.value, 901u);
  EXPECT_EQ(held.begin()->meta.node_id.value, 3u);
}

}  // namespace
}  // namespace korvel::expr_test
