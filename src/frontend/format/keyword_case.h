// The letter case of the keywords of formatted text.
#pragma once
#include <string>
#include <string_view>

#include "frontend/format/options.h"
#include "syntax/dialect/registry.h"

namespace korvel {

// Upper: the printed text as is. Lower: every keyword token of the printed
// text in lower case. Preserve: the case most keywords of the source use.
std::string apply_keyword_case(std::string printed, std::string_view source, Dialect dialect, KeywordCase kc);

}  // namespace korvel
