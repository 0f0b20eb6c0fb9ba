// What a member of a tree type is, as the generic algorithms (JSON writer and
// reader, walker, schema_dump) tell the kinds apart: one of the vocabulary
// wrappers (optional, packed optional, Box, OptBox, List, OptList) around an
// inner type, or a value: a plain value (flags, numbers, text, ids), a
// Symbol, a record, an enumeration with members or a unit enumeration.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "syntax/arena.h"
#include "syntax/ast/fwd.h"
#include "syntax/packed_optional.h"
#include "syntax/reflect.h"
#include "syntax/vocab/operator_code.h"

namespace korvel {

enum class MemberKind : uint8_t { Value, Optional, Box, OptBox, List, OptList };

// The spelling of each wrapper, by kind (schema_dump prints it).
inline constexpr std::string_view MEMBER_KIND_NAMES[] = {"", "optional", "Box", "OptBox", "List", "OptList"};

template <MemberKind K, class U>
struct WrapperKind {
  static constexpr MemberKind kind = K;
  static constexpr std::string_view name = MEMBER_KIND_NAMES[static_cast<uint8_t>(K)];
  using inner = U;
};

// The wrapper a member type is, its spelling and the type it wraps.
template <class T>
struct MemberKindOf : WrapperKind<MemberKind::Value, void> {};
template <class U>
struct MemberKindOf<std::optional<U>> : WrapperKind<MemberKind::Optional, U> {};
// A packed optional is an optional like any other; only its storage differs
// (packed_optional.h): where an algorithm fills one, it fills a value and
// stores it, since no reference reaches into the packed storage.
template <class U>
struct MemberKindOf<PackedOptional<U>> : WrapperKind<MemberKind::Optional, U> {};
template <class U>
struct MemberKindOf<Box<U>> : WrapperKind<MemberKind::Box, U> {};
template <class U>
struct MemberKindOf<OptBox<U>> : WrapperKind<MemberKind::OptBox, U> {};
template <class U>
struct MemberKindOf<List<U>> : WrapperKind<MemberKind::List, U> {};
template <class U>
struct MemberKindOf<OptList<U>> : WrapperKind<MemberKind::OptList, U> {};
// A record held flat is a Box of the record to everything but the places
// that show the document's shape (is_flat_box_v).
template <class U>
struct MemberKindOf<FlatBox<U>> : WrapperKind<MemberKind::Box, U> {};
// A name's parts are a list of identifiers wherever the tree is written, read
// or walked; only their storage differs (ast/core.h).
template <>
struct MemberKindOf<NameParts> : WrapperKind<MemberKind::List, Ident> {};

template <class T>
inline constexpr MemberKind member_kind_v = MemberKindOf<T>::kind;
// The type a wrapper holds; void for a value.
template <class T>
using wrapped_t = typename MemberKindOf<T>::inner;

template <class T>
inline constexpr bool is_wrapper_v = member_kind_v<T> != MemberKind::Value;
template <class T>
inline constexpr bool is_optional_v = member_kind_v<T> == MemberKind::Optional;
template <class T>
inline constexpr bool is_box_v = member_kind_v<T> == MemberKind::Box;
template <class T>
inline constexpr bool is_opt_box_v = member_kind_v<T> == MemberKind::OptBox;
template <class T>
inline constexpr bool is_list_v = member_kind_v<T> == MemberKind::List;
template <class T>
inline constexpr bool is_opt_list_v = member_kind_v<T> == MemberKind::OptList;
// A member that may be absent: JSON null, and a key the reader may miss.
template <class T>
inline constexpr bool is_nullable_v = is_optional_v<T> || is_opt_box_v<T> || is_opt_list_v<T>;

template <class T>
inline constexpr bool is_flat_box_v = false;
template <class U>
inline constexpr bool is_flat_box_v<FlatBox<U>> = true;

// The place of T's member `index` (in reflection order) among its members in
// the JSON form, where a FlatBox counts as the members of its record; with
// `index` past the last member, how many members T has in that form. A
// record held flat holds no Meta and no FlatBox.
template <class T>
consteval uint32_t written_index(int index) {
  uint32_t n = 0;
  int i = 0;
  Reflect<T>::for_each_member([&](std::string_view, auto pm) {
    if (i++ == index) return false;
    using M = std::remove_cvref_t<decltype(std::declval<T&>().*pm)>;
    if constexpr (is_flat_box_v<M>) {
      using R = wrapped_t<M>;
      static_assert(Reflect<R>::declared && Reflect<R>::shape == Shape::Struct, "a FlatBox holds a record");
      static_assert(written_index<R>(Reflect<R>::count) == Reflect<R>::count, "a record held flat holds no FlatBox");
      n += Reflect<R>::count;
    } else {
      ++n;
    }
    return true;
  });
  return n;
}
template <class T>
inline constexpr uint32_t written_count_v = written_index<T>(Reflect<T>::count);

template <class T>
inline constexpr bool is_symbol_v = std::is_same_v<T, Symbol>;
// A value that holds no node: flags, numbers, spellings, text, ids, spans,
// binary operators (the tree holds an operator's code and spelling byte).
template <class T>
inline constexpr bool is_plain_value_v = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, Str> ||
                                         std::is_same_v<T, NodeId> || std::is_same_v<T, Span> ||
                                         std::is_same_v<T, Meta> || std::is_same_v<T, OperatorCode>;
// A reflected struct written as an object of named members.
template <class T>
inline constexpr bool is_record_v = Reflect<T>::declared && Reflect<T>::shape == Shape::Struct;
// A standalone transparent wrapper, written exactly as its one member.
template <class T>
inline constexpr bool is_newtype_v = Reflect<T>::declared && Reflect<T>::shape == Shape::Newtype;
// Any type with a reflection line of its own.
template <class T>
inline constexpr bool is_reflected_type_v = Reflect<T>::declared || EnumInfo<T>::declared || UnitInfo<T>::declared;

// For static_assert in the last branch of an `if constexpr` chain.
template <class T>
inline constexpr bool dependent_false_v = false;

}  // namespace korvel
