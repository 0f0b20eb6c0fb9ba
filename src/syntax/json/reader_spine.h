// Reading a left spine without recursion per link.
//
// `a OR b OR c ...` is written as binary operations nested down their left
// operand, `q1 UNION ALL q2 UNION ALL ...` as set operations nested the same
// way, and generated SQL makes such chains hundreds of thousands of links
// long. The writer walks such a spine in a loop; the reader does the same:
// each link's payload is read member by member from a stack of open links
// kept on the heap, and where the generic reader would recurse into the
// `left` operand, the loop opens the operand in place instead. Every other
// member (right operands included) is read in the ordinary way. Forms,
// messages, positions and the spending of budget and brackets are those of
// the generic reader, link for link.
#pragma once
#include <cstddef>
#include <cstdint>
#include <variant>

#include "syntax/ast/spine.h"
#include "syntax/json/reader.h"

namespace korvel {

// The link variant of an enumeration E and how to open its `left` operand.
struct SpineDesc {
  uint32_t link;         // the variant index of the link
  uint32_t left_offset;  // where `left` (a Box<E>) sits in the link's payload
  // Gives the link's `left` a fresh E in the arena and returns it.
  void* (*open_left)(Arena& arena, void* link_payload);
};

// Reads one E (its unit of budget not yet spent) whose link variant is
// described by `spine`.
ReadResult<void> read_spine_enum(ReadContext& cx, DepthBudget b, void* e, const EnumDesc& desc,
                                 const SpineDesc& spine);

template <class E, class P>
ReadResult<void> read_left_spine(ReadContext& cx, DepthBudget b, E& out) {
  static const SpineDesc spine{
      static_cast<uint32_t>(variant_index_of<P>(static_cast<const decltype(E::v)*>(nullptr))),
      static_cast<uint32_t>(offsetof(P, left)),
      [](Arena& arena, void* payload) -> void* {
        P& link = *static_cast<P*>(payload);
        link.left.ptr = new_for_read<E>(arena);
        return link.left.ptr;
      }};
  return read_spine_enum(cx, b, &out, reader_detail::enum_desc<E>(), spine);
}

}  // namespace korvel
