// Resolution of the option texts every function takes: dialect names, render
// modes and keyword cases, with the messages that echo the caller's text.
#pragma once
#include <cstdint>
#include <expected>
#include <string_view>

#include "frontend/api/outcome.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/mode.h"
#include "syntax/vocab/debug_quote.h"

namespace korvel {

enum class KeywordCase : uint8_t { Upper = 0, Lower = 1, Preserve = 2 };

struct FormatOptions {
  uint64_t indent_width = 2;
  uint64_t max_line_length = 80;
  KeywordCase keyword_case = KeywordCase::Upper;
};

std::expected<Dialect, PendingError> resolve_dialect(std::string_view name);
std::expected<RenderMode, PendingError> parse_render_mode(std::string_view text);
std::expected<KeywordCase, PendingError> resolve_keyword_case(std::string_view text);

}  // namespace korvel
