// What the callers of a parse choose.
#pragma once
#include <cstdint>

namespace korvel {

struct ParseOptions {
  // The nesting budget of the recursion guard (the callers' default is 128).
  uint64_t recursion_limit = 128;
  // Keep comments and whitespace, and collect comment anchors.
  bool capture_trivia = false;
  // Collect comment anchors without keeping trivia (format finds the
  // comments itself, with scan_comments).
  bool collect_anchors = false;
  // Numbers with a fraction or exponent become Decimal literals.
  bool parse_float_as_decimal = false;
};

}  // namespace korvel
