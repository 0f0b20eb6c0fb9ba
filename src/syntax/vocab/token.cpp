/*
 * Maps the kind enums to their names by using the enumerator's value as an index into a constant
 * table, with a range check before each read. The returned views point at string literals, so they
 * stay valid for the whole run.
 */
#include "syntax/vocab/token.h"

#include <array>

#include "syntax/fault.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {
namespace {

// Entries follow the values of TokenKind, 0 to 11; a new kind needs its name at the same position.
constexpr std::array<std::string_view, 12> TOKEN_KIND_NAMES = {
    "Word",      "Keyword",  "Number",         "String",   "QuotedIdent", "Parameter",
    "PositionalColumn", "Variable", "StageReference", "Operator", "Punctuation", "Unknown",
};

#define KORVEL_OPERATOR_NAME_OF_OPERATOR_(kind, variant, entry, text, scan) #kind,
#define KORVEL_OPERATOR_NAME_OF_TOKEN_(kind, text, reading, scan) #kind,
// Token rows come first and operator rows after, because operator-row tokens take the kinds from
// TOKEN_ROW_KIND_COUNT on.
constexpr std::array<std::string_view, OPERATOR_KIND_COUNT> OPERATOR_KIND_NAMES = {
    KORVEL_TOKEN_ROWS(KORVEL_OPERATOR_NAME_OF_TOKEN_)
        KORVEL_OPERATOR_ROWS(KORVEL_OPERATOR_NAME_OF_OPERATOR_, KORVEL_OPERATOR_ROW_SKIPPED_,
                             KORVEL_OPERATOR_ROW_SKIPPED_)};
#undef KORVEL_OPERATOR_NAME_OF_OPERATOR_
#undef KORVEL_OPERATOR_NAME_OF_TOKEN_

// Written by hand in the enum's order; a name left out would still compile and leave an empty last
// entry.
constexpr std::array<std::string_view, PUNCTUATION_KIND_COUNT> PUNCTUATION_KIND_NAMES = {
    "LParen", "RParen", "Comma", "Semicolon", "Dot", "LBracket",
    "RBracket", "LBrace", "RBrace", "Colon", "DoubleColon", "At",
};

constexpr std::array<std::string_view, 3> TRIVIA_KIND_NAMES = {"LineComment", "BlockComment", "Whitespace"};

}  // namespace

std::string_view token_kind_name(TokenKind kind) {
  auto i = static_cast<size_t>(kind);
  // EndOfInput is 255, far past the 12 names, so it stops here.
  if (i >= TOKEN_KIND_NAMES.size()) internal_fault("the end marker has no token-kind name");
  return TOKEN_KIND_NAMES[i];
}

std::string_view operator_kind_name(OperatorKind kind) {
  auto i = static_cast<size_t>(kind);
  if (i >= OPERATOR_KIND_NAMES.size()) internal_fault("operator kind out of range");
  return OPERATOR_KIND_NAMES[i];
}

std::string_view punctuation_kind_name(PunctuationKind kind) {
  auto i = static_cast<size_t>(kind);
  if (i >= PUNCTUATION_KIND_NAMES.size()) internal_fault("punctuation kind out of range");
  return PUNCTUATION_KIND_NAMES[i];
}

std::string_view trivia_kind_name(TriviaKind kind) {
  auto i = static_cast<size_t>(kind);
  // TriviaLog's reader takes a kind from two bits, which can also hold 3, a value without a name.
  if (i >= TRIVIA_KIND_NAMES.size()) internal_fault("trivia kind out of range");
  return TRIVIA_KIND_NAMES[i];
}

}  // namespace korvel
