#include "frontend/parser/statement/driver.h"

#include <algorithm>
#include <cstring>

#include "frontend/parser/expected/texts.h"
#include "frontend/parser/grammar/grammar.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

constexpr uint64_t MAX_SOURCE = uint64_t(1) << 32;

ParseError source_too_long_error() {
  return parse_error_from_lex(LexError{Span{0, 0}, LexErrorKind::SourceTooLong});
}

// The error a statement fails with: that of a reading given up for a shorter
// one when the statement fails right where the shorter one stopped, since
// the given-up reading got further (engine.h: Parser::outread).
ParseError reported_error(Parser& p, ParseError e) {
  if (p.outread && e.kind() == ParseErrorKind::Syntax && e.span().start == p.outread->stop)
    return std::move(p.outread->error);
  return e;
}

bool recover_after_failure(Parser& p, ParseError error, ErrorLog& errors) {
  errors.add(error);
  // Once the document's node ids are spent no later statement can be
  // built: the error stands once, at the statement where they ran out,
  // and the parse ends there, as it does at a lexical error.
  if (p.node_ids_ran_out()) return false;
  // Skip to just after the next `;`; nothing can be scanned past a lexical error.
  for (;;) {
    Peeked t = p.advance();
    if (!t) {
      ParseError lex = parse_error_from_lex(t.error());
      if (!errors.last_is(lex)) errors.add(lex);
      return false;
    }
    if (t->is_end()) return false;
    if (t->is_punctuation(PunctuationKind::Semicolon)) return true;
  }
}

}  // namespace

Result<Statement> parse_statement(Parser& p) {
  Span at = TRY(p.current_span());
  auto level = TRY(p.enter_recursion(at));
  Result<Statement> stmt = p.g.stmt.dispatch(p);
  // A level refused anywhere in the statement (the guard's reach says so),
  // in a reading given up for another too, ends it with the recursion error;
  // the guard refuses every level from then on (engine.cpp).
  if (p.recursion_reach() == UINT64_MAX && (stmt || stmt.error().kind() != ParseErrorKind::RecursionLimit)) {
    Result<RecursionLevel> refused = p.enter_recursion(at);
    if (!refused) return Fail(std::move(refused).error());
  }
  return stmt;
}

Result<std::optional<Statement>> parse_statement_root(Parser& p) {
  while (TRY(p.eat_punct(PunctuationKind::Semicolon))) {
  }
  p.compact_lookahead();
  Token t = TRY(p.peek());
  if (t.is_end()) return std::optional<Statement>();
  p.exchange_recursion_reach(0);  // no level refused in this statement yet
  p.outread.reset();
  Result<Statement> parsed = parse_statement(p);
  // Running out of ids ends the statement whatever reading failed after it.
  if (p.node_ids_ran_out()) return Fail(p.node_ids_error());
  if (!parsed) return Fail(reported_error(p, std::move(parsed).error()));
  Statement stmt = std::move(*parsed);
  Token follow = TRY(p.peek());
  if (!follow.is_end() && !follow.is_punctuation(PunctuationKind::Semicolon)) {
    return Fail(reported_error(p, p.error_expected(expect::SEMICOLON_OR_END_OF_INPUT)));
  }
  return std::optional<Statement>(stmt);
}

StatementStream::StatementStream(std::string_view source, Dialect dialect, const ParseOptions& options,
                                 Arena& arena, bool recovering)
    : source_(source) {
  if (source.size() >= MAX_SOURCE) {
    too_long_ = source_too_long_error();
    source = {};
  }
  const bool anchors = !recovering && (options.capture_trivia || options.collect_anchors);
  parser_.emplace(source, dialect, grammar_of(dialect), arena, options.recursion_limit, options.capture_trivia,
                  anchors, options.parse_float_as_decimal);
}

RecoveringParseOutput::RecoveringParseOutput(std::string_view source) : errors(source) {}

StatementBatch::StatementBatch() = default;
StatementBatch::~StatementBatch() = default;
size_t StatementBatch::size() const { return statements_.size(); }
const Statement& StatementBatch::operator[](size_t i) const { return statements_[i]; }
void StatementBatch::clear() { statements_.clear(); }

Result<std::optional<Statement>> StatementStream::next() {
  if (too_long_) return Fail(*too_long_);
  return parse_statement_root(*parser_);
}

Result<bool> StatementStream::read_batch(std::vector<Statement>& batch, size_t bytes) {
  const size_t before = parser_->arena().used_bytes();
  do {
    std::optional<Statement> stmt = TRY(next());
    if (!stmt) return false;
    batch.push_back(*stmt);
  } while (parser_->arena().used_bytes() - before < bytes);
  // What the next statement's reading starts with.
  Parser& p = *parser_;
  while (TRY(p.eat_punct(PunctuationKind::Semicolon))) {
  }
  // the batch's tokens go before its statements are used
  p.compact_lookahead();
  return !TRY(p.peek()).is_end();
}

bool StatementStream::recover(ParseError error, ErrorLog& errors) {
  return recover_after_failure(*parser_, std::move(error), errors);
}

Result<ParseOutput> parse_driver(std::string_view source, Dialect dialect, const ParseOptions& options,
                                 Arena& arena) {
  if (source.size() >= MAX_SOURCE) return Fail(source_too_long_error());
  const bool anchors = options.capture_trivia || options.collect_anchors;
  Parser p(source, dialect, grammar_of(dialect), arena, options.recursion_limit, options.capture_trivia, anchors,
           options.parse_float_as_decimal);
  ParseOutput out;
  for (;;) {
    std::optional<Statement> stmt = TRY(parse_statement_root(p));
    if (!stmt) break;
    out.statements.push_back(*stmt);
  }
  if (options.capture_trivia) out.trivia = p.take_trivia();
  if (anchors) out.anchors = p.take_anchors();
  out.symbols = p.finish_symbols();
  out.source = source;
  out.string_literals = features_of(dialect).string_literals;
  return out;
}

std::optional<Span> reread_nests_past(std::string_view text, Dialect dialect, uint64_t recursion_limit) {
  // Every level of parentheses costs the reading at least one level of the
  // guard and, in what the renderer writes, at most a few: a text nested
  // less than an eighth of the limit deep reads back under it. Quotes and
  // comments are not told apart: an overcount costs only the reading.
  // Every output is scanned, so the scan goes from parenthesis to
  // parenthesis (memchr) and stops once the text is deep enough to read.
  const uint64_t enough = recursion_limit / 8;
  const char* const end = text.data() + text.size();
  auto next = [end](const char* from, char c) {
    return from == end ? nullptr : static_cast<const char*>(std::memchr(from, c, static_cast<size_t>(end - from)));
  };
  const char* open = next(text.data(), '(');
  const char* close = next(text.data(), ')');
  uint64_t depth = 0, deepest = 0;
  while (open != nullptr && deepest < enough) {
    if (close == nullptr || open < close) {
      deepest = std::max(deepest, ++depth);
      open = next(open + 1, '(');
    } else {
      if (depth > 0) --depth;
      close = next(close + 1, ')');
    }
  }
  if (deepest < enough || text.size() >= MAX_SOURCE) return std::nullopt;
  // read a batch of statements at a time, so a long script costs no more
  // than its batches
  Arena arena(4096);
  StatementStream stream(text, dialect, ParseOptions{recursion_limit, false, false}, arena);
  const Arena::Position start = arena.position();
  std::vector<Statement> batch;
  for (bool more = true; more;) {
    Result<bool> read = stream.read_batch(batch, STATEMENT_BATCH_BYTES);
    if (!read) {
      if (read.error().kind() != ParseErrorKind::RecursionLimit) return std::nullopt;
      return read.error().span();
    }
    more = *read;
    batch.clear();
    arena.release_to(start);
  }
  return std::nullopt;
}

}  // namespace korvel
