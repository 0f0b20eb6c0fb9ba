// format: parse once with comments, place every comment beside its node,
// lay the statements out, print within the line width, set keyword case.
#pragma once
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "frontend/format/options.h"
#include "frontend/parser/engine/error.h"
#include "syntax/dialect/registry.h"
#include "syntax/output_text.h"

namespace korvel {

// A parse failure comes back as the parser's error. Throws FormatTooLarge
// for output that cannot be held and RenderRefused for a node the renderer
// refuses. With `into`, the text is written into the caller's storage and
// the string of a success is empty.
std::expected<std::string, ParseError> format_text(std::string_view sql, Dialect dialect,
                                                   const FormatOptions& settings, OutputStorage* into);

}  // namespace korvel
