// The message of a transpiled text the target's grammar does not read: the
// construct of the input that the target could not read, in SQL words, its
// text and the input's bytes of it.
#pragma once
#include <string>
#include <string_view>

#include "frontend/parser/statement/driver.h"
#include "syntax/render/statement.h"

namespace korvel {

std::string unread_text_message(std::string_view text, Dialect target, const StatementListInput& input,
                                const ParseError& error);

}  // namespace korvel
