// The lenient precedence loop: grouping by binding power, the
// non-associativity rule, the restricted operand, the bare IN form,
// OPERATOR(...), postfix symbolic operators, and very long or deep input.
#include <string>

#include "test_expr_harness.h"

namespace korvel::expr_test {
namespace {

// Feeds SQL text to the lenient expression parser and compares what comes back with an expected
// string. Two tables of such pairs drive parameterised tests: one goes through shape, which shows
// grouping, the other through run, which also pins spans, node ids and spellings. The plain tests
// after them set Options fields to start the loop at a higher binding power or in a restricted
// context. The last ones build very long or very deep input to reach the recursion limit and the
// writer's depth limit.
struct Case {
  const char* sql;
  const char* expected;
};

// A fixture of its own keeps this table apart: gtest runs every TEST_P of a fixture against every
// value instantiated for it, so sharing one with the JSON cases would mix the two expected
// formats.
class LenientShape : public ::testing::TestWithParam<Case> {};

// The sketch drops negation and spelling, so `x IN t` and `x NOT IN t` both expect (InExpr x t).
// Use the JSON suite to pin those.
TEST_P(LenientShape, GroupsAsExpected) { EXPECT_EQ(shape(GetParam().sql), GetParam().expected) << GetParam().sql; }

// Operators of one level group from the left, so `a | b & c` is (BitwiseAnd (BitwiseOr a b) c).
// The operand of `~` reaches over `+` but stops before `||` and `&`. Comparisons do not chain: in
// `a = b = c` the second `=`, at byte 6, is the error. Yet `a = b IS NULL` is accepted, and
// parentheses make `(a IS NULL) IS NOT NULL` legal. An operator the loop does not know is no error
// here: `a ~ b` ends after `a` and reports rest@2.
INSTANTIATE_TEST_SUITE_P(
    Expr, LenientShape,
    ::testing::Values(
        Case{"1 + 2 * 3", "(Plus 1 (Multiply 2 3))"}, Case{"1 - 2 - 3", "(Minus (Minus 1 2) 3)"},
        Case{"a OR b AND c", "(Or a (And b c))"}, Case{"a XOR b OR c", "(Or (Xor a b) c)"},
        Case{"a AND b XOR c", "(Xor (And a b) c)"}, Case{"NOT a AND b", "(And (Not a) b)"},
        Case{"NOT a = b", "(Not (Eq a b))"}, Case{"-a * b", "(Multiply (Minus a) b)"},
        Case{"~a + b", "(BitwiseNot (Plus a b))"}, Case{"~a || b", "(StringConcat (BitwiseNot a) b)"},
        Case{"~a & b", "(BitwiseAnd (BitwiseNot a) b)"}, Case{"a || b", "(StringConcat a b)"},
        Case{"a && b", "(And a b)"}, Case{"a ^ b", "(BitwiseXor a b)"}, Case{"a | b & c", "(BitwiseAnd (BitwiseOr a b) c)"},
        Case{"a DIV b MOD c", "(Modulo (IntegerDivide a b) c)"}, Case{"a // b % c", "(Modulo (IntegerDivide a b) c)"},
        Case{"a + b ^ c", "(BitwiseXor (Plus a b) c)"}, Case{"a <=> b", "(IsNotDistinctFrom a b)"},
        Case{"a REGEXP b", "(Regexp a b)"}, Case{"a RLIKE b AND c", "(And (Regexp a b) c)"},
        Case{"(a = b) = c", "(Eq (Eq a b) c)"}, Case{"a = b IS NULL", "(IsNull (Eq a b))"},
        Case{"(a IS NULL) IS NOT NULL", "(IsNull (IsNull a))"}, Case{"a + b IS NULL", "(IsNull (Plus a b))"},
        Case{"a BETWEEN 1 AND 2 AND c", "(And (Between a 1 2) c)"},
        Case{"a IS DISTINCT FROM b = c", "(IsDistinctFrom a (Eq b c))"},
        Case{"x IN t", "(InExpr x t)"}, Case{"x NOT IN t", "(InExpr x t)"}, Case{"x IN $1", "(InExpr x Parameter[$1])"},
        Case{"x IN t + 1", "(Plus (InExpr x t) 1)"}, Case{"x IN (1, 2)", "(InList x 1 2)"},
        Case{"5 !", "(Postfix 5)"}, Case{"a ~ b", "a rest@2"}, Case{"a = ", "error: expected an expression, found end of input at bytes 4..4 [syntax]"},
        Case{"a + ;", "error: expected an expression, found ; at bytes 4..5 [syntax]"},
        Case{"a = b = c", "error: expected the end of the comparison, found = at bytes 6..7 [syntax]"},
        Case{"a == b = c", "error: expected the end of the comparison, found = at bytes 7..8 [syntax]"},
        Case{"a < b <> c", "error: expected the end of the comparison, found <> at bytes 6..8 [syntax]"},
        Case{"a LIKE b LIKE c", "error: expected the end of the comparison, found LIKE at bytes 9..13 [syntax]"},
        Case{"a IS NULL IS NOT NULL", "error: expected the end of the comparison, found IS at bytes 10..12 [syntax]"},
        Case{"a IN (1) BETWEEN 2 AND 3",
             "error: expected the end of the comparison, found BETWEEN at bytes 9..16 [syntax]"},
        Case{"a = b NOT REGEXP c", "error: expected the end of the comparison, found NOT at bytes 6..9 [syntax]"},
        Case{"x IN 5", "error: expected `(` after `IN`, found 5 at bytes 5..6 [syntax]"},
        Case{"x IN t 'a'", "error: expected `(` after `IN`, found t at bytes 5..6 [syntax]"},
        Case{"x IN ROW(1, 2)", "error: expected `(` after `IN`, found ROW at bytes 5..8 [syntax]"},
        Case{"a = ANY 5", "error: expected `(` after `ANY`, `ALL`, or `SOME`, found 5 at bytes 8..9 [syntax]"},
        Case{"x OPERATOR(a) y", "error: expected an operator inside `OPERATOR(...)`, found a at bytes 11..12 [syntax]"},
        Case{"x OPERATOR(+ y", "error: expected `)` to close `OPERATOR(...)`, found y at bytes 13..14 [syntax]"},
        Case{"a || b 'x", "error: expected a well-formed SQL token, found unterminated string literal at bytes 7..9 "
                          "[unterminated_string]"}));

// Exact trees: ids, spans, spellings.
class LenientJson : public ::testing::TestWithParam<Case> {};

// Node ids follow the order in which nodes are finished, children before parents. In `a + 1` the
// name part is 1, its column 2, the literal 3 and 4, the sum 5, so one extra allocation in the
// parser shifts the later ids.
TEST_P(LenientJson, WritesExactTree) { EXPECT_EQ(run(GetParam().sql), GetParam().expected) << GetParam().sql; }

// Spans need care with brackets: `1 = ANY (b)` ends at 10, before the closing parenthesis, and the
// doubled parentheses of `1 + ALL ((2))` leave no node behind. Postfix and named operators take
// two ids with the same span, an inner payload and the expression around it, as #3 and #4 in `1
// !`.
INSTANTIATE_TEST_SUITE_P(
    Expr, LenientJson,
    ::testing::Values(
        Case{"a + 1",
             R"({"BinaryOp":{"left":{"Column":{"name":[{"sym":"a","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},"op":"Plus",)"
             R"("right":{"Literal":{"literal":{"kind":"Integer","@":"4-5#3"},"@":"4-5#4"}},"@":"0-5#5"}})"},
        Case{"-1", R"({"UnaryOp":{"op":"Minus","expr":{"Literal":{"literal":{"kind":"Integer","@":"1-2#1"},"@":"1-2#2"}},"@":"0-2#3"}})"},
        Case{"1 <> 2",
             R"({"BinaryOp":{"left":{"Literal":{"literal":{"kind":"Integer","@":"0-1#1"},"@":"0-1#2"}},)"
             R"("op":{"NotEq":"AngleBracket"},"right":{"Literal":{"literal":{"kind":"Integer","@":"5-6#3"},"@":"5-6#4"}},"@":"0-6#5"}})"},
        Case{"1 != 2",
             R"({"BinaryOp":{"left":{"Literal":{"literal":{"kind":"Integer","@":"0-1#1"},"@":"0-1#2"}},)"
             R"("op":{"NotEq":"Bang"},"right":{"Literal":{"literal":{"kind":"Integer","@":"5-6#3"},"@":"5-6#4"}},"@":"0-6#5"}})"},
        Case{"1 == 2",
             R"({"BinaryOp":{"left":{"Literal":{"literal":{"kind":"Integer","@":"0-1#1"},"@":"0-1#2"}},)"
             R"("op":{"Eq":"Double"},"right":{"Literal":{"literal":{"kind":"Integer","@":"5-6#3"},"@":"5-6#4"}},"@":"0-6#5"}})"},
        // The trial after `||` parses `- b` (ids 3..5) and throws it away.
        Case{"a || - b",
             R"({"BinaryOp":{"left":{"Column":{"name":[{"sym":"a","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},"op":"StringConcat",)"
             R"("right":{"UnaryOp":{"op":"Minus","expr":{"Column":{"name":[{"sym":"b","quote":"None","@":"7-8#6"}],"@":"7-8#7"}},)"
             R"("@":"5-8#8"}},"@":"0-8#9"}})"},
        Case{"x NOT IN t",
             R"({"InExpr":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},)"
             R"("rhs":{"Column":{"name":[{"sym":"t","quote":"None","@":"9-10#3"}],"@":"9-10#4"}},"negated":true,"@":"0-10#5"}})"},
        Case{"1 !", R"({"PostfixOperator":{"postfix_operator":{"operand":{"Literal":{"literal":{"kind":"Integer","@":"0-1#1"},)"
                    R"("@":"0-1#2"}},"op":"!","@":"0-3#3"},"@":"0-3#4"}})"},
        Case{"x OPERATOR(s.+) y",
             R"({"NamedOperator":{"named_operator":{"left":{"Column":{"name":[{"sym":"x","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},)"
             R"("schema":[{"sym":"s","quote":"None","@":"11-12#3"}],"op":"+",)"
             R"("right":{"Column":{"name":[{"sym":"y","quote":"None","@":"16-17#4"}],"@":"16-17#5"}},"spelling":"OperatorKeyword",)"
             R"("@":"0-17#6"},"@":"0-17#7"}})"},
        Case{"1 = ANY (b)",
             R"({"QuantifiedList":{"left":{"Literal":{"literal":{"kind":"Integer","@":"0-1#1"},"@":"0-1#2"}},"op":{"Eq":"Single"},)"
             R"("quantifier":"Any","array":{"Column":{"name":[{"sym":"b","quote":"None","@":"9-10#3"}],"@":"9-10#4"}},"@":"0-10#5"}})"},
        Case{"1 + ALL ((2))",
             R"({"QuantifiedList":{"left":{"Literal":{"literal":{"kind":"Integer","@":"0-1#1"},"@":"0-1#2"}},"op":"Plus",)"
             R"("quantifier":"All","array":{"Literal":{"literal":{"kind":"Integer","@":"10-11#3"},"@":"10-11#4"}},"@":"0-11#5"}})"}));

// Restriction leaves AND, OR and most predicates to the caller, while XOR and IS [NOT] DISTINCT
// FROM still belong to the operand. The parser must therefore look past IS before taking it: for
// `a IS NULL` the rest starts at IS itself, byte 2.
TEST(ExprLoop, RestrictedOperandStopsBeforeAndOrAndPredicates) {
  Options o;
  o.restricted = true;
  EXPECT_EQ(shape("a AND b", o), "a rest@2");
  EXPECT_EQ(shape("a OR b", o), "a rest@2");
  EXPECT_EQ(shape("a XOR b", o), "(Xor a b)");
  EXPECT_EQ(shape("a IS NULL", o), "a rest@2");
  EXPECT_EQ(shape("a IN (1)", o), "a rest@2");
  EXPECT_EQ(shape("a IN t", o), "a rest@2");
  EXPECT_EQ(shape("a AT TIME ZONE 'UTC'", o), "a rest@2");
  EXPECT_EQ(shape("a IS DISTINCT FROM b", o), "(IsDistinctFrom a b)");
  EXPECT_EQ(shape("a IS NOT DISTINCT FROM b", o), "(IsNotDistinctFrom a b)");
  // A parenthesised operand is free again.
  EXPECT_EQ(shape("(a AND b) OR c", o), "(And a b) rest@10");
  // A leading NOT is an error and not a rest, because no operand has been read yet that could be
  // returned.
  EXPECT_EQ(shape("NOT a", o), "error: expected an expression, found NOT at bytes 0..3 [syntax]");
}

TEST(ExprLoop, MinimumBindingPowerStopsTheLoop) {
  Options o;
  // An operator is taken when its left binding power is at least min_bp. `*` is refused at 61 and
  // taken at 60, which fixes its power at 60.
  o.min_bp = 61;
  EXPECT_EQ(shape("a * b", o), "a rest@2");
  EXPECT_EQ(shape("a ^ b", o), "a rest@2");
  // The limit holds for the whole loop, not just its first step: after `a * b` the weaker `+` at
  // byte 6 is left over.
  o.min_bp = 60;
  EXPECT_EQ(shape("a * b + c", o), "(Multiply a b) rest@6");
  o.min_bp = 89;
  EXPECT_EQ(shape("a::int", o), "a rest@1");
  o.min_bp = 46;
  EXPECT_EQ(shape("5 !", o), "5 rest@2");
  EXPECT_EQ(shape("a OPERATOR(+) b", o), "a rest@2");
}

TEST(ExprLoop, QualifiedWildcardIsLeftToTheSelectItem) {
  Options o;
  o.select_item = true;
  // The dot must stay unread as well as the star, hence rest@1, so that the caller still sees the
  // whole `.*`.
  EXPECT_EQ(shape("t.*", o), "t rest@1");
}

// The right side of a bare IN takes a call with its arguments but no operator after it, so `+ 1`
// applies to the finished InExpr.
TEST(ExprLoop, BareInTakesOnePrimary) {
  EXPECT_EQ(shape("x IN f(1)"), "(InExpr x Function[f(1)])");
  EXPECT_EQ(shape("x IN f(1) + 1"), "(Plus (InExpr x Function[f(1)]) 1)");
}

std::string repeat(std::string_view unit, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += unit;
  return s;
}

TEST(ExprLoop, LongChainsParseWithoutRecursionAndWrite) {
  for (const char* op : {"+", " AND ", " || ", " = "}) {
    // One literal plus 5000 repeats gives 5001 operands and 5000 operators.
    std::string sql = "1" + repeat(std::string(op) + "1", 5000);
    std::string json = run(sql);
    // `=` cannot chain, so this input fails at its second `=`, byte 6, however long it is. The
    // rfind call with position 0 is a prefix test.
    if (std::string_view(op) == " = ") {
      EXPECT_EQ(json.rfind("error: expected the end of the comparison, found = at bytes 6..7", 0), 0u) << json;
      continue;
    }
    // These 32 characters show a BinaryOp whose left child is again a BinaryOp, so the chain leans
    // left.
    ASSERT_EQ(json.substr(0, 32), R"({"BinaryOp":{"left":{"BinaryOp":)") << op;
    EXPECT_EQ(json.find("error"), std::string::npos);
    EXPECT_NE(json.find("#10001\"}}"), std::string::npos) << op;  // 5001 literals take 2 ids, 5000 ops 1
  }
}

TEST(ExprLoop, VeryLongChainsNeverOverflowTheWriter) {
  // Far longer than any stack allows to write recursively: the parse still
  // succeeds, and the writer either writes it or stops cleanly.
  std::string json = run("1" + repeat("-1", 300000));
  // Which outcome occurs depends on the stack available, so both pass, but a refusal must match
  // the message exactly.
  const bool written = json.rfind(R"({"BinaryOp":)", 0) == 0;
  const bool refused = json == "write error: the syntax tree is nested too deeply to write";
  EXPECT_TRUE(written || refused) << json.substr(0, 200);
}

TEST(ExprLoop, DeepNestingEndsInTheRecursionLimit) {
  const std::string limit_error = "error: input nested too deeply: parser recursion limit exceeded";
  Options o;
  o.recursion_limit = 128;
  // Each NOT, sign and parenthesis opens one more expression level.
  EXPECT_EQ(shape(repeat("NOT ", 127) + "a", o).substr(0, 4), "(Not");
  // The outermost expression uses one level, so 127 prefixes fit in 128 and the 128th does not.
  // The error points at the operand, here 128 * 4 = 512.
  EXPECT_EQ(shape(repeat("NOT ", 128) + "a", o),
            limit_error + " at bytes 512..513 [recursion_limit_exceeded]");
  // The space keeps two signs from forming `--`, which starts a comment in SQL.
  EXPECT_EQ(shape(repeat("- ", 128) + "1", o), limit_error + " at bytes 256..257 [recursion_limit_exceeded]");
  EXPECT_EQ(shape(repeat("(", 128) + "1" + repeat(")", 128), o),
            limit_error + " at bytes 128..129 [recursion_limit_exceeded]");
  EXPECT_EQ(shape(repeat("(", 127) + "1" + repeat(")", 127), o), "1");
  // A huge limit still ends cleanly when the native stack runs low.
  o.recursion_limit = UINT64_MAX;
  // The counter cannot trip at this limit, and the byte at which the stack check stops varies, so
  // just the start of the message is compared.
  std::string deep = shape(repeat("(", 200000) + "1" + repeat(")", 200000), o);
  EXPECT_EQ(deep.substr(0, limit_error.size()), limit_error);
}

}  // namespace
}  // namespace korvel::expr_test
