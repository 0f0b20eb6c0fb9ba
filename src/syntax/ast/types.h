// Data types: the type names of casts, typed literals, column definitions,
// routine signatures and the other places that name a type.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/reflect.h"

namespace korvel {

// Represents an SQL type name as written, across several dialects, in one variant wrapper,
// DataType. Types that contain other types hold them through Box, OptBox or List, which lets
// DataType refer to itself. StructTypeField is declared ahead because the struct-like alternatives
// list it, and it is defined last because it holds a DataType by value and needs the complete
// type. Synonyms share one alternative and differ in a spelling enum, so code that cares about
// meaning switches on the alternative and code that prints the type also reads the spelling.
struct StructTypeField;

// Which of the equivalent source words was written.
enum class BooleanSpelling : uint8_t { Boolean, Bool };
KORVEL_UNIT_ENUM(BooleanSpelling, Boolean, Bool)
enum class IntegerSpelling : uint8_t { Int, Integer };
KORVEL_UNIT_ENUM(IntegerSpelling, Int, Integer)
enum class DecimalSpelling : uint8_t { Decimal, Dec, Numeric };
KORVEL_UNIT_ENUM(DecimalSpelling, Decimal, Dec, Numeric)
enum class DoubleSpelling : uint8_t { DoublePrecision, Double };
KORVEL_UNIT_ENUM(DoubleSpelling, DoublePrecision, Double)
enum class TextSpelling : uint8_t { Text, TinyText, MediumText, LongText };
KORVEL_UNIT_ENUM(TextSpelling, Text, TinyText, MediumText, LongText)
enum class BlobSpelling : uint8_t { Blob, TinyBlob, MediumBlob, LongBlob };
KORVEL_UNIT_ENUM(BlobSpelling, Blob, TinyBlob, MediumBlob, LongBlob)
enum class CharacterSpelling : uint8_t { Char, Character, CharVarying, CharacterVarying, Varchar, Nchar, NcharVarying, NationalChar, NationalCharVarying, NationalCharacter, NationalCharacterVarying };
// Covers fixed and varying, plain and national types alike, so code that needs one of these
// properties has to derive it from the spelling: Char is fixed, while CharVarying and Varchar are
// both varying.
KORVEL_UNIT_ENUM(CharacterSpelling, Char, Character, CharVarying, CharacterVarying, Varchar, Nchar, NcharVarying, NationalChar, NationalCharVarying, NationalCharacter, NationalCharacterVarying)
enum class BinarySpelling : uint8_t { Binary, BinaryVarying, Varbinary, Bytea };
KORVEL_UNIT_ENUM(BinarySpelling, Binary, BinaryVarying, Varbinary, Bytea)
enum class TimeSpelling : uint8_t { Time, Timetz };
KORVEL_UNIT_ENUM(TimeSpelling, Time, Timetz)
enum class TimestampSpelling : uint8_t { Timestamp, Timestamptz, Datetime };
KORVEL_UNIT_ENUM(TimestampSpelling, Timestamp, Timestamptz, Datetime)
enum class ArraySpelling : uint8_t { Bracket, Keyword, AngleBracket };
// Bracket is the INT[] form, Keyword the form with the word ARRAY after the element type, and
// AngleBracket the ARRAY<INT> form.
KORVEL_UNIT_ENUM(ArraySpelling, Bracket, Keyword, AngleBracket)
enum class StructSpelling : uint8_t { Struct, Row, AngleBracket };
KORVEL_UNIT_ENUM(StructSpelling, Struct, Row, AngleBracket)
enum class Signedness : uint8_t { Unspecified, Signed, Unsigned };
// Unspecified is kept apart from Signed so that a written SIGNED is not lost.
KORVEL_UNIT_ENUM(Signedness, Unspecified, Signed, Unsigned)
enum class TypeWrapperKind : uint8_t { Nullable, LowCardinality };
KORVEL_UNIT_ENUM(TypeWrapperKind, Nullable, LowCardinality)
enum class FixedIntWidth : uint8_t { W8, W16, W32, W64, W128, W256 };
KORVEL_UNIT_ENUM(FixedIntWidth, W8, W16, W32, W64, W128, W256)
enum class CharsetAnnotationKind : uint8_t { Named, Ascii, Unicode, Byte };
KORVEL_UNIT_ENUM(CharsetAnnotationKind, Named, Ascii, Unicode, Byte)

// The character-set words after a character type.
struct CharsetAnnotation {
  // CHARACTER SET latin1 BINARY gives Named, the name latin1 and binary true; BINARY alone gives
  // no charset, no name and binary true. The struct does not tie name to Named, so code that
  // builds one has to set both together.
  std::optional<CharsetAnnotationKind> charset;  // null when only BINARY was written
  std::optional<Ident> name;                     // the name of CHARACTER SET name
  bool binary;
  Meta meta;
};
KORVEL_RECORD(CharsetAnnotation, charset, name, binary, meta)

struct DataType {
  struct Boolean {
    BooleanSpelling spelling;
    Meta meta;
  };
  struct TinyInt {
    // The number in TINYINT(4), a width for display that does not change the range of the type.
    // Empty when no parentheses were written.
    std::optional<uint32_t> display_width;
    Meta meta;
  };
  struct SmallInt {
    std::optional<uint32_t> display_width;
    Meta meta;
  };
  struct MediumInt {
    std::optional<uint32_t> display_width;
    Meta meta;
  };
  struct Integer {
    IntegerSpelling spelling;
    std::optional<uint32_t> display_width;
    Meta meta;
  };
  struct BigInt {
    std::optional<uint32_t> display_width;
    Meta meta;
  };
  struct Decimal {
    DecimalSpelling spelling;
    // DECIMAL(10, 2) gives precision 10 and scale 2, and a bare DECIMAL leaves both empty. They
    // are signed, unlike the sizes of the other types, which leaves room for a negative scale.
    std::optional<int32_t> precision;
    std::optional<int32_t> scale;
    Meta meta;
  };
  struct Float {
    std::optional<uint32_t> precision;
    Meta meta;
  };
  struct Real {
    Meta meta;
  };
  struct Double {
    DoubleSpelling spelling;
    Meta meta;
  };
  struct Text {
    TextSpelling spelling;
    std::optional<CharsetAnnotation> charset;
    Meta meta;
  };
  struct Blob {
    BlobSpelling spelling;
    Meta meta;
  };
  struct Character {
    CharacterSpelling spelling;
    // Empty when no length was written, which is not the same as a length of 1 or 0; what a
    // missing length means depends on the spelling and the dialect.
    std::optional<uint32_t> size;
    std::optional<CharsetAnnotation> charset;
    Meta meta;
  };
  struct Binary {
    BinarySpelling spelling;
    std::optional<uint32_t> size;
    Meta meta;
  };
  struct Bit {
    // True for BIT VARYING; size is the length in bits, if one was given.
    bool varying;
    std::optional<uint32_t> size;
    Meta meta;
  };
  struct Json {
    Meta meta;
  };
  struct Uuid {
    Meta meta;
  };
  struct Date {
    Meta meta;
  };
  struct Time {
    // Kept next to time_zone so that TIMETZ can be told apart from TIME WITH TIME ZONE, which name
    // the same type.
    TimeSpelling spelling;
    std::optional<uint32_t> precision;
    TimeZoneSpec time_zone;
    Meta meta;
  };
  struct Timestamp {
    TimestampSpelling spelling;
    std::optional<uint32_t> precision;
    TimeZoneSpec time_zone;
    Meta meta;
  };
  struct Interval {
    // The unit restriction of the interval, if written. It is independent of precision, so either
    // may be present without the other.
    std::optional<DateTimeField> fields;
    std::optional<uint32_t> precision;
    Meta meta;
  };
  struct Enum {
    // The order has to be kept: an ENUM value is ordered by its position in this list, not by its
    // text.
    List<Literal> values;
    std::optional<CharsetAnnotation> charset;
    Meta meta;
  };
  struct Set {
    List<Literal> values;
    std::optional<CharsetAnnotation> charset;
    Meta meta;
  };
  // Wraps a numeric type with the words that follow it. INT UNSIGNED ZEROFILL becomes an Integer
  // element with signedness Unsigned and zerofill true, so code that looks for an integer type has
  // to look through this wrapper.
  struct NumericModifier {
    OptBox<DataType> element;  // absent for SIGNED or UNSIGNED written alone
    Signedness signedness;
    bool zerofill;
    Meta meta;
  };
  struct Array {
    Box<DataType> element;
    // The bound in INT[3]; empty for INT[]. An array of arrays is an Array whose element is
    // another Array.
    std::optional<uint32_t> size;
    ArraySpelling spelling;
    Meta meta;
  };
  struct Struct {
    List<StructTypeField> fields;
    StructSpelling spelling;
    Meta meta;
  };
  struct Union {
    List<StructTypeField> members;
    Meta meta;
  };
  struct Map {
    Box<DataType> key;
    Box<DataType> value;
    Meta meta;
  };
  // A one-argument type function around another type. Wrappers nest: LowCardinality(Nullable(T))
  // is a LowCardinality whose inner type is a Nullable around T.
  struct Wrapped {
    TypeWrapperKind kind;
    Box<DataType> inner;
    Meta meta;
  };
  struct FixedString {
    // Required, so it is a plain number and not an optional like the size of Character.
    uint32_t length;
    Meta meta;
  };
  struct DateTime64 {
    uint32_t precision;
    // DateTime64(3) gives precision 3 and no timezone; DateTime64(3, 'UTC') also fills this in.
    OptBox<Literal> timezone;
    Meta meta;
  };
  struct Nested {
    List<StructTypeField> fields;
    Meta meta;
  };
  struct FixedWidthInt {
    // The trailing underscore is needed because signed is a C++ keyword. UInt64 is signed_ false
    // with width W64, and Int8 is signed_ true with width W8.
    bool signed_;
    FixedIntWidth width;
    Meta meta;
  };
  struct UserDefined {
    // The name may be qualified, and modifiers holds the literals in parentheses after it, in
    // order; the list is empty when there are none.
    ObjectName name;
    List<Literal> modifiers;
    Meta meta;
  };
  // Can hold a type name made of free words with numeric arguments: VARYING CHARACTER(255) would
  // be the words VARYING and CHARACTER with the argument 255.
  struct Liberal {
    List<Ident> words;
    List<uint32_t> args;
    Meta meta;
  };
  using Other = NoExtensionVariant;
  // The order matches KORVEL_VARIANTS below, and a new alternative goes into both lists. Other is
  // an alias for a type defined elsewhere, which is why it has no KORVEL_RECORD here.
  std::variant<Boolean, TinyInt, SmallInt, MediumInt, Integer, BigInt, Decimal, Float, Real, Double, Text, Blob, Character, Binary, Bit, Json, Uuid, Date, Time, Timestamp, Interval, Enum, Set, NumericModifier, Array, Struct, Union, Map, Wrapped, FixedString, DateTime64, Nested, FixedWidthInt, UserDefined, Liberal, Other> v;
};
KORVEL_RECORD(DataType::Boolean, spelling, meta)
KORVEL_SPELLING(DataType::Boolean, "spelling")
KORVEL_RECORD(DataType::TinyInt, display_width, meta)
KORVEL_RECORD(DataType::SmallInt, display_width, meta)
KORVEL_RECORD(DataType::MediumInt, display_width, meta)
KORVEL_RECORD(DataType::Integer, spelling, display_width, meta)
KORVEL_SPELLING(DataType::Integer, "spelling")
KORVEL_RECORD(DataType::BigInt, display_width, meta)
KORVEL_RECORD(DataType::Decimal, spelling, precision, scale, meta)
KORVEL_SPELLING(DataType::Decimal, "spelling")
KORVEL_RECORD(DataType::Float, precision, meta)
KORVEL_RECORD(DataType::Real, meta)
KORVEL_RECORD(DataType::Double, spelling, meta)
KORVEL_SPELLING(DataType::Double, "spelling")
KORVEL_RECORD(DataType::Text, spelling, charset, meta)
KORVEL_SPELLING(DataType::Text, "spelling")
KORVEL_RECORD(DataType::Blob, spelling, meta)
KORVEL_SPELLING(DataType::Blob, "spelling")
KORVEL_RECORD(DataType::Character, spelling, size, charset, meta)
KORVEL_SPELLING(DataType::Character, "spelling")
KORVEL_RECORD(DataType::Binary, spelling, size, meta)
KORVEL_SPELLING(DataType::Binary, "spelling")
KORVEL_RECORD(DataType::Bit, varying, size, meta)
KORVEL_RECORD(DataType::Json, meta)
KORVEL_RECORD(DataType::Uuid, meta)
KORVEL_RECORD(DataType::Date, meta)
KORVEL_RECORD(DataType::Time, spelling, precision, time_zone, meta)
KORVEL_SPELLING(DataType::Time, "spelling")
KORVEL_RECORD(DataType::Timestamp, spelling, precision, time_zone, meta)
KORVEL_SPELLING(DataType::Timestamp, "spelling")
KORVEL_RECORD(DataType::Interval, fields, precision, meta)
KORVEL_RECORD(DataType::Enum, values, charset, meta)
KORVEL_RECORD(DataType::Set, values, charset, meta)
KORVEL_RECORD(DataType::NumericModifier, element, signedness, zerofill, meta)
KORVEL_RECORD(DataType::Array, element, size, spelling, meta)
KORVEL_SPELLING(DataType::Array, "spelling")
KORVEL_RECORD(DataType::Struct, fields, spelling, meta)
KORVEL_SPELLING(DataType::Struct, "spelling")
KORVEL_RECORD(DataType::Union, members, meta)
KORVEL_RECORD(DataType::Map, key, value, meta)
KORVEL_RECORD(DataType::Wrapped, kind, inner, meta)
KORVEL_RECORD(DataType::FixedString, length, meta)
KORVEL_RECORD(DataType::DateTime64, precision, timezone, meta)
KORVEL_RECORD(DataType::Nested, fields, meta)
KORVEL_RECORD(DataType::FixedWidthInt, signed_, width, meta)
KORVEL_RECORD(DataType::UserDefined, name, modifiers, meta)
KORVEL_RECORD(DataType::Liberal, words, args, meta)
KORVEL_VARIANTS(DataType, Boolean, TinyInt, SmallInt, MediumInt, Integer, BigInt, Decimal, Float, Real, Double, Text, Blob, Character, Binary, Bit, Json, Uuid, Date, Time, Timestamp, Interval, Enum, Set, NumericModifier, Array, Struct, Union, Map, Wrapped, FixedString, DateTime64, Nested, FixedWidthInt, UserDefined, Liberal, Other)

// One field of STRUCT, UNION and Nested types.
struct StructTypeField {
  Ident name;
  // Held by value, which works because DataType is complete by now; moving this struct above
  // DataType would not compile.
  DataType ty;
  Meta meta;
};
KORVEL_RECORD(StructTypeField, name, ty, meta)

}  // namespace korvel
