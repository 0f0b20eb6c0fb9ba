// The parse drivers: one SQL text to the list of its statements under one
// dialect's grammar, stopping at the first error or recording every failed
// statement and going on after the next `;`.
#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/engine/error_log.h"
#include "frontend/parser/engine/options.h"
#include "syntax/ast/fwd.h"
#include "syntax/dialect/features.h"
#include "syntax/memory_pool.h"
#include "syntax/vocab/symbols.h"

namespace korvel {

// What a parse hands back. The statements live in the caller's arena; the
// source is the caller's text, which must outlive the output.
struct ParseOutput {
  std::vector<Statement> statements;
  std::vector<Trivia> trivia;    // empty unless trivia were captured
  std::vector<Anchor> anchors;   // empty unless trivia were captured or anchors collected
  std::string_view source;
  SymbolTable symbols;
  StringLiteralSyntax string_literals;
};

struct RecoveringParseOutput : ParseOutput {
  explicit RecoveringParseOutput(std::string_view source);
  ErrorLog errors;  // in the order met
};

Result<ParseOutput> parse_driver(std::string_view source, Dialect dialect, const ParseOptions& options,
                                 Arena& arena);
// Where a text the renderer or the printer wrote nests past `recursion_limit`
// when read back in `dialect`: the span of the recursion error, or none. A
// rendering can nest deeper than the input it came from (a form the dialect
// reads only in parentheses); only a text whose parentheses nest deep enough
// to reach the limit is read back to know.
std::optional<Span> reread_nests_past(std::string_view text, Dialect dialect, uint64_t recursion_limit);

// A text read statement by statement, for callers that use each statement
// and give its arena memory back before the next one (render_sql, format,
// transpile, the parse document): node ids, symbols and the dialect's state
// carry on from one statement to the next exactly as in parse_driver, and
// the first error ends the reading as it ends parse_driver. The parser keeps
// nothing in the arena between statements, so the arena may go back to its
// position before a statement once that statement is no longer used.
// The statements of one StatementStream::read_batch, for a caller that sees
// no statement rows: it takes each statement out of line (its writer or
// printer takes a `const Statement&`) and clears the batch before the next
// one is read.
class StatementBatch {
 public:
  StatementBatch();
  ~StatementBatch();
  StatementBatch(const StatementBatch&) = delete;
  StatementBatch& operator=(const StatementBatch&) = delete;
  size_t size() const;
  const Statement& operator[](size_t i) const;
  void clear();
  std::vector<Statement>& statements() { return statements_; }

 private:
  // (the thread's kept storage: a call's batch asks the heap for nothing)
  PooledVector<Statement> statements_;
};

class StatementStream {
 public:
  // `recovering`: read as parse_recovering reads (no comment anchors).
  StatementStream(std::string_view source, Dialect dialect, const ParseOptions& options, Arena& arena,
                  bool recovering = false);
  // The next statement; nothing at the end of input.
  Result<std::optional<Statement>> next();
  // Appends the next statements to `batch` until they take `bytes` of the
  // arena beyond what it held before them, or the input ends: a batch that
  // the caller uses as a whole before it gives the arena back, since going
  // from reading to using and back once per statement costs more than the
  // memory it saves. Whether another statement follows them (the `;` before
  // it are read already).
  Result<bool> read_batch(std::vector<Statement>& batch, size_t bytes);
  Result<bool> read_batch(StatementBatch& batch, size_t bytes) { return read_batch(batch.statements(), bytes); }
  // The source is too long to be read at all (the first `next` says so).
  bool too_long() const { return too_long_.has_value(); }
  // After a failed statement, as parse_recovering goes on: records
  // the error (and a lexical one met while skipping), skips to just after
  // the next `;`, and whether reading goes on.
  bool recover(ParseError error, ErrorLog& errors);
  // The parse's own symbols interned so far (valid until the next `next`).
  SymbolTexts symbols() { return parser_->interner().resolver().table(); }
  // Forgets the symbols of the statements read so far, for a caller whose
  // trees of them are gone: what a script's names take stays that of the
  // statements held, however many statements bring new names.
  void forget_symbols() { parser_->interner().clear(); }
  // Exchanges the parse's symbols with `other`'s: a caller holding two
  // batches keeps each batch's symbols apart, and forgets the older's alone.
  void swap_symbols(Interner& other) { std::swap(parser_->interner(), other); }
  std::string_view source() const { return source_; }
  // Where the token after the last statement starts (the end of the
  // source at its end).
  Result<uint32_t> next_token_start() { return TRY(parser_->current_span()).start; }
  void use_arena(Arena& arena) { parser_->use_arena(arena); }
  Parser& parser() { return *parser_; }
  SymbolTable finish_symbols() { return parser_->finish_symbols(); }

 private:
  std::string_view source_;
  std::optional<ParseError> too_long_;
  std::optional<Parser> parser_;
};

// The arena a batch of statements may take (StatementStream::read_batch):
// a bound that does not grow with the number of statements, and batches
// long enough for the reading and the use of the statements to run each
// over many of them at once.
inline constexpr size_t STATEMENT_BATCH_BYTES = size_t(1) << 20;

// The first block of an arena that holds a batch of statements at a time:
// twice the text, as an arena of a whole text's tree starts, but at most a
// few batches. A larger one would outgrow what the thread's pool keeps
// between calls, and be mapped afresh by every call of a long script, only
// a batch's worth of it written.
inline constexpr size_t BATCH_ARENA_FIRST_MAX = 8 * STATEMENT_BATCH_BYTES;
inline size_t batch_arena_first_block(std::string_view text) {
  if (text.size() < 4096) return 4096;
  return text.size() < BATCH_ARENA_FIRST_MAX / 2 ? text.size() * 2 : BATCH_ARENA_FIRST_MAX;
}

// One statement of the input: skips stray `;`, stops (none) at the end of
// input, parses a statement and requires `;` or the end after it.
Result<std::optional<Statement>> parse_statement_root(Parser& p);
// A whole statement under one level of the recursion guard; also the entry
// for statements nested in other statements (EXPLAIN, PREPARE, bodies ...).
Result<Statement> parse_statement(Parser& p);

}  // namespace korvel
