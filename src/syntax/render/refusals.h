// The one table of transpile's refusal messages (refusals.def), and the
// words that name a construct in them.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "syntax/vocab/source_text.h"
#include "syntax/vocab/span.h"

namespace korvel {

enum class Refusal : uint8_t {
#define KORVEL_REFUSAL(name, text) name,
#include "syntax/render/refusals.def"
#undef KORVEL_REFUSAL
};

// The message with each `{}` replaced by the next piece.
std::string refusal_text(Refusal refusal, std::initializer_list<std::string_view> pieces);

// The text under `span` for a message: whole when short, else its head and
// tail with "…" between them; empty when the span is not in the text.
std::string refused_text(SourceText source, Span span);

// The words naming a node of the kind `kind` (`Expr::Column`, `TableOption`)
// as the input's construct ("the name") and as the target's reading ("a
// name"); a built-in data type has no reading words (its text names it).
std::string construct_words(std::string_view kind);
// What a target lacks where its grammar stops in a node of the kind
// ("ORDER BY ALL"); "such" and the construct words where no row names it.
std::string lacking_words(std::string_view kind);
// The words of the kind's row alone: nothing where no row names it.
std::optional<std::string_view> lacking_row(std::string_view kind);
std::string reading_words(std::string_view kind);

// A node's span with the parentheses its text opens or closes and leaves
// open (`+(id` of `+(id)`, `a) IS NULL` of `(a) IS NULL`): a message
// quotes the whole construct.
Span balanced_span(SourceText source, Span span);

// " at bytes S..E" of a known span, else nothing.
std::string at_bytes(Span span);

}  // namespace korvel
