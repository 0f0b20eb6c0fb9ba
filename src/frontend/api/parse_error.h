// Turning a parse error into the pending SqlParseError.
#pragma once
#include "frontend/api/outcome.h"
#include "frontend/parser/engine/error.h"

namespace korvel {

PendingError pending_parse_error(const ParseError& e);

// The error of SQL text that holds a lone surrogate (a str of the caller's
// that has no UTF-8 form), at `offset`, the byte where its three bytes stand
// in the text passed on: tokenize raises it as a LexError, every other
// function as the SqlParseError of a lexical fault, code "lone_surrogate".
PendingError lone_surrogate_error(ErrorClass cls, uint64_t offset, uint32_t code_point);

}  // namespace korvel
