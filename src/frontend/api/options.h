// Resolution of the option texts every function takes: dialect names, render
// modes and keyword cases, with the messages that echo the caller's text.
#pragma once
#include <cstdint>
#include <expected>
#include <string_view>

#include "frontend/api/outcome.h"
#include "frontend/format/options.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/mode.h"
#include "syntax/vocab/debug_quote.h"

namespace korvel {

std::expected<Dialect, PendingError> resolve_dialect(std::string_view name);
std::expected<RenderMode, PendingError> parse_render_mode(std::string_view text);
std::expected<KeywordCase, PendingError> resolve_keyword_case(std::string_view text);

}  // namespace korvel
