// Whether text that a document carries would read back as what the document
// says it is. A renderer copies an unquoted identifier's text and a literal's
// source slice into its output as they are, so a document from outside could
// otherwise smuggle SQL through them ("t; DROP TABLE u" as a name, "1 OR 1 = 1"
// under an integer's span). The source dialect is not known when a document
// is read, so text passes when some dialect's tokenizer reads it as the one
// token (or the one literal's tokens) that the parser of that dialect writes.
#pragma once
#include <string_view>

#include "syntax/ast/core.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// The text reads as exactly one word (a name or a keyword) in some dialect.
bool rereads_as_one_word(std::string_view text);

// The source slice reads as exactly one literal of the kind, in the forms the
// parser gives a literal's span: one number; one or more adjacent strings
// with an optional charset introducer and UESCAPE clause; TRUE, FALSE, NULL;
// a date, time or timestamp keyword phrase before its string; an interval's
// value with its INTERVAL keyword and unit words; one bit-string token with
// the plain strings joined to it; one money token.
bool rereads_as_one_literal(std::string_view slice, const LiteralKind& kind);
// The same for the slice of `source` under `span`, which source_slice reads.
bool rereads_as_one_literal(SourceText source, Span span, const LiteralKind& kind);

}  // namespace korvel
