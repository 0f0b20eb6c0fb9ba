// The built-in types that an engine means by a type name its dialect's
// grammar reads as a user-defined name (type_meanings.h).
#include "syntax/render/type_meanings.h"

#include <span>
#include <string_view>

#include "syntax/meta_of.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/vocab/ascii.h"
#include "syntax/walk/literal_text.h"

namespace korvel {
namespace {

DataType fixed_width(bool signed_, FixedIntWidth width, Meta meta) {
  return DataType{DataType::FixedWidthInt{signed_, width, meta}};
}

DataType builtin_type(BuiltinType b, Meta meta) {
  switch (b) {
    case BuiltinType::TinyInt: return DataType{DataType::TinyInt{std::nullopt, meta}};
    case BuiltinType::SmallInt: return DataType{DataType::SmallInt{std::nullopt, meta}};
    case BuiltinType::MediumInt: return DataType{DataType::MediumInt{std::nullopt, meta}};
    case BuiltinType::Integer: return DataType{DataType::Integer{IntegerSpelling::Integer, std::nullopt, meta}};
    case BuiltinType::BigInt: return DataType{DataType::BigInt{std::nullopt, meta}};
    case BuiltinType::Real: return DataType{DataType::Real{meta}};
    case BuiltinType::Double: return DataType{DataType::Double{DoubleSpelling::Double, meta}};
    case BuiltinType::Datetime:
      return DataType{DataType::Timestamp{TimestampSpelling::Datetime, std::nullopt, TimeZoneSpec::Unspecified, meta}};
    case BuiltinType::Blob: return DataType{DataType::Blob{BlobSpelling::Blob, meta}};
    case BuiltinType::TinyBlob: return DataType{DataType::Blob{BlobSpelling::TinyBlob, meta}};
    case BuiltinType::MediumBlob: return DataType{DataType::Blob{BlobSpelling::MediumBlob, meta}};
    case BuiltinType::LongBlob: return DataType{DataType::Blob{BlobSpelling::LongBlob, meta}};
    case BuiltinType::TinyText: return DataType{DataType::Text{TextSpelling::TinyText, std::nullopt, meta}};
    case BuiltinType::MediumText: return DataType{DataType::Text{TextSpelling::MediumText, std::nullopt, meta}};
    case BuiltinType::LongText: return DataType{DataType::Text{TextSpelling::LongText, std::nullopt, meta}};
    case BuiltinType::Text: return DataType{DataType::Text{TextSpelling::Text, std::nullopt, meta}};
    case BuiltinType::Int8: return fixed_width(true, FixedIntWidth::W8, meta);
    case BuiltinType::Int16: return fixed_width(true, FixedIntWidth::W16, meta);
    case BuiltinType::Int32: return fixed_width(true, FixedIntWidth::W32, meta);
    case BuiltinType::Int64: return fixed_width(true, FixedIntWidth::W64, meta);
    case BuiltinType::Int128: return fixed_width(true, FixedIntWidth::W128, meta);
    case BuiltinType::UInt8: return fixed_width(false, FixedIntWidth::W8, meta);
    case BuiltinType::UInt16: return fixed_width(false, FixedIntWidth::W16, meta);
    case BuiltinType::UInt32: return fixed_width(false, FixedIntWidth::W32, meta);
    case BuiltinType::UInt64: return fixed_width(false, FixedIntWidth::W64, meta);
    case BuiltinType::UInt128: return fixed_width(false, FixedIntWidth::W128, meta);
    case BuiltinType::Uuid: return DataType{DataType::Uuid{meta}};
  }
  return DataType{DataType::TinyInt{std::nullopt, meta}};
}

}  // namespace

std::optional<DataType> builtin_meaning(Dialect dialect, const DataType::UserDefined& type,
                                        const SymbolResolver& resolver) {
  if (type.name.size() != 1 || type.name.begin()[0].quote != QuoteStyle::None) return std::nullopt;
  const std::optional<std::string_view> word = resolver.lookup(type.name.begin()[0].sym);
  if (!word) return std::nullopt;
  // (a text word's length is none of its meaning: duckdb's NVARCHAR(3)
  // keeps 'abcdef' whole, its TEXT)
  for (const TypeWordMeaning& row : target_type_facts(dialect).type_word_meanings) {
    if (ascii_iequals(row.word, *word) && (type.modifiers.empty() || row.meaning == BuiltinType::Text))
      return builtin_type(row.meaning, type.meta);
  }
  return std::nullopt;
}

bool string_word_of_text(Dialect source, const DataType::UserDefined& type, const SymbolResolver& resolver) {
  const TargetTypeFacts& facts = target_type_facts(source);
  if ((!facts.string_word_is_string_type && facts.text_value_words.empty()) || type.name.size() != 1 ||
      type.name.begin()[0].quote != QuoteStyle::None)
    return false;
  const std::optional<std::string_view> word = resolver.lookup(type.name.begin()[0].sym);
  if (!word) return false;
  if (facts.string_word_is_string_type && ascii_iequals(*word, "string")) return true;
  for (std::string_view w : facts.text_value_words)
    if (type.modifiers.empty() && ascii_iequals(w, *word)) return true;
  return false;
}

namespace {

// Whether the bare one-part name of `type` is a word of the source's list
// `words` (its facts) and of none of the target's: for a target of no
// engine, the name as it stands, which its grammar reads as it will.
bool source_word_lacked(std::span<const std::string_view> TargetTypeFacts::*words, Dialect source,
                        const DataType::UserDefined& type, const SymbolResolver& resolver, Dialect target) {
  const std::span<const std::string_view> own = target_type_facts(source).*words;
  if (own.empty() || !target_facts(target).has_engine || type.name.size() != 1 ||
      type.name.begin()[0].quote != QuoteStyle::None)
    return false;
  const std::optional<std::string_view> word = resolver.lookup(type.name.begin()[0].sym);
  if (!word) return false;
  const auto holds = [&](std::span<const std::string_view> list) {
    for (std::string_view w : list)
      if (ascii_iequals(w, *word)) return true;
    return false;
  };
  return holds(own) && !holds(target_type_facts(target).*words);
}

}  // namespace

bool text_value_word_lacked(Dialect source, const DataType::UserDefined& type, const SymbolResolver& resolver,
                            Dialect target) {
  return type.modifiers.empty() &&
         source_word_lacked(&TargetTypeFacts::text_value_words, source, type, resolver, target);
}

bool json_value_word(Dialect source, const DataType& type, const SymbolResolver& resolver) {
  const std::span<const std::string_view> words = target_type_facts(source).json_value_words;
  const auto* named = std::get_if<DataType::UserDefined>(&type.v);
  if (words.empty() || named == nullptr || named->name.size() != 1 || named->name.begin()[0].quote != QuoteStyle::None)
    return false;
  const std::optional<std::string_view> word = resolver.lookup(named->name.begin()[0].sym);
  if (!word) return false;
  for (std::string_view w : words)
    if (ascii_iequals(w, *word)) return true;
  return false;
}

bool own_type_lacked(Dialect source, const DataType::UserDefined& type, const SymbolResolver& resolver,
                     Dialect target) {
  return source_word_lacked(&TargetTypeFacts::own_type_words, source, type, resolver, target);
}

std::optional<DataType> builtin_word_meaning(Dialect dialect, const DataType& type, SourceText source) {
  const TargetTypeFacts& facts = target_type_facts(dialect);
  const std::span<const TypeWordMeaning> words = facts.type_word_meanings;
  if (words.empty() || facts.type_words_all_names || std::holds_alternative<DataType::UserDefined>(type.v))
    return std::nullopt;
  const Meta* meta = meta_of(type);
  if (meta == nullptr) return std::nullopt;
  const Span span = meta->span;
  if (is_unknown(span) || span.end > source.size() || span.start >= span.end) return std::nullopt;
  size_t n = 0;
  while (span.start + n < span.end && n <= 32) {
    const char c = source[span.start + n];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) break;
    ++n;
  }
  // one bare word, as a name's meaning is: a type with modifiers, an
  // array of it or more words is another type
  if (n == 0 || span.start + n != span.end) return std::nullopt;
  const std::string_view word = source.substr(span.start, n);
  for (const TypeWordMeaning& row : words) {
    if (!ascii_iequals(row.word, word)) continue;
    DataType meant = builtin_type(row.meaning, *meta);
    if (meant.v.index() == type.v.index()) return std::nullopt;
    return meant;
  }
  return std::nullopt;
}

bool padded_char_name(Dialect dialect, const DataType& type, SourceText source) {
  const auto* u = std::get_if<DataType::UserDefined>(&type.v);
  const std::string_view word = target_type_facts(dialect).padded_char_word;
  if (u == nullptr || word.empty() || u->name.size() != 1 || u->name.begin()[0].quote != QuoteStyle::None)
    return false;
  const Span name = u->name.begin()[0].meta.span;
  return !is_unknown(name) && name.end <= source.size() && name.start < name.end &&
         ascii_iequals(source.substr(name.start, name.end - name.start), word);
}

std::optional<DataType::Character> character_meaning(Dialect dialect, const DataType& type, SourceText source) {
  if (const auto* c = std::get_if<DataType::Character>(&type.v)) return *c;
  if (!padded_char_name(dialect, type, source)) return std::nullopt;
  const auto* u = std::get_if<DataType::UserDefined>(&type.v);
  if (u->modifiers.size() != 1) return std::nullopt;
  const Literal& length = u->modifiers.begin()[0];
  const auto digits = literal_text(source, length);
  if (!std::holds_alternative<LiteralKind::Integer>(length.kind.v) || !digits || digits->empty())
    return std::nullopt;
  uint32_t n = 0;
  for (char c : *digits) {
    if (c < '0' || c > '9' || n > 100000) return std::nullopt;
    n = n * 10 + static_cast<uint32_t>(c - '0');
  }
  return DataType::Character{CharacterSpelling::Character, n, std::nullopt, u->meta};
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
// mssql finds a type by its name quoted or not: `[int]`, `"int"`,
// `[nvarchar](25)` are its built-in types. Of the words its grammar reads
// bare as types, a quoted one is read as a name; it is the type the bare word
// is (float is float(53), 8 bytes; DECIMAL is DECIMAL(18, 0); bit is mssql's
// number, which neither engine has).
enum class MssqlType : uint8_t {
  Money, SmallMoney, Image, UniqueIdentifier, TinyInt, Datetime2, Datetime, SmallDatetime, NVarchar, NText, Sysname,
  Xml, Int, SmallInt, BigInt, Decimal, Float, Real, Date, Char, Varchar, NChar, Text, None,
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
    // the words the grammar reads bare, met here quoted
    {"int", MssqlType::Int, false},              {"integer", MssqlType::Int, false},
    {"smallint", MssqlType::SmallInt, false},    {"bigint", MssqlType::BigInt, false},
    {"decimal", MssqlType::Decimal, true},       {"numeric", MssqlType::Decimal, true},
    {"float", MssqlType::Float, false},          {"real", MssqlType::Real, false},
    {"date", MssqlType::Date, false},            {"char", MssqlType::Char, true},
    {"varchar", MssqlType::Varchar, true},       {"nchar", MssqlType::NChar, true},
    {"text", MssqlType::Text, false},            {"bit", MssqlType::None, false},
};

// The words of the grammar's own types, which it reads bare and never as a
// name: only a quoted one is a name meaning them.
constexpr bool bare_is_grammar_type(MssqlType type) {
  switch (type) {
    case MssqlType::Int: case MssqlType::SmallInt: case MssqlType::BigInt: case MssqlType::Decimal:
    case MssqlType::Float: case MssqlType::Real: case MssqlType::Date: case MssqlType::Char:
    case MssqlType::Varchar: case MssqlType::NChar: case MssqlType::Text:
      return true;
    default:
      return false;
  }
}

// The finest fraction of a second postgres's and duckdb's TIMESTAMP keep.
constexpr uint32_t TIMESTAMP_DIGITS = 6;

DataType timestamp_of(std::optional<uint32_t> digits, Meta meta) {
  return DataType{DataType::Timestamp{TimestampSpelling::Timestamp, digits, TimeZoneSpec::Unspecified, meta}};
}

}  // namespace

bool mssql_type_meaning_target(Dialect target) { return target_type_facts(target).has_mssql_type_equivalents; }

std::optional<MssqlTypeMeaning> mssql_type_meaning(Dialect source, const DataType::UserDefined& type,
                                                   const SymbolResolver& resolver, SourceText text, Dialect target) {
  if (!target_type_facts(source).reads_mssql_type_words || !mssql_type_meaning_target(target)) return std::nullopt;
  if (type.name.size() != 1 || type.modifiers.size() > 2) return std::nullopt;
  const bool quoted = type.name.begin()[0].quote != QuoteStyle::None;
  const std::optional<std::string_view> word = resolver.lookup(type.name.begin()[0].sym);
  if (!word) return std::nullopt;
  const MssqlTypeWord* row = nullptr;
  for (const MssqlTypeWord& w : MSSQL_TYPE_WORDS)
    if (ascii_iequals(w.word, *word)) row = &w;
  if (row == nullptr || (!type.modifiers.empty() && !row->sized)) return std::nullopt;
  if (bare_is_grammar_type(row->type) && !quoted) return std::nullopt;
  if (type.modifiers.size() == 2 && row->type != MssqlType::Decimal) return std::nullopt;
  uint32_t numbers[2] = {0, 0};
  for (size_t i = 0; i < type.modifiers.size(); ++i) {
    const Literal& modifier = type.modifiers.begin()[i];
    const auto digits = literal_text(text, modifier);
    if (!std::holds_alternative<LiteralKind::Integer>(modifier.kind.v) || !digits) return std::nullopt;
    uint32_t n = 0;
    for (char c : *digits) {
      if (c < '0' || c > '9' || n > 100000) return std::nullopt;
      n = n * 10 + static_cast<uint32_t>(c - '0');
    }
    numbers[i] = n;
  }
  const std::optional<uint32_t> size = type.modifiers.empty() ? std::nullopt : std::optional<uint32_t>(numbers[0]);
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
      if (target_type_facts(target).has_xml_type) return std::nullopt;
      return MssqlTypeMeaning{};
    case MssqlType::Int:
      return MssqlTypeMeaning{DataType{DataType::Integer{IntegerSpelling::Integer, std::nullopt, meta}}};
    case MssqlType::SmallInt: return MssqlTypeMeaning{DataType{DataType::SmallInt{std::nullopt, meta}}};
    case MssqlType::BigInt: return MssqlTypeMeaning{DataType{DataType::BigInt{std::nullopt, meta}}};
    case MssqlType::Decimal: {
      // mssql's DECIMAL is DECIMAL(18, 0), and DECIMAL(p) DECIMAL(p, 0)
      const auto precision = static_cast<int32_t>(size.value_or(18));
      const auto scale = static_cast<int32_t>(type.modifiers.size() == 2 ? numbers[1] : 0);
      return MssqlTypeMeaning{DataType{DataType::Decimal{DecimalSpelling::Numeric, precision, scale, meta}}};
    }
    case MssqlType::Float: return MssqlTypeMeaning{DataType{DataType::Double{DoubleSpelling::DoublePrecision, meta}}};
    case MssqlType::Real: return MssqlTypeMeaning{DataType{DataType::Real{meta}}};
    case MssqlType::Date: return MssqlTypeMeaning{DataType{DataType::Date{meta}}};
    // without a length, mssql's CHAR and VARCHAR are 1 long in a column and
    // 30 in a cast: written as the bare word is
    case MssqlType::Char:
    case MssqlType::NChar: {
      const CharacterSpelling bare = row->type == MssqlType::NChar ? CharacterSpelling::Nchar : CharacterSpelling::Char;
      return MssqlTypeMeaning{DataType{DataType::Character{size ? CharacterSpelling::Char : bare, size, std::nullopt, meta}}};
    }
    case MssqlType::Varchar:
      return MssqlTypeMeaning{DataType{DataType::Character{CharacterSpelling::Varchar, size, std::nullopt, meta}}};
    case MssqlType::Text: return MssqlTypeMeaning{DataType{DataType::Text{TextSpelling::Text, std::nullopt, meta}}};
    case MssqlType::None: return MssqlTypeMeaning{};
  }
  return std::nullopt;
}

// mysql's built-in types that its grammar here reads as names, by mysql's
// documentation of its data types, of values postgres and duckdb have no
// type of: YEAR (one byte: 1901 to 2155 and 0000, shown in four digits,
// two digits read as 1970 to 2069), SERIAL (BIGINT UNSIGNED NOT NULL
// AUTO_INCREMENT UNIQUE, where postgres's is a 4-byte signed integer), the
// spatial types (postgres's POINT and POLYGON are pairs of floats, not
// geometries of a reference system; duckdb's GEOMETRY holds mysql's
// geometries, as its own name) and VECTOR(n) (floats in one binary string).
constexpr std::string_view MYSQL_TYPE_WORDS[] = {
    "year",       "serial",          "point",        "linestring",         "polygon",        "multipoint",
    "multilinestring", "multipolygon", "geometrycollection", "geomcollection", "vector",
};

bool mysql_type_lacked(Dialect source, const DataType::UserDefined& type, const SymbolResolver& resolver,
                       Dialect target) {
  if (!target_type_facts(source).reads_mysql_type_words || !target_type_facts(target).lacks_mysql_type_words) return false;
  if (type.name.size() != 1 || type.name.begin()[0].quote != QuoteStyle::None) return false;
  const std::optional<std::string_view> word = resolver.lookup(type.name.begin()[0].sym);
  if (!word) return false;
  if (ascii_iequals(*word, "geometry")) return !target_type_facts(target).has_geometry_type;
  for (std::string_view w : MYSQL_TYPE_WORDS)
    if (ascii_iequals(w, *word)) return true;
  return false;
}

// mysql's CAST(x AS SIGNED) is a BIGINT and CAST(x AS UNSIGNED) a BIGINT
// UNSIGNED (its cast reference: "produces a signed/unsigned 64-bit integer").
std::optional<DataType> builtin_meaning(Dialect dialect, const DataType::NumericModifier& type) {
  if (!target_type_facts(dialect).bare_signed_cast_is_64_bit || type.element.get() != nullptr || type.zerofill)
    return std::nullopt;
  switch (type.signedness) {
    case Signedness::Signed: return DataType{DataType::BigInt{std::nullopt, type.meta}};
    case Signedness::Unsigned: return fixed_width(false, FixedIntWidth::W64, type.meta);
    case Signedness::Unspecified: return std::nullopt;
  }
  return std::nullopt;
}

std::optional<DataType> unsigned_integer_meaning(Dialect dialect, const DataType::NumericModifier& type) {
  if (!target_type_facts(dialect).bare_signed_cast_is_64_bit || type.element.get() == nullptr || type.zerofill ||
      type.signedness != Signedness::Unsigned)
    return std::nullopt;
  const auto& v = type.element->v;
  if (std::holds_alternative<DataType::TinyInt>(v)) return fixed_width(false, FixedIntWidth::W8, type.meta);
  if (std::holds_alternative<DataType::SmallInt>(v)) return fixed_width(false, FixedIntWidth::W16, type.meta);
  if (std::holds_alternative<DataType::MediumInt>(v) || std::holds_alternative<DataType::Integer>(v))
    return fixed_width(false, FixedIntWidth::W32, type.meta);
  if (std::holds_alternative<DataType::BigInt>(v)) return fixed_width(false, FixedIntWidth::W64, type.meta);
  return std::nullopt;
}

std::optional<uint8_t> float_width(Dialect dialect, const DataType& type) {
  const std::optional<FloatWidths>& row = target_type_facts(dialect).float_widths;
  if (!row) return std::nullopt;
  if (const auto* f = std::get_if<DataType::Float>(&type.v)) {
    if (!f->precision || !row->float_precision) return row->float_bare;
    return static_cast<uint8_t>(*f->precision <= 24 ? 4 : 8);
  }
  if (std::holds_alternative<DataType::Real>(type.v)) return row->real;
  if (std::holds_alternative<DataType::Double>(type.v)) return uint8_t{8};
  return std::nullopt;
}

std::optional<DataType> float_of_width(Dialect target, uint8_t bytes, Meta meta) {
  const std::optional<FloatWidths>& row = target_type_facts(target).float_widths;
  if (!row) return std::nullopt;
  switch (bytes == 8 ? row->eight : row->four) {
    case FloatWord::Float: return DataType{DataType::Float{std::nullopt, meta}};
    case FloatWord::Real: return DataType{DataType::Real{meta}};
    case FloatWord::Double: return DataType{DataType::Double{DoubleSpelling::Double, meta}};
    case FloatWord::None: return std::nullopt;
  }
  return std::nullopt;
}

bool wrapped_unsigned_written(Dialect source, Dialect target) {
  const TargetTypeFacts& to = target_type_facts(target);
  return source != target && target_type_facts(source).unsigned_word_wraps && !to.unsigned_word_wraps &&
         (to.fixed_width_integers_exact || to.holds_fixed_width_integers);
}

bool fixed_width_integer_held(Dialect source, Dialect target) {
  // (postgres's OID, whose wrap of a negative integer its cast operand
  // writes, holds the range as exactly)
  const TargetTypeFacts& from = target_type_facts(source);
  return (from.fixed_width_integers_exact || from.unsigned_word_wraps) &&
         target_type_facts(target).holds_fixed_width_integers;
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
  if (target_type_facts(target).one_integer_type) {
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
