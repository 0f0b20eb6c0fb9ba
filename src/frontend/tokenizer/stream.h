// Scanning a whole source at once: the token list (and trivia) of
// `tokenize` and of the pretty-printer.
#pragma once
#include <expected>
#include <string_view>
#include <vector>

#include "frontend/tokenizer/scan.h"

namespace korvel {

struct TokenStream {
  std::vector<Token> tokens;
  std::vector<Trivia> trivia;
};

// Sources of 2^32 bytes or more are refused with source_too_long at 0..0.
bool source_too_long(std::string_view source);
inline LexError source_too_long_error() { return LexError{Span{0, 0}, LexErrorKind::SourceTooLong}; }

// Every token in order, or the first lexical error.
std::expected<std::vector<Token>, LexError> tokenize_all(std::string_view source, const DialectFeatures& features);
// The same with every trivia item.
std::expected<TokenStream, LexError> tokenize_all_with_trivia(std::string_view source,
                                                              const DialectFeatures& features);

// How many comments a stretch of source can hold, for a list of them
// reserved at once: grown by copies within the heap, the outgrown ones
// would stay resident beside it (the room never written is never touched).
// No more than one in two bytes, and no more than a list the C allocator
// maps pages of its own for, which it gives back when it outgrows them.
size_t comments_to_reserve(std::string_view text, const DialectFeatures& features);

// The comments of a source in order, as a parse capturing trivia meets
// them, up to the first lexical error (which a parse of the source
// reports), scanned as they are asked for: a few at a time, so that a long
// run of them is never held whole. Nothing is kept of the tokens or the
// whitespace between them. A copy goes on from where the original stands.
class CommentScan {
 public:
  CommentScan(std::string_view source, const DialectFeatures& features);
  // The next comment, not taken; null past the last one.
  const Comment* peek() {
    while (at_ == chunk_.size()) {
      if (done_) return nullptr;
      refill();
    }
    return &chunk_[at_];
  }
  void take() { ++at_; }

 private:
  void refill();
  const DialectFeatures* features_;
  Scanner scanner_;
  VersionedCommentState versioned_;
  bool done_ = false;
  std::vector<Comment> chunk_;
  size_t at_ = 0;
  std::vector<Trivia> trivia_;  // a step's, empty between steps
};

std::expected<std::vector<Token>, LexError> tokenize_for_dialect(std::string_view source, Dialect dialect);

}  // namespace korvel
