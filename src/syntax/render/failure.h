// Why a render stopped: a construct the target cannot express, the output
// refusing a write, or a limit of the renderer itself.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "syntax/vocab/span.h"

namespace korvel {

inline constexpr uint8_t RENDER_FAILURE_UNSUPPORTED = 0;  // the capability check refused the statement
inline constexpr uint8_t RENDER_FAILURE_FORMATTER = 1;    // the output refused a write
inline constexpr uint8_t RENDER_FAILURE_LIMIT = 2;        // nested too deeply to check, search or render

struct RenderFailure {
  std::string message;
  std::optional<Span> span;
  uint8_t kind;
};

RenderFailure render_formatter_failed();

// The message, then " at bytes {start}..{end}" when a known span is present.
std::string display_render_failure(const RenderFailure& failure);

}  // namespace korvel
