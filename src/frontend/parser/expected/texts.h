// The parser's expected texts as named constants, expanded from texts.def.
// Character arrays: they stand wherever a std::string_view does, and a
// dialect table can also name one as the phrase of an absent_in_dialect entry
// (a template argument).
#pragma once

namespace korvel::expect {

#define KORVEL_EXPECTED(name, text) inline constexpr char name[] = text;
#include "frontend/parser/expected/texts.def"
#undef KORVEL_EXPECTED

}  // namespace korvel::expect
