// The data-type renderer: source spellings and the two canonical styles.
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace korvel {
namespace {

using namespace korvel::test;

// Renders hand-built DataType values through the fixture and compares the text with tables of
// expected strings. `ch`, `ts` and `tm` build the character, timestamp and time types for the
// tables, leaving open just what the rows vary. Each test makes its own Fixture first, since the
// identifiers, boxes and lists inside a type come from it. `f.type` then takes the type and,
// optionally, a target, a render mode and a flag that turns the canonical forms off. The first two
// tables vary spelling and target, the third varies the shape of the type, and the last test
// varies the render mode.
DataType ch(CharacterSpelling s, std::optional<uint32_t> n) {
  return DataType{DataType::Character{s, n, std::nullopt, NO_META}};
}
// The zone can come from the spelling or from `z`, so both are parameters: Timestamptz with
// Unspecified and Timestamp with WithTimeZone must end in the same canonical text, TIMESTAMP WITH
// TIME ZONE, or TIMESTAMPTZ for postgres.
DataType ts(TimestampSpelling s, TimeZoneSpec z) {
  return DataType{DataType::Timestamp{s, std::nullopt, z, NO_META}};
}
// Works as `ts` does for the zone. An explicit WithoutTimeZone is not folded into a bare TIME: it
// is written out in every style.
DataType tm(TimeSpelling s, TimeZoneSpec z) { return DataType{DataType::Time{s, std::nullopt, z, NO_META}}; }

// One row gives one type in every style. Nchar with length 5 stays NCHAR(5) as source, loses its
// national part for redshift as CHARACTER(5), keeps it for mysql as NATIONAL CHARACTER(5), and
// becomes CHAR(5) for postgres.
TEST(RenderType, SpellingsPerStyle) {
  Fixture f;
  CharsetAnnotation latin{CharsetAnnotationKind::Named, f.id("latin1"), true, NO_META};
  DataType text_cs{DataType::Text{TextSpelling::MediumText, latin, NO_META}};
  // Dec is a spelling that no canonical style keeps: redshift and mysql write DECIMAL, postgres
  // and duckdb NUMERIC, with the 10 and 2 unchanged.
  DataType dec{DataType::Decimal{DecimalSpelling::Dec, 10, 2, NO_META}};
  DataType blob{DataType::Blob{BlobSpelling::TinyBlob, NO_META}};
  DataType boolean{DataType::Boolean{BooleanSpelling::Bool, NO_META}};
  // The 11 belongs to the type, so it survives the change of word: INT(11) becomes INTEGER(11) for
  // every canonical target here, postgres included.
  DataType integer{DataType::Integer{IntegerSpelling::Int, 11u, NO_META}};
  DataType dbl{DataType::Double{DoubleSpelling::Double, NO_META}};
  struct Case {
    DataType t;
    const char* source;    // canonical forms off
    const char* standard;  // the standard words (redshift keeps no other)
    const char* mysql;     // the standard words and those mysql keeps
    // Checked against both targets, so a type that the two write differently can't be a row here.
    const char* postgres;  // postgres and duckdb
  };
  const Case cases[] = {
      {ch(CharacterSpelling::Varchar, 10), "VARCHAR(10)", "CHARACTER VARYING(10)", "CHARACTER VARYING(10)",
       "VARCHAR(10)"},
      {ch(CharacterSpelling::CharacterVarying, 10), "CHARACTER VARYING(10)", "CHARACTER VARYING(10)",
       "CHARACTER VARYING(10)", "VARCHAR(10)"},
      {ch(CharacterSpelling::Nchar, 5), "NCHAR(5)", "CHARACTER(5)", "NATIONAL CHARACTER(5)", "CHAR(5)"},
      {ch(CharacterSpelling::NationalCharacterVarying, std::nullopt), "NATIONAL CHARACTER VARYING",
       "CHARACTER VARYING", "NATIONAL CHARACTER VARYING", "VARCHAR"},
      // The character set is part of the type: every style keeps it.
      {text_cs, "MEDIUMTEXT CHARACTER SET latin1 BINARY", "TEXT CHARACTER SET latin1 BINARY",
       "MEDIUMTEXT CHARACTER SET latin1 BINARY", "TEXT CHARACTER SET latin1 BINARY"},
      {dec, "DEC(10, 2)", "DECIMAL(10, 2)", "DECIMAL(10, 2)", "NUMERIC(10, 2)"},
      {blob, "TINYBLOB", "BLOB", "TINYBLOB", "BYTEA"},
      {boolean, "BOOL", "BOOLEAN", "BOOLEAN", "BOOLEAN"},
      {integer, "INT(11)", "INTEGER(11)", "INTEGER(11)", "INTEGER(11)"},
      // DOUBLE alone is a name where the target reads it as none (mysql and
      // lenient read it as this type)
      {dbl, "DOUBLE", "DOUBLE PRECISION", "DOUBLE", "DOUBLE PRECISION"},
      {ts(TimestampSpelling::Timestamp, TimeZoneSpec::WithTimeZone), "TIMESTAMP WITH TIME ZONE",
       "TIMESTAMP WITH TIME ZONE", "TIMESTAMP WITH TIME ZONE", "TIMESTAMPTZ"},
      {ts(TimestampSpelling::Timestamptz, TimeZoneSpec::Unspecified), "TIMESTAMPTZ", "TIMESTAMP WITH TIME ZONE",
       "TIMESTAMP WITH TIME ZONE", "TIMESTAMPTZ"},
      {ts(TimestampSpelling::Datetime, TimeZoneSpec::Unspecified), "DATETIME", "TIMESTAMP", "DATETIME", "TIMESTAMP"},
      {tm(TimeSpelling::Time, TimeZoneSpec::WithTimeZone), "TIME WITH TIME ZONE", "TIME WITH TIME ZONE",
       "TIME WITH TIME ZONE", "TIMETZ"},
      {tm(TimeSpelling::Timetz, TimeZoneSpec::Unspecified), "TIMETZ", "TIME WITH TIME ZONE", "TIME WITH TIME ZONE",
       "TIMETZ"},
      {tm(TimeSpelling::Time, TimeZoneSpec::WithoutTimeZone), "TIME WITHOUT TIME ZONE", "TIME WITHOUT TIME ZONE",
       "TIME WITHOUT TIME ZONE", "TIME WITHOUT TIME ZONE"},
  };
  // EXPECT_EQ goes on after a mismatch, so one run reports every wrong row and column; the rows
  // carry no label, and the printed strings tell them apart.
  for (const Case& c : cases) {
    // The mode is Canonical here too; the last argument alone keeps the source spelling. Without
    // it Ansi would rewrite words, as the next test's NATIONAL CHARACTER(3) for NationalChar
    // shows.
    EXPECT_EQ(f.type(c.t, Dialect::Ansi, RenderMode::Canonical, false), c.source);
    EXPECT_EQ(f.type(c.t, Dialect::Redshift), c.standard);
    EXPECT_EQ(f.type(c.t, Dialect::Mysql), c.mysql);
    EXPECT_EQ(f.type(c.t, Dialect::Postgres), c.postgres);
    EXPECT_EQ(f.type(c.t, Dialect::Duckdb), c.postgres);
  }
}

// The words a target keeps beside the standard ones, where its engine reads
// them as other types (facts/type_words.h).
TEST(RenderType, KeptWordsPerTarget) {
  Fixture f;
  DataType int_word{DataType::Integer{IntegerSpelling::Int, std::nullopt, NO_META}};
  // Neither target simply echoes the source for all types: lenient turns this BinaryVarying into
  // VARBINARY(4), while sqlite leaves it BINARY VARYING(4).
  DataType varbinary{DataType::Binary{BinarySpelling::BinaryVarying, 4u, NO_META}};
  DataType blob{DataType::Blob{BlobSpelling::LongBlob, NO_META}};
  // Each row names its own target, because the kept words differ from one to the next: sqlite
  // keeps INT but reduces LONGBLOB to BLOB, and lenient does the reverse.
  struct Case {
    DataType t;
    Dialect target;
    const char* expected;
  };
  const Case cases[] = {
      {ch(CharacterSpelling::NationalChar, 3), Dialect::Ansi, "NATIONAL CHARACTER(3)"},
      {ch(CharacterSpelling::NcharVarying, 3), Dialect::Mssql, "NATIONAL CHARACTER VARYING(3)"},
      {ch(CharacterSpelling::Nchar, 3), Dialect::Snowflake, "CHARACTER(3)"},
      {int_word, Dialect::Sqlite, "INT"},
      {int_word, Dialect::Lenient, "INTEGER"},
      {blob, Dialect::Lenient, "LONGBLOB"},
      {blob, Dialect::Sqlite, "BLOB"},
      {varbinary, Dialect::Lenient, "VARBINARY(4)"},
      {varbinary, Dialect::Sqlite, "BINARY VARYING(4)"},
      {ts(TimestampSpelling::Datetime, TimeZoneSpec::Unspecified), Dialect::Lenient, "DATETIME"},
      {ts(TimestampSpelling::Datetime, TimeZoneSpec::Unspecified), Dialect::Bigquery, "DATETIME"},
      {ts(TimestampSpelling::Datetime, TimeZoneSpec::Unspecified), Dialect::Snowflake, "TIMESTAMP"},
  };
  for (const Case& c : cases) EXPECT_EQ(f.type(c.t, c.target), c.expected);
}

TEST(RenderType, ShapesWithoutStyle) {
  Fixture f;
  // Uses the spelling that is already canonical, so the element text inside arrays, maps and
  // wrappers stays INTEGER and a mismatch points at the shape around it.
  DataType integer{DataType::Integer{IntegerSpelling::Integer, std::nullopt, NO_META}};
  struct Case {
    DataType t;
    const char* expected;
  };
  // Absent parts matter as much as present ones. A decimal with a scale but no precision needs the
  // `*` to hold the first place, and with neither it drops the parentheses. An empty Enum list
  // still writes them. An empty Box in NumericModifier means no base type, so just the modifier
  // words appear.
  const Case cases[] = {
      {DataType{DataType::Decimal{DecimalSpelling::Decimal, std::nullopt, 2, NO_META}}, "DECIMAL(*, 2)"},
      {DataType{DataType::Decimal{DecimalSpelling::Decimal, std::nullopt, std::nullopt, NO_META}}, "DECIMAL"},
      {DataType{DataType::Array{f.bx(integer), std::nullopt, ArraySpelling::Bracket, NO_META}}, "INTEGER[]"},
      {DataType{DataType::Array{f.bx(integer), 4u, ArraySpelling::Bracket, NO_META}}, "INTEGER[4]"},
      {DataType{DataType::Array{f.bx(integer), std::nullopt, ArraySpelling::Keyword, NO_META}}, "INTEGER ARRAY"},
      {DataType{DataType::Array{f.bx(integer), std::nullopt, ArraySpelling::AngleBracket, NO_META}}, "ARRAY<INTEGER>"},
      {DataType{DataType::Interval{DateTimeField::DayToSecond, 3u, NO_META}}, "INTERVAL DAY TO SECOND(3)"},
      {DataType{DataType::Interval{std::nullopt, 3u, NO_META}}, "INTERVAL(3)"},
      // the leading field's precision is written after it, where it reads back
      {DataType{DataType::Interval{DateTimeField::YearToMonth, 3u, NO_META}}, "INTERVAL YEAR(3) TO MONTH"},
      {DataType{DataType::Interval{DateTimeField::HourToMinute, 2u, NO_META}}, "INTERVAL HOUR(2) TO MINUTE"},
      {DataType{DataType::Interval{DateTimeField::DayToHour, std::nullopt, NO_META}}, "INTERVAL DAY TO HOUR"},
      {DataType{DataType::Interval{DateTimeField::Second, 6u, NO_META}}, "INTERVAL SECOND(6)"},
      {DataType{DataType::NumericModifier{Box<DataType>{}, Signedness::Unsigned, true, NO_META}}, "UNSIGNED ZEROFILL"},
      {DataType{DataType::NumericModifier{f.bx(integer), Signedness::Signed, false, NO_META}}, "INTEGER SIGNED"},
      {DataType{DataType::Enum{List<Literal>{}, std::nullopt, NO_META}}, "ENUM()"},
      {DataType{DataType::Enum{f.list<Literal>({f.str("'a'"), f.str("'b'")}), std::nullopt, NO_META}}, "ENUM('a', 'b')"},
      {DataType{DataType::Map{f.bx(integer), f.bx(integer), NO_META}}, "MAP(INTEGER, INTEGER)"},
      {DataType{DataType::Wrapped{TypeWrapperKind::LowCardinality, f.bx(integer), NO_META}},
       "LowCardinality(INTEGER)"},
      {DataType{DataType::FixedWidthInt{false, FixedIntWidth::W128, NO_META}}, "UInt128"},
      {DataType{DataType::FixedString{16, NO_META}}, "FixedString(16)"},
      {DataType{DataType::Bit{true, 8u, NO_META}}, "BIT VARYING(8)"},
  };
  for (const Case& c : cases) EXPECT_EQ(f.type(c.t), c.expected);
}

// User-defined type modifiers are part of the type: they keep their source
// text in every mode, as the integer modifiers of a free-form type do.
TEST(RenderType, UserDefinedModifiersKeepTheirTextWhenRedacted) {
  Fixture f;
  // The quotes are part of the literal's text given to `f.str`, and they come back unchanged in
  // the output.
  DataType t{DataType::UserDefined{f.name({"geo", "geometry"}),
                                   f.list<Literal>({f.str("'zone'"), f.lit("4326")}), NO_META}};
  EXPECT_EQ(f.type(t), "geo.geometry('zone', 4326)");
  // Redaction replaces each part of the name separately, so geo.geometry becomes id.id and the dot
  // stays.
  EXPECT_EQ(f.type(t, Dialect::Ansi, RenderMode::Redacted), "id.id('zone', 4326)");
  // The words of a free-form type are identifiers joined by spaces, not dots, and its modifiers
  // are plain integers. Redaction therefore turns `long raw` into `id id` and leaves (1, 2).
  DataType liberal{DataType::Liberal{f.list<Ident>({f.id("long"), f.id("raw")}), f.list<uint32_t>({1u, 2u}), NO_META}};
  EXPECT_EQ(f.type(liberal), "long raw(1, 2)");
  EXPECT_EQ(f.type(liberal, Dialect::Ansi, RenderMode::Redacted), "id id(1, 2)");
}

}  // namespace
}  // namespace korvel
