// The schema dumper: every reflected type reachable from the roots, as
// JSON, in the order a depth-first walk from the roots meets them. The walk
// over the types of each type unit (ast/type_units.h) is instantiated in its
// own unit, written when the build is configured (cmake/generated_units.cmake;
// the statement variants' in schema_dump.cpp). A unit marks the roots it
// meets (type_unit_root.h) and declares their dumps, KORVEL_DUMP_DECLARE_ROOT
// over each, and includes the headers of its types itself: this header names
// no statement.
#pragma once
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "syntax/ast/type_unit_root.h"
#include "syntax/held_types.h"
#include "syntax/member_kind.h"
#include "syntax/vocab/json_escape.h"
#include "expectations.h"

namespace korvel {

class Dumper;

// Declares the dump and the label of one root of a unit, in the units that
// meet it.
#define KORVEL_DUMP_DECLARE_ROOT(a, T) \
  void dump_type(Dumper& d, const T*); \
  std::string root_label(const T*);
// Defines the dump and the label of one root of a unit.
#define KORVEL_DUMP_DEFINE_ROOT(a, T)                             \
  void dump_type(Dumper& d, const T*) { d.type_inline<T>(); } \
  std::string root_label(const T*) { return label_inline<T>(); }

template <class T>
std::string label_inline();

// The C++ type of a member, spelled readably. A root's is spelled in its own
// unit, where its reflection is complete (a box or list of a root is met
// where the root may not be).
template <class T>
std::string label() {
  if constexpr (is_type_unit_root_v<T>) {
    return root_label(static_cast<const T*>(nullptr));
  } else {
    return label_inline<T>();
  }
}

template <class T>
std::string label_inline() {
  if constexpr (!std::is_same_v<schema_type_t<T>, T>) {
    return label<schema_type_t<T>>();
  } else if constexpr (is_wrapper_v<T>) {
    return std::string(MemberKindOf<T>::name) + "<" + label<wrapped_t<T>>() + ">";
  } else if constexpr (std::is_same_v<T, bool>) {
    return "bool";
  } else if constexpr (is_symbol_v<T>) {
    return "Symbol";
  } else if constexpr (std::is_same_v<T, NodeId>) {
    return "NodeId";
  } else if constexpr (std::is_same_v<T, Str>) {
    return "Str";
  } else if constexpr (std::is_same_v<T, uint8_t>) {
    return "u8";
  } else if constexpr (std::is_same_v<T, uint16_t>) {
    return "u16";
  } else if constexpr (std::is_same_v<T, uint32_t>) {
    return "u32";
  } else if constexpr (std::is_same_v<T, uint64_t>) {
    return "u64";
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return "i32";
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return "i64";
  } else if constexpr (Reflect<T>::declared) {
    return std::string(Reflect<T>::name);
  } else if constexpr (EnumInfo<T>::declared) {
    return std::string(EnumInfo<T>::name);
  } else if constexpr (UnitInfo<T>::declared) {
    return std::string(UnitInfo<T>::name);
  } else {
    static_assert(dependent_false_v<T>, "a member type without reflection");
    return {};
  }
}

class Dumper {
 public:
  Dumper(std::set<std::string> only, bool probes) : only_(std::move(only)), probes_(probes) {}

  // A type of another unit (type_units.h) is dumped there, in the
  // same order and with the same record of types seen.
  template <class T>
  void type() {
    if constexpr (is_type_unit_root_v<T>) {
      dump_type(*this, static_cast<const T*>(nullptr));
    } else {
      type_inline<T>();
    }
  }

  template <class T>
  void type_inline() {
    if constexpr (is_wrapper_v<T>) {
      if constexpr (is_list_v<T>) {
        if (probes_ && seen_.insert(label<T>()).second) expectations::probes_of<T>(entries_, label<T>());
      }
      type<wrapped_t<T>>();
    } else if constexpr (is_reflected_type_v<T>) {
      std::string name = label<T>();
      if (!seen_.insert(name).second) return;
      if (probes_) {
        expectations::probes_of<T>(entries_, reflected_name<T>());
      } else if (only_.empty() || only_.count(name) != 0) {
        entries_.push_back(describe<T>(name));
      }
      for_each_held_type<T>([&]<class M>() { type<M>(); });  // the types it holds
    } else {
      if (probes_ && seen_.insert(label<T>()).second) expectations::probes_of<T>(entries_, label<T>());
    }
  }

  const std::vector<std::string>& entries() const { return entries_; }

 private:
  static std::string str(std::string_view s) {
    std::string out;
    write_json_string(out, s);
    return out;
  }

  template <class T>
  static std::string members() {
    std::string out = "[";
    bool first = true;
    add_members<T>(out, first);
    return out + "]";
  }
  // A record held flat shows its members in the place of its box.
  template <class T>
  static void add_members(std::string& out, bool& first) {
    Reflect<T>::for_each_member([&](std::string_view key, auto pm) {
      using M = std::remove_cvref_t<decltype(std::declval<T&>().*pm)>;
      if constexpr (is_flat_box_v<M>) {
        add_members<wrapped_t<M>>(out, first);
      } else {
        if (!first) out += ",";
        first = false;
        out += "{\"key\":" + str(key) + ",\"type\":" + str(label<M>()) + "}";
      }
      return true;
    });
  }

  template <class T>
  static std::string member_types() {
    std::string out = "[";
    bool first = true;
    Reflect<T>::for_each_member([&](std::string_view, auto pm) {
      using M = std::remove_cvref_t<decltype(std::declval<T&>().*pm)>;
      if (!first) out += ",";
      first = false;
      out += str(label<M>());
      return true;
    });
    return out + "]";
  }

  // The type of a newtype's one value.
  template <class T>
  static std::string only_member_type() {
    std::string out;
    Reflect<T>::for_each_member([&](std::string_view, auto pm) {
      using M = std::remove_cvref_t<decltype(std::declval<T&>().*pm)>;
      out = str(label<M>());
      return false;
    });
    return out;
  }

  template <class P>
  static std::string variant(std::string_view name) {
    constexpr Shape shape = payload_shape<P>();
    std::string out = "{\"name\":" + str(name) + ",\"kind\":";
    if constexpr (shape == Shape::Unit) {
      out += "\"unit\"";
    } else if constexpr (shape == Shape::Uninhabited) {
      out += "\"uninhabited\"";
    } else if constexpr (shape == Shape::Struct) {
      out += "\"struct\",\"members\":" + members<P>();
    } else if constexpr (shape == Shape::Newtype) {
      out += "\"newtype\",\"value\":" + only_member_type<P>();
    } else {
      out += "\"tuple\",\"values\":" + member_types<P>();
    }
    return out + "}";
  }

  template <class T>
  static std::string describe(const std::string& name) {
    std::string out = "{\"type\":" + str(name);
    std::string_view msg = reflected_name<T>();
    if (msg != name) out += ",\"message_name\":" + str(msg);
    if constexpr (UnitInfo<T>::declared) {
      out += ",\"kind\":\"unit_enum\",\"values\":[";
      for (uint32_t i = 0; i < UnitInfo<T>::count; ++i) out += (i ? "," : "") + str(UnitInfo<T>::names[i]);
      out += "]";
    } else if constexpr (EnumInfo<T>::declared) {
      out += ",\"kind\":\"enum\",\"variants\":[";
      using V = decltype(T::v);
      [&]<size_t... I>(std::index_sequence<I...>) {
        ((out += (I ? "," : "") + variant<std::variant_alternative_t<I, V>>(EnumInfo<T>::names[I])), ...);
      }(std::make_index_sequence<std::variant_size_v<V>>{});
      out += "]";
    } else if constexpr (Reflect<T>::shape == Shape::Newtype) {
      out += ",\"kind\":\"newtype\",\"value\":" + only_member_type<T>();
    } else {
      out += ",\"kind\":\"record\",\"members\":" + members<T>();
    }
    return out + "}";
  }

  std::set<std::string> only_;
  bool probes_;
  std::set<std::string> seen_;
  std::vector<std::string> entries_;
};

}  // namespace korvel
