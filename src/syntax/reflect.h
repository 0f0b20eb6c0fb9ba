// mechanism: stable
// Compile-time reflection of the syntax-tree types.
//
// HOW TO DECLARE A TREE TYPE (one struct, then one reflection line right after
// it, at namespace `korvel` scope, naming the type WITHOUT a `korvel::` prefix;
// the lines specialise templates of namespace korvel, so they cannot stand in
// a nested or anonymous namespace, e.g. inside a test's `namespace {}`):
//
//   Record: members in declaration order, `meta` last where the node has one;
//   the line must name every member (a member-count static_assert checks it).
//     struct Ident { Symbol sym; QuoteStyle quote; Meta meta; };
//     KORVEL_RECORD(Ident, sym, quote, meta)
//   The line's order is the document's; the generic algorithms follow the line
//   and never the layout (they reach members by name, pointer or an offset
//   taken from a live object). So a record whose layout needs it may declare
//   its members in another order, e.g. small members after the pointers so
//   that padding does not grow it, with the line in the document's order:
//     struct BinaryOp { Box<Expr> left; Box<Expr> right; BinaryOperator op; Meta meta; };
//     KORVEL_RECORD(Expr::BinaryOp, left, op, right, meta)
//   Such a record is built in its declaration order, never in the line's.
//
//   Keyword-key rule: a member whose JSON key is a C++ keyword (or alternative
//   token: `and`, `or`, `not`, ...) gets a trailing underscore in C++; the
//   reflection drops ONE trailing underscore from every key:
//     struct RowExpr { List<Expr> fields; bool explicit_; Meta meta; };
//     KORVEL_RECORD(RowExpr, fields, explicit_, meta)      // key "explicit"
//
//   Enumeration with members: a struct holding `std::variant<...> v` of nested
//   payload structs named exactly like the variants, in declaration order;
//   one line per payload, then one KORVEL_VARIANTS line listing the variants
//   in the same order (checked against the std::variant at compile time):
//     struct FieldSelector {
//       struct Field { Ident field; Meta meta; };      // struct variant
//       struct Star { Meta meta; };                    // struct variant (meta only)
//       std::variant<Field, Star> v;
//     };
//     KORVEL_RECORD(FieldSelector::Field, field, meta)
//     KORVEL_RECORD(FieldSelector::Star, meta)
//     KORVEL_VARIANTS(FieldSelector, Field, Star)
//   Variant kinds, decided by the payload's line:
//     struct variant   KORVEL_RECORD(E::V, members...)      {"V":{...}}
//     unit variant     `struct V {};` and KORVEL_UNIT(E::V)  "V"
//                      (an empty payload without any line is a unit variant too)
//     newtype variant  `struct V { uint32_t value; };` and KORVEL_NEWTYPE(E::V, value)
//                      {"V":3} -- one unnamed value: u32, bool, a unit enum, an
//                      optional, a record ...
//     tuple variant    `struct Range { uint32_t min; uint32_t max; };` and
//                      KORVEL_TUPLE(RepetitionQuantifier::Range, min, max)  {"Range":[n,m]}
//     Other variant    `using Other = NoExtensionVariant;` inside the enum and
//                      list `Other` in KORVEL_VARIANTS; no line of its own. Its
//                      name is known but no value can ever be built.
//   Build a value with `Expr{Expr::Column{...}}`; read it with std::get_if or
//   EnumInfo<E>::visit(e, f), which calls f(variant_name, payload).
//
//   Unit enumeration: `enum class X : uint8_t { A, B, C };` then
//     KORVEL_UNIT_ENUM(X, A, B, C)      // all values, in order, from 0
//
//   Transparent wrapper (written exactly as its one member, e.g. ObjectName as
//   an array of Ident): KORVEL_NEWTYPE(ObjectName, parts) on a standalone struct.
//
//   A type whose messages use another name: KORVEL_NAME(T, "Definer") after its
//   line; reflected_name<T>() then gives "Definer".
//
// Member types the generic algorithms understand: bool, uint8_t/uint16_t/
// uint32_t/uint64_t (Symbol is uint32_t), int32_t/int64_t, NodeId, Str,
// std::optional<T>, PackedOptional<T> (as std::optional<T>), Box<T>, OptBox<T>, List<T>, OptList<T>, and every
// reflected type. Every reflected type must be trivially destructible (the
// lines static_assert it).
//
// Generic algorithms use Reflect<T>::for_each(node, f), calling f(key, member)
// member by member; f returns bool, false stops the walk and for_each returns
// false. Reflect<T>::for_each_member(f) calls f(key, &T::member) the same way,
// for algorithms that need the member types without a value. The kinds of
// member types (wrappers, records, enumerations) are told apart by the traits
// of syntax/member_kind.h; the Meta and span of a node by syntax/meta_of.h.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "syntax/arena.h"
#include "syntax/fault.h"
#include "syntax/reflect_pp.h"

namespace korvel {

// How a reflected struct is written: a record or struct variant with named
// members, a unit variant, a newtype variant (or transparent wrapper), the
// tuple variant, or the uninhabited `Other` variant.
enum class Shape : uint8_t { Struct, Unit, Newtype, Tuple, Uninhabited };

// Primary templates: `declared` is false for every type without a line.
template <class T>
struct Reflect {
  static constexpr bool declared = false;
};
template <class T>
struct EnumInfo {
  static constexpr bool declared = false;
};
template <class T>
struct UnitInfo {
  static constexpr bool declared = false;
};
template <class T>
struct NameOverride {
  static constexpr bool declared = false;
};

// The JSON key of a member: its C++ name without one trailing underscore.
constexpr std::string_view json_key(std::string_view s) {
  return (!s.empty() && s.back() == '_') ? s.substr(0, s.size() - 1) : s;
}

// A type without values: the payload of the `Other` variants, which can
// therefore never be built.
struct NoExtension {
  NoExtension() = delete;
};
struct NoExtensionVariant {
  NoExtension ext;
};
static_assert(!std::is_default_constructible_v<NoExtensionVariant>);

template <class T>
inline constexpr bool is_reflected_v = Reflect<T>::declared;
template <class T>
inline constexpr bool is_variant_enum_v = EnumInfo<T>::declared;
template <class T>
inline constexpr bool is_unit_enum_v = UnitInfo<T>::declared;

// The shape of a variant payload: an undeclared empty struct is a unit variant.
template <class P>
constexpr Shape payload_shape() {
  if constexpr (Reflect<P>::declared) {
    return Reflect<P>::shape;
  } else {
    static_assert(std::is_empty_v<P>, "a variant payload with members needs its reflection line");
    return Shape::Unit;
  }
}

// The index of payload P in the std::variant of enumeration E, for tables
// that mirror variant indices and check themselves against them.
template <class V, class P>
struct VariantIndex;
template <class P, class... Ts>
struct VariantIndex<std::variant<Ts...>, P> {
  static constexpr std::size_t value = [] {
    std::size_t i = 0;
    const bool found = ((std::is_same_v<Ts, P> || (++i, false)) || ...);
    return found ? i : sizeof...(Ts);
  }();
  static_assert(value < sizeof...(Ts), "not a payload of this enumeration");
};
template <class E, class P>
inline constexpr std::size_t variant_index_v = VariantIndex<decltype(E::v), P>::value;

// The name messages use for a type: its override, else its declared name.
template <class T>
constexpr std::string_view reflected_name() {
  if constexpr (NameOverride<T>::declared) {
    return NameOverride<T>::name;
  } else if constexpr (Reflect<T>::declared) {
    return Reflect<T>::name;
  } else if constexpr (EnumInfo<T>::declared) {
    return EnumInfo<T>::name;
  } else if constexpr (UnitInfo<T>::declared) {
    return UnitInfo<T>::name;
  } else {
    return {};
  }
}

// Whether a reflection line names every member: T must take exactly `count`
// initializers as an aggregate (a placeholder converts to any member type), so
// a member left out of the line leaves room for one more and fails the check.
// Two brace-initialization tests per type keep this cheap to compile.
namespace reflect_detail {
struct AnyMember {
  template <class M>
  operator M() const;
};
template <class T, std::size_t... I>
constexpr bool takes_initializers(std::index_sequence<I...>) {
  return requires { T{(static_cast<void>(I), AnyMember{})...}; };
}
template <class T, std::size_t N>
constexpr bool has_member_count() {
  return takes_initializers<T>(std::make_index_sequence<N>{}) &&
         !takes_initializers<T>(std::make_index_sequence<N + 1>{});
}
}  // namespace reflect_detail

// ---------------------------------------------------------------------------
// Macro plumbing (not for direct use).
// ---------------------------------------------------------------------------
#define KORVEL_R_KEY_(c, i, m) ::korvel::json_key(#m)
#define KORVEL_R_CALL_(c, i, m) &&f(keys[i], v.m)
#define KORVEL_R_PTR_(T, i, m) &&f(keys[i], &T::m)
#define KORVEL_V_NAME_(c, i, x) ::korvel::json_key(#x)
#define KORVEL_V_QUAL_(E, i, x) E::x
#define KORVEL_V_CASE_(c, i, x) \
  case i:                       \
    return f(names[i], *std::get_if<i>(&e.v));
#define KORVEL_U_CHECK_(E, i, x) &&static_cast<std::size_t>(E::x) == static_cast<std::size_t>(i)

#define KORVEL_REFLECT_STRUCT_(T, SHAPE, ...)                                                    \
  template <>                                                                                     \
  struct Reflect<T> {                                                                             \
    using type = T;                                                                               \
    static constexpr bool declared = true;                                                        \
    static constexpr ::korvel::Shape shape = SHAPE;                                               \
    static constexpr std::string_view name = #T;                                                  \
    static constexpr uint32_t count = KORVEL_PP_NARG(__VA_ARGS__);                                \
    static constexpr std::array<std::string_view, count> keys{                                    \
        KORVEL_PP_LIST(KORVEL_R_KEY_, _, __VA_ARGS__)};                                           \
    template <class V, class F>                                                                   \
    static bool for_each(V& v, F&& f) {                                                           \
      return (true KORVEL_PP_FOR_EACH(KORVEL_R_CALL_, _, __VA_ARGS__));                           \
    }                                                                                             \
    template <class F>                                                                            \
    static constexpr bool for_each_member(F&& f) {                                                \
      return (true KORVEL_PP_FOR_EACH(KORVEL_R_PTR_, T, __VA_ARGS__));                            \
    }                                                                                             \
  };                                                                                              \
  static_assert(std::is_trivially_destructible_v<T>, #T " must be trivially destructible");      \
  static_assert(::korvel::reflect_detail::has_member_count<T, KORVEL_PP_NARG(__VA_ARGS__)>(),     \
                "the reflection line of " #T " must name every member");

// ---------------------------------------------------------------------------
// The declaration macros.
// ---------------------------------------------------------------------------

// A record or struct variant: named members in declaration order.
#define KORVEL_RECORD(T, ...)                                                                  \
  KORVEL_REFLECT_STRUCT_(T, (KORVEL_PP_NARG(__VA_ARGS__) == 0 ? ::korvel::Shape::Unit         \
                                                                 : ::korvel::Shape::Struct), \
                         __VA_ARGS__)

// A unit variant (an empty payload struct).
#define KORVEL_UNIT(T)                         \
  KORVEL_REFLECT_STRUCT_(T, ::korvel::Shape::Unit) \
  static_assert(std::is_empty_v<T>, #T " is a unit variant and must be empty");

// A newtype variant, or a standalone transparent wrapper: one unnamed value.
#define KORVEL_NEWTYPE(T, m) KORVEL_REFLECT_STRUCT_(T, ::korvel::Shape::Newtype, m)

// The tuple variant: unnamed values written as an array.
#define KORVEL_TUPLE(T, ...) KORVEL_REFLECT_STRUCT_(T, ::korvel::Shape::Tuple, __VA_ARGS__)

// An enumeration with members: the struct E holds `std::variant<...> v` of its
// nested payloads, listed here in the same order.
#define KORVEL_VARIANTS(E, ...)                                                                  \
  template <>                                                                                     \
  struct EnumInfo<E> {                                                                            \
    using type = E;                                                                               \
    static constexpr bool declared = true;                                                        \
    static constexpr std::string_view name = #E;                                                  \
    static constexpr uint32_t count = KORVEL_PP_NARG(__VA_ARGS__);                                \
    static constexpr std::array<std::string_view, count> names{                                   \
        KORVEL_PP_LIST(KORVEL_V_NAME_, _, __VA_ARGS__)};                                          \
    /* Calls f(variant_name, payload) for the variant held. */                                    \
    template <class V, class F>                                                                   \
    static decltype(auto) visit(V& e, F&& f) {                                                    \
      switch (e.v.index()) {                                                                      \
        KORVEL_PP_FOR_EACH(KORVEL_V_CASE_, _, __VA_ARGS__)                                        \
        default:                                                                                  \
          ::korvel::internal_fault("enumeration without a variant");                              \
      }                                                                                           \
    }                                                                                             \
  };                                                                                              \
  static_assert(std::is_same_v<decltype(E::v), std::variant<KORVEL_PP_LIST(KORVEL_V_QUAL_, E,   \
                                                                           __VA_ARGS__)>>,        \
                "the variants of " #E " must be listed in the order of its std::variant");       \
  static_assert(std::is_trivially_destructible_v<E>, #E " must be trivially destructible");

// A unit enumeration `enum class E : uint8_t`: every value, in order, from 0.
#define KORVEL_UNIT_ENUM(E, ...)                                                             \
  template <>                                                                                 \
  struct UnitInfo<E> {                                                                        \
    using type = E;                                                                           \
    static constexpr bool declared = true;                                                    \
    static constexpr std::string_view name = #E;                                              \
    static constexpr uint32_t count = KORVEL_PP_NARG(__VA_ARGS__);                            \
    static constexpr std::array<std::string_view, count> names{                               \
        KORVEL_PP_LIST(KORVEL_V_NAME_, _, __VA_ARGS__)};                                      \
    static constexpr std::string_view name_of(E e) { return names[static_cast<std::size_t>(e)]; } \
  };                                                                                          \
  static_assert((true KORVEL_PP_FOR_EACH(KORVEL_U_CHECK_, E, __VA_ARGS__)),                  \
                "the values of " #E " must be listed in order from 0");

// The name a type's messages use, when it differs from its C++ name.
#define KORVEL_NAME(T, N)                         \
  template <>                                     \
  struct NameOverride<T> {                        \
    static constexpr bool declared = true;        \
    static constexpr std::string_view name = N;   \
  };

// ---------------------------------------------------------------------------
// Tables of members by key, and the members that only record a spelling.
// ---------------------------------------------------------------------------

// Bit i set when member i of R is named in Table::keys (JSON keys). A key the
// type does not have is a compile error.
template <class R, class Table>
consteval uint64_t member_mask() {
  if constexpr (Table::keys.size() == 0) {
    return 0;
  } else {
    static_assert(Reflect<R>::count <= 64, "member masks cover at most 64 members");
    uint64_t mask = 0;
    for (std::string_view key : Table::keys) {
      bool found = false;
      for (uint32_t i = 0; i < Reflect<R>::count; ++i) {
        if (Reflect<R>::keys[i] == key) {
          mask |= uint64_t(1) << i;
          found = true;
        }
      }
      if (!found) throw "a member declaration names a member the type does not have";
    }
    return mask;
  }
}

// Members that only record how the source spelt something whose meaning is
// the same either way (INT or INTEGER, INNER JOIN or JOIN, AS before an
// alias): a comparison of what two trees mean skips them. Declared beside the
// type's reflection line:
//   KORVEL_SPELLING(JoinOperator::Inner, "inner")
template <class R>
struct SpellingMembers {
  static constexpr std::array<std::string_view, 0> keys{};
};

#define KORVEL_SPELLING(R, ...)                                                  \
  template <>                                                                    \
  struct SpellingMembers<R> {                                                    \
    static constexpr auto keys = std::to_array<std::string_view>({__VA_ARGS__}); \
  };                                                                             \
  static_assert(::korvel::member_mask<R, ::korvel::SpellingMembers<R>>() != 0,   \
                "a spelling declaration of " #R " must name its members");

template <class R>
inline constexpr uint64_t spelling_mask = member_mask<R, SpellingMembers<R>>();

// ---------------------------------------------------------------------------
// The vocabulary records.
// ---------------------------------------------------------------------------
template <>
struct Reflect<NoExtensionVariant> {
  using type = NoExtensionVariant;
  static constexpr bool declared = true;
  static constexpr Shape shape = Shape::Uninhabited;
  static constexpr std::string_view name = "NoExtension";
  static constexpr uint32_t count = 0;
  static constexpr std::array<std::string_view, 0> keys{};
  template <class V, class F>
  static bool for_each(V&, F&&) {
    return true;
  }
  template <class F>
  static constexpr bool for_each_member(F&&) {
    return true;
  }
};

KORVEL_RECORD(Span, start, end)
KORVEL_RECORD(Meta, span, node_id)

}  // namespace korvel
