// Comparison of data types: by the text the target writes for them, and, for
// the types they hold, as trees.
#include "frontend/api/compare/comparer.h"
#include "frontend/api/compare/equivalences.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/facts/type_words.h"
#include "syntax/render/nodes.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/type_meanings.h"

namespace korvel::tree_compare {
bool is_free_form(const DataType& t) {
  return std::holds_alternative<DataType::Liberal>(t.v) || std::holds_alternative<DataType::UserDefined>(t.v);
}

namespace {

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

// A name, or a built-in type's word, that the side's dialect's engine reads
// as a built-in type stands for that type (compare/equivalences.h).
std::optional<DataType> builtin_type_of(const DataType& t, const Side& side) {
  if (!side.dialect) return std::nullopt;
  if (const auto* modifier = std::get_if<DataType::NumericModifier>(&t.v)) {
    if (std::optional<DataType> meant = builtin_meaning(*side.dialect, *modifier)) return meant;
    return unsigned_integer_meaning(*side.dialect, *modifier);
  }
  const auto* named = std::get_if<DataType::UserDefined>(&t.v);
  if (named == nullptr) return builtin_word_meaning(*side.dialect, t, side.source);
  return builtin_meaning(*side.dialect, *named, side.resolver);
}

// Two types are the same when the printer wrote the source's by a meaning
// row and the target read exactly that text as one type (compare/written.cpp),
// or the target writes both in one text (BLOB and BYTEA as BYTEA,
// TIMESTAMPTZ as TIMESTAMP WITH TIME ZONE) and the types they hold are the
// same. A name, or a word, that a side's engine means a built-in type by
// is one type in the words of two grammars (bigquery reads INT64 as a
// name): compared as that type. A free-form type name and a user-defined one
// print alike but are different trees, so they are compared member by
// member. Each level's own words are compared without the types it holds,
// which are compared as trees: the work is the size of the type, however
// deep.
bool Comparer::same_type(const DataType& a_type, const DataType& b_type) {
  if (b_.written != nullptr && b_.written->holds(MeaningFamily::Type)) [[unlikely]] {
    if (std::optional<bool> written = same_as_written(a_type, b_type)) return *written;
  }
  // two names are compared as names, unless the source's engine reads its
  // name as a built-in type and the target's reads its name as none
  std::optional<DataType> a_meant = builtin_type_of(a_type, a_);
  std::optional<DataType> b_meant = builtin_type_of(b_type, b_);
  // a grammar with no engine behind it (lenient) means its words as the
  // tree they make: mysql's INT UNSIGNED read there as INT UNSIGNED is it
  if (a_meant && !b_meant && b_.dialect && !target_facts(*b_.dialect).has_engine) a_meant.reset();
  // postgres's OID stands as it is for a target of neither kind of integers
  // of its range (type_meanings.h)
  if (a_meant && a_.dialect && b_.dialect && std::holds_alternative<DataType::FixedWidthInt>(a_meant->v) &&
      target_type_facts(*a_.dialect).unsigned_word_wraps && !wrapped_unsigned_written(*a_.dialect, *b_.dialect))
    a_meant.reset();
  // (postgres's OID, written as the target's name of its integer, is that
  // type: duckdb's UINT32; sqlite's INT16, an 8-byte integer, is no name of
  // duckdb's; and a name each engine means one type by, of two words or
  // cases, but of those integers: duckdb's int1 or tinyint read back as
  // sqlite's TINYINT)
  const bool fixed_width = a_meant && std::holds_alternative<DataType::FixedWidthInt>(a_meant->v);
  const bool both_names_meant =
      a_meant && b_meant && std::holds_alternative<DataType::UserDefined>(a_type.v) &&
      ((fixed_width && a_.dialect && target_type_facts(*a_.dialect).unsigned_word_wraps) ||
       (!fixed_width && std::holds_alternative<DataType::UserDefined>(b_type.v)));
  if ((!a_meant && !b_meant) ||
      (a_type.v.index() == b_type.v.index() && (!a_meant || b_meant) && !both_names_meant))
    return same_meant_type(a_type, b_type, a_type, b_type);
  return same_meant_type(a_type, b_type, a_meant ? *a_meant : a_type, b_meant ? *b_meant : b_type);
}

bool Comparer::same_meant_type(const DataType& a_type, const DataType& b_type, const DataType& a, const DataType& b) {
  const bool free_form = is_free_form(a) || is_free_form(b);
  if (a.v.index() != b.v.index()) {
    // one text ends the comparison either way, so it is rendered whole
    if (!free_form && type_text(a, a_) == type_text(b, b_)) return true;
    return differs(span_of(a_type), span_of(b_type), kind_of(a), kind_of(b));
  }
  if (!free_form && !same_type_head(a, b)) return differs(span_of(a_type), span_of(b_type), kind_of(a));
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
