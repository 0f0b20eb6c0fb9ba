// The letter case of the keywords of formatted text.
#pragma once
#include <string_view>

#include "frontend/format/options.h"
#include "syntax/dialect/registry.h"
#include "syntax/output_text.h"

namespace korvel {

// Upper: the printed text as is. Lower: every keyword of the printed text
// in lower case. Preserve: the case most keywords of the source use. A word
// the text's parse reads as a name keeps its letters, whatever vocabulary
// word it spells. The text is rewritten where it was written.
void apply_keyword_case(OutputText& printed, std::string_view source, Dialect dialect, KeywordCase kc);

}  // namespace korvel
