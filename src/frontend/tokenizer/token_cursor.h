// The parser's view of the tokens: scans as the parser looks ahead,
// keeping the tokens of the current statement so that a mark can be
// rewound to.
//
// Without trivia capture the scanner runs a batch of tokens ahead of what
// was asked for, writing them straight into the buffer; the cursor gives
// out exactly what a token-at-a-time scan would have, and its accessors
// (lookahead, scan_offset, at_end) show the tokens given out so far, not
// the batch. With capture the trivia must follow the tokens given out, so
// it scans one token at a time.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "frontend/tokenizer/scan.h"
#include "syntax/memory_pool.h"
#include "syntax/vocab/interner.h"

namespace korvel {

// What is told the tokens a cursor scans (TokenCursor::record_keywords), and
// where its parser reads a keyword token as a name.
class KeywordTokenSink {
 public:
  // The tokens a scan added, in text order; each token is told once.
  virtual void scanned(std::span<const Token> tokens) = 0;
  // A keyword token taken for a name or a part of one, as it is taken: also
  // in a reading that is rewound later, and again when it is read again.
  virtual void keyword_named(Span keyword) = 0;
  // A text kept as a name, whatever tokens it holds (a module argument).
  virtual void text_named(Span text) = 0;

 protected:
  ~KeywordTokenSink() = default;
};

class TokenCursor {
 public:
  // The source must be shorter than 2^32 bytes (the parse driver refuses
  // longer ones first) and outlive the cursor.
  TokenCursor(std::string_view source, const DialectFeatures& features, bool capture_trivia = false);

  // The token n places after the current one (0: the current token), the
  // end marker, or the lexical error met on the way. Never moves the
  // position. A lexical error is remembered: every later peek at or past
  // its index gives the same error. Scanning on from where the failed rule
  // left the scanner would let a parse that backtracks over the error (a
  // trial reading, a reparse) step past the bad text and succeed.
  ScanResult peek_nth(uint64_t n) {
    if (const Token* t = buffered_nth(n)) return *t;
    uint64_t target = position_ + n;
    if (target < position_) target = UINT64_MAX;
    return peek_slow(target);
  }
  ScanResult peek() { return peek_nth(0); }

  // The current token when it is already buffered (never the end marker or
  // an error), else null: the parser's per-token fast path.
  const Token* buffered_current() const {
    // The position never falls below the base, so one unsigned compare
    // covers both bounds.
    uint64_t i = position_ - base_;
    if (i >= lookahead_.size()) return nullptr;
    give_out(i);
    return &lookahead_[size_t(i)];
  }
  // The token n places after the current one when it is already buffered,
  // else null: the look-ahead fast path, which builds no ScanResult (a
  // copy the compiler assembles piecewise on the stack and reads back
  // whole, stalling on the store forwarding).
  const Token* buffered_nth(uint64_t n) const {
    // The position never falls below the base nor past the buffer.
    const uint64_t i = position_ - base_;
    const uint64_t size = lookahead_.size();
    if (i >= size || n >= size - i) return nullptr;
    give_out(i + n);
    return &lookahead_[size_t(i + n)];
  }
  // Moves past the current token, which `buffered_current` has returned.
  void step_buffered() { ++position_; }

  // Consumes the current token: the token (or the end marker, which does
  // not move the position) or the lexical error there.
  ScanResult advance() {
    if (const Token* t = buffered_current()) {
      ++position_;
      return *t;
    }
    return advance_slow();
  }

  // Trial parses restore the position only; buffered tokens stay.
  uint64_t mark() const { return position_; }
  void rewind(uint64_t mark);

  // With `release_unheld` on, a scan that needs more tokens first drops
  // those consumed before the previous one (before the one ahead of the
  // first live hold, while holds are taken): the
  // parser holds the buffer for every live mark, and nothing else goes
  // back, so a long statement read without trials keeps a short buffer
  // instead of one token per 1-3 bytes of its text.
  void release_unheld(bool on) { release_unheld_ = on; }
  void hold() const {
    if (holds_++ == 0) held_from_ = position_;
  }
  void unhold() const { --holds_; }
  bool holding() const { return holds_ != 0; }
  uint64_t holds() const { return holds_; }
  // The lowest position a rewind can still go back to: the current one
  // while nothing is held, else where the first of the live holds was
  // taken (a hold is taken at the current position, and a rewind goes back
  // only to a held one). The parser's record of trials forgets what lies
  // below it.
  uint64_t lowest_reachable() const { return holds_ == 0 ? position_ : held_from_; }

  // Between statements: drops the consumed tokens from the buffer.
  void drop_consumed();

  // Coming back to a position without holding the tokens since: the token
  // before the current one, from whose end the scan can start again to give
  // the same tokens, or null where it cannot (trivia is captured in text
  // order; once an executed "/*!" comment opened, the scan state at an
  // earlier token is not known; nothing consumed is buffered) or need not:
  // while a hold is live, the tokens are kept anyway, and a buffer scanned
  // again from here would lose those below, which a rewind to that hold
  // needs. (A hold taken later lies at or after the position.)
  const Token* rescan_point() const {
    return capture_trivia_ || versioned_.opened || holds_ != 0 ? nullptr : previous();
  }
  // The buffer and scan state put aside by `rescan_from`.
  struct Aside {
    PooledVector<Token> tokens;
    uint64_t given, base, position, held_from;
    uint32_t dropped_end, scanned_to;
    bool stop_given, at_end;
    std::optional<LexError> error;
    VersionedCommentState versioned;
  };
  // Goes back to `position`, whose tokens may have been let go, putting the
  // buffer aside: the tokens from there on are scanned again after `previous`,
  // the token before it (a `rescan_point`, so every hold live now lies at or
  // after it). The tokens scanned again are not told to the keyword recorder
  // a second time.
  Aside rescan_from(uint64_t position, const Token& previous);
  // Back to the buffer and position put aside, dropping what was scanned
  // again.
  void restore(Aside&& aside);

  // Tells `into` (null: no one) the tokens scanned from now on, in text
  // order: a caller that counts the source's keywords takes them from the
  // parse's own scan instead of scanning again.
  void record_keywords(KeywordTokenSink* into) { keywords_ = into; }
  // Asks `names` (null: no one) to fetch the places of the words scanned
  // from now on ahead of their reading, as it interns them.
  void prefetch_names(const Interner* names) { names_ = names; }
  KeywordTokenSink* keyword_sink() const { return keywords_; }

  // The last consumed token while it is still buffered, else null.
  const Token* previous() const {
    // Nothing consumed is held when the position is the base: the index
    // wraps to a huge value.
    const uint64_t i = position_ - base_ - 1;
    return i < given_ ? &lookahead_[size_t(i)] : nullptr;
  }

  std::string_view source() const { return scanner_.source; }
  std::string_view text(const Token& t) const { return t.text(scanner_.source); }
  const DialectFeatures& features() const { return features_; }
  uint64_t position() const { return position_; }
  uint64_t base() const { return base_; }
  // Whether the end was given out.
  bool at_end() const { return at_end_ && stop_given_; }
  // The buffered tokens given out so far.
  std::span<const Token> lookahead() const { return {lookahead_.data(), size_t(given_)}; }
  size_t lookahead_capacity() const { return lookahead_.capacity(); }
  // Where a token-at-a-time scan would stand: after the last token given
  // out, or where the end or the error was met once that was given out.
  uint32_t scan_offset() const {
    if (stop_given_) return scanner_.position;
    return given_ > 0 ? lookahead_[size_t(given_ - 1)].span.end : dropped_end_;
  }

  // Trivia captured so far (present only when capturing).
  std::vector<Trivia>& trivia() { return trivia_; }
  std::vector<Trivia> take_trivia() { return std::move(trivia_); }

 private:
  ScanResult peek_slow(uint64_t target);
  ScanResult advance_slow();
  void fill(uint64_t count);
  void release_consumed();
  // Notes that the buffered token at index i was given out.
  void give_out(uint64_t i) const { given_ = i + 1 > given_ ? i + 1 : given_; }

  // Tokens from index `base_`: the first `given_` were given out, the rest
  // scanned ahead. The buffer starts in storage a previous call on the
  // thread left, and goes back to it.
  PooledVector<Token> lookahead_;
  mutable uint64_t given_ = 0;
  // The end of the last token dropped, for scan_offset.
  uint32_t dropped_end_ = 0;
  // Whether the end or the error after the buffer was given out.
  bool stop_given_ = false;
  // The lexical error met after the buffered tokens, once one was met.
  std::optional<LexError> error_;
  uint64_t base_ = 0;
  uint64_t position_ = 0;
  mutable uint64_t holds_ = 0;
  mutable uint64_t held_from_ = 0;  // the position where `holds_` last left 0
  bool release_unheld_ = false;
  KeywordTokenSink* keywords_ = nullptr;
  const Interner* names_ = nullptr;
  // The index of the first token not yet told to `keywords_`.
  uint64_t told_ = 0;
  std::vector<Trivia> trivia_;
  bool capture_trivia_;
  VersionedCommentState versioned_;
  Scanner scanner_;
  bool at_end_ = false;
  DialectFeatures features_;
  const ScanTables* tables_;
  std::unique_ptr<ScanTables> own_tables_;
};

}  // namespace korvel
