// The query family's former names of catalogue texts, kept for the routines
// and tables not yet naming them from expected/texts.h.
#pragma once
#include "frontend/parser/expected/texts.h"

namespace korvel {

inline constexpr auto& AFTER_WITH_EXPECTED = expect::AFTER_WITH;
inline constexpr auto& QUERY_BODY_EXPECTED = expect::QUERY_BODY;

}  // namespace korvel
