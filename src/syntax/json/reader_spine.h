// Reading a left spine without recursion per link.
//
// `a OR b OR c ...` is written as binary operations nested down their left
// operand, `q1 UNION ALL q2 UNION ALL ...` as set operations nested the same
// way, and a postfix chain (`a[1][2]...`, `a::INT::INT...`, `a IS NULL IS
// NULL...`, `a.f.g...`) as links nested down their operand; generated SQL
// makes such chains hundreds of thousands of links long, and the parser
// builds them in a loop. The writer walks such a spine in a loop; the reader
// does the same: each link's payload is read member by member from a stack
// of open records kept on the heap, and where the generic reader would
// recurse into the operand, the loop opens the operand in place instead.
// Every other member (right operands included) is read in the ordinary way.
// Forms, messages, positions and the spending of budget and brackets are
// those of the generic reader, link for link.
//
// A link is a struct variant of E whose first member is the operand: a
// Box<E> (BinaryOp's `left`, Cast's `expr`), or a Box<R> of a record R whose
// first member is a Box<E> (Subscript's `subscript`, whose `base` is the
// operand). The links of E are found from the reflection lines.
#pragma once
#include <cstddef>
#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "syntax/ast/spine.h"
#include "syntax/json/reader.h"

namespace korvel {

// One variant of E as a spine link.
struct SpineLinkDesc {
  bool is_link = false;
  // The operand member holds a Box<R> of a record R (else a Box<E>).
  bool through_record = false;
  uint32_t operand_index = 0;   // the operand's place among the payload's members
  uint32_t operand_offset = 0;  // and its offset in the payload
  // Gives the Box at `member` a fresh value (an E, or an R) in the arena and
  // returns it.
  void* (*open)(Arena& arena, void* member) = nullptr;
  // Through a record: R's member table and name, and how to give the Box<E>
  // in R's first member a fresh E.
  const RecordDesc* (*record)(void* r) = nullptr;
  std::string_view record_name;
  uint32_t record_count = 0;
  void* (*open_operand)(Arena& arena, void* r) = nullptr;
};

// The links of an enumeration, by variant index.
struct SpineDesc {
  const SpineLinkDesc* links;
};

// Reads one E (its unit of budget not yet spent) whose links are described
// by `spine`.
ReadResult<void> read_spine_enum(ReadContext& cx, DepthBudget b, void* e, const EnumDesc& desc,
                                 const SpineDesc& spine);

namespace spine_detail {

// Gives the Box<E> in R's first member a fresh E.
template <class R, class E>
void* open_record_operand(Arena& arena, void* r) {
  void* out = nullptr;
  Reflect<R>::for_each(*static_cast<R*>(r), [&](std::string_view, auto& first) {
    if constexpr (is_box_of_v<std::remove_cvref_t<decltype(first)>, E>) {
      first.ptr = new_for_read<E>(arena);
      out = first.ptr;
    }
    return false;
  });
  return out;
}

template <class R>
const RecordDesc* record_of(void* r) {
  return &reader_detail::record_desc(*static_cast<R*>(r));
}

template <class V>
void* open_box(Arena& arena, void* member) {
  Box<V>& box = *static_cast<Box<V>*>(member);
  box.ptr = new_for_read<V>(arena);
  return box.ptr;
}

// The variant P of E as a link: its operand is its member `left` (a binary
// or set operation), else its first member (a postfix form), when that
// member is a Box<E>, or a Box<R> of a record R whose first member is one.
template <class E, class P>
SpineLinkDesc link_desc() {
  SpineLinkDesc d;
  if constexpr (payload_shape<P>() == Shape::Struct) {
    P probe{};
    bool has_left = false;
    Reflect<P>::for_each(probe, [&](std::string_view key, auto&) {
      has_left = has_left || key == "left";
      return true;
    });
    uint32_t index = 0;
    Reflect<P>::for_each(probe, [&](std::string_view key, auto& m) {
      if (has_left && key != "left") {
        ++index;
        return true;
      }
      using M = std::remove_cvref_t<decltype(m)>;
      if constexpr (is_box_v<M>) {
        using V = std::remove_pointer_t<decltype(m.ptr)>;
        const auto offset = static_cast<uint32_t>(reinterpret_cast<const char*>(&m) -
                                                  reinterpret_cast<const char*>(&probe));
        if constexpr (std::is_same_v<V, E>) {
          d = SpineLinkDesc{true, false, index, offset, &open_box<E>};
        } else if constexpr (!ReadOutOfLine<V>::value && Reflect<V>::declared && !EnumInfo<V>::declared) {
          if constexpr (Reflect<V>::shape == Shape::Struct) {
            V inner{};
            bool operand_first = false;
            Reflect<V>::for_each(inner, [&](std::string_view, auto& f) {
              operand_first = is_box_of_v<std::remove_cvref_t<decltype(f)>, E>;
              return false;
            });
            if (operand_first) {
              d = SpineLinkDesc{true,           true, index, offset, &open_box<V>, &record_of<V>, reflected_name<V>(),
                                Reflect<V>::count, &open_record_operand<V, E>};
            }
          }
        }
      }
      return false;  // the operand alone decides
    });
  }
  return d;
}

template <class E, size_t... I>
std::array<SpineLinkDesc, sizeof...(I)> link_descs(std::index_sequence<I...>) {
  return {link_desc<E, std::variant_alternative_t<I, decltype(E::v)>>()...};
}

}  // namespace spine_detail

template <class E>
ReadResult<void> read_left_spine(ReadContext& cx, DepthBudget b, E& out) {
  static const auto links = spine_detail::link_descs<E>(std::make_index_sequence<EnumInfo<E>::count>{});
  static const SpineDesc spine{links.data()};
  return read_spine_enum(cx, b, &out, reader_detail::enum_desc<E>(), spine);
}

}  // namespace korvel
