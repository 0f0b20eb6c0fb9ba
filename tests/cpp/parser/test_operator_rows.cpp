// The token and operator rows (vocab/token_rows.h, vocab/operator_rows.h)
// against the scanner: every operator token a dialect reads as a binary
// operator it binds, and whose row says the dialect scans (its scan table,
// drawn from the rows), scans as that one token there.
#include <gtest/gtest.h>

#include <string>

#include "frontend/parser/expr/expr.h"
#include "test_expr_harness.h"
#include "frontend/tokenizer/stream.h"
#include "syntax/dialect/features.h"
#include "syntax/dialect/scan_features.h"
#include "syntax/vocab/operator_codes.h"
#include "syntax/ast/binary_operator.h"

namespace korvel {
namespace {

struct TokenRow {
  OperatorKind kind;
  const char* name;
  std::string_view text;
};

#define KORVEL_TOKEN_ROW_OF_OPERATOR_(kind, variant, entry, text, scan) TokenRow{operator_token::kind, #kind, text},
#define KORVEL_TOKEN_ROW_OF_TOKEN_(kind, text, reading, scan) TokenRow{OperatorKind::kind, #kind, text},
#define KORVEL_TOKEN_ROW_OF_SPELLING_(kind, text, scan) TokenRow{OperatorKind::kind, #kind, text},
constexpr TokenRow TOKEN_ROWS[] = {KORVEL_TOKEN_ROWS(KORVEL_TOKEN_ROW_OF_TOKEN_) KORVEL_TOKEN_SPELLINGS(
    KORVEL_TOKEN_ROW_OF_SPELLING_) KORVEL_OPERATOR_ROWS(KORVEL_TOKEN_ROW_OF_OPERATOR_, KORVEL_OPERATOR_ROW_SKIPPED_,
                                                        KORVEL_OPERATOR_ROW_SKIPPED_)};
#undef KORVEL_TOKEN_ROW_OF_OPERATOR_
#undef KORVEL_TOKEN_ROW_OF_TOKEN_
#undef KORVEL_TOKEN_ROW_OF_SPELLING_

struct OperatorRow {
  const char* name;
  std::string_view text;
};

#define KORVEL_OPERATOR_ROW_OF_OPERATOR_(kind, variant, entry, text, scan) OperatorRow{#variant, text},
#define KORVEL_OPERATOR_ROW_OF_BINARY_(variant, entry, text) OperatorRow{#variant, text},
#define KORVEL_OPERATOR_ROW_OF_SPELLED_(variant, Spelling, entry, text) OperatorRow{#variant, text},
constexpr OperatorRow OPERATOR_ROWS[] = {KORVEL_OPERATOR_ROWS(KORVEL_OPERATOR_ROW_OF_OPERATOR_, KORVEL_OPERATOR_ROW_OF_BINARY_,
                                                              KORVEL_OPERATOR_ROW_OF_SPELLED_)};
#undef KORVEL_OPERATOR_ROW_OF_OPERATOR_
#undef KORVEL_OPERATOR_ROW_OF_BINARY_
#undef KORVEL_OPERATOR_ROW_OF_SPELLED_

// What the text between two names scans as: the one operator token's kind
// name, or a description of the tokens.
std::string scanned(std::string_view text, Dialect d) {
  const std::string sql = "a " + std::string(text) + " b";
  auto tokens = tokenize_for_dialect(sql, d);
  if (!tokens) return "a scan error";
  if (tokens->size() != 3) return std::to_string(tokens->size() - 2) + " tokens";
  const Token& t = (*tokens)[1];
  if (t.kind != TokenKind::Operator) return std::string(token_kind_name(t.kind));
  if (t.span.end - t.span.start != text.size()) return "a shorter token";
  return std::string(operator_kind_name(t.operator_kind()));
}

TEST(OperatorRows, EveryOperatorTokenADialectBindsScansAsItsToken) {
  for (const TokenRow& row : TOKEN_ROWS) {
    if (row.text.empty()) continue;
    for (int i = 0; i < DIALECT_COUNT; ++i) {
      const Dialect d = static_cast<Dialect>(i);
      const std::optional<OperatorCode> op = punctuation_operator(row.kind, features_of(d));
      if (!op) continue;
      if (binding_power(features_of(d), *op).assoc == Assoc::Absent) continue;
      if (!features_of(d).scan->operators.scans(static_cast<uint8_t>(row.kind))) continue;
      EXPECT_EQ(scanned(row.text, d), row.name)
          << "OperatorKind::" << row.name << " `" << row.text << "` in " << dialect_name(d);
    }
  }
}

// An operator written with the text of an operator token is what that
// token reads as in some dialect.
TEST(OperatorRows, EveryOperatorWrittenAsATokenIsReadFromIt) {
  for (size_t code = 0; code < std::size(OPERATOR_ROWS); ++code) {
    const OperatorRow& op = OPERATOR_ROWS[code];
    for (const TokenRow& token : TOKEN_ROWS) {
      if (token.text != op.text) continue;
      bool read = false;
      for (int i = 0; i < DIALECT_COUNT && !read; ++i) {
        const std::optional<OperatorCode> r = punctuation_operator(token.kind, features_of(static_cast<Dialect>(i)));
        read = r && r->code == code;
      }
      EXPECT_TRUE(read) << "BinaryOperator::" << op.name << " `" << op.text << "` is read from OperatorKind::"
                        << token.name << " in no dialect";
    }
  }
}

// One reading of each operator of a token of its own: a dialect that scans
// and binds it, and the operand text around it.
struct Reading {
  const char* variant;
  Dialect dialect;
  const char* sql;
};
constexpr Reading READINGS[] = {
    {"Contains", Dialect::Postgres, "a @> b"},
    {"ContainedBy", Dialect::Postgres, "a <@ b"},
    {"JsonGet", Dialect::Mysql, "a -> b"},
    {"JsonGetText", Dialect::Sqlite, "a ->> b"},
    {"JsonExists", Dialect::Postgres, "a ? b"},
    {"JsonExistsAny", Dialect::Postgres, "a ?| b"},
    {"JsonExistsAll", Dialect::Postgres, "a ?& b"},
    {"JsonPathExists", Dialect::Postgres, "a @? b"},
    {"JsonPathMatch", Dialect::Postgres, "a @@ b"},
    {"JsonExtractPath", Dialect::Postgres, "a #> b"},
    {"JsonExtractPathText", Dialect::Postgres, "a #>> b"},
    {"JsonDeletePath", Dialect::Postgres, "a #- b"},
};

TEST(OperatorRows, EachOperatorOfItsOwnTokenReadsAsItsVariant) {
  for (const Reading& r : READINGS) {
    const std::string tree = expr_test::run(r.sql, {.dialect = r.dialect});
    EXPECT_NE(tree.find(std::string("\"op\":\"") + r.variant + "\""), std::string::npos)
        << r.sql << " in " << dialect_name(r.dialect) << ": " << tree;
    EXPECT_EQ(tree.find("rest@"), std::string::npos) << r.sql << " in " << dialect_name(r.dialect) << ": " << tree;
  }
}

// A new OPERATOR row comes with its reading above.
TEST(OperatorRows, EveryOperatorRowOfItsOwnTokenHasAReading) {
#define KORVEL_OPERATOR_ROW_NAME_(kind, variant, entry, text, scan) #variant,
  constexpr const char* OWN_TOKEN_ROWS[] = {KORVEL_OPERATOR_ROWS(KORVEL_OPERATOR_ROW_NAME_, KORVEL_OPERATOR_ROW_SKIPPED_,
                                                                 KORVEL_OPERATOR_ROW_SKIPPED_)};
#undef KORVEL_OPERATOR_ROW_NAME_
  for (std::string_view variant : OWN_TOKEN_ROWS) {
    bool read = false;
    for (const Reading& r : READINGS) read = read || variant == r.variant;
    EXPECT_TRUE(read) << "the operator row BinaryOperator::" << variant
                      << " has no reading in READINGS (tests/cpp/parser/test_operator_rows.cpp): add one";
  }
}

}  // namespace
}  // namespace korvel
