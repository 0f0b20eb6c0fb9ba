// The parser's view of the tokens: scans lazily as the parser looks ahead,
// keeping the tokens of the current statement so that a mark can be
// rewound to.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "frontend/tokenizer/scan.h"

namespace korvel {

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
    uint64_t target = position_ + n;
    if (target < position_) target = UINT64_MAX;
    if (target >= base_ && target - base_ < lookahead_.size()) return lookahead_[size_t(target - base_)];
    return peek_slow(target);
  }
  ScanResult peek() { return peek_nth(0); }

  // The current token when it is already buffered (never the end marker or
  // an error), else null: the parser's per-token fast path.
  const Token* buffered_current() const {
    // The position never falls below the base, so one unsigned compare
    // covers both bounds.
    uint64_t i = position_ - base_;
    return i < lookahead_.size() ? &lookahead_[size_t(i)] : nullptr;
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

  // Between statements: drops the consumed tokens from the buffer.
  void drop_consumed();

  // The last consumed token, while it is still buffered.
  std::optional<Token> previous() const {
    if (position_ == 0 || position_ - 1 < base_ || position_ - 1 - base_ >= lookahead_.size()) return std::nullopt;
    return lookahead_[size_t(position_ - 1 - base_)];
  }

  std::string_view source() const { return scanner_.source; }
  std::string_view text(const Token& t) const { return t.text(scanner_.source); }
  const DialectFeatures& features() const { return features_; }
  uint64_t position() const { return position_; }
  uint64_t base() const { return base_; }
  bool at_end() const { return at_end_; }
  const std::vector<Token>& lookahead() const { return lookahead_; }
  const VersionedCommentState& versioned_state() const { return versioned_; }
  uint32_t scan_offset() const { return scanner_.position; }

  // Trivia captured so far (present only when capturing).
  bool captures_trivia() const { return capture_trivia_; }
  std::vector<Trivia>& trivia() { return trivia_; }
  std::vector<Trivia> take_trivia() { return std::move(trivia_); }

 private:
  ScanResult peek_slow(uint64_t target);
  ScanResult advance_slow();

  std::vector<Token> lookahead_;
  // The lexical error met after the buffered tokens, once one was met.
  std::optional<LexError> error_;
  uint64_t base_ = 0;
  uint64_t position_ = 0;
  std::vector<Trivia> trivia_;
  bool capture_trivia_;
  VersionedCommentState versioned_;
  Scanner scanner_;
  bool at_end_ = false;
  DialectFeatures features_;
};

}  // namespace korvel
