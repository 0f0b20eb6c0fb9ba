// `match(v, lambdas...)`: a dispatch over every alternative of a variant whose
// completeness the compiler checks. A case left out is a compile error, so a
// new variant fails to build instead of failing at run time, which is what a
// `get_if` chain ending in `std::get` would do.
//
//   return match(table_version.v,
//       [&](const TableVersion::VersionAsOf& x) { ... },
//       [&](const auto& x) { ... });   // a generic lambda covers the rest
#pragma once

#include <utility>
#include <variant>

namespace korvel {

template <class... F>
struct Overload : F... {
  using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

template <class V, class... F>
decltype(auto) match(V&& v, F&&... f) {
  return std::visit(Overload{std::forward<F>(f)...}, std::forward<V>(v));
}

}  // namespace korvel
