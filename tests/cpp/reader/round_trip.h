// The round-trip test's tree generator (test_round_trip.cpp). Its part over
// the types of each type unit (ast/type_units.h) is instantiated in its own
// unit, written when the build is configured (cmake/generated_units.cmake;
// the statement variants' in test_round_trip.cpp). A unit marks the roots
// it meets (type_unit_root.h) and declares their generators,
// KORVEL_ROUND_TRIP_DECLARE_ROOT over each, and includes the headers of its
// types itself: this header names no statement.
#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "syntax/arena.h"
#include "syntax/ast/core.h"
#include "syntax/ast/type_unit_root.h"
#include "syntax/member_kind.h"
#include "syntax/vocab/operator_code.h"

namespace korvel {
struct AlterColumnTarget;
}  // namespace korvel

namespace korvel::round_trip {

class Generator;

// Declares the generator of one root of a unit, in the units that meet it:
// a value in place, and values in the arena (a box or a list of a root is
// made in the root's own unit, where its type is complete).
#define KORVEL_ROUND_TRIP_DECLARE_ROOT(a, T)       \
  void fill_type(Generator& g, T& out, int depth); \
  T* fill_new(Generator& g, const T*, uint32_t n, int depth);
// Defines the generator of one root of a unit.
#define KORVEL_ROUND_TRIP_DEFINE_ROOT(a, T)                                          \
  void fill_type(Generator& g, T& out, int depth) { g.fill_inline(out, depth); } \
  T* fill_new(Generator& g, const T*, uint32_t n, int depth) { return g.new_filled_inline<T>(n, depth); }

// A binary operator's code, filled as one of the operator rows' values (in
// test_round_trip.cpp, so that a new operator row leaves the units alone).
void fill_operator(Generator& g, OperatorCode& out, int depth);

// Builds pseudo-random trees: `depth` bounds the nesting; below it lists are
// empty, optional values absent and enumerations take their first variant.
class Generator {
 public:
  Generator(Arena& arena, uint64_t seed) : arena_(arena), state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  bool overflowed() const { return overflowed_; }

  // A type of another unit (type_units.h) is filled there.
  template <class T>
  void fill(T& out, int depth) {
    if constexpr (is_type_unit_root_v<T>) {
      fill_type(*this, out, depth);
    } else {
      fill_inline(out, depth);
    }
  }

  // n values of T in the arena, each filled to `depth`.
  template <class T>
  T* new_filled(uint32_t n, int depth) {
    if constexpr (is_type_unit_root_v<T>) {
      return fill_new(*this, static_cast<const T*>(nullptr), n, depth);
    } else {
      return new_filled_inline<T>(n, depth);
    }
  }
  template <class T>
  T* new_filled_inline(uint32_t n, int depth) {
    T* items = arena_.allocate_array<T>(n);
    for (uint32_t i = 0; i < n; ++i) {
      ::new (&items[i]) T{};
      fill(items[i], depth);
    }
    return items;
  }

  template <class T>
  void fill_inline(T& out, int depth) {
    if (depth < -60) {  // a required recursion that never ends: report, do not hang
      overflowed_ = true;
      return;
    }
    if constexpr (std::is_same_v<T, bool>) {
      out = next() & 1;
    } else if constexpr (std::is_same_v<T, NodeId> || std::is_same_v<T, Symbol>) {
      static constexpr uint32_t values[] = {1, 894, 895, 4294967295u};
      out.value = values[next() % 4];
    } else if constexpr (std::is_integral_v<T>) {
      static constexpr int64_t values[] = {0, 1, 42, 127};
      out = static_cast<T>(values[next() % 4]);
      if constexpr (std::is_unsigned_v<T>) {
        if (next() % 4 == 0) out = std::numeric_limits<T>::max();
      } else {
        if (next() % 4 == 0) out = std::numeric_limits<T>::min();
      }
    } else if constexpr (std::is_same_v<T, Str>) {
      static constexpr std::string_view texts[] = {"", "a", "say \"hi\"\\\n\t\x01", "caf\xC3\xA9 \xF0\x9F\x98\x80"};
      out = copy_str(arena_, texts[next() % 4]);
    } else if constexpr (is_optional_v<T>) {
      if (depth <= 0 || next() % 3 == 0) {
        out.reset();
      } else if constexpr (is_packed_optional_v<T>) {
        typename T::value_type v{};  // filled by value
        fill(v, depth - 1);
        out.emplace(v);
      } else {
        fill(out.emplace(), depth - 1);
      }
    } else if constexpr (is_box_v<T> || is_opt_box_v<T>) {  // a FlatBox is a Box here
      using V = wrapped_t<T>;
      if (is_opt_box_v<T> && (depth <= 0 || next() % 3 == 0)) {
        out.ptr = nullptr;
        return;
      }
      out.ptr = new_filled<V>(1, depth - 1);
    } else if constexpr (is_list_v<T> || is_opt_list_v<T>) {  // NameParts is a list of identifiers
      using V = wrapped_t<T>;
      if constexpr (is_opt_list_v<T>) {
        if (next() % 3 == 0) {
          out = OptList<V>{};
          return;
        }
      }
      uint32_t n = depth > 0 ? static_cast<uint32_t>(next() % 3) : 0;
      // a name has a part at least: the reader refuses one without
      if constexpr (std::is_same_v<T, NameParts>) n = n == 0 ? 1 : n;
      out = List<V>{new_filled<V>(n, depth - 1), n};
    } else if constexpr (std::is_same_v<T, OperatorCode>) {
      fill_operator(*this, out, depth);
    } else if constexpr (UnitInfo<T>::declared) {
      out = static_cast<T>(next() % UnitInfo<T>::count);
    } else if constexpr (EnumInfo<T>::declared) {
      fill_enum(out, depth, std::make_index_sequence<EnumInfo<T>::count>{});
    } else if constexpr (Reflect<T>::declared) {
      Reflect<T>::for_each(out, [&](std::string_view, auto& m) {
        fill(m, depth - 1);
        return true;
      });
      if constexpr (std::is_same_v<T, AlterColumnTarget>) {  // a column path is a name, of one part or more
        while (out.parts.empty()) fill(out.parts, 1);
      }
    } else {
      static_assert(sizeof(T) == 0, "no generator for this type");
    }
  }

 private:
  template <class E, size_t... I>
  void fill_enum(E& out, int depth, std::index_sequence<I...>) {
    constexpr size_t n = sizeof...(I);
    size_t pick = depth > 0 ? next() % n : 0;
    // the uninhabited `Other` can never be built: take the next variant
    bool done = false;
    for (size_t k = 0; k < n && !done; ++k) {
      size_t i = (pick + k) % n;
      ((i == I ? (done = emplace_at<E, I>(out, depth)) : false), ...);
    }
  }

  template <class E, size_t I>
  bool emplace_at(E& out, int depth) {
    using P = std::variant_alternative_t<I, decltype(E::v)>;
    if constexpr (payload_shape<P>() == Shape::Uninhabited) {
      return false;
    } else {
      P& p = out.v.template emplace<I>();
      if constexpr (payload_shape<P>() != Shape::Unit) {
        Reflect<P>::for_each(p, [&](std::string_view, auto& m) {
          fill(m, depth - 1);
          return true;
        });
      }
      return true;
    }
  }

  Arena& arena_;
  uint64_t state_;
  bool overflowed_ = false;
};

}  // namespace korvel::round_trip
