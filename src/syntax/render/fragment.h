// Rendering one node of a statement list, named by its node id: the first
// statement, query, expression or data type in walk order that carries the
// id, printed alone for a target dialect. No capability check is made, so a
// fragment is written even when it holds a construct the target lacks.
#pragma once
#include <expected>
#include <optional>
#include <string>

#include "syntax/render/statement.h"

namespace korvel {

// The text of the node; nothing when no node of the four kinds carries
// `target`; the printer's failure when the matched node cannot be printed.
// A tree of another dialect (`input.dialect`) is written in the target's
// forms and spellings, as in a whole statement. With `into`, the text is
// written into the caller's storage and the string returned is empty.
std::expected<std::optional<std::string>, RenderFailure> render_fragment_of(const StatementListInput& input,
                                                                            NodeId target, Dialect dialect,
                                                                            RenderMode mode,
                                                                            OutputStorage* into = nullptr,
                                                                            std::optional<Span> within = std::nullopt);

}  // namespace korvel
