// The cast targets of a target whose casts name fewer types than its
// columns (cast_targets.h, where the table is).
#include "syntax/render/cast_targets.h"

#include <optional>
#include <string_view>

#include "syntax/match.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/type_meanings.h"
#include "syntax/vocab/ascii.h"

namespace korvel {
namespace {

// The word of a character cast: mysql's cast reads CHAR and CHARACTER alike,
// and the canonical style writes CHARACTER for both (types.cpp), so the
// cast written for another dialect's type is the one mysql's own renders.
constexpr std::string_view CHARACTER_WORD = "CHARACTER";

CastTarget as_written() { return CastTarget{CastTarget::Kind::AsWritten, {}}; }
CastTarget none() { return CastTarget{CastTarget::Kind::None, {}}; }

// `word`, with `(n)` or `(p, s)` when the numbers are there.
template <class N>
CastTarget spelled(std::string_view word, std::optional<N> first = std::nullopt,
                   std::optional<N> second = std::nullopt) {
  std::string text(word);
  if (first) {
    text += '(';
    text += std::to_string(*first);
    if (second) {
      text += ", ";
      text += std::to_string(*second);
    }
    text += ')';
  }
  return CastTarget{CastTarget::Kind::Spelled, std::move(text)};
}

CastTarget spelled(std::string_view word) { return spelled<uint32_t>(word); }

bool is_integer(const DataType& t) {
  return std::holds_alternative<DataType::TinyInt>(t.v) || std::holds_alternative<DataType::SmallInt>(t.v) ||
         std::holds_alternative<DataType::MediumInt>(t.v) || std::holds_alternative<DataType::Integer>(t.v) ||
         std::holds_alternative<DataType::BigInt>(t.v);
}

// The string types that a dialect names with a word its grammar reads as a
// name: STRING (TargetTypeFacts::string_word_is_string_type).
bool is_string_word(const DataType::UserDefined& t, Dialect source, const SymbolResolver& resolver) {
  if (!target_type_facts(source).string_word_is_string_type || t.name.size() != 1 || !t.modifiers.empty()) return false;
  const Ident& part = t.name.begin()[0];
  if (part.quote != QuoteStyle::None) return false;
  const std::optional<std::string_view> text = resolver.lookup(part.sym);
  return text && ascii_iequals(*text, "string");
}

}  // namespace

bool restricted_cast_targets(Dialect target) { return target_type_facts(target).restricted_cast_targets; }

CastTarget cast_target_for(const DataType& type, Dialect source, const SymbolResolver& resolver) {
  return match(
      type.v,
      [](const DataType::TinyInt&) { return spelled("SIGNED"); },
      [](const DataType::SmallInt&) { return spelled("SIGNED"); },
      [](const DataType::MediumInt&) { return spelled("SIGNED"); },
      [](const DataType::Integer&) { return spelled("SIGNED"); },
      [](const DataType::BigInt&) { return spelled("SIGNED"); },
      [](const DataType::NumericModifier& m) {
        if (m.element.get() == nullptr || !is_integer(*m.element)) return as_written();
        return spelled(m.signedness == Signedness::Unsigned ? "UNSIGNED" : "SIGNED");
      },
      [](const DataType::Text&) { return spelled(CHARACTER_WORD); },
      [](const DataType::Character& c) {
        switch (c.spelling) {
          case CharacterSpelling::Char:
          case CharacterSpelling::Character:
          case CharacterSpelling::Nchar:
          case CharacterSpelling::NationalChar:
          case CharacterSpelling::NationalCharacter: return as_written();
          default: return spelled<uint32_t>(CHARACTER_WORD, c.size);
        }
      },
      [](const DataType::Decimal& d) {
        if (d.spelling != DecimalSpelling::Numeric) return as_written();
        if (!d.precision) return none();  // unbounded; mysql's DECIMAL is DECIMAL(10, 0)
        return spelled<int32_t>("DECIMAL", d.precision, d.scale);
      },
      [](const DataType::Double& d) {
        return d.spelling == DoubleSpelling::Double ? as_written() : spelled("DOUBLE");
      },
      [](const DataType::Timestamp& t) {
        if (t.spelling == TimestampSpelling::Datetime) return as_written();
        if (t.spelling == TimestampSpelling::Timestamptz || t.time_zone == TimeZoneSpec::WithTimeZone) return none();
        return spelled<uint32_t>("DATETIME", t.precision);
      },
      [](const DataType::Time& t) {
        if (t.spelling == TimeSpelling::Timetz || t.time_zone == TimeZoneSpec::WithTimeZone) return none();
        return t.time_zone == TimeZoneSpec::WithoutTimeZone ? spelled<uint32_t>("TIME", t.precision) : as_written();
      },
      [](const DataType::Binary& b) {
        return b.spelling == BinarySpelling::Binary ? as_written() : spelled<uint32_t>("BINARY", b.size);
      },
      [](const DataType::Blob&) { return spelled("BINARY"); },
      [](const DataType::Boolean&) { return none(); },
      [](const DataType::Uuid&) { return none(); },
      [](const DataType::Interval&) { return none(); },
      [](const DataType::Bit&) { return none(); },
      [](const DataType::Enum&) { return none(); },
      [](const DataType::Set&) { return none(); },
      [](const DataType::Array&) { return none(); },
      [](const DataType::Struct&) { return none(); },
      [](const DataType::Union&) { return none(); },
      [](const DataType::Map&) { return none(); },
      [](const DataType::Nested&) { return none(); },
      [](const DataType::FixedWidthInt&) { return none(); },
      [&](const DataType::UserDefined& u) {
        if (is_string_word(u, source, resolver)) return spelled(CHARACTER_WORD);
        std::optional<DataType> meant = builtin_meaning(source, u, resolver);
        // (postgres's OID, which the target's grammar decides as a name)
        if (meant && std::holds_alternative<DataType::FixedWidthInt>(meant->v) &&
            target_type_facts(source).unsigned_word_wraps)
          return as_written();
        if (meant && !std::holds_alternative<DataType::UserDefined>(meant->v))
          return cast_target_for(*meant, source, resolver);
        return as_written();
      },
      // FLOAT, REAL, JSON, DATE and the rest: the target's grammar decides
      [](const auto&) { return as_written(); });
}

}  // namespace korvel
