// Every operator token and every binary operator, one row each: the token
// kinds with their names, the BinaryOperator variants with their reflection
// line and codes, the reading of each token, the precedence row each
// operator binds by and the text it is written with are all expanded from
// these rows (dialect/features.h, ast/operators.h, parser/expr/operators.cpp,
// render/expr_operators.cpp). A dialect binds an operator by its record's
// entry for the operator's row (`DialectFeatures::binding_powers`): a power,
// or ABSENT.
//
// KORVEL_OPERATOR_ROWS(OPERATOR, TOKEN, BINARY, SPELLED) expands rows of four
// kinds. OperatorKind takes the OPERATOR and TOKEN rows in this order,
// BinaryOperator the OPERATOR, BINARY and SPELLED rows in this order:
//   OPERATOR(kind, variant, entry, text, scan)  a token that reads as one
//       binary operator of one spelling, its text the operator's
//   TOKEN(kind, text, reading, scan)  a token whose reading is one of
//       reads(V{...})                      always the operator V
//       reads_if(flag, V{...})             V where the record's flag is set
//       reads_either(flag, V{...}, W{...}) V where the flag is set, else W
//       by_meaning(member)                 as the record's meaning member says
//       no_binary                          no binary operator
//   BINARY(variant, entry, text)  an operator of one spelling that no token
//       of its own spells (a keyword, or a token of several meanings)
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
// FROM, by spelling and the record); or no_row (OVERLAPS_POWER).
#pragma once

// clang-format off
#define KORVEL_OPERATOR_ROWS(OPERATOR, TOKEN, BINARY, SPELLED)                                                         \
  OPERATOR(Plus, Plus, prec(ADDITIVE), "+", scanned)                                                                   \
  OPERATOR(Minus, Minus, prec(ADDITIVE), "-", scanned)                                                                 \
  OPERATOR(Star, Multiply, prec(MULTIPLICATIVE), "*", scanned)                                                         \
  OPERATOR(Slash, Divide, prec(MULTIPLICATIVE), "/", scanned)                                                          \
  SPELLED(Modulo, ModuloSpelling, prec(MULTIPLICATIVE), "%")                                                           \
  SPELLED(IntegerDivide, IntegerDivideSpelling, prec(MULTIPLICATIVE), "DIV")                                           \
  BINARY(Exponent, prec(EXPONENT), "^")                                                                                \
  BINARY(StringConcat, prec(CONCAT), "||")                                                                             \
  TOKEN(SlashSlash, "//", reads(IntegerDivide{IntegerDivideSpelling::SlashSlash}), scanned_if(double_slash_operator))  \
  TOKEN(Percent, "%", reads(Modulo{ModuloSpelling::Percent}), scanned)                                                 \
  TOKEN(Eq, "=", reads(Eq{EqSpelling::Single}), scanned)                                                               \
  TOKEN(EqEq, "==", reads(Eq{EqSpelling::Double}), scanned_if(double_equals_operator))                                 \
  TOKEN(Lt, "<", reads(Lt{}), scanned)                                                                                 \
  TOKEN(LtEq, "<=", reads(LtEq{}), scanned)                                                                            \
  TOKEN(Gt, ">", reads(Gt{}), scanned)                                                                                 \
  TOKEN(GtEq, ">=", reads(GtEq{}), scanned)                                                                            \
  TOKEN(NotEq, "<>", reads(NotEq{NotEqSpelling::AngleBracket}), scanned)                                               \
  TOKEN(LtEqGt, "<=>", reads(IsNotDistinctFrom{IsNotDistinctFromSpelling::NullSafeEq}), scanned_if(spaceship_operator)) \
  TOKEN(Concat, "||", reads_either(pipes_as_or, Or{}, StringConcat{}), scanned)                                        \
  TOKEN(AmpAmp, "&&", by_meaning(amp_amp_meaning), scanned)                                                            \
  TOKEN(Bang, "!", no_binary, scanned)                                                                                 \
  TOKEN(Pipe, "|", reads_if(bitwise_operators, BitwiseOr{}), scanned)                                                  \
  TOKEN(Amp, "&", reads_if(bitwise_operators, BitwiseAnd{}), scanned)                                                  \
  TOKEN(Caret, "^", by_meaning(caret_meaning), scanned)                                                                \
  TOKEN(CaretAt, "^@", reads(StartsWith{}), scanned_if(caret_at_operator))                                             \
  TOKEN(Tilde, "~", no_binary, scanned)                                                                                \
  TOKEN(ShiftLeft, "<<", reads_if(bitwise_operators, BitwiseShiftLeft{}), scanned)                                     \
  TOKEN(ShiftRight, ">>", reads_if(bitwise_operators, BitwiseShiftRight{}), scanned)                                   \
  TOKEN(Hash, "#", reads_if(hash_operator, BitwiseXor{BitwiseXorSpelling::Hash}), scanned_if(hash_operator))           \
  TOKEN(Arrow, "=>", no_binary, scanned_if(named_argument_arrows))                                                     \
  TOKEN(ColonEquals, ":=", no_binary, scanned_if(colon_equals_operator))                                               \
  OPERATOR(AtGt, Contains, prec(SYMBOLIC), "@>", scanned_if(containment_operators))                                    \
  OPERATOR(LtAt, ContainedBy, prec(SYMBOLIC), "<@", scanned_if(containment_operators))                                 \
  BINARY(StartsWith, prec(SYMBOLIC), "^@")                                                                             \
  BINARY(Overlap, prec(SYMBOLIC), "&&")                                                                                \
  OPERATOR(MinusGt, JsonGet, prec(JSON_GET), "->", scanned_if(arrow_operators))                                        \
  OPERATOR(MinusGtGt, JsonGetText, prec(SYMBOLIC), "->>", scanned_if(arrow_operators))                                 \
  TOKEN(PipeArrow, "|>", no_binary, not_scanned)                                                                       \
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
  BINARY(Glob, prec(COMPARE), "GLOB")                                                                                  \
  BINARY(Match, prec(COMPARE), "MATCH")                                                                                \
  BINARY(Overlaps, no_row, "OVERLAPS")                                                                                 \
  BINARY(And, prec(AND), "AND")                                                                                        \
  BINARY(Xor, prec(XOR), "XOR")                                                                                        \
  BINARY(Or, prec(OR), "OR")                                                                                           \
  TOKEN(Custom, "", no_binary, scanned)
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
  KORVEL_OPERATOR_DROP_FIRST(KORVEL_OPERATOR_ROWS(KORVEL_BINARY_OF_OPERATOR_, KORVEL_OPERATOR_ROW_SKIPPED_, \
                                                  KORVEL_BINARY_OF_BINARY_, KORVEL_BINARY_OF_SPELLED_))
