// Comparison of data types: by the text the target writes for them, and, for
// the types they hold, as trees.
#include "frontend/api/compare/comparer.h"
#include "frontend/api/compare/equivalences.h"
#include "syntax/render/cast_targets.h"
#include "syntax/render/facts/type_words.h"
#include "syntax/render/nodes.h"
#include "syntax/render/target_forms.h"

namespace korvel::tree_compare {
namespace {

bool is_free_form(const DataType& t) {
  return std::holds_alternative<DataType::Liberal>(t.v) || std::holds_alternative<DataType::UserDefined>(t.v);
}

// Members the target's text of a type already decides: its own words and
// numbers (a spelling, a length, a time zone), which canonical rendering may
// write in another way that reads back as another value.
template <class M>
constexpr bool written_in_type_text() {
  if constexpr (is_optional_v<M>) {
    return std::is_arithmetic_v<typename M::value_type> || std::is_enum_v<typename M::value_type>;
  } else {
    return std::is_arithmetic_v<M> || std::is_enum_v<M> || std::is_same_v<M, Meta>;
  }
}

}  // namespace

bool Comparer::same_apart(const DataType& a, const DataType& b) {
  if (!guard_.ok()) {
    too_deep_ = true;
    return false;
  }
  return same_type(a, b);
}

namespace {

// A user-defined type whose name the side's dialect's engine reads as a
// built-in type stands for that type (compare/equivalences.h).
std::optional<DataType> meaning_of(const DataType& t, const Side& side) {
  if (!side.dialect) return std::nullopt;
  if (const auto* modifier = std::get_if<DataType::NumericModifier>(&t.v))
    return builtin_meaning(*side.dialect, *modifier);
  const auto* named = std::get_if<DataType::UserDefined>(&t.v);
  if (named == nullptr) return std::nullopt;
  return builtin_meaning(*side.dialect, *named, side.resolver);
}

// Two floating-point types of known widths are one where the widths are,
// and where the target's only float is wider than the source's (sqlite
// stores every float in 8 bytes, so a 4-byte one loses nothing there).
bool same_float_width(uint8_t source, uint8_t target, Dialect target_dialect) {
  if (source == target) return true;
  return source == 4 && target == 8 && !float_of_width(target_dialect, 4, Meta{});
}

}  // namespace

// Two types are the same when the target writes both in one text (BLOB and
// BYTEA as BYTEA, TIMESTAMPTZ as TIMESTAMP WITH TIME ZONE) and the types they
// hold are the same. A free-form type name and a user-defined one print
// alike but are different trees, so they are compared member by member.
// Each level's own words are compared without the types it holds, which are
// compared as trees: the work is the size of the type, however deep.
bool Comparer::same_type(const DataType& a_type, const DataType& b_type) {
  if (a_.dialect && b_.dialect && *a_.dialect != *b_.dialect) {
    // a DECIMAL without a precision and the source engine's default written
    // out (syntax/render/type_meanings.h)
    // mysql's cast to a bare CHAR and the target's to VARCHAR
    const auto* chars = std::get_if<DataType::Character>(&a_type.v);
    const auto* varchar = std::get_if<DataType::Character>(&b_type.v);
    if (chars != nullptr && varchar != nullptr && cast_to_char_takes_varchar(*a_.dialect, *b_.dialect) &&
        !chars->size && !chars->charset && !varchar->size && !varchar->charset &&
        (chars->spelling == CharacterSpelling::Char || chars->spelling == CharacterSpelling::Character) &&
        varchar->spelling == CharacterSpelling::Varchar)
      return true;
    // duckdb's and sqlite's cast to a length, which keeps the whole string,
    // and the target's to a string of any length (target_forms.h)
    if (chars != nullptr && varchar != nullptr && cast_keeps_whole_string(*a_.dialect, *b_.dialect) &&
        character_type_cuts(*chars) && !varchar->size && !varchar->charset &&
        (varchar->spelling == CharacterSpelling::Varchar ||
         (restricted_cast_targets(*b_.dialect) && (varchar->spelling == CharacterSpelling::Char ||
                                                    varchar->spelling == CharacterSpelling::Character))))
      return true;
    const auto* bare = std::get_if<DataType::Decimal>(&a_type.v);
    const auto* written = std::get_if<DataType::Decimal>(&b_type.v);
    if (bare != nullptr && written != nullptr && !bare->precision && written->precision) {
      const std::optional<DecimalDefault> meant = default_decimal(*a_.dialect);
      if (meant && !meant->unbounded && *written->precision == meant->precision &&
          written->scale.value_or(0) == meant->scale)
        return true;
    }
  }
  if (a_.dialect && b_.dialect) {
    const std::optional<uint8_t> a_width = float_width(*a_.dialect, a_type);
    const std::optional<uint8_t> b_width = float_width(*b_.dialect, b_type);
    if (a_width && b_width) {
      if (same_float_width(*a_width, *b_width, *b_.dialect)) return true;
      return differs(span_of(a_type), span_of(b_type), kind_of(a_type),
                     "a float of " + std::to_string(*b_width) + " bytes, not " + std::to_string(*a_width));
    }
  }
  std::optional<DataType> a_meaning = meaning_of(a_type, a_);
  std::optional<DataType> b_meaning = meaning_of(b_type, b_);
  if (a_type.v.index() == b_type.v.index() && (!a_meaning || b_meaning)) {
    // Two names are compared as names, unless the source's engine reads its
    // name as a built-in type and the target's reads its name as none:
    // TINYINT is a type in duckdb and no type in postgres.
    a_meaning.reset();
    b_meaning.reset();
  }
  const DataType& a = a_meaning ? *a_meaning : a_type;
  const DataType& b = b_meaning ? *b_meaning : b_type;
  const bool free_form = is_free_form(a) || is_free_form(b);
  if (a_.dialect && b_.dialect && *a_.dialect != *b_.dialect) {
    // a TINYINT and the target's SMALLINT (syntax/render/facts/type_words.h)
    const auto* tiny = std::get_if<DataType::TinyInt>(&a.v);
    const auto* small = std::get_if<DataType::SmallInt>(&b.v);
    if (tiny != nullptr && small != nullptr && tinyint_as_smallint(*b_.dialect) &&
        tiny->display_width == small->display_width)
      return true;
  }
  if (a.v.index() != b.v.index()) {
    // one text ends the comparison either way, so it is rendered whole
    if (!free_form && type_text(a, a_) == type_text(b, b_)) return true;
    if (same_cast_target(a_type, b_type)) return true;
    return differs(span_of(a_type), span_of(b_type), kind_of(a), kind_of(b));
  }
  if (!free_form && !same_type_head(a, b))
    return same_cast_target(a_type, b_type) || differs(span_of(a_type), span_of(b_type), kind_of(a));
  return EnumInfo<DataType>::visit(a, [&](std::string_view, const auto& pa) -> bool {
    using P = std::remove_cvref_t<decltype(pa)>;
    const P& pb = *std::get_if<P>(&b.v);
    return (free_form ? same_record(pa, pb) : same_nested_types(pa, pb)) || differs(span_of(a_type), span_of(b_type), kind_of(a));
  });
}

// The members of a type the text does not decide alone: the types it holds
// (the element of an array, the inner type of Nullable(...), the fields of a
// struct), each compared as a type of its own.
template <class P>
bool Comparer::same_nested_types(const P& a, const P& b) {
  if constexpr (Reflect<P>::declared) {
    return for_each_member_but_spellings<P>([&](std::string_view, auto member) -> bool {
      using M = std::remove_cvref_t<decltype(a.*member)>;
      if constexpr (written_in_type_text<M>()) {
        return true;
      } else {
        return same(a.*member, b.*member);
      }
    });
  } else {
    return true;  // a unit variant
  }
}

// A cast's type that the target names in its own cast-target words
// (syntax/render/cast_targets.h): SIGNED for INTEGER, CHARACTER(10) for
// VARCHAR(10). The renderer writes those words in casts only, so a type
// elsewhere never reads back as them.
bool Comparer::same_cast_target(const DataType& a, const DataType& b) const {
  if (!a_.dialect || *a_.dialect == target_.dialect || !restricted_cast_targets(target_.dialect)) return false;
  const CastTarget spelled = cast_target_for(a, *a_.dialect, a_.resolver);
  if (spelled.kind != CastTarget::Kind::Spelled) return false;
  // CHAR(n) and CHARACTER(n) read back as one type, whichever word was read
  const auto* character = std::get_if<DataType::Character>(&b.v);
  if (character && !character->charset &&
      (character->spelling == CharacterSpelling::Char || character->spelling == CharacterSpelling::Character)) {
    const std::string word = "CHARACTER";
    return spelled.text == (character->size ? word + "(" + std::to_string(*character->size) + ")" : word);
  }
  return spelled.text == type_text(b, b_);
}

bool Comparer::same_type_head(const DataType& a, const DataType& b) const {
  std::vector<uint32_t> places_a, places_b;
  RenderOut out_a, out_b;
  const RenderContext ctx_a{a_.resolver, a_.source, target_, false};
  const RenderContext ctx_b{b_.resolver, b_.source, target_, false};
  render_data_type_head(a, ctx_a, out_a, places_a);
  render_data_type_head(b, ctx_b, out_b, places_b);
  return out_a.written() == out_b.written() && places_a == places_b;
}

std::string Comparer::type_text(const DataType& type, const Side& side) const {
  RenderOut out;
  const RenderContext ctx{side.resolver, side.source, target_, false};
  render_data_type(type, ctx, out);
  return out.take_text();
}

}  // namespace korvel::tree_compare
