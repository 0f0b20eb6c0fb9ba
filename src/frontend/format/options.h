// The settings of formatted text: indentation, line width and keyword case.
#pragma once
#include <cstdint>

namespace korvel {

enum class KeywordCase : uint8_t { Upper = 0, Lower = 1, Preserve = 2 };

struct FormatOptions {
  uint64_t indent_width = 2;
  uint64_t max_line_length = 80;
  KeywordCase keyword_case = KeywordCase::Upper;
};

}  // namespace korvel
