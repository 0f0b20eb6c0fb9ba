// Interval qualifiers and units, the standard INTERVAL type of mysql and
// sqlite, typed temporal literals and the lenient `INTERVAL expr unit` form.
#include "test_types_harness.h"

namespace korvel::types_test {
namespace {

// Runs each table row through the routine stored in that row and compares the returned text
// exactly, so one fixture serves tables for several grammar routines. The small functions below
// adapt a parser routine to the text-in, text-out shape that a row needs. Because the harness
// appends the offset of unread input, an expected string checks how far the routine read as well
// as what it returned.
class Intervals : public testing::TestWithParam<RoutineCase> {};

TEST_P(Intervals, Parse) { EXPECT_EQ(GetParam().routine(GetParam().sql), GetParam().expected); }

// Yields an optional, so `x` gives "none rest@0": nothing matched and nothing was consumed. Input
// it cannot use after a match is left in place, as with the `(3)` of `WEEK(3)` at offset 4.
std::string qualifier(std::string_view s) { return call(s, parse_interval_qualifier); }
// Narrower than `qualifier`: `YEARS` is declined without consuming it, while `DAY TO SECOND(3)`
// reads the same in both.
std::string standard(std::string_view s) { return call(s, parse_standard_interval_qualifier); }
// Here a missing unit is an error rather than an empty optional.
std::string required(std::string_view s) { return call(s, expect_interval_qualifier); }
// Compound units are single words joined by an underscore. The plural `DAYS` is declined, and a
// precision such as `(3)` stays unread for the caller.
std::string mysql_unit(std::string_view s) { return call(s, parse_mysql_interval_unit); }

// INTERVAL consumed, then the mysql and sqlite INTERVAL type.
template <Dialect D>
std::string standard_type(std::string_view s) {
  return call_in(D, s, [](Parser& p) -> Result<DataType> {
    // Taken before INTERVAL is consumed, because the type's span must include the keyword:
    // `INTERVAL DAY(2) TO SECOND` is expected at 0-25.
    Span start = TRY(p.current_span());
    TRY(p.bump_peeked());
    // Starts after the keyword. With no qualifier it can use, the type ends at INTERVAL itself, so
    // `INTERVAL DAYS` spans 0-8 and leaves `DAYS` at 9.
    return parse_standard_interval_type(p, start);
  });
}

// The current keyword's typed literal.
std::string temporal(std::string_view s) {
  return call(s, [](Parser& p) -> Result<std::optional<LiteralKind>> {
    // Peeking leaves the keyword unread, so the routine sees the whole literal and a declined
    // `DATE x` still reports offset 0.
    Token t = TRY(p.peek());
    return try_parse_temporal_literal(p, t.keyword);
  });
}

// Runs under the Lenient dialect, like the other wrappers here apart from `standard_type`.
std::string mysql_interval(std::string_view s) { return call(s, try_parse_mysql_interval); }

// Only one precision may appear in a range. `DAY(2) TO SECOND(3)` fails at byte 19, the end of the
// text, so the second precision has already been read when the clash is reported. `MONTH TO DAY`
// stops before TO because MONTH starts no range, whereas `YEAR TO DAY` has accepted TO and then
// insists on MONTH.
INSTANTIATE_TEST_SUITE_P(
    Qualifiers, Intervals,
    testing::Values(
        RoutineCase{qualifier, "DAY", R"("Day"/-)"},
        RoutineCase{qualifier, "day to hour", R"("DayToHour"/-)"},
        RoutineCase{qualifier, "YEARS", R"("Year"/-)"},
        RoutineCase{qualifier, "MILLENNIA", R"("Millennium"/-)"},
        // The extra unit words take no precision.
        RoutineCase{qualifier, "WEEK(3)", R"("Week"/- rest@4)"},
        RoutineCase{qualifier, "YEAR(4) TO MONTH", R"("YearToMonth"/4)"},
        RoutineCase{qualifier, "SECOND(3)", R"("Second"/3)"},
        RoutineCase{qualifier, "DAY(2) TO SECOND", R"("DayToSecond"/2)"},
        RoutineCase{qualifier, "DAY TO SECOND(3)", R"("DayToSecond"/3)"},
        RoutineCase{qualifier, "HOUR(1) TO MINUTE", R"("HourToMinute"/1)"},
        RoutineCase{qualifier, "MINUTE TO SECOND(2)", R"("MinuteToSecond"/2)"},
        RoutineCase{qualifier, "MONTH TO DAY", R"("Month"/- rest@6)"},
        RoutineCase{qualifier, "DAY(2) TO SECOND(3)",
                    "error: expected only one interval precision, found end of input at bytes 19..19 [syntax]"},
        RoutineCase{qualifier, "YEAR TO DAY", "error: expected `MONTH`, found DAY at bytes 8..11 [syntax]"},
        RoutineCase{qualifier, "HOUR TO DAY", "error: expected `MINUTE` or `SECOND`, found DAY at bytes 8..11 [syntax]"},
        RoutineCase{qualifier, "DAY TO YEAR",
                    "error: expected `HOUR`, `MINUTE`, or `SECOND`, found YEAR at bytes 7..11 [syntax]"},
        RoutineCase{qualifier, "MINUTE TO HOUR", "error: expected `SECOND`, found HOUR at bytes 10..14 [syntax]"},
        RoutineCase{qualifier, "x", "none rest@0"},
        RoutineCase{standard, "YEARS", "none rest@0"},
        RoutineCase{standard, "DAY TO SECOND(3)", R"("DayToSecond"/3)"},
        RoutineCase{required, "x", "error: expected an interval unit, found x at bytes 0..1 [syntax]"},
        RoutineCase{mysql_unit, "DAY_HOUR", R"("DayToHour")"},
        RoutineCase{mysql_unit, "year_month", R"("YearToMonth")"},
        RoutineCase{mysql_unit, "SECOND_MICROSECOND", R"("SecondToMicrosecond")"},
        RoutineCase{mysql_unit, "MICROSECOND", R"("Microsecond")"},
        RoutineCase{mysql_unit, "DAY(3)", R"("Day" rest@3)"},
        RoutineCase{mysql_unit, "DAYS", "none rest@0"}));

// A precision directly after INTERVAL counts toward the same limit of one, so `INTERVAL(2) DAY(3)`
// is rejected at byte 18, past the second one.
INSTANTIATE_TEST_SUITE_P(
    StandardIntervalType, Intervals,
    testing::Values(
        RoutineCase{standard_type<Dialect::Mysql>, "INTERVAL DAY(2) TO SECOND",
                    R"({"Interval":{"fields":"DayToSecond","precision":2,"@":"0-25#1"}})"},
        RoutineCase{standard_type<Dialect::Sqlite>, "INTERVAL(2) DAY(3)",
                    "error: expected only one interval precision, found end of input at bytes 18..18 [syntax]"},
        RoutineCase{standard_type<Dialect::Sqlite>, "INTERVAL DAYS",
                    R"({"Interval":{"fields":null,"precision":null,"@":"0-8#1"}} rest@9)"},
        RoutineCase{standard_type<Dialect::Mysql>, "INTERVAL",
                    R"({"Interval":{"fields":null,"precision":null,"@":"0-8#1"}})"}));

// These rows fix where declining turns into failing. `INTERVAL 5` must be followed by a unit and
// is an error without one, but `INTERVAL 1.5 DAY` and `INTERVAL x` are declined. After a string
// the unit is optional. Adjacent strings are consumed together, which is why `TIMESTAMP
// '2024-01-31' '10:00' x` leaves only the `x` at 31.
INSTANTIATE_TEST_SUITE_P(
    TemporalLiterals, Intervals,
    testing::Values(
        RoutineCase{temporal, "DATE '2024-01-31'", R"("Date")"},
        RoutineCase{temporal, "DATE x", "none rest@0"},
        RoutineCase{temporal, "DATE(x)", "none rest@0"},
        RoutineCase{temporal, "DATE N'2024-01-31'", "none rest@0"},
        RoutineCase{temporal, "TIMESTAMP(3)", "none rest@0"},
        RoutineCase{temporal, "TIME(3) WITH TIME ZONE '10:00'", R"({"Time":{"time_zone":"WithTimeZone"}})"},
        RoutineCase{temporal, "TIMESTAMP '2024-01-31' '10:00' x",
                    R"({"Timestamp":{"time_zone":"Unspecified"}} rest@31)"},
        RoutineCase{temporal, "TIMESTAMP WITH ZONE '1'", "error: expected `TIME`, found ZONE at bytes 15..19 [syntax]"},
        RoutineCase{temporal, "INTERVAL 5 DAY", R"({"Interval":{"fields":"Day","precision":null}})"},
        RoutineCase{temporal, "INTERVAL 5", "error: expected an interval unit, found end of input at bytes 10..10 [syntax]"},
        RoutineCase{temporal, "INTERVAL 1.5 DAY", "none rest@0"},
        RoutineCase{temporal, "INTERVAL x", "none rest@0"},
        RoutineCase{temporal, "INTERVAL '1' DAY TO HOUR", R"({"Interval":{"fields":"DayToHour","precision":null}})"},
        RoutineCase{temporal, "INTERVAL '1 day'", R"({"Interval":{"fields":null,"precision":null}})"},
        RoutineCase{temporal, "INTERVAL(2) '1' SECOND", R"({"Interval":{"fields":"Second","precision":2}})"},
        RoutineCase{temporal, "INTERVAL(2) '1' SECOND(3)",
                    "error: expected only one interval precision, found end of input at bytes 25..25 [syntax]"},
        RoutineCase{temporal, "INTERVAL (2 + 3) MONTH", R"({"Interval":{"fields":"Month","precision":null}})"},
        // Not `(expr) unit`: read again as a leading precision, which x is not.
        RoutineCase{temporal, "INTERVAL (x) '1' DAY",
                    "error: expected an unsigned integer type modifier, found x at bytes 10..11 [syntax]"}));

// Ids follow construction order: in `INTERVAL 2 DAY` the literal takes 1, its expression 2 and the
// interval 3. The form is declined when the unit is missing, or when TO or a precision follows it,
// and then the parser is back at offset 0.
INSTANTIATE_TEST_SUITE_P(
    MysqlIntervalExpression, Intervals,
    testing::Values(
        RoutineCase{mysql_interval, "INTERVAL 2 DAY",
                    R"({"Interval":{"value":{"Literal":{"literal":{"kind":"Integer","@":"9-10#1"},"@":"9-10#2"}},)"
                    R"("unit":"Day","@":"0-14#3"}})"},
        RoutineCase{mysql_interval, "INTERVAL 1.5 DAY_HOUR",
                    R"({"Interval":{"value":{"Literal":{"literal":{"kind":"Float","@":"9-12#1"},"@":"9-12#2"}},)"
                    R"("unit":"DayToHour","@":"0-21#3"}})"},
        RoutineCase{mysql_interval, "INTERVAL '1' DAY TO HOUR", "none rest@0"},
        RoutineCase{mysql_interval, "INTERVAL '1 day'", "none rest@0"},
        RoutineCase{mysql_interval, "INTERVAL 1 DAY(3)", "none rest@0"}));

TEST(TemporalLiterals, DiscardedExpressionKeepsItsIds) {
  // Uses the parser directly because the node counter does not appear in the text that `call`
  // returns.
  OnText r(Dialect::Lenient, "INTERVAL (2 + 3) MONTH");
  Result<std::optional<LiteralKind>> kind = try_parse_temporal_literal(r.p, KW_INTERVAL);
  // The outer value rules out a parse error and the inner one rules out a declined literal.
  // Stopping here keeps the counter check from passing on a failed reading.
  ASSERT_TRUE(kind.has_value() && kind->has_value());
  // The expression left no node, but the ids it took stay taken.
  EXPECT_GT(r.p.peek_node_counter(), 1u);
}

// `x + 1` reads as an expression, but `y` is no unit, so the attempt is given up after nodes were
// already numbered.
TEST(MysqlInterval, RewindLeavesThePositionAtInterval) {
  OnText r(Dialect::Lenient, "INTERVAL x + 1 y");
  Result<std::optional<Expr>> e = try_parse_mysql_interval(r.p);
  // Giving up is not an error: the result holds a value, and that value is an empty optional.
  ASSERT_TRUE(e.has_value());
  EXPECT_FALSE(e->has_value());
  EXPECT_EQ(r.p.position(), 0u);
  // Numbering starts at 1, so a larger counter shows that rewinding the position did not give the
  // ids back.
  EXPECT_GT(r.p.peek_node_counter(), 1u);
}

}  // namespace
}  // namespace korvel::types_test
