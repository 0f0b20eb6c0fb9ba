// The round-trip test's tree generator (test_round_trip.cpp). Its part over
// the statement groups' types is instantiated in round_trip_statements.cpp,
// the rest in test_round_trip.cpp (the units of type_units.h).
#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "syntax/arena.h"
#include "syntax/ast/all_types.h"
#include "syntax/ast/type_units.h"
#include "syntax/member_kind.h"
#include "syntax/ast/binary_operator.h"

namespace korvel::round_trip {

class Generator;

#define KORVEL_ROUND_TRIP_DECLARE_ROOT_(a, T) void fill_type(Generator& g, T& out, int depth);
KORVEL_TYPE_UNITS(KORVEL_ROUND_TRIP_DECLARE_ROOT_, _)
#undef KORVEL_ROUND_TRIP_DECLARE_ROOT_
// Defines the generator of one root of a unit.
#define KORVEL_ROUND_TRIP_DEFINE_ROOT(a, T) \
  void fill_type(Generator& g, T& out, int depth) { g.fill_inline(out, depth); }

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
      V* p = ::new (arena_.allocate(sizeof(V), alignof(V))) V{};
      fill(*p, depth - 1);
      out.ptr = p;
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
      V* items = arena_.allocate_array<V>(n);
      for (uint32_t i = 0; i < n; ++i) {
        ::new (&items[i]) V{};
        fill(items[i], depth - 1);
      }
      out = List<V>{items, n};
    } else if constexpr (std::is_same_v<T, OperatorCode>) {
      BinaryOperator op{};
      fill(op, depth);
      out = op;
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
