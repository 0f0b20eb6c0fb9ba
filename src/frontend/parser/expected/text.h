// The type of an expected text: an entry of the catalogue (expected/*.def),
// and nothing else. Its one constructor is private to the catalogue's parts
// (expected/part.h), so a routine cannot raise a text of its own, not even a
// one-word one: `p.error_expected("hostname")` does not compile,
// `p.error_expected(expect::HOSTNAME)` does. A text built at run time
// ("after `" + word + "`") goes through `error_expected_owned`.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvel {

// The parts of the catalogue: the texts several families raise (texts.def),
// and one part per family of the grammar for the texts only its routines
// raise (<family>.def), so that a new text recompiles only the units that
// can raise it.
enum class ExpectedPart : uint8_t {
  Shared,
  Access,
  Ddl,
  Dml,
  Expr,
  From,
  Procedural,
  Query,
  Routine,
  Session,
  Transaction,
  Types,
  Utility,
};

template <ExpectedPart Part>
struct ExpectedCatalogue;

class ExpectedText {
 public:
  constexpr std::string_view view() const { return std::string_view(text_, size_); }
  constexpr operator std::string_view() const { return view(); }

 private:
  template <ExpectedPart Part>
  friend struct ExpectedCatalogue;
  constexpr ExpectedText(const char* text, size_t size) : text_(text), size_(size) {}
  const char* text_;
  size_t size_;
};

}  // namespace korvel
