#include "frontend/tokenizer/token_cursor.h"

#include "syntax/fault.h"

namespace korvel {

namespace {

// How many tokens a batch scans past the one asked for. Between statements
// the tokens scanned ahead move to the front of the buffer, so a batch is
// kept short.
constexpr size_t SCAN_AHEAD = 64;

// How many consumed tokens an unheld buffer gathers before they are
// dropped: moving the few unconsumed ones to the front then costs little
// per token dropped.
constexpr uint64_t RELEASE_AFTER = 4096;

// A buffer a long statement grew past this many tokens is given back
// between statements once what it still holds fits in a small one.
constexpr size_t SHRINK_ABOVE = 65536;

}  // namespace

TokenCursor::TokenCursor(std::string_view source, const DialectFeatures& features, bool capture_trivia)
    : capture_trivia_(capture_trivia),
      scanner_{source, 0},
      features_(features),
      tables_(registered_scan_tables(features)) {
  if (tables_ == nullptr && !capture_trivia_) {
    own_tables_ = std::make_unique<ScanTables>();
    build_scan_tables(features, *own_tables_);
    tables_ = own_tables_.get();
  }
}

ScanResult TokenCursor::peek_slow(uint64_t target) {
  // Under live holds only the tokens below the first of them go: a reading
  // that scans on while a short look-ahead is taken at every item of a
  // long list would otherwise keep the whole list's tokens.
  if (release_unheld_ && lowest_reachable() - base_ > RELEASE_AFTER) release_consumed();
  const uint64_t i = target - base_;
  // The buffer never grows past an error or the end, which sit at the first
  // index after it.
  if (!error_ && !at_end_ && i >= lookahead_.size()) fill(i == UINT64_MAX ? i : i + 1);
  if (i < lookahead_.size()) {
    give_out(i);
    return lookahead_[size_t(i)];
  }
  given_ = lookahead_.size();
  stop_given_ = true;
  if (error_) return std::unexpected(*error_);
  return end_token(uint32_t(scanner_.source.size()));
}

void TokenCursor::fill(uint64_t count) {
  const bool first = lookahead_.capacity() == 0;
  const size_t scanned = lookahead_.size();
  if (first) {
    // Small first: the buffer is cleared after each statement.
    size_t quarter = scanner_.source.size() / 4;
    lookahead_.reserve((quarter < 56 ? quarter : 56) + 8);
  }
  if (capture_trivia_) {
    while (lookahead_.size() < count) {
      ScanResult r = scan_token(scanner_, features_, versioned_, trivia_);
      if (!r) {
        error_ = r.error();
        break;
      }
      if (r->is_end()) {
        at_end_ = true;
        break;
      }
      lookahead_.push_back(*r);
    }
  } else {
    const size_t ahead = lookahead_.size() + SCAN_AHEAD;
    const size_t limit = count > ahead ? size_t(count) : ahead;
    LexError error{};
    switch (scan_batch(scanner_, features_, *tables_, versioned_, lookahead_, limit, error)) {
      case BatchStop::Limit: break;
      case BatchStop::End: at_end_ = true; break;
      case BatchStop::Error: error_ = error; break;
    }
  }
  if (names_ != nullptr && lookahead_.size() > scanned) {
    names_->prefetch_words(std::span<const Token>(lookahead_.data() + scanned, lookahead_.size() - scanned),
                           scanner_.source);
  }
  // Tokens scanned again after a rescan were told the first time.
  const uint64_t end = base_ + lookahead_.size();
  if (keywords_ != nullptr && end > told_) {
    const size_t from = size_t(told_ > base_ + scanned ? told_ - base_ : scanned);
    keywords_->scanned(std::span<const Token>(lookahead_.data() + from, lookahead_.size() - from));
  }
  if (end > told_) told_ = end;
  // A source without tokens keeps no buffer.
  if (first && lookahead_.empty()) std::vector<Token>().swap(lookahead_);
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

TokenCursor::Aside TokenCursor::rescan_from(uint64_t position, const Token& previous) {
  // (A "/*!" comment opened after the position leaves the state at it the
  // initial one: `rescan_point` was asked there.)
  if (position == 0 || capture_trivia_) internal_fault("token cursor rescanned where it cannot scan the tokens again");
  Aside aside{std::move(lookahead_), given_, base_, position_, held_from_, dropped_end_, scanner_.position,
              stop_given_, at_end_, error_, versioned_};
  static_cast<std::vector<Token>&>(lookahead_) = take_pooled_vector<Token>();
  lookahead_.reserve(SCAN_AHEAD * 2);
  lookahead_.push_back(previous);
  base_ = position - 1;
  given_ = 1;
  position_ = position;
  // Every live hold, and whatever is held from now on, lies at or after the
  // position.
  held_from_ = position;
  scanner_.position = previous.span.end;
  versioned_ = VersionedCommentState{.active = 0, .start = 0, .opened = aside.versioned.opened};
  stop_given_ = false;
  at_end_ = false;
  error_.reset();
  return aside;
}

void TokenCursor::restore(Aside&& aside) {
  // What was scanned again goes back to the thread's shelf with `aside`.
  std::swap(static_cast<std::vector<Token>&>(lookahead_), static_cast<std::vector<Token>&>(aside.tokens));
  given_ = aside.given;
  base_ = aside.base;
  position_ = aside.position;
  held_from_ = aside.held_from;
  dropped_end_ = aside.dropped_end;
  scanner_.position = aside.scanned_to;
  stop_given_ = aside.stop_given;
  at_end_ = aside.at_end;
  error_ = std::move(aside.error);
  versioned_ = aside.versioned;
}

void TokenCursor::release_consumed() {
  // The previous token stays: its span ends the node being finished (or,
  // back at the lowest hold, the one before it).
  const uint64_t drop = lowest_reachable() - base_ - 1;
  if (given_ <= drop) internal_fault("token cursor consumed tokens it did not give out");
  lookahead_.erase(lookahead_.begin(), lookahead_.begin() + ptrdiff_t(drop));
  base_ += drop;
  given_ -= drop;
}

void TokenCursor::drop_consumed() {
  uint64_t consumed = position_ > base_ ? position_ - base_ : 0;
  if (consumed > lookahead_.size()) consumed = lookahead_.size();
  if (consumed == 0) return;
  if (given_ <= consumed) dropped_end_ = lookahead_[size_t(consumed - 1)].span.end;
  lookahead_.erase(lookahead_.begin(), lookahead_.begin() + ptrdiff_t(consumed));
  base_ += consumed;
  given_ = given_ > consumed ? given_ - consumed : 0;
  if (lookahead_.capacity() > SHRINK_ABOVE && lookahead_.size() < lookahead_.capacity() / 16) {
    // The storage goes to the thread's shelf (or is freed), so a reading
    // that follows this one's statement (transpile's read-back of it)
    // takes it instead of growing a second buffer beside it.
    std::vector<Token> rest;
    rest.reserve(lookahead_.size() + SCAN_AHEAD * 2);
    rest.assign(lookahead_.begin(), lookahead_.end());
    std::swap(static_cast<std::vector<Token>&>(lookahead_), rest);
    give_back_vector(std::move(rest));
  }
}

}  // namespace korvel
