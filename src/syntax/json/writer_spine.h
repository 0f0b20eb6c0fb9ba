// Writing a chain without recursion per link.
//
// `a OR b OR c ...` parses to binary operations nested down their left
// operand, `q1 UNION ALL q2 ...` to set operations nested the same way, a
// postfix chain (`a[1][2]...`, `a::INT::INT...`, `a IS NULL IS NULL...`) to
// links nested down their operand (syntax/ast/spine.h), and a method chain
// `a.f().g()...` down the receiver its declared path names. The parser builds
// all of them in a loop, so they can be hundreds of thousands of links long;
// the generic writer would go one native frame (or several) per link. Here
// the chain is walked in a loop instead: every link's members before its
// operand are written on the way down, the innermost operand in the ordinary
// way, and the members after the operand on the way back up, which gives
// exactly the bytes the generic writer would. Everything beside the operand
// is written in the ordinary way.
#pragma once
#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "syntax/ast/spine.h"
#include "syntax/json/writer.h"

namespace korvel {

namespace chain_write {

// `{` and the members of r before member `at`, then the key of `at`.
template <class R>
bool open_members(JsonOut& out, const R& r, int at) {
  const size_t open = out.size();
  int i = 0;
  Reflect<R>::for_each(r, [&](std::string_view key, const auto& m) {
    if (i++ == at) {
      out.advance_to(member_key(out, key, 0));
      return false;
    }
    return write_member_value(out, key, m);
  });
  if (out.failed()) return false;
  out.patch(open, '{');  // the first member's comma
  return true;
}

// The members of r after member `at`, then `}`.
template <class R>
bool close_members(JsonOut& out, const R& r, int at) {
  int i = 0;
  const bool ok = Reflect<R>::for_each(r, [&](std::string_view key, const auto& m) {
    if (i++ <= at) return true;
    return write_member_value(out, key, m);
  });
  if (!ok) return false;
  out.put('}');
  return true;
}

// A record type written member by member by the generic writer.
template <class R>
constexpr bool written_generically() {
  return !JsonCustom<R>::declared && !JsonOutOfLine<R>::value;
}

template <class E, class R, auto M, auto... Rest>
bool path_down(JsonOut& out, const R& r) {
  static_assert(written_generically<R>());
  if (!open_members(out, r, member_index_of<R, M>())) return false;
  if constexpr (sizeof...(Rest) > 0) {
    const auto& m = r.*M;
    using T = std::remove_cvref_t<decltype(m)>;
    if constexpr (is_box_v<T>) {
      return path_down<E, std::remove_cvref_t<decltype(*m.ptr)>, Rest...>(out, *m.ptr);
    } else {
      out.put('[');
      return path_down<E, std::remove_cvref_t<decltype(*m.ptr)>, Rest...>(out, m.ptr[0]);
    }
  }
  return true;
}

template <class E, class R, auto M, auto... Rest>
bool path_up(JsonOut& out, const R& r) {
  if constexpr (sizeof...(Rest) > 0) {
    const auto& m = r.*M;
    using T = std::remove_cvref_t<decltype(m)>;
    if (!path_up<E, std::remove_cvref_t<decltype(*m.ptr)>, Rest...>(out, m.ptr[0])) return false;
    if constexpr (is_list_v<T>) {
      for (uint32_t i = 1; i < m.len; ++i) {
        out.put(',');
        if (!write_value(out, m.ptr[i])) return false;
      }
      out.put(']');
    }
  }
  return close_members(out, r, member_index_of<R, M>());
}

template <class E, class P, class Path>
struct PathWrite;
template <class E, class P, auto... M>
struct PathWrite<E, P, MemberPath<M...>> {
  static bool down(JsonOut& out, const P& p) { return path_down<E, P, M...>(out, p); }
  static bool up(JsonOut& out, const P& p) { return path_up<E, P, M...>(out, p); }
};

// How each variant of E can continue a chain: not at all, by the
// reflection rules, or along a declared path; for the reflection rules,
// where the operand's box sits in the payload and, through a record, where
// the operand's box sits in that record (the writer asks this of every
// node, so it is a table look-up and two loads).
enum class LinkKind : uint8_t { None, Spine, Path };

struct LinkPlace {
  LinkKind kind = LinkKind::None;
  bool through_record = false;
  uint32_t outer = 0;  // offset of the Box in the payload
  uint32_t inner = 0;  // offset of the Box<E> in the record
};

template <class E, class P>
LinkPlace link_place() {
  LinkPlace place;
  if constexpr (ChainPath<P>::declared) {
    place.kind = LinkKind::Path;
  } else if constexpr (payload_shape<P>() == Shape::Struct) {
    const int at = spine_detail::operand_index<E, P>();
    if (at < 0) return place;
    P probe{};
    int i = 0;
    Reflect<P>::for_each(probe, [&](std::string_view, const auto& m) {
      if (i++ != at) return true;
      using M = std::remove_cvref_t<decltype(m)>;
      if constexpr (is_box_v<M>) {
        using R = std::remove_cvref_t<decltype(*m.ptr)>;
        place.outer = static_cast<uint32_t>(reinterpret_cast<const char*>(&m) - reinterpret_cast<const char*>(&probe));
        if constexpr (std::is_same_v<R, E>) {
          place.kind = LinkKind::Spine;
        } else if constexpr (spine_detail::is_struct_record<R>()) {
          if constexpr (written_generically<R>()) {
            R record{};
            Reflect<R>::for_each(record, [&](std::string_view, const auto& first) {
              place.inner = static_cast<uint32_t>(reinterpret_cast<const char*>(&first) -
                                                  reinterpret_cast<const char*>(&record));
              return false;
            });
            place.kind = LinkKind::Spine;
            place.through_record = true;
          }
        }
      }
      return false;
    });
  }
  return place;
}

template <class E, size_t... I>
std::array<LinkPlace, sizeof...(I)> link_places(std::index_sequence<I...>) {
  return {link_place<E, std::variant_alternative_t<I, decltype(E::v)>>()...};
}

template <class E>
const LinkPlace& place_of(const E& e) {
  static const auto places = link_places<E>(std::make_index_sequence<std::variant_size_v<decltype(E::v)>>{});
  return places[e.v.index()];
}

template <class E>
LinkKind link_kind(const E& e) {
  return place_of(e).kind;
}

// The pointer a Box holds at `at`.
inline const void* box_at(const void* at) { return *static_cast<const void* const*>(at); }

// Whether `e` is a link of a declared path (else of the reflection rules).
template <class E>
bool on_declared_path(const E& e) {
  return link_kind(e) == LinkKind::Path;
}

// The operand through which the writer goes on from `e`, or null when `e`
// is written the ordinary way.
template <class E>
const E* operand(const E& e) {
  const LinkPlace& place = place_of(e);
  if (place.kind == LinkKind::None) return nullptr;
  if (place.kind == LinkKind::Path) return path_operand(e);
  const void* payload = std::visit([](const auto& p) -> const void* { return &p; }, e.v);
  const void* box = box_at(static_cast<const char*>(payload) + place.outer);
  if (place.through_record) box = box_at(static_cast<const char*>(box) + place.inner);
  return static_cast<const E*>(box);
}

// Writes link `e` (whose operand() is not null) up to its operand.
template <class E>
bool down(JsonOut& out, const E& e) {
  json_detail::NameFragments<E>::write_open(out, e.v.index());
  if (on_declared_path(e)) {
    return std::visit(
        [&](const auto& p) -> bool {
          using P = std::remove_cvref_t<decltype(p)>;
          if constexpr (ChainPath<P>::declared) {
            return PathWrite<E, P, typename ChainPath<P>::path>::down(out, p);
          } else {
            return false;
          }
        },
        e.v);
  }
  bool ok = false;
  with_spine_link(e, [&](const auto& payload, const auto* record, const E&) {
    using P = std::remove_cvref_t<decltype(payload)>;
    using R = std::remove_cvref_t<decltype(*record)>;
    ok = open_members(out, payload, spine_detail::operand_index<E, P>());
    if constexpr (!std::is_same_v<R, NoSpineRecord>) ok = ok && open_members(out, *record, 0);
  });
  return ok;
}

// Writes the rest of link `e` after its operand.
template <class E>
bool up(JsonOut& out, const E& e) {
  bool ok = false;
  if (on_declared_path(e)) {
    ok = std::visit(
        [&](const auto& p) -> bool {
          using P = std::remove_cvref_t<decltype(p)>;
          if constexpr (ChainPath<P>::declared) {
            return PathWrite<E, P, typename ChainPath<P>::path>::up(out, p);
          } else {
            return false;
          }
        },
        e.v);
  } else {
    with_spine_link(e, [&](const auto& payload, const auto* record, const E&) {
      using P = std::remove_cvref_t<decltype(payload)>;
      using R = std::remove_cvref_t<decltype(*record)>;
      ok = true;
      if constexpr (!std::is_same_v<R, NoSpineRecord>) ok = close_members(out, *record, 0);
      ok = ok && close_members(out, payload, spine_detail::operand_index<E, P>());
    });
  }
  if (!ok) return false;
  out.put('}');
  return true;
}

}  // namespace chain_write

// Writes a chain of two links or more in a loop. Not inlined into
// write_chain: its trail would enlarge the frame of every level of nesting,
// chain or not.
template <class E>
[[gnu::noinline]] bool write_long_chain(JsonOut& out, const E& root) {
  if (!out.enter()) return false;
  auto below = [](const E& e) { return chain_write::operand(e); };
  ChainTrail<E> trail;
  const E* cur = &root;
  for (const E* next; (next = below(*cur)) != nullptr; cur = next) {
    if (!chain_write::down(out, *cur)) return false;
    trail.push(cur);
  }
  if (!write_inline(out, *cur)) return false;
  while (const E* link = trail.pop(below)) {
    if (!chain_write::up(out, *link)) return false;
  }
  return true;
}

// Writes `root`: a chain of two links or more in a loop, anything else the
// ordinary way.
template <class E>
bool write_chain(JsonOut& out, const E& root) {
  const E* next = chain_write::operand(root);
  if (next == nullptr || chain_write::operand(*next) == nullptr) return write_inline(out, root);
  return write_long_chain(out, root);
}

}  // namespace korvel
