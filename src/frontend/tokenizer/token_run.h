// A text's tokens read a chunk at a time, for a caller that walks them in
// order and looks only a little ahead: a long text is not held as a token
// list.
#pragma once
#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "frontend/tokenizer/stream.h"
#include "syntax/dialect/registry.h"
#include "syntax/memory_pool.h"

namespace korvel {

// The tokens from a given index on are kept; those before it are dropped.
class TokenRun {
 public:
  TokenRun(std::string_view text, Dialect dialect)
      : features_(features_of(dialect)), tables_(registered_scan_tables(features_)), scanner_{text, 0} {
    if (source_too_long(text)) {
      error_ = source_too_long_error();
      failed_ = done_ = true;
    }
  }
  // Whether the text has a token `i` before its end (scanned up to it).
  bool has(size_t i) {
    while (i >= first_ + tokens_.size() && !done_) scan_more();
    return i < first_ + tokens_.size();
  }
  const Token& operator[](size_t i) const { return tokens_[i - first_]; }
  // No token before `i` is asked for again.
  void forget_before(size_t i) { floor_ = std::max(floor_, i); }
  // The tokens scanned from `i` on, scanning more at need (none at the
  // end); no token before `i` is asked for again. Valid until the next call.
  std::span<const Token> scanned_from(size_t i) {
    forget_before(i);
    if (!has(i)) return {};
    return std::span<const Token>(tokens_).subspan(i - first_);
  }
  // Whether the whole text scans, as tokenize_for_dialect needs it to.
  bool scans_to_end() {
    while (!done_) {
      forget_before(first_ + tokens_.size());
      scan_more();
    }
    return !failed_;
  }
  // The lexical error that ended the scan, once it has ended so; null
  // before the end and where the text scans to its end.
  const LexError* error() const { return failed_ ? &error_ : nullptr; }

 private:
  static constexpr size_t CHUNK = 1024;
  void scan_more() {
    if (floor_ > first_) {
      const size_t drop = std::min(floor_ - first_, tokens_.size());
      tokens_.erase(tokens_.begin(), tokens_.begin() + static_cast<std::ptrdiff_t>(drop));
      first_ += drop;
    }
    tokens_.reserve(tokens_.size() + CHUNK);
    const BatchStop stop =
        scan_batch(scanner_, features_, *tables_, versioned_, tokens_, tokens_.size() + CHUNK, error_);
    while (!tokens_.empty() && tokens_.back().is_end()) tokens_.pop_back();
    done_ = stop != BatchStop::Limit;
    failed_ = stop == BatchStop::Error;
  }
  const DialectFeatures& features_;
  const ScanTables* tables_;
  Scanner scanner_;
  VersionedCommentState versioned_{};
  LexError error_{};
  // (the thread's kept storage: a short text's call asks the allocator for none)
  PooledVector<Token> tokens_;
  size_t first_ = 0;  // the index of tokens_[0]
  size_t floor_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

}  // namespace korvel
