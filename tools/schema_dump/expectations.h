// The texts the document reader names in its messages, produced by running
// the generic reader itself on inputs that must fail: for every record type
// `null` and `[]`, for every variant a payload or a name of the wrong shape,
// for every plain value `null`. Each probe gives one line
//   {"reads": "Expr::Between", "input": "{\"Between\":null}", "message": "..."}
// with the message as the reader raised it, its position cut off.
#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "syntax/arena.h"
#include "syntax/json/reader.h"
#include "syntax/member_kind.h"
#include "syntax/vocab/json_escape.h"

namespace korvel::expectations {

inline std::string quoted(std::string_view s) {
  std::string out;
  write_json_string(out, s);
  return out;
}

// The message a read of `input` as T fails with, without its position (an
// input that reads is reported as such, which no probe expects).
template <class T>
std::string message_of(std::string_view input) {
  Arena arena;
  auto r = read_json_text<T>(input, arena);
  if (r) return "read without error";
  return r.error().message;
}

template <class T>
void probe(std::vector<std::string>& out, std::string_view reads, std::string_view input) {
  out.push_back("{\"reads\":" + quoted(reads) + ",\"input\":" + quoted(input) +
                ",\"message\":" + quoted(message_of<T>(input)) + "}");
}

// The probes of one reflected or plain type.
template <class T>
void probes_of(std::vector<std::string>& out, std::string_view name) {
  if constexpr (EnumInfo<T>::declared) {
    using V = decltype(T::v);
    [&]<size_t... I>(std::index_sequence<I...>) {
      (
          [&] {
            using P = std::variant_alternative_t<I, V>;
            const std::string variant(EnumInfo<T>::names[I]);
            const std::string reads = std::string(name) + "::" + variant;
            constexpr Shape shape = payload_shape<P>();
            if constexpr (shape == Shape::Unit) {
              probe<T>(out, reads, "{" + quoted(variant) + ":5}");
            } else {
              // the bare name of a variant with members, then its payload
              probe<T>(out, reads, quoted(variant));
              if constexpr (shape != Shape::Newtype) {
                probe<T>(out, reads, "{" + quoted(variant) + ":null}");
                probe<T>(out, reads, "{" + quoted(variant) + ":[]}");
              }
            }
          }(),
          ...);
    }(std::make_index_sequence<std::variant_size_v<V>>{});
  } else if constexpr (UnitInfo<T>::declared) {
    if constexpr (UnitInfo<T>::count > 0)
      probe<T>(out, std::string(name) + "::" + std::string(UnitInfo<T>::names[0]),
             "{" + quoted(UnitInfo<T>::names[0]) + ":5}");
  } else if constexpr (Reflect<T>::declared) {
    // a newtype is written as its one member, which is probed on its own
    if constexpr (Reflect<T>::shape != Shape::Newtype) {
      probe<T>(out, name, "null");
      probe<T>(out, name, "[]");
    }
  } else {
    probe<T>(out, name, "null");
  }
}

}  // namespace korvel::expectations
