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
#include "frontend/api/unread_text.h"
#include "frontend/parser/statement/driver.h"
#include "syntax/dialect/registry.h"
#include "syntax/json/reader_document.h"
#include "syntax/render/capability.h"
#include "syntax/render/context.h"
#include "syntax/render/fragment.h"
#include "syntax/render/statement.h"
#include "syntax/vocab/lex_error.h"
#include "frontend/api/validator.h"
#include "frontend/tokenizer/stream.h"
#include "syntax/meta_of.h"
#include "syntax/render/refusals.h"
#include "syntax/vocab/ascii.h"

namespace korvel {
namespace {

// Renders the list into `out`; a failure is the caller's RenderError.
std::optional<PendingError> render_into(const StatementListInput& input, Dialect target, RenderMode mode,
                                        RenderOut& out, bool requote_names = false) {
  if (std::optional<RenderFailure> failure = render_statement_list(input, target, mode, out, requote_names))
    return pending(ErrorClass::RenderError, display_render_failure(*failure));
  return std::nullopt;
}

Outcome render_input(const StatementListInput& input, Dialect target, RenderMode mode, OutputStorage* into,
                     bool requote_names = false) {
  RenderOut out(render_estimate(input), into);
  if (std::optional<PendingError> error = render_into(input, target, mode, out, requote_names))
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

// A text read back only past the caller's recursion limit: a form the
// dialect has no flatter spelling of (`x::int::int` as nested CASTs for a
// target without `::`).
std::string too_deep_message(std::string_view what, std::string_view text, Span at, uint64_t recursion_limit,
                             std::string_view where) {
  return refusal_text(Refusal::NestsPastLimit,
                      {what, std::to_string(recursion_limit), where, quoted_excerpt(text, at)});
}

std::string no_fragment_message(uint32_t node_id) {
  return "no standalone-renderable node with id " + std::to_string(node_id) +
         ": the fragment API renders only complete expressions, queries, statements, and data types; the id may "
         "be absent or may name a context-dependent node (such as a join constraint, select item, or order-by "
         "term) that cannot render on its own";
}

}  // namespace

// The statements are rendered a batch at a time and their trees given back
// before the next batch is read, so the call holds a bounded part of the
// trees whatever the number of statements. The errors are those of reading
// the whole text first: a parse error anywhere comes before the render
// mode's, which comes before a statement's render failure; after a failure
// the rest is only read.
Outcome render_sql(std::string_view sql, Dialect dialect, std::string_view mode, uint64_t recursion_limit,
                   OutputStorage* into) {
  Arena arena(arena_size(sql));
  StatementStream stream(sql, dialect, ParseOptions{recursion_limit, false, false}, arena);
  const Arena::Position start = arena.position();
  auto resolved = parse_render_mode(mode);
  StatementListRenderer renderer(dialect, resolved.value_or(RenderMode::Canonical));
  RenderOut out(render_estimate(StatementListInput{{}, {}, sql}), into);
  std::optional<PendingError> failed;
  std::vector<Statement> batch;
  for (bool more = true; more;) {
    Result<bool> read = stream.read_batch(batch, STATEMENT_BATCH_BYTES);
    if (!read) return std::unexpected(pending_parse_error(read.error()));
    more = *read;
    for (const Statement& statement : batch) {
      if (!resolved || failed) break;
      if (std::optional<RenderFailure> failure = renderer.add(statement, stream.symbols(), sql, out))
        failed = pending(ErrorClass::RenderError, display_render_failure(*failure));
    }
    batch.clear();
    arena.release_to(start);
  }
  if (!resolved) return std::unexpected(std::move(resolved.error()));
  if (failed) return std::unexpected(std::move(*failed));
  // The text goes out only when it reads back under the caller's limit.
  if (std::optional<Span> at = reread_nests_past(out.written(), dialect, recursion_limit))
    return std::unexpected(pending(ErrorClass::RenderError, too_deep_message("rendered", out.written(), *at,
                                                                              recursion_limit, "")));
  return out.take_text();
}

namespace {

constexpr uint64_t UNBOUNDED_RECURSION = ~uint64_t{0};

// Why a rendering for the target is refused, and whether its read-back did.
struct Refusal {
  PendingError error;
  bool read_back;
};


// Renders the canonical text for the target into `out` and reads it back in
// the target under `recursion_limit`; why it is refused, if it is (the
// render's failure, the text the target does not read, or the first place
// where it reads another statement than `input`).
// Only the spellings of names and strings that the target does not read
// are rewritten, so the target may still read the text otherwise than the
// source meant it.
std::optional<Refusal> render_and_reread(const StatementListInput& input, Dialect target, bool requote_names,
                                         uint64_t recursion_limit, RenderOut& out) {
  if (std::optional<PendingError> error = render_into(input, target, RenderMode::Canonical, out, requote_names))
    return Refusal{std::move(*error), false};
  const std::string_view text = out.written();
  Arena reread_arena(arena_size(text));
  Result<ParseOutput> reread = parse_driver(text, target, ParseOptions{recursion_limit, false, false}, reread_arena);
  if (!reread && reread.error().kind() == ParseErrorKind::RecursionLimit && recursion_limit != UNBOUNDED_RECURSION)
    return Refusal{pending(ErrorClass::RenderError, too_deep_message("transpiled", text, reread.error().span(),
                                                                     recursion_limit,
                                                                     " in " + std::string(dialect_name(target)))),
                   false};
  if (!reread)
    return Refusal{pending(ErrorClass::RenderError, unread_text_message(text, target, input, reread.error())), true};
  const RenderOptions options = make_render_options(target, RenderMode::Canonical, true);
  std::optional<std::string> difference = first_tree_difference(
      ComparedTrees{input.statements, input.symbols, input.source, input.dialect},
      ComparedTrees{reread->statements, reread->symbols, reread->source, target}, options);
  if (difference) return Refusal{pending(ErrorClass::RenderError, std::move(*difference)), true};
  return std::nullopt;
}

// Writes into `out` a canonical text that the target reads as `input`;
// whether names had to be requoted for it, or why it is refused.
// A bare name the target reserves, and a name written as a string, are
// requoted only when the target does not read the text as it is: quoting
// every word the target reserves would also quote words its grammar takes
// bare in places of their own (a function's name, an option word), and a
// string stays where the target reads one. When the requoted text is
// refused as well, its refusal names what stops the statement beyond the
// names.
std::expected<bool, PendingError> render_checked(const StatementListInput& input, Dialect target,
                                                 uint64_t recursion_limit, RenderOut& out) {
  std::optional<Refusal> refused = render_and_reread(input, target, false, recursion_limit, out);
  if (!refused) return false;
  if (input.dialect && *input.dialect != target && refused->read_back) {
    out.restart();
    std::optional<Refusal> again = render_and_reread(input, target, true, recursion_limit, out);
    if (!again) return true;
    refused = std::move(again);
  }
  return std::unexpected(std::move(refused->error));
}

// Renders the statements for a target other than the dialect that built
// them, and hands the text over only when the target reads its canonical
// rendering as the same statements, under `recursion_limit`. The canonical
// text is read where it was written, before it is handed over; another
// mode's text is rendered after the canonical one passed, with the names
// quoted as there.
Outcome render_for_other_dialect(const StatementListInput& input, Dialect target, RenderMode mode,
                                 uint64_t recursion_limit, OutputStorage* into) {
  if (mode != RenderMode::Canonical) {
    bool requote_names = false;
    {
      RenderOut canonical(render_estimate(input), nullptr);  // given back before the text is rendered
      std::expected<bool, PendingError> passed = render_checked(input, target, recursion_limit, canonical);
      if (!passed) return std::unexpected(std::move(passed.error()));
      requote_names = *passed;
    }
    return render_input(input, target, mode, into, requote_names);
  }
  RenderOut out(render_estimate(input), into);
  std::expected<bool, PendingError> passed = render_checked(input, target, recursion_limit, out);
  if (!passed) return std::unexpected(std::move(passed.error()));
  return out.take_text();
}

// The dialect a parse document names as its own in its first member, where
// parse writes it (`{"dialect":"postgres",...`, blanks allowed); nothing
// when the first member is another one or the name is not a dialect's.
std::optional<Dialect> document_dialect(std::string_view json) {
  size_t i = 0;
  auto blanks = [&] {
    while (i < json.size() && (json[i] == ' ' || json[i] == '\t' || json[i] == '\n' || json[i] == '\r')) ++i;
  };
  auto take = [&](std::string_view piece) {
    blanks();
    if (json.substr(i, piece.size()) != piece) return false;
    i += piece.size();
    return true;
  };
  if (!take("{") || !take("\"dialect\"") || !take(":") || !take("\"")) return std::nullopt;
  const size_t end = json.find_first_of("\"\\", i);
  if (end == std::string_view::npos || json[end] != '"') return std::nullopt;
  const uint8_t dialect = resolve_dialect_name(json.substr(i, end - i));
  if (dialect == NO_DIALECT) return std::nullopt;
  return static_cast<Dialect>(dialect);
}

// transpile of a script holds a batch or two of statements at a time. Each
// batch is rendered once it is read; once the next batch is rendered too,
// the batch before it is read back in the target, where the text after it
// is there to read on into as when the whole text is read back, and
// compared statement by statement; then its trees are given back. The
// batches alternate between two arenas, so the older one goes while the
// newer one stays. Whatever is not a plain success (a render failure, text
// the target reads otherwise or not at all) is left to the reading of the
// whole script, which finds the error exactly as without batches, names
// requoted and all.
struct TranspileBatch {
  std::vector<Statement> statements;
  std::vector<size_t> ends;  // each statement's end in the text
  size_t start = 0;          // where its first statement starts in the text
};

enum class Streamed { Passed, ParseFailed, RenderFailed, Refused };

// Reads the batch's text back in the target, from its first statement to
// the end of the text written so far (`last`: the text is complete), and
// whether it reads as the batch's statements, each ending where it was
// written.
bool batch_reads_back(const TranspileBatch& batch, StatementStream& source_stream, Dialect source, Dialect target,
                      std::string_view text, bool last, uint64_t recursion_limit, Arena& reread_arena,
                      const RenderOptions& options) {
  const std::string_view view = text.substr(batch.start);
  const Arena::Position start = reread_arena.position();
  // read under the caller's limit: a text past it goes the whole-script way,
  // which names the limit
  StatementStream reread(view, target, ParseOptions{recursion_limit, false, false}, reread_arena);
  std::vector<Statement> statements;
  statements.reserve(batch.statements.size());
  bool same = true;
  for (size_t i = 0; same && i < batch.statements.size(); ++i) {
    Result<std::optional<Statement>> stmt = reread.next();
    Result<uint32_t> follows = stmt && *stmt ? reread.next_token_start() : Result<uint32_t>(0);
    same = stmt && *stmt && follows && *follows == batch.ends[i] - batch.start;
    if (same) statements.push_back(**stmt);
  }
  if (same && last) {
    Result<std::optional<Statement>> after = reread.next();
    same = after && !*after;
  }
  same = same && !first_tree_difference(ComparedTrees{batch.statements, source_stream.symbols(),
                                                      source_stream.source(), source},
                                        ComparedTrees{statements, reread.symbols(), view, target}, options);
  reread_arena.release_to(start);
  return same;
}

// A statement the renderer refuses is the whole script's refusal, as every
// statement before it rendered: it stands unless a parse error comes later
// in the script, which the rest of the text is only read for, a batch at a
// time (no tree kept, nothing rendered or read back).
Streamed read_rest_after_refusal(StatementStream& stream, Arena& arena, std::vector<Statement>& batch,
                                 bool more, std::optional<ParseError>& parse_error) {
  const Arena::Position start = arena.position();
  stream.use_arena(arena);
  while (more) {
    batch.clear();
    Result<bool> read = stream.read_batch(batch, STATEMENT_BATCH_BYTES);
    if (!read) {
      parse_error = std::move(read.error());
      return Streamed::ParseFailed;
    }
    more = *read;
    arena.release_to(start);
  }
  return Streamed::RenderFailed;
}

Streamed transpile_streamed(std::string_view sql, Dialect source, Dialect target, uint64_t recursion_limit,
                            Arena& arena, RenderOut& out, std::optional<ParseError>& parse_error,
                            std::optional<RenderFailure>& render_failure) {
  Arena second(arena_size(sql));
  Arena reread_arena(arena_size(sql));
  Arena* arenas[2] = {&arena, &second};
  StatementStream stream(sql, source, ParseOptions{recursion_limit, false, false}, arena);
  const Arena::Position starts[2] = {arena.position(), second.position()};
  TranspileBatch batches[2];
  const RenderOptions options = make_render_options(target, RenderMode::Canonical, true);
  StatementListRenderer renderer(target, RenderMode::Canonical, source);
  int current = 0;
  bool first = true;
  for (bool more = true; more;) {
    TranspileBatch& batch = batches[current];
    Result<bool> read = stream.read_batch(batch.statements, STATEMENT_BATCH_BYTES);
    if (!read) {
      parse_error = std::move(read.error());
      return Streamed::ParseFailed;
    }
    more = *read;
    for (const Statement& statement : batch.statements) {
      const size_t at = out.written().size() + (first ? 0 : 2);  // after the "; " the renderer puts first
      first = false;
      if ((render_failure = renderer.add(statement, stream.symbols(), sql, out))) {
        batches[0].statements.clear();
        batches[1].statements.clear();
        arenas[1 - current]->release_to(starts[1 - current]);
        return read_rest_after_refusal(stream, *arenas[1 - current], batches[1 - current].statements, more,
                                       parse_error);
      }
      if (batch.ends.empty()) batch.start = at;
      batch.ends.push_back(out.written().size());
    }
    TranspileBatch& older = batches[1 - current];
    if (!older.statements.empty()) {
      const bool last = !more && batch.statements.empty();
      if (!batch_reads_back(older, stream, source, target, out.written(), last, recursion_limit, reread_arena, options))
        return Streamed::Refused;
      arenas[1 - current]->release_to(starts[1 - current]);
      older.statements.clear();
      older.ends.clear();
    }
    if (!more) {
      return batch.statements.empty() ||
                     batch_reads_back(batch, stream, source, target, out.written(), true, recursion_limit,
                                      reread_arena, options)
                 ? Streamed::Passed
                 : Streamed::Refused;
    }
    current = 1 - current;
    stream.use_arena(*arenas[current]);
  }
  return Streamed::Passed;
}

}  // namespace

Outcome transpile(std::string_view sql, Dialect source, Dialect target, uint64_t recursion_limit,
                  OutputStorage* into) {
  RenderOut out(render_estimate(StatementListInput{{}, {}, sql}), into);
  {
    Arena arena(arena_size(sql));
    std::optional<ParseError> parse_error;
    std::optional<RenderFailure> render_failure;
    switch (transpile_streamed(sql, source, target, recursion_limit, arena, out, parse_error, render_failure)) {
      case Streamed::Passed:
        return out.take_text();
      case Streamed::ParseFailed:
        return std::unexpected(pending_parse_error(*parse_error));
      case Streamed::RenderFailed:
        return std::unexpected(pending(ErrorClass::RenderError, display_render_failure(*render_failure)));
      case Streamed::Refused:
        break;
    }
  }
  out.restart();
  Arena arena(arena_size(sql));
  Result<ParseOutput> parsed = parse_driver(sql, source, ParseOptions{recursion_limit, false, false}, arena);
  if (!parsed) return std::unexpected(pending_parse_error(parsed.error()));
  StatementListInput input{parsed->statements, parsed->symbols, parsed->source, source};
  std::expected<bool, PendingError> passed = render_checked(input, target, recursion_limit, out);
  if (!passed) return std::unexpected(std::move(passed.error()));
  return out.take_text();
}

// A document of the target's own dialect is rendered as it stands; one of
// another dialect, or one that names none, is checked as transpile checks
// its text, so no text goes out that the target reads with another meaning.
Outcome render_document(std::string_view document_json, Dialect dialect, std::string_view mode,
                        OutputStorage* into) {
  Arena arena(arena_size(document_json));
  auto doc = read_document(document_json, arena);
  if (!doc) return std::unexpected(std::move(doc.error()));
  auto resolved = parse_render_mode(mode);
  if (!resolved) return std::unexpected(std::move(resolved.error()));
  const std::optional<Dialect> own = document_dialect(document_json);
  if (own == dialect) return render_input(document_input(*doc), dialect, *resolved, into);
  // Its spellings that the target does not read are written in the
  // target's forms, from the rules of the dialect that built it. A document
  // carries no recursion limit: its read-back is bounded by the native-stack
  // guard (a rendering may nest deeper than the tree's reading did).
  StatementListInput input = document_input(*doc);
  input.dialect = own;
  return render_for_other_dialect(input, dialect, *resolved, UNBOUNDED_RECURSION, into);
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
