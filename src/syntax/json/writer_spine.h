// Writing a left spine without recursion per link.
//
// `a OR b OR c ...` parses to binary operations nested down their left
// operand, and `q1 UNION ALL q2 UNION ALL ...` to set operations nested the
// same way; generated SQL makes such chains hundreds of thousands of links
// long. The generic writer would go one native frame per link. Here the
// spine is walked in a loop instead: every link's members before its left
// operand are written on the way down, the innermost left operand in the
// ordinary way, and the members after the left operand on the way back up,
// which gives exactly the bytes the generic writer would. Right operands are
// written in the ordinary way (they are short in such chains).
#pragma once
#include <cstdint>
#include <type_traits>
#include <variant>

#include "syntax/json/writer.h"
#include "syntax/ast/spine.h"

namespace korvel {

// The variant P of E whose member `left` (a Box<E>) continues the spine.
template <class E, class P>
bool write_left_spine(JsonOut& out, const E& root) {
  using N = json_detail::NameFragments<E>;
  constexpr size_t index = variant_index_of<P>(static_cast<const decltype(E::v)*>(nullptr));
  if (!out.enter()) return false;
  LeftSpine<E, P> spine(root);
  for (const P* link : spine.links()) {
    N::write_open(out, index);
    // Members are written comma first; the first comma becomes the brace.
    const size_t open = out.size();
    // The members up to `left`; the walk stops there, or at a failed write.
    Reflect<P>::for_each(*link, [&out, link](std::string_view key, const auto& m) {
      if (static_cast<const void*>(&m) == static_cast<const void*>(&link->left)) {
        out.advance_to(member_key(out, key, 0));
        return false;
      }
      return write_member_value(out, key, m);
    });
    if (out.failed()) return false;
    out.patch(open, '{');
  }
  if (!write_value(out, *spine.leaf())) return false;
  const auto& links = spine.links();
  for (size_t k = links.size(); k-- > 0;) {
    const P* link = links[k];
    bool past_left = false;
    bool ok = Reflect<P>::for_each(*link, [&out, &past_left, link](std::string_view key, const auto& m) {
      if (static_cast<const void*>(&m) == static_cast<const void*>(&link->left)) {
        past_left = true;
        return true;
      }
      if (!past_left) return true;
      return write_member_value(out, key, m);
    });
    if (!ok) return false;
    out.put('}');
    out.put('}');
  }
  return true;
}

}  // namespace korvel
