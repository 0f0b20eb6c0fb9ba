// Whether a type is the root of a type unit (ast/type_units.h): a walk over
// the tree's types reaches it through a function its unit defines (declared
// for every root by the walk's own header), not through an instantiation of
// its own. Apart from the units' lists, which reach the statement rows, so
// that a unit written for one list (cmake/generated_units.cmake) can mark
// the roots it meets itself, KORVEL_TYPE_UNIT_ROOT over each, and compile
// again only when they change.
#pragma once

#include <type_traits>

namespace korvel {

template <class T>
struct TypeUnitRoot : std::false_type {};
// Marks T a root: X(a, T) of a type unit's list, in namespace korvel.
#define KORVEL_TYPE_UNIT_ROOT(a, T) \
  template <>                       \
  struct TypeUnitRoot<T> : std::true_type {};
template <class T>
inline constexpr bool is_type_unit_root_v = TypeUnitRoot<T>::value;

}  // namespace korvel
