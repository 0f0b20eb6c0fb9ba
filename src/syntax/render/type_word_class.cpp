// What each engine means by the type words its dialect reads
// (type_word_class.h).
#include "syntax/render/type_word_class.h"

#include <span>

#include "syntax/match.h"
#include "syntax/meta_of.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/type_meanings.h"
#include "syntax/vocab/ascii.h"

namespace korvel {
namespace {

// Compares at each offset without regard to ASCII case, so a part counts anywhere in the text,
// even in the middle of a word.
bool holds(std::string_view words, std::string_view part) {
  // The bound adds to i instead of subtracting from the size, which would wrap around for a part
  // longer than the text; such a part makes no pass and gives false.
  for (size_t i = 0; i + part.size() <= words.size(); ++i)
    if (ascii_iequals(words.substr(i, part.size()), part)) return true;
  return false;
}

// An empty result means that no text can be had: the type has no meta, its span is unknown or
// empty, or the span runs past the source. Callers test for empty and need no other check.
std::string_view type_text(const DataType& type, SourceText source) {
  const Meta* meta = meta_of(type);
  if (meta == nullptr) return {};
  const Span s = meta->span;
  // After these tests start < end <= size holds, so neither the substr nor the subtraction in its
  // length can go out of range.
  if (is_unknown(s) || s.end > source.size() || s.start >= s.end) return {};
  return source.substr(s.start, s.end - s.start);
}

// A width of 0 stands for a class that has no width or whose width is not settled.
TypeWordClass of(WordClass kind, uint8_t width = 0) { return TypeWordClass{kind, width}; }

// Integers and floats are both 8 bytes wide here whatever the word, since affinity keeps no
// narrower type: TINYINT and BIGINT come out the same.
TypeWordClass affinity_class(Affinity a) {
  switch (a) {
    case Affinity::Integer: return of(WordClass::Integer, 8);
    case Affinity::Text: return of(WordClass::Text);
    case Affinity::Blob: return of(WordClass::Bytes);
    case Affinity::Real: return of(WordClass::Float, 8);
    case Affinity::Numeric: return of(WordClass::Numeric);
  }
  return of(WordClass::Unknown);
}

TypeWordClass fixed_width_class(bool signed_, FixedIntWidth width) {
  // Indexed by the enumerator's own number, so the entries must stay in the order of
  // FixedIntWidth, and a new width needs an entry here: W32 has to find 4.
  static constexpr uint8_t BYTES[] = {1, 2, 4, 8, 16, 32};
  // an unsigned integer's values are no signed one's of its width
  return signed_ ? of(WordClass::Integer, BYTES[static_cast<size_t>(width)]) : of(WordClass::Integer);
}

// The class of a built-in type of a word list (TargetTypeFacts::type_word_meanings).
TypeWordClass builtin_class(Dialect dialect, BuiltinType b) {
  switch (b) {
    case BuiltinType::TinyInt: return of(WordClass::Integer, 1);
    case BuiltinType::SmallInt: return of(WordClass::Integer, 2);
    // Three bytes of range, but held in 4, so it compares equal to Integer.
    case BuiltinType::MediumInt: return of(WordClass::Integer, 4);
    case BuiltinType::Integer: return of(WordClass::Integer, 4);
    case BuiltinType::BigInt: return of(WordClass::Integer, 8);
    case BuiltinType::Real: {
      // REAL differs in width between engines, so it is taken from the dialect's facts; without a
      // row there the class is still Float, with width 0.
      const std::optional<FloatWidths>& row = target_type_facts(dialect).float_widths;
      return of(WordClass::Float, row ? row->real : uint8_t{0});
    }
    case BuiltinType::Double: return of(WordClass::Float, 8);
    case BuiltinType::Datetime: return of(WordClass::Time);
    case BuiltinType::Blob: case BuiltinType::TinyBlob: case BuiltinType::MediumBlob: case BuiltinType::LongBlob:
      return of(WordClass::Bytes);
    case BuiltinType::TinyText: case BuiltinType::MediumText: case BuiltinType::LongText: case BuiltinType::Text:
      return of(WordClass::Text);
    case BuiltinType::Int8: return fixed_width_class(true, FixedIntWidth::W8);
    case BuiltinType::Int16: return fixed_width_class(true, FixedIntWidth::W16);
    case BuiltinType::Int32: return fixed_width_class(true, FixedIntWidth::W32);
    case BuiltinType::Int64: return fixed_width_class(true, FixedIntWidth::W64);
    case BuiltinType::Int128: return fixed_width_class(true, FixedIntWidth::W128);
    // Width 0, as fixed_width_class gives for unsigned, so that UInt32 is not taken for the 4-byte
    // Int32.
    case BuiltinType::UInt8: case BuiltinType::UInt16: case BuiltinType::UInt32: case BuiltinType::UInt64:
    case BuiltinType::UInt128:
      return of(WordClass::Integer);
    case BuiltinType::Uuid: return of(WordClass::Unknown);
  }
  return of(WordClass::Unknown);
}

// A name of one bare word the engine's list means a built-in type by; or
// STRING, of a length or none, where the engine means its text type so.
TypeWordClass listed_word_class(Dialect dialect, const DataType::UserDefined& u, SourceText source) {
  // A qualified or quoted name is not looked up in the engine's word list, even if its letters
  // spell a listed word.
  if (u.name.size() != 1 || u.name.begin()[0].quote != QuoteStyle::None) return of(WordClass::Unknown);
  const Span s = u.name.begin()[0].meta.span;
  if (is_unknown(s) || s.end > source.size() || s.start >= s.end) return of(WordClass::Unknown);
  // The span is that of the name alone, not of the whole type, so STRING(10) is compared as STRING
  // and the modifiers are judged separately below.
  const std::string_view word = source.substr(s.start, s.end - s.start);
  if (target_type_facts(dialect).string_word_is_string_type && ascii_iequals(word, "string")) return of(WordClass::Text);
  // (postgres's BPCHAR, its blank-padded CHARACTER, of a length or none)
  if (const std::string_view padded = target_type_facts(dialect).padded_char_word;
      !padded.empty() && ascii_iequals(word, padded))
    return of(WordClass::Text);
  // With modifiers only a row meaning Text still matches; a word listed as an integer but written
  // with (3) falls through to Unknown.
  for (const TypeWordMeaning& row : target_type_facts(dialect).type_word_meanings)
    if (ascii_iequals(row.word, word) && (u.modifiers.empty() || row.meaning == BuiltinType::Text))
      return builtin_class(dialect, row.meaning);
  return of(WordClass::Unknown);
}

}  // namespace

// The order of the tests decides where a text holds several of the parts, following sqlite's
// affinity rules: FLOATING POINT is Integer because "point" holds "int", and DOUBLE PRECISION
// reaches Real only as no earlier part is in it. A text with none of them, such as DATETIME or
// DECIMAL(10,2), is Numeric.
Affinity affinity_of_words(std::string_view words) {
  if (holds(words, "int")) return Affinity::Integer;
  if (holds(words, "char") || holds(words, "clob") || holds(words, "text")) return Affinity::Text;
  // Empty words mean a column declared without a type. The two callers below turn empty text away
  // first, as there it means that the text is not known.
  if (holds(words, "blob") || words.empty()) return Affinity::Blob;
  if (holds(words, "real") || holds(words, "floa") || holds(words, "doub")) return Affinity::Real;
  return Affinity::Numeric;
}

bool types_by_affinity(Dialect dialect) { return target_facts(dialect).casts_by_affinity; }

// For a dialect that types by affinity the written words alone decide and the parsed kind is
// ignored, so BOOLEAN is Numeric there and not Boolean. For the others the parsed kind decides,
// and names go to the engine's word list.
TypeWordClass type_word_class(Dialect dialect, const DataType& type, SourceText source) {
  if (types_by_affinity(dialect)) {
    // a type of no text here (a tree read from a document) is of no class
    const std::string_view words = type_text(type, source);
    return words.empty() ? of(WordClass::Unknown) : affinity_class(affinity_of_words(words));
  }
  // FLOAT and REAL need the dialect: FLOAT is 4 bytes in mysql and 8 in postgres. Where
  // float_width has no answer the width is 0.
  const auto float_class = [&] { return of(WordClass::Float, float_width(dialect, type).value_or(0)); };
  return match(
      type.v, [](const DataType::TinyInt&) { return of(WordClass::Integer, 1); },
      [](const DataType::SmallInt&) { return of(WordClass::Integer, 2); },
      [](const DataType::MediumInt&) { return of(WordClass::Integer, 4); },
      [](const DataType::Integer&) { return of(WordClass::Integer, 4); },
      [](const DataType::BigInt&) { return of(WordClass::Integer, 8); },
      [](const DataType::Decimal&) { return of(WordClass::Decimal); },
      [&](const DataType::Real&) { return float_class(); },
      [](const DataType::Double&) { return of(WordClass::Float, 8); },
      [&](const DataType::Float&) { return float_class(); },
      [](const DataType::Text&) { return of(WordClass::Text); },
      [](const DataType::Character&) { return of(WordClass::Text); },
      [](const DataType::Binary&) { return of(WordClass::Bytes); },
      [](const DataType::Blob&) { return of(WordClass::Bytes); },
      [](const DataType::Date&) { return of(WordClass::Time); },
      [](const DataType::Timestamp&) { return of(WordClass::Time); },
      [](const DataType::Boolean&) { return of(WordClass::Boolean); },
      [&](const DataType::UserDefined& u) { return listed_word_class(dialect, u, source); },
      // mysql's CAST(x AS SIGNED), its 64-bit integer; an unsigned one's
      // values are no signed one's of its width
      [](const DataType::NumericModifier& m) {
        // Signedness left unspecified gives no class. A signed modifier with an element type is an
        // Integer of width 0, since the 8 bytes hold only for SIGNED standing alone.
        if (m.signedness == Signedness::Unspecified) return of(WordClass::Unknown);
        return m.signedness == Signedness::Signed && !m.element ? of(WordClass::Integer, 8) : of(WordClass::Integer);
      },
      [](const auto&) { return of(WordClass::Unknown); });
}

}  // namespace korvel

namespace korvel {

// Gives the built-in type that matches the affinity of a name or a binary type, or nothing where
// the type is to stay as it is. DATETIME becomes NUMERIC, and so does BINARY(3), whose text holds
// none of the parts looked for.
std::optional<DataType> affinity_type(Dialect dialect, const DataType& type, SourceText source) {
  const bool named = std::holds_alternative<DataType::UserDefined>(type.v) ||
                     std::holds_alternative<DataType::Liberal>(type.v);
  if ((!named && !std::holds_alternative<DataType::Binary>(type.v)) || !types_by_affinity(dialect)) return std::nullopt;
  if (const auto* u = std::get_if<DataType::UserDefined>(&type.v); u != nullptr && u->name.size() != 1)
    return std::nullopt;
  const std::string_view words = type_text(type, source);
  if (words.empty()) return std::nullopt;
  // The dereference relies on the check above: type_text gives non-empty words only where meta_of
  // found a meta.
  const Meta meta = *meta_of(type);
  switch (affinity_of_words(words)) {
    case Affinity::Real:
      if (!named) return std::nullopt;
      return DataType{DataType::Double{DoubleSpelling::DoublePrecision, meta}};
    case Affinity::Numeric:
      // Precision and scale are left out even if the type was written with numbers, as affinity
      // does not limit digits.
      return DataType{DataType::Decimal{DecimalSpelling::Numeric, std::nullopt, std::nullopt, meta}};
    // (a name holding CHAR that another engine means otherwise: postgres's
    // bpchar(3) pads to the length, sqlite's keeps the whole text)
    case Affinity::Text:
      if (!named) return std::nullopt;
      return DataType{DataType::Text{TextSpelling::Text, std::nullopt, meta}};
    // Integer and Blob affinity yield no replacement, so a name like INT8 gives nothing here.
    case Affinity::Integer: case Affinity::Blob: break;
  }
  return std::nullopt;
}

}  // namespace korvel
