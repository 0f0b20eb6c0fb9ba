// render_sql, transpile and render_document: parse (or read a parse
// document), resolve the render mode, then check and render every statement
// for the rendering dialect. render_fragment reads a document the same way
// and renders the one node that carries the requested id, unchecked.
#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "frontend/api/api.h"
#include "frontend/api/excerpt.h"
#include "frontend/api/parse_error.h"
#include "frontend/api/taken_out.h"
#include "frontend/api/tree_compare.h"
#include "frontend/api/unread_text.h"
#include "frontend/parser/statement/driver.h"
#include "syntax/dialect/registry.h"
#include "syntax/json/reader_document.h"
#include "syntax/deep_stack.h"
#include "syntax/render/capability.h"
#include "syntax/render/context.h"
#include "syntax/render/fragment.h"
#include "syntax/render/statement.h"
#include "syntax/vocab/lex_error.h"
#include "frontend/api/validator.h"
#include "frontend/tokenizer/stream.h"
#include "frontend/tokenizer/token_run.h"
#include "syntax/meta_of.h"
#include "syntax/outside_list.h"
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
// Given `notes`, whether the document's ids run unbroken is noted there.
std::expected<LoadedDocument, PendingError> read_document(std::string_view document_json, Arena& arena,
                                                          DocumentNotes* notes = nullptr) {
  ReadResult<LoadedDocument> doc =
      notes != nullptr
          ? read_parsed_data(document_json, arena, &validate_document_noting_ids, notes)
          : read_parsed_data(document_json, arena, &validate_document);
  if (!doc) {
    return std::unexpected(
        pending(ErrorClass::SerializationError, "failed to deserialize parse document: " + doc.error().text()));
  }
  return std::move(*doc);
}

StatementListInput document_input(const LoadedDocument& doc) {
  return StatementListInput{std::span<const Statement>(doc.statements.ptr, doc.statements.len), doc.symbols,
                            doc.source};
}

// A text read back only past the caller's recursion limit (or the build's
// nesting, when the limit was raised above it): a form the
// dialect has no flatter spelling of (`x::int::int` as nested CASTs for a
// target without `::`).
std::string too_deep_message(std::string_view what, std::string_view text, Span at, uint64_t recursion_limit,
                             std::string_view where) {
  if (recursion_limit > MAX_NESTING)
    return refusal_text(Refusal::NestsPastBuildNesting,
                        {what, std::to_string(MAX_NESTING), where, quoted_excerpt(text, at)});
  return refusal_text(Refusal::NestsPastLimit,
                      {what, std::to_string(recursion_limit), where, quoted_excerpt(text, at)});
}

// The outermost expression of the statements around `at`, the input's
// place of the target's stop: the nesting whose rendering the target reads
// only past the limit. `at` where no expression holds it.
Span nesting_at(std::span<const Statement> statements, Span at) {
  for (const Statement& statement : statements) {
    const Span whole = span_of(statement);
    if (is_unknown(whole) || at.start < whole.start || at.start > whole.end) continue;
    for (const ConstructAt& construct : constructs_around(statement, at, at.end))
      if (construct.category == ConstructAt::Category::Expr && !is_unknown(construct.span)) return construct.span;
    break;
  }
  return at;
}

// A transpiled text the target reads back only past the caller's limit,
// placed in the input at `at`: the construct whose rendering the reading
// went past the limit in.
std::string too_deep_in_target(SourceText input, Span at, uint64_t recursion_limit, Dialect target) {
  const std::string_view name = dialect_name(target);
  const std::string quoted = refused_text(input, at);
  if (recursion_limit > MAX_NESTING)
    return refusal_text(Refusal::TranspiledNestsPastBuildNesting, {std::to_string(MAX_NESTING), name, quoted}) +
           at_bytes(at);
  return refusal_text(Refusal::TranspiledNestsPastLimit, {std::to_string(recursion_limit), name, quoted}) +
         at_bytes(at);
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
  Arena arena(batch_arena_first_block(sql));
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
    stream.forget_symbols();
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

// Why a rendering for the target is refused, whether its read-back did,
// and where in the input the read-back parted from it, where known: the
// place where the target's grammar stopped (`stopped`), or the construct
// it reads otherwise.
struct Refusal {
  PendingError error;
  bool read_back;
  std::optional<Span> at = std::nullopt;
  bool stopped = false;
};

// Whether the target's grammar stopped in the text with names requoted
// (`requoted`) wholly before the place where the reading of the text
// without them (`plain`) parted from the input. The plain text reads up to
// that place, and the two differ only in quoted names, so what stopped the
// requoted one there is the requoting itself (a word the target takes bare
// in a place of its own, such as a window function's name, quoted): the
// plain refusal names the input's cause. Otherwise the requoted refusal
// names what stops the statement beyond the names (a construct read
// otherwise before the plain text's stop is read so in both texts).
bool stopped_before(const Refusal& requoted, const Refusal& plain) {
  return requoted.stopped && requoted.at && plain.at && requoted.at->start < plain.at->start &&
         requoted.at->end <= plain.at->start;
}


// Renders the canonical text for the target into `out` and reads it back in
// the target under `recursion_limit`; why it is refused, if it is (the
// render's failure, the text the target does not read, or the first place
// where it reads another statement than `input`).
// Only the spellings of names and strings that the target does not read
// are rewritten, so the target may still read the text otherwise than the
// source meant it.
std::optional<Refusal> render_and_reread(const StatementListInput& input, Dialect target, bool requote_names,
                                         uint64_t recursion_limit, RenderOut& out) {
  // the meaning rows the printer writes, which the read-back takes as
  // written (tree_compare.h)
  SubstitutionRecord written_meanings;
  const size_t written_at = out.written().size();
  out.substitutions = &written_meanings;
  std::optional<PendingError> error = render_into(input, target, RenderMode::Canonical, out, requote_names);
  out.substitutions = nullptr;
  if (error) return Refusal{std::move(*error), false};
  const std::string_view text = out.written();
  Arena reread_arena(arena_size(text));
  Result<ParseOutput> reread = parse_driver(text, target, ParseOptions{recursion_limit, false, false}, reread_arena);
  // (without a limit of the caller's, past the build's nesting: a document
  // rendered for another dialect, `^` chains as nested POWER calls)
  if (!reread && reread.error().kind() == ParseErrorKind::RecursionLimit) {
    const Span at = nesting_at(input.statements, unread_input_span(text, target, input, reread.error()));
    return Refusal{pending(ErrorClass::RenderError, too_deep_in_target(input.source, at, recursion_limit, target)),
                   false};
  }
  if (!reread) {
    const Span place = unread_input_span(text, target, input, reread.error());
    return Refusal{pending(ErrorClass::RenderError, unread_text_message(target, input, reread.error(), place)), true,
                   place, true};
  }
  const RenderOptions options = make_render_options(target, RenderMode::Canonical, true);
  std::optional<Span> placed;
  std::optional<std::string> difference = first_tree_difference(
      ComparedTrees{input.statements, input.symbols, input.source, input.dialect},
      ComparedTrees{reread->statements, reread->symbols, reread->source, target, {},
                    WrittenMeanings{&written_meanings, written_at}},
      options, &placed);
  if (difference) return Refusal{pending(ErrorClass::RenderError, std::move(*difference)), true, placed};
  return std::nullopt;
}

// Writes into `out` a canonical text that the target reads as `input`;
// whether names had to be requoted for it, or why it is refused.
// A bare name the target reserves, and a name written as a string, are
// requoted only when the target does not read the text as it is: quoting
// every word the target reserves would also quote words its grammar takes
// bare in places of their own (a function's name, an option word), and a
// string stays where the target reads one. When the requoted text is
// refused as well, its refusal stands unless the target stopped in it
// wholly before the plain reading parted from the input (stopped_before).
std::expected<bool, PendingError> render_checked(const StatementListInput& input, Dialect target,
                                                 uint64_t recursion_limit, RenderOut& out) {
  std::optional<Refusal> refused = render_and_reread(input, target, false, recursion_limit, out);
  if (!refused) return false;
  if (input.dialect && *input.dialect != target && refused->read_back) {
    out.restart();
    std::optional<Refusal> again = render_and_reread(input, target, true, recursion_limit, out);
    if (!again) return true;
    if (!stopped_before(*again, *refused)) refused = std::move(again);
  }
  return std::unexpected(std::move(refused->error));
}

// Where in the input the target's grammar stopped reading the canonical
// rendering back, when it did (a text read as another statement is
// rendered as it stands, as a document of the dialect always was).
std::optional<Span> unread_place(const StatementListInput& input, Dialect target) {
  RenderOut probe(render_estimate(input), nullptr);
  std::optional<Refusal> refused = render_and_reread(input, target, false, UNBOUNDED_RECURSION, probe);
  if (!refused || !refused->stopped) return std::nullopt;
  return refused->at;
}

// The refusal of a document an edit took parts out of (`taken`) whose
// canonical rendering in its own dialect is not read back as it: stopped,
// or read as another tree (ids, spans and spellings aside). It names the
// part taken out; nothing where the text reads back as the document, or
// does not render.
std::optional<PendingError> taken_out_refusal(const StatementListInput& input, Dialect own, const TakenOut& taken) {
  RenderOut probe(render_estimate(input), nullptr);
  std::optional<Refusal> refused = render_and_reread(input, own, false, UNBOUNDED_RECURSION, probe);
  if (!refused || !refused->read_back) return std::nullopt;
  return taken_out_error(taken, refused->at, refused->stopped, input.source);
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
// newer one stays. A refusal is found the same way, and is the one the
// reading of the whole text finds: a render failure anywhere, else the
// first place the target does not read, else the first statement it reads
// otherwise. So the rest of the script is still rendered after it (and,
// after a statement read otherwise, read back for a place not read), a
// batch at a time. What a batch's reading cannot tell the whole text's
// from (a statement read past its end, or up to the end of the text
// written so far; another count of statements) is left to the reading of
// the whole script, which finds the error exactly as without batches.
struct TranspileBatch {
  std::vector<Statement> statements;
  std::vector<size_t> ends;  // each statement's end in the text
  size_t start = 0;          // where its first statement starts in the text
};

// How a pass over the script ended; `Whole`: left to the reading of the
// whole script.
enum class Streamed { Passed, ParseFailed, RenderFailed, Refused, Whole };

// A refusal of the read-back. Its message is made once what it quotes is
// there: the statement of the input that holds the place (the lining up
// of tokens may find it ahead of the statements held) once its batch is
// read; a nesting past the limit is placed in the input as it is found.
struct FoundRefusal {
  std::optional<Refusal> refusal{};
  std::optional<ParseError> unread{};  // where the target stopped in the text
  std::optional<Span> place{};         // the input's place of `unread`, to find its statement
  bool too_deep = false;             // `unread` is the target's recursion limit
  bool read_otherwise = false;       // a statement: a place not read after it comes first
  bool read_back() const { return refusal && refusal->read_back; }
};

// What every batch of a pass is read back with.
struct ReadBackSetting {
  std::string_view sql;
  Dialect source;
  Dialect target;
  uint64_t recursion_limit;
  const RenderOptions& options;
  // the meaning rows written into the pass's text
  const SubstitutionRecord* written = nullptr;
};

enum class ReadBack { Same, Refused, Whole };

// The message of a place not read whose statement is among `statements`
// or comes before them (then none holds it); false while the place is still
// ahead of them.
// `symbols`: the statements' symbol table (the message names what they
// hold); `last_batch`: no statement comes after them, so a place after them
// is the end of the text that the last of them leaves unfinished.
bool settle_place(FoundRefusal& found, std::span<const Statement> statements, SymbolTexts symbols,
                  const ReadBackSetting& s, bool last_batch = false) {
  if (!found.place) return true;
  const Span last = statements.empty() ? Span{} : span_of(statements.back());
  if (!last_batch && !statements.empty() && !is_unknown(last) && found.place->start > last.end) return false;
  const StatementListInput input{statements, symbols, s.sql, s.source};
  found.refusal->error = pending(ErrorClass::RenderError, unread_text_message(s.target, input, *found.unread, *found.place));
  found.place.reset();
  found.unread.reset();
  return true;
}

// The refusal of a place in the batch's statements (or in `after`, the
// batch rendered after it, held too) that the target does not read; Whole
// when the place is in a statement given back already. Each batch has its
// own symbol table: `symbols` the batch's, `after_symbols` those of `after`.
ReadBack refuse_unread(const ParseError& error, const TranspileBatch& batch, SymbolTexts symbols,
                       std::span<const Statement> after, SymbolTexts after_symbols,
                       std::string_view text, const ReadBackSetting& s, FoundRefusal& found) {
  found = FoundRefusal{Refusal{pending(ErrorClass::RenderError, ""), true}, error};
  std::vector<Statement> held(batch.statements.begin(), batch.statements.end());
  held.insert(held.end(), after.begin(), after.end());
  if (error.kind() == ParseErrorKind::RecursionLimit) {
    found.too_deep = true;
    found.refusal->read_back = false;
    const Span stop = unread_input_span(text, s.target, StatementListInput{held, {}, s.sql, s.source}, error);
    const Span at = nesting_at(held, stop);
    found.refusal->error = pending(ErrorClass::RenderError, too_deep_in_target(s.sql, at, s.recursion_limit, s.target));
    return ReadBack::Refused;
  }
  found.place = unread_input_span(text, s.target, StatementListInput{held, {}, s.sql, s.source}, error);
  found.refusal->at = found.place;
  found.refusal->stopped = true;
  const Span first = span_of(held.front());
  if (batch.start > 0 && (is_unknown(first) || found.place->start < first.start)) return ReadBack::Whole;
  // nothing after the batch: it is the script's last, and a place after its
  // statements is the end they leave unfinished
  if (after.empty()) settle_place(found, batch.statements, symbols, s, true);
  else if (!settle_place(found, batch.statements, symbols, s)) settle_place(found, after, after_symbols, s);
  return ReadBack::Refused;
}

// Reads the batch's text back in the target, from its first statement to
// the end of the text written so far (`last`: the text is complete): Same
// when it reads as the batch's statements (compared only when `compare`),
// each ending where it was written; else the refusal it finds, or Whole.
// A statement of many pieces is compared as it is read (PiecewiseReadBack)
// when `piecewise`; `undecided`: such a statement was not found the same
// that way, and the batch is to be read again and compared whole.
ReadBack read_batch_back(const TranspileBatch& batch, SymbolTexts symbols,
                         std::span<const Statement> after, SymbolTexts after_symbols,
                         std::string_view text, bool last, bool compare, bool piecewise,
                         const ReadBackSetting& s, Arena& reread_arena, FoundRefusal& found, bool& undecided) {
  undecided = false;
  const std::string_view view = text.substr(batch.start);
  const Arena::Position start = reread_arena.position();
  // read under the caller's limit, which a refusal names
  StatementStream reread(view, s.target, ParseOptions{s.recursion_limit, false, false}, reread_arena);
  std::vector<Statement> statements;
  statements.reserve(batch.statements.size());
  std::vector<uint8_t> compared;  // each statement found the same as it was read
  std::optional<ParseError> error;
  ReadBack result = ReadBack::Same;
  for (size_t i = 0; result == ReadBack::Same && i < batch.statements.size(); ++i) {
    std::optional<PiecewiseReadBack> piecewise_reading;
    Parser& parser = reread.parser();
    const PiecewiseReadBack::PieceSite site =
        compare && piecewise ? PiecewiseReadBack::pieces_of(batch.statements[i], s.options)
                             : PiecewiseReadBack::PieceSite{};
    const PiecewiseReadBack::Pieces pieces = site.pieces;
    if (pieces != PiecewiseReadBack::Pieces::None) {
      piecewise_reading.emplace(site, ComparedTrees{{}, symbols, s.sql, s.source}, batch.statements[i], parser.interner(), view,
                    s.target, s.options, WrittenMeanings{s.written, batch.start});
      PieceReader*& reader = pieces == PiecewiseReadBack::Pieces::Operands ? parser.operand_reader
                             : pieces == PiecewiseReadBack::Pieces::Items  ? parser.item_reader
                             : pieces == PiecewiseReadBack::Pieces::Links  ? parser.link_reader
                             : pieces == PiecewiseReadBack::Pieces::Arms   ? parser.arm_reader
                             : pieces == PiecewiseReadBack::Pieces::Elements ? parser.element_reader
                             : pieces == PiecewiseReadBack::Pieces::CallOperands ? parser.element_reader
                                                                           : parser.row_reader;
      reader = &*piecewise_reading;
    }
    Result<std::optional<Statement>> stmt = reread.next();
    parser.operand_reader = nullptr;
    parser.item_reader = nullptr;
    parser.row_reader = nullptr;
    parser.link_reader = nullptr;
    parser.arm_reader = nullptr;
    parser.element_reader = nullptr;
    if (!stmt) {
      error = std::move(stmt.error());
      break;
    }
    Result<uint32_t> follows = *stmt ? reread.next_token_start() : Result<uint32_t>(0);
    if (!*stmt || !follows || *follows != batch.ends[i] - batch.start) {
      result = ReadBack::Whole;
    } else {
      statements.push_back(**stmt);
      if (piecewise_reading) {
        compared.resize(statements.size());
        compared.back() = piecewise_reading->same_statement(**stmt);
        // a statement no piece of which was given back is compared whole
        // below, as it was read
        undecided = undecided || (!compared.back() && piecewise_reading->took_pieces());
      }
    }
  }
  if (result == ReadBack::Same && !error && last) {
    Result<std::optional<Statement>> more = reread.next();
    if (!more) {
      error = std::move(more.error());
    } else if (*more) {
      result = ReadBack::Whole;
    }
  }
  if (error) {
    undecided = false;  // a place not read is found whatever the trees hold
    const Span span = error->span();
    // a place at the end of the text written so far may read otherwise
    // once the text goes on
    if (!last && size_t(span.end) + batch.start >= text.size()) {
      result = ReadBack::Whole;
    } else {
      const ParseError::Detail& d = error->detail();
      const uint32_t shift = static_cast<uint32_t>(batch.start);
      const ParseError in_text(d.expected, d.found, Span{span.start + shift, span.end + shift}, d.kind);
      result = refuse_unread(in_text, batch, symbols, after, after_symbols, text, s, found);
    }
  } else if (result == ReadBack::Same && compare && !undecided) {
    std::optional<Span> placed;
    if (std::optional<std::string> difference =
            first_tree_difference(ComparedTrees{batch.statements, symbols, s.sql, s.source},
                                  ComparedTrees{statements, reread.symbols(), view, s.target, compared,
                                                WrittenMeanings{s.written, batch.start}},
                                  s.options,
                                  &placed)) {
      found = FoundRefusal{Refusal{pending(ErrorClass::RenderError, std::move(*difference)), true, placed}};
      found.read_otherwise = true;
      result = ReadBack::Refused;
    }
  }
  if (result != ReadBack::Same) undecided = false;
  reread_arena.release_to(start);
  return result;
}

ReadBack batch_reads_back(const TranspileBatch& batch, SymbolTexts symbols,
                          std::span<const Statement> after, SymbolTexts after_symbols,
                          std::string_view text, bool last, bool compare,
                          const ReadBackSetting& s, Arena& reread_arena, FoundRefusal& found) {
  bool undecided = false;
  const ReadBack read = read_batch_back(batch, symbols, after, after_symbols, text, last, compare, true, s,
                                        reread_arena, found, undecided);
  if (!undecided) return read;
  return read_batch_back(batch, symbols, after, after_symbols, text, last, compare, false, s, reread_arena, found,
                         undecided);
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
    stream.forget_symbols();
  }
  return Streamed::RenderFailed;
}

// What a pass found besides its text: the numbers of the batches whose
// readings found the first refusal and the one that stands.
struct PassResult {
  std::optional<ParseError> parse_error;
  std::optional<RenderFailure> render_failure;
  FoundRefusal refusal;
  size_t first_refused_batch = 0;
  size_t refused_batch = 0;
  // The pass's text, and where each statement of it ends, kept for the
  // pass that follows it (the one with names requoted). The ends grow with
  // the script (one a statement): outside the heap, so that no copy a
  // growing list outgrows stays beside the output, in the thread's list
  // buffers, so that the next call's are written into warm pages.
  std::string text;
  OutsideList<size_t> ends;
  // The script was one batch, and its statements with names requoted are
  // written as this pass wrote them: the pass with names requoted would
  // find what this one found, and is not run.
  bool requoted_alike = false;
};

// Whether `statements`, the whole script, rendered with names requoted
// are the text `written` (rendered without).
bool writes_alike_requoted(std::span<const Statement> statements, SymbolTexts symbols, std::string_view sql,
                           Dialect source, Dialect target, std::string_view written) {
  StatementListRenderer renderer(target, RenderMode::Canonical, source, true);
  RenderOut requoted;
  for (const Statement& statement : statements) {
    const size_t from = requoted.written().size();
    if (renderer.add(statement, symbols, sql, requoted)) return false;
    // (each statement's text compared as it is written: a first difference ends it)
    const std::string_view added = requoted.written().substr(from);
    if (written.substr(std::min(from, written.size()), added.size()) != added) return false;
  }
  return requoted.written() == written;
}

// One pass of transpile over the script, names requoted or not, writing
// into `out`. The pass with names requoted comes after one without them
// that was refused (`plain`): a batch up to the first one refused there
// whose statements (and those of the batch after it) are written as that
// pass wrote them reads as it did there, and is not read again.
Streamed transpile_streamed(std::string_view sql, Dialect source, Dialect target, uint64_t recursion_limit,
                            bool requote_names, const PassResult* plain_pass, RenderOut& out, PassResult& result) {
  const size_t plain_passed = plain_pass ? plain_pass->first_refused_batch : 0;
  Arena arena(batch_arena_first_block(sql));
  Arena second(batch_arena_first_block(sql));
  Arena reread_arena(batch_arena_first_block(sql));
  Arena* arenas[2] = {&arena, &second};
  StatementStream stream(sql, source, ParseOptions{recursion_limit, false, false}, arena);
  const Arena::Position starts[2] = {arena.position(), second.position()};
  TranspileBatch batches[2];
  bool unchanged[2] = {false, false};  // each batch written as the pass without requoted names wrote it
  const RenderOptions options = make_render_options(target, RenderMode::Canonical, true);
  // the meaning rows the printer writes into the pass's text, which the
  // read-back takes as written (tree_compare.h)
  SubstitutionRecord written_meanings;
  struct Recorded {
    RenderOut& out;
    ~Recorded() { out.substitutions = nullptr; }
  } recorded{out};
  out.substitutions = &written_meanings;
  const ReadBackSetting setting{sql, source, target, recursion_limit, options, &written_meanings};
  StatementListRenderer renderer(target, RenderMode::Canonical, source, requote_names);
  std::optional<StatementListRenderer> plain;
  RenderOut plain_text;
  if (plain_pass) plain.emplace(target, RenderMode::Canonical, source, false);
  Interner older_symbols;  // those of the batch before the current one
  bool reading = true;     // no place found yet that the target does not read
  int current = 0;
  size_t batch_number = 0;  // of the current batch
  bool first = true;
  // Statements rendered so far, and whether all of them were written as
  // the plain pass wrote them: then the next one starts where it started
  // there, and its plain text is that pass's, not rendered again.
  size_t rendered = 0;
  bool as_plain_so_far = plain_pass != nullptr;
  FoundRefusal& refusal = result.refusal;
  // Reads a batch back, unless a place not read stands already; after a
  // statement read otherwise only for such a place.
  auto read_back = [&](const TranspileBatch& batch, size_t number, SymbolTexts symbols,
                       std::span<const Statement> after, bool last, bool as_before) {
    if (!reading || (as_before && number < plain_passed)) return ReadBack::Same;
    FoundRefusal found;
    ReadBack r = ReadBack::Refused;
    if (as_before && number == plain_passed && plain_pass->refused_batch == plain_passed) {
      found = plain_pass->refusal;
    } else {
      r = batch_reads_back(batch, symbols, after, stream.symbols(), out.written(), last, !refusal.refusal, setting, reread_arena,
                           found);
    }
    if (r == ReadBack::Refused) {
      if (!refusal.refusal) result.first_refused_batch = number;
      reading = found.read_otherwise;
      refusal = std::move(found);
      result.refused_batch = number;
    }
    return r;
  };
  // A place not read is the pass's refusal unless a statement fails to
  // render or a parse error comes later; when the pass with names requoted
  // follows, that one finds those (requoting changes how names are quoted,
  // never whether a statement renders), and this pass's text and message
  // are not needed.
  auto decided = [&] {
    return !requote_names && source != target && refusal.read_back() && !refusal.read_otherwise;
  };
  auto finish = [&] {
    if (!refusal.refusal) return Streamed::Passed;
    // after every statement: the last batch's statements are still held
    if (refusal.unread && !refusal.too_deep)
      settle_place(refusal, batches[current].statements, stream.symbols(), setting, true);
    return Streamed::Refused;
  };
  for (bool more = true; more;) {
    TranspileBatch& batch = batches[current];
    Result<bool> read = stream.read_batch(batch.statements, STATEMENT_BATCH_BYTES);
    if (!read) {
      result.parse_error = std::move(read.error());
      return Streamed::ParseFailed;
    }
    more = *read;
    unchanged[current] = plain && batch_number <= plain_passed + 1;
    for (const Statement& statement : batch.statements) {
      const size_t at = out.written().size() + (first ? 0 : 2);  // after the "; " the renderer puts first
      first = false;
      const size_t before = out.written().size();
      if ((result.render_failure = renderer.add(statement, stream.symbols(), sql, out))) {
        batches[0].statements.clear();
        batches[1].statements.clear();
        arenas[1 - current]->release_to(starts[1 - current]);
        return read_rest_after_refusal(stream, *arenas[1 - current], batches[1 - current].statements, more,
                                       result.parse_error);
      }
      const std::string_view written = out.written().substr(before);
      const bool known = as_plain_so_far && rendered < plain_pass->ends.size();
      const std::string_view plain_written =
          known ? std::string_view(plain_pass->text).substr(before, plain_pass->ends[rendered] - before)
                : std::string_view();
      if (unchanged[current]) {
        if (known) {
          plain->pass_over();
          unchanged[current] = plain_written == written;
        } else {
          plain_text.restart();
          plain->add(statement, stream.symbols(), sql, plain_text);
          unchanged[current] = unchanged[current] && plain_text.written() == written;
        }
      }
      as_plain_so_far = known && plain_written == written;
      ++rendered;
      if (!requote_names) result.ends.push_back(out.written().size());
      if (batch.ends.empty()) batch.start = at;
      batch.ends.push_back(out.written().size());
    }
    if (refusal.place) settle_place(refusal, batch.statements, stream.symbols(), setting);
    TranspileBatch& older = batches[1 - current];
    if (!older.statements.empty()) {
      const bool last = !more && batch.statements.empty();
      if (read_back(older, batch_number - 1, older_symbols.resolver().table(), batch.statements, last,
                    unchanged[0] && unchanged[1]) == ReadBack::Whole)
        return Streamed::Whole;
      if (decided()) return Streamed::Refused;
      arenas[1 - current]->release_to(starts[1 - current]);
      // its rows are read back: only the batch held still needs its own
      written_meanings.forget_before(batch.start);
      older.statements.clear();
      older.ends.clear();
      older_symbols.clear();
    }
    if (!more) {
      if (!batch.statements.empty() &&
          read_back(batch, batch_number, stream.symbols(), {}, true, unchanged[current]) == ReadBack::Whole)
        return Streamed::Whole;
      // A script of one batch whose text reads otherwise: whether the pass
      // with names requoted would write the same text, from the statements
      // held, rather than by reading the script again.
      if (batch_number == 0 && !requote_names && source != target && refusal.read_back())
        result.requoted_alike = writes_alike_requoted(batch.statements, stream.symbols(), sql, source, target,
                                                      out.written());
      return finish();
    }
    current = 1 - current;
    ++batch_number;
    stream.use_arena(*arenas[current]);
    // the batch just read keeps its symbols; the next one starts afresh
    stream.swap_symbols(older_symbols);
  }
  return finish();
}

// The script read and checked as a whole: for what a pass over its batches
// cannot tell.
Outcome transpile_whole(std::string_view sql, Dialect source, Dialect target, uint64_t recursion_limit,
                        RenderOut& out) {
  out.restart();
  Arena arena(arena_size(sql));
  Result<ParseOutput> parsed = parse_driver(sql, source, ParseOptions{recursion_limit, false, false}, arena);
  if (!parsed) return std::unexpected(pending_parse_error(parsed.error()));
  StatementListInput input{parsed->statements, parsed->symbols, parsed->source, source};
  std::expected<bool, PendingError> passed = render_checked(input, target, recursion_limit, out);
  if (!passed) return std::unexpected(std::move(passed.error()));
  return out.take_text();
}

// One pass's outcome as the call's; nothing for a refusal that the pass
// with names requoted decides.
std::optional<Outcome> pass_outcome(Streamed streamed, PassResult& result, bool last_pass, RenderOut& out,
                                    const auto& whole) {
  switch (streamed) {
    case Streamed::Passed:
      return out.take_text();
    case Streamed::ParseFailed:
      return std::unexpected(pending_parse_error(*result.parse_error));
    case Streamed::RenderFailed:
      return std::unexpected(pending(ErrorClass::RenderError, display_render_failure(*result.render_failure)));
    case Streamed::Whole:
      return whole();
    case Streamed::Refused:
      break;
  }
  if (last_pass || !result.refusal.read_back()) return std::unexpected(std::move(result.refusal.refusal->error));
  return std::nullopt;
}

}  // namespace

// As render_checked over the whole script: a text read back otherwise is
// rendered once more with the names requoted, which stands, passed or
// refused, unless the target stopped in it wholly before the plain pass's
// reading parted from the input (stopped_before).
Outcome transpile(std::string_view sql, Dialect source, Dialect target, uint64_t recursion_limit,
                  OutputStorage* into) {
  RenderOut out(render_estimate(StatementListInput{{}, {}, sql}), into);
  auto whole = [&] { return transpile_whole(sql, source, target, recursion_limit, out); };
  PassResult plain;
  std::optional<Outcome> outcome = pass_outcome(
      transpile_streamed(sql, source, target, recursion_limit, false, nullptr, out, plain), plain, source == target, out,
      whole);
  if (outcome) return std::move(*outcome);
  // (its message settled: the pass ended at the script's end)
  if (plain.requoted_alike) return std::unexpected(std::move(plain.refusal.refusal->error));
  plain.text.assign(out.written());
  out.restart();
  PassResult requoted;
  const Streamed again = transpile_streamed(sql, source, target, recursion_limit, true, &plain, out, requoted);
  // the plain pass's message is made only once its place is settled
  if (again == Streamed::Refused && !plain.refusal.place &&
      stopped_before(*requoted.refusal.refusal, *plain.refusal.refusal))
    return std::unexpected(std::move(plain.refusal.refusal->error));
  return *pass_outcome(again, requoted, true, out, whole);
}

// A document of the target's own dialect is rendered as it stands; one of
// another dialect, or one that names none, is checked as transpile checks
// its text, so no text goes out that the target reads with another meaning.
// Either is refused where an edit took a part out of it (emptied a list,
// took an item out of one, dropped a member) and its rendering in its own
// dialect is not read back as it: stopped (a list of it is empty that no
// text of the dialect reads empty, a call short of the arguments it takes)
// or read as another tree (`DROP TABLE  CASCADE`, a drop of a table named
// cascade). Which parts those are is the grammar's to say, so a document
// that lacks a part the reading of its source holds in the same node has
// its rendering read back, and the part is named (a list as parse wrote it
// is not named for another cause); into another dialect, an emptied list
// is named as well where the target's reading stopped at it.
// A document whose node ids run unbroken lacks no node parse wrote, so no
// part was taken out: it is neither read back nor its source read again.
Outcome render_document(std::string_view document_json, Dialect dialect, std::string_view mode,
                        OutputStorage* into) {
  Arena arena(arena_size(document_json));
  DocumentNotes notes;
  auto doc = read_document(document_json, arena, &notes);
  if (!doc) return std::unexpected(std::move(doc.error()));
  auto resolved = parse_render_mode(mode);
  if (!resolved) return std::unexpected(std::move(resolved.error()));
  const std::optional<Dialect> own = document_dialect(document_json);
  StatementListInput input = document_input(*doc);
  // a document whose ids run unbroken has no node taken out: only one whose
  // ids do not has its lists and members looked at
  if (!notes.ids_unbroken)
    notes.empty_lists = empty_lists_of(input.statements, input.symbols.size(), input.source, &notes.member_counts);
  const bool may_be_edited = own && !notes.ids_unbroken;
  if (own == dialect) {
    if (may_be_edited) {
      input.dialect = own;
      // what was taken out first: a document as parse wrote it lacks
      // nothing, and is not read back
      const TakenOut taken = taken_out(input, dialect, notes.empty_lists, notes.member_counts);
      if (taken.any())
        if (std::optional<PendingError> refused = taken_out_refusal(input, dialect, taken))
          return std::unexpected(std::move(*refused));
      input.dialect = std::nullopt;
    }
    return render_input(input, dialect, *resolved, into);
  }
  // Its spellings that the target does not read are written in the
  // target's forms, from the rules of the dialect that built it. A document
  // carries no recursion limit: its read-back is bounded by the native-stack
  // guard (a rendering may nest deeper than the tree's reading did).
  input.dialect = own;
  Outcome rendered = render_for_other_dialect(input, dialect, *resolved, UNBOUNDED_RECURSION, into);
  // Refused, it is refused for what was taken out where its own dialect
  // does not read its rendering back as it, else for a list emptied where
  // the target's reading stopped at it. A refusal has many causes, and a
  // list the source's own reading left empty (`f()`) is not named for one
  // beside it.
  if (!rendered && may_be_edited) {
    const TakenOut taken = taken_out(input, *own, notes.empty_lists, notes.member_counts);
    if (taken.any())
      if (std::optional<PendingError> refused = taken_out_refusal(input, *own, taken))
        return std::unexpected(std::move(*refused));
    if (!taken.emptied.empty())
      if (std::optional<Span> at = unread_place(input, dialect))
        if (const EmptyList* list = unread_empty_list(taken.emptied, *at, input.source))
          return std::unexpected(empty_list_error(*list));
  }
  return rendered;
}

Outcome render_fragment(std::string_view document_json, uint32_t node_id, Dialect dialect, std::string_view mode,
                        OutputStorage* into) {
  Arena arena(arena_size(document_json));
  auto doc = read_document(document_json, arena);
  if (!doc) return std::unexpected(std::move(doc.error()));
  if (node_id == 0) return std::unexpected(pending(ErrorClass::UnsupportedNodeRenderError, "node id must be non-zero"));
  auto resolved = parse_render_mode(mode);
  if (!resolved) return std::unexpected(std::move(resolved.error()));
  StatementListInput input = document_input(*doc);
  input.dialect = document_dialect(document_json);
  auto found = render_fragment_of(input, NodeId{node_id}, dialect, *resolved, into);
  if (!found) return std::unexpected(pending(ErrorClass::RenderError, display_render_failure(found.error())));
  if (!*found) return std::unexpected(pending(ErrorClass::UnsupportedNodeRenderError, no_fragment_message(node_id)));
  return std::move(**found);
}

}  // namespace korvel
