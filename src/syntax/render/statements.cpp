// The statement-list loop shared by render_sql, render_document and transpile.
#include "syntax/render/statements.h"

#include "syntax/memory_pool.h"
#include "syntax/render/capability.h"
#include "syntax/render/nodes.h"

namespace korvel {

// Joins the statements into one text with "; " between them, checking each against the target's
// capabilities just before printing it, so the first refusal or failure ends the loop and the text
// built so far is not returned.
std::expected<std::string, RenderFailure> render_statement_list(const StatementListInput& input, Dialect target,
                                                                 RenderMode mode) {
  const RenderOptions options = make_render_options(target, mode, true);
  const SymbolResolver resolver(input.symbols);
  std::string text = take_output_buffer();
  text.reserve(input.source.size());
  RenderOut out(text);
  bool first = true;
  for (const Statement& statement : input.statements) {
    // Goes before every statement but the first, so two statements give "a; b" with no separator
    // at the end.
    if (!first) text.append("; ");
    first = false;
    if (std::optional<RenderFailure> refusal = check_target_capabilities(options.features, statement))
      return std::unexpected(std::move(*refusal));
    const RenderContext ctx{resolver, input.source, options, false};
    if (!render_statement(statement, ctx, out)) {
      // A printer can return false with no failure recorded in out; the general one then stands
      // in, so the caller gets an error either way.
      std::optional<RenderFailure> failure = out.take_failure();
      return std::unexpected(failure ? std::move(*failure) : render_formatter_failed());
    }
  }
  return text;
}

}  // namespace korvel
