// The message of a transpiled text the target's grammar does not read: the
// construct of the input that the target could not read, in SQL words, its
// text and the input's bytes of it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "frontend/parser/statement/driver.h"
#include "syntax/render/statement.h"

namespace korvel {

// Where in the input the target's grammar stopped in the transpiled text
// `text` (the error's place): the input's tokens lined up with the text's,
// the span balanced. Nothing where the place is not found in the input.
std::optional<Span> unread_input_span(std::string_view text, Dialect target, const StatementListInput& input,
                                      const ParseError& error);

// The message; `at` is unread_input_span's place, nothing to quote the
// transpiled text around the error instead.
std::string unread_text_message(std::string_view text, Dialect target, const StatementListInput& input,
                                const ParseError& error, std::optional<Span> at);

}  // namespace korvel
