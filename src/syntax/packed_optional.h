// PackedOptional<T>: an optional number aligned to one byte, sizeof(T) + 1
// bytes, for records whose other members are single bytes (an optional u32
// beside one-byte members takes 5 bytes, not std::optional's 8 with its
// 4-byte alignment). It holds the whole range of T, and every generic
// algorithm treats it as std::optional<T> (member_kind.h). Its value is read
// and set by value only: no reference may point into its storage, which may
// sit at any address.
#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "syntax/fault.h"

namespace korvel {

template <class T>
class PackedOptional {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "a packed optional holds a number");
  using Bytes = std::array<unsigned char, sizeof(T)>;

 public:
  using value_type = T;

  constexpr PackedOptional() = default;
  constexpr PackedOptional(std::nullopt_t) {}
  constexpr PackedOptional(T v) { emplace(v); }
  constexpr PackedOptional(const std::optional<T>& o) {
    if (o) emplace(*o);
  }

  constexpr bool has_value() const { return present_; }
  constexpr explicit operator bool() const { return present_; }
  // The value; held unchecked, like std::optional's operator*.
  constexpr T operator*() const { return std::bit_cast<T>(bytes_); }
  constexpr T value() const {
    if (!present_) internal_fault("the value of an absent optional");
    return **this;
  }
  constexpr T value_or(T fallback) const { return present_ ? **this : fallback; }
  constexpr operator std::optional<T>() const { return present_ ? std::optional<T>(**this) : std::nullopt; }

  constexpr T emplace(T v) {
    bytes_ = std::bit_cast<Bytes>(v);
    present_ = true;
    return v;
  }
  constexpr void reset() {
    bytes_ = Bytes{};
    present_ = false;
  }

  friend constexpr bool operator==(const PackedOptional& a, const PackedOptional& b) {
    return a.present_ == b.present_ && (!a.present_ || *a == *b);
  }

 private:
  Bytes bytes_{};
  bool present_ = false;
};

template <class T>
inline constexpr bool is_packed_optional_v = false;
template <class T>
inline constexpr bool is_packed_optional_v<PackedOptional<T>> = true;

static_assert(sizeof(PackedOptional<uint32_t>) == 5 && alignof(PackedOptional<uint32_t>) == 1);
static_assert(std::is_trivially_copyable_v<PackedOptional<uint32_t>> &&
              std::is_trivially_destructible_v<PackedOptional<uint32_t>>);

}  // namespace korvel
