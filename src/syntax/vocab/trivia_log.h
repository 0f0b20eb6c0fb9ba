// The trivia of a parse held for its document, which writes them after the
// statements: a comment-dense script has a trivia every few bytes, so each
// is a few bytes of varints in one growing buffer (its distance from the
// last one's end, then its length and kind) instead of a 12-byte record.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "syntax/vocab/token.h"

namespace korvel {

class TriviaLog {
 public:
  TriviaLog() = default;
  ~TriviaLog();
  TriviaLog(const TriviaLog&) = delete;
  TriviaLog& operator=(const TriviaLog&) = delete;

  // Appends trivia that follow those appended before, in source order.
  void append(std::span<const Trivia> trivia);
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

  // Reads the trivia back in order.
  class Reader {
   public:
    explicit Reader(const TriviaLog& log) : p_(log.data_), end_(log.data_ + log.used_) {}
    bool done() const { return p_ == end_; }
    Trivia next();

   private:
    const unsigned char* p_;
    const unsigned char* end_;
    uint64_t last_end_ = 0;
  };

 private:
  unsigned char* data_ = nullptr;
  size_t used_ = 0;
  size_t capacity_ = 0;
  size_t count_ = 0;
  uint64_t last_end_ = 0;
};

}  // namespace korvel
