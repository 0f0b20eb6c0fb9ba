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

// The comments in order, as a parse capturing trivia meets them, up to the
// first lexical error (which a parse of the source reports). Nothing is kept
// of the tokens or the whitespace between them.
std::vector<Comment> scan_comments(std::string_view source, const DialectFeatures& features);

std::expected<std::vector<Token>, LexError> tokenize_for_dialect(std::string_view source, Dialect dialect);
std::expected<TokenStream, LexError> tokenize_for_dialect_with_trivia(std::string_view source, Dialect dialect);

}  // namespace korvel
