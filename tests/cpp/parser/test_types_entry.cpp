// The type entries: the lenient entry (strict grammar, numeric attributes,
// free type-name words) and the shared entries of the other dialects.
#include "test_types_harness.h"

namespace korvel::types_test {
namespace {

// Exercises the lenient entry, which tries the strict grammar and can fall back to reading a run
// of free words. Its cases therefore check which reading won as well as the tree: a `Liberal` node
// marks the free words, and other nodes come from the strict side. The three groups below cover
// plain words, what may follow a type, and the fallback with its errors.
class LenientType : public testing::TestWithParam<Case> {};

// A short read is a result here, not a failure: the type is returned and the unread part shows as
// `rest@N`. A case that expects no rest therefore also checks that no word of the type was left
// behind. Errors are compared as text too, including the byte range of the token found.
TEST_P(LenientType, Parses) { EXPECT_EQ(type(GetParam().sql), GetParam().expected); }

// Keyword case does not matter, and `spelling` records which word form was used rather than the
// source text: `int` and `Int` both give Int. TIMETZ and TIMESTAMPTZ set WithTimeZone without any
// further words. `DECIMAL()` equals a bare DECIMAL, with both numbers null, and a scale may be
// negative, as in `DEC(10, -2)`. An interval precision may stand before the unit, as in
// `INTERVAL(2) SECOND`, or after the last one, as in `DAY TO SECOND(3)`. Plural units fold to one
// name, so MILLENNIA gives Millennium.
INSTANTIATE_TEST_SUITE_P(
    CoreWords, LenientType,
    testing::Values(
        Case{"INT", R"({"Integer":{"spelling":"Int","display_width":null,"@":"0-3#1"}})"},
        Case{"int", R"({"Integer":{"spelling":"Int","display_width":null,"@":"0-3#1"}})"},
        Case{"Int", R"({"Integer":{"spelling":"Int","display_width":null,"@":"0-3#1"}})"},
        Case{"INTEGER(11)", R"({"Integer":{"spelling":"Integer","display_width":11,"@":"0-11#1"}})"},
        Case{"BOOL", R"({"Boolean":{"spelling":"Bool","@":"0-4#1"}})"},
        Case{"boolean", R"({"Boolean":{"spelling":"Boolean","@":"0-7#1"}})"},
        Case{"SMALLINT(5)", R"({"SmallInt":{"display_width":5,"@":"0-11#1"}})"},
        Case{"BIGINT", R"({"BigInt":{"display_width":null,"@":"0-6#1"}})"},
        Case{"DEC(10, -2)", R"({"Decimal":{"spelling":"Dec","precision":10,"scale":-2,"@":"0-11#1"}})"},
        Case{"NUMERIC", R"({"Decimal":{"spelling":"Numeric","precision":null,"scale":null,"@":"0-7#1"}})"},
        Case{"DECIMAL()", R"({"Decimal":{"spelling":"Decimal","precision":null,"scale":null,"@":"0-9#1"}})"},
        Case{"FLOAT(24)", R"({"Float":{"precision":24,"@":"0-9#1"}})"},
        Case{"REAL", R"({"Real":{"@":"0-4#1"}})"},
        Case{"DOUBLE PRECISION", R"({"Double":{"spelling":"DoublePrecision","@":"0-16#1"}})"},
        Case{"DOUBLE", R"({"Double":{"spelling":"Double","@":"0-6#1"}})"},
        Case{"TEXT", R"({"Text":{"spelling":"Text","charset":null,"@":"0-4#1"}})"},
        Case{"CHAR(3)", R"({"Character":{"spelling":"Char","size":3,"charset":null,"@":"0-7#1"}})"},
        Case{"char varying(3)", R"({"Character":{"spelling":"CharVarying","size":3,"charset":null,"@":"0-15#1"}})"},
        Case{"VARCHAR(20)", R"({"Character":{"spelling":"Varchar","size":20,"charset":null,"@":"0-11#1"}})"},
        Case{"NCHAR VARYING(5)",
             R"({"Character":{"spelling":"NcharVarying","size":5,"charset":null,"@":"0-16#1"}})"},
        Case{"NATIONAL CHARACTER VARYING(10)",
             R"({"Character":{"spelling":"NationalCharacterVarying","size":10,"charset":null,"@":"0-30#1"}})"},
        Case{"NATIONAL CHAR(2)", R"({"Character":{"spelling":"NationalChar","size":2,"charset":null,"@":"0-16#1"}})"},
        Case{"BINARY VARYING(4)", R"({"Binary":{"spelling":"BinaryVarying","size":4,"@":"0-17#1"}})"},
        Case{"VARBINARY(8)", R"({"Binary":{"spelling":"Varbinary","size":8,"@":"0-12#1"}})"},
        Case{"BYTEA", R"({"Binary":{"spelling":"Bytea","size":null,"@":"0-5#1"}})"},
        Case{"BIT VARYING(8)", R"({"Bit":{"varying":true,"size":8,"@":"0-14#1"}})"},
        Case{"BIT", R"({"Bit":{"varying":false,"size":null,"@":"0-3#1"}})"},
        Case{"JSON", R"({"Json":{"@":"0-4#1"}})"},
        Case{"UUID", R"({"Uuid":{"@":"0-4#1"}})"},
        Case{"DATE", R"({"Date":{"@":"0-4#1"}})"},
        Case{"TIME(6) WITH TIME ZONE",
             R"({"Time":{"spelling":"Time","precision":6,"time_zone":"WithTimeZone","@":"0-22#1"}})"},
        Case{"TIME WITHOUT TIME ZONE",
             R"({"Time":{"spelling":"Time","precision":null,"time_zone":"WithoutTimeZone","@":"0-22#1"}})"},
        Case{"TIMETZ(3)", R"({"Time":{"spelling":"Timetz","precision":3,"time_zone":"WithTimeZone","@":"0-9#1"}})"},
        Case{"TIMESTAMP(3) WITH TIME ZONE",
             R"({"Timestamp":{"spelling":"Timestamp","precision":3,"time_zone":"WithTimeZone","@":"0-27#1"}})"},
        Case{"TIMESTAMPTZ(3)",
             R"({"Timestamp":{"spelling":"Timestamptz","precision":3,"time_zone":"WithTimeZone","@":"0-14#1"}})"},
        Case{"INTERVAL", R"({"Interval":{"fields":null,"precision":null,"@":"0-8#1"}})"},
        Case{"INTERVAL(2) SECOND", R"({"Interval":{"fields":"Second","precision":2,"@":"0-18#1"}})"},
        Case{"INTERVAL DAY TO SECOND(3)", R"({"Interval":{"fields":"DayToSecond","precision":3,"@":"0-25#1"}})"},
        Case{"INTERVAL MILLENNIA", R"({"Interval":{"fields":"Millennium","precision":null,"@":"0-18#1"}})"},
        // The type grammar reads no string: the interval literal is the expression grammar's.
        Case{"INTERVAL '1' DAY", R"({"Interval":{"fields":null,"precision":null,"@":"0-8#1"}} rest@9)"}));

// Attributes wrap the finished number type, and array suffixes wrap the result from the inside
// out. `INT UNSIGNED ARRAY ARRAY` gives the Integer 0-3, the modifier 0-12, and then arrays over
// 0-18 and 0-24. The wrappers share the start byte and differ in where they end. ZEROFILL alone
// leaves the signedness Unspecified instead of implying Unsigned. A character set goes into the
// text type rather than around it, so its ids come before the type's own. A bare BINARY fills the
// same slot with no charset and no name.
INSTANTIATE_TEST_SUITE_P(
    AttributesAndSuffixes, LenientType,
    testing::Values(
        // The integer takes its id before the wrapper.
        Case{"INT(11) UNSIGNED ZEROFILL",
             R"({"NumericModifier":{"element":{"Integer":{"spelling":"Int","display_width":11,"@":"0-7#1"}},)"
             R"("signedness":"Unsigned","zerofill":true,"@":"0-25#2"}})"},
        Case{"DECIMAL(10,2) SIGNED",
             R"({"NumericModifier":{"element":{"Decimal":{"spelling":"Decimal","precision":10,"scale":2,"@":"0-13#1"}},)"
             R"("signedness":"Signed","zerofill":false,"@":"0-20#2"}})"},
        Case{"BIGINT ZEROFILL",
             R"({"NumericModifier":{"element":{"BigInt":{"display_width":null,"@":"0-6#1"}},)"
             R"("signedness":"Unspecified","zerofill":true,"@":"0-15#2"}})"},
        Case{"double unsigned",
             R"({"NumericModifier":{"element":{"Double":{"spelling":"Double","@":"0-6#1"}},)"
             R"("signedness":"Unsigned","zerofill":false,"@":"0-15#2"}})"},
        Case{"TINYINT UNSIGNED",
             R"({"NumericModifier":{"element":{"TinyInt":{"display_width":null,"@":"0-7#1"}},)"
             R"("signedness":"Unsigned","zerofill":false,"@":"0-16#2"}})"},
        // SIGNED / UNSIGNED only before ZEROFILL: the strict result stops in
        // front of a type-name word; INT has no free-word reading, so the
        // strict type stands and UNSIGNED is left to the caller.
        Case{"INT ZEROFILL UNSIGNED",
             R"({"NumericModifier":{"element":{"Integer":{"spelling":"Int","display_width":null,"@":"0-3#1"}},)"
             R"("signedness":"Unspecified","zerofill":true,"@":"0-12#2"}} rest@13)"},
        Case{"INT ARRAY", R"({"Array":{"element":{"Integer":{"spelling":"Int","display_width":null,"@":"0-3#1"}},)"
                          R"("size":null,"spelling":"Keyword","@":"0-9#2"}})"},
        Case{"INT UNSIGNED ARRAY ARRAY",
             R"({"Array":{"element":{"Array":{"element":{"NumericModifier":{"element":{"Integer":)"
             R"({"spelling":"Int","display_width":null,"@":"0-3#1"}},"signedness":"Unsigned","zerofill":false,)"
             R"("@":"0-12#2"}},"size":null,"spelling":"Keyword","@":"0-18#3"}},"size":null,"spelling":"Keyword",)"
             R"("@":"0-24#4"}})"},
        Case{"CHARACTER VARYING(20) CHARACTER SET utf8",
             R"({"Character":{"spelling":"CharacterVarying","size":20,"charset":{"charset":"Named","name":)"
             R"({"sym":"utf8","quote":"None","@":"36-40#1"},"binary":false,"@":"22-40#2"},"@":"0-40#3"}})"},
        Case{"VARCHAR(20) BINARY",
             R"({"Character":{"spelling":"Varchar","size":20,"charset":{"charset":null,"name":null,"binary":true,)"
             R"("@":"12-18#1"},"@":"0-18#2"}})"}));

// A single name takes a list of modifiers, each a node with an id, so `foo(1, 2, 3)` parses. The
// free-word form keeps plain numbers and takes at most two: in `foo bar(1, 2, 3)` the second
// comma, at byte 12, is already the error. Free words end at a keyword such as NOT, which stays
// for the caller. `TEXT UNSIGNED` shows the cost of the fallback: the strict Text took id 1, so
// the words start at 2. INT or INTEGER after SIGNED or UNSIGNED widens the range to 0-14 in
// `SIGNED INTEGER` but leaves the element null.
INSTANTIATE_TEST_SUITE_P(
    FreeWordsAndErrors, LenientType,
    testing::Values(
        // A quoted name is never a keyword form.
        Case{R"("INT")", R"({"UserDefined":{"name":[{"sym":"INT","quote":"Double","@":"0-5#1"}],"modifiers":[],)"
                         R"("@":"0-5#2"}})"},
        Case{"app.money(10, 2)",
             R"({"UserDefined":{"name":[{"sym":"app","quote":"None","@":"0-3#1"},{"sym":"money","quote":"None",)"
             R"("@":"4-9#2"}],"modifiers":[{"kind":"Integer","@":"10-12#3"},{"kind":"Integer","@":"14-15#4"}],)"
             R"("@":"0-16#5"}})"},
        Case{"foo(1, 2, 3)",
             R"({"UserDefined":{"name":[{"sym":"foo","quote":"None","@":"0-3#1"}],"modifiers":[{"kind":"Integer",)"
             R"("@":"4-5#2"},{"kind":"Integer","@":"7-8#3"},{"kind":"Integer","@":"10-11#4"}],"@":"0-12#5"}})"},
        // The abandoned strict attempt took ids 1 and 2.
        Case{"foo bar(10, 2)",
             R"({"Liberal":{"words":[{"sym":"foo","quote":"None","@":"0-3#3"},{"sym":"bar","quote":"None",)"
             R"("@":"4-7#4"}],"args":[10,2],"@":"0-14#5"}})"},
        Case{"foo bar NOT NULL",
             R"({"Liberal":{"words":[{"sym":"foo","quote":"None","@":"0-3#3"},{"sym":"bar","quote":"None",)"
             R"("@":"4-7#4"}],"args":[],"@":"0-7#5"}} rest@8)"},
        Case{"TEXT UNSIGNED",
             R"({"Liberal":{"words":[{"sym":"TEXT","quote":"None","@":"0-4#2"},{"sym":"UNSIGNED","quote":"None",)"
             R"("@":"5-13#3"}],"args":[],"@":"0-13#4"}})"},
        // A type led by a reserved type word stands before any further word
        // (a column's clause keyword): the words are the caller's.
        Case{"INT AUTO_INCREMENT", R"({"Integer":{"spelling":"Int","display_width":null,"@":"0-3#1"}} rest@4)"},
        Case{"BIGINT AUTOINCREMENT", R"({"BigInt":{"display_width":null,"@":"0-6#1"}} rest@7)"},
        Case{"VARCHAR(10) STORAGE PLAIN",
             R"({"Character":{"spelling":"Varchar","size":10,"charset":null,"@":"0-11#1"}} rest@12)"},
        // `[` opens a quoted name in the lenient dialect: no array suffix.
        Case{"INT[]", R"({"Integer":{"spelling":"Int","display_width":null,"@":"0-3#1"}} rest@3)"},
        Case{"INT GENERATED ALWAYS AS (a)",
             R"({"Integer":{"spelling":"Int","display_width":null,"@":"0-3#1"}} rest@4)"},
        Case{"foo bar(1, 2, 3)", "error: expected `)` to close the type modifier, found , at bytes 12..13 [syntax]"},
        Case{"foo bar(x)", "error: expected an unsigned integer type modifier, found x at bytes 8..9 [syntax]"},
        // Strict failures at a reserved type word surface as "a data type" there.
        Case{"VARCHAR(abc)", "error: expected a data type, found VARCHAR at bytes 0..7 [syntax]"},
        Case{"INTERVAL(3) SECOND(2)", "error: expected a data type, found INTERVAL at bytes 0..8 [syntax]"},
        Case{"TIMESTAMP WITH LOCAL TIME ZONE", "error: expected a data type, found TIMESTAMP at bytes 0..9 [syntax]"},
        Case{"SELECT", "error: expected a data type, found SELECT at bytes 0..6 [syntax]"},
        Case{"5", "error: expected a data type, found 5 at bytes 0..1 [syntax]"},
        Case{"", "error: expected a data type, found end of input at bytes 0..0 [syntax]"},
        // SIGNED or UNSIGNED alone stands for a type: a modifier without an element.
        Case{"UNSIGNED",
             R"({"NumericModifier":{"element":null,"signedness":"Unsigned","zerofill":false,"@":"0-8#1"}})"},
        Case{"SIGNED INTEGER",
             R"({"NumericModifier":{"element":null,"signedness":"Signed","zerofill":false,"@":"0-14#1"}})"},
        Case{"unsigned int",
             R"({"NumericModifier":{"element":null,"signedness":"Unsigned","zerofill":false,"@":"0-12#1"}})"},
        // The word after it is left to the caller.
        Case{"SIGNED BIGINT",
             R"({"NumericModifier":{"element":null,"signedness":"Signed","zerofill":false,"@":"0-6#1"}} rest@7)"}));

// Runs the shared entries, where the dialect decides which words, sizes and suffixes belong to a
// type. The same text often appears under two dialects with different results, so a change to a
// shared rule has to be checked against the neighbouring groups as well. Cases for the Lenient
// dialect are kept in the fixture above.
class DialectType : public testing::TestWithParam<DialectCase> {};

// There is no free-word fallback for these dialects. `foo bar(1)` in Ansi is the type `foo` with
// `rest@4`, where the lenient entry would go on to read `bar` and its argument.
TEST_P(DialectType, Parses) {
  // The dialect is passed along with the text because type, used by the fixtures without a
  // dialect, offers no choice of one. The nesting limit that type_in also accepts is left at its
  // default.
  EXPECT_EQ(type_in(GetParam().dialect, GetParam().sql), GetParam().expected);
}

using D = Dialect;

// Strict errors come through unchanged here: `VARCHAR(abc)` points at `abc`, bytes 8..11, where
// the lenient entry names VARCHAR. Postgres accepts the sign in `DECIMAL(-5)`, and Ansi refuses
// it. A word a dialect does not know as a type can still be a user-defined name: DOUBLE in
// Snowflake is one, and ENUM in Ansi is read so far that its string fails as an integer modifier.
// Interval ranges restrict the second unit, so YEAR accepts just MONTH. Two precisions are refused
// after both have been read, hence the range 28..28 at the end of the input.
INSTANTIATE_TEST_SUITE_P(
    AnsiLikeAndPostgres, DialectType,
    testing::Values(
        DialectCase{D::Ansi, "INTEGER", R"({"Integer":{"spelling":"Integer","display_width":null,"@":"0-7#1"}})"},
        DialectCase{D::Postgres, "INT(11)", R"({"Integer":{"spelling":"Int","display_width":null,"@":"0-3#1"}} rest@3)"},
        DialectCase{D::Hive, "INT UNSIGNED", R"({"Integer":{"spelling":"Int","display_width":null,"@":"0-3#1"}} rest@4)"},
        DialectCase{D::Postgres, "DECIMAL(-5)",
                    R"({"Decimal":{"spelling":"Decimal","precision":-5,"scale":null,"@":"0-11#1"}})"},
        DialectCase{D::Ansi, "DECIMAL(-5)",
                    "error: expected an unsigned integer type modifier, found - at bytes 8..9 [syntax]"},
        DialectCase{D::Postgres, "DECIMAL()",
                    "error: expected an unsigned integer type modifier, found ) at bytes 8..9 [syntax]"},
        DialectCase{D::Snowflake, "DOUBLE", R"({"UserDefined":{"name":[{"sym":"DOUBLE","quote":"None","@":"0-6#1"}],)"
                                            R"("modifiers":[],"@":"0-6#2"}})"},
        DialectCase{D::Ansi, "ARRAY<INT>", "error: expected a data type, found ARRAY at bytes 0..5 [syntax]"},
        DialectCase{D::Ansi, "ENUM('a')",
                    "error: expected an unsigned integer type modifier, found 'a' at bytes 5..8 [syntax]"},
        DialectCase{D::Databricks, "VARCHAR(10) CHARACTER SET utf8",
                    R"({"Character":{"spelling":"Varchar","size":10,"charset":null,"@":"0-11#1"}} rest@12)"},
        DialectCase{D::Redshift, "TEXT BINARY", R"({"Text":{"spelling":"Text","charset":null,"@":"0-4#1"}} rest@5)"},
        DialectCase{D::Ansi, "foo bar(1)", R"({"UserDefined":{"name":[{"sym":"foo","quote":"None","@":"0-3#1"}],)"
                                           R"("modifiers":[],"@":"0-3#2"}} rest@4)"},
        DialectCase{D::Ansi, "VARCHAR(abc)",
                    "error: expected an unsigned integer type modifier, found abc at bytes 8..11 [syntax]"},
        DialectCase{D::Snowflake, "NATIONAL VARCHAR",
                    "error: expected `CHARACTER` or `CHAR` after `NATIONAL`, found VARCHAR at bytes 9..16 [syntax]"},
        DialectCase{D::Postgres, "TIMESTAMP WITH LOCAL TIME ZONE",
                    "error: expected `TIME`, found LOCAL at bytes 15..20 [syntax]"},
        DialectCase{D::Postgres, "TIME WITH TIME", "error: expected `ZONE`, found end of input at bytes 14..14 [syntax]"},
        DialectCase{D::Ansi, "geometry()",
                    "error: expected an unsigned integer type modifier, found ) at bytes 9..10 [syntax]"},
        DialectCase{D::Ansi, "5", "error: expected a data type, found 5 at bytes 0..1 [syntax]"},
        DialectCase{D::Ansi, "", "error: expected a data type, found end of input at bytes 0..0 [syntax]"},
        DialectCase{D::Ansi, "INTERVAL WEEK", R"({"Interval":{"fields":null,"precision":null,"@":"0-8#1"}} rest@9)"},
        DialectCase{D::Ansi, "INTERVAL DAY(2) TO SECOND(3)",
                    "error: expected only one interval precision, found end of input at bytes 28..28 [syntax]"},
        DialectCase{D::Mssql, "INTERVAL HOUR TO DAY",
                    "error: expected `MINUTE` or `SECOND`, found DAY at bytes 17..20 [syntax]"},
        DialectCase{D::Ansi, "INTERVAL YEAR TO DAY", "error: expected `MONTH`, found DAY at bytes 17..20 [syntax]"}));

// Suffixes apply from left to right, so the last one is the outermost node: `INT[3][4]` is an
// array of size 4 over bytes 0-9 whose element is the array of size 3 over 0-6. A size directly
// after ARRAY belongs to that keyword, and `INT ARRAY[5]` is one node. Empty brackets are no size:
// `INTEGER ARRAY[]` gives a Keyword array ending at byte 13 and a Bracket array around it ending
// at 15. The two paths have separate messages for a missing `]`, one for the array suffix and one
// for the array size.
INSTANTIATE_TEST_SUITE_P(
    ArraySuffixes, DialectType,
    testing::Values(
        DialectCase{D::Postgres, "INT[]", R"({"Array":{"element":{"Integer":{"spelling":"Int","display_width":null,)"
                                          R"("@":"0-3#1"}},"size":null,"spelling":"Bracket","@":"0-5#2"}})"},
        DialectCase{D::Postgres, "INT[3][4]",
                    R"({"Array":{"element":{"Array":{"element":{"Integer":{"spelling":"Int","display_width":null,)"
                    R"("@":"0-3#1"}},"size":3,"spelling":"Bracket","@":"0-6#2"}},"size":4,"spelling":"Bracket",)"
                    R"("@":"0-9#3"}})"},
        DialectCase{D::Ansi, "INT ARRAY[5]",
                    R"({"Array":{"element":{"Integer":{"spelling":"Int","display_width":null,"@":"0-3#1"}},)"
                    R"("size":5,"spelling":"Keyword","@":"0-12#2"}})"},
        DialectCase{D::Duckdb, "INTEGER ARRAY[]",
                    R"({"Array":{"element":{"Array":{"element":{"Integer":{"spelling":"Integer","display_width":null,)"
                    R"("@":"0-7#1"}},"size":null,"spelling":"Keyword","@":"0-13#2"}},"size":null,)"
                    R"("spelling":"Bracket","@":"0-15#3"}})"},
        DialectCase{D::Postgres, "INT[x]",
                    "error: expected an unsigned integer type modifier, found x at bytes 4..5 [syntax]"},
        DialectCase{D::Postgres, "INT[3", "error: expected `]` to close the array suffix, found end of input at bytes 5..5 [syntax]"},
        DialectCase{D::Postgres, "INT ARRAY[3",
                    "error: expected `]` to close the array size, found end of input at bytes 11..11 [syntax]"}));

// Empty and signed modifiers are separate choices: Duckdb accepts `DECIMAL()` but refuses
// `DECIMAL(-1)`, while Clickhouse refuses the empty list. Modifiers must fit an i32, whose largest
// value is 2147483647, so 2147483648 is out of range by one and is reported over its ten digits,
// bytes 8..18. Duckdb folds YEARS to Year, whereas Clickhouse leaves the word unread at byte 9.
// Display widths, UNSIGNED and CHARACTER SET after a core word are not part of the type in Duckdb;
// they stay as the rest for the caller to accept or refuse.
INSTANTIATE_TEST_SUITE_P(
    ClickhouseBigqueryDuckdb, DialectType,
    testing::Values(
        DialectCase{D::Duckdb, "INT(11)", R"({"Integer":{"spelling":"Int","display_width":null,"@":"0-3#1"}} rest@3)"},
        DialectCase{D::Duckdb, "DECIMAL()",
                    R"({"Decimal":{"spelling":"Decimal","precision":null,"scale":null,"@":"0-9#1"}})"},
        DialectCase{D::Clickhouse, "DECIMAL()",
                    "error: expected an unsigned integer type modifier, found ) at bytes 8..9 [syntax]"},
        DialectCase{D::Bigquery, "DECIMAL(-1)",
                    "error: expected an unsigned integer type modifier, found - at bytes 8..9 [syntax]"},
        DialectCase{D::Duckdb, "DECIMAL(-1)",
                    "error: expected an unsigned integer type modifier, found - at bytes 8..9 [syntax]"},
        DialectCase{D::Duckdb, "DECIMAL(2147483648)",
                    "error: expected an i32 numeric type modifier, found out-of-range type modifier 2147483648 at "
                    "bytes 8..18 [syntax]"},
        DialectCase{D::Duckdb, "VARCHAR CHARACTER SET utf8",
                    R"({"Character":{"spelling":"Varchar","size":null,"charset":null,"@":"0-7#1"}} rest@8)"},
        DialectCase{D::Duckdb, "INTEGER UNSIGNED",
                    R"({"Integer":{"spelling":"Integer","display_width":null,"@":"0-7#1"}} rest@8)"},
        DialectCase{D::Duckdb, "INTERVAL YEARS", R"({"Interval":{"fields":"Year","precision":null,"@":"0-14#1"}})"},
        DialectCase{D::Clickhouse, "INTERVAL YEARS",
                    R"({"Interval":{"fields":null,"precision":null,"@":"0-8#1"}} rest@9)"},
        // Names outside the core words and duckdb's own (ENUM, STRUCT, ROW,
        // UNION, MAP before `(`) are user-defined types.
        DialectCase{D::Duckdb, "my_type",
                    R"({"UserDefined":{"name":[{"sym":"my_type","quote":"None","@":"0-7#1"}],"modifiers":[],"@":"0-7#2"}})"},
        // mysql reads the core words with display widths.
        DialectCase{D::Mysql, "INT", R"({"Integer":{"spelling":"Int","display_width":null,"@":"0-3#1"}})"}));

}  // namespace
}  // namespace korvel::types_test
