// Per-type walk declarations: the facts about members that reflection alone
// cannot tell the walker.
//
//   KORVEL_UNWALKED(T, "key", ...)      node-bearing members the walk leaves out.
//       Visitors that ask for it still reach the symbols and literals inside
//       them through visit_unwalked_symbol / visit_unwalked_literal.
//   CustomWalk<T>                       a hand-written walk, for the few types
//       whose members are visited out of declaration order.
//
// Keys are JSON keys (no trailing underscore). A key the type does not have is
// a compile error (member_mask, syntax/reflect.h).
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "syntax/reflect.h"

namespace korvel {

template <class R>
struct UnwalkedMembers {
  static constexpr std::array<std::string_view, 0> keys{};
};

template <class T>
struct CustomWalk {
  static constexpr bool declared = false;
};

#define KORVEL_UNWALKED(R, ...)                                                 \
  template <>                                                                   \
  struct UnwalkedMembers<R> {                                                   \
    static constexpr auto keys = std::to_array<std::string_view>({__VA_ARGS__}); \
  };

template <class R>
inline constexpr uint64_t unwalked_mask = member_mask<R, UnwalkedMembers<R>>();

}  // namespace korvel
