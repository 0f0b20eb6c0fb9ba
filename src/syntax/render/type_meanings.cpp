// The built-in types that an engine means by a type name its dialect's
// grammar reads as a user-defined name (type_meanings.h).
#include "syntax/render/type_meanings.h"

#include <string_view>

#include "syntax/vocab/ascii.h"
#include "syntax/walk/literal_text.h"

namespace korvel {
namespace {

// What a type word means in a dialect whose grammar reads it as a name. Each
// row was decided by asking the engine (tests/python/test_transpile_equivalences.py
// asks it again): duckdb by `SELECT typeof(CAST(NULL AS word))`, which names
// the built-in type; sqlite, whose types are affinities, by the affinity of a
// column of that type, which is the affinity sqlite gives the built-in type's
// own spelling (TINYINT and MEDIUMINT store as SMALLINT and INTEGER do,
// DOUBLE as DOUBLE PRECISION, DATETIME as TIMESTAMP, TINYTEXT as TEXT; BLOB
// converts nothing). A word whose meaning differs is left out: duckdb's INT8
// is BIGINT, not the 8-bit Int8; its SIGNED is INTEGER, not mysql's
// 64-bit SIGNED; MEDIUMINT and the sized TEXT and BLOB names are no duckdb
// types; FLOAT is 4 bytes in duckdb and mysql and 8 in postgres, and is no
// name in any dialect (its width is float_width's table below). sqlite's
// INT8 is its one integer type, 64 bits wide: BIGINT.
enum class Builtin : uint8_t {
  TinyInt, MediumInt, BigInt, Double, Datetime, Blob, TinyBlob, MediumBlob, LongBlob, TinyText, MediumText, LongText,
  Int8, Int16, Int32, Int64, Int128, UInt8, UInt16, UInt32, UInt64, UInt128,
};

struct TypeWord {
  Dialect dialect;
  std::string_view word;
  Builtin meaning;
};

constexpr TypeWord TYPE_WORDS[] = {
    // duckdb: typeof(CAST(NULL AS word))
    {Dialect::Duckdb, "tinyint", Builtin::TinyInt},    // TINYINT
    {Dialect::Duckdb, "double", Builtin::Double},      // DOUBLE
    {Dialect::Duckdb, "datetime", Builtin::Datetime},  // TIMESTAMP
    {Dialect::Duckdb, "blob", Builtin::Blob},          // BLOB
    {Dialect::Duckdb, "int16", Builtin::Int16},        // SMALLINT
    {Dialect::Duckdb, "int32", Builtin::Int32},        // INTEGER
    {Dialect::Duckdb, "int64", Builtin::Int64},        // BIGINT
    {Dialect::Duckdb, "int128", Builtin::Int128},      // HUGEINT
    {Dialect::Duckdb, "uint8", Builtin::UInt8},        // UTINYINT
    {Dialect::Duckdb, "uint16", Builtin::UInt16},      // USMALLINT
    {Dialect::Duckdb, "uint32", Builtin::UInt32},      // UINTEGER
    {Dialect::Duckdb, "uint64", Builtin::UInt64},      // UBIGINT
    {Dialect::Duckdb, "uint128", Builtin::UInt128},    // UHUGEINT
    // duckdb's own names of the wide and unsigned integers
    {Dialect::Duckdb, "hugeint", Builtin::Int128},     // HUGEINT
    {Dialect::Duckdb, "utinyint", Builtin::UInt8},     // UTINYINT
    {Dialect::Duckdb, "usmallint", Builtin::UInt16},   // USMALLINT
    {Dialect::Duckdb, "uinteger", Builtin::UInt32},    // UINTEGER
    {Dialect::Duckdb, "ubigint", Builtin::UInt64},     // UBIGINT
    {Dialect::Duckdb, "uhugeint", Builtin::UInt128},   // UHUGEINT
    // snowflake: its one float, 8 bytes, under every name ("FLOAT, FLOAT4,
    // FLOAT8 ... double-precision (64 bit) IEEE 754")
    {Dialect::Snowflake, "float4", Builtin::Double},   // DOUBLE
    {Dialect::Snowflake, "float8", Builtin::Double},   // DOUBLE
    // sqlite: the affinity of a column of the type
    {Dialect::Sqlite, "tinyint", Builtin::TinyInt},        // INTEGER, as SMALLINT
    {Dialect::Sqlite, "mediumint", Builtin::MediumInt},    // INTEGER, as INTEGER
    {Dialect::Sqlite, "double", Builtin::Double},          // REAL, as DOUBLE PRECISION
    {Dialect::Sqlite, "datetime", Builtin::Datetime},      // NUMERIC, as TIMESTAMP
    {Dialect::Sqlite, "blob", Builtin::Blob},              // BLOB (none)
    {Dialect::Sqlite, "tinyblob", Builtin::TinyBlob},      // BLOB (none)
    {Dialect::Sqlite, "mediumblob", Builtin::MediumBlob},  // BLOB (none)
    {Dialect::Sqlite, "longblob", Builtin::LongBlob},      // BLOB (none)
    {Dialect::Sqlite, "tinytext", Builtin::TinyText},      // TEXT, as TEXT
    {Dialect::Sqlite, "mediumtext", Builtin::MediumText},  // TEXT, as TEXT
    {Dialect::Sqlite, "longtext", Builtin::LongText},      // TEXT, as TEXT
    {Dialect::Sqlite, "int8", Builtin::BigInt},            // INTEGER, as BIGINT
    {Dialect::Sqlite, "int16", Builtin::Int16},            // INTEGER
    {Dialect::Sqlite, "int32", Builtin::Int32},            // INTEGER
    {Dialect::Sqlite, "int64", Builtin::Int64},            // INTEGER
    {Dialect::Sqlite, "uint8", Builtin::UInt8},            // INTEGER
    {Dialect::Sqlite, "uint16", Builtin::UInt16},          // INTEGER
    {Dialect::Sqlite, "uint32", Builtin::UInt32},          // INTEGER
    {Dialect::Sqlite, "uint64", Builtin::UInt64},          // INTEGER
};

DataType fixed_width(bool signed_, FixedIntWidth width, Meta meta) {
  return DataType{DataType::FixedWidthInt{signed_, width, meta}};
}

DataType builtin_type(Builtin b, Meta meta) {
  switch (b) {
    case Builtin::TinyInt: return DataType{DataType::TinyInt{std::nullopt, meta}};
    case Builtin::MediumInt: return DataType{DataType::MediumInt{std::nullopt, meta}};
    case Builtin::BigInt: return DataType{DataType::BigInt{std::nullopt, meta}};
    case Builtin::Double: return DataType{DataType::Double{DoubleSpelling::Double, meta}};
    case Builtin::Datetime:
      return DataType{DataType::Timestamp{TimestampSpelling::Datetime, std::nullopt, TimeZoneSpec::Unspecified, meta}};
    case Builtin::Blob: return DataType{DataType::Blob{BlobSpelling::Blob, meta}};
    case Builtin::TinyBlob: return DataType{DataType::Blob{BlobSpelling::TinyBlob, meta}};
    case Builtin::MediumBlob: return DataType{DataType::Blob{BlobSpelling::MediumBlob, meta}};
    case Builtin::LongBlob: return DataType{DataType::Blob{BlobSpelling::LongBlob, meta}};
    case Builtin::TinyText: return DataType{DataType::Text{TextSpelling::TinyText, std::nullopt, meta}};
    case Builtin::MediumText: return DataType{DataType::Text{TextSpelling::MediumText, std::nullopt, meta}};
    case Builtin::LongText: return DataType{DataType::Text{TextSpelling::LongText, std::nullopt, meta}};
    case Builtin::Int8: return fixed_width(true, FixedIntWidth::W8, meta);
    case Builtin::Int16: return fixed_width(true, FixedIntWidth::W16, meta);
    case Builtin::Int32: return fixed_width(true, FixedIntWidth::W32, meta);
    case Builtin::Int64: return fixed_width(true, FixedIntWidth::W64, meta);
    case Builtin::Int128: return fixed_width(true, FixedIntWidth::W128, meta);
    case Builtin::UInt8: return fixed_width(false, FixedIntWidth::W8, meta);
    case Builtin::UInt16: return fixed_width(false, FixedIntWidth::W16, meta);
    case Builtin::UInt32: return fixed_width(false, FixedIntWidth::W32, meta);
    case Builtin::UInt64: return fixed_width(false, FixedIntWidth::W64, meta);
    case Builtin::UInt128: return fixed_width(false, FixedIntWidth::W128, meta);
  }
  return DataType{DataType::TinyInt{std::nullopt, meta}};
}

}  // namespace

std::optional<DataType> builtin_meaning(Dialect dialect, const DataType::UserDefined& type,
                                        const SymbolResolver& resolver) {
  if (type.name.size() != 1 || !type.modifiers.empty() || type.name.begin()[0].quote != QuoteStyle::None)
    return std::nullopt;
  const std::optional<std::string_view> word = resolver.lookup(type.name.begin()[0].sym);
  if (!word) return std::nullopt;
  for (const TypeWord& row : TYPE_WORDS) {
    if (row.dialect == dialect && ascii_iequals(row.word, *word)) return builtin_type(row.meaning, type.meta);
  }
  return std::nullopt;
}

namespace {

// mssql's built-in types that its grammar reads as names, by mssql's
// documentation of its data types, and the type of the same values in
// postgres and duckdb (asked of both engines again in
// tests/python/test_transpile_target_forms.py):
//   money, smallmoney      fixed point of 4 decimals, 19 and 10 digits: NUMERIC(19, 4), NUMERIC(10, 4)
//   image                  bytes: BYTEA (duckdb's BLOB)
//   uniqueidentifier       a 16-byte GUID: UUID
//   tinyint                0 to 255: SMALLINT holds each
//   datetime2[(p)]         p digits of fractions (7 by default): TIMESTAMP(p), or the
//                          engines' finest, microseconds, for 7
//   datetime, smalldatetime  thousandths and whole minutes: TIMESTAMP(3), TIMESTAMP(0)
//   nvarchar[(n)], ntext, sysname  strings: VARCHAR(n), TEXT, VARCHAR(128)
// and the ones neither engine has a type of: datetimeoffset (a time with its
// own offset, which TIMESTAMPTZ drops), sql_variant, hierarchyid, geography,
// geometry, rowversion (a row's version, set by the engine), and xml for duckdb.
enum class MssqlType : uint8_t {
  Money, SmallMoney, Image, UniqueIdentifier, TinyInt, Datetime2, Datetime, SmallDatetime, NVarchar, NText, Sysname,
  Xml, None,
};

struct MssqlTypeWord {
  std::string_view word;
  MssqlType type;
  bool sized;  // takes one number: nvarchar(n), datetime2(p)
};

constexpr MssqlTypeWord MSSQL_TYPE_WORDS[] = {
    {"money", MssqlType::Money, false},          {"smallmoney", MssqlType::SmallMoney, false},
    {"image", MssqlType::Image, false},          {"uniqueidentifier", MssqlType::UniqueIdentifier, false},
    {"tinyint", MssqlType::TinyInt, false},      {"datetime2", MssqlType::Datetime2, true},
    {"datetime", MssqlType::Datetime, false},    {"smalldatetime", MssqlType::SmallDatetime, false},
    {"nvarchar", MssqlType::NVarchar, true},     {"ntext", MssqlType::NText, false},
    {"sysname", MssqlType::Sysname, false},      {"xml", MssqlType::Xml, false},
    {"datetimeoffset", MssqlType::None, true},   {"sql_variant", MssqlType::None, false},
    {"hierarchyid", MssqlType::None, false},     {"geography", MssqlType::None, false},
    {"geometry", MssqlType::None, false},        {"rowversion", MssqlType::None, false},
};

// The finest fraction of a second postgres's and duckdb's TIMESTAMP keep.
constexpr uint32_t TIMESTAMP_DIGITS = 6;

DataType timestamp_of(std::optional<uint32_t> digits, Meta meta) {
  return DataType{DataType::Timestamp{TimestampSpelling::Timestamp, digits, TimeZoneSpec::Unspecified, meta}};
}

}  // namespace

bool mssql_type_meaning_target(Dialect target) { return target == Dialect::Postgres || target == Dialect::Duckdb; }

std::optional<MssqlTypeMeaning> mssql_type_meaning(Dialect source, const DataType::UserDefined& type,
                                                   const SymbolResolver& resolver, SourceText text, Dialect target) {
  if (source != Dialect::Mssql || !mssql_type_meaning_target(target)) return std::nullopt;
  if (type.name.size() != 1 || type.name.begin()[0].quote != QuoteStyle::None || type.modifiers.size() > 1)
    return std::nullopt;
  const std::optional<std::string_view> word = resolver.lookup(type.name.begin()[0].sym);
  if (!word) return std::nullopt;
  const MssqlTypeWord* row = nullptr;
  for (const MssqlTypeWord& w : MSSQL_TYPE_WORDS)
    if (ascii_iequals(w.word, *word)) row = &w;
  if (row == nullptr || (!type.modifiers.empty() && !row->sized)) return std::nullopt;
  std::optional<uint32_t> size;
  if (!type.modifiers.empty()) {
    const Literal& modifier = type.modifiers.begin()[0];
    const auto digits = literal_text(text, modifier);
    if (!std::holds_alternative<LiteralKind::Integer>(modifier.kind.v) || !digits) return std::nullopt;
    uint32_t n = 0;
    for (char c : *digits) {
      if (c < '0' || c > '9' || n > 100000) return std::nullopt;
      n = n * 10 + static_cast<uint32_t>(c - '0');
    }
    size = n;
  }
  const Meta meta = type.meta;
  auto decimal = [&](int32_t precision) {
    return DataType{DataType::Decimal{DecimalSpelling::Decimal, precision, 4, meta}};
  };
  switch (row->type) {
    case MssqlType::Money: return MssqlTypeMeaning{decimal(19)};
    case MssqlType::SmallMoney: return MssqlTypeMeaning{decimal(10)};
    case MssqlType::Image: return MssqlTypeMeaning{DataType{DataType::Binary{BinarySpelling::Varbinary, std::nullopt, meta}}};
    case MssqlType::UniqueIdentifier: return MssqlTypeMeaning{DataType{DataType::Uuid{meta}}};
    case MssqlType::TinyInt: return MssqlTypeMeaning{DataType{DataType::SmallInt{std::nullopt, meta}}};
    case MssqlType::Datetime2:
      return MssqlTypeMeaning{timestamp_of(size && *size < TIMESTAMP_DIGITS + 1 ? size : std::nullopt, meta)};
    case MssqlType::Datetime: return MssqlTypeMeaning{timestamp_of(3, meta)};
    case MssqlType::SmallDatetime: return MssqlTypeMeaning{timestamp_of(0, meta)};
    case MssqlType::NVarchar:
      return MssqlTypeMeaning{DataType{DataType::Character{CharacterSpelling::Varchar, size, std::nullopt, meta}}};
    case MssqlType::NText: return MssqlTypeMeaning{DataType{DataType::Text{TextSpelling::Text, std::nullopt, meta}}};
    case MssqlType::Sysname:
      return MssqlTypeMeaning{DataType{DataType::Character{CharacterSpelling::Varchar, 128, std::nullopt, meta}}};
    case MssqlType::Xml:
      // postgres's XML holds the same documents; duckdb has none
      if (target == Dialect::Postgres) return std::nullopt;
      return MssqlTypeMeaning{};
    case MssqlType::None: return MssqlTypeMeaning{};
  }
  return std::nullopt;
}

// mysql's CAST(x AS SIGNED) is a BIGINT and CAST(x AS UNSIGNED) a BIGINT
// UNSIGNED (its cast reference: "produces a signed/unsigned 64-bit integer").
std::optional<DataType> builtin_meaning(Dialect dialect, const DataType::NumericModifier& type) {
  if (dialect != Dialect::Mysql || type.element.get() != nullptr || type.zerofill) return std::nullopt;
  switch (type.signedness) {
    case Signedness::Signed: return DataType{DataType::BigInt{std::nullopt, type.meta}};
    case Signedness::Unsigned: return fixed_width(false, FixedIntWidth::W64, type.meta);
    case Signedness::Unspecified: return std::nullopt;
  }
  return std::nullopt;
}

namespace {

// The widths of the floating-point words, from each engine's documentation
// of its numeric types and, for duckdb and sqlite, its answer
// (test_transpile_meanings.py asks again: duckdb's typeof, sqlite's storage
// of 16777217, which a 4-byte float cannot hold).
//   dialect   FLOAT       FLOAT(p)              REAL  DOUBLE [PRECISION]
//   postgres  8           4 for p <= 24, else 8  4     8
//   mysql     4           4 for p <= 24, else 8  8     8
//   duckdb    4           4 for p <= 24, else 8  4     8
//   sqlite    8           8                      8     8
//   snowflake 8           8                      8     8
//   redshift  8           4 for p <= 24, else 8  4     8
//   mssql     8           4 for p <= 24, else 8  4     8
// (mysql's REAL is 8 bytes unless the REAL_AS_FLOAT mode is set; snowflake
// "uses double-precision (64 bit) IEEE 754 floating-point numbers" for
// FLOAT, FLOAT4, FLOAT8, REAL and DOUBLE alike; redshift's REAL and FLOAT4
// are 4 bytes, FLOAT, FLOAT8 and DOUBLE PRECISION 8.)
// The last two columns are the words written for a width (None: the
// engine has no float of that width).
enum class FloatWord : uint8_t { None, Float, Real, Double };
struct FloatWidths {
  Dialect dialect;
  uint8_t float_bare;
  bool float_precision;  // FLOAT(p) is 4 bytes up to 24 bits, else 8
  uint8_t real;
  FloatWord four;
  FloatWord eight;
};

constexpr FloatWidths FLOAT_WIDTHS[] = {
    {Dialect::Postgres, 8, true, 4, FloatWord::Real, FloatWord::Double},
    {Dialect::Mysql, 4, true, 8, FloatWord::Float, FloatWord::Double},
    {Dialect::Duckdb, 4, true, 4, FloatWord::Real, FloatWord::Double},
    {Dialect::Sqlite, 8, false, 8, FloatWord::None, FloatWord::Real},
    {Dialect::Snowflake, 8, false, 8, FloatWord::None, FloatWord::Double},
    {Dialect::Redshift, 8, true, 4, FloatWord::Real, FloatWord::Double},
    {Dialect::Mssql, 8, true, 4, FloatWord::Real, FloatWord::Float},
};

const FloatWidths* float_widths(Dialect dialect) {
  for (const FloatWidths& row : FLOAT_WIDTHS)
    if (row.dialect == dialect) return &row;
  return nullptr;
}

}  // namespace

std::optional<uint8_t> float_width(Dialect dialect, const DataType& type) {
  const FloatWidths* row = float_widths(dialect);
  if (row == nullptr) return std::nullopt;
  if (const auto* f = std::get_if<DataType::Float>(&type.v)) {
    if (!f->precision || !row->float_precision) return row->float_bare;
    return static_cast<uint8_t>(*f->precision <= 24 ? 4 : 8);
  }
  if (std::holds_alternative<DataType::Real>(type.v)) return row->real;
  if (std::holds_alternative<DataType::Double>(type.v)) return uint8_t{8};
  return std::nullopt;
}

std::optional<DataType> float_of_width(Dialect target, uint8_t bytes, Meta meta) {
  const FloatWidths* row = float_widths(target);
  if (row == nullptr) return std::nullopt;
  switch (bytes == 8 ? row->eight : row->four) {
    case FloatWord::Float: return DataType{DataType::Float{std::nullopt, meta}};
    case FloatWord::Real: return DataType{DataType::Real{meta}};
    case FloatWord::Double: return DataType{DataType::Double{DoubleSpelling::Double, meta}};
    case FloatWord::None: return std::nullopt;
  }
  return std::nullopt;
}

std::optional<DecimalDefault> default_decimal(Dialect dialect) {
  switch (dialect) {
    case Dialect::Postgres: return DecimalDefault{true, 0, 0};
    case Dialect::Mysql:
    case Dialect::Hive:
    case Dialect::Databricks: return DecimalDefault{false, 10, 0};
    case Dialect::Mssql:
    case Dialect::Redshift: return DecimalDefault{false, 18, 0};
    case Dialect::Duckdb: return DecimalDefault{false, 18, 3};
    case Dialect::Bigquery: return DecimalDefault{false, 38, 9};
    case Dialect::Snowflake: return DecimalDefault{false, 38, 0};
    default: return std::nullopt;
  }
}

bool fixed_width_integer_held(Dialect source, Dialect target) {
  return source == Dialect::Duckdb && (target == Dialect::Postgres || target == Dialect::Sqlite);
}

namespace {

// Each width's range, unsigned then signed, and the digits of its largest
// magnitude (the precision of the NUMERIC that holds it).
struct IntegerRange {
  std::string_view words;
  uint8_t digits;
};
constexpr IntegerRange INTEGER_RANGES[2][6] = {
    {{"0 to 255", 3},
     {"0 to 65535", 5},
     {"0 to 4294967295", 10},
     {"0 to 18446744073709551615", 20},
     {"0 to 340282366920938463463374607431768211455", 39},
     {"0 to 115792089237316195423570985008687907853269984665640564039457584007913129639935", 78}},
    {{"-128 to 127", 3},
     {"-32768 to 32767", 5},
     {"-2147483648 to 2147483647", 10},
     {"-9223372036854775808 to 9223372036854775807", 19},
     {"-170141183460469231731687303715884105728 to 170141183460469231731687303715884105727", 39},
     {"-57896044618658097711785492504343953926634992332820282019728792003956564819968 to "
      "57896044618658097711785492504343953926634992332820282019728792003956564819967",
      77}},
};

const IntegerRange& range_of(const DataType::FixedWidthInt& type) {
  return INTEGER_RANGES[type.signed_ ? 1 : 0][static_cast<size_t>(type.width)];
}

// The bits of a signed integer that holds the range of `type`: an
// unsigned range needs one more than its width.
unsigned bits_needed(const DataType::FixedWidthInt& type) {
  static constexpr unsigned widths[] = {8, 16, 32, 64, 128, 256};
  return widths[static_cast<size_t>(type.width)] + (type.signed_ ? 0 : 1);
}

}  // namespace

std::optional<DataType> integer_type_holding(Dialect target, const DataType::FixedWidthInt& type) {
  const unsigned bits = bits_needed(type);
  if (target == Dialect::Sqlite) {
    if (bits > 64) return std::nullopt;
    return DataType{DataType::Integer{IntegerSpelling::Integer, std::nullopt, type.meta}};
  }
  if (bits <= 16) return DataType{DataType::SmallInt{std::nullopt, type.meta}};
  if (bits <= 32) return DataType{DataType::Integer{IntegerSpelling::Integer, std::nullopt, type.meta}};
  if (bits <= 64) return DataType{DataType::BigInt{std::nullopt, type.meta}};
  return DataType{DataType::Decimal{DecimalSpelling::Numeric, static_cast<int32_t>(range_of(type).digits), 0, type.meta}};
}

std::string_view fixed_width_range(const DataType::FixedWidthInt& type) { return range_of(type).words; }

}  // namespace korvel
