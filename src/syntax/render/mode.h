// The render mode: canonical, parenthesized (every compound expression in its
// own parentheses) or redacted (identifiers "id", literals "?", canonical
// spellings throughout). The numbers are part of the contract.
#pragma once
#include <cstdint>

namespace korvel {

enum class RenderMode : uint8_t { Canonical = 0, Parenthesized = 1, Redacted = 2 };

}  // namespace korvel
