// The left spine of a chain of links: `a OR b OR c` is a binary operation
// whose left operand is a binary operation, and so on down to `a`; a postfix
// chain `a[1]::INT IS NULL` is a link whose operand is a link, and so on.
// Algorithms over the tree (writer, reader, walker, renderer) loop over the
// spine instead of recursing once per link, so that chains of any length
// cost no native stack.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "syntax/arena.h"
#include "syntax/member_kind.h"
#include "syntax/reflect.h"

namespace korvel {

// Whether `e` is a link P whose left operand is a link P again: a spine
// worth walking in a loop (a single link goes the ordinary way).
template <class E, class P>
bool is_left_spine(const E& e) {
  const P* p = std::get_if<P>(&e.v);
  return p != nullptr && std::holds_alternative<P>(p->left.ptr->v);
}

// The links of a chain met top-down, given back bottom-up, without a
// pointer per link. The trail holds the last K links pushed in a buffer of
// its own and, of every earlier run of K links, only the first (on the heap,
// once a chain is longer than K links). On the way up it rebuilds a run from
// its first link by following the chain again: `next(link)` must give the
// link below `link` as it was pushed. So a chain costs a pointer per K links
// and at most one more step per link; a chain of K links or fewer takes no
// heap allocation.
template <class X, size_t K = 64>
class ChainTrail {
 public:
  void push(const X* link) {
    if (size_ == K) {
      kept_.push_back(run_[0]);
      size_ = 0;
    }
    run_[size_++] = link;
  }

  // The last link pushed and not yet popped, or null when none is left.
  template <class Next>
  const X* pop(Next&& next) {
    if (size_ == 0) {
      if (kept_.empty()) return nullptr;
      run_[0] = kept_.back();
      kept_.pop_back();
      for (size_ = 1; size_ < K; ++size_) run_[size_] = next(*run_[size_ - 1]);
    }
    return run_[--size_];
  }

  // The links pushed and not yet popped: each earlier run is K of them.
  size_t count() const { return kept_.size() * K + size_; }

 private:
  const X* run_[K];
  size_t size_ = 0;
  std::vector<const X*> kept_;
};

// The links of a left spine (is_left_spine) from the root down, pushed onto
// `trail`, and the first node that is not a link (the leftmost operand).
template <class E, class P, size_t K>
const E* push_left_spine(const E& root, ChainTrail<P, K>& trail) {
  const E* cur = &root;
  while (const P* p = std::get_if<P>(&cur->v)) {
    trail.push(p);
    cur = p->left.ptr;
  }
  return cur;
}

// The link below `p` on a left spine, or null.
template <class E, class P>
const P* left_spine_next(const P& p) {
  return std::get_if<P>(&p.left.ptr->v);
}

// ---- links of any kind --------------------------------------------------------
// A link of an enumeration E is a struct variant whose operand continues the
// chain: its member `left` (a binary or set operation), else its first member
// (a postfix form: a cast, IS NULL, an array type's element), when that
// member is a Box<E>, or a Box<R> of a record R whose first member is a
// Box<E> (a subscript, COLLATE, AT TIME ZONE, a field selection).

// The record type a link goes through when there is none.
struct NoSpineRecord {};

namespace spine_detail {

template <class B, class E>
inline constexpr bool is_box_of_v = false;
template <class E>
inline constexpr bool is_box_of_v<Box<E>, E> = true;

template <class T>
constexpr bool is_struct_record() {
  if constexpr (Reflect<T>::declared && !EnumInfo<T>::declared) {
    return Reflect<T>::shape == Shape::Struct;
  } else {
    return false;
  }
}

// Whether the operand member M continues a chain of E.
template <class M, class E>
constexpr bool continues_chain() {
  if constexpr (is_box_of_v<M, E>) {
    return true;
  } else if constexpr (is_box_v<M>) {
    using R = std::remove_pointer_t<decltype(std::declval<M&>().ptr)>;
    if constexpr (is_struct_record<R>()) {
      bool first = false;
      bool seen = false;
      Reflect<R>::for_each_member([&](std::string_view, auto ptr) {
        if (!seen) first = is_box_of_v<std::remove_cvref_t<decltype(std::declval<const R&>().*ptr)>, E>;
        seen = true;
        return false;
      });
      return first;
    } else {
      return false;
    }
  } else {
    return false;
  }
}

// The operand's place among P's members, or -1 when P is no link of E.
// Known at compile time, so that the walks over a chain instantiate their
// work for the links alone.
template <class E, class P>
consteval int find_operand_index() {
  if constexpr (payload_shape<P>() != Shape::Struct) {
    return -1;
  } else {
    int left = -1;
    int i = 0;
    Reflect<P>::for_each_member([&](std::string_view key, auto) {
      if (key == "left") left = i;
      ++i;
      return true;
    });
    const int at = left >= 0 ? left : 0;
    int found = -1;
    i = 0;
    Reflect<P>::for_each_member([&](std::string_view, auto ptr) {
      using M = std::remove_cvref_t<decltype(std::declval<const P&>().*ptr)>;
      if (i == at && continues_chain<M, E>()) found = at;
      ++i;
      return i <= at;
    });
    return found;
  }
}
template <class E, class P>
inline constexpr int operand_index_v = find_operand_index<E, P>();

template <class E, class P>
constexpr int operand_index() {
  return operand_index_v<E, P>;
}

template <class E, size_t... I>
constexpr std::array<bool, sizeof...(I)> link_table(std::index_sequence<I...>) {
  return {(operand_index_v<E, std::variant_alternative_t<I, decltype(E::v)>> >= 0)...};
}

}  // namespace spine_detail

// Whether `e` is a link.
template <class E>
bool is_spine_link(const E& e) {
  static constexpr auto links =
      spine_detail::link_table<E>(std::make_index_sequence<std::variant_size_v<decltype(E::v)>>{});
  return links[e.v.index()];
}

// When `e` is a link, calls f(payload, record, operand) and returns true:
// `payload` is the link's variant payload, `operand` the next node of the
// chain, and `record` the record the operand sits in (a `const R*`), or a
// null `const NoSpineRecord*` when the operand is the payload's own member.
template <class E, class F>
bool with_spine_link(const E& e, F&& f) {
  if (!is_spine_link(e)) return false;
  std::visit(
      [&](const auto& payload) {
        using P = std::remove_cvref_t<decltype(payload)>;
        constexpr int at = spine_detail::operand_index_v<E, P>;
        if constexpr (at >= 0) {
          int i = 0;
          Reflect<P>::for_each(payload, [&](std::string_view, const auto& m) {
            using M = std::remove_cvref_t<decltype(m)>;
            if (i++ != at) return true;
            if constexpr (!spine_detail::continues_chain<M, E>()) {
              // another member: only the operand's type continues the chain
            } else if constexpr (spine_detail::is_box_of_v<M, E>) {
              f(payload, static_cast<const NoSpineRecord*>(nullptr), *m.ptr);
            } else if constexpr (is_box_v<M>) {
              const auto& record = *m.ptr;
              using R = std::remove_cvref_t<decltype(record)>;
              if constexpr (spine_detail::is_struct_record<R>()) {
                Reflect<R>::for_each(record, [&](std::string_view, const auto& first) {
                  if constexpr (spine_detail::is_box_of_v<std::remove_cvref_t<decltype(first)>, E>) {
                    f(payload, &record, *first.ptr);
                  }
                  return false;
                });
              }
            }
            return false;
          });
        }
      },
      e.v);
  return true;
}

// The operand of a link, or null for a node that is no link.
template <class E>
const E* spine_operand(const E& e) {
  const E* operand = nullptr;
  with_spine_link(e, [&](const auto&, const auto*, const E& next) { operand = &next; });
  return operand;
}

// ---- links along a declared path ----------------------------------------------
// A link whose operand sits deeper than the rules above look: a method call
// `a.f()` holds its receiver as the value of the first argument of its call,
// so `a.f().g().h()` nests down `call`, `args[0]` and `value`. The type
// declares the path (KORVEL_CHAIN_PATH); the JSON writer and reader follow
// it, since they copy the form without regard to what it means. A path goes
// through boxes and the first element of lists; a link whose list on the
// way is empty has no operand.
template <auto... Members>
struct MemberPath {};

template <class P>
struct ChainPath {
  static constexpr bool declared = false;
};

#define KORVEL_CHAIN_PATH(P, ...)                   \
  template <>                                      \
  struct ChainPath<P> {                            \
    static constexpr bool declared = true;         \
    using path = ::korvel::MemberPath<__VA_ARGS__>; \
  };

// The place of the member M among R's members.
template <class R, auto M>
consteval int member_index_of() {
  int i = 0;
  int found = -1;
  Reflect<R>::for_each_member([&](std::string_view, auto ptr) {
    if constexpr (std::is_same_v<decltype(ptr), decltype(M)>) {
      if (ptr == M) found = i;
    }
    ++i;
    return found < 0;
  });
  return found;
}

namespace spine_detail {

template <class E, class R, auto M, auto... Rest>
const E* path_operand(const R& r) {
  const auto& m = r.*M;
  using T = std::remove_cvref_t<decltype(m)>;
  if constexpr (sizeof...(Rest) == 0) {
    if constexpr (is_box_v<T>) {
      return m.ptr;
    } else {
      static_assert(std::is_same_v<T, E>, "a chain path ends at its operand");
      return &m;
    }
  } else if constexpr (is_box_v<T>) {
    return path_operand<E, std::remove_cvref_t<decltype(*m.ptr)>, Rest...>(*m.ptr);
  } else {
    static_assert(is_list_v<T>, "a chain path goes through boxes and lists");
    if (m.len == 0) return nullptr;
    return path_operand<E, std::remove_cvref_t<decltype(*m.ptr)>, Rest...>(m.ptr[0]);
  }
}

template <class E, class P, class Path>
struct PathOperand;
template <class E, class P, auto... M>
struct PathOperand<E, P, MemberPath<M...>> {
  static const E* of(const P& p) { return path_operand<E, P, M...>(p); }
};

}  // namespace spine_detail

// The operand of the payload P of E along its declared path, or null.
template <class E, class P>
const E* chain_path_operand(const P& p) {
  return spine_detail::PathOperand<E, P, typename ChainPath<P>::path>::of(p);
}

namespace spine_detail {

template <class E, size_t... I>
constexpr std::array<bool, sizeof...(I)> path_link_table(std::index_sequence<I...>) {
  return {ChainPath<std::variant_alternative_t<I, decltype(E::v)>>::declared...};
}

}  // namespace spine_detail

// Whether `e` holds a variant that declares a chain path.
template <class E>
bool is_path_link(const E& e) {
  static constexpr auto paths =
      spine_detail::path_link_table<E>(std::make_index_sequence<std::variant_size_v<decltype(E::v)>>{});
  return paths[e.v.index()];
}

// The operand of `e` along its declared path, or null.
template <class E>
const E* path_operand(const E& e) {
  if (!is_path_link(e)) return nullptr;
  return std::visit(
      [](const auto& p) -> const E* {
        using P = std::remove_cvref_t<decltype(p)>;
        if constexpr (ChainPath<P>::declared) {
          return chain_path_operand<E>(p);
        } else {
          return nullptr;
        }
      },
      e.v);
}

// The operand of a link of either kind, or null.
template <class E>
const E* link_operand(const E& e) {
  if (is_path_link(e)) return path_operand(e);
  return spine_operand(e);
}

// ---- when a loop pays ----------------------------------------------------------
// The algorithms that loop over chains set the links aside on the heap, which
// costs more than recursing through a short chain. Two links by the rules of
// reflection are looped over (postfix chains are built by the parser's loop).
// A declared path also links every call whose first argument is a call
// (`ROUND(AVG(x), 2)`), which is common and short: a chain with such a link
// among its first two is looped over only from LOOPED_PATH_CHAIN links on.
inline constexpr size_t LOOPED_PATH_CHAIN = 16;

// Whether the chain from `node` is looped over; `next(e)` gives the operand
// of a link as the algorithm follows it, or null.
template <class E, class Next>
bool loops_over_chain(const E& node, Next&& next) {
  const E* second = next(node);
  if (second == nullptr) return false;
  const E* below = next(*second);
  if (below == nullptr) return false;
  if (!is_path_link(node) && !is_path_link(*second)) return true;
  for (size_t links = 2; links < LOOPED_PATH_CHAIN; ++links) {
    below = next(*below);
    if (below == nullptr) return false;
  }
  return true;
}

}  // namespace korvel
