// The parser's expected texts as named constants, expanded from texts.def:
// `expect::NAME`, of the type only this catalogue makes (expected/text.h).
// A dialect table names one as the phrase of an absent_in_dialect entry
// (a template argument: a reference to the constant).
#pragma once
#include "frontend/parser/expected/text.h"

namespace korvel {

namespace expect_text {
#define KORVEL_EXPECTED(name, text) inline constexpr char name[] = text;
#include "frontend/parser/expected/texts.def"
#undef KORVEL_EXPECTED
}  // namespace expect_text

struct ExpectedCatalogue {
#define KORVEL_EXPECTED(name, text) \
  static constexpr ExpectedText name{expect_text::name, sizeof(expect_text::name) - 1};
#include "frontend/parser/expected/texts.def"
#undef KORVEL_EXPECTED
};

namespace expect {
#define KORVEL_EXPECTED(name, text) inline constexpr const ExpectedText& name = ExpectedCatalogue::name;
#include "frontend/parser/expected/texts.def"
#undef KORVEL_EXPECTED
}  // namespace expect

}  // namespace korvel
