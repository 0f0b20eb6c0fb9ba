// parser-engine: stable
//
// The parser engine: the per-parse state every grammar routine works on, the
// token primitives, errors, the recursion guard, node ids and comment anchors.
//
// HOW TO WRITE A GRAMMAR ROUTINE
//   Result<Expr> parse_thing(Parser& p) {
//     Span start = TRY(p.current_span());          // first token's span
//     TRY_VOID(p.expect_keyword(KW_THING));        // fails with "`THING`"
//     if (TRY(p.eat_punct(PunctuationKind::LParen))) { ... }
//     Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
//     Expr bound = TRY(p.g.expr.parse(p, power::COMPARE_RIGHT));   // forms: always through the table
//     return Expr{Expr::Thing{..., p.finish_meta(start)}};   // span start..prev, next id
//   }
// - Every fallible primitive returns Result<T> (= std::expected<T, ParseError>);
//   TRY(expr) yields the value or returns the error, TRY_VOID for Result<void>.
// - Tests never consume (`peek_is_*`, `peek_nth_is_*`); `eat_*` consume when
//   the test holds and say whether they did; `expect_*` fail with the phrase.
//   A lexical error at a looked-at token fails with "a well-formed SQL token".
// - Keyword tests (`*_keyword(id)`) hold only for a Keyword token of that id;
//   word tests (`*_contextual_keyword(word)`) hold for a Word or Keyword token
//   spelled as the word, ASCII case ignored; a vocabulary word is named by
//   its id there too (`eat_contextual_keyword(KW_SET)`), only another word by
//   its text (engine/spelled_word.h).
// - Node ids: `p.next_node_id()` exactly where the node is complete (children
//   first). `p.finish_meta(start)` = {join(start, prev_span), next_node_id()}.
// - Errors: `p.error_expected(expect::THING)` at the current token: every
//   expected text is an entry of the catalogue expected/texts.def (`expect::`
//   names, of a type no literal converts to: expected/text.h); a text built
//   at run time goes through `p.error_expected_owned(...)`. A form a dialect
//   does not have is `absent_in_dialect<expect::THING, ...>` (grammar/grammar.h).
// - Binding powers are the named constants of `power::` beside the
//   precedence table (syntax/dialect/features.h); 0 reads a whole expression.
// - Routines with dialect forms are always called through the dialect's
//   table `p.g` (grammar/grammar.h), by sub-table: `p.g.stmt`, `p.g.query`,
//   `p.g.from`, `p.g.expr`, `p.g.types`, e.g. `p.g.from.table_factor(p)`.
//   A routine never tests the dialect itself: where dialects differ, the
//   difference is a table entry (a form, or a flag such as
//   `p.g.query.from_first_queries`), named in dialects/<dialect>/table.cpp.
// - A statement is a row of its dialect's rule list
//   (dialects/<dialect>/rule_lists.h) that names its routine:
//       {"ping", nullptr, &parse_ping},
//   a statement whose form differs by dialect is a `StatementForms` slot
//   (grammar/statement_forms.h) that the row reaches (`forward<&F::copy>`)
//   and each table that has the row fills. A table's compile checks both
//   ways (statement/rule_check.h) and names the slot; a new slot is listed
//   there as row-only (KORVEL_ROW_ONLY_SLOTS) or called (KORVEL_CALLED_SLOTS).
// - Context flags: change them only through a `FlagScope`, which puts the old
//   value back on every way out:
//       FlagScope keep_restrict(p.restrict_and_or, false);
//   `restrict_and_or` is the expression grammar's restricted-expression flag
//   (no AND/OR/IS DISTINCT FROM continuation), `in_select_item` the
//   select-item flag (defers a qualified wildcard), `not_null_ends_expr` the
//   column-default flag (`NOT NULL` ends the expression), `query_opened_by_paren`
//   the parenthesized-query-start signal, `return_allowed` whether RETURN is
//   allowed (stored-function bodies).
// - Recursion: every routine that can nest without bound holds a level for
//   its whole run:   auto level = TRY(p.enter_recursion(TRY(p.current_span())));
//   The level fails with ParseErrorKind::RecursionLimit past
//   `recursion_limit` and also when the native stack runs low.
// - Reading ahead: a routine outside engine/ never marks or rewinds itself
//   (tools/parser_lint.py keeps it so). A bounded look that no enclosing
//   reread meets again holds a `LookAhead` (engine/look_ahead.h):
//       LookAhead start(p); ... not the shape: start.back(); return none;
//   `back()` restores the token position, drops the comment anchors pushed
//   since and gives back the arena memory allocated since
//   (Arena::release_to); node ids, symbols and owed `>` stay taken. So
//   nothing the abandoned reading built may be used after `back()`: a value
//   kept across going back (a call read before the same text is tried as a
//   typed string) needs `back_keeping()`, which restores tokens and anchors
//   only. What the parser fills during a trial and keeps afterwards (the
//   trial memo and its errors, symbols, anchors, returned errors) lives
//   outside the arena. (Inside engine/ the same is `Mark m = p.mark();`,
//   `p.rewind(m)` and `p.rewind_keeping(m)`.)
//   Only a live Mark can go back: while none lives, the tokens consumed
//   before the previous one are dropped, so a position kept as a number
//   serves as a key or to go forward (`skip_reread_tokens`), never back.
//   A trial that an enclosing reread can meet again is a `Trial`
//   (engine/trial.h, where the rules that keep node ids are), of a kind added
//   to engine/trial_kinds.def with the context its reading depends on:
//       Trial trial(p, TrialKind::Thing);
//       if (trial.met_before()) return ...;
//       LookAhead start(p); ... on giving up: start.back(); trial.remember();
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/vocab/ascii.h"
#include "syntax/vocab/interner.h"
#include "frontend/parser/engine/error.h"
#include "frontend/parser/expected/text.h"
#include "frontend/parser/engine/spelled_word.h"
#include "frontend/parser/engine/trial_memo.h"
#include "frontend/tokenizer/token_cursor.h"
#include "syntax/arena.h"
#include "syntax/deep_stack.h"
#include "syntax/ast/core.h"
#include "syntax/dialect/features.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/keyword_ids.h"
#include "syntax/vocab/token.h"

namespace korvel {

struct DialectGrammar;
struct Statement;
struct ChainedCall;
class KeptReadings;
class PieceReader;

// One comment anchor: where a clause keyword begins and which node owns it.
struct Anchor {
  uint32_t owner;  // a NodeId value; UNRESOLVED_ANCHOR until resolved
  uint32_t offset;
  uint8_t kind;
};
inline constexpr uint32_t UNRESOLVED_ANCHOR = 0xFFFFFFFFu;

// Keeps the token cursor from dropping the tokens a mark can go back to,
// for as long as the mark (or a copy of it) lives.
class TokenHold {
 public:
  explicit TokenHold(const TokenCursor& c) : c_(&c) { c_->hold(); }
  TokenHold(const TokenHold& o) : c_(o.c_) { c_->hold(); }
  TokenHold& operator=(const TokenHold& o) {
    o.c_->hold();
    c_->unhold();
    c_ = o.c_;
    return *this;
  }
  ~TokenHold() { c_->unhold(); }

 private:
  const TokenCursor* c_;
};

// A saved parser position for trial parses.
struct Mark {
  uint64_t position;
  uint32_t anchors;
  Arena::Position arena;
  TokenHold hold;
};

enum class RowOrRows : uint8_t { Neither, Row, Rows };

// What the token cursor answers for a position: a token (kind EndOfInput at
// the end) or a lexical error.
using Peeked = std::expected<Token, LexError>;

class Parser;

// One level of the recursion guard; gives the level back when destroyed.
class RecursionLevel {
 public:
  explicit RecursionLevel(Parser* p, bool native = true) : p_(p), native_(native) {}
  RecursionLevel(RecursionLevel&& o) noexcept : p_(o.p_), native_(o.native_) { o.p_ = nullptr; }
  RecursionLevel(const RecursionLevel&) = delete;
  RecursionLevel& operator=(const RecursionLevel&) = delete;
  RecursionLevel& operator=(RecursionLevel&&) = delete;
  inline ~RecursionLevel();

 private:
  Parser* p_;
  bool native_;
};

// Sets a context flag for a scope and puts the old value back on every exit.
template <class T>
class FlagScope {
 public:
  FlagScope(T& flag, T value) : flag_(flag), saved_(flag) { flag = value; }
  ~FlagScope() { flag_ = saved_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  T& flag_;
  T saved_;
};
template <class T>
FlagScope(T&, T) -> FlagScope<T>;

class Parser {
 public:
  Parser(std::string_view source, Dialect dialect, const DialectGrammar& grammar, Arena& arena,
         uint64_t recursion_limit, bool capture_trivia, bool collect_anchors, bool parse_float_as_decimal);
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  ~Parser();

  // The dialect's grammar table, chosen once per parse (grammar/grammar.h).
  const DialectGrammar& g;

  // --- context flags (change only through FlagScope) ---
  bool restrict_and_or = false;
  bool in_select_item = false;
  bool in_connect_by = false;
  bool not_null_ends_expr = false;  // a column default: `NOT NULL` after an operand is the next constraint
  bool return_allowed = true;
  bool query_opened_by_paren = false;  // one-shot: set before parse_query, cleared by it
  bool paren_operand_closed = false;   // one-shot: a parenthesized set operand read as a whole query just closed
  bool collect_anchors;
  bool parse_float_as_decimal;
  uint32_t owed_closing_angles = 0;  // `>` still owed by a `>>` split by the type grammar
  // A keyword form's reread as a call is being kept whole, and no attempt at
  // a keyword form has begun inside it since (expr/forms.h): a reread made
  // now is held by that copy and needs no copy of its own. Changes no reading.
  bool inside_kept_reread = false;
  // Trial parses that gave up, so that rereading nested input does not
  // repeat them (engine/trial_memo.h).
  TrialMemo trials;
  // The error of a reading that got further than the shorter one taken in
  // its place (a type whose strict reading failed past where its free-word
  // reading stopped), and where the shorter one stopped. When the statement
  // then fails right there, the longer reading's error is the one reported
  // (statement/driver.cpp). Cleared at every statement start.
  struct OutreadError {
    ParseError error;
    uint32_t stop;
  };
  std::optional<OutreadError> outread;
  // While the loop over calls nested in their first arguments reads one
  // operand (expr/call.cpp): where the shared name-or-call routine hands
  // the call it opens there over instead of reading it. Null otherwise.
  ChainedCall* chained_call = nullptr;
  // Handed the items of the first select list that a statement reads with
  // no mark live, or the operands of the first set-operation chain, the
  // rows of the first VALUES list, the links of the first operator chain,
  // the arms of the first CASE or the elements of the first IN list, GROUP
  // BY, ORDER BY, PARTITION BY or WITH list whose first piece it takes
  // (engine/piece_reader.h), which takes it; null otherwise.
  PieceReader* operand_reader = nullptr;
  PieceReader* item_reader = nullptr;
  PieceReader* row_reader = nullptr;
  PieceReader* link_reader = nullptr;
  PieceReader* arm_reader = nullptr;
  PieceReader* element_reader = nullptr;

  // --- state ---
  Dialect dialect() const { return dialect_; }
  const DialectFeatures& features() const { return cursor_.features(); }
  std::string_view source() const { return source_; }
  uint32_t source_len() const { return static_cast<uint32_t>(source_.size()); }
  Arena& arena() { return *arena_; }
  // The arena the next statement is built in; changed only between
  // statements, when the parser holds nothing in the arena.
  void use_arena(Arena& arena) { arena_ = &arena; }
  // Each token scanned from now on is told to `into`, and each keyword token
  // read as a name (intern_token, keyword_named).
  void record_keywords(KeywordTokenSink* into) { cursor_.record_keywords(into); }
  // A keyword token read as a name, or a text kept as one, told to the
  // keywords' recorder.
  void keyword_named(Span keyword) {
    if (KeywordTokenSink* sink = cursor_.keyword_sink()) [[unlikely]]
      sink->keyword_named(keyword);
  }
  void text_named(Span text) {
    if (KeywordTokenSink* sink = cursor_.keyword_sink()) sink->text_named(text);
  }
  Interner& interner() { return interner_; }
  const Interner& interner() const { return interner_; }
  uint64_t position() const { return cursor_.position(); }
  uint64_t recursion_depth() const { return depth_; }
  uint64_t recursion_limit() const { return limit_; }
  // No rewind can go back below this position any more: a trial recorded
  // before it can never be met again (engine/trial_memo.h).
  uint64_t lowest_reachable_position() const {
    const uint64_t held = cursor_.lowest_reachable();
    return call_name_floor_ < held ? call_name_floor_ : held;
  }
  // Some mark is live: a rewind may still go back over what is read now.
  bool holding_marks() const { return cursor_.holding() || rescanned_call_names_ != 0; }
  // Some mark is live beside the look-aheads at the names of the calls
  // being read, which go back over a call's arguments only to try the call
  // read as a typed string.
  bool holding_marks_beyond_call_names() const { return cursor_.holds() > held_call_names_; }

  // --- the look-aheads at the names of the calls being read ---
  // (engine/look_ahead.h's CallNameMark) Where the cursor can scan the
  // tokens again from the one before the name (`call_name_rescan_point`), a
  // look-ahead lets them go: a long call's arguments are not kept for a
  // typed string that they could only rarely be. It counts as a live mark
  // all the same (holding_marks), and what the parser records of the
  // trials and readings after it is kept as if it held the tokens.
  const Token* call_name_rescan_point() const { return cursor_.rescan_point(); }
  void call_name_opened(uint64_t position, bool held) {
    if (held) {
      ++held_call_names_;
    } else if (rescanned_call_names_++ == 0 || position < call_name_floor_) {
      call_name_floor_ = position;
    }
  }
  void call_name_closed(bool held) {
    if (held) {
      --held_call_names_;
    } else if (--rescanned_call_names_ == 0) {
      call_name_floor_ = UINT64_MAX;
    }
  }
  // The reading put aside while the text from a call's name is read again.
  struct Aside {
    TokenCursor::Aside tokens;
    uint32_t anchors;
    Arena::Position arena;
  };
  // Back to the name's position and anchors, keeping the values built
  // since, its tokens scanned again after `previous`; the reading here is
  // put aside for `come_back`.
  Aside go_back_rescanning(uint64_t position, uint32_t anchors, const Token& previous);
  // Back to the reading put aside, giving back what was allocated since.
  void come_back(Aside&& aside);

  // --- looking at the current token (through the one-entry peek cache) ---
  // The raw answer: token, end marker or lexical error.
  const Peeked& peek_raw();
  // The current token (kind EndOfInput at the end); a lexical error fails.
  Result<Token> peek() {
    if (const Token* t = cursor_.buffered_current()) return *t;
    return peek_unbuffered();
  }
  Result<bool> peek_is_keyword(KeywordId id) {
    if (const Token* t = cursor_.buffered_current()) return t->is_keyword(id);
    return peek_is_keyword_unbuffered(id);
  }
  Result<bool> peek_is_punct(PunctuationKind k) {
    if (const Token* t = cursor_.buffered_current()) return t->is_punctuation(k);
    return peek_is_punct_unbuffered(k);
  }
  Result<bool> peek_is_op(OperatorKind k) {
    if (const Token* t = cursor_.buffered_current()) return t->is_operator(k);
    return peek_is_op_unbuffered(k);
  }
  Result<bool> peek_is_string();
  Result<bool> peek_is_plain_string();
  Result<bool> peek_is_contextual_keyword(SpelledWord word) {
    if (const Token* t = cursor_.buffered_current()) return token_text_eq_ignore_case(*t, word);
    return peek_is_contextual_keyword_unbuffered(word);
  }
  Result<bool> peek_is_bare_label();
  Result<bool> peek_is_col_id();
  // SELECT, TABLE, VALUES, WITH (and FROM where the dialect has FROM-first queries).
  Result<bool> peek_is_query_start();
  bool starts_query(const Token& t) const;
  // A query start right after `(`: VALUES counts only when `(` follows it.
  Result<bool> peek_is_subquery_start();
  bool at_end();  // true at end of input (a lexical error is not the end)
  // The `(` tokens from the current one on (none when it is no `(`) and the
  // token after them; a lexical error there fails. Each level of `((((...`
  // asks it, so a run is scanned once, at its first level.
  struct ParenRun {
    uint64_t length;
    Token after;
  };
  Result<ParenRun> paren_run() {
    const uint64_t pos = position();
    if (pos >= paren_run_start_ && pos < paren_run_end_) {
      if (const Token* after = cursor_.buffered_nth(paren_run_end_ - pos)) return ParenRun{paren_run_end_ - pos, *after};
    }
    return paren_run_unbuffered();
  }

  // --- looking ahead (n = 0 is the current token) ---
  Result<Token> peek_nth(uint64_t n) {
    if (const Token* t = cursor_.buffered_nth(n)) return *t;
    return peek_nth_unbuffered(n);
  }
  Result<bool> peek_nth_is_keyword(uint64_t n, KeywordId id) {
    if (const Token* t = cursor_.buffered_nth(n)) return t->is_keyword(id);
    return peek_nth_is_keyword_unbuffered(n, id);
  }
  Result<bool> peek_nth_is_punct(uint64_t n, PunctuationKind k) {
    if (const Token* t = cursor_.buffered_nth(n)) return t->is_punctuation(k);
    return peek_nth_is_punct_unbuffered(n, k);
  }
  Result<bool> peek_nth_is_op(uint64_t n, OperatorKind k) {
    if (const Token* t = cursor_.buffered_nth(n)) return t->is_operator(k);
    return peek_nth_is_op_unbuffered(n, k);
  }
  Result<bool> peek_nth_is_contextual_keyword(uint64_t n, SpelledWord word);

  // --- consuming ---
  Result<bool> eat_keyword(KeywordId id) {
    if (std::optional<bool> ate = eat_buffered([id](const Token& t) { return t.is_keyword(id); })) return *ate;
    return eat_keyword_unbuffered(id);
  }
  Result<bool> eat_punct(PunctuationKind k) {
    if (std::optional<bool> ate = eat_buffered([k](const Token& t) { return t.is_punctuation(k); })) return *ate;
    return eat_punct_unbuffered(k);
  }
  Result<bool> eat_op(OperatorKind k) {
    if (std::optional<bool> ate = eat_buffered([k](const Token& t) { return t.is_operator(k); })) return *ate;
    return eat_op_unbuffered(k);
  }
  Result<bool> eat_contextual_keyword(SpelledWord word) {
    if (std::optional<bool> ate = eat_buffered([this, word](const Token& t) { return token_text_eq_ignore_case(t, word); })) {
      return *ate;
    }
    return eat_contextual_keyword_unbuffered(word);
  }
  Result<RowOrRows> eat_row_or_rows();
  Result<std::optional<Literal>> eat_string_literal();
  Result<Literal> expect_string_literal(ExpectedText expected);
  Result<void> expect_keyword(KeywordId id);
  Result<void> expect_contextual_keyword(SpelledWord word);
  Result<void> expect_punct(PunctuationKind k, ExpectedText expected) {
    if (const Token* t = cursor_.buffered_current(); t != nullptr && t->is_punctuation(k)) {
      cursor_.step_buffered();
      return {};
    }
    return expect_punct_slow(k, expected);
  }
  // Consumes and returns the current token; the end marker and a lexical
  // error are returned without moving.
  Peeked advance() { return cursor_.advance(); }
  // Consumes a token a preceding test has seen; returns its span.
  Result<Span> bump_peeked() {
    if (const Token* t = cursor_.buffered_current()) {
      Span span = t->span;
      cursor_.step_buffered();
      return span;
    }
    return bump_peeked_unbuffered();
  }

  // --- spans, text, symbols ---
  // The current token's span; {L, L} at end of input.
  Result<Span> current_span() {
    if (const Token* t = cursor_.buffered_current()) return t->span;
    return current_span_unbuffered();
  }
  // The last consumed token's span; {0, 0} when none is held.
  Span prev_span() const {
    const Token* t = cursor_.previous();
    return t != nullptr ? t->span : Span{0, 0};
  }
  std::string_view source_slice(uint32_t start, uint32_t end) const;
  // A token's text. The scanner cut its span on character boundaries, so
  // only the bounds are checked (`source_slice` checks the boundaries too).
  std::string_view token_text(const Token& t) const {
    if (t.span.start > t.span.end || t.span.end > source_.size()) [[unlikely]] token_outside_source();
    return std::string_view(source_.data() + t.span.start, t.span.end - t.span.start);
  }
  // A Word or Keyword token spelled as `word`, ASCII case ignored. A Keyword
  // token is spelled as the vocabulary word of its id, and no other.
  bool token_text_eq_ignore_case(const Token& t, SpelledWord word) const {
    ++word_tests_;
    if (t.kind == TokenKind::Keyword) return t.keyword == word.keyword();
    if (t.kind != TokenKind::Word || t.span.end - t.span.start != word.size()) return false;
    return ascii_iequals(token_text(t), word.text());
  }
  Symbol intern_text(std::string_view text) { return interner_.intern_text(text); }
  Symbol intern_token(const Token& t);

  // --- node ids and metas ---
  NodeId next_node_id() {
    if (next_id_ == 0) [[unlikely]] return out_of_node_ids();
    return NodeId{next_id_++};  // wraps to 0 after u32::MAX so that the next taking runs out
  }
  // {join(start, prev_span), next_node_id()}
  Meta finish_meta(Span start) { return Meta{join_spans(start, prev_span()), next_node_id()}; }
  uint32_t peek_node_counter() const { return next_id_; }
  // Skips `n` ids: the ids a trial parse repeated at the same position would
  // take (trials are deterministic), without parsing it again.
  void skip_node_ids(uint32_t n) {
    if (n == 0) return;
    uint64_t after = uint64_t{next_id_} + n;
    if (next_id_ == 0 || after > (uint64_t{1} << 32)) return run_out_of_node_ids();
    next_id_ = static_cast<uint32_t>(after);  // 2^32 wraps to 0: the next taking runs out
  }
  // Ids of abandoned readings are never given back, and each nesting level
  // of some forms (TRIM(TRIM(...)), nested INTERVAL or LIMIT readings) takes
  // twice the ids of the level inside it, so a short text can need more ids
  // than 32 bits hold. That is no broken invariant but an input whose tree
  // needs more ids than a document can hold: from then on every recursion
  // level is refused at once with that error (no reading can fit any more,
  // and going on would read the rest of the doubling nesting), and the
  // statement root fails with it.
  bool node_ids_ran_out() const { return ids_ran_out_at_.has_value(); }
  ParseError node_ids_error() const;

  // --- errors ---
  // The expected text is an entry of the catalogue (expected/texts.def);
  // one built at run time is owned. A literal compiles as neither.
  ParseError error_expected(ExpectedText expected);
  ParseError error_expected_owned(std::string expected);
  ParseError error_expected_owned(const char*) = delete;

  // --- recursion guard ---
  // One level, or the recursion error at the span.
  Result<RecursionLevel> enter_recursion(Span at) {
    if (depth_ < limit_ && native_depth_ < MAX_NESTING && !stack_exhausted_ && !ids_ran_out_at_ &&
        reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) > stack_floor_) [[likely]] {
      ++depth_;
      ++native_depth_;
      if (depth_ > recursion_reach_) recursion_reach_ = depth_;
      return RecursionLevel(this);
    }
    return refuse_recursion(at);
  }
  // A level a loop holds in one frame for each step (calls nested in their
  // first arguments): the caller's limit counts it, the build's nesting,
  // which bounds the native stack, does not. The stack is still asked: a
  // step whose operand a dialect reads by a routine that does not hand its
  // call back to the loop recurses, and must stop like any other level.
  Result<RecursionLevel> enter_looped_level(Span at) {
    if (depth_ < limit_ && !stack_exhausted_ && !ids_ran_out_at_ &&
        reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) > stack_floor_) [[likely]] {
      ++depth_;
      if (depth_ > recursion_reach_) recursion_reach_ = depth_;
      return RecursionLevel(this, false);
    }
    return refuse_recursion(at);
  }
  // The guard's record of the deepest level asked for (UINT64_MAX once a
  // level was refused): sets it to `value`, returns the old one. A trial
  // reads it to remember how deep it went (types/interval.cpp).
  uint64_t recursion_reach() const { return recursion_reach_; }
  // Whether `levels` more levels would all be granted from here: for a
  // reading that is known without being made, where the levels it would go
  // down count. The limit alone decides: a call the native stack stopped
  // runs again on a stack that holds every level the limit grants
  // (syntax/deep_stack.h), so the outcome is that stack's.
  bool levels_fit(uint64_t levels) const {
    return depth_ + levels <= limit_ && native_depth_ + levels <= MAX_NESTING && !refusing_levels();
  }
  // Notes `levels` levels below the current depth as reached, as a reading
  // that went down them (and came back) would have.
  void reach_levels(uint64_t levels) {
    if (recursion_reach_ != UINT64_MAX && depth_ + levels > recursion_reach_) recursion_reach_ = depth_ + levels;
  }
  uint64_t exchange_recursion_reach(uint64_t value) {
    uint64_t old = recursion_reach_;
    recursion_reach_ = value;
    return old;
  }

  // --- work ---
  // Tokens read so far, counting every token a rewind gave back as read
  // again: a deterministic measure of the parser's work that tests compare
  // across nesting depths (a trial skipped through the memo reads nothing).
  uint64_t work() const { return cursor_.position() + reread_tokens_; }
  // Tokens tested against a word by spelling or keyword id
  // (`*_contextual_keyword`, the word rules): the alternatives a grammar
  // tries on a token, which the tokens read cannot show.
  uint64_t word_tests() const { return word_tests_; }

  // --- readings kept for rereads (engine/kept_reading.h) ---
  // None until a reading is kept.
  KeptReadings* kept_readings() const { return kept_; }
  KeptReadings& make_kept_readings();
  // Forward to `position`, whose tokens were read before and given back by a
  // rewind, without reading them again: the work counter does not count them.
  // False, with nothing moved, when those tokens are no longer held.
  bool skip_reread_tokens(uint64_t position);
  // Whether every recursion level is refused at once for now (a level was
  // refused in this statement, or the node ids ran out).
  bool refusing_levels() const { return stack_exhausted_ || ids_ran_out_at_.has_value(); }
  // The lowest frame address a level may start from.
  uintptr_t stack_floor() const { return stack_floor_; }

  // --- comment anchors ---
  void push_anchor(uint8_t kind, uint32_t offset) {
    if (collect_anchors) anchors_.push_back(Anchor{UNRESOLVED_ANCHOR, offset, kind});
  }
  uint32_t anchor_count() const { return static_cast<uint32_t>(anchors_.size()); }
  void resolve_anchors(uint32_t mark, NodeId owner);
  // An anchor as a kept reading pushed it (its owner resolved or not).
  void push_kept_anchor(const Anchor& a) { anchors_.push_back(a); }
  const std::vector<Anchor>& anchors() const { return anchors_; }

  // --- trial parses ---
  Mark mark() const { return Mark{cursor_.position(), anchor_count(), arena_->position(), TokenHold(cursor_)}; }
  // Back to the mark, giving back what was allocated since (see above).
  void rewind(const Mark& m) {
    rewind_keeping(m);
    arena_->release_to(m.arena);
  }
  // Back to the mark's tokens and anchors, keeping the values built since.
  void rewind_keeping(const Mark& m);

  // --- used by the drivers ---
  // Drops the consumed tokens from the look-ahead buffer, and the records
  // of the trials made before them (a statement's trials die with it).
  void compact_lookahead();
  std::vector<Trivia> take_trivia() { return cursor_.take_trivia(); }
  // The trivia captured so far, which a caller may take and clear as it goes.
  std::vector<Trivia>& trivia_so_far() { return cursor_.trivia(); }
  std::vector<Anchor> take_anchors() { return std::move(anchors_); }
  SymbolTable finish_symbols() { return std::move(interner_).finish_interner(); }

 private:
  // Counts the tokens a move back to `position` gives to be read again and
  // drops the anchors pushed after the first `anchors`.
  void going_back(uint64_t position, uint32_t anchors);
  friend class RecursionLevel;
  Result<Token> checked(const Peeked& r) {
    if (!r) return Fail(parse_error_from_lex(r.error()));
    return *r;
  }
  // Consumes the current token after a positive test.
  Result<void> consume_current() {
    if (cursor_.buffered_current() != nullptr) {
      cursor_.step_buffered();
      return {};
    }
    return consume_current_unbuffered();
  }
  // The token primitives past the buffered tokens: scanning, the end
  // marker, lexical errors.
  Result<Token> peek_unbuffered();
  // Whether the buffered current token passed `holds` (and was consumed);
  // nothing when the current token is not buffered yet.
  template <class Holds>
  std::optional<bool> eat_buffered(Holds holds) {
    const Token* t = cursor_.buffered_current();
    if (t == nullptr) return std::nullopt;
    if (!holds(*t)) return false;
    cursor_.step_buffered();
    return true;
  }
  Result<bool> peek_is_keyword_unbuffered(KeywordId id);
  Result<bool> peek_is_punct_unbuffered(PunctuationKind k);
  Result<bool> peek_is_op_unbuffered(OperatorKind k);
  Result<Token> peek_nth_unbuffered(uint64_t n);
  Result<ParenRun> paren_run_unbuffered();
  Result<bool> peek_nth_is_keyword_unbuffered(uint64_t n, KeywordId id);
  Result<bool> peek_nth_is_punct_unbuffered(uint64_t n, PunctuationKind k);
  Result<bool> peek_nth_is_op_unbuffered(uint64_t n, OperatorKind k);
  Result<bool> eat_keyword_unbuffered(KeywordId id);
  Result<bool> eat_punct_unbuffered(PunctuationKind k);
  // expect_punct when the token is not buffered or is not the punctuation.
  Result<void> expect_punct_slow(PunctuationKind k, ExpectedText expected);
  Result<bool> eat_op_unbuffered(OperatorKind k);
  Result<bool> peek_is_contextual_keyword_unbuffered(SpelledWord word);
  Result<bool> eat_contextual_keyword_unbuffered(SpelledWord word);
  [[noreturn]] static void token_outside_source();
  NodeId out_of_node_ids();
  Result<RecursionLevel> refuse_recursion(Span at);
  Result<Span> current_span_unbuffered();
  Result<void> consume_current_unbuffered();
  Result<Span> bump_peeked_unbuffered();
  void run_out_of_node_ids();
  ParseError error_expected_text(ErrorText expected);
  static ParseError recursion_limit_error(Span at);
  static ParseError build_nesting_error(Span at);

  TokenCursor cursor_;
  std::string_view source_;
  Dialect dialect_;
  Arena* arena_;
  Interner interner_;
  std::vector<Anchor> anchors_;
  uint64_t cache_key_ = UINT64_MAX;
  Peeked cache_value_;
  // The run of `(` scanned last: the positions [start, end).
  uint64_t paren_run_start_ = 0;
  uint64_t paren_run_end_ = 0;
  uint64_t depth_ = 0;
  uint64_t recursion_reach_ = 0;
  // A level was refused (the limit, or the native stack running short) in
  // the statement in flight: every level is refused at once until the
  // parser is back at depth 0, so no reading tried after it goes as deep
  // again (engine.cpp: that doubled the work per level past the limit).
  bool stack_exhausted_ = false;
  // The caller's recursion limit.
  uint64_t limit_;
  // The levels held that take native frames: at most the build's nesting
  // (MAX_NESTING, syntax/deep_stack.h), which the stack a stopped call runs
  // again on holds.
  uint64_t native_depth_ = 0;
  // The lowest frame address a level may start from: the thread's stack
  // bottom plus the head-room, read once per parse.
  uintptr_t stack_floor_;
  std::optional<Span> ids_ran_out_at_;
  uint64_t reread_tokens_ = 0;
  // The live look-aheads at calls' names that hold the tokens, those that
  // let them go, and the lowest position of the latter (UINT64_MAX: none).
  uint64_t held_call_names_ = 0;
  uint64_t rescanned_call_names_ = 0;
  uint64_t call_name_floor_ = UINT64_MAX;
  mutable uint64_t word_tests_ = 0;  // counted by the const spelling test
  uint32_t next_id_ = 1;
  KeptReadings* kept_ = nullptr;  // owned; made on first use
};

inline RecursionLevel::~RecursionLevel() {
  if (p_ == nullptr) return;
  if (native_) --p_->native_depth_;
  if (--p_->depth_ == 0) p_->stack_exhausted_ = false;
}

// Whether `(` follows the current token, as after a word that opens a call form.
inline Result<bool> next_is_lparen(Parser& p) { return p.peek_nth_is_punct(1, PunctuationKind::LParen); }

}  // namespace korvel

// Every routine outside engine/ goes back through a `LookAhead` or a `Trial`.
#include "frontend/parser/engine/look_ahead.h"
