// SQL text quoted in a message. A short text is quoted whole; a long one is
// cut down to the construct the message is about and a little of the text
// around it, so that a refusal over a script of megabytes stays a sentence.
#pragma once
#include <string>
#include <string_view>

#include "syntax/vocab/span.h"

namespace korvel {

// Texts up to this many bytes are quoted whole.
inline constexpr size_t QUOTE_WHOLE_LIMIT = 200;

// The construct itself: whole when short, else its head and tail with "…"
// between them.
std::string quoted_construct(std::string_view text);

// The text whole when short; else the construct under `span` (shortened as
// `quoted_construct` does) with up to a few dozen bytes of the text on each
// side, and "…" where the text was cut. A span outside the text stands for
// its end. Cuts fall on UTF-8 character boundaries.
std::string quoted_excerpt(std::string_view text, Span span);

}  // namespace korvel
