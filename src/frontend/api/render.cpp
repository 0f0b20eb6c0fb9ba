// render_sql, transpile and render_document: parse (or read a parse
// document), resolve the render mode, then check and render every statement
// for the rendering dialect. render_fragment reads a document the same way
// and renders the one node that carries the requested id, unchecked.
#include <span>
#include <utility>

#include "frontend/api/api.h"
#include "frontend/api/excerpt.h"
#include "frontend/api/parse_error.h"
#include "frontend/api/tree_compare.h"
#include "frontend/parser/statement/driver.h"
#include "syntax/json/reader_document.h"
#include "syntax/render/context.h"
#include "syntax/render/fragment.h"
#include "syntax/render/statement.h"
#include "syntax/vocab/lex_error.h"
#include "frontend/api/validator.h"

namespace korvel {
namespace {

// Renders the list into `out`; a failure is the caller's RenderError.
std::optional<PendingError> render_into(const StatementListInput& input, Dialect target, RenderMode mode,
                                        RenderOut& out) {
  if (std::optional<RenderFailure> failure = render_statement_list(input, target, mode, out))
    return pending(ErrorClass::RenderError, display_render_failure(*failure));
  return std::nullopt;
}

Outcome render_input(const StatementListInput& input, Dialect target, RenderMode mode, OutputStorage* into) {
  RenderOut out(render_estimate(input), into);
  if (std::optional<PendingError> error = render_into(input, target, mode, out))
    return std::unexpected(std::move(*error));
  return out.take_text();
}

size_t arena_size(std::string_view text) { return text.size() < 4096 ? 4096 : text.size() * 2; }

// Reads and validates a parse document; a failure of either is the caller's
// SerializationError.
std::expected<LoadedDocument, PendingError> read_document(std::string_view document_json, Arena& arena) {
  ReadResult<LoadedDocument> doc = read_parsed_data(document_json, arena, &validate_document);
  if (!doc) {
    return std::unexpected(
        pending(ErrorClass::SerializationError, "failed to deserialize parse document: " + doc.error().text()));
  }
  return std::move(*doc);
}

StatementListInput document_input(const LoadedDocument& doc) {
  return StatementListInput{std::span<const Statement>(doc.statements.ptr, doc.statements.len), doc.symbols,
                            *doc.source};
}

std::string no_fragment_message(uint32_t node_id) {
  return "no standalone-renderable node with id " + std::to_string(node_id) +
         ": the fragment API renders only complete expressions, queries, statements, and data types; the id may "
         "be absent or may name a context-dependent node (such as a join constraint, select item, or order-by "
         "term) that cannot render on its own";
}

// The text quoted around the place the target stopped, and the target's
// error with its found token shortened the same way.
std::string unread_text_message(std::string_view text, const ParseError& error) {
  std::string message = "the target dialect does not read the transpiled text `";
  message += quoted_excerpt(text, error.span());
  message += "`: ";
  std::optional<std::string> found;
  if (error.found()) found = quoted_construct(*error.found());
  message += render_parse_error_text(std::to_underlying(error.kind()), error.expected(), found, error.span());
  return message;
}

}  // namespace

Outcome render_sql(std::string_view sql, Dialect dialect, std::string_view mode, uint64_t recursion_limit,
                   OutputStorage* into) {
  Arena arena(arena_size(sql));
  Result<ParseOutput> parsed = parse_driver(sql, dialect, ParseOptions{recursion_limit, false, false}, arena);
  if (!parsed) return std::unexpected(pending_parse_error(parsed.error()));
  auto resolved = parse_render_mode(mode);
  if (!resolved) return std::unexpected(std::move(resolved.error()));
  StatementListInput input{parsed->statements, parsed->symbols, parsed->source};
  return render_input(input, dialect, *resolved, into);
}

namespace {
constexpr uint64_t UNBOUNDED_RECURSION = ~uint64_t{0};
}  // namespace

Outcome transpile(std::string_view sql, Dialect source, Dialect target, uint64_t recursion_limit,
                  OutputStorage* into) {
  Arena arena(arena_size(sql));
  Result<ParseOutput> parsed = parse_driver(sql, source, ParseOptions{recursion_limit, false, false}, arena);
  if (!parsed) return std::unexpected(pending_parse_error(parsed.error()));
  StatementListInput input{parsed->statements, parsed->symbols, parsed->source};
  RenderOut out(render_estimate(input), into);
  if (std::optional<PendingError> error = render_into(input, target, RenderMode::Canonical, out))
    return std::unexpected(std::move(*error));
  // Quote styles and literal spellings are kept as written, so the target
  // may read the text otherwise than the source meant it: read it back in
  // the target and refuse the text unless it is the same tree. The text is
  // read where it was written, before it is handed over.
  // The rendering may nest deeper than the source did (a flat chain of
  // postfix operators gets parentheses), so the caller's recursion limit,
  // which bounded the source, does not bound the read-back; the native-stack
  // guard does.
  const std::string_view text = out.written();
  Arena reread_arena(arena_size(text));
  Result<ParseOutput> reread =
      parse_driver(text, target, ParseOptions{UNBOUNDED_RECURSION, false, false}, reread_arena);
  if (!reread) return std::unexpected(pending(ErrorClass::RenderError, unread_text_message(text, reread.error())));
  const RenderOptions options = make_render_options(target, RenderMode::Canonical, true);
  std::optional<std::string> difference =
      first_tree_difference(ComparedTrees{parsed->statements, parsed->symbols, parsed->source, source},
                            ComparedTrees{reread->statements, reread->symbols, reread->source, target}, options);
  if (difference) return std::unexpected(pending(ErrorClass::RenderError, std::move(*difference)));
  return out.take_text();
}

Outcome render_document(std::string_view document_json, Dialect dialect, std::string_view mode,
                        OutputStorage* into) {
  Arena arena(arena_size(document_json));
  auto doc = read_document(document_json, arena);
  if (!doc) return std::unexpected(std::move(doc.error()));
  auto resolved = parse_render_mode(mode);
  if (!resolved) return std::unexpected(std::move(resolved.error()));
  return render_input(document_input(*doc), dialect, *resolved, into);
}

Outcome render_fragment(std::string_view document_json, uint32_t node_id, Dialect dialect, std::string_view mode) {
  Arena arena(arena_size(document_json));
  auto doc = read_document(document_json, arena);
  if (!doc) return std::unexpected(std::move(doc.error()));
  if (node_id == 0) return std::unexpected(pending(ErrorClass::UnsupportedNodeRenderError, "node id must be non-zero"));
  auto resolved = parse_render_mode(mode);
  if (!resolved) return std::unexpected(std::move(resolved.error()));
  auto found = render_fragment_of(document_input(*doc), NodeId{node_id}, dialect, *resolved);
  if (!found) return std::unexpected(pending(ErrorClass::RenderError, display_render_failure(found.error())));
  if (!*found) return std::unexpected(pending(ErrorClass::UnsupportedNodeRenderError, no_fragment_message(node_id)));
  return std::move(**found);
}

}  // namespace korvel
