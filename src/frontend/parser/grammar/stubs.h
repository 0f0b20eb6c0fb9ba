// The entries of a dialect table that stand for no working routine.
//
// not_built<"parsing of X">   a routine another piece of work will build: it
//                             fails with a not-available error naming the
//                             construct, at the current token. It never
//                             returns a result, so nothing is parsed wrongly.
// absent_in_dialect<"phrase"> a form the dialect does not have: it fails with
//                             that form's own error, the phrase expected at
//                             the current token.
//
// Every construct a not_built stub names is noted, once, in a registry when
// the program starts; a test holds the number of them, lowered as routines
// land (tests/cpp/parser/test_stubs.cpp).
#pragma once
#include <cstddef>
#include <span>
#include <optional>
#include <string_view>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/statement.h"

namespace korvel {

// A construct's name as a template argument.
template <size_t N>
struct Construct {
  char text[N];
  consteval Construct(const char (&s)[N]) {
    for (size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  constexpr std::string_view view() const { return std::string_view(text, N - 1); }
};

// Notes a construct whose routine is not built; returns true.
bool note_not_built(std::string_view what);
// The constructs noted so far, sorted, each once.
std::span<const std::string_view> not_built_constructs();

template <Construct What>
struct NotBuilt {
  static inline const bool noted = note_not_built(What.view());
};

// The not-available error of a construct not built yet, at the current token.
template <Construct What>
ParseError not_built_error(Parser& p) {
  (void)NotBuilt<What>::noted;
  return p.not_available(What.view());
}

template <Construct What, class R, class... Args>
R not_built(Parser& p, Args...) {
  return Fail(not_built_error<What>(p));
}

template <Construct Expected, class R, class... Args>
R absent_in_dialect(Parser& p, Args...) {
  return Fail(p.error_expected(Expected.view()));
}

}  // namespace korvel
