#include "frontend/tokenizer/token_cursor.h"

#include "syntax/fault.h"

namespace korvel {

TokenCursor::TokenCursor(std::string_view source, const DialectFeatures& features, bool capture_trivia)
    : capture_trivia_(capture_trivia), scanner_{source, 0}, features_(features) {}

ScanResult TokenCursor::peek_slow(uint64_t target) {
  // The buffer never grows past an error, so the error sits at the first
  // index after it.
  if (error_) return std::unexpected(*error_);
  while (!at_end_ && base_ + lookahead_.size() <= target) {
    ScanResult r = capture_trivia_ ? scan_token(scanner_, features_, versioned_, trivia_)
                                   : scan_token(scanner_, features_, versioned_);
    if (!r) {
      error_ = r.error();
      return r;
    }
    if (r->is_end()) {
      at_end_ = true;
      break;
    }
    if (lookahead_.capacity() == 0) {
      // Small first: the buffer is cleared after each statement.
      size_t quarter = scanner_.source.size() / 4;
      lookahead_.reserve((quarter < 56 ? quarter : 56) + 8);
    }
    lookahead_.push_back(*r);
  }
  if (target >= base_ && target - base_ < lookahead_.size()) return lookahead_[size_t(target - base_)];
  return end_token(uint32_t(scanner_.source.size()));
}

ScanResult TokenCursor::advance_slow() {
  ScanResult r = peek_slow(position_);
  if (r && !r->is_end()) ++position_;
  return r;
}

void TokenCursor::rewind(uint64_t mark) {
  if (mark < base_) internal_fault("token cursor rewound past dropped tokens");
  position_ = mark;
}

void TokenCursor::drop_consumed() {
  uint64_t consumed = position_ > base_ ? position_ - base_ : 0;
  if (consumed > lookahead_.size()) consumed = lookahead_.size();
  lookahead_.erase(lookahead_.begin(), lookahead_.begin() + ptrdiff_t(consumed));
  base_ += consumed;
  if (lookahead_.empty() && lookahead_.capacity() > 4096) {
    std::vector<Token>().swap(lookahead_);
    lookahead_.reserve(64);
  }
}

}  // namespace korvel
