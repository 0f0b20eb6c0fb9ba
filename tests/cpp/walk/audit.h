// The walk audit (test_audit.cpp): the filler that builds every type, the
// recording visitor, and the registry of checks over every type. The part
// over the types of each type unit (ast/type_units.h) is instantiated in its
// own unit, written when the build is configured (cmake/generated_units.cmake):
// the types' registration and building, and the recording visitor's walk.
// A unit marks the roots it meets (type_unit_root.h) and declares their
// parts, KORVEL_AUDIT_DECLARE_ROOT over each, and includes the headers of
// its types itself: this header names no statement.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "syntax/ast/type_unit_root.h"
#include "syntax/walk/walk.h"

namespace korvel::audit {

class Filler;
struct Registry;

// Declares the building and registration of one root of a unit, in the
// units that meet it.
#define KORVEL_AUDIT_DECLARE_ROOT(a, T)           \
  void fill_type(Filler& f, T& x, int budget);    \
  T* make_type(Filler& f, const T*);              \
  void register_type_of(Registry& reg, const T*);

struct Leaf {
  bool literal;  // else a symbol
  uint32_t id;
  friend bool operator==(const Leaf&, const Leaf&) = default;
  friend auto operator<=>(const Leaf&, const Leaf&) = default;
};

inline std::string show(const std::vector<Leaf>& leaves) {
  std::string s;
  for (const Leaf& l : leaves) s += (l.literal ? " L" : " S") + std::to_string(l.id);
  return s;
}

// Builds a value with every member filled, recording its leaves in order.
class Filler {
 public:
  explicit Filler(Arena& a) : arena_(a) {}

  std::vector<Leaf> all;        // every leaf, in declaration order
  std::vector<Leaf> walked;     // the leaves not under a member left out
  bool reordered = false;       // a type with a hand-written walk was built

  // A type of another unit (type_units.h) is built there.
  template <class T>
  void fill(T& x, int budget) {
    if constexpr (is_type_unit_root_v<T>) {
      fill_type(*this, x, budget);
    } else {
      fill_inline(x, budget);
    }
  }
  // A new value of T in the arena: a root's own unit makes it, so that a
  // box or a list of a root needs no complete type where it is held.
  template <class T>
  T* make() {
    if constexpr (is_type_unit_root_v<T>) {
      return make_type(*this, static_cast<const T*>(nullptr));
    } else {
      return make_inline<T>();
    }
  }
  template <class T>
  T* make_inline() {
    return arena_.make<T>();
  }
  template <class T>
  void fill_inline(T& x, int budget) {
    if (++depth_ > 400) internal_fault("the walk test's filler does not terminate");
    fill_value(x, budget);
    --depth_;
  }

  // Builds variant `k` of enumeration E.
  template <class E>
  void fill_variant(E& e, size_t k, int budget) {
    [&]<size_t... I>(std::index_sequence<I...>) {
      ((k == I ? (emplace<E, I>(e, budget), 0) : 0), ...);
    }(std::make_index_sequence<std::variant_size_v<decltype(E::v)>>{});
  }

  template <class E, size_t I>
  static constexpr bool buildable() {
    return std::is_default_constructible_v<std::variant_alternative_t<I, decltype(E::v)>>;
  }

 private:
  template <class E, size_t I>
  void emplace(E& e, int budget) {
    using P = std::variant_alternative_t<I, decltype(E::v)>;
    if constexpr (std::is_default_constructible_v<P>) {
      P& p = e.v.template emplace<I>();
      fill_record(p, budget);
    }
  }

  void leaf(Leaf l) {
    all.push_back(l);
    if (unwalked_ == 0) walked.push_back(l);
  }

  template <class R>
  void fill_record(R& r, int budget) {
    if constexpr (CustomWalk<R>::declared) reordered = true;
    if constexpr (Reflect<R>::declared) {
      constexpr uint64_t unwalked = unwalked_mask<R>;
      uint32_t index = 0;
      Reflect<R>::for_each(r, [&](std::string_view, auto& m) -> bool {
        const uint64_t bit = uint64_t(1) << index++;
        if (unwalked & bit) ++unwalked_;
        fill(m, budget);
        if (unwalked & bit) --unwalked_;
        return true;
      });
    }
  }

  template <class T>
  void fill_value(T& x, int budget) {
    using U = wrapped_t<T>;
    if constexpr (std::is_same_v<T, Symbol>) {
      x = next_symbol_;
      leaf({false, next_symbol_++});
    } else if constexpr (std::is_same_v<T, Meta>) {
      x = Meta{Span{0, 0}, NodeId{1}};
    } else if constexpr (std::is_same_v<T, Literal>) {
      x.meta = Meta{Span{next_literal_, next_literal_}, NodeId{1}};
      leaf({true, next_literal_++});
    } else if constexpr (is_plain_value_v<T>) {
      if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) x = 7;
    } else if constexpr (IsOptionalT<T>) {
      if (budget > 0) {
        if constexpr (is_packed_optional_v<T>) {  // filled by value
          typename T::value_type v{};
          fill(v, budget - 1);
          x.emplace(v);
        } else {
          x.emplace();
          fill(*x, budget - 1);
        }
      }
    } else if constexpr (IsBoxT<T>) {
      x = Box<U>{make<U>()};
      fill(*x, budget - 1);
    } else if constexpr (IsOptBoxT<T>) {
      if (budget > 0) {
        x = OptBox<U>(make<U>());
        fill(*x, budget - 1);
      }
    } else if constexpr (IsListT<T>) {
      if (budget > 0) {
        U* p = make<U>();
        fill(*p, budget - 1);
        x = List<U>{p, 1};
      }
    } else if constexpr (EnumInfo<T>::declared) {
      // Nested enumerations take their first buildable variant; every variant
      // gets its own turn at the top level.
      fill_variant(x, first_buildable<T>(), budget);
    } else if constexpr (Reflect<T>::declared) {
      fill_record(x, budget);
    } else {
      static_assert(dependent_false_v<T>, "unknown member type");
    }
  }

  template <class E>
  static size_t first_buildable() {
    size_t found = 0;
    bool done = false;
    [&]<size_t... I>(std::index_sequence<I...>) {
      ((!done && buildable<E, I>() ? (found = I, done = true) : false), ...);
    }(std::make_index_sequence<std::variant_size_v<decltype(E::v)>>{});
    return found;
  }

  template <class T>
  static constexpr bool IsOptionalT = is_optional_v<T>;
  template <class T>
  static constexpr bool IsBoxT = is_box_v<T>;
  template <class T>
  static constexpr bool IsOptBoxT = is_opt_box_v<T>;
  template <class T>
  static constexpr bool IsListT = is_list_v<T> || is_opt_list_v<T>;

  Arena& arena_;
  uint32_t next_symbol_ = 100000;
  uint32_t next_literal_ = 1;
  int unwalked_ = 0;
  int depth_ = 0;
};

// Records every leaf it reaches, and whether it came through a member the
// walk leaves out.
struct Recorder : Visitor<Recorder> {
  std::vector<Leaf> walked;   // through the walk proper
  std::vector<Leaf> reached;  // everything, in order
  static constexpr bool reaches_unwalked_members = true;
  void visit_symbol(Symbol s) { both({false, s}); }
  void visit_literal(const Literal& l) { both({true, l.meta.span.start}); }
  void visit_unwalked_symbol(Symbol s) { reached.push_back({false, s}); }
  void visit_unwalked_literal(const Literal& l) { reached.push_back({true, l.meta.span.start}); }
  void both(Leaf l) {
    walked.push_back(l);
    reached.push_back(l);
  }
};

// Every reflected type reachable from the roots, with a check per variant.
struct Registry {
  std::set<std::string> seen;
  struct Check {
    std::string label;
    void (*run)(const std::string& label, size_t variant);
    size_t variant;
  };
  std::vector<Check> checks;
};

template <class T>
void check_walk(const std::string& label, T& node, Filler& f) {
  Recorder r;
  visit_node(r, node);
  auto walked = r.walked, reached = r.reached, want_walked = f.walked, want_all = f.all;
  if (f.reordered) {  // a hand-written walk inside: compare the sets only
    for (auto* v : {&walked, &reached, &want_walked, &want_all}) std::sort(v->begin(), v->end());
  }
  EXPECT_EQ(walked, want_walked) << label << ": walked" << show(r.walked) << " expected" << show(f.walked);
  EXPECT_EQ(reached, want_all) << label << ": reached" << show(r.reached) << " expected" << show(f.all);
}

inline constexpr int BUDGET = 2;

// Builds the node (variant `variant` of an enumeration) and checks its walk.
template <class T>
void run_check(const std::string& label, size_t variant) {
  Arena a;
  Filler f(a);
  T node{};
  if constexpr (EnumInfo<T>::declared) {
    f.fill_variant(node, variant, BUDGET);
  } else {
    f.fill(node, BUDGET);
  }
  check_walk(label, node, f);
}

template <class T>
void register_type(Registry& reg);
template <class T>
void register_inline(Registry& reg);

template <class R>
void register_members(Registry& reg) {
  if constexpr (Reflect<R>::declared) {
    Reflect<R>::for_each_member([&](std::string_view, auto ptr) {
      using M = std::remove_cvref_t<decltype(std::declval<R&>().*ptr)>;
      register_type<M>(reg);
      return true;
    });
  }
}

// A type of another unit is registered there.
template <class T>
void register_type(Registry& reg) {
  if constexpr (is_type_unit_root_v<T>) {
    register_type_of(reg, static_cast<const T*>(nullptr));
  } else {
    register_inline<T>(reg);
  }
}

template <class T>
void register_inline(Registry& reg) {
  using U = wrapped_t<T>;
  if constexpr (!std::is_void_v<U>) {
    register_type<U>(reg);
  } else if constexpr (is_plain_value_v<T>) {
  } else if constexpr (EnumInfo<T>::declared) {
    if (!reg.seen.insert(std::string(EnumInfo<T>::name)).second) return;
    bool buildable[EnumInfo<T>::count];
    [&]<size_t... I>(std::index_sequence<I...>) {
      (register_members<std::variant_alternative_t<I, decltype(T::v)>>(reg), ...);
      ((buildable[I] = Filler::buildable<T, I>()), ...);
    }(std::make_index_sequence<EnumInfo<T>::count>{});
    for (size_t i = 0; i < EnumInfo<T>::count; ++i) {
      if (!buildable[i]) continue;
      reg.checks.push_back({std::string(EnumInfo<T>::name) + "::" + std::string(EnumInfo<T>::names[i]),
                            &run_check<T>, i});
    }
  } else if constexpr (Reflect<T>::declared) {
    if (!reg.seen.insert(std::string(Reflect<T>::name)).second) return;
    register_members<T>(reg);
    reg.checks.push_back({std::string(Reflect<T>::name), &run_check<T>, 0});
  }
}

// Defines the building and registration of one root of a unit (the
// recording visitor's walk of it is KORVEL_WALK_DEFINE_ROOT, in namespace
// korvel).
#define KORVEL_AUDIT_DEFINE_ROOT(a, T)                                        \
  void fill_type(Filler& f, T& x, int budget) { f.fill_inline(x, budget); }   \
  T* make_type(Filler& f, const T*) { return f.make_inline<T>(); }            \
  void register_type_of(Registry& reg, const T*) { register_inline<T>(reg); }

}  // namespace korvel::audit

namespace korvel {
KORVEL_WALK_SPLIT(audit::Recorder)
}  // namespace korvel
