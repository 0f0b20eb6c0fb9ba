// Turning a parse error into the pending SqlParseError.
#pragma once
#include "frontend/api/outcome.h"
#include "frontend/parser/engine/error.h"

namespace korvel {

PendingError pending_parse_error(const ParseError& e);

}  // namespace korvel
