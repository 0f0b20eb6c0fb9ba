// The type of an expected text: an entry of expected/texts.def, and nothing
// else. Its one constructor is private to the catalogue (expected/texts.h),
// so a routine cannot raise a text of its own, not even a one-word one:
// `p.error_expected("hostname")` does not compile, `p.error_expected(
// expect::HOSTNAME)` does. A text built at run time ("after `" + word +
// "`") goes through `error_expected_owned`.
#pragma once
#include <cstddef>
#include <string_view>

namespace korvel {

struct ExpectedCatalogue;

class ExpectedText {
 public:
  constexpr std::string_view view() const { return std::string_view(text_, size_); }
  constexpr operator std::string_view() const { return view(); }

 private:
  friend struct ExpectedCatalogue;
  constexpr ExpectedText(const char* text, size_t size) : text_(text), size_(size) {}
  const char* text_;
  size_t size_;
};

}  // namespace korvel
