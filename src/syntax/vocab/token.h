// Tokens and trivia: kinds, detail codes and spans; a token's text is the
// source slice under its span.
#pragma once
#include <cstdint>
#include <string_view>

#include "syntax/vocab/keyword_ids.h"
#include "syntax/vocab/token_rows.h"
#include "syntax/vocab/span.h"

namespace korvel {

enum class TokenKind : uint8_t {
  Word = 0,
  Keyword = 1,
  Number = 2,
  String = 3,
  QuotedIdent = 4,
  Parameter = 5,
  PositionalColumn = 6,
  Variable = 7,
  StageReference = 8,
  Operator = 9,
  Punctuation = 10,
  Unknown = 11,
  // The end marker: what a scanning step reports when no token remains.
  // Never stored in a token list.
  EndOfInput = 255,
};

// The operator tokens, as the rows of vocab/token_rows.h give them; the
// tokens of the operator rows of vocab/operator_rows.h take the kinds after
// TOKEN_ROW_KIND_COUNT (their names: `operator_token::` in
// vocab/operator_codes.h).
#define KORVEL_OPERATOR_KIND_OF_TOKEN_(kind, text, reading, scan) kind,
enum class OperatorKind : uint8_t { KORVEL_TOKEN_ROWS(KORVEL_OPERATOR_KIND_OF_TOKEN_) };
#undef KORVEL_OPERATOR_KIND_OF_TOKEN_
#define KORVEL_OPERATOR_KIND_COUNT_OF_TOKEN_(kind, text, reading, scan) +1
inline constexpr int TOKEN_ROW_KIND_COUNT = 0 KORVEL_TOKEN_ROWS(KORVEL_OPERATOR_KIND_COUNT_OF_TOKEN_);
#undef KORVEL_OPERATOR_KIND_COUNT_OF_TOKEN_
// Whether `kind` is the token of an operator row: it reads as that row's
// operator, and as any other run of operator characters elsewhere.
constexpr bool is_operator_row_token(OperatorKind kind) { return static_cast<int>(kind) >= TOKEN_ROW_KIND_COUNT; }

enum class PunctuationKind : uint8_t {
  LParen, RParen, Comma, Semicolon, Dot, LBracket, RBracket, LBrace, RBrace, Colon, DoubleColon, At,
};
inline constexpr int PUNCTUATION_KIND_COUNT = 12;

enum class TriviaKind : uint8_t { LineComment = 0, BlockComment = 1, Whitespace = 2 };

struct Token {
  TokenKind kind;
  // The OperatorKind of an Operator token, the PunctuationKind of a
  // Punctuation token, 0 otherwise.
  uint8_t detail;
  // The keyword id of a Keyword token, 0 otherwise.
  KeywordId keyword;
  Span span;

  constexpr bool is_end() const { return kind == TokenKind::EndOfInput; }
  constexpr bool is_keyword(KeywordId id) const { return kind == TokenKind::Keyword && keyword == id; }
  constexpr bool is_operator(OperatorKind k) const {
    return kind == TokenKind::Operator && detail == static_cast<uint8_t>(k);
  }
  constexpr bool is_punctuation(PunctuationKind k) const {
    return kind == TokenKind::Punctuation && detail == static_cast<uint8_t>(k);
  }
  constexpr OperatorKind operator_kind() const { return static_cast<OperatorKind>(detail); }
  constexpr PunctuationKind punctuation_kind() const { return static_cast<PunctuationKind>(detail); }
  // The token's text: the source under its span.
  std::string_view text(std::string_view source) const { return source.substr(span.start, span.end - span.start); }
  friend constexpr bool operator==(const Token&, const Token&) = default;
};

// The end marker at source offset `at`.
inline constexpr Token end_token(uint32_t at) { return Token{TokenKind::EndOfInput, 0, 0, Span{at, at}}; }

struct Trivia {
  Span span;
  TriviaKind kind;
  friend constexpr bool operator==(const Trivia&, const Trivia&) = default;
};

// A comment of a text by its span alone, as the pretty-printer lists them:
// its first byte tells its kind ('-' and '#' open a line comment, '/' a
// block comment, '*' the end of a versioned one).
struct Comment {
  Span span;
  bool is_line(std::string_view source) const {
    const char first = source[span.start];
    return first == '-' || first == '#';
  }
};

// The names that the token document and the parse document write.
std::string_view token_kind_name(TokenKind kind);
std::string_view operator_kind_name(OperatorKind kind);
std::string_view punctuation_kind_name(PunctuationKind kind);
std::string_view trivia_kind_name(TriviaKind kind);

}  // namespace korvel
