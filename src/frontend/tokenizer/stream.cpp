#include "frontend/tokenizer/stream.h"

namespace korvel {

bool source_too_long(std::string_view source) { return uint64_t(source.size()) > 0xFFFFFFFFull; }

std::expected<std::vector<Token>, LexError> tokenize_all(std::string_view source, const DialectFeatures& features) {
  if (source_too_long(source)) return std::unexpected(source_too_long_error());
  std::vector<Token> tokens;
  // About one token per eight bytes: most sources never grow the list.
  tokens.reserve(source.size() / 8 + 8);
  Scanner scanner{source, 0};
  VersionedCommentState versioned;
  if (auto err = scan_all(scanner, features, versioned, tokens, nullptr)) return std::unexpected(*err);
  return tokens;
}

std::expected<TokenStream, LexError> tokenize_all_with_trivia(std::string_view source,
                                                              const DialectFeatures& features) {
  if (source_too_long(source)) return std::unexpected(source_too_long_error());
  TokenStream out;
  out.tokens.reserve(source.size() / 8 + 8);
  Scanner scanner{source, 0};
  VersionedCommentState versioned;
  if (auto err = scan_all(scanner, features, versioned, out.tokens, &out.trivia)) return std::unexpected(*err);
  return out;
}

std::expected<std::vector<Token>, LexError> tokenize_for_dialect(std::string_view source, Dialect dialect) {
  return tokenize_all(source, features_of(dialect));
}

std::expected<TokenStream, LexError> tokenize_for_dialect_with_trivia(std::string_view source, Dialect dialect) {
  return tokenize_all_with_trivia(source, features_of(dialect));
}

}  // namespace korvel
