// The types a reflected type holds, as the walks over the schema go from a
// type to the ones it reaches (schema_dump, the C++ schema-table test): for
// an enumeration with members, the members of every variant's payload; for a
// record, its members. A FlatBox counts as the members of its record, which
// has no place of its own in the schema.
#pragma once
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "syntax/ast/binary_operator.h"
#include "syntax/member_kind.h"
#include "syntax/reflect.h"

namespace korvel {

// The type the schema shows for a member type: the tree holds a binary
// operator as its OperatorCode, which the schema shows as BinaryOperator
// (ast/binary_operator.h, which the units walking the schema include).
template <class M>
struct SchemaTypeOf {
  using type = M;
};
template <>
struct SchemaTypeOf<OperatorCode> {
  using type = BinaryOperator;
};
template <class M>
using schema_type_t = typename SchemaTypeOf<M>::type;

// Calls `f.template operator()<M>()` for the type M of each member of P, in
// declaration order; a unit payload and the uninhabited one hold none.
template <class P, class F>
void for_each_member_type(F& f) {
  if constexpr (Reflect<P>::declared) {
    Reflect<P>::for_each_member([&](std::string_view, auto pm) {
      using M = std::remove_cvref_t<decltype(std::declval<P&>().*pm)>;
      if constexpr (is_flat_box_v<M>) {
        for_each_member_type<wrapped_t<M>>(f);
      } else {
        f.template operator()<schema_type_t<M>>();
      }
      return true;
    });
  }
}

// The same for every type T holds: its variants' payloads' members, or its
// own members.
template <class T, class F>
void for_each_held_type(F&& f) {
  if constexpr (EnumInfo<T>::declared) {
    using V = decltype(T::v);
    [&]<size_t... I>(std::index_sequence<I...>) {
      (for_each_member_type<std::variant_alternative_t<I, V>>(f), ...);
    }(std::make_index_sequence<std::variant_size_v<V>>{});
  } else if constexpr (Reflect<T>::declared) {
    for_each_member_type<T>(f);
  }
}

}  // namespace korvel
