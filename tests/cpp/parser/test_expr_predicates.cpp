// Keyword predicates of the lenient loop and the reduced loop of the
// standard dialects (ansi and the dialects built like it, databricks and snowflake).
#include "test_expr_harness.h"

namespace korvel::expr_test {
namespace {

// Checks keyword predicates such as IS, BETWEEN, LIKE, IN and OVERLAPS in the lenient dialect,
// then the smaller operator set of the standard dialects. Tables of SQL and expected text go
// through run when spans, ids and spellings matter, and through shape when grouping or an error
// message is enough. The standard table runs under Ansi alone; later tests repeat a few
// expressions across the other standard dialects and cover the colon path, which depends on the
// dialect. Many texts appear in both halves with different results, so a change to shared parsing
// code should be checked against both.
struct Case {
  const char* sql;
  const char* expected;
};

// Bound to the exact-tree table alone. The shape cases need their own fixture, since their
// expected strings are sketches and not JSON.
class LenientPredicateJson : public ::testing::TestWithParam<Case> {};
// JSON is compared here because the sketch hides what sets these predicates apart: `x NOT NULL`
// and `x NOTNULL` differ just in spelling. Negation is not stored in one way. Most predicates
// carry a negated flag, `x IS NOT 1` becomes the operator IsDistinctFrom, and `x NOT REGEXP 1`
// wraps the comparison, id 5, in a Not with id 6 and the same span 0-14. A quantified LIKE
// includes its closing parenthesis in the span, so `x NOT ILIKE ANY (1)` ends at 19.
TEST_P(LenientPredicateJson, WritesExactTree) { EXPECT_EQ(run(GetParam().sql), GetParam().expected) << GetParam().sql; }

// `x` is the parse's first own symbol; the literal 1 at bytes n..n+1 takes two ids.
INSTANTIATE_TEST_SUITE_P(
    Expr, LenientPredicateJson,
    ::testing::Values(
        Case{"x IS NOT NULL", R"({"IsNull":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},)"
                              R"("negated":true,"spelling":"Is","@":"0-13#3"}})"},
        Case{"x NOT NULL", R"({"IsNull":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},)"
                           R"("negated":true,"spelling":"PostfixNotNull","@":"0-10#3"}})"},
        Case{"x NOTNULL", R"({"IsNull":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},)"
                          R"("negated":true,"spelling":"Postfix","@":"0-9#3"}})"},
        Case{"x ISNULL", R"({"IsNull":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},)"
                         R"("negated":false,"spelling":"Postfix","@":"0-8#3"}})"},
        Case{"x IS NOT TRUE", R"({"IsTruth":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},)"
                              R"("value":"True","negated":true,"@":"0-13#3"}})"},
        Case{"x IS NFKC NORMALIZED",
             R"({"IsNormalized":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},)"
             R"("form":"Nfkc","negated":false,"@":"0-20#3"}})"},
        Case{"x IS NOT NORMALIZED",
             R"({"IsNormalized":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},)"
             R"("form":null,"negated":true,"@":"0-19#3"}})"},
        Case{"x IS 1", R"({"BinaryOp":{"left":{"Column":{"name":[{"sym":"x","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},)"
                       R"("op":{"IsNotDistinctFrom":"Is"},"right":{"Literal":{"literal":{"kind":"Integer","@":"5-6#3"},"@":"5-6#4"}},"@":"0-6#5"}})"},
        Case{"x IS NOT 1", R"({"BinaryOp":{"left":{"Column":{"name":[{"sym":"x","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},)"
                           R"("op":{"IsDistinctFrom":"Is"},"right":{"Literal":{"literal":{"kind":"Integer","@":"9-10#3"},"@":"9-10#4"}},"@":"0-10#5"}})"},
        Case{"x IS DISTINCT FROM 1",
             R"({"BinaryOp":{"left":{"Column":{"name":[{"sym":"x","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},)"
             R"("op":{"IsDistinctFrom":"Keyword"},"right":{"Literal":{"literal":{"kind":"Integer","@":"19-20#3"},"@":"19-20#4"}},"@":"0-20#5"}})"},
        Case{"x NOT BETWEEN SYMMETRIC 1 AND 2",
             R"({"Between":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},)"
             R"("low":{"Literal":{"literal":{"kind":"Integer","@":"24-25#3"},"@":"24-25#4"}},)"
             R"("high":{"Literal":{"literal":{"kind":"Integer","@":"30-31#5"},"@":"30-31#6"}},"negated":true,"symmetric":true,"@":"0-31#7"}})"},
        Case{"x LIKE 'a' ESCAPE '!'",
             R"({"Like":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},)"
             R"("pattern":{"Literal":{"literal":{"kind":"String","@":"7-10#3"},"@":"7-10#4"}},)"
             R"("escape":{"Literal":{"literal":{"kind":"String","@":"18-21#5"},"@":"18-21#6"}},"negated":false,"spelling":"Like","@":"0-21#7"}})"},
        Case{"x SIMILAR TO 'a'",
             R"({"Like":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},)"
             R"("pattern":{"Literal":{"literal":{"kind":"String","@":"13-16#3"},"@":"13-16#4"}},)"
             R"("escape":null,"negated":false,"spelling":"SimilarTo","@":"0-16#5"}})"},
        Case{"x NOT ILIKE ANY (1)",
             R"({"QuantifiedLike":{"left":{"Column":{"name":[{"sym":"x","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},)"
             R"("pattern":{"Literal":{"literal":{"kind":"Integer","@":"17-18#3"},"@":"17-18#4"}},)"
             R"("quantifier":"Any","negated":true,"spelling":"ILike","@":"0-19#5"}})"},
        Case{"x IN ()", R"({"InList":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},)"
                        R"("list":[],"negated":false,"@":"0-7#3"}})"},
        Case{"x NOT REGEXP 1",
             R"({"UnaryOp":{"op":"Not","expr":{"BinaryOp":{"left":{"Column":{"name":[{"sym":"x","quote":"None","@":"0-1#1"}],"@":"0-1#2"}},)"
             R"("op":{"Regexp":"Regexp"},"right":{"Literal":{"literal":{"kind":"Integer","@":"13-14#3"},"@":"13-14#4"}},"@":"0-14#5"}},"@":"0-14#6"}})"},
        Case{"(1, 2) OVERLAPS (3, 4)",
             R"({"BinaryOp":{"left":{"Row":{"row":{"fields":[{"Literal":{"literal":{"kind":"Integer","@":"1-2#1"},"@":"1-2#2"}},)"
             R"({"Literal":{"literal":{"kind":"Integer","@":"4-5#3"},"@":"4-5#4"}}],"explicit":false,"@":"0-6#5"},"@":"0-6#6"}},)"
             R"("op":"Overlaps","right":{"Row":{"row":{"fields":[{"Literal":{"literal":{"kind":"Integer","@":"17-18#7"},"@":"17-18#8"}},)"
             R"({"Literal":{"literal":{"kind":"Integer","@":"20-21#9"},"@":"20-21#10"}}],"explicit":false,"@":"16-22#11"},"@":"16-22#12"}},)"
             R"("@":"0-22#13"}})"}));

// Holds the cases where grouping or the error text is the point, leaving ids and spans to the JSON
// suite.
class LenientPredicateShape : public ::testing::TestWithParam<Case> {};
// Flags are lost in the sketch: `a NOT LIKE b OR c` expects a plain Like inside the Or. A node
// without a sketch form of its own prints as its name and source text, which is how the subquery
// cases show where their spans end.
TEST_P(LenientPredicateShape, GroupsAsExpected) {
  EXPECT_EQ(shape(GetParam().sql), GetParam().expected) << GetParam().sql;
}

// After `IN (` a second parenthesis does not settle the form. `((SELECT 1))` is a subquery,
// `((SELECT 1), 2)` is a list whose first item is one, and `((1) + 2)` is a list of one sum. A
// BETWEEN bound stops before AND and before LIKE, so `1 + 1` fits but `1 LIKE 2` fails at byte 12.
// NFC without NORMALIZED after it is an ordinary column. OVERLAPS wants a two-element row directly
// on both sides, so `((1, 2))` is refused for its extra parentheses. A quantified comparison's
// span stops before the last parenthesis.
INSTANTIATE_TEST_SUITE_P(
    Expr, LenientPredicateShape,
    ::testing::Values(
        Case{"a BETWEEN ASYMMETRIC 1 AND 2", "(Between a 1 2)"}, Case{"a BETWEEN 1 + 1 AND 3", "(Between a (Plus 1 1) 3)"},
        Case{"a IN (1, 2,)", "(InList a 1 2)"}, Case{"a IN ((1), 2)", "(InList a 1 2)"},
        Case{"a IN ((1) + 2)", "(InList a (Plus 1 2))"}, Case{"a IS NFC", "(IsNotDistinctFrom a NFC)"},
        Case{"ROW(1, 2) OVERLAPS ROW(3, 4)", "(Overlaps (Row 1 2) (Row 3 4))"},
        Case{"a NOT LIKE b OR c", "(Or (Like a b) c)"}, Case{"a LIKE b || c", "(Like a (StringConcat b c))"},
        Case{"a BETWEEN 1 LIKE 2 AND 3", "error: expected `AND`, found LIKE at bytes 12..16 [syntax]"},
        Case{"a LIKE ANY ('x', 'y')",
             "error: expected `)` to close the quantified pattern operand, found , at bytes 15..16 [syntax]"},
        Case{"a IS DISTINCT b", "error: expected `FROM`, found b at bytes 14..15 [syntax]"},
        Case{"a IN (1, 2", "error: expected `)` to close the `IN` list, found end of input at bytes 10..10 [syntax]"},
        Case{"((1, 2)) OVERLAPS (3, 4)",
             "error: expected a two-element row `(a, b)` or `ROW(a, b)` before `OVERLAPS`, found OVERLAPS at bytes 9..17 "
             "[syntax]"},
        Case{"(1, 2, 3) OVERLAPS (3, 4)",
             "error: expected a two-element row `(a, b)` or `ROW(a, b)` before `OVERLAPS`, found OVERLAPS at bytes 10..18 "
             "[syntax]"},
        Case{"(1, 2) OVERLAPS 3 + 4",
             "error: expected a two-element row `(a, b)` or `ROW(a, b)` after `OVERLAPS`, found + at bytes 18..19 "
             "[syntax]"},
        Case{"a IS JSON", "IsJson[a IS JSON]"}, Case{"a IN (SELECT 1)", "InSubquery[a IN (SELECT 1)]"},
        Case{"a IN ((SELECT 1))", "InSubquery[a IN ((SELECT 1))]"}, Case{"a IN (VALUES (1))", "InSubquery[a IN (VALUES (1))]"},
        Case{"a IN ((SELECT 1), 2)", "(InList a Subquery[(SELECT 1)] 2)"},
        Case{"a = ANY (SELECT 1)", "QuantifiedComparison[a = ANY (SELECT 1]"},
        Case{"a = ANY ((SELECT 1))", "QuantifiedComparison[a = ANY ((SELECT 1)]"},
        Case{"a + ANY (SELECT 1)", "QuantifiedComparison[a + ANY (SELECT 1]"},
        Case{"a IN (SELECT 1", "error: expected `)` to close the `IN` subquery, found end of input at bytes 14..14 [syntax]"},
        Case{"a = ANY (SELECT 1",
             "error: expected `)` to close the quantified subquery, found end of input at bytes 17..17 [syntax]"}));

// Separate from the lenient suites because the same text often has another result here, as with `a
// | b` or `a = b IS NULL`.
class StandardShape : public ::testing::TestWithParam<Case> {};
TEST_P(StandardShape, GroupsAsExpected) {
  // Aggregate initialisation fills the members of Options in order, so this sets the dialect and
  // leaves the rest at their defaults. It relies on dialect staying the first member.
  EXPECT_EQ(shape(GetParam().sql, Options{Dialect::Ansi}), GetParam().expected) << GetParam().sql;
}

// Unknown operators end the expression without an error, so `a | b` gives rest@2, and so do ISNULL
// and ILIKE. NOT after an operand is consumed just when a predicate follows: `x NOT y` leaves it
// at byte 2. Comparison rules are stricter than in the lenient loop: `a = b IS NULL` and `a IS
// DISTINCT FROM b = c` both fail at the second comparison. ANY needs a subquery after `=` and is
// no operand after `+`. Empty IN lists and trailing commas are errors, and `ROW(1, 2)` is read as
// a function call.
INSTANTIATE_TEST_SUITE_P(
    Expr, StandardShape,
    ::testing::Values(
        Case{"1 + 2 * 3 = 7 AND NOT b OR c", "(Or (And (Eq (Plus 1 (Multiply 2 3)) 7) (Not b)) c)"},
        Case{"a + b IS NULL", "(IsNull (Plus a b))"}, Case{"NOT a IS NULL", "(Not (IsNull a))"},
        Case{"a BETWEEN 1 AND 2 AND c", "(And (Between a 1 2) c)"}, Case{"x IS NOT TRUE", "(IsTruth x)"},
        Case{"x IS NOT DISTINCT FROM y", "(IsNotDistinctFrom x y)"}, Case{"(a = b) IS NULL", "(IsNull (Eq a b))"},
        Case{"x NOT IN (1, 2)", "(InList x 1 2)"}, Case{"x NOT LIKE 'a%' ESCAPE '!'", "(Like x 'a%')"},
        Case{"a || b", "(StringConcat a b)"}, Case{"a | b", "a rest@2"}, Case{"a & b", "a rest@2"},
        Case{"a ^ b", "a rest@2"}, Case{"a && b", "a rest@2"}, Case{"a << b", "a rest@2"}, Case{"x NOT y", "x rest@2"},
        Case{"x NOT z IN (1)", "x rest@2"}, Case{"a ! b", "a rest@2"}, Case{"x IN t", "error: expected `(` after `IN`, found t at bytes 5..6 [syntax]"},
        Case{"a = b = c", "error: expected the end of the comparison, found = at bytes 6..7 [syntax]"},
        Case{"a = b IS NULL", "error: expected the end of the comparison, found IS at bytes 6..8 [syntax]"},
        Case{"a IS NULL IS NULL", "error: expected the end of the comparison, found IS at bytes 10..12 [syntax]"},
        Case{"a BETWEEN 1 AND 2 BETWEEN 3 AND 4",
             "error: expected the end of the comparison, found BETWEEN at bytes 18..25 [syntax]"},
        Case{"a IS DISTINCT FROM b = c", "error: expected the end of the comparison, found = at bytes 21..22 [syntax]"},
        Case{"x IS 5", "error: expected `NULL`, found 5 at bytes 5..6 [syntax]"},
        Case{"x IS JSON", "error: expected `NULL`, found JSON at bytes 5..9 [syntax]"},
        Case{"x IS NORMALIZED", "error: expected `NULL`, found NORMALIZED at bytes 5..15 [syntax]"},
        Case{"x ISNULL", "x rest@2"}, Case{"x ILIKE 'a'", "x rest@2"},
        Case{"x = ANY (1, 2)", "error: expected a subquery, found 1 at bytes 9..10 [syntax]"},
        Case{"x = ANY ((1))", "error: expected a subquery, found ( at bytes 9..10 [syntax]"},
        Case{"x + ANY 1", "error: expected an expression, found ANY at bytes 4..7 [syntax]"},
        Case{"x IN ()", "error: expected an expression, found ) at bytes 6..7 [syntax]"},
        Case{"x IN (1,)", "error: expected an expression, found ) at bytes 8..9 [syntax]"},
        Case{"(a, b)", "error: expected `)`, found , at bytes 2..3 [syntax]"},
        Case{"~1", "error: expected an expression, found ~ at bytes 0..1 [syntax]"},
        Case{"ROW(1, 2)", "Function[ROW(1, 2)]"}, Case{"x IN ((SELECT 1))", "InSubquery[x IN ((SELECT 1))]"},
        Case{"x IN ((SELECT 1), 2)", "(InList x Subquery[(SELECT 1)] 2)"},
        Case{"x IN ((SELECT 1) + 1)", "(InList x (Plus Subquery[(SELECT 1)] 1))"},
        Case{"x = ANY (SELECT 1)", "QuantifiedComparison[x = ANY (SELECT 1]"},
        Case{"x <> ALL ((SELECT 1))", "QuantifiedComparison[x <> ALL ((SELECT 1)]"}));

// Mirrors the lenient restricted test, so both loops must agree on which predicates an operand may
// contain.
TEST(ExprStandard, RestrictedOperand) {
  Options o{Dialect::Ansi};
  o.restricted = true;
  EXPECT_EQ(shape("a AND b", o), "a rest@2");
  EXPECT_EQ(shape("a IS NULL", o), "a rest@2");
  EXPECT_EQ(shape("a IN (1)", o), "a rest@2");
  // Unlike IS NULL above, this form is part of the operand, so the choice has to be made on the
  // words after IS before IS is consumed.
  EXPECT_EQ(shape("a IS DISTINCT FROM b", o), "(IsDistinctFrom a b)");
  // The `=` is taken, then ANY stands where an operand must begin, so the error covers ANY at
  // bytes 4 to 7 and no rest is reported.
  EXPECT_EQ(shape("a = ANY b", o), "error: expected an expression, found ANY at bytes 4..7 [syntax]");
}

// The Ansi table is not repeated for the other dialects; two expressions stand in for it. A
// dialect that moves to another loop should fail here first.
TEST(ExprStandard, EveryStandardDialectSharesTheLoop) {
  for (Dialect d : {Dialect::Ansi, Dialect::Hive, Dialect::Mssql, Dialect::Redshift, Dialect::Clickhouse,
                    Dialect::Bigquery, Dialect::Databricks, Dialect::Snowflake}) {
    // One expression touches four levels, from tightest to loosest: `*`, `+`, `<>` and OR.
    EXPECT_EQ(shape("a + b * c <> d OR e", Options{d}), "(Or (NotEq (Plus a (Multiply b c)) d) e)");
    // The lenient loop reads `^` as BitwiseXor, so leaving it at byte 2 shows that the dialect is
    // on the reduced loop.
    EXPECT_EQ(shape("a ^ b", Options{d}), "a rest@2");
  }
}

// The colon is taken when three things hold: the dialect has the path syntax, min_bp is low
// enough, and what follows can begin a path. The first three checks break one condition each.
TEST(ExprStandard, ColonPathOnlyInDatabricksAndSnowflake) {
  // A number cannot begin a path, so the colon is handed back unread and the rest starts at byte
  // 2, not at the 3.
  EXPECT_EQ(shape("v : 3", Options{Dialect::Databricks}), "v rest@2");
  EXPECT_EQ(shape("v:price", Options{Dialect::Ansi}), "v rest@1");
  Options high{Dialect::Snowflake};
  // 85 lies above the colon's binding power, so even Snowflake leaves it for the caller. With the
  // default of 0 the same text would test nothing about the limit.
  high.min_bp = 85;
  EXPECT_EQ(shape("v:price", high), "v rest@1");
  // The positive case: the node's span covers the whole `v:price`, base and path together.
  EXPECT_EQ(shape("v:price", Options{Dialect::Databricks}), "SemiStructuredAccess[v:price]");
}

TEST(ExprStandard, NotEqualSpellings) {
  // The sketch prints NotEq for `!=` and `<>` alike, so the spelling can be pinned just through
  // the JSON. The expected tree is the one the lenient suite has for this text, ids included:
  // literals 1 to 4, then the comparison as 5.
  EXPECT_EQ(run("1 != 2", Options{Dialect::Ansi}),
            R"({"BinaryOp":{"left":{"Literal":{"literal":{"kind":"Integer","@":"0-1#1"},"@":"0-1#2"}},)"
            R"("op":{"NotEq":"Bang"},"right":{"Literal":{"literal":{"kind":"Integer","@":"5-6#3"},"@":"5-6#4"}},"@":"0-6#5"}})");
}

}  // namespace
}  // namespace korvel::expr_test
