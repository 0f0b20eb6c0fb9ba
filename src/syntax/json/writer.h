// The syntax-tree JSON writer: one generic algorithm over reflection that
// streams compact JSON into one growing buffer. No DOM, no per-node strings.
//
//   record          {"key":value,...} in declaration order, every member written
//   unit enum       "Name"
//   enum variants   "Name" | {"Name":{members}} | {"Name":value} | {"Name":[a,b]}
//   optional        null when absent; Box/OptBox invisible; List -> [...] ([] when
//                   empty); OptList -> null or [...]
//   Str             JSON string; integers, Symbol and NodeId in decimal; bool true/false
//
// Errors are values: every write returns false once the writer has failed and
// writes nothing more; `JsonOut::error()` says why. The only failure is a
// tree nested deeper than the thread's stack allows (checked through a
// StackGuard at every record and enumeration).
//
// Compile-time split: writing a family's types is instantiated once, in the
// family's own translation unit. Types declared with KORVEL_JSON_OUT_OF_LINE
// below are written through an ordinary function `write_json(JsonOut&, const T&)`
// defined in src/syntax/json/write_*.cpp; any other type is written inline.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "syntax/arena.h"
#include "syntax/ast/fwd.h"
#include "syntax/member_kind.h"
#include "syntax/reflect.h"
#include "syntax/stack_guard.h"
#include "syntax/vocab/json_escape.h"

namespace korvel {

// Why writing stopped.
struct WriteError {
  std::string_view message;
};

inline constexpr std::string_view WRITE_TOO_DEEP = "the syntax tree is nested too deeply to write";

class JsonOut {
 public:
  explicit JsonOut(size_t reserve = 0) {
    if (reserve != 0) buf_.reserve(reserve);
  }

  // ---- raw output --------------------------------------------------------
  void put(char c) { buf_.push_back(c); }
  void put(std::string_view s) { buf_.append(s); }
  void string(std::string_view s) { write_json_string(buf_, s); }
  void u64(uint64_t v) {
    char tmp[24];
    char* e = tmp + sizeof tmp;
    char* p = e;
    do {
      *--p = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    buf_.append(p, static_cast<size_t>(e - p));
  }
  void i64(int64_t v) {
    if (v < 0) {
      buf_.push_back('-');
      u64(~static_cast<uint64_t>(v) + 1);
    } else {
      u64(static_cast<uint64_t>(v));
    }
  }
  void boolean(bool b) { put(b ? std::string_view("true") : std::string_view("false")); }
  void null() { put(std::string_view("null")); }
  // `"key":` for a key that needs no escaping (reflected keys, fixed keys).
  void key(std::string_view k) {
    buf_.push_back('"');
    buf_.append(k);
    buf_.append("\":", 2);
  }

  // ---- failure -------------------------------------------------------------
  bool failed() const { return error_.has_value(); }
  const std::optional<WriteError>& error() const { return error_; }
  // Records the first failure; always returns false.
  bool fail(std::string_view message) {
    if (!error_) error_ = WriteError{message};
    return false;
  }
  // False (with the failure recorded) when one more level would not fit.
  bool enter() {
    if (guard_.ok()) return true;
    return fail(WRITE_TOO_DEEP);
  }

  std::string& buffer() { return buf_; }
  std::string take() { return std::move(buf_); }
  size_t size() const { return buf_.size(); }

 private:
  std::string buf_;
  StackGuard guard_;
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

// Types written through an out-of-line `write_json` (one per family root).
template <class T>
struct JsonOutOfLine : std::false_type {};

#define KORVEL_JSON_OUT_OF_LINE(T)                                 \
  template <>                                                      \
  struct JsonOutOfLine<T> : std::true_type {};                     \
  bool write_json(JsonOut& out, const T& value);                   \
  bool write_json_list(JsonOut& out, const T* items, uint32_t n);

// Defines the two out-of-line writers of T (in the family's own .cpp).
#define KORVEL_JSON_DEFINE_OUT_OF_LINE(T)                                              \
  bool write_json(JsonOut& out, const T& value) { return write_inline(out, value); }  \
  bool write_json_list(JsonOut& out, const T* items, uint32_t n) {                   \
    return write_array_inline(out, items, n);                                         \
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
KORVEL_JSON_OUT_OF_LINE(Statement)
KORVEL_JSON_OUT_OF_LINE(WindowSpec)
KORVEL_JSON_OUT_OF_LINE(OrderByExpr)
KORVEL_JSON_OUT_OF_LINE(WildcardOptions)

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

// The members of a reflected struct as `"key":value,...` (no braces).
template <class T>
bool write_members(JsonOut& out, const T& v) {
  bool first = true;
  return Reflect<T>::for_each(v, [&out, &first](std::string_view k, const auto& m) {
    if (!first) out.put(',');
    first = false;
    out.key(k);
    return write_value(out, m);
  });
}

// One variant of an enumeration with members, by the payload's shape.
template <class P>
bool write_variant(JsonOut& out, std::string_view name, const P& p) {
  constexpr Shape shape = payload_shape<P>();
  if constexpr (shape == Shape::Unit) {
    out.put('"');
    out.put(name);
    out.put('"');
    return true;
  } else if constexpr (shape == Shape::Uninhabited) {
    internal_fault("a value of an enumeration without values was written");
  } else {
    out.put('{');
    out.key(name);
    bool ok;
    if constexpr (shape == Shape::Struct) {
      out.put('{');
      ok = write_members(out, p);
      out.put('}');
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
    out.u64(v.value);
    return true;
  } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) {
    out.u64(v);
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
    return write_array(out, v.ptr, v.len);
  } else if constexpr (is_opt_list_v<T>) {
    if (!v.present) {
      out.null();
      return true;
    }
    return write_array(out, v.ptr, v.len);
  } else if constexpr (UnitInfo<T>::declared) {
    size_t i = static_cast<size_t>(v);
    if (i >= UnitInfo<T>::count) internal_fault("unit enumeration value out of range");
    out.put('"');
    out.put(UnitInfo<T>::names[i]);
    out.put('"');
    return true;
  } else if constexpr (EnumInfo<T>::declared) {
    if (!out.enter()) return false;
    return EnumInfo<T>::visit(
        v, [&out](std::string_view name, const auto& payload) -> bool { return write_variant(out, name, payload); });
  } else if constexpr (Reflect<T>::declared) {
    if constexpr (Reflect<T>::shape == Shape::Newtype) {
      return Reflect<T>::for_each(v, [&out](std::string_view, const auto& m) { return write_value(out, m); });
    } else {
      static_assert(Reflect<T>::shape == Shape::Struct, "only records are written as objects");
      if (!out.enter()) return false;
      out.put('{');
      if (!write_members(out, v)) return false;
      out.put('}');
      return true;
    }
  } else {
    static_assert(dependent_false_v<T>, "this type has no JSON form: give it a reflection line");
    return false;
  }
}

template <class T>
bool write_value(JsonOut& out, const T& v) {
  if (out.failed()) return false;
  if constexpr (JsonOutOfLine<T>::value) {
    return write_json(out, v);
  } else {
    return write_inline(out, v);
  }
}

// Writes `"key":value` as a member of a hand-written object.
template <class T>
bool write_member(ObjectWriter& obj, std::string_view key, const T& v) {
  return write_value(obj.member(key), v);
}

}  // namespace korvel
