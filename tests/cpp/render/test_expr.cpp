// The expression renderer: parentheses from binding powers, parenthesized
// mode, operator spellings, and the forms with special rules.
#include <gtest/gtest.h>

#include "render_fixture.h"
#include "syntax/ast/binary_operator.h"
#include "syntax/dialect/binding.h"
#include "syntax/dialect/precedence.h"

namespace korvel {
namespace {

using namespace korvel::test;

// Renders hand-built expressions and compares the exact text, mainly to pin where parentheses
// appear. Trees hold no parentheses, so a pair in the output comes from the renderer weighing a
// child against its parent under the target's binding powers, or from a form with its own rule.
// Most tests list a tree, a dialect and the expected text and go through the fixture, whose
// defaults are Ansi and canonical mode. The test that alters binding powers builds its own
// context, because the fixture takes only a dialect. Other tests cover the parenthesized and
// redacted modes and the depth limit.
TEST(RenderExpr, ParenthesesFollowTheTargetsBindingPowers) {
  Fixture f;
  Expr a = f.col("a"), b = f.col("b"), c = f.col("c");
  struct Case {
    Expr e;
    Dialect d;
    const char* expected;
  };
  // The text must read back as the same tree, so `a + (b + c)` keeps its pair although the sum
  // would be equal: without it, a left-associative parser builds `(a + b) + c`. In `- -1` the
  // space matters, because two adjacent minus signs start an SQL comment. The `~` rows differ by
  // dialect: Ansi wraps `~b` under `+`, MySQL does not.
  const Case cases[] = {
      {f.bin(f.bin(a, op_minus(), b), op_minus(), c), Dialect::Ansi, "a - b - c"},
      {f.bin(a, op_minus(), f.bin(b, op_minus(), c)), Dialect::Ansi, "a - (b - c)"},
      {f.bin(a, op_plus(), f.bin(b, op_plus(), c)), Dialect::Ansi, "a + (b + c)"},
      {f.bin(f.bin(a, op_plus(), b), op_mul(), c), Dialect::Ansi, "(a + b) * c"},
      {f.bin(a, op_plus(), f.bin(b, op_mul(), c)), Dialect::Ansi, "a + b * c"},
      // comparisons are non-associative in ansi, left-associative in mysql
      {f.bin(f.bin(a, op_eq(), b), op_eq(), c), Dialect::Ansi, "(a = b) = c"},
      {f.bin(f.bin(a, op_eq(), b), op_eq(), c), Dialect::Mysql, "a = b = c"},
      {f.un(UnaryOperator::Not, f.bin(a, op_eq(), b)), Dialect::Ansi, "NOT a = b"},
      {f.bin(f.un(UnaryOperator::Not, a), op_eq(), b), Dialect::Ansi, "(NOT a) = b"},
      {f.un(UnaryOperator::Minus, f.un(UnaryOperator::Minus, f.num("1"))), Dialect::Ansi, "- -1"},
      {f.un(UnaryOperator::Not, f.un(UnaryOperator::Not, a)), Dialect::Ansi, "NOT NOT a"},
      {f.un(UnaryOperator::Minus, f.bin(a, op_plus(), b)), Dialect::Ansi, "-(a + b)"},
      {f.bin(a, op_and(), f.bin(b, BinaryOperator{BinaryOperator::Or{}}, c)), Dialect::Ansi, "a AND (b OR c)"},
      // a prefix form on the right is wrapped when it binds looser than the
      // parent's right side, else it would take in what follows the parent
      {f.bin(f.bin(a, op_plus(), f.un(UnaryOperator::Not, b)), op_eq(), c), Dialect::Ansi, "a + (NOT b) = c"},
      {f.bin(a, op_eq(), f.un(UnaryOperator::Not, b)), Dialect::Lenient, "a = (NOT b)"},
      {f.bin(a, op_and(), f.un(UnaryOperator::Not, b)), Dialect::Ansi, "a AND NOT b"},
      {f.bin(a, op_minus(), f.un(UnaryOperator::Minus, b)), Dialect::Ansi, "a - -b"},
      {f.bin(f.bin(a, op_plus(), f.un(UnaryOperator::BitwiseNot, b)), op_eq(), c), Dialect::Ansi, "a + (~b) = c"},
      {f.bin(f.bin(a, op_plus(), f.un(UnaryOperator::BitwiseNot, b)), op_eq(), c), Dialect::Mysql, "a + ~b = c"},
      // and so is a looser prefix form under a tighter one
      {f.bin(f.un(UnaryOperator::Minus, f.un(UnaryOperator::Not, a)), op_plus(), b), Dialect::Ansi, "-(NOT a) + b"},
      {f.un(UnaryOperator::Minus, f.un(UnaryOperator::BitwiseNot, a)), Dialect::Ansi, "-(~a)"},
      {f.un(UnaryOperator::BitwiseNot, f.un(UnaryOperator::Minus, a)), Dialect::Ansi, "~-a"},
      {f.un(UnaryOperator::Plus, f.un(UnaryOperator::Minus, a)), Dialect::Ansi, "+-a"},
  };
  for (const Case& k : cases) EXPECT_EQ(f.expr(k.e, k.d), k.expected);
}

// An operator on the very power a prefix form reads its operand at is read
// into that operand (the parser goes on while the minimum is at most the
// operator's left power), so the prefix form keeps its parentheses. No row
// sits there today: the cases give duckdb's shift row the right power of its
// prefix row (`~` at 48) or of its prefix operators, and hold each such
// record against the parser with the sweep of the records.
TEST(RenderExpr, PrefixFormOnItsParentsPowerKeepsItsParentheses) {
  Fixture f;
  Expr one = f.num("1");
  const BinaryOperator shl{BinaryOperator::BitwiseShiftLeft{}};
  struct Case {
    Expr e;
    // Holds associativity, left power and right power. The rows are left-associative, with the
    // right power one above the left, so a second shift on the right side does not join the first
    // operand's reading.
    BindingPower shift;
    const char* expected;
  };
  // With `~` reading its operand at 48, a shift whose left power is 48 passes the parser's test 48
  // <= 48 and is pulled into the operand, so `(~1) << 1` needs its pair. At 47 the test 48 <= 47
  // fails, the operand ends at `1`, and `~1 << 1` is enough. The two rows with the shift inside
  // `~` are the mirror image: bare at 48, wrapped at 47. The last row repeats the case for unary
  // minus at 80.
  const Case cases[] = {
      {f.bin(f.un(UnaryOperator::BitwiseNot, one), shl, one), {Assoc::Left, 48, 49}, "(~1) << 1"},
      {f.bin(f.un(UnaryOperator::BitwiseNot, one), shl, one), {Assoc::Left, 47, 48}, "~1 << 1"},
      {f.bin(f.un(UnaryOperator::BitwiseNot, one), shl, one), {Assoc::Left, 49, 50}, "(~1) << 1"},
      {f.un(UnaryOperator::BitwiseNot, f.bin(one, shl, one)), {Assoc::Left, 48, 49}, "~1 << 1"},
      {f.un(UnaryOperator::BitwiseNot, f.bin(one, shl, one)), {Assoc::Left, 47, 48}, "~(1 << 1)"},
      {f.bin(f.un(UnaryOperator::Minus, one), shl, one), {Assoc::Left, 80, 81}, "(-1) << 1"},
  };
  for (const Case& k : cases) {
    // Built afresh for each case, so one case's altered shift row does not carry over to the next.
    RenderOptions options = make_render_options(Dialect::Duckdb, RenderMode::Canonical, true);
    // Changed before the context is built from these options, so the renderer works with the
    // altered row.
    options.features.binding_powers[prec::SHIFT] = k.shift;
    SymbolResolver resolver(f.symbols);
    RenderContext ctx{resolver, f.source, options, false};
    RenderOut out;
    // A failed render leaves no text worth comparing, so the test stops here instead of going on.
    ASSERT_TRUE(render_expr(k.e, ctx, out));
    EXPECT_EQ(out.take_text(), k.expected);
    // Puts the same altered features to the sweep, so the expected texts above are tied to a
    // record that the parser and the renderer agree on.
    EXPECT_TRUE(binding_sweep::parser_reads_renderer_forms(options.features));
  }
}

// The sweep refuses a record whose postfix form rows leave the powers the
// parser reads those forms at.
TEST(RenderExpr, SweepRefusesAPostfixFormRowOffTheParsersPower) {
  DialectFeatures features = features_of(Dialect::Duckdb);
  // Shows that the unchanged record passes, so the refusal below can only come from the altered
  // CAST row.
  EXPECT_TRUE(binding_sweep::parser_reads_renderer_forms(features));
  features.binding_powers[prec::CAST] = {Assoc::Left, 90, 91};
  EXPECT_FALSE(binding_sweep::parser_reads_renderer_forms(features));
}

// IS JSON, IS DOCUMENT and a quantified comparison over a list take
// parentheses from their parent like the other IS predicates and comparisons.
TEST(RenderExpr, PredicatesTakeParenthesesFromTheirParent) {
  Fixture f;
  Expr a = f.col("a"), b = f.col("b"), x = f.col("x");
  auto is_json = [&](Expr e) {
    return Expr{Expr::IsJson{f.bx(IsJsonExpr{f.bx(e), false, JsonItemType::Any, false, NO_META}), NO_META}};
  };
  Expr is_document{Expr::IsDocument{f.bx(b), false, NO_META}};
  // Stands for `a = ANY (b)`; the comparison operator is part of the node, and so the node needs
  // parentheses like a comparison.
  Expr any_list{Expr::QuantifiedList{f.bx(a), f.bx(b), op_eq(), ComparisonQuantifier::Any, NO_META}};
  Expr bang{Expr::PrefixOperator{f.bx(PrefixOperatorExpr{f.sym("!!"), f.bx(b), NO_META}), NO_META}};
  // NOT binds looser than the `!!` operator, so the operand is wrapped, giving `!! (NOT b)`.
  Expr bang_not{Expr::PrefixOperator{
      f.bx(PrefixOperatorExpr{f.sym("!!"), f.bx(f.un(UnaryOperator::Not, b)), NO_META}), NO_META}};
  Expr in_not{Expr::InExpr{f.bx(x), f.bx(f.un(UnaryOperator::Not, b)), false, NO_META}};
  struct Case {
    Expr e;
    Dialect d;
    const char* expected;
  };
  // In Lenient, `=` binds tighter than IS JSON: a comparison inside the predicate stays bare as `a
  // = b IS JSON`, while the predicate inside a comparison is wrapped on either side. The `!!` form
  // lies between the two parents tried here: wrapped under `+`, bare under AND.
  const Case cases[] = {
      {f.bin(a, op_eq(), is_json(b)), Dialect::Ansi, "a = (b IS JSON)"},
      {f.bin(a, op_eq(), is_json(b)), Dialect::Lenient, "a = (b IS JSON)"},
      {f.bin(is_json(a), op_eq(), b), Dialect::Lenient, "(a IS JSON) = b"},
      {is_json(f.bin(a, op_eq(), b)), Dialect::Lenient, "a = b IS JSON"},
      {f.un(UnaryOperator::Minus, is_json(a)), Dialect::Lenient, "-(a IS JSON)"},
      {f.un(UnaryOperator::Not, is_json(a)), Dialect::Lenient, "NOT a IS JSON"},
      {f.bin(a, op_eq(), is_document), Dialect::Postgres, "a = (b IS DOCUMENT)"},
      {f.bin(x, op_eq(), any_list), Dialect::Ansi, "x = (a = ANY (b))"},
      {f.bin(any_list, op_eq(), x), Dialect::Ansi, "(a = ANY (b)) = x"},
      {f.bin(any_list, op_and(), x), Dialect::Ansi, "a = ANY (b) AND x"},
      {f.bin(a, op_plus(), bang), Dialect::Lenient, "a + (!! b)"},
      {f.bin(a, op_and(), bang), Dialect::Lenient, "a AND !! b"},
      {bang_not, Dialect::Lenient, "!! (NOT b)"},
      // the bare IN form takes a single primary: a prefix form stays bare
      {in_not, Dialect::Lenient, "x IN NOT b"},
  };
  // The expected text is streamed too, so a failure identifies its row.
  for (const Case& k : cases) EXPECT_EQ(f.expr(k.e, k.d), k.expected) << k.expected;
}

TEST(RenderExpr, ParenthesizedModeWrapsEveryCompoundOnce) {
  Fixture f;
  Expr a = f.col("a"), b = f.col("b"), c = f.col("c");
  // Canonical mode would print this tree as `a + b * c`; here the outermost expression gets a pair
  // as well.
  EXPECT_EQ(f.expr(f.bin(a, op_plus(), f.bin(b, op_mul(), c)), Dialect::Ansi, RenderMode::Parenthesized),
            "(a + (b * c))");
  EXPECT_EQ(f.expr(f.bin(f.bin(a, op_minus(), b), op_minus(), c), Dialect::Ansi, RenderMode::Parenthesized),
            "((a - b) - c)");
  DataType t{DataType::Integer{IntegerSpelling::Int, std::nullopt, NO_META}};
  // The two casts differ only in syntax. The call form is already closed by its own parentheses,
  // so it gets no extra pair, while the `::` form is a compound and does.
  Expr call_cast{Expr::Cast{f.bx(a), f.bx(t), CastSyntax::Call, false, NO_META}};
  Expr colon_cast{Expr::Cast{f.bx(a), f.bx(t), CastSyntax::DoubleColon, false, NO_META}};
  EXPECT_EQ(f.expr(call_cast, Dialect::Ansi, RenderMode::Parenthesized), "CAST(a AS INTEGER)");
  EXPECT_EQ(f.expr(colon_cast, Dialect::Postgres, RenderMode::Parenthesized), "(a::INTEGER)");
  // a target without `::` reads the cast as a call, which takes no pair
  EXPECT_EQ(f.expr(colon_cast, Dialect::Ansi, RenderMode::Parenthesized), "CAST(a AS INTEGER)");
  // The bare right side of IN keeps no pair of its own: `x IN (NOT b)` would
  // read back as an IN list. Its operand is still wrapped.
  Expr in_not{Expr::InExpr{f.bx(a), f.bx(f.un(UnaryOperator::Not, b)), false, NO_META}};
  EXPECT_EQ(f.expr(in_not, Dialect::Lenient, RenderMode::Parenthesized), "(a IN NOT b)");
  // The true flag selects NOT IN. The NOT on the right stays bare, but the sum below it is an
  // ordinary compound and is wrapped.
  Expr in_not_sum{Expr::InExpr{f.bx(a), f.bx(f.un(UnaryOperator::Not, f.bin(b, op_plus(), c))), true, NO_META}};
  EXPECT_EQ(f.expr(in_not_sum, Dialect::Lenient, RenderMode::Parenthesized), "(a NOT IN NOT (b + c))");
}

TEST(RenderExpr, BetweenBoundsAreTestedAgainstComparisonsWithoutRangeEntry) {
  Fixture f;
  Expr x = f.col("x");
  // A sum binds tighter than a comparison, so it can stand bare as the lower bound.
  Expr low_sum{Expr::Between{
      f.bx(x), f.bx(BetweenBounds{f.bx(f.bin(x, op_plus(), f.num("1"))), f.bx(f.num("9")), false, false}), NO_META}};
  // A comparison as the lower bound gets parentheses. The two true flags add the words NOT and
  // SYMMETRIC, which the case above leaves out.
  Expr low_eq{Expr::Between{
      f.bx(x), f.bx(BetweenBounds{f.bx(f.bin(x, op_eq(), f.num("1"))), f.bx(f.num("9")), true, true}), NO_META}};
  EXPECT_EQ(f.expr(low_sum), "x BETWEEN x + 1 AND 9");
  EXPECT_EQ(f.expr(low_eq), "x NOT BETWEEN SYMMETRIC (x = 1) AND 9");
}

TEST(RenderExpr, OperatorSpellings) {
  Fixture f;
  Expr a = f.col("a"), b = f.col("b");
  Expr bang = f.bin(a, BinaryOperator{BinaryOperator::NotEq{NotEqSpelling::Bang}}, b);
  EXPECT_EQ(f.expr(bang), "a <> b");
  // With the canonical flag off, the operator keeps the spelling stored in its node, `!=`.
  EXPECT_EQ(f.expr(bang, Dialect::Ansi, RenderMode::Canonical, false), "a != b");
  // Redaction folds the spelling to `<>` even with the flag off, so `a != b` and `a <> b` come out
  // as the same text.
  EXPECT_EQ(f.expr(bang, Dialect::Ansi, RenderMode::Redacted, false), "id <> id");
  // Not every spelling is folded: `==` survives canonical mode, as do MOD and REGEXP below.
  Expr eqeq = f.bin(a, BinaryOperator{BinaryOperator::Eq{EqSpelling::Double}}, b);
  EXPECT_EQ(f.expr(eqeq), "a == b");
  Expr spaceship = f.bin(a, BinaryOperator{BinaryOperator::IsNotDistinctFrom{IsNotDistinctFromSpelling::NullSafeEq}}, b);
  // Redaction replaces the names but leaves this operator as `<=>`.
  EXPECT_EQ(f.expr(spaceship, Dialect::Mysql, RenderMode::Redacted), "id <=> id");
  EXPECT_EQ(f.expr(f.bin(a, BinaryOperator{BinaryOperator::Modulo{ModuloSpelling::Mod}}, b)), "a MOD b");
  EXPECT_EQ(f.expr(f.bin(a, BinaryOperator{BinaryOperator::JsonExistsAny{}}, b)), "a ?| b");
  EXPECT_EQ(f.expr(f.bin(a, BinaryOperator{BinaryOperator::StringConcat{}}, b)), "a || b");
  EXPECT_EQ(f.expr(f.bin(a, BinaryOperator{BinaryOperator::Regexp{RegexpSpelling::Regexp}}, b)), "a REGEXP b");
}

TEST(RenderExpr, SpecialForms) {
  Fixture f;
  Expr x = f.col("x");
  DataType int_array{DataType::Array{f.bx(DataType{DataType::Integer{IntegerSpelling::Int, std::nullopt, NO_META}}),
                                     std::nullopt, ArraySpelling::Bracket, NO_META}};
  Expr cast{Expr::Cast{f.bx(x), f.bx(int_array), CastSyntax::DoubleColon, false, NO_META}};
  // The cast needs its pair: in `x::INTEGER[][1]` the `[1]` would read as one more array dimension
  // of the type.
  Expr subscript_cast{Expr::Subscript{
      f.bx(SubscriptExpr{f.bx(cast), OptBox<Expr>(f.bx(f.num("1"))), {}, {}, SubscriptKind::Index, NO_META}), NO_META}};
  Expr subscript_col{Expr::Subscript{
      f.bx(SubscriptExpr{f.bx(x), OptBox<Expr>(f.bx(f.num("1"))), {}, {}, SubscriptKind::Index, NO_META}), NO_META}};
  // The missing upper bound is written as `-`, giving `x[1:-:2]`, so the step keeps its third
  // position.
  Expr slice{Expr::Subscript{f.bx(SubscriptExpr{f.bx(x), OptBox<Expr>(f.bx(f.num("1"))), {},
                                                OptBox<Expr>(f.bx(f.num("2"))), SubscriptKind::SliceWithStep, NO_META}),
                             NO_META}};
  // Even a plain column is wrapped here, because `c.f` would read as a column qualified by a table
  // name.
  Expr field{Expr::FieldSelection{
      f.bx(FieldSelectionExpr{f.bx(f.col("c")), FieldSelector{FieldSelector::Field{f.id("f"), NO_META}}, NO_META}),
      NO_META}};
  // Rendered for two targets below: Postgres turns it into a literal with the unit HOUR, while
  // Lenient keeps the number and the DAY_HOUR unit.
  Expr interval{Expr::Interval{f.bx(f.num("5")), DateTimeField::DayToHour, NO_META}};
  struct Case {
    Expr e;
    const char* expected;
  };
  // An absent precision prints no parentheses after CURRENT_TIMESTAMP; a precision of 3 prints
  // `(3)`.
  const Case cases[] = {
      {subscript_cast, "(x::INTEGER[])[1]"},
      {subscript_col, "x[1]"},
      {slice, "x[1:-:2]"},
      {field, "(c).f"},
      // postgres has no interval expression: the same value as its
      // interval literal, a whole number of DAY_HOUR counting hours
      {interval, "INTERVAL '5' HOUR"},
      {Expr{Expr::PositionalColumn{3, NO_META}}, "#3"},
      {Expr{Expr::SpecialFunction{SpecialFunctionKind::CurrentTimestamp, std::nullopt, NO_META}}, "CURRENT_TIMESTAMP"},
      {Expr{Expr::SpecialFunction{SpecialFunctionKind::CurrentTimestamp, 3u, NO_META}}, "CURRENT_TIMESTAMP(3)"},
  };
  for (const Case& c : cases) EXPECT_EQ(f.expr(c.e, Dialect::Postgres), c.expected);
  const Case expressions[] = {
      {interval, "INTERVAL 5 DAY_HOUR"},
      // units MySQL lacks keep their own word instead of becoming another unit
      {Expr{Expr::Interval{f.bx(f.num("2")), DateTimeField::Decade, NO_META}}, "INTERVAL 2 DECADE"},
      {Expr{Expr::Interval{f.bx(f.num("3")), DateTimeField::Millisecond, NO_META}}, "INTERVAL 3 MILLISECOND"},
      {Expr{Expr::Interval{f.bx(f.num("4")), DateTimeField::Microsecond, NO_META}}, "INTERVAL 4 MICROSECOND"},
  };
  for (const Case& c : expressions) EXPECT_EQ(f.expr(c.e, Dialect::Lenient), c.expected);
}

TEST(RenderExpr, ParametersAndVariablesKeepTheirTextWhenRedacted) {
  Fixture f;
  struct Case {
    Expr e;
    const char* expected;
  };
  // Redaction turns columns into `id` and literals into `?`, but a parameter or variable has no
  // value in the query text to hide. The nodes have no source span, so their text is built from
  // the kind, number and name they hold.
  const Case cases[] = {
      {f.param(ParameterKind{ParameterKind::Positional{2}}), "$2"},
      {f.param(ParameterKind{ParameterKind::Numbered{7}}), "?7"},
      {f.param(ParameterKind{ParameterKind::Anonymous{}}), "?"},
      {f.param(ParameterKind{ParameterKind::Named{f.sym("p"), ParameterSigil::Colon}}), ":p"},
      {Expr{Expr::SessionVariable{SessionVariableKind::SystemGlobal, f.sym("sql_mode"), NO_META}},
       "@@global.sql_mode"},
      {Expr{Expr::SessionVariable{SessionVariableKind::User, f.sym("v"), NO_META}}, "@v"},
  };
  for (const Case& c : cases) EXPECT_EQ(f.expr(c.e, Dialect::Ansi, RenderMode::Redacted), c.expected);
}

TEST(RenderExpr, StructKeysAreEscapedOrRedacted) {
  Fixture f;
  // The quote inside the key is doubled on output, so `it's` becomes `'it''s'`; the bare key is
  // printed without quotes.
  StructField fields[] = {{f.sym("it's"), StructFieldNameStyle::SingleQuoted, f.bx(f.num("1")), NO_META},
                          {f.sym("k"), StructFieldNameStyle::Bare, f.bx(f.num("2")), NO_META}};
  // The count must match the length of the array above; the fields are copied into the arena.
  Expr s{Expr::Struct{f.bx(StructExpr{copy_list(f.a, fields, 2), NO_META}), NO_META}};
  EXPECT_EQ(f.expr(s, Dialect::Duckdb), "{'it''s': 1, k: 2}");
  // Both keys become a bare `id`, so the redacted text does not show which one was quoted.
  EXPECT_EQ(f.expr(s, Dialect::Duckdb, RenderMode::Redacted), "{id: ?, id: ?}");
}

TEST(RenderCall, ArgumentsClausesAndRedaction) {
  Fixture f;
  FunctionCall c{};
  c.name = f.name({"sch", "agg"});
  // The arguments use different name spellings, `:=` and `=>`, and each must survive rendering.
  FunctionArg args[] = {{f.sym("p"), false, ArgumentSpelling::ColonEquals, f.col("x"), NO_META},
                        {f.sym("q"), false, ArgumentSpelling::Arrow, f.num("1"), NO_META}};
  c.args = copy_list(f.a, args, 2);
  // The false flag gives DESC and the true one NULLS FIRST. Below, both are left empty and neither
  // phrase is printed.
  c.order_by = f.list<OrderByExpr>({OrderByExpr{f.col("y"), false, {}, true, NO_META}});
  c.filter = OptBox<Expr>(f.bx(f.col("z")));
  // Leaves WHERE out of the filter, so it prints as `FILTER (z)`.
  c.filter_where = FilterWhereSpelling::Omitted;
  c.window_tail = WindowFunctionTail{FromFirstLast::Last, NullTreatment::IgnoreNulls};
  Expr e{Expr::Function{f.bx(c), NO_META}};
  // Fixes the order of the clauses: ORDER BY inside the argument parentheses, then FROM LAST and
  // IGNORE NULLS, then FILTER.
  EXPECT_EQ(f.expr(e), "sch.agg(p := x, q => 1 ORDER BY y DESC NULLS FIRST) FROM LAST IGNORE NULLS FILTER (z)");
  // Both parts of the function name and the argument names are redacted along with the columns;
  // keywords and argument arrows stay.
  EXPECT_EQ(f.expr(e, Dialect::Ansi, RenderMode::Redacted),
            "id.id(id := id, id => ? ORDER BY id DESC NULLS FIRST) FROM LAST IGNORE NULLS FILTER (id)");

  FunctionCall star{};
  star.name = f.name({"count"});
  star.wildcard = true;
  star.order_by = f.list<OrderByExpr>({OrderByExpr{f.col("y"), std::nullopt, {}, std::nullopt, NO_META}});
  EXPECT_EQ(f.expr(Expr{Expr::Function{f.bx(star), NO_META}}), "count(* ORDER BY y)");
  // The first call was boxed as a copy and already rendered, so the variable can be reused. With
  // neither star nor arguments, ORDER BY follows the opening parenthesis directly.
  star.wildcard = false;
  EXPECT_EQ(f.expr(Expr{Expr::Function{f.bx(star), NO_META}}), "count(ORDER BY y)");
}

TEST(RenderCall, StringFunctionsAndCase) {
  Fixture f;
  Expr trim_only{Expr::StringFunc{
      f.bx(StringFunc{StringFunc::Trim{std::nullopt, {}, false, f.list<Expr>({f.col("s")}), NO_META}}), NO_META}};
  // Differs from the form above in its side and its true flag, which together print `LEADING FROM`
  // before the operand.
  Expr trim_side{Expr::StringFunc{
      f.bx(StringFunc{StringFunc::Trim{TrimWhere::Leading, {}, true, f.list<Expr>({f.col("s")}), NO_META}}), NO_META}};
  WhenClause when{f.bx(f.col("a")), f.bx(f.num("1")), NO_META};
  // The empty first member means no operand after CASE, so the WHEN holds a condition instead of a
  // value to compare.
  Expr case_expr{Expr::Case{f.bx(CaseExpr{{}, f.list<WhenClause>({when}), OptBox<Expr>(f.bx(f.num("2"))), NO_META}),
                            NO_META}};
  EXPECT_EQ(f.expr(trim_only), "TRIM(s)");
  EXPECT_EQ(f.expr(trim_side), "TRIM(LEADING FROM s)");
  EXPECT_EQ(f.expr(case_expr), "CASE WHEN a THEN 1 ELSE 2 END");
}

// A chain far deeper than any recursion limit fails cleanly instead of
// overflowing the native stack.
TEST(RenderExpr, DeepTreeFailsCleanly) {
  Fixture f;
  Expr e = f.col("x");
  for (int i = 0; i < 200000; ++i) e = f.un(UnaryOperator::Not, e);
  // Compares the whole message: the too-deep text alone, with no partial output and no byte range.
  EXPECT_EQ(f.expr(e), "FAILED: " + std::string(RenderOut::RENDER_TOO_DEEP));
}

}  // namespace
}  // namespace korvel
