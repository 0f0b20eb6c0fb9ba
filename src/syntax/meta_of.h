// The Meta and the span of any reflected node, found through reflection: the
// `Meta` member of a record, or of the payload an enumeration holds. A node
// without one (a unit variant, a newtype variant, a record without meta) has
// no Meta and its span is UNKNOWN_SPAN.
#pragma once
#include <string_view>
#include <type_traits>

#include "syntax/arena.h"
#include "syntax/reflect.h"
#include "syntax/vocab/span.h"

namespace korvel {

template <class T>
const Meta* meta_of(const T& node) {
  if constexpr (EnumInfo<T>::declared) {
    return EnumInfo<T>::visit(node, [](std::string_view, const auto& payload) -> const Meta* {
      return meta_of(payload);
    });
  } else if constexpr (Reflect<T>::declared) {
    const Meta* found = nullptr;
    Reflect<T>::for_each(node, [&](std::string_view, const auto& member) -> bool {
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, Meta>) found = &member;
      return true;
    });
    return found;
  } else {
    return nullptr;
  }
}

template <class T>
Span span_of(const T& node) {
  const Meta* meta = meta_of(node);
  return meta != nullptr ? meta->span : UNKNOWN_SPAN;
}

}  // namespace korvel
