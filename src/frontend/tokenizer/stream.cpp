#include "frontend/tokenizer/stream.h"

#include <algorithm>

#include "syntax/dialect/scan_features.h"

namespace korvel {

bool source_too_long(std::string_view source) { return uint64_t(source.size()) > 0xFFFFFFFFull; }

std::expected<std::vector<Token>, LexError> tokenize_all(std::string_view source, const DialectFeatures& features) {
  if (source_too_long(source)) return std::unexpected(source_too_long_error());
  std::vector<Token> tokens;
  // SQL runs to about one token per four or five bytes; reserving for one
  // per four spares the copy of growing the list, and pages of a large
  // reservation that stay unused are never touched.
  tokens.reserve(source.size() / 4 + 8);
  Scanner scanner{source, 0};
  VersionedCommentState versioned;
  if (auto err = scan_all(scanner, features, versioned, tokens, nullptr)) return std::unexpected(*err);
  return tokens;
}

std::expected<TokenStream, LexError> tokenize_all_with_trivia(std::string_view source,
                                                              const DialectFeatures& features) {
  if (source_too_long(source)) return std::unexpected(source_too_long_error());
  TokenStream out;
  out.tokens.reserve(source.size() / 4 + 8);
  Scanner scanner{source, 0};
  VersionedCommentState versioned;
  if (auto err = scan_all(scanner, features, versioned, out.tokens, &out.trivia)) return std::unexpected(*err);
  return out;
}

namespace {

// Whether the source holds a byte that can begin a comment: a text
// without one is not scanned at all.
bool may_hold_comments(std::string_view source, const DialectFeatures& features) {
  if (source.find("--") != std::string_view::npos || source.find("/*") != std::string_view::npos) return true;
  return features.scan->hash_line_comments && source.find('#') != std::string_view::npos;
}

}  // namespace

size_t comments_to_reserve(std::string_view text, const DialectFeatures& features) {
  constexpr size_t MAPPED_LIST = (size_t(32) << 20) / sizeof(Comment);
  // each comment opens with two of these bytes, or one '#': a bound that
  // counts at the speed of memory (the room a comment list never fills
  // is never touched)
  size_t count = size_t(std::count(text.begin(), text.end(), '-')) + size_t(std::count(text.begin(), text.end(), '/'));
  count /= 2;
  if (features.scan->hash_line_comments) count += size_t(std::count(text.begin(), text.end(), '#'));
  return std::min({count, text.size() / 2 + 1, MAPPED_LIST});
}

CommentScan::CommentScan(std::string_view source, const DialectFeatures& features)
    : features_(&features), scanner_{source, 0}, done_(source_too_long(source) || !may_hold_comments(source, features)) {}

void CommentScan::refill() {
  // A bounded number of trivia items at a time: the whitespace runs go at
  // once, and a run of comments with no token between them comes in pieces.
  constexpr size_t CHUNK = 64;
  chunk_.clear();
  at_ = 0;
  while (!done_ && chunk_.size() < CHUNK / 2) {
    const bool scanned = scan_trivia(scanner_, *features_, versioned_, trivia_, CHUNK);
    const bool at_token = trivia_.size() < CHUNK;
    for (const Trivia& t : trivia_)
      if (t.kind != TriviaKind::Whitespace) chunk_.push_back(Comment{t.span});
    trivia_.clear();
    if (!scanned) {
      done_ = true;
    } else if (at_token) {
      // at a token or the end: the token is passed, the trivia after it come next
      ScanResult r = scan_token(scanner_, *features_, versioned_);
      if (!r || r->is_end()) done_ = true;
    }
  }
}

std::expected<std::vector<Token>, LexError> tokenize_for_dialect(std::string_view source, Dialect dialect) {
  return tokenize_all(source, features_of(dialect));
}

}  // namespace korvel
