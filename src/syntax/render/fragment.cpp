// Rendering a fragment: the search, and its walk of statements (that of
// queries and expressions is in fragment_query_walk.cpp).
#include "syntax/render/fragment.h"

#include "syntax/render/facts/engine.h"
#include "syntax/render/fragment_printer.h"
#include "syntax/render/target_forms.h"
#include "syntax/ast/all_types.h"

namespace korvel {

KORVEL_WALK_SPLIT_STATEMENTS(FragmentSearch)

KORVEL_WALK_DEFINE_ROOT(FragmentSearch, Statement)
KORVEL_WALK_STATEMENT_VALUES(KORVEL_WALK_DEFINE_VALUE, FragmentSearch)

std::expected<std::optional<std::string>, RenderFailure> render_fragment_of(const StatementListInput& input,
                                                                            NodeId target, Dialect dialect,
                                                                            RenderMode mode, OutputStorage* into,
                                                                            std::optional<Span> within) {
  RenderOptions options = make_render_options(dialect, mode, true);
  // A tree of another dialect takes the target's spellings of its names
  // and strings, as a statement list does; with no read-back to tell which
  // names need it, every name the target could read otherwise is requoted.
  // A tree of the target's own dialect is written as a statement list of it
  // is: nothing is respelled, so no string is refused that it writes.
  if (input.dialect && *input.dialect != dialect) set_render_source(options, *input.dialect, true);
  const SymbolResolver resolver(input.symbols);
  const RenderContext ctx{resolver, input.source, options, false};
  FragmentPrinter printer(ctx, into);
  auto found = find_fragment(input.statements, target, printer, within);
  if (!found)
    return std::unexpected(RenderFailure{std::move(found.error()), std::nullopt, RENDER_FAILURE_LIMIT});
  if (std::optional<RenderFailure> failure = printer.take_failure()) return std::unexpected(std::move(*failure));
  return std::move(*found);
}

}  // namespace korvel
