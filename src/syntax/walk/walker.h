// The generic walk of the syntax tree, driven by reflection, and the Visitor
// base that implementations derive from (statically: Visitor<Derived>).
//
// A node type with an operation (operations.h) is reached through that
// operation, so an override in the derived visitor is called wherever the type
// occurs; the operation's default walk visits the node's members in
// declaration order. A record or enumeration without an operation is walked
// inline by its holder: its members are visited as the holder's, and its own
// Meta is never handed to anyone. Every Symbol member (an identifier's `sym`,
// or a symbol held bare) reaches visit_symbol in its place. Plain values
// (flags, spellings, counts) hold nothing to visit. What reflection cannot
// tell (members left out, visits out of order) is declared per type in
// walk_exceptions.h.
//
// Before every member and every list element the walk asks the visitor's
// `is_finished()` and returns at once when it holds. Before every step one
// level deeper it asks the stack guard; when the stack runs short the walk
// stops, `stack_exhausted()` holds, and the caller reports a clean error.
//
// Include "syntax/walk/walk.h", not this header: the per-type declarations
// must be seen before any walk is instantiated.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "syntax/ast/all_types.h"
#include "syntax/member_kind.h"
#include "syntax/meta_of.h"
#include "syntax/reflect.h"
#include "syntax/stack_guard.h"
#include "syntax/walk/members.h"
#include "syntax/walk/operations.h"

namespace korvel {

// The operation of a node type: its name and how to call it on a visitor.
template <class T>
struct VisitOperation {
  static constexpr bool declared = false;
};

#define KORVEL_WALK_OPERATION_(T, op)                   \
  template <>                                           \
  struct VisitOperation<T> {                            \
    static constexpr bool declared = true;              \
    static constexpr std::string_view name = #op;       \
    template <class V>                                  \
    static void call(V& v, const T& node) {             \
      v.op(node);                                       \
    }                                                   \
  };
KORVEL_VISIT_OPERATIONS(KORVEL_WALK_OPERATION_)
#undef KORVEL_WALK_OPERATION_

namespace walk {

template <class V>
inline bool stopped(V& v) {
  return v.stack_exhausted() || v.is_finished();
}

template <class V, class T>
void walk_value(V& v, const T& x);
template <class V, class T>
void walk_default(V& v, const T& node);
template <class V, class T>
void reach_unwalked(V& v, const T& x);
template <class V, class R>
void walk_declared_members(V& v, const R& record);
template <class V, class R>
void unwalked_declared_members(V& v, const R& record);

// The members of one record or variant payload, in declaration order.
template <class V, class R>
void walk_members(V& v, const R& record) {
  if constexpr (Reflect<R>::declared) {  // else a unit variant declared without a line
    walk_declared_members(v, record);
  }
}

template <class V, class R>
void walk_declared_members(V& v, const R& record) {
  constexpr uint64_t unwalked = unwalked_mask<R>;
  uint32_t index = 0;
  Reflect<R>::for_each(record, [&](std::string_view, const auto& member) -> bool {
    const uint64_t bit = uint64_t(1) << (index++ & 63);
    if (stopped(v)) return false;
    using M = std::remove_cvref_t<decltype(member)>;
    if constexpr (!std::is_same_v<M, Meta>) {
      if ((unwalked & bit) != 0) {
        reach_unwalked(v, member);
      } else {
        walk_value(v, member);
      }
    }
    return true;
  });
}

// A record or payload: its custom walk when it has one, else its members.
template <class V, class R>
void walk_record(V& v, const R& record) {
  if constexpr (CustomWalk<R>::declared) {
    CustomWalk<R>::walk(v, record);
  } else {
    walk_members(v, record);
  }
}

// The default walk of an operation, and the inline walk of a type without one.
template <class V, class T>
void walk_default(V& v, const T& node) {
  if constexpr (CustomWalk<T>::declared) {
    CustomWalk<T>::walk(v, node);
  } else if constexpr (EnumInfo<T>::declared) {
    EnumInfo<T>::visit(node, [&](std::string_view, const auto& payload) { walk_record(v, payload); });
  } else {
    walk_members(v, node);
  }
}

// One member value: through its operation, inline, or not at all.
template <class V, class T>
void walk_value(V& v, const T& x) {
  if constexpr (is_symbol_v<T>) {
    v.visit_symbol(x);
  } else if constexpr (is_plain_value_v<T>) {
    // nothing to visit
  } else if constexpr (is_optional_v<T>) {
    if (x) walk_value(v, *x);
  } else if constexpr (is_box_v<T>) {
    walk_value(v, *x);
  } else if constexpr (is_opt_box_v<T>) {
    if (x) walk_value(v, *x);
  } else if constexpr (is_list_v<T> || is_opt_list_v<T>) {
    for (const auto& item : x) {
      if (stopped(v)) return;
      walk_value(v, item);
    }
  } else if constexpr (VisitOperation<T>::declared) {
    if (v.enter_level() && v.node_entered(x)) VisitOperation<T>::call(v, x);
  } else if constexpr (Reflect<T>::declared || EnumInfo<T>::declared) {
    if (v.enter_level() && v.node_entered(x)) walk_default(v, x);
  } else {
    static_assert(dependent_false_v<T>, "the walker does not know this member type");
  }
}

// A member the walk leaves out: only the visitors that ask for it reach the
// symbols and literals inside it, through the unwalked hooks.
template <class V, class T>
void unwalked_value(V& v, const T& x);

template <class V, class R>
void unwalked_members(V& v, const R& record) {
  if constexpr (Reflect<R>::declared) unwalked_declared_members(v, record);
}

template <class V, class R>
void unwalked_declared_members(V& v, const R& record) {
  Reflect<R>::for_each(record, [&](std::string_view, const auto& member) -> bool {
    if (stopped(v)) return false;
    unwalked_value(v, member);
    return true;
  });
}

template <class V, class T>
void unwalked_value(V& v, const T& x) {
  if constexpr (is_symbol_v<T>) {
    v.visit_unwalked_symbol(x);
  } else if constexpr (is_plain_value_v<T>) {
  } else if constexpr (is_optional_v<T> || is_opt_box_v<T>) {
    if (x) unwalked_value(v, *x);
  } else if constexpr (is_box_v<T>) {
    unwalked_value(v, *x);
  } else if constexpr (is_list_v<T> || is_opt_list_v<T>) {
    for (const auto& item : x) {
      if (stopped(v)) return;
      unwalked_value(v, item);
    }
  } else if constexpr (std::is_same_v<T, Literal>) {
    v.visit_unwalked_literal(x);
  } else if constexpr (EnumInfo<T>::declared) {
    if (!v.enter_level()) return;
    EnumInfo<T>::visit(x, [&](std::string_view, const auto& payload) { unwalked_members(v, payload); });
  } else if constexpr (Reflect<T>::declared) {
    if (!v.enter_level()) return;
    unwalked_members(v, x);
  } else {
    static_assert(dependent_false_v<T>, "the walker does not know this member type");
  }
}

template <class V, class T>
void reach_unwalked(V& v, const T& x) {
  if constexpr (V::reaches_unwalked_members) unwalked_value(v, x);
}

// For custom walks: one member, after the stop test.
template <class V, class T>
void member(V& v, const T& x) {
  if (!stopped(v)) walk_value(v, x);
}

}  // namespace walk

// The visitor base. Derive as `class X : public Visitor<X>` and define the
// operations to override with the same name and signature; an override that
// wants the children visited calls `Visitor<X>::visit_xxx(node)`, which is the
// default walk.
template <class Derived>
class Visitor {
 public:
#define KORVEL_VISITOR_DEFAULT_(T, op) \
  void op(const T& node) { walk::walk_default(derived(), node); }
  KORVEL_VISIT_OPERATIONS(KORVEL_VISITOR_DEFAULT_)
#undef KORVEL_VISITOR_DEFAULT_

  // A bare symbol (an identifier's `sym`, or a symbol held without an Ident).
  void visit_symbol(Symbol) {}

  // Told of every record and enumeration value the walk reaches, with or
  // without an operation, before its members; false skips its members (the
  // visitor then walks what it wants of them itself).
  template <class T>
  bool node_entered(const T&) {
    return true;
  }

  // Asked before every member and list element; true ends the whole walk.
  bool is_finished() const { return false; }

  // A visitor that sets this reaches, through the two hooks below, the symbols
  // and literals inside members the walk leaves out.
  static constexpr bool reaches_unwalked_members = false;
  void visit_unwalked_symbol(Symbol) {}
  void visit_unwalked_literal(const Literal&) {}

  // True once the walk stopped because the native stack ran short.
  bool stack_exhausted() const { return stack_exhausted_; }

  // The walk's check before it goes one level deeper.
  bool enter_level() {
    if (guard_.ok()) return true;
    stack_exhausted_ = true;
    return false;
  }

 protected:
  Visitor() = default;
  Derived& derived() { return static_cast<Derived&>(*this); }

 private:
  StackGuard guard_;
  bool stack_exhausted_ = false;
};

// Visits any node: through its operation when it has one, else inline.
template <class V, class T>
void visit_node(V& v, const T& node) {
  walk::walk_value(v, node);
}

}  // namespace korvel
