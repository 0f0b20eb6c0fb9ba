// Every binary operator, one row each: the BinaryOperator variants with
// their reflection line and codes, the precedence row each operator binds
// by, the text it is written with and, for an operator of a token of its
// own, that token's kind, name and reading are all expanded from these rows
// (ast/binary_operator.h, vocab/operator_codes.h, dialect/features.cpp,
// parser/expr/operators.cpp, render/expr_operators.cpp). The tokens the
// grammar names are the rows of vocab/token_rows.h. A dialect binds an
// operator by its record's entry for the operator's row
// (`DialectFeatures::binding_powers`, rows in dialect/precedence.h): a
// power, or ABSENT. Only the units that name an operator include this file.
//
// KORVEL_OPERATOR_ROWS(OPERATOR, BINARY, SPELLED) expands rows of three
// kinds, BinaryOperator's variants in this order:
//   OPERATOR(kind, variant, entry, text, scan)  an operator of one spelling
//       with a token of its own, `operator_token::kind`, that reads as it
//   BINARY(variant, entry, text)  an operator of one spelling that a keyword
//       or a token of vocab/token_rows.h spells
//   SPELLED(variant, Spelling, entry, text)  an operator recording which of
//       its spellings was written; text is the default one's
// scan says where the scanner makes the token of its text: `scanned` (in
// every dialect; another token may still take the text first, as `?` a
// parameter), `scanned_if(flag)` (where the record's flag is set),
// `scanned_where_bound` (where the record binds the operator the token
// reads as: a token of an operator of a row of its own) or `not_scanned`.
// tests/cpp/parser/test_operator_rows.cpp holds the scanner to it.
// entry names the operator's row of the precedence table: prec(ROW);
// eq_row (`=` COMPARE, `==` DOUBLE_EQUALS); distinct_row (IS [NOT] DISTINCT
// FROM, by spelling and the record); like_row (with LIKE: RANGE where the
// record binds it, else COMPARE); or no_row (OVERLAPS_POWER).
#pragma once

// clang-format off
#define KORVEL_OPERATOR_ROWS(OPERATOR, BINARY, SPELLED)                                                                \
  BINARY(Plus, prec(ADDITIVE), "+")                                                                                    \
  BINARY(Minus, prec(ADDITIVE), "-")                                                                                   \
  BINARY(Multiply, prec(MULTIPLICATIVE), "*")                                                                          \
  BINARY(Divide, prec(MULTIPLICATIVE), "/")                                                                            \
  SPELLED(Modulo, ModuloSpelling, prec(MULTIPLICATIVE), "%")                                                           \
  SPELLED(IntegerDivide, IntegerDivideSpelling, prec(MULTIPLICATIVE), "DIV")                                           \
  BINARY(Exponent, prec(EXPONENT), "^")                                                                                \
  BINARY(StringConcat, prec(CONCAT), "||")                                                                             \
  OPERATOR(AtGt, Contains, prec(SYMBOLIC), "@>", scanned_if(containment_operators))                                    \
  OPERATOR(LtAt, ContainedBy, prec(SYMBOLIC), "<@", scanned_if(containment_operators))                                 \
  BINARY(StartsWith, prec(SYMBOLIC), "^@")                                                                             \
  BINARY(Overlap, prec(SYMBOLIC), "&&")                                                                                \
  OPERATOR(MinusGt, JsonGet, prec(JSON_GET), "->", scanned_if(arrow_operators))                                        \
  OPERATOR(MinusGtGt, JsonGetText, prec(SYMBOLIC), "->>", scanned_if(arrow_operators))                                 \
  OPERATOR(Question, JsonExists, prec(SYMBOLIC), "?", scanned_if(jsonb_operators))                                     \
  OPERATOR(QuestionPipe, JsonExistsAny, prec(SYMBOLIC), "?|", scanned_if(jsonb_operators))                             \
  OPERATOR(QuestionAmp, JsonExistsAll, prec(SYMBOLIC), "?&", scanned_if(jsonb_operators))                              \
  OPERATOR(AtQuestion, JsonPathExists, prec(SYMBOLIC), "@?", scanned_if(jsonb_operators))                              \
  OPERATOR(AtAt, JsonPathMatch, prec(SYMBOLIC), "@@", scanned_if(jsonb_operators))                                     \
  OPERATOR(HashGt, JsonExtractPath, prec(SYMBOLIC), "#>", scanned_if(jsonb_operators))                                 \
  OPERATOR(HashGtGt, JsonExtractPathText, prec(SYMBOLIC), "#>>", scanned_if(jsonb_operators))                          \
  OPERATOR(HashMinus, JsonDeletePath, prec(SYMBOLIC), "#-", scanned_if(jsonb_operators))                               \
  BINARY(BitwiseOr, prec(BITWISE_OR), "|")                                                                             \
  BINARY(BitwiseAnd, prec(BITWISE_AND), "&")                                                                           \
  BINARY(BitwiseShiftLeft, prec(SHIFT), "<<")                                                                          \
  BINARY(BitwiseShiftRight, prec(SHIFT), ">>")                                                                         \
  SPELLED(BitwiseXor, BitwiseXorSpelling, prec(BITWISE_XOR), "#")                                                      \
  SPELLED(Eq, EqSpelling, eq_row, "=")                                                                                 \
  SPELLED(NotEq, NotEqSpelling, prec(COMPARE), "<>")                                                                   \
  BINARY(Lt, prec(ORDERING), "<")                                                                                      \
  BINARY(LtEq, prec(ORDERING), "<=")                                                                                   \
  BINARY(Gt, prec(ORDERING), ">")                                                                                      \
  BINARY(GtEq, prec(ORDERING), ">=")                                                                                   \
  SPELLED(IsDistinctFrom, IsDistinctFromSpelling, distinct_row, "IS DISTINCT FROM")                                    \
  SPELLED(IsNotDistinctFrom, IsNotDistinctFromSpelling, distinct_row, "IS NOT DISTINCT FROM")                          \
  SPELLED(Regexp, RegexpSpelling, prec(COMPARE), "RLIKE")                                                              \
  BINARY(Glob, like_row, "GLOB")                                                                                       \
  BINARY(Match, prec(COMPARE), "MATCH")                                                                                \
  BINARY(Overlaps, no_row, "OVERLAPS")                                                                                 \
  BINARY(And, prec(AND), "AND")                                                                                        \
  BINARY(Xor, prec(XOR), "XOR")                                                                                        \
  BINARY(Or, prec(OR), "OR")
// clang-format on

// A row kind a list leaves out.
#define KORVEL_OPERATOR_ROW_SKIPPED_(...)

#define KORVEL_BINARY_OF_OPERATOR_(kind, variant, entry, text, scan) , variant
#define KORVEL_BINARY_OF_BINARY_(variant, entry, text) , variant
#define KORVEL_BINARY_OF_SPELLED_(variant, spelling, entry, text) , variant
#define KORVEL_OPERATOR_DROP_FIRST_(first, ...) __VA_ARGS__
#define KORVEL_OPERATOR_DROP_FIRST(...) KORVEL_OPERATOR_DROP_FIRST_(__VA_ARGS__)
// The BinaryOperator variants' names, separated by commas.
#define KORVEL_BINARY_OPERATOR_NAMES                                                                       \
  KORVEL_OPERATOR_DROP_FIRST(KORVEL_OPERATOR_ROWS(KORVEL_BINARY_OF_OPERATOR_, \
                                                  KORVEL_BINARY_OF_BINARY_, KORVEL_BINARY_OF_SPELLED_))
