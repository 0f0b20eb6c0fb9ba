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
// A visitor whose overrides all do their work before the default walk and
// none after it (`loops_over_left_spines`) has long chains (`a OR b OR ...`,
// `q1 UNION q2 UNION ...`, `a[1][2]...`, `a::INT::INT...`, `a.f().g()...`;
// spine.h) walked in a loop instead of one native frame per link: the
// operations of the links (and of the records their operands sit in, or
// that a declared path goes through) are called top-down with their
// default walk held back, then the innermost operand is walked, then the
// members after each link's operand bottom-up, which is the order of the
// recursive walk. Such a visitor enters every node of a chain (its
// `node_entered` holds for them).
//
// Include "syntax/walk/walk.h", not this header: the per-type declarations
// must be seen before any walk is instantiated.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "syntax/ast/fwd.h"
#include "syntax/ast/query_types.h"
#include "syntax/ast/spine.h"
#include "syntax/member_kind.h"
#include "syntax/meta_of.h"
#include "syntax/reflect.h"
#include "syntax/stack_guard.h"
#include "syntax/walk/members.h"
#include "syntax/walk/operations.h"

namespace korvel {

// The statement families' types that have an operation, declared: a unit
// walks only the families it includes.
struct AccessControlStatement; struct AlterColumnAction; struct AlterTable; struct AlterTableAction;
struct AnalyzeStatement; struct AttachStatement; struct ColumnConstraint; struct ColumnDef; struct ColumnOption;
struct CommentOnStatement; struct ConfigParameter; struct ConflictAction; struct ConflictTarget;
struct ConstraintCharacteristics; struct ConstraintsTarget; struct CopyOption; struct CopyOptionValue;
struct CopySource; struct CopyStatement; struct CopyTarget; struct CreateDatabase; struct CreateFunction;
struct CreateIndex; struct CreateSchema; struct CreateTable; struct CreateTableBody; struct CreateTableOption;
struct CreateTableOptionKind; struct CreateTrigger; struct CreateView; struct CreateVirtualTable; struct Delete;
struct DetachStatement; struct DmlSelection; struct DmlTarget; struct DropStatement; struct ExplainOption;
struct ExplainStatement; struct ForeignKeyRef; struct FunctionOption; struct FunctionParam; struct GeneratedColumn;
struct GrantObject; struct Grantee; struct IdentityColumn; struct IdentityOption; struct Insert; struct InsertSource;
struct InsertTarget; struct InsertValues; struct Merge; struct MergeAction; struct MergeWhenClause; struct OnConflict;
struct PragmaStatement; struct Privilege; struct Privileges; struct ReferentialAction; struct ReindexStatement;
struct Returning; struct RoleSpec; struct RoutineSignature; struct SessionStatement; struct SetNamesValue;
struct SetParameterValue; struct SetValue; struct SpecialSetValue; struct TableConstraint; struct TableConstraintDef;
struct TableElement; struct TableOption; struct TableOptionValue; struct TableStorageParameter;
struct TransactionMode; struct TransactionStatement; struct TriggerEvent; struct Update; struct Upsert;
struct UseStatement; struct VacuumStatement;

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

// The enumerations whose chains (spine.h) are walked in a loop.
template <class T>
inline constexpr bool walks_chains_v =
    std::is_same_v<T, Expr> || std::is_same_v<T, SetExpr> || std::is_same_v<T, DataType>;

// A statement or a list of statements (walk_statement_value).
template <class T>
inline constexpr bool is_statement_value_v =
    std::is_same_v<T, Statement> || std::is_same_v<T, List<Statement>> || std::is_same_v<T, OptList<Statement>>;

namespace walk {

template <class V>
inline bool stopped(V& v) {
  return v.stack_exhausted() || v.is_finished();
}

template <class V, class T>
void walk_spine(V& v, const T& root);
template <class T>
const T* walked_operand(const T& e);

template <class V, class T>
void walk_value(V& v, const T& x);
template <class V, class S>
void walk_statement_value(V& v, const S& x);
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

// One member of a record: its own Meta is never handed on; a member the walk
// leaves out (walk_exceptions.h) is only reached. Only the members of a record
// that leaves one out are told apart at run time: for every other record the
// reach is never instantiated (it would be, over the whole tree, in every unit
// of a visitor that reaches unwalked members).
template <bool HasUnwalked, class V, class M>
void walk_record_member(V& v, const M& member, bool unwalked) {
  if constexpr (!std::is_same_v<M, Meta>) {
    if constexpr (HasUnwalked) {
      if (unwalked) return reach_unwalked(v, member);
    }
    walk_value(v, member);
  }
}

template <class V, class R>
void walk_declared_members(V& v, const R& record) {
  constexpr uint64_t unwalked = unwalked_mask<R>;
  uint32_t index = 0;
  Reflect<R>::for_each(record, [&](std::string_view, const auto& member) -> bool {
    const uint64_t bit = uint64_t(1) << (index++ & 63);
    if (stopped(v)) return false;
    walk_record_member<unwalked != 0>(v, member, (unwalked & bit) != 0);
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
  if constexpr (V::loops_over_left_spines) {
    if (v.held_back_link() == &node) return;  // the spine loop walks this link's members
    if constexpr (walks_chains_v<T>) {
      if (loops_over_chain(node, [](const T& e) { return walked_operand(e); })) return walk_spine(v, node);
    }
  }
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
  if constexpr (is_statement_value_v<T>) {
    walk_statement_value(v, x);
  } else if constexpr (is_symbol_v<T>) {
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

// A statement, or a list of them: a split visitor walks them in its own
// unit, where Statement is complete (KORVEL_WALK_SPLIT), so that a group's
// unit walks a body of statements without the rows.
template <class V, class S>
void walk_statement_value(V& v, const S& x) {
  if constexpr (std::is_same_v<S, Statement>) {
    if (v.enter_level() && v.node_entered(x)) VisitOperation<S>::call(v, x);
  } else {
    for (const auto& item : x) {
      if (stopped(v)) return;
      walk_value(v, item);
    }
  }
}

// The members of a link (or of the record its operand sits in) on one side
// of the operand, the member at `operand`.
template <class V, class P>
void walk_beside_operand(V& v, const P& link, int operand, bool before) {
  static_assert(!CustomWalk<P>::declared, "a spine link is walked member by member");
  constexpr uint64_t unwalked = unwalked_mask<P>;
  int index = 0;
  Reflect<P>::for_each(link, [&](std::string_view, const auto& member) -> bool {
    const int at = index++;
    const uint64_t bit = uint64_t(1) << (at & 63);
    if (at == operand) return !before;
    if ((at < operand) != before) return true;
    if (stopped(v)) return false;
    walk_record_member<unwalked != 0>(v, member, (unwalked & bit) != 0);
    return true;
  });
}

// Whether a link P (through the record R) is walked member by member: no
// hand walk on the way.
// A hand walk of a record may name what it walks before its first member,
// the chain's operand, and after it: the loop walks the link so.
template <class R>
concept WalkedAroundOperand = requires { requires CustomWalk<R>::around_operand; };

template <class P, class R>
constexpr bool walked_in_loop() {
  if constexpr (CustomWalk<P>::declared) {
    return false;
  } else if constexpr (std::is_same_v<R, NoSpineRecord>) {
    return true;
  } else {
    return !CustomWalk<R>::declared || WalkedAroundOperand<R>;
  }
}

// A record on a declared path, by its member M that the path goes on
// through: walked member by member and M not left out.
template <class R, auto M>
bool walks_path_member() {
  if constexpr (CustomWalk<R>::declared) {
    return false;
  } else {
    return (unwalked_mask<R> & (uint64_t(1) << (member_index_of<R, M>() & 63))) == 0;
  }
}

// A declared path of the payload P (spine.h), followed by the walk.
template <class P, class Path>
struct WalkedPath;
template <class P, auto... M>
struct WalkedPath<P, MemberPath<M...>> {
  // Whether the walk reaches the operand member by member.
  static bool walked() { return walked_from<P, M...>(); }
  static void before(auto& v, const P& p) { before_from<P, M...>(v, p); }
  static void after(auto& v, const P& p) { after_from<P, M...>(v, p); }

 private:
  template <class R, auto First, auto... Rest>
  static bool walked_from() {
    if (!walks_path_member<R, First>()) return false;
    if constexpr (sizeof...(Rest) == 0) {
      return true;
    } else {
      return walked_from<Next<R, First>, Rest...>();
    }
  }
  // The record a box or a list member holds (a list: its first element).
  template <class R, auto First>
  using Next = std::remove_cvref_t<decltype(*(std::declval<const R&>().*First).ptr)>;

  // The records along the path, top-down: each one's members before the
  // path's member, each record the path enters entered and its operation
  // called with its default walk held back.
  template <class R, auto First, auto... Rest, class V>
  static void before_from(V& v, const R& r) {
    walk_beside_operand(v, r, member_index_of<R, First>(), true);
    if constexpr (sizeof...(Rest) > 0) {
      using N = Next<R, First>;
      const N& next = (r.*First).ptr[0];
      if (stopped(v)) return;
      v.node_entered(next);
      if constexpr (VisitOperation<N>::declared) {
        v.hold_back_link(&next);
        VisitOperation<N>::call(v, next);
        v.hold_back_link(nullptr);
      }
      if (stopped(v)) return;
      before_from<N, Rest...>(v, next);
    }
  }
  // The same records bottom-up: the members after the path's member, and
  // after a list's first element the others.
  template <class R, auto First, auto... Rest, class V>
  static void after_from(V& v, const R& r) {
    if constexpr (sizeof...(Rest) > 0) {
      const auto& held = r.*First;
      after_from<Next<R, First>, Rest...>(v, held.ptr[0]);
      if constexpr (is_list_v<std::remove_cvref_t<decltype(held)>>) {
        for (uint32_t i = 1; i < held.len; ++i) {
          if (stopped(v)) return;
          walk_value(v, held.ptr[i]);
        }
      }
    }
    if (stopped(v)) return;
    walk_beside_operand(v, r, member_index_of<R, First>(), false);
  }
};

template <class P>
using WalkedPathOf = WalkedPath<P, typename ChainPath<P>::path>;

// The operand of a link that the walk reaches in declaration order (no hand
// walk on the way, the operand not left out), or null.
template <class T>
const T* walked_operand(const T& e) {
  if (is_path_link(e)) {
    return std::visit(
        [](const auto& p) -> const T* {
          using P = std::remove_cvref_t<decltype(p)>;
          if constexpr (ChainPath<P>::declared) {
            static const bool walked = WalkedPathOf<P>::walked();
            return walked ? chain_path_operand<T>(p) : nullptr;
          } else {
            return nullptr;
          }
        },
        e.v);
  }
  const T* out = nullptr;
  with_spine_link(e, [&](const auto& payload, const auto* record, const T& operand) {
    using P = std::remove_cvref_t<decltype(payload)>;
    using R = std::remove_cvref_t<decltype(*record)>;
    if constexpr (walked_in_loop<P, R>()) {
      const int at = spine_detail::operand_index<T, P>();
      if (unwalked_mask<P> & (uint64_t(1) << (at & 63))) return;
      if constexpr (std::is_same_v<R, NoSpineRecord>) {
        out = &operand;
      } else {
        if (!(unwalked_mask<R> & 1u)) out = &operand;
      }
    }
  });
  return out;
}

// A chain: the operations of its links top-down with their default walk held
// back, each link's members before its operand, the innermost operand, then
// each link's members after its operand bottom-up: the recursive walk's order.
// Not inlined into walk_default: its trail would enlarge the frame of every
// level of nesting, chain or not.
template <class V, class T>
[[gnu::noinline]] void walk_spine(V& v, const T& root) {
  auto below = [](const T& e) { return walked_operand(e); };
  ChainTrail<T> trail;
  // A link along a declared path goes through its records.
  auto on_path = [&](const T& node, auto step) {
    if (!is_path_link(node)) return false;
    std::visit(
        [&](const auto& payload) {
          using P = std::remove_cvref_t<decltype(payload)>;
          if constexpr (ChainPath<P>::declared) step(WalkedPathOf<P>{}, payload);
        },
        node.v);
    return true;
  };
  auto before = [&](const T& node) {
    if (on_path(node, [&](auto path, const auto& payload) { path.before(v, payload); })) return;
    with_spine_link(node, [&](const auto& payload, const auto* record, const T&) {
      using P = std::remove_cvref_t<decltype(payload)>;
      using R = std::remove_cvref_t<decltype(*record)>;
      if constexpr (walked_in_loop<P, R>()) {
        walk_beside_operand(v, payload, spine_detail::operand_index<T, P>(), true);
        if constexpr (!std::is_same_v<R, NoSpineRecord>) {
          if (stopped(v)) return;
          v.node_entered(*record);
          if constexpr (VisitOperation<R>::declared) {
            v.hold_back_link(record);
            VisitOperation<R>::call(v, *record);
            v.hold_back_link(nullptr);
          }
          if constexpr (WalkedAroundOperand<R>) {
            if (stopped(v)) return;
            CustomWalk<R>::before_operand(v, *record);
          }
        }
      }
    });
  };
  const T* leaf = &root;
  for (const T* next; (next = below(*leaf)) != nullptr; leaf = next) {
    if (leaf != &root) {
      if (stopped(v)) return;
      v.node_entered(*leaf);
      v.hold_back_link(leaf);
      VisitOperation<T>::call(v, *leaf);
      v.hold_back_link(nullptr);
    }
    if (stopped(v)) return;
    before(*leaf);
    trail.push(leaf);
  }
  if (stopped(v)) return;
  walk_value(v, *leaf);
  while (const T* link = trail.pop(below)) {
    if (stopped(v)) return;
    if (on_path(*link, [&](auto path, const auto& payload) { path.after(v, payload); })) continue;
    with_spine_link(*link, [&](const auto& payload, const auto* record, const T&) {
      using P = std::remove_cvref_t<decltype(payload)>;
      using R = std::remove_cvref_t<decltype(*record)>;
      if constexpr (walked_in_loop<P, R>()) {
        if constexpr (WalkedAroundOperand<R>) {
          CustomWalk<R>::after_operand(v, *record);
        } else if constexpr (!std::is_same_v<R, NoSpineRecord>) {
          walk_beside_operand(v, *record, 0, false);
        }
        if (stopped(v)) return;
        walk_beside_operand(v, payload, spine_detail::operand_index<T, P>(), false);
      }
    });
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

  // Whether the overrides all work before the default walk (see the top).
  static constexpr bool loops_over_left_spines = false;
  const void* held_back_link() const { return held_back_link_; }
  void hold_back_link(const void* link) { held_back_link_ = link; }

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
  const void* held_back_link_ = nullptr;
};

// A visitor whose walk is too big for one unit is split: its header says
// KORVEL_WALK_SPLIT(V); its own unit instantiates the walk of statements,
// queries and expressions,
//   KORVEL_WALK_MAIN_ROOTS(KORVEL_WALK_DEFINE_ROOT, V)
//   KORVEL_WALK_STATEMENT_VALUES(KORVEL_WALK_DEFINE_VALUE, V)
// (after KORVEL_WALK_SPLIT_STATEMENTS(V)) and one unit per statement group
// (ast/statement_groups.h) that group's part, e.g.
//   KORVEL_STATEMENT_GROUP_DML(KORVEL_WALK_DEFINE_ROOT, V)
// (cmake/generated_units.cmake writes such units when the build is configured).
// The walk of queries and expressions needs no statement: a unit of its own,
// which includes no statement rows, may instantiate it instead,
//   KORVEL_WALK_QUERY_ROOTS(KORVEL_WALK_DEFINE_ROOT, V)
// leaving the statements' root to the own unit, so that a new statement does
// not compile it again. Every other unit calls these walks without
// instantiating them.
#define KORVEL_WALK_QUERY_ROOTS(X, a) X(a, Query) X(a, SetExpr) X(a, Expr) X(a, DataType)
#define KORVEL_WALK_MAIN_ROOTS(X, a) X(a, Statement) KORVEL_WALK_QUERY_ROOTS(X, a)
#define KORVEL_WALK_EXTERN_ROOT(V, T) extern template void walk::walk_default<V, T>(V&, const T&);
#define KORVEL_WALK_DEFINE_ROOT(V, T) template void walk::walk_default<V, T>(V&, const T&);
#define KORVEL_WALK_STATEMENT_VALUES(X, a) X(a, Statement) X(a, List<Statement>) X(a, OptList<Statement>)
#define KORVEL_WALK_EXTERN_VALUE(V, S) extern template void walk::walk_statement_value<V, S>(V&, const S&);
#define KORVEL_WALK_DEFINE_VALUE(V, S) template void walk::walk_statement_value<V, S>(V&, const S&);
#define KORVEL_WALK_SPLIT(V)                                 \
  KORVEL_WALK_MAIN_ROOTS(KORVEL_WALK_EXTERN_ROOT, V)         \
  KORVEL_WALK_STATEMENT_VALUES(KORVEL_WALK_EXTERN_VALUE, V)  \
  KORVEL_QUERY_LEVEL_GROUPS(KORVEL_WALK_EXTERN_ROOT, V)
// The statement families' groups, for the visitor's own unit, which walks
// the whole Statement and includes ast/statement_groups.h. A group's unit
// sees only its own families: a walk it meets of another group's type is
// instantiated there too, the same walk.
#define KORVEL_WALK_SPLIT_STATEMENTS(V) KORVEL_STATEMENT_FAMILY_GROUPS(KORVEL_WALK_EXTERN_ROOT, V)

// Visits any node: through its operation when it has one, else inline.
template <class V, class T>
void visit_node(V& v, const T& node) {
  walk::walk_value(v, node);
}

}  // namespace korvel
