// Types reached through the expression grammar: CAST targets and typed
// temporal literals.
#include "test_types_harness.h"

namespace korvel::types_test {
namespace {

// Starts at the expression grammar, so a type is reached the way a query reaches it. With 0 as the
// second argument, parse goes on past the first operand: `INTERVAL 2 DAY + 1` comes back as one
// BinaryOp over bytes 0-18, not as an interval with a rest.
std::string expr_in(Dialect d, std::string_view sql) {
  return call_in(d, sql, [](Parser& p) { return p.g.expr.parse(p, 0); });
}

// Carries the dialect in the parameter because the same CAST target reads differently by dialect:
// `INT(11)` is a whole type in Lenient, while Ansi stops after `INT` and the cast then meets the
// `(`.
class ThroughExpressions : public testing::TestWithParam<DialectCase> {};

// The comparison covers the full text, so a changed field order, byte range or node id fails a
// case just as a changed type does. Trees and error messages both come back as strings, which lets
// one body serve both kinds of case.
TEST_P(ThroughExpressions, Parse) { EXPECT_EQ(expr_in(GetParam().dialect, GetParam().sql), GetParam().expected); }

using D = Dialect;

// An `@` value is start-end#id, with the end exclusive. Children take their ids before their
// parent: in the first case `x` is 1, its Column 2, the Integer 3, the modifier around it 4 and
// the Cast 5. Ids spent on an abandoned attempt are not given back, so a change in what gets tried
// first shifts the later numbers even when the tree stays the same.
INSTANTIATE_TEST_SUITE_P(
    Casts, ThroughExpressions,
    testing::Values(
        DialectCase{D::Lenient, "CAST(x AS INT(11) UNSIGNED)",
                    R"({"Cast":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"5-6#1"}],"@":"5-6#2"}},)"
                    R"("data_type":{"NumericModifier":{"element":{"Integer":{"spelling":"Int","display_width":11,)"
                    R"("@":"10-17#3"}},"signedness":"Unsigned","zerofill":false,"@":"10-26#4"}},"syntax":"Call",)"
                    R"("try_cast":false,"@":"0-27#5"}})"},
        DialectCase{D::Lenient, "CAST(x AS ARRAY<ARRAY<INT>>)",
                    R"({"Cast":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"5-6#1"}],"@":"5-6#2"}},)"
                    R"("data_type":{"Array":{"element":{"Array":{"element":{"Integer":{"spelling":"Int",)"
                    R"("display_width":null,"@":"22-25#3"}},"size":null,"spelling":"AngleBracket","@":"16-27#4"}},)"
                    R"("size":null,"spelling":"AngleBracket","@":"10-27#5"}},"syntax":"Call","try_cast":false,)"
                    R"("@":"0-28#6"}})"},
        // The spare `>` is refused at the type, not left to close a later one.
        DialectCase{D::Lenient, "CAST(x AS ARRAY<INT>>)",
                    "error: expected `>` to close ARRAY element type, found >> at bytes 19..21 [syntax]"},
        DialectCase{D::Ansi, "CAST(x AS INT(11))", "error: expected `)` to close the cast, found ( at bytes 13..14 [syntax]"},
        DialectCase{D::Ansi, "CAST(x AS NUMERIC(10, 2)[])",
                    R"({"Cast":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"5-6#1"}],"@":"5-6#2"}},)"
                    R"("data_type":{"Array":{"element":{"Decimal":{"spelling":"Numeric","precision":10,"scale":2,)"
                    R"("@":"10-24#3"}},"size":null,"spelling":"Bracket","@":"10-26#4"}},"syntax":"Call",)"
                    R"("try_cast":false,"@":"0-27#5"}})"},
        // The strict attempt took ids 3 and 4.
        DialectCase{D::Lenient, "CAST(x AS foo bar(10, 2))",
                    R"({"Cast":{"expr":{"Column":{"name":[{"sym":"x","quote":"None","@":"5-6#1"}],"@":"5-6#2"}},)"
                    R"("data_type":{"Liberal":{"words":[{"sym":"foo","quote":"None","@":"10-13#5"},{"sym":"bar",)"
                    R"("quote":"None","@":"14-17#6"}],"args":[10,2],"@":"10-24#7"}},"syntax":"Call","try_cast":false,)"
                    R"("@":"0-25#8"}})"},
        DialectCase{D::Lenient, "DATE '2024-01-31'",
                    R"({"Literal":{"literal":{"kind":"Date","@":"0-17#1"},"@":"0-17#2"}})"},
        // The `INTERVAL expr unit` attempt took ids 1 and 2 before it gave way.
        DialectCase{D::Lenient, "INTERVAL '1' DAY TO HOUR",
                    R"({"Literal":{"literal":{"kind":{"Interval":{"fields":"DayToHour","precision":null}},)"
                    R"("@":"0-24#3"},"@":"0-24#4"}})"},
        DialectCase{D::Lenient, "INTERVAL 2 DAY + 1",
                    R"({"BinaryOp":{"left":{"Interval":{"value":{"Literal":{"literal":{"kind":"Integer","@":"9-10#1"},)"
                    R"("@":"9-10#2"}},"unit":"Day","@":"0-14#3"}},"op":"Plus","right":{"Literal":{"literal":)"
                    R"({"kind":"Integer","@":"17-18#4"},"@":"17-18#5"}},"@":"0-18#6"}})"}));

}  // namespace
}  // namespace korvel::types_test
