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
// the span balanced. Always a place in the input: where nothing lines up,
// the input's end.
Span unread_input_span(std::string_view text, Dialect target, const StatementListInput& input,
                       const ParseError& error);

// The message, placed in the input: the construct of the statement that
// holds `place` (unread_input_span's), or the input's text at `place`
// where no statement holds it.
std::string unread_text_message(Dialect target, const StatementListInput& input, const ParseError& error,
                                Span place);

}  // namespace korvel
