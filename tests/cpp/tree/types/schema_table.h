// The writer's schema table (test_schema_table.cpp): the value builder,
// the text a value must be written as, and the walk over every type. The
// walk over the types of each type unit (ast/type_units.h) is instantiated
// in its own unit, written when the build is configured
// (cmake/generated_units.cmake; the statement variants' in test_schema_table.cpp).
// A unit marks the roots it meets (type_unit_root.h) and declares their
// checks, KORVEL_SCHEMA_TABLE_DECLARE_ROOT over each, and includes the
// headers of its types itself: this header names no statement.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "syntax/arena.h"
#include "syntax/ast/binary_operator.h"
#include "syntax/ast/type_unit_root.h"
#include "syntax/held_types.h"
#include "syntax/json/writer.h"
#include "syntax/member_kind.h"

namespace korvel::schema_table {

class SchemaTable;
class Builder;
// The tag of the texts a unit writes for its roots, so that the templates
// below find them by their argument when the unit declares them after this
// header.
struct RootText {};

// Declares the check of one root of a unit, in the units that meet it.
#define KORVEL_SCHEMA_TABLE_DECLARE_ROOT(a, T)                        \
  void check_type(SchemaTable& table, const T*);                      \
  T* build_minimal(Builder& b, const T*);                             \
  std::string expected_of(RootText, const T& v);                      \
  std::string expected_list_of(RootText, const T* items, uint32_t n);
// Defines the check of one root of a unit.
#define KORVEL_SCHEMA_TABLE_DEFINE_ROOT(a, T)                                                               \
  void check_type(SchemaTable& table, const T*) { table.type_inline<T>(); }                                 \
  T* build_minimal(Builder& b, const T*) { return b.in_arena_inline<T>(); }                                 \
  std::string expected_of(RootText, const T& v) { return expected_inline(v); }                              \
  std::string expected_list_of(RootText, const T* items, uint32_t n) { return list_text_inline(items, n); }

template <class T>
std::string written(const T& v) {
  JsonOut out;
  if (!write_value(out, v)) return "<write failed>";
  return out.take();
}

inline std::string in_quotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

template <class P, class T>
using member_t = std::remove_cvref_t<decltype(std::declval<T&>().*std::declval<P>())>;

// Whether a payload holds a Box that must point somewhere.
template <class P>
constexpr bool holds_box() {
  bool any = false;
  if constexpr (Reflect<P>::declared) Reflect<P>::for_each_member([&](std::string_view, auto pm) {
    using M = member_t<decltype(pm), P>;
    if constexpr (is_box_v<M>) any = true;
    return true;
  });
  return any;
}

class Builder {
 public:
  explicit Builder(Arena& a) : a_(a) {}

  // The smallest value of T: wrappers absent or empty, the first value of an
  // enumeration, for an enumeration with payloads the first inhabited
  // variant that holds no Box (else the first inhabited one).
  template <class T>
  T minimal() {
    if constexpr (is_type_unit_root_v<T>) {
      return *in_arena<T>();
    } else {
      return minimal_inline<T>();
    }
  }
  // The same in the arena: a root's own unit builds it, so that a box or a
  // list of a root needs no complete type where it is held.
  template <class T>
  T* in_arena() {
    if constexpr (is_type_unit_root_v<T>) {
      return build_minimal(*this, static_cast<const T*>(nullptr));
    } else {
      return in_arena_inline<T>();
    }
  }
  template <class T>
  T* in_arena_inline() {
    return box<T>(a_, minimal_inline<T>()).ptr;
  }
  template <class T>
  T minimal_inline() {
    if (++depth_ > 64) ADD_FAILURE() << "building a value does not end";
    T v = make_minimal<T>();
    --depth_;
    return v;
  }

  // A record whose own members are all present: optional values, lists of
  // one element, present OptLists and OptBoxes, true flags, last unit values.
  template <class T>
  T filled() {
    T v{};
    Reflect<T>::for_each_member([&](std::string_view, auto pm) {
      using M = member_t<decltype(pm), T>;
      v.*pm = present<M>();
      return true;
    });
    return v;
  }

  Meta meta() {
    ++next_;
    return Meta{Span{next_ * 10, next_ * 10 + 3}, NodeId{next_}};
  }

 private:
  template <class M>
  M present() {
    if constexpr (is_flat_box_v<M>) {
      return box<wrapped_t<M>>(a_, filled<wrapped_t<M>>());
    } else if constexpr (std::is_same_v<M, bool>) {
      return true;
    } else if constexpr (is_optional_v<M>) {
      return M{minimal<typename M::value_type>()};
    } else if constexpr (is_opt_box_v<M>) {
      return OptBox<wrapped_t<M>>(in_arena<wrapped_t<M>>());
    } else if constexpr (is_list_v<M> || is_opt_list_v<M>) {
      return M(List<wrapped_t<M>>{in_arena<wrapped_t<M>>(), 1});
    } else if constexpr (UnitInfo<M>::declared) {
      return static_cast<M>(UnitInfo<M>::count - 1);
    } else {
      return minimal<M>();
    }
  }

  template <class T>
  T make_minimal() {
    if constexpr (std::is_same_v<T, Meta>) {
      return meta();
    } else if constexpr (is_box_v<T>) {
      return Box<wrapped_t<T>>{in_arena<wrapped_t<T>>()};
    } else if constexpr (is_wrapper_v<T> || std::is_arithmetic_v<T> || is_symbol_v<T> ||
                         std::is_same_v<T, NodeId> || std::is_same_v<T, Str>) {
      return T{};
    } else if constexpr (UnitInfo<T>::declared) {
      return static_cast<T>(0);
    } else if constexpr (EnumInfo<T>::declared) {
      using V = decltype(T::v);
      T out{};
      bool done = false;
      auto pick = [&]<size_t... I>(bool leaves_only, std::index_sequence<I...>) {
        (
            [&] {
              using P = std::variant_alternative_t<I, V>;
              if constexpr (payload_shape<P>() != Shape::Uninhabited) {
                if (!done && (!leaves_only || !holds_box<P>())) {
                  out.v.template emplace<I>(minimal<P>());
                  done = true;
                }
              }
            }(),
            ...);
      };
      pick(true, std::make_index_sequence<std::variant_size_v<V>>{});
      if (!done) pick(false, std::make_index_sequence<std::variant_size_v<V>>{});
      return out;
    } else if constexpr (!Reflect<T>::declared) {
      return T{};  // a payload without members
    } else {
      T v{};
      Reflect<T>::for_each_member([&](std::string_view, auto pm) {
        using M = member_t<decltype(pm), T>;
        v.*pm = minimal<M>();
        return true;
      });
      return v;
    }
  }

  Arena& a_;
  int depth_ = 0;
  uint32_t next_ = 0;
};

// The text a value must be written as, from its reflection.
template <class T>
std::string expected(const T& v);
template <class T>
std::string expected_inline(const T& v);

// `"key":value` of each member; a record held flat gives its members in
// the place of its box.
template <class T>
void add_members_text(std::string& out, bool& first, const T& v) {
  Reflect<T>::for_each(v, [&](std::string_view key, const auto& m) {
    if constexpr (is_flat_box_v<std::remove_cvref_t<decltype(m)>>) {
      add_members_text(out, first, *m.ptr);
    } else {
      out += (first ? "" : ",") + in_quotes(key) + ":" + expected(m);
      first = false;
    }
    return true;
  });
}

template <class T>
std::string members_text(const T& v) {
  std::string out = "{";
  bool first = true;
  add_members_text(out, first, v);
  return out + "}";
}

template <class T>
std::string values_text(const T& v) {
  std::string out;
  bool first = true;
  Reflect<T>::for_each(v, [&](std::string_view, const auto& m) {
    out += (first ? "" : ",") + expected(m);
    first = false;
    return true;
  });
  return out;
}

template <class T>
std::string list_text_inline(const T* items, uint32_t n);

// A list of a root is written out in the root's unit, where its type is
// complete.
template <class T>
std::string list_text(const T* items, uint32_t n) {
  if constexpr (is_type_unit_root_v<T>) {
    return expected_list_of(RootText{}, items, n);
  } else {
    return list_text_inline(items, n);
  }
}

template <class T>
std::string list_text_inline(const T* items, uint32_t n) {
  std::string out = "[";
  for (uint32_t i = 0; i < n; ++i) out += (i ? "," : "") + expected(items[i]);
  return out + "]";
}

template <class T>
std::string expected(const T& v) {
  if constexpr (is_type_unit_root_v<T>) {
    return expected_of(RootText{}, v);
  } else {
    return expected_inline(v);
  }
}

template <class T>
std::string expected_inline(const T& v) {
  if constexpr (std::is_same_v<T, OperatorCode>) {
    return expected_inline(static_cast<BinaryOperator>(v));
  } else if constexpr (std::is_same_v<T, Meta>) {
    return "{\"span\":{\"start\":" + std::to_string(v.span.start) + ",\"end\":" + std::to_string(v.span.end) +
           "},\"node_id\":" + std::to_string(v.node_id.value) + "}";
  } else if constexpr (std::is_same_v<T, bool>) {
    return v ? "true" : "false";
  } else if constexpr (is_symbol_v<T> || std::is_same_v<T, NodeId>) {
    return std::to_string(v.value);
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(v);
  } else if constexpr (std::is_same_v<T, Str>) {
    return in_quotes(v.view());  // built strings are empty: escaping has its own tests
  } else if constexpr (is_optional_v<T>) {
    return v.has_value() ? expected(*v) : "null";
  } else if constexpr (is_box_v<T>) {
    return expected(*v.ptr);
  } else if constexpr (is_opt_box_v<T>) {
    return v.ptr ? expected(*v.ptr) : "null";
  } else if constexpr (is_list_v<T>) {
    return list_text(v.begin(), v.size());
  } else if constexpr (is_opt_list_v<T>) {
    return v.present ? list_text(v.ptr, v.len) : "null";
  } else if constexpr (UnitInfo<T>::declared) {
    return in_quotes(UnitInfo<T>::names[static_cast<size_t>(v)]);
  } else if constexpr (EnumInfo<T>::declared) {
    const std::string name(EnumInfo<T>::names[v.v.index()]);
    return std::visit(
        [&](const auto& p) -> std::string {
          using P = std::remove_cvref_t<decltype(p)>;
          constexpr Shape shape = payload_shape<P>();
          if constexpr (shape == Shape::Unit) {
            return in_quotes(name);
          } else if constexpr (shape == Shape::Struct) {
            return "{" + in_quotes(name) + ":" + members_text(p) + "}";
          } else if constexpr (shape == Shape::Newtype) {
            return "{" + in_quotes(name) + ":" + values_text(p) + "}";
          } else if constexpr (shape == Shape::Tuple) {
            return "{" + in_quotes(name) + ":[" + values_text(p) + "]}";
          } else {
            return "<uninhabited>";
          }
        },
        v.v);
  } else if constexpr (Reflect<T>::shape == Shape::Newtype) {
    return values_text(v);
  } else {
    return members_text(v);
  }
}

// Walks every type reachable from the roots once and checks its texts.
class SchemaTable {
 public:
  // A type of another unit (type_units.h) is checked there, with
  // the same record of types seen.
  template <class T>
  void type() {
    if constexpr (is_type_unit_root_v<T>) {
      check_type(*this, static_cast<const T*>(nullptr));
    } else {
      type_inline<T>();
    }
  }

  template <class T>
  void type_inline() {
    if constexpr (is_wrapper_v<T>) {
      type<wrapped_t<T>>();
    } else if constexpr (is_reflected_type_v<T>) {
      if (!seen_.insert(std::string(reflected_name<T>())).second) return;
      check<T>();
      for_each_held_type<T>([&]<class M>() { type<M>(); });  // the types it holds
    }
  }

  size_t types_seen() const { return seen_.size(); }

 private:
  template <class T>
  void check() {
    SCOPED_TRACE(std::string(reflected_name<T>()));
    Arena arena;
    Builder b(arena);
    if constexpr (UnitInfo<T>::declared) {
      for (uint32_t i = 0; i < UnitInfo<T>::count; ++i) {
        EXPECT_EQ(written(static_cast<T>(i)), in_quotes(UnitInfo<T>::names[i]));
      }
    } else if constexpr (EnumInfo<T>::declared) {
      using V = decltype(T::v);
      [&]<size_t... I>(std::index_sequence<I...>) {
        (check_variant<T, I>(b), ...);
      }(std::make_index_sequence<std::variant_size_v<V>>{});
    } else {
      T v = b.minimal<T>();
      EXPECT_EQ(written(v), expected(v));
      if constexpr (Reflect<T>::shape == Shape::Struct) {
        T full = b.filled<T>();
        EXPECT_EQ(written(full), expected(full));
      }
    }
  }

  // Builds variant I in place: constructing T from the payload would make
  // the compiler match the payload against every alternative, for each one.
  template <class T, size_t I>
  void check_variant(Builder& b) {
    using P = std::variant_alternative_t<I, decltype(T::v)>;
    constexpr Shape shape = payload_shape<P>();
    if constexpr (shape != Shape::Uninhabited) {
      T v{};
      v.v.template emplace<I>(b.minimal<P>());
      SCOPED_TRACE(std::string(EnumInfo<T>::names[I]));
      EXPECT_EQ(written(v), expected(v));
      if constexpr (shape == Shape::Struct) {
        T full{};
        full.v.template emplace<I>(b.filled<P>());
        EXPECT_EQ(written(full), expected(full));
      }
    }
  }

  std::set<std::string> seen_;
};

}  // namespace korvel::schema_table
