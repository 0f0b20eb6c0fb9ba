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

// How many comments the list of them is reserved for at once: grown by
// copies within the heap, the outgrown ones would stay resident beside it
// (the room never written is never touched). At most one where a comment
// can begin, one in two bytes (a comment takes two), and no more than a
// list the C allocator maps pages of its own for, which it gives back when
// it outgrows them.
size_t comments_to_reserve(std::string_view source, const DialectFeatures& features) {
  constexpr size_t MAPPED_LIST = (size_t(32) << 20) / sizeof(Comment);
  const bool hash = features.scan->hash_line_comments;
  size_t count = 0;
  for (size_t i = 0; i + 1 < source.size(); ++i) {
    const char c = source[i];
    count += ((c == '-' || c == '/') && source[i + 1] == (c == '-' ? '-' : '*')) || (hash && c == '#');
  }
  count += hash && !source.empty() && source.back() == '#';
  return std::min({count, source.size() / 2 + 1, MAPPED_LIST});
}

}  // namespace

std::vector<Comment> scan_comments(std::string_view source, const DialectFeatures& features) {
  std::vector<Comment> comments;
  if (source_too_long(source) || !may_hold_comments(source, features)) return comments;
  comments.reserve(comments_to_reserve(source, features));
  // One token at a time, as the parser's cursor scans when it captures
  // trivia; the whitespace runs of each step are dropped at once.
  Scanner scanner{source, 0};
  VersionedCommentState versioned;
  std::vector<Trivia> step;
  for (;;) {
    step.clear();
    ScanResult r = scan_token(scanner, features, versioned, step);
    for (const Trivia& t : step)
      if (t.kind != TriviaKind::Whitespace) comments.push_back(Comment{t.span});
    if (!r || r->is_end()) break;
  }
  return comments;
}

std::expected<std::vector<Token>, LexError> tokenize_for_dialect(std::string_view source, Dialect dialect) {
  return tokenize_all(source, features_of(dialect));
}

std::expected<TokenStream, LexError> tokenize_for_dialect_with_trivia(std::string_view source, Dialect dialect) {
  return tokenize_all_with_trivia(source, features_of(dialect));
}

}  // namespace korvel
