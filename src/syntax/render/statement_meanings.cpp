// The dispatch of each node type the statement form rows are of
// (statement_meanings.h), generated from the list of dispatches: every
// writer of such a node calls it, so the rows of its type are asked
// wherever it is written.
#include "syntax/render/statement_meanings.h"

namespace korvel {

namespace {

template <class Node>
bool write_node(const Node& n, const RenderContext& ctx, RenderOut& out,
                bool (*words)(const Node&, const RenderContext&, RenderOut&)) {
  if constexpr (requires { StatementNodeRefusal::of(n, ctx, out); })
    if (std::optional<bool> refused = StatementNodeRefusal::of(n, ctx, out)) [[unlikely]] return *refused;
  if (std::optional<bool> written = write_statement_meaning(n, ctx, out)) [[unlikely]] return *written;
  return words(n, ctx, out);
}

}  // namespace

#define KORVEL_STATEMENT_MEANING_DISPATCH_(node, dispatch)                 \
  bool dispatch(const node& n, const RenderContext& ctx, RenderOut& out) { \
    return write_node(n, ctx, out, &StatementNodeWords::dispatch);         \
  }
KORVEL_STATEMENT_MEANING_DISPATCHES(KORVEL_STATEMENT_MEANING_DISPATCH_)
#undef KORVEL_STATEMENT_MEANING_DISPATCH_

// The place of each row asked in place (a row without one names a function
// no unit defines, which the link refuses).
extern bool (*const STATEMENT_MEANING_PLACES[])();
bool (*const STATEMENT_MEANING_PLACES[])() = {
#define KORVEL_STATEMENT_MEANING_PLACE_(name) &StatementMeaningAskedHere::name,
    KORVEL_STATEMENT_MEANINGS_IN_PLACE(KORVEL_STATEMENT_MEANING_PLACE_)
#undef KORVEL_STATEMENT_MEANING_PLACE_
};

}  // namespace korvel
