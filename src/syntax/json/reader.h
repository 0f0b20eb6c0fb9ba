// The generic reader: builds any reflected syntax-tree type back from its JSON
// form, by the shared reading rules (reader_rules.h).
//
// Accepted forms: a record as an object (members in any order, unknown keys
// skipped, a repeated member refused, a missing required member refused) or
// as an array of all its members in the order of its reflection line; an
// enumeration value as its variant's name in a string (variants without
// members) or as a one-key object {"Variant": payload}; null for an absent
// optional value.
// Every record, enumeration value and list spends one unit of the depth
// budget; optional values, boxes and scalars spend none.
//
// Compile-time shape: records and enumerations are read by non-template code
// driven by small tables (one per type: each member's key, offset and reader;
// each variant's shape and constructor). Templates are instantiated once per
// member type, not once per record and member, which keeps the reading of
// the whole tree cheap to compile.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "syntax/arena.h"
#include "syntax/ast/core.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/query_groups.h"
#include "syntax/json/reader_rules.h"
#include "syntax/member_kind.h"
#include "syntax/reflect.h"

namespace korvel {

struct AlterColumnTarget;

template <class T>
ReadResult<void> read_into(ReadContext& cx, DepthBudget b, T& out);
template <class T>
ReadResult<void> read_inline(ReadContext& cx, DepthBudget b, T& out);
template <class T>
ReadResult<void> read_list_inline(ReadContext& cx, DepthBudget b, List<T>& out);

// Types read through out-of-line functions (among them the query level's
// group roots), so that each one's reading is instantiated once, in its own
// file, and other groups can hold them through Box and List while they are
// incomplete.
template <class T>
struct ReadOutOfLine : std::false_type {};

#define KORVEL_READ_OUT_OF_LINE(T)                                             \
  template <>                                                                  \
  struct ReadOutOfLine<T> : std::true_type {};                                 \
  ReadResult<void> read_json_value(ReadContext& cx, DepthBudget b, T& out);    \
  ReadResult<void> read_json_list(ReadContext& cx, DepthBudget b, List<T>& out); \
  T* read_json_new(Arena& arena, T*);

// The list and allocation functions of an out-of-line type; a type read by
// a hand-written read_json_value (a left spine) uses this line alone.
#define KORVEL_READ_DEFINE_OUT_OF_LINE_LIST(T)                                    \
  ReadResult<void> read_json_list(ReadContext& cx, DepthBudget b, List<T>& out) { \
    return read_list_inline(cx, b, out);                                          \
  }                                                                               \
  T* read_json_new(Arena& arena, T*) { return ::new (arena.allocate(sizeof(T), alignof(T))) T{}; }

#define KORVEL_READ_DEFINE_OUT_OF_LINE(T)                                                                  \
  ReadResult<void> read_json_value(ReadContext& cx, DepthBudget b, T& out) { return read_inline(cx, b, out); } \
  KORVEL_READ_DEFINE_OUT_OF_LINE_LIST(T)

KORVEL_READ_OUT_OF_LINE(Expr)
KORVEL_READ_OUT_OF_LINE(DataType)
KORVEL_READ_OUT_OF_LINE(Query)
KORVEL_READ_OUT_OF_LINE(SetExpr)
KORVEL_READ_OUT_OF_LINE(Statement)
KORVEL_READ_OUT_OF_LINE(WindowSpec)
KORVEL_READ_OUT_OF_LINE(OrderByExpr)
KORVEL_READ_OUT_OF_LINE(WildcardOptions)
// a binary operator, read as its BinaryOperator where the operator rows are known
KORVEL_READ_OUT_OF_LINE(OperatorCode)
// The roots of the query and DML groups, which the tree below the
// statements holds (query_groups.h), each defined in its group's unit
// (KORVEL_READ_DEFINE_ROOT over the group's list; cmake/generated_units.cmake).
#define KORVEL_READ_DECLARE_ROOT(a, T) KORVEL_READ_OUT_OF_LINE(T)
KORVEL_QUERY_LEVEL_GROUPS(KORVEL_READ_DECLARE_ROOT, _)
#define KORVEL_READ_DEFINE_ROOT(a, T) KORVEL_READ_DEFINE_OUT_OF_LINE(T)
// The other groups' roots are read by the generic reader itself, with no
// hook: each root's reader is instantiated in its group's unit and declared
// extern in the units that meet the root (reader_statements.h; a group's
// unit, for the other groups' roots it holds). A unit that meets a root without
// the extern line instantiates the same reader again, never another one, so
// what a unit sees of the roots cannot change what it reads. The empty
// function of each root is defined in its group's unit alone: a root listed
// in two groups does not link.
#define KORVEL_READ_EXTERN_ROOT(a, T)                                                      \
  extern template ReadResult<void> read_inline<T>(ReadContext& cx, DepthBudget b, T& out); \
  extern template ReadResult<void> read_list_inline<T>(ReadContext& cx, DepthBudget b, List<T>& out);
#define KORVEL_READ_INSTANTIATE_ROOT(a, T)                                                     \
  template ReadResult<void> read_inline<T>(ReadContext& cx, DepthBudget b, T& out);            \
  template ReadResult<void> read_list_inline<T>(ReadContext& cx, DepthBudget b, List<T>& out); \
  void json_root_read_here(const T*) {}

// ---------------------------------------------------------------------------
// The tables that drive the non-template readers.
// ---------------------------------------------------------------------------

// Reads one value into the object at `p`.
using ErasedReader = ReadResult<void> (*)(ReadContext& cx, DepthBudget b, void* p);

struct MemberDesc {
  std::string_view key;
  ErasedReader read;
  uint32_t offset;
  bool optional;  // absent when left out of the object form
  // A member of a record held flat (FlatBox): `offset` is the box's, and
  // `open` gives the box its record (in the arena, on first use) and returns
  // it; the member sits at `inner` in that record.
  void* (*open)(Arena& arena, void* box) = nullptr;
  uint32_t inner = 0;
};

struct RecordDesc {
  const MemberDesc* members;
  uint32_t count;
  bool holds_flat = false;  // a member has `open`
};

// Where member `m` of the record at `obj` is read into.
inline void* member_place(Arena& arena, void* obj, const MemberDesc& m) {
  void* at = static_cast<char*>(obj) + m.offset;
  if (m.open == nullptr) return at;
  return static_cast<char*>(m.open(arena, at)) + m.inner;
}
// After a record's object form: a record held flat gets its box even when
// none of its members was present.
void open_flat_boxes(Arena& arena, void* obj, const RecordDesc& desc);

// A record or struct variant whose unit of budget is spent: `b` is the
// members' budget. The tuple variant takes the array form only.
ReadResult<void> read_record_body(ReadContext& cx, DepthBudget b, void* obj, const RecordDesc& desc,
                                  const TypeText& tt);

struct VariantDesc {
  Shape shape;
  // Makes the variant the enumeration's value and returns its payload
  // (null for the uninhabited `Other`).
  void* (*emplace)(void* e);
  // The payload's member table (struct, newtype and tuple variants).
  const RecordDesc& (*payload)(void* p);
};

struct EnumDesc {
  std::string_view name;
  NameIndex names;
  const VariantDesc* variants;
};

ReadResult<void> read_variant_enum(ReadContext& cx, DepthBudget b, void* e, const EnumDesc& desc);
// The rest of an enumeration value after its head (the unit of budget spent
// by the caller, `b` the value's budget): a bare name makes a variant without
// members, a one-key object reads the payload and closes the object.
ReadResult<void> read_variant_after_head(ReadContext& cx, DepthBudget b, void* e, const EnumDesc& desc,
                                         const EnumHead& head);

// A `NoExtension` value: fails for every input.
ReadResult<void> read_no_extension(PullReader& j, DepthBudget b);

namespace reader_detail {

template <class M>
ReadResult<void> read_erased(ReadContext& cx, DepthBudget b, void* p) {
  return read_into(cx, b, *static_cast<M*>(p));
}

// A name has a part at least: no parse writes one without, and it would
// render as nothing, so an ObjectName read as [] is refused. Two members are
// told apart by their key: an operator's `schema` qualifier, [] where the
// operator stands unqualified, reads as any list of parts; a column path's
// `parts`, a name held as a plain list, is refused when empty like a name.
template <class M>
ReadResult<void> read_operator_qualifier(ReadContext& cx, DepthBudget b, void* p) {
  return read_into(cx, b, static_cast<M*>(p)->parts);
}
template <class M>
ReadResult<void> read_column_path(ReadContext& cx, DepthBudget b, void* p) {
  M& parts = *static_cast<M*>(p);
  auto r = read_into(cx, b, parts);
  if (r && parts.empty()) return std::unexpected(empty_name());
  return r;
}
template <class T, class M>
ErasedReader member_reader(std::string_view key) {
  if constexpr (std::is_same_v<M, ObjectName>) {
    if (key == "schema") return &read_operator_qualifier<M>;
  } else if constexpr (std::is_same_v<T, AlterColumnTarget> && std::is_same_v<M, List<Ident>>) {
    if (key == "parts") return &read_column_path<M>;
  }
  return &read_erased<M>;
}

template <class R>
void* open_flat_box(Arena& arena, void* box) {
  FlatBox<R>& b = *static_cast<FlatBox<R>*>(box);
  if (b.ptr == nullptr) b.ptr = ::new (arena.allocate(sizeof(R), alignof(R))) R{};
  return b.ptr;
}

template <class O, class M>
uint32_t offset_of(const O& obj, const M& m) {
  return static_cast<uint32_t>(reinterpret_cast<const char*>(&m) - reinterpret_cast<const char*>(&obj));
}

// The member table of T, built on first use from a live object: a record
// held flat contributes its members in its place.
template <class T>
struct RecordTable {
  std::array<MemberDesc, written_count_v<T>> members{};
  RecordDesc desc{};

  explicit RecordTable(T& obj) {
    uint32_t i = 0;
    bool flat = false;
    Reflect<T>::for_each(obj, [&](std::string_view key, auto& m) {
      using M = std::remove_cvref_t<decltype(m)>;
      if constexpr (is_flat_box_v<M>) {
        using R = wrapped_t<M>;
        R probe{};
        Reflect<R>::for_each(probe, [&](std::string_view inner_key, auto& inner) {
          using I = std::remove_cvref_t<decltype(inner)>;
          members[i++] = MemberDesc{inner_key,        member_reader<R, I>(inner_key), offset_of(obj, m),
                                    is_nullable_v<I>, &open_flat_box<R>, offset_of(probe, inner)};
          return true;
        });
        flat = true;
      } else {
        members[i++] = MemberDesc{key, member_reader<T, M>(key), offset_of(obj, m), is_nullable_v<M>};
      }
      return true;
    });
    desc = RecordDesc{members.data(), written_count_v<T>, flat};
  }
};

template <class T>
const RecordDesc& record_desc(T& obj) {
  static const RecordTable<T> table(obj);
  return table.desc;
}

template <class P>
const RecordDesc& payload_desc(void* p) {
  return record_desc(*static_cast<P*>(p));
}

template <class E, size_t I>
void* emplace_variant(void* e) {
  using P = std::variant_alternative_t<I, decltype(E::v)>;
  if constexpr (payload_shape<P>() == Shape::Uninhabited) {
    return nullptr;
  } else {
    return &static_cast<E*>(e)->v.template emplace<I>();
  }
}

template <class E, size_t I>
constexpr VariantDesc variant_desc() {
  using P = std::variant_alternative_t<I, decltype(E::v)>;
  constexpr Shape shape = payload_shape<P>();
  if constexpr (shape == Shape::Unit || shape == Shape::Uninhabited) {
    return VariantDesc{shape, &emplace_variant<E, I>, nullptr};
  } else {
    return VariantDesc{shape, &emplace_variant<E, I>, &payload_desc<P>};
  }
}

template <class E, size_t... I>
constexpr std::array<VariantDesc, sizeof...(I)> variant_descs(std::index_sequence<I...>) {
  return {variant_desc<E, I>()...};
}

template <class E>
struct EnumTables {
  static constexpr auto names = NameTable<EnumInfo<E>::count>(EnumInfo<E>::names);
  static constexpr auto variants = variant_descs<E>(std::make_index_sequence<EnumInfo<E>::count>{});
};

template <class U>
inline constexpr auto unit_names = NameTable<UnitInfo<U>::count>(UnitInfo<U>::names);

template <class E>
const EnumDesc& enum_desc() {
  static constexpr EnumDesc desc{reflected_name<E>(), EnumTables<E>::names.index(), EnumTables<E>::variants.data()};
  return desc;
}

}  // namespace reader_detail

// ---------------------------------------------------------------------------
// The generic algorithm.
// ---------------------------------------------------------------------------

template <class T>
ReadResult<void> read_into(ReadContext& cx, DepthBudget b, T& out) {
  if constexpr (ReadOutOfLine<T>::value) {
    return read_json_value(cx, b, out);
  } else {
    return read_inline(cx, b, out);
  }
}

// A list's elements into `items`: one unit for the list, then each element
// with the rest.
template <class T, uint32_t N>
ReadResult<void> read_list_items(ReadContext& cx, DepthBudget b, ListBuilder<T, N>& items) {
  PullReader& j = cx.json;
  if (b == 0) return std::unexpected(depth_limit_error());
  int c = j.peek_ws();
  if (c < 0) return std::unexpected(j.peek_error(json_msg::EOF_VALUE));
  if (c != '[') return std::unexpected(j.invalid_type("a sequence"));
  return read_elements(j, [&]() -> ReadResult<void> {
    T item{};
    auto body = read_into(cx, b - 1, item);
    if (body) items.push(item);
    return body;
  });
}

// A list: its elements, then the list in the arena.
template <class T>
ReadResult<void> read_list_inline(ReadContext& cx, DepthBudget b, List<T>& out) {
  ListBuilder<T, 4> items(cx.arena);
  auto r = read_list_items(cx, b, items);
  if (r) out = items.finish();
  return r;
}

template <class T>
ReadResult<void> read_list(ReadContext& cx, DepthBudget b, List<T>& out) {
  if constexpr (ReadOutOfLine<T>::value) {
    return read_json_list(cx, b, out);
  } else {
    return read_list_inline(cx, b, out);
  }
}

template <class T>
T* new_for_read(Arena& arena) {
  if constexpr (ReadOutOfLine<T>::value) {
    return read_json_new(arena, static_cast<T*>(nullptr));
  } else {
    return ::new (arena.allocate(sizeof(T), alignof(T))) T{};
  }
}

template <class T>
ReadResult<void> read_inline(ReadContext& cx, DepthBudget b, T& out) {
  using namespace reader_detail;
  PullReader& j = cx.json;
  if constexpr (std::is_same_v<T, bool>) {
    auto v = read_bool(j);
    if (!v) return std::unexpected(std::move(v.error()));
    out = *v;
    return {};
  } else if constexpr (std::is_same_v<T, NodeId> || std::is_same_v<T, Symbol>) {
    // node ids and symbol ids are never 0
    auto v = read_unsigned(j, 1, 0xFFFFFFFFu, "a nonzero u32");
    if (!v) return std::unexpected(std::move(v.error()));
    out.value = static_cast<uint32_t>(*v);
    return {};
  } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) {
    constexpr std::string_view name = sizeof(T) == 1 ? "u8" : sizeof(T) == 2 ? "u16" : sizeof(T) == 4 ? "u32" : "u64";
    auto v = read_unsigned(j, 0, std::numeric_limits<T>::max(), name);
    if (!v) return std::unexpected(std::move(v.error()));
    out = static_cast<T>(*v);
    return {};
  } else if constexpr (std::is_integral_v<T>) {
    constexpr std::string_view name = sizeof(T) == 1 ? "i8" : sizeof(T) == 2 ? "i16" : sizeof(T) == 4 ? "i32" : "i64";
    auto v = read_signed(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), name);
    if (!v) return std::unexpected(std::move(v.error()));
    out = static_cast<T>(*v);
    return {};
  } else if constexpr (std::is_same_v<T, Str>) {
    auto v = read_string_view(j);
    if (!v) return std::unexpected(std::move(v.error()));
    out = copy_str(cx.arena, *v);
    return {};
  } else if constexpr (is_optional_v<T>) {
    auto null = read_null(j);
    if (!null) return std::unexpected(std::move(null.error()));
    if (*null) {
      out.reset();
      return {};
    }
    if constexpr (is_packed_optional_v<T>) {  // read by value: no reference into its storage
      typename T::value_type v{};
      auto r = read_into(cx, b, v);
      if (r) out.emplace(v);
      return r;
    } else {
      return read_into(cx, b, out.emplace());
    }
  } else if constexpr (is_box_v<T> || is_opt_box_v<T>) {
    using V = std::remove_pointer_t<decltype(out.ptr)>;
    if constexpr (is_opt_box_v<T>) {
      auto null = read_null(j);
      if (!null) return std::unexpected(std::move(null.error()));
      if (*null) {
        out.ptr = nullptr;
        return {};
      }
    }
    out.ptr = new_for_read<V>(cx.arena);
    return read_into(cx, b, *out.ptr);
  } else if constexpr (std::is_same_v<T, NameParts>) {
    // a name of one part is held in place, as the parser holds it: it takes
    // nothing from the arena
    ListBuilder<Ident, 4> parts(cx.arena);
    auto r = read_list_items(cx, b, parts);
    if (r) out = NameParts::from(parts);
    return r;
  } else if constexpr (is_list_v<T>) {
    return read_list(cx, b, out);
  } else if constexpr (is_opt_list_v<T>) {
    using V = std::remove_pointer_t<decltype(out.ptr)>;
    auto null = read_null(j);
    if (!null) return std::unexpected(std::move(null.error()));
    if (*null) {
      out = OptList<V>{};
      return {};
    }
    List<V> l;
    auto r = read_list(cx, b, l);
    if (r) out = l;
    return r;
  } else if constexpr (UnitInfo<T>::declared) {
    auto v = read_unit_variant(j, b, unit_names<T>.index());
    if (!v) return std::unexpected(std::move(v.error()));
    out = static_cast<T>(*v);
    return {};
  } else if constexpr (EnumInfo<T>::declared) {
    return read_variant_enum(cx, b, &out, enum_desc<T>());
  } else if constexpr (std::is_same_v<T, ObjectName>) {
    auto r = read_into(cx, b, out.parts);
    if (r && out.parts.empty()) return std::unexpected(empty_name());
    return r;
  } else if constexpr (Reflect<T>::declared && Reflect<T>::shape == Shape::Newtype) {
    // a transparent wrapper is written exactly as its one member
    ReadResult<void> r;
    Reflect<T>::for_each(out, [&](std::string_view, auto& m) {
      r = read_into(cx, b, m);
      return false;
    });
    return r;
  } else if constexpr (Reflect<T>::declared) {
    static_assert(Reflect<T>::shape == Shape::Struct, "only records are read on their own");
    if (b == 0) return std::unexpected(depth_limit_error());
    return read_record_body(cx, b - 1, &out, record_desc(out),
                            TypeText{TypeText::Kind::Record, reflected_name<T>(), {}, written_count_v<T>});
  } else {
    static_assert(dependent_false_v<T>, "the reader knows no form for this type: give it a reflection line");
    return {};
  }
}

// Reads one whole JSON text as a T with the budget given; only whitespace may
// follow. Every error carries a position (the reading point when the reader
// that failed left none).
template <class T>
ReadResult<T> read_json_text(std::string_view text, Arena& arena, DepthBudget budget = DOCUMENT_DEPTH_BUDGET) {
  ReadContext cx(text, arena);
  T out{};
  auto r = read_into(cx, budget, out);
  if (!r) {
    cx.json.fix_position(r.error());
    return std::unexpected(std::move(r.error()));
  }
  if (auto e = cx.json.end_document(); !e) return std::unexpected(std::move(e.error()));
  return out;
}

}  // namespace korvel
