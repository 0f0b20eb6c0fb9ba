#include "frontend/parser/engine/engine.h"

#include "frontend/parser/engine/kept_reading.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/grammar/grammar.h"
#include "syntax/deep_stack.h"
#include "syntax/stack_guard.h"
#include "syntax/vocab/keywords.h"
#include "syntax/vocab/lex_error.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

namespace {

// Native stack kept free below the deepest parser frame: room for the frames
// a grammar routine runs between two levels and for reporting the failure.
uintptr_t parser_stack_floor() { return thread_stack_floor(); }

}  // namespace

Parser::Parser(std::string_view source, Dialect dialect, const DialectGrammar& grammar, Arena& arena,
               uint64_t recursion_limit, bool capture_trivia, bool collect, bool float_as_decimal)
    : g(grammar),
      collect_anchors(collect),
      parse_float_as_decimal(float_as_decimal),
      cursor_(source, features_of(dialect), capture_trivia),
      source_(source),
      dialect_(dialect),
      arena_(&arena),
      cache_value_(end_token(0)),
      limit_(recursion_limit),
      stack_floor_(parser_stack_floor()) {
  cursor_.release_unheld(true);
  cursor_.prefetch_names(&interner_);
}

// ---------------------------------------------------------------------------
// Looking at tokens
// ---------------------------------------------------------------------------

const Peeked& Parser::peek_raw() {
  uint64_t pos = cursor_.position();
  if (cache_key_ != pos) {
    cache_value_ = cursor_.peek_nth(0);
    cache_key_ = pos;
  }
  return cache_value_;
}

Result<Token> Parser::peek_unbuffered() { return checked(peek_raw()); }

bool Parser::at_end() {
  const Peeked& r = peek_raw();
  return r && r->is_end();
}

Result<bool> Parser::peek_is_keyword_unbuffered(KeywordId id) {
  Token t = TRY(peek_unbuffered());
  return t.is_keyword(id);
}

Result<bool> Parser::peek_is_punct_unbuffered(PunctuationKind k) {
  Token t = TRY(peek_unbuffered());
  return t.is_punctuation(k);
}

Result<bool> Parser::peek_is_op_unbuffered(OperatorKind k) {
  Token t = TRY(peek_unbuffered());
  return t.is_operator(k);
}

Result<bool> Parser::peek_is_string() {
  Token t = TRY(peek());
  return t.kind == TokenKind::String;
}

Result<bool> Parser::peek_is_plain_string() {
  Token t = TRY(peek());
  if (t.kind != TokenKind::String) return false;
  std::string_view text = token_text(t);
  if (text.size() >= 2 && text[1] == '\'') {
    switch (text[0]) {
      case 'B': case 'N': case 'X': case 'b': case 'n': case 'x': return false;
      default: break;
    }
  }
  return text.empty() || text[0] != '_';
}

Result<bool> Parser::peek_is_contextual_keyword_unbuffered(SpelledWord word) {
  Token t = TRY(peek_unbuffered());
  return token_text_eq_ignore_case(t, word);
}

Result<bool> Parser::peek_is_bare_label() {
  Token t = TRY(peek());
  return is_identifier_token_with(features().reserved_column_aliases, t.kind, t.keyword);
}

Result<bool> Parser::peek_is_col_id() {
  Token t = TRY(peek());
  return is_identifier_token_with(features().reserved_identifiers, t.kind, t.keyword);
}

bool Parser::starts_query(const Token& t) const {
  if (t.kind != TokenKind::Keyword) return false;
  switch (t.keyword) {
    case KW_SELECT: case KW_TABLE: case KW_VALUES: case KW_WITH: return true;
    case KW_FROM: return g.query.from_first_queries;
    default: return false;
  }
}

Result<bool> Parser::peek_is_query_start() {
  Token t = TRY(peek());
  return starts_query(t);
}

Result<Parser::ParenRun> Parser::paren_run_unbuffered() {
  const uint64_t pos = position();
  if (pos < paren_run_start_ || pos >= paren_run_end_) {
    // Not inside the run scanned last: this one starts here. (The tokens
    // at a position are the same whenever they are read.)
    uint64_t n = 0;
    while (TRY(peek_nth(n)).is_punctuation(PunctuationKind::LParen)) ++n;
    paren_run_start_ = pos;
    paren_run_end_ = pos + n;
    if (n == 0) return ParenRun{0, TRY(peek())};
  }
  const uint64_t length = paren_run_end_ - pos;
  return ParenRun{length, TRY(peek_nth(length))};
}

Result<bool> Parser::peek_is_subquery_start() {
  if (!TRY(peek_is_query_start())) return false;
  if (TRY(peek_is_keyword(KW_VALUES))) return peek_nth_is_punct(1, PunctuationKind::LParen);
  return true;
}

Result<Token> Parser::peek_nth_unbuffered(uint64_t n) {
  if (n == 0) return peek_unbuffered();
  return checked(cursor_.peek_nth(n));
}

Result<bool> Parser::peek_nth_is_keyword_unbuffered(uint64_t n, KeywordId id) {
  Token t = TRY(checked(cursor_.peek_nth(n)));
  return t.is_keyword(id);
}

Result<bool> Parser::peek_nth_is_punct_unbuffered(uint64_t n, PunctuationKind k) {
  if (n == 0) return peek_is_punct_unbuffered(k);
  Token t = TRY(checked(cursor_.peek_nth(n)));
  return t.is_punctuation(k);
}

Result<bool> Parser::peek_nth_is_op_unbuffered(uint64_t n, OperatorKind k) {
  Token t = TRY(checked(cursor_.peek_nth(n)));
  return t.is_operator(k);
}

Result<bool> Parser::peek_nth_is_contextual_keyword(uint64_t n, SpelledWord word) {
  if (const Token* t = cursor_.buffered_nth(n)) return token_text_eq_ignore_case(*t, word);
  Token t = TRY(checked(cursor_.peek_nth(n)));
  return token_text_eq_ignore_case(t, word);
}

// ---------------------------------------------------------------------------
// Consuming
// ---------------------------------------------------------------------------

Result<void> Parser::consume_current_unbuffered() {
  Peeked r = cursor_.advance();
  if (!r) return Fail(parse_error_from_lex(r.error()));
  return {};
}

Result<bool> Parser::eat_keyword_unbuffered(KeywordId id) {
  if (!TRY(peek_is_keyword_unbuffered(id))) return false;
  TRY_VOID(consume_current());
  return true;
}

Result<bool> Parser::eat_punct_unbuffered(PunctuationKind k) {
  if (!TRY(peek_is_punct_unbuffered(k))) return false;
  TRY_VOID(consume_current());
  return true;
}

Result<bool> Parser::eat_op_unbuffered(OperatorKind k) {
  if (!TRY(peek_is_op_unbuffered(k))) return false;
  TRY_VOID(consume_current());
  return true;
}

Result<bool> Parser::eat_contextual_keyword_unbuffered(SpelledWord word) {
  if (!TRY(peek_is_contextual_keyword_unbuffered(word))) return false;
  TRY_VOID(consume_current());
  return true;
}

Result<RowOrRows> Parser::eat_row_or_rows() {
  if (TRY(eat_keyword(KW_ROW))) return RowOrRows::Row;
  if (TRY(eat_keyword(KW_ROWS))) return RowOrRows::Rows;
  return RowOrRows::Neither;
}

Result<std::optional<Literal>> Parser::eat_string_literal() {
  Token t = TRY(peek());
  if (t.kind != TokenKind::String) return std::optional<Literal>();
  TRY_VOID(consume_current());
  return std::optional<Literal>(Literal{LiteralKind{LiteralKind::String{}}, Meta{t.span, next_node_id()}});
}

Result<Literal> Parser::expect_string_literal(ExpectedText expected) {
  std::optional<Literal> lit = TRY(eat_string_literal());
  if (!lit) return Fail(error_expected(expected));
  return *lit;
}

namespace {

std::string backquoted_upper(std::string_view word) {
  std::string out;
  out.reserve(word.size() + 2);
  out.push_back('`');
  for (char c : word) out.push_back(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
  out.push_back('`');
  return out;
}

}  // namespace

Result<void> Parser::expect_keyword(KeywordId id) {
  if (TRY(eat_keyword(id))) return {};
  return Fail(error_expected_owned(backquoted_upper(keyword_text(id))));
}

Result<void> Parser::expect_contextual_keyword(SpelledWord word) {
  if (TRY(eat_contextual_keyword(word))) return {};
  return Fail(error_expected_owned(backquoted_upper(word.text())));
}

Result<void> Parser::expect_punct_slow(PunctuationKind k, ExpectedText expected) {
  if (TRY(eat_punct(k))) return {};
  return Fail(error_expected(expected));
}

Result<Span> Parser::bump_peeked_unbuffered() {
  Peeked r = cursor_.advance();
  if (!r) return Fail(parse_error_from_lex(r.error()));
  if (r->is_end()) internal_fault("a preceding peek confirmed a token is present");
  return r->span;
}

// ---------------------------------------------------------------------------
// Spans, text, symbols
// ---------------------------------------------------------------------------

Result<Span> Parser::current_span_unbuffered() {
  Token t = TRY(peek_unbuffered());
  if (t.is_end()) return make_span(source_len(), source_len());
  return t.span;
}

namespace {

bool is_char_boundary(std::string_view s, uint32_t at) {
  if (at == 0 || at == s.size()) return true;
  if (at > s.size()) return false;
  return (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80;
}

}  // namespace

std::string_view Parser::source_slice(uint32_t start, uint32_t end) const {
  if (start > end || !is_char_boundary(source_, start) || !is_char_boundary(source_, end)) {
    internal_fault("source slice outside character boundaries");
  }
  return source_.substr(start, end - start);
}

void Parser::token_outside_source() { internal_fault("token span outside the source"); }

Symbol Parser::intern_token(const Token& t) {
  std::string_view text = token_text(t);
  switch (t.kind) {
    case TokenKind::Word: return interner_.intern(text);
    case TokenKind::Keyword:
      keyword_named(t.span);
      if (text == keyword_text(t.keyword)) return keyword_symbol(t.keyword);
      return interner_.intern(text);
    default: return interner_.intern_text(text);
  }
}

NodeId Parser::out_of_node_ids() {
  run_out_of_node_ids();
  return NodeId{UINT32_MAX};
}

void Parser::run_out_of_node_ids() {
  next_id_ = 0;
  if (!ids_ran_out_at_) ids_ran_out_at_ = prev_span();
}

// ---------------------------------------------------------------------------
// Errors and the recursion guard
// ---------------------------------------------------------------------------

ParseError Parser::error_expected_text(ErrorText expected) {
  const Peeked& r = peek_raw();
  if (!r) return parse_error_from_lex(r.error());
  if (r->is_end()) {
    return ParseError(std::move(expected), std::nullopt, Span{source_len(), source_len()}, ParseErrorKind::Syntax);
  }
  return ParseError(std::move(expected), ErrorText::owned(std::string(token_text(*r))), r->span,
                    ParseErrorKind::Syntax);
}

ParseError Parser::error_expected(ExpectedText expected) { return error_expected_text(ErrorText::of(expected)); }

ParseError Parser::error_expected_owned(std::string expected) {
  return error_expected_text(ErrorText::owned(std::move(expected)));
}

// The input's tree needs more node ids than a document's u32 ids hold
// (counting the ids abandoned readings took): no recursion limit would let
// it through, so the error says so, at the token where the ids ran out.
ParseError Parser::node_ids_error() const {
  return ParseError(ErrorText::of(expect::INPUT_WITHIN_NODE_ID_LIMIT),
                    ErrorText::of("input that needs more node ids than a document can hold"), *ids_ran_out_at_,
                    ParseErrorKind::Syntax);
}

ParseError Parser::recursion_limit_error(Span at) {
  return ParseError(ErrorText::of(expect::INPUT_WITHIN_RECURSION_DEPTH_LIMIT),
                    ErrorText::of("input nested past the recursion-depth limit"), at, ParseErrorKind::RecursionLimit);
}

static_assert(expect::INPUT_WITHIN_BUILD_NESTING.view() == BUILD_NESTING_EXPECTED,
              "the catalogue's text of the build's nesting is the one the message is made from");
static_assert(MAX_NESTING == 4096, "the texts of the build's nesting name 4096 levels");

// A limit above the build's nesting was given and the build's is what
// stopped the input: the error says so, not the limit the caller raised.
ParseError Parser::build_nesting_error(Span at) {
  return ParseError(ErrorText::of(expect::INPUT_WITHIN_BUILD_NESTING),
                    ErrorText::of("input nested past the nesting this build allows"), at,
                    ParseErrorKind::RecursionLimit);
}

// `enter_recursion` refused a level: the limit is reached or the native
// stack runs low. A large configured limit must not overflow the native
// stack: running out of head-room is the same clean failure as reaching the
// limit.
//
// Either refusal is final for the statement being read: `stack_exhausted_`
// refuses every later level at once until the statement's outermost level
// is given back, and the statement then ends with the recursion error
// (parse_statement). Otherwise each enclosing trial's other reading would go
// as deep again and meet the limit again, one level further out: the work
// doubled per level past the limit where both readings nest (duckdb's
// `LIMIT (SELECT 1 LIMIT (...`, read with BY and then without), and the
// levels near the stack's end were quadratic.
//
// The error names the first refused level of the statement, where the
// nesting went past the limit, not the shallower place where a later
// reading was refused at once.
namespace {
// That first refused level, and whether the build's nesting refused it, for
// the one parse a thread runs at a time; they hold while `stack_exhausted_`
// does.
thread_local Span first_refusal;
thread_local bool first_refusal_by_build = false;
}  // namespace

Result<RecursionLevel> Parser::refuse_recursion(Span at) {
  // No reading fits once the ids ran out; this refusal is no nesting limit.
  if (ids_ran_out_at_) return Fail(node_ids_error());
  if (!stack_exhausted_) {
    first_refusal = at;
    first_refusal_by_build = depth_ < limit_ && native_depth_ >= MAX_NESTING;
    // neither the limit nor the build's nesting: the native stack
    if (depth_ < limit_ && native_depth_ < MAX_NESTING) note_stack_ran_out();
  }
  stack_exhausted_ = true;
  recursion_reach_ = UINT64_MAX;
  return Fail(first_refusal_by_build ? build_nesting_error(first_refusal) : recursion_limit_error(first_refusal));
}

// ---------------------------------------------------------------------------
// Comment anchors and trial parses
// ---------------------------------------------------------------------------

void Parser::resolve_anchors(uint32_t mark, NodeId owner) {
  if (mark > anchors_.size()) internal_fault("comment-anchor mark past the end of the anchor list");
  for (size_t i = mark; i < anchors_.size(); ++i) {
    if (anchors_[i].owner == UNRESOLVED_ANCHOR) anchors_[i].owner = owner.value;
  }
}

Parser::~Parser() { delete kept_; }

KeptReadings& Parser::make_kept_readings() {
  if (kept_ == nullptr) kept_ = new KeptReadings();
  return *kept_;
}

void Parser::compact_lookahead() {
  cursor_.drop_consumed();
  const uint64_t floor = lowest_reachable_position();
  trials.forget_before(floor);
  if (kept_ != nullptr) kept_->forget_before(floor);
}

bool Parser::skip_reread_tokens(uint64_t position) {
  const uint64_t from = cursor_.position();
  if (position < from || position - cursor_.base() > cursor_.lookahead().size()) return false;
  // Those tokens were counted when read, and again when a rewind gave them back.
  const uint64_t skipped = position - from;
  reread_tokens_ = reread_tokens_ > skipped ? reread_tokens_ - skipped : 0;
  cursor_.rewind(position);
  return true;
}

void Parser::going_back(uint64_t position, uint32_t anchors) {
  if (cursor_.position() > position) reread_tokens_ += cursor_.position() - position;
  // Anchors pushed by the abandoned attempt mark clauses that are no longer
  // part of the tree; the retry pushes its own.
  if (anchors < anchors_.size()) anchors_.resize(anchors);
}

Parser::Aside Parser::go_back_rescanning(uint64_t position, uint32_t anchors, const Token& previous) {
  const uint32_t here = anchor_count();
  const Arena::Position arena = arena_->position();
  going_back(position, anchors);
  return Aside{cursor_.rescan_from(position, previous), here, arena};
}

void Parser::come_back(Aside&& aside) {
  going_back(aside.tokens.position, aside.anchors);
  cursor_.restore(std::move(aside.tokens));
  arena_->release_to(aside.arena);
}

void Parser::rewind_keeping(const Mark& m) {
  going_back(m.position, m.anchors);
  cursor_.rewind(m.position);
}

}  // namespace korvel
