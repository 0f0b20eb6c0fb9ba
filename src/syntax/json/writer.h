// The syntax-tree JSON writer: one generic algorithm over reflection that
// streams compact JSON into one growing buffer. No DOM, no per-node strings,
// no virtual dispatch: every record's keys and punctuation are precomputed
// fragments (`{"key":`, `,"key":`) copied with one fixed-size store, integers
// are formatted two digits at a time, and the buffer (the thread's pooled
// one, reserved from the caller's estimate) is checked for room once per write.
//
//   record          {"key":value,...} in reflection order, every member written
//   unit enum       "Name"
//   enum variants   "Name" | {"Name":{members}} | {"Name":value} | {"Name":[a,b]}
//   optional        null when absent; Box/OptBox invisible; List -> [...] ([] when
//                   empty); OptList -> null or [...]; FlatBox: its record's
//                   members in its place, as members of the holder
//   Str             JSON string; integers, Symbol and NodeId in decimal; bool true/false
//
// Errors are values: every write returns false once the writer has failed and
// writes nothing more; `JsonOut::error()` says why. The only failure is a
// tree nested deeper than the thread's stack allows (checked through a
// StackGuard at every record and enumeration).
//
// Compile-time split: writing a group's types is instantiated once, in the
// group's own translation unit. Types declared with KORVEL_JSON_OUT_OF_LINE
// below are written through an ordinary function `write_json(JsonOut&, const T&)`
// defined in src/syntax/json/write_*.cpp; any other type is written inline.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "syntax/arena.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/query_groups.h"
#include "syntax/deep_stack.h"
#include "syntax/member_kind.h"
#include "syntax/output_text.h"
#include "syntax/reflect.h"
#include "syntax/stack_guard.h"
#include "syntax/vocab/json_escape.h"

namespace korvel {

// Why writing stopped.
struct WriteError {
  std::string_view message;
};

inline constexpr std::string_view WRITE_TOO_DEEP = "the syntax tree is nested too deeply to write";

// The output: the shared output text (the thread's pooled buffer, or the
// caller's storage) with the JSON writes, the failure and the depth check.
class JsonOut : public OutputText {
 public:
  explicit JsonOut(size_t reserve = 0, OutputStorage* storage = nullptr);

  // Copies a precomputed fragment: always `Slot` bytes (the table is padded),
  // advancing by the fragment's real length `len`.
  template <size_t Slot>
  [[gnu::always_inline]] void fragment(const char* text, size_t len) {
    ensure(Slot);
    char* p = cur_;
    std::memcpy(p, text, Slot);
    cur_ = p + len;
  }
  void string(std::string_view s);
  [[gnu::always_inline]] void u64(uint64_t v) {
    ensure(20);
    cur_ = format_u64(cur_, v);
  }
  [[gnu::always_inline]] void u32(uint32_t v) {
    ensure(10);
    cur_ = format_u32(cur_, v);
  }
  void i64(int64_t v) {
    if (v < 0) {
      put('-');
      u64(~static_cast<uint64_t>(v) + 1);
    } else {
      u64(static_cast<uint64_t>(v));
    }
  }
  void boolean(bool b) { b ? put(std::string_view("true")) : put(std::string_view("false")); }
  [[gnu::always_inline]] void null() { put(std::string_view("null")); }
  // `"key":` for a key that needs no escaping (reflected keys, fixed keys).
  void key(std::string_view k) {
    ensure(k.size() + 3);
    char* p = cur_;
    *p++ = '"';
    std::memcpy(p, k.data(), k.size());
    p += k.size();
    p[0] = '"';
    p[1] = ':';
    cur_ = p + 2;
  }

  // Writes v in decimal at p (room for 20 bytes); returns the end.
  static char* format_u64(char* p, uint64_t v) {
    if (v <= UINT32_MAX) return format_u32(p, static_cast<uint32_t>(v));
    const uint64_t hi = v / 100000000;
    p = format_u64(p, hi);
    const auto lo = static_cast<uint32_t>(v - hi * 100000000);
    const uint32_t a = lo / 10000;
    put4(p, a);
    put4(p + 4, lo - a * 10000);
    return p + 8;
  }
  // The same for 32 bits (room for 10 bytes). The number is cut into groups
  // of four digits that are formatted independently of each other, so the
  // divisions do not wait on one another as in a digit-by-digit loop.
  [[gnu::always_inline]] static char* format_u32(char* p, uint32_t v) {
    if (v < 10000) return put_upto4(p, v);
    if (v < 100000000) {
      const uint32_t hi = v / 10000;
      p = put_upto4(p, hi);
      put4(p, v - hi * 10000);
      return p + 4;
    }
    const uint32_t hi = v / 100000000;
    const uint32_t rest = v - hi * 100000000;
    const uint32_t mid = rest / 10000;
    p = put_upto4(p, hi);
    put4(p, mid);
    put4(p + 4, rest - mid * 10000);
    return p + 8;
  }

 private:
  static constexpr char DIGIT_PAIRS[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  // v < 10000 without leading zeros.
  [[gnu::always_inline]] static char* put_upto4(char* p, uint32_t v) {
    if (v < 10) {
      *p = static_cast<char>('0' + v);
      return p + 1;
    }
    if (v < 100) {
      std::memcpy(p, DIGIT_PAIRS + 2 * v, 2);
      return p + 2;
    }
    const uint32_t a = v / 100;
    if (v < 1000) {
      *p = static_cast<char>('0' + a);
      std::memcpy(p + 1, DIGIT_PAIRS + 2 * (v - a * 100), 2);
      return p + 3;
    }
    std::memcpy(p, DIGIT_PAIRS + 2 * a, 2);
    std::memcpy(p + 2, DIGIT_PAIRS + 2 * (v - a * 100), 2);
    return p + 4;
  }
  // v < 10000 as exactly four digits.
  [[gnu::always_inline]] static void put4(char* p, uint32_t v) {
    const uint32_t a = v / 100;
    std::memcpy(p, DIGIT_PAIRS + 2 * a, 2);
    std::memcpy(p + 2, DIGIT_PAIRS + 2 * (v - a * 100), 2);
  }

 public:
  // ---- failure -------------------------------------------------------------
  bool failed() const { return error_.has_value(); }
  const std::optional<WriteError>& error() const { return error_; }
  // Records the first failure; always returns false.
  bool fail(std::string_view message) {
    if (!error_) error_ = WriteError{message};
    return false;
  }
  // False (with the failure recorded) when one more level would not fit.
  // A level past DEEP_WRITE bytes below where the writer was made is noted:
  // such a document may be too deep for its readers.
  bool enter() {
    if (reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) > shallow_limit_) return true;
    return enter_deep();
  }
  bool enter_deep() {
    wrote_deep_ = true;
    if (guard_.ok()) return true;
    return fail(WRITE_TOO_DEEP);
  }
  // The stack that was left above the guard's reserve when the writer was made.
  size_t stack_left() const { return stack_left_; }
  // Whether the writing went past DEEP_WRITE.
  bool wrote_deep() const { return wrote_deep_; }
  // The writer's stack past which its document might not read back: a
  // reader takes a few times the writer's stack a level, and a document is
  // read wherever it is on a stack that holds the build's nesting (a call
  // that runs out of its thread's stack runs again on such a stack,
  // deep_stack.h). A writer on a smaller stack runs out of it long before.
  static constexpr size_t DEEP_WRITE = KEPT_THREAD_STACK / 8;

  // The text written so far was moved within itself: a byte above 0x7F
  // may now lie anywhere in it.
  void moved_within() {
    if (non_ascii_) non_ascii_end_ = size();
  }

  // The text written so far, handed over; the writer is empty afterwards.
  // With a caller's storage the text stays there (the storage is told its
  // length) and the string returned is empty.
  std::string take();

  // The span part of the last node meta written, `{"span":{...},"node_id":`:
  // its span, its offset and its length. A node's meta often repeats the
  // span of the child written just before it, whose text is then copied.
  struct LastSpan {
    uint32_t start = 0;
    uint32_t end = 0;
    uint32_t len = 0;  // 0: none written yet
    size_t at = 0;
  };
  LastSpan last_span;

 private:
  // Whether a string written so far had a byte above 0x7F (every other
  // write is of the writer's own ASCII text).
  bool non_ascii_ = false;
  // Past the last such byte: the rest of the text is ASCII.
  size_t non_ascii_end_ = 0;
  StackGuard guard_;
  size_t stack_left_ = 0;
  uintptr_t shallow_limit_ = 0;
  bool wrote_deep_ = false;
  std::optional<WriteError> error_;
};

// The members of one JSON object written by hand: a comma before every member
// but the first, then `"key":`. Used by the writers of the document members
// and by hand-written specialisations.
class ObjectWriter {
 public:
  explicit ObjectWriter(JsonOut& out) : out_(out) { out_.put('{'); }
  // Writes the separator and key; the caller then writes the value.
  JsonOut& member(std::string_view key) {
    if (!first_) out_.put(',');
    first_ = false;
    out_.key(key);
    return out_;
  }
  void close() { out_.put('}'); }
  JsonOut& out() { return out_; }

 private:
  JsonOut& out_;
  bool first_ = true;
};

// ---------------------------------------------------------------------------
// Hooks.
// ---------------------------------------------------------------------------

// Types written through an out-of-line `write_json` (among them the query
// level's group roots).
template <class T>
struct JsonOutOfLine : std::false_type {};

#define KORVEL_JSON_OUT_OF_LINE(T)                                 \
  template <>                                                      \
  struct JsonOutOfLine<T> : std::true_type {};                     \
  bool write_json(JsonOut& out, const T& value);                   \
  bool write_json_list(JsonOut& out, const T* items, uint32_t n);

// Defines the two out-of-line writers of T (in the group's own .cpp).
#define KORVEL_JSON_DEFINE_OUT_OF_LINE(T)                                              \
  bool write_json(JsonOut& out, const T& value) { return write_inline(out, value); }  \
  KORVEL_JSON_DEFINE_OUT_OF_LINE_LIST(T)
// The list writer alone, for a T whose `write_json` is written by hand.
#define KORVEL_JSON_DEFINE_OUT_OF_LINE_LIST(T)                     \
  bool write_json_list(JsonOut& out, const T* items, uint32_t n) { \
    return write_array_inline(out, items, n);                     \
  }

// A hand-written writer for a type whose JSON deviates from the generic
// form: specialise JsonCustom<T> with `static bool write(JsonOut&, const T&)`.
template <class T>
struct JsonCustom {
  static constexpr bool declared = false;
};

KORVEL_JSON_OUT_OF_LINE(Expr)
KORVEL_JSON_OUT_OF_LINE(DataType)
KORVEL_JSON_OUT_OF_LINE(Query)
KORVEL_JSON_OUT_OF_LINE(SetExpr)
KORVEL_JSON_OUT_OF_LINE(Statement)
KORVEL_JSON_OUT_OF_LINE(WindowSpec)
KORVEL_JSON_OUT_OF_LINE(OrderByExpr)
KORVEL_JSON_OUT_OF_LINE(WildcardOptions)
// a binary operator, written as its BinaryOperator where the operator rows are known
KORVEL_JSON_OUT_OF_LINE(OperatorCode)
// The roots of the query and DML groups, which the tree below the
// statements holds (query_groups.h), each defined in its group's unit
// (KORVEL_JSON_DEFINE_ROOT over the group's list; cmake/generated_units.cmake).
#define KORVEL_JSON_DECLARE_ROOT(a, T) KORVEL_JSON_OUT_OF_LINE(T)
KORVEL_QUERY_LEVEL_GROUPS(KORVEL_JSON_DECLARE_ROOT, _)
#define KORVEL_JSON_DEFINE_ROOT(a, T) KORVEL_JSON_DEFINE_OUT_OF_LINE(T)
// The other groups' roots are written by the generic writer itself, with no
// hook: each root's writer is instantiated in its group's unit and declared
// extern in the units that meet the root (writer_statements.h; a group's
// unit, for the other groups' roots it holds). A unit that meets a root without
// the extern line instantiates the same writer again, never another one, so
// what a unit sees of the roots cannot change what it writes. The empty
// function of each root is defined in its group's unit alone: a root listed
// in two groups does not link.
#define KORVEL_JSON_EXTERN_ROOT(a, T)                             \
  extern template bool write_inline<T>(JsonOut& out, const T& v); \
  extern template bool write_array_inline<T>(JsonOut& out, const T* items, uint32_t n);
#define KORVEL_JSON_INSTANTIATE_ROOT(a, T)                                       \
  template bool write_inline<T>(JsonOut& out, const T& v);                       \
  template bool write_array_inline<T>(JsonOut& out, const T* items, uint32_t n); \
  void json_root_written_here(const T*) {}

// ---------------------------------------------------------------------------
// The generic algorithm.
// ---------------------------------------------------------------------------
template <class T>
bool write_value(JsonOut& out, const T& v);
template <class T>
bool write_array_inline(JsonOut& out, const T* items, uint32_t n);

// Writes the elements of a list as a JSON array.
template <class T>
bool write_array(JsonOut& out, const T* items, uint32_t n) {
  if constexpr (JsonOutOfLine<T>::value) {
    return write_json_list(out, items, n);
  } else {
    return write_array_inline(out, items, n);
  }
}

template <class T>
bool write_array_inline(JsonOut& out, const T* items, uint32_t n) {
  out.put('[');
  for (uint32_t i = 0; i < n; ++i) {
    if (i != 0) out.put(',');
    if (!write_value(out, items[i])) return false;
  }
  out.put(']');
  return true;
}

namespace json_detail {

// Short fixed texts (`{"Name":`), each padded to SLOT bytes so that writing
// one is a single fixed-size copy.
template <size_t N, size_t SLOT>
struct Fragments {
  char text[(N + 1) * SLOT]{};
  uint8_t len[N + 1]{};
  constexpr const char* at(size_t i) const { return text + i * SLOT; }
};

template <size_t N>
constexpr size_t fragment_slot(const std::array<std::string_view, N>& names) {
  size_t longest = 0;
  for (std::string_view n : names) longest = n.size() > longest ? n.size() : longest;
  return (longest + 4 + 15) / 16 * 16;
}

// Fragment i is `{"name":` for variant name i.
template <size_t SLOT, size_t N>
constexpr Fragments<N, SLOT> make_fragments(const std::array<std::string_view, N>& names) {
  Fragments<N, SLOT> f{};
  for (size_t i = 0; i < N; ++i) {
    size_t pos = i * SLOT;
    f.text[pos++] = '{';
    f.text[pos++] = '"';
    for (char c : names[i]) f.text[pos++] = c;
    f.text[pos++] = '"';
    f.text[pos++] = ':';
    f.len[i] = static_cast<uint8_t>(pos - i * SLOT);
  }
  return f;
}

// For a unit variant or unit enumeration value, `"Name"` is the fragment
// without its first and last byte.
template <class E>
struct NameFragments {
  static constexpr auto& names() {
    if constexpr (EnumInfo<E>::declared) {
      return EnumInfo<E>::names;
    } else {
      return UnitInfo<E>::names;
    }
  }
  static constexpr size_t SLOT = fragment_slot(names());
  static constexpr auto table = make_fragments<SLOT>(names());
  [[gnu::always_inline]] static void write_quoted(JsonOut& out, size_t i) { out.fragment<SLOT>(table.at(i) + 1, table.len[i] - 2); }
  [[gnu::always_inline]] static void write_open(JsonOut& out, size_t i) { out.fragment<SLOT>(table.at(i), table.len[i]); }
};

// Which variants of the enumeration E carry no payload (written as their
// bare name), by variant index.
template <class E, size_t... I>
constexpr std::array<bool, sizeof...(I)> unit_variant_table(std::index_sequence<I...>) {
  using V = decltype(E::v);
  return {(payload_shape<std::variant_alternative_t<I, V>>() == Shape::Unit)...};
}
template <class E>
inline constexpr auto UNIT_VARIANTS =
    unit_variant_table<E>(std::make_index_sequence<std::variant_size_v<decltype(E::v)>>());
template <class E>
inline constexpr bool ANY_UNIT_VARIANT = [] {
  for (bool unit : UNIT_VARIANTS<E>) {
    if (unit) return true;
  }
  return false;
}();

}  // namespace json_detail

// `,"key":` for a member key: after inlining into a reflection walk the key
// is a constant, so this is a few fixed stores. `extra` more bytes are made
// room for (a value the caller writes unchecked).
[[gnu::always_inline]] inline char* member_key(JsonOut& out, std::string_view key, size_t extra) {
  char* p = out.room(key.size() + 4 + extra);
  p[0] = ',';
  p[1] = '"';
  std::memcpy(p + 2, key.data(), key.size());
  p += key.size() + 2;
  p[0] = '"';
  p[1] = ':';
  return p + 2;
}

// One member as `,"key":value`. The values that are fixed texts (null, an
// empty list, a flag) are written together with the key.
template <class M>
[[gnu::always_inline]] inline bool write_member_value(JsonOut& out, std::string_view key, const M& m) {
  constexpr std::string_view NUL = "null";
  if constexpr (is_flat_box_v<M>) {
    // the record's members in the box's place, with no key of its own
    return Reflect<wrapped_t<M>>::for_each(*m.ptr, [&out](std::string_view inner_key, const auto& inner) {
      return write_member_value(out, inner_key, inner);
    });
  } else if constexpr (std::is_same_v<M, bool>) {
    char* p = member_key(out, key, 5);
    if (m) {
      std::memcpy(p, "true", 4);
      out.advance_to(p + 4);
    } else {
      std::memcpy(p, "false", 5);
      out.advance_to(p + 5);
    }
    return true;
  } else if constexpr (is_optional_v<M> || is_opt_box_v<M> || is_opt_list_v<M> || is_list_v<M>) {
    bool absent;
    if constexpr (is_optional_v<M>) {
      absent = !m.has_value();
    } else if constexpr (is_opt_box_v<M>) {
      absent = m.ptr == nullptr;
    } else if constexpr (is_opt_list_v<M>) {
      absent = !m.present;
    } else {
      absent = m.size() == 0;
    }
    if (absent) {
      char* p = member_key(out, key, NUL.size());
      if constexpr (is_list_v<M>) {
        p[0] = '[';
        p[1] = ']';
        out.advance_to(p + 2);
      } else {
        std::memcpy(p, NUL.data(), NUL.size());
        out.advance_to(p + NUL.size());
      }
      return true;
    }
    out.advance_to(member_key(out, key, 0));
    return write_value(out, m);
  } else {
    out.advance_to(member_key(out, key, 0));
    return write_value(out, m);
  }
}

// A reflected struct as `{"key":value,...}` in the order of its reflection
// line. Every member is written comma first; the first member's comma then
// becomes the opening brace, so the walk needs no counter.
template <class T>
bool write_object(JsonOut& out, const T& v) {
  if constexpr (Reflect<T>::count == 0) {
    out.put(std::string_view("{}"));
    return true;
  } else {
    const size_t open = out.size();
    bool ok = Reflect<T>::for_each(
        v, [&out](std::string_view key, const auto& m) { return write_member_value(out, key, m); });
    if (!ok) return false;
    out.patch(open, '{');
    out.put('}');
    return true;
  }
}

// Variant `index` of the enumeration E, by the payload's shape.
template <class E, class P>
bool write_variant(JsonOut& out, size_t index, const P& p) {
  using F = json_detail::NameFragments<E>;
  constexpr Shape shape = payload_shape<P>();
  if constexpr (shape == Shape::Unit) {
    F::write_quoted(out, index);
    return true;
  } else if constexpr (shape == Shape::Uninhabited) {
    internal_fault("a value of an enumeration without values was written");
  } else {
    F::write_open(out, index);
    bool ok;
    if constexpr (shape == Shape::Struct) {
      ok = write_object(out, p);
    } else if constexpr (shape == Shape::Newtype) {
      ok = Reflect<P>::for_each(p, [&out](std::string_view, const auto& m) { return write_value(out, m); });
    } else {  // tuple
      out.put('[');
      bool first = true;
      ok = Reflect<P>::for_each(p, [&out, &first](std::string_view, const auto& m) {
        if (!first) out.put(',');
        first = false;
        return write_value(out, m);
      });
      out.put(']');
    }
    out.put('}');
    return ok;
  }
}

// The span and node id every node carries, written in one step:
// {"span":{"start":S,"end":E},"node_id":N}.
template <>
struct JsonCustom<Meta> {
  static constexpr bool declared = true;
  static bool write(JsonOut& out, const Meta& m) {
    // Room for the 64 bytes a span text is copied with, or for the longest
    // text (56 bytes for the span part, 11 for the id and the brace).
    char* p = out.room(72);
    JsonOut::LastSpan& last = out.last_span;
    const size_t here = out.size();
    if (m.span.start == last.start && m.span.end == last.end && last.len != 0) {
      // The earlier text may reach into the bytes written now: every byte is
      // read before any is stored.
      const char* from = p - (here - last.at);
      char copy[64];
      std::memcpy(copy, from, 64);
      std::memcpy(p, copy, 64);
      p += last.len;
    } else {
      char* const text = p;
      p = copy_fixed(p, "{\"span\":{\"start\":");
      p = JsonOut::format_u32(p, m.span.start);
      p = copy_fixed(p, ",\"end\":");
      p = JsonOut::format_u32(p, m.span.end);
      p = copy_fixed(p, "},\"node_id\":");
      last = JsonOut::LastSpan{m.span.start, m.span.end, static_cast<uint32_t>(p - text), here};
    }
    p = JsonOut::format_u32(p, m.node_id.value);
    *p++ = '}';
    out.advance_to(p);
    return true;
  }
  template <size_t N>
  static char* copy_fixed(char* p, const char (&text)[N]) {
    std::memcpy(p, text, N - 1);
    return p + (N - 1);
  }
};

// Writes any tree value inline, ignoring the out-of-line hook for T itself
// (the out-of-line definitions call this).
template <class T>
bool write_inline(JsonOut& out, const T& v) {
  if constexpr (JsonCustom<T>::declared) {
    return JsonCustom<T>::write(out, v);
  } else if constexpr (std::is_same_v<T, bool>) {
    out.boolean(v);
    return true;
  } else if constexpr (std::is_same_v<T, NodeId> || is_symbol_v<T>) {
    if constexpr (sizeof(v.value) <= 4) {
      out.u32(v.value);
    } else {
      out.u64(v.value);
    }
    return true;
  } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) {
    if constexpr (sizeof(T) <= 4) {
      out.u32(v);
    } else {
      out.u64(v);
    }
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    out.i64(v);
    return true;
  } else if constexpr (std::is_same_v<T, Str>) {
    out.string(v.view());
    return true;
  } else if constexpr (is_optional_v<T>) {
    if (!v.has_value()) {
      out.null();
      return true;
    }
    return write_value(out, *v);
  } else if constexpr (is_box_v<T>) {
    return write_value(out, *v.ptr);
  } else if constexpr (is_opt_box_v<T>) {
    if (v.ptr == nullptr) {
      out.null();
      return true;
    }
    return write_value(out, *v.ptr);
  } else if constexpr (is_list_v<T>) {
    return write_array(out, v.begin(), v.size());
  } else if constexpr (is_opt_list_v<T>) {
    if (!v.present) {
      out.null();
      return true;
    }
    return write_array(out, v.ptr, v.len);
  } else if constexpr (UnitInfo<T>::declared) {
    size_t i = static_cast<size_t>(v);
    if (i >= UnitInfo<T>::count) internal_fault("unit enumeration value out of range");
    json_detail::NameFragments<T>::write_quoted(out, i);
    return true;
  } else if constexpr (EnumInfo<T>::declared) {
    const size_t index = v.v.index();
    if constexpr (json_detail::ANY_UNIT_VARIANT<T>) {
      // A variant without payload is its name: no visit, no nesting.
      if (index < json_detail::UNIT_VARIANTS<T>.size() && json_detail::UNIT_VARIANTS<T>[index]) {
        json_detail::NameFragments<T>::write_quoted(out, index);
        return true;
      }
    }
    if (!out.enter()) return false;
    return EnumInfo<T>::visit(
        v, [&out, index](std::string_view, const auto& payload) -> bool { return write_variant<T>(out, index, payload); });
  } else if constexpr (Reflect<T>::declared) {
    if constexpr (Reflect<T>::shape == Shape::Newtype) {
      return Reflect<T>::for_each(v, [&out](std::string_view, const auto& m) { return write_value(out, m); });
    } else {
      static_assert(Reflect<T>::shape == Shape::Struct, "only records are written as objects");
      if (!out.enter()) return false;
      return write_object(out, v);
    }
  } else {
    static_assert(dependent_false_v<T>, "this type has no JSON form: give it a reflection line");
    return false;
  }
}

// Every write that fails returns false and every caller passes that straight
// up, so nothing is written after a failure that matters: the value writers
// do not test for an earlier failure themselves.
template <class T>
bool write_value(JsonOut& out, const T& v) {
  if constexpr (JsonOutOfLine<T>::value) {
    return write_json(out, v);
  } else {
    return write_inline(out, v);
  }
}

}  // namespace korvel
