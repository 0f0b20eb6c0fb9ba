// Keyword case: re-tokenize the printed text and rewrite the letters of its
// keyword tokens; everything else (identifiers quoted or not in the
// vocabulary, strings, comments) keeps its bytes.
#include "frontend/format/keyword_case.h"

#include <optional>
#include <vector>

#include "frontend/tokenizer/scan.h"

namespace korvel {
namespace {

std::optional<std::vector<Token>> tokens_of(std::string_view text, Dialect dialect) {
  if (text.size() >= 0xFFFFFFFFu) return std::nullopt;  // beyond what spans can address
  Scanner scanner{text, 0};
  VersionedCommentState versioned;
  std::vector<Token> tokens;
  if (scan_all(scanner, features_of(dialect), versioned, tokens, nullptr)) return std::nullopt;
  return tokens;
}

// Lower when all-lower keywords strictly outnumber all-upper ones.
bool source_prefers_lower(std::string_view source, Dialect dialect) {
  auto tokens = tokens_of(source, dialect);
  if (!tokens) return false;
  size_t lower = 0, upper = 0;
  for (const Token& t : *tokens) {
    if (t.kind != TokenKind::Keyword) continue;
    bool has_upper = false, has_lower = false;
    for (char c : source.substr(t.span.start, t.span.end - t.span.start)) {
      has_upper |= c >= 'A' && c <= 'Z';
      has_lower |= c >= 'a' && c <= 'z';
    }
    if (has_lower && !has_upper) ++lower;
    if (has_upper && !has_lower) ++upper;
  }
  return lower > upper;
}

}  // namespace

std::string apply_keyword_case(std::string printed, std::string_view source, Dialect dialect, KeywordCase kc) {
  if (kc == KeywordCase::Upper) return printed;
  const bool lower = kc == KeywordCase::Lower || source_prefers_lower(source, dialect);
  auto tokens = tokens_of(printed, dialect);
  if (!tokens) return printed;
  size_t p = 0;
  for (const Token& t : *tokens) {
    if (t.kind != TokenKind::Keyword || t.span.start < p || t.span.end > printed.size()) continue;
    for (size_t i = t.span.start; i < t.span.end; ++i) {
      char& c = printed[i];
      if (lower && c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
      if (!lower && c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    p = t.span.end;
  }
  return printed;
}

}  // namespace korvel
