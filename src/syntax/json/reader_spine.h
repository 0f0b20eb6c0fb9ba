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

// One step of a link inside one record: where its operand sits, or the way
// on to it.
struct ChainStep {
  enum class Kind : uint8_t {
    Operand,        // a Box<E>: the operand
    InlineOperand,  // an E held in the record: the operand
    Record,         // a Box<R>: the way goes on in R
    List,           // a List<R>: the way goes on in its first element
  };
  Kind kind = Kind::Operand;
  uint32_t index = 0;   // the member's place among the record's members
  uint32_t offset = 0;  // and its offset in the record
  // Operand, Record: gives the Box at `member` a fresh value (an E, or an R)
  // in the arena and returns it.
  void* (*open)(Arena& arena, void* member) = nullptr;
  // Record, List: R's member table and name, and the step inside R.
  const RecordDesc* (*record)(void* r) = nullptr;
  std::string_view record_name;
  uint32_t record_count = 0;
  const ChainStep* next = nullptr;
  // List: a fresh first element, and the elements after it read the
  // ordinary way into the list at `member` (`first` null: the list is empty).
  void* (*new_element)(ReadContext& cx) = nullptr;
  ReadResult<void> (*read_rest)(ReadContext& cx, DepthBudget b, void* member, void* first) = nullptr;
};

// The links of an enumeration, by variant index: the step in the variant's
// payload, null for a variant that is no link.
struct SpineDesc {
  const ChainStep* const* links;
};

// Reads one E (its unit of budget not yet spent) whose links are described
// by `spine`.
ReadResult<void> read_spine_enum(ReadContext& cx, DepthBudget b, void* e, const EnumDesc& desc,
                                 const SpineDesc& spine);

namespace spine_detail {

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

// A list's first element: in the room of one that an earlier list copied
// into itself, else in fresh room.
template <class R>
void* new_element(ReadContext& cx) {
  void* room = cx.spare.take(sizeof(R), alignof(R));
  if (room == nullptr) room = cx.arena.allocate(sizeof(R), alignof(R));
  return ::new (room) R{};
}

// The elements of a list after its first, then the list itself.
template <class R>
ReadResult<void> read_rest(ReadContext& cx, DepthBudget b, void* member, void* first) {
  if (first == nullptr) return {};
  bool at_first = false;
  auto more = cx.json.has_next_element(at_first);
  if (!more) return std::unexpected(std::move(more.error()));
  // a list of one element is that element, where it was read: a call of
  // one argument holds no copy of it
  if (!*more) {
    *static_cast<List<R>*>(member) = List<R>{static_cast<R*>(first), 1};
    return {};
  }
  ListBuilder<R, 4> items(cx.arena);
  items.push(*static_cast<R*>(first));
  // the list holds the copy: the first element's room serves the next one
  cx.spare.give(first, sizeof(R), alignof(R));
  for (;; more = cx.json.has_next_element(at_first)) {
    if (!more) return std::unexpected(std::move(more.error()));
    if (!*more) break;
    R item{};
    if (auto r = read_into(cx, b, item); !r) return r;
    items.push(item);
  }
  *static_cast<List<R>*>(member) = items.finish();
  return {};
}

template <class R>
constexpr bool read_by_table() {
  if constexpr (!ReadOutOfLine<R>::value && Reflect<R>::declared && !EnumInfo<R>::declared) {
    return Reflect<R>::shape == Shape::Struct;
  } else {
    return false;
  }
}

// The step for the member M of R on a declared path to E.
template <class E, class R, auto M, auto... Rest>
const ChainStep* path_step() {
  static_assert(read_by_table<R>(), "a chain path goes through records read by their member tables");
  static const ChainStep step = [] {
    R probe{};
    const auto& m = probe.*M;
    using T = std::remove_cvref_t<decltype(m)>;
    ChainStep s;
    s.index = written_index<R>(member_index_of<R, M>());
    s.offset = reader_detail::offset_of(probe, m);
    if constexpr (sizeof...(Rest) == 0) {
      if constexpr (is_box_v<T>) {
        s.kind = ChainStep::Kind::Operand;
        s.open = &open_box<E>;
      } else {
        s.kind = ChainStep::Kind::InlineOperand;
      }
    } else {
      using V = std::remove_cvref_t<decltype(*m.ptr)>;
      s.record = &record_of<V>;
      s.record_name = reflected_name<V>();
      s.record_count = written_count_v<V>;
      s.next = path_step<E, V, Rest...>();
      if constexpr (is_box_v<T>) {
        s.kind = ChainStep::Kind::Record;
        s.open = &open_box<V>;
      } else {
        s.kind = ChainStep::Kind::List;
        s.new_element = &new_element<V>;
        s.read_rest = &read_rest<V>;
      }
    }
    return s;
  }();
  return &step;
}

template <class E, class P, class Path>
struct PathSteps;
template <class E, class P, auto... M>
struct PathSteps<E, P, MemberPath<M...>> {
  static const ChainStep* first() { return path_step<E, P, M...>(); }
};

// The variant P of E as a link: along its declared path; else its operand
// is its member `left` (a binary or set operation), else its first member (a
// postfix form), when that member is a Box<E>, or a Box<R> of a record R
// whose first member is one.
template <class E, class P>
const ChainStep* link_step() {
  if constexpr (ChainPath<P>::declared) {
    return PathSteps<E, P, typename ChainPath<P>::path>::first();
  } else if constexpr (payload_shape<P>() == Shape::Struct) {
    static const ChainStep* const step = []() -> const ChainStep* {
      const int at = operand_index<E, P>();
      if (at < 0) return nullptr;
      static ChainStep outer;
      static ChainStep inner;
      P probe{};
      const ChainStep* found = nullptr;
      int i = 0;
      Reflect<P>::for_each(probe, [&](std::string_view, auto& m) {
        if (i++ != at) return true;
        using M = std::remove_cvref_t<decltype(m)>;
        if constexpr (is_box_v<M>) {
          using V = std::remove_pointer_t<decltype(m.ptr)>;
          outer.index = written_index<P>(operand_index<E, P>());
          outer.offset = reader_detail::offset_of(probe, m);
          if constexpr (std::is_same_v<V, E>) {
            outer.kind = ChainStep::Kind::Operand;
            outer.open = &open_box<E>;
            found = &outer;
          } else if constexpr (read_by_table<V>()) {
            V record{};
            Reflect<V>::for_each(record, [&](std::string_view, auto& first) {
              inner.kind = ChainStep::Kind::Operand;
              inner.offset = reader_detail::offset_of(record, first);
              inner.open = &open_box<E>;
              return false;
            });
            outer.kind = ChainStep::Kind::Record;
            outer.open = &open_box<V>;
            outer.record = &record_of<V>;
            outer.record_name = reflected_name<V>();
            outer.record_count = written_count_v<V>;
            outer.next = &inner;
            found = &outer;
          }
        }
        return false;
      });
      return found;
    }();
    return step;
  } else {
    return nullptr;
  }
}

template <class E, size_t... I>
std::array<const ChainStep*, sizeof...(I)> link_steps(std::index_sequence<I...>) {
  return {link_step<E, std::variant_alternative_t<I, decltype(E::v)>>()...};
}

}  // namespace spine_detail

template <class E>
ReadResult<void> read_left_spine(ReadContext& cx, DepthBudget b, E& out) {
  static const auto links = spine_detail::link_steps<E>(std::make_index_sequence<EnumInfo<E>::count>{});
  static const SpineDesc spine{links.data()};
  return read_spine_enum(cx, b, &out, reader_detail::enum_desc<E>(), spine);
}

}  // namespace korvel
