// Comparison of data types: by the text the target writes for them, and, for
// the types they hold, as trees.
#include "frontend/api/compare/comparer.h"
#include "frontend/api/compare/equivalences.h"
#include "syntax/render/cast_targets.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/facts/meanings.h"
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
// built-in type stands for that type (compare/equivalences.h), as does a
// built-in type whose word the engine means as another, by the same list.
std::optional<DataType> meaning_of(const DataType& t, const Side& side) {
  if (!side.dialect) return std::nullopt;
  if (const auto* modifier = std::get_if<DataType::NumericModifier>(&t.v)) {
    if (std::optional<DataType> meant = builtin_meaning(*side.dialect, *modifier)) return meant;
    return unsigned_integer_meaning(*side.dialect, *modifier);
  }
  const auto* named = std::get_if<DataType::UserDefined>(&t.v);
  if (named == nullptr) return builtin_word_meaning(*side.dialect, t, side.source);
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

// The comparison's part of each meaning row (syntax/render/facts/meanings.h):
// nothing where the row says nothing of the two types, else whether they
// are one (a difference is recorded).
struct TypeMeaningComparison {
#define KORVEL_TYPE_MEANING_COMPARISON_(name, ...) \
  static std::optional<bool> name(const DataType& a, const DataType& b, Comparer& c);
  KORVEL_TYPE_MEANINGS(KORVEL_TYPE_MEANING_COMPARISON_)
#undef KORVEL_TYPE_MEANING_COMPARISON_
  // The first verdict of the rows asked at `asked`, in their order.
  static std::optional<bool> asked(MeaningAsked asked, const DataType& a, const DataType& b, Comparer& c);
};

namespace {

using TypeMeaningComparisonPart = std::optional<bool> (*)(const DataType&, const DataType&, Comparer&);
constexpr const auto& TYPE_MEANING_COMPARISONS =
    TypeMeaningParts<TypeMeaningComparison, TypeMeaningComparisonPart>::parts;

// The types the two sides' engines mean by `a` and `b` (the built-in type of
// a name, BuiltinName), where either is compared as that: two names are
// compared as names, unless the source's engine reads its name as a
// built-in type and the target's reads its name as none (TINYINT is a type
// in duckdb and no type in postgres).
struct MeantTypes {
  std::optional<DataType> a, b;
};
MeantTypes meant_types(const DataType& a, const DataType& b, const Side& a_side, const Side& b_side) {
  MeantTypes meant{meaning_of(a, a_side), meaning_of(b, b_side)};
  if (a.v.index() == b.v.index() && (!meant.a || meant.b)) return {};
  return meant;
}

bool cross_dialect(const Side& a, const Side& b) { return a.dialect && b.dialect && *a.dialect != *b.dialect; }

// Two character types of two dialects between which `fact` holds, both null
// where the types or dialects are not such.
struct CharacterPair {
  const DataType::Character* source = nullptr;
  const DataType::Character* target = nullptr;
};
CharacterPair character_pair(const DataType& a, const DataType& b, const Side& a_side, const Side& b_side,
                             bool (*fact)(Dialect, Dialect)) {
  const auto* source = std::get_if<DataType::Character>(&a.v);
  const auto* target = std::get_if<DataType::Character>(&b.v);
  if (source == nullptr || target == nullptr || !cross_dialect(a_side, b_side) || !fact(*a_side.dialect, *b_side.dialect))
    return {};
  return {source, target};
}

}  // namespace

std::optional<bool> TypeMeaningComparison::asked(MeaningAsked asked, const DataType& a, const DataType& b,
                                                 Comparer& c) {
  for (size_t i = 0; i < TYPE_MEANING_COUNT; ++i) {
    if (TYPE_MEANINGS[i].asked != asked) continue;
    if (std::optional<bool> same = TYPE_MEANING_COMPARISONS[i](a, b, c)) return same;
  }
  return std::nullopt;
}

// mysql's cast to a bare CHAR or NCHAR and the target's to VARCHAR
std::optional<bool> TypeMeaningComparison::CharAsVarchar(const DataType& a, const DataType& b, Comparer& c) {
  const auto [chars, varchar] = character_pair(a, b, c.a_, c.b_, cast_to_char_takes_varchar);
  if (chars == nullptr) return std::nullopt;
  if (!chars->size && !chars->charset && !varchar->size && !varchar->charset && cast_char_word(chars->spelling) &&
      varchar->spelling == CharacterSpelling::Varchar)
    return true;
  return std::nullopt;
}

// duckdb's and sqlite's cast to a length, which keeps the whole string, and
// the target's to a string of any length
std::optional<bool> TypeMeaningComparison::WholeString(const DataType& a, const DataType& b, Comparer& c) {
  const auto [chars, varchar] = character_pair(a, b, c.a_, c.b_, cast_keeps_whole_string);
  if (chars == nullptr) return std::nullopt;
  if (character_type_cuts(*chars) && !varchar->size && !varchar->charset &&
      (varchar->spelling == CharacterSpelling::Varchar ||
       (restricted_cast_targets(*c.b_.dialect) &&
        (varchar->spelling == CharacterSpelling::Char || varchar->spelling == CharacterSpelling::Character))))
    return true;
  return std::nullopt;
}

// a cast to BINARY or VARBINARY without a length and the target's to BLOB
// (TargetTypeFacts::binary_word_is_numeric)
std::optional<bool> TypeMeaningComparison::BytesAsBlob(const DataType& a, const DataType& b, Comparer& c) {
  const auto* bytes = std::get_if<DataType::Binary>(&a.v);
  if (bytes == nullptr || bytes->size || !cross_dialect(c.a_, c.b_) ||
      !target_type_facts(*c.b_.dialect).binary_word_is_numeric || !target_facts(*c.a_.dialect).has_engine)
    return std::nullopt;
  // the target's grammar reads BLOB as a name its engine means the type by
  const std::optional<DataType> meant = meaning_of(b, c.b_);
  const auto* blob = std::get_if<DataType::Blob>(meant ? &meant->v : &b.v);
  if (blob == nullptr || blob->spelling != BlobSpelling::Blob) return std::nullopt;
  return true;
}

// A cast's type that the target names in its own cast-target words
// (same_cast_target), asked where the types' own words differ.
std::optional<bool> TypeMeaningComparison::CastTargetWords(const DataType& a, const DataType& b, Comparer& c) {
  if (c.same_cast_target(a, b)) return true;
  return std::nullopt;
}

// a DECIMAL without a precision and the source engine's default written out
std::optional<bool> TypeMeaningComparison::DecimalDefault(const DataType& a, const DataType& b, Comparer& c) {
  const auto* bare = std::get_if<DataType::Decimal>(&a.v);
  const auto* written = std::get_if<DataType::Decimal>(&b.v);
  if (bare == nullptr || written == nullptr || bare->precision || !written->precision || !cross_dialect(c.a_, c.b_))
    return std::nullopt;
  const std::optional<korvel::DecimalDefault> meant = target_type_facts(*c.a_.dialect).default_decimal;
  if (meant && !meant->unbounded && *written->precision == meant->precision &&
      written->scale.value_or(0) == meant->scale)
    return true;
  return std::nullopt;
}

// two floating-point types of known widths: one where the widths are
std::optional<bool> TypeMeaningComparison::FloatWidth(const DataType& a, const DataType& b, Comparer& c) {
  if (!c.a_.dialect || !c.b_.dialect) return std::nullopt;
  const std::optional<uint8_t> a_width = float_width(*c.a_.dialect, a);
  if (!a_width) return std::nullopt;
  const std::optional<uint8_t> b_width = float_width(*c.b_.dialect, b);
  if (!b_width) return std::nullopt;
  if (same_float_width(*a_width, *b_width, *c.b_.dialect)) return true;
  return c.differs(span_of(a), span_of(b), Comparer::kind_of(a),
                   "a float of " + std::to_string(*b_width) + " bytes, not " + std::to_string(*a_width));
}

// TIME(6) and the target's TIME, whose time types hold microseconds
std::optional<bool> TypeMeaningComparison::TimeOfMicroseconds(const DataType& a, const DataType& b, Comparer& c) {
  if (!cross_dialect(c.a_, c.b_) || !target_type_facts(*c.b_.dialect).time_takes_no_precision ||
      a.v.index() != b.v.index())
    return std::nullopt;
  DataType plain = a;
  std::optional<uint32_t>* precision = nullptr;
  bool b_has_precision = true;
  if (auto* t = std::get_if<DataType::Time>(&plain.v)) {
    precision = &t->precision;
    b_has_precision = std::get<DataType::Time>(b.v).precision.has_value();
  } else if (auto* ts = std::get_if<DataType::Timestamp>(&plain.v)) {
    precision = &ts->precision;
    b_has_precision = std::get<DataType::Timestamp>(b.v).precision.has_value();
  }
  const bool dropped = precision != nullptr && *precision == 6u && !b_has_precision;
  if (dropped) precision->reset();
  if (!dropped) return std::nullopt;
  return c.same(plain, b);
}

// an integer type the target has not (`Narrow`), or a name meaning one, and
// the target's `Wide` of the same display width, where `fact` says the target
// writes it so
template <class Narrow, class Wide>
std::optional<bool> same_widened_integer(const DataType& a_type, const DataType& b_type, const Side& a_side,
                                         const Side& b_side, bool TargetTypeFacts::*fact) {
  if (!cross_dialect(a_side, b_side) || !(target_type_facts(*b_side.dialect).*fact)) return std::nullopt;
  const MeantTypes meant = meant_types(a_type, b_type, a_side, b_side);
  const auto* narrow = std::get_if<Narrow>(&(meant.a ? *meant.a : a_type).v);
  const auto* wide = std::get_if<Wide>(&(meant.b ? *meant.b : b_type).v);
  if (narrow != nullptr && wide != nullptr && narrow->display_width == wide->display_width) return true;
  return std::nullopt;
}

// a TINYINT, or a name meaning one, and the target's SMALLINT
std::optional<bool> TypeMeaningComparison::TinyintAsSmallint(const DataType& a_type, const DataType& b_type,
                                                             Comparer& c) {
  return same_widened_integer<DataType::TinyInt, DataType::SmallInt>(a_type, b_type, c.a_, c.b_,
                                                                     &TargetTypeFacts::tinyint_as_smallint);
}

// a MEDIUMINT, or a name meaning one, and the target's INTEGER
std::optional<bool> TypeMeaningComparison::MediumintAsInteger(const DataType& a_type, const DataType& b_type,
                                                              Comparer& c) {
  return same_widened_integer<DataType::MediumInt, DataType::Integer>(a_type, b_type, c.a_, c.b_,
                                                                      &TargetTypeFacts::mediumint_as_integer);
}

// a name mssql's engine reads as a built-in type and the target's type of
// the same values
std::optional<bool> TypeMeaningComparison::MssqlBuiltin(const DataType& a, const DataType& b, Comparer& c) {
  const auto* named = std::get_if<DataType::UserDefined>(&a.v);
  if (named == nullptr || !cross_dialect(c.a_, c.b_)) return std::nullopt;
  const std::optional<MssqlTypeMeaning> meant =
      mssql_type_meaning(*c.a_.dialect, *named, c.a_.resolver, c.a_.source, *c.b_.dialect);
  if (!meant || !meant->type) return std::nullopt;
  return c.same_meant_type(a, b, *meant->type, b);
}

// a mysql type the target has no type of is refused, never written in
// other words: nothing to take as one
std::optional<bool> TypeMeaningComparison::MysqlBuiltin(const DataType&, const DataType&, Comparer&) {
  return std::nullopt;
}

// an integer of a fixed width, or a name meaning one, and the target's type
// that holds its range
std::optional<bool> TypeMeaningComparison::IntegerOfRange(const DataType& a_type, const DataType& b_type,
                                                          Comparer& c) {
  if (!cross_dialect(c.a_, c.b_) || !fixed_width_integer_held(*c.a_.dialect, *c.b_.dialect)) return std::nullopt;
  const MeantTypes meant = meant_types(a_type, b_type, c.a_, c.b_);
  const auto* fixed = std::get_if<DataType::FixedWidthInt>(&(meant.a ? *meant.a : a_type).v);
  if (fixed == nullptr) return std::nullopt;
  const std::optional<DataType> holding = integer_type_holding(*c.b_.dialect, *fixed);
  if (!holding || holding->v.index() != b_type.v.index()) return std::nullopt;
  if (c.type_text(*holding, c.b_) == c.type_text(b_type, c.b_)) return true;
  return std::nullopt;
}

// a name (or SIGNED alone) that a side's engine means a built-in type by,
// compared as that type
std::optional<bool> TypeMeaningComparison::BuiltinName(const DataType& a_type, const DataType& b_type, Comparer& c) {
  const MeantTypes meant = meant_types(a_type, b_type, c.a_, c.b_);
  if (!meant.a && !meant.b) return std::nullopt;
  return c.same_meant_type(a_type, b_type, meant.a ? *meant.a : a_type, meant.b ? *meant.b : b_type);
}

// Two types are the same when a meaning row takes them as one, or the target
// writes both in one text (BLOB and BYTEA as BYTEA, TIMESTAMPTZ as TIMESTAMP
// WITH TIME ZONE) and the types they hold are the same. A free-form type
// name and a user-defined one print alike but are different trees, so they
// are compared member by member. Each level's own words are compared
// without the types it holds, which are compared as trees: the work is the
// size of the type, however deep.
bool Comparer::same_type(const DataType& a_type, const DataType& b_type) {
  if (std::optional<bool> same = TypeMeaningComparison::asked(MeaningAsked::First, a_type, b_type, *this))
    return *same;
  return same_meant_type(a_type, b_type, a_type, b_type);
}

bool Comparer::same_meant_type(const DataType& a_type, const DataType& b_type, const DataType& a, const DataType& b) {
  const bool free_form = is_free_form(a) || is_free_form(b);
  if (a.v.index() != b.v.index()) {
    // one text ends the comparison either way, so it is rendered whole
    if (!free_form && type_text(a, a_) == type_text(b, b_)) return true;
    if (std::optional<bool> same = TypeMeaningComparison::asked(MeaningAsked::Fallback, a_type, b_type, *this))
      return *same;
    return differs(span_of(a_type), span_of(b_type), kind_of(a), kind_of(b));
  }
  if (!free_form && !same_type_head(a, b))
  {
    if (std::optional<bool> same = TypeMeaningComparison::asked(MeaningAsked::Fallback, a_type, b_type, *this))
      return *same;
    return differs(span_of(a_type), span_of(b_type), kind_of(a));
  }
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
