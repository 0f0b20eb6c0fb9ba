// Every operator token of a kind the grammar names, one row each: the
// kinds (OperatorKind) with their names, the reading of each token as a
// binary operator and where the scanner makes it. The tokens of the operator
// rows of vocab/operator_rows.h, each of which reads as its one operator,
// take the kinds after these (vocab/operator_codes.h): a new operator of a
// token of its own is a row there, and this list, which every unit that
// names a token kind sees, stays as it is.
//
// KORVEL_TOKEN_ROWS(TOKEN) expands TOKEN(kind, text, reading, scan) for each
// token, in the order of OperatorKind. reading is one of
//   reads(V{...})                      always the operator V
//   reads_if(flag, V{...})             V where the record's flag is set
//   reads_either(flag, V{...}, W{...}) V where the flag is set, else W
//   by_meaning(member)                 as the record's meaning member says
//   no_binary                          no binary operator
// and scan as in vocab/operator_rows.h; tests/cpp/parser/test_operator_rows.cpp
// holds the scanner to it. Custom, the last, is any other run of operator
// characters. KORVEL_TOKEN_SPELLINGS(SPELLING) expands SPELLING(kind, text,
// scan) for each other text the scanner makes a token of.
#pragma once

// clang-format off
#define KORVEL_TOKEN_ROWS(TOKEN)                                                                                       \
  TOKEN(Plus, "+", reads(Plus{}), scanned)                                                                             \
  TOKEN(Minus, "-", reads(Minus{}), scanned)                                                                           \
  TOKEN(Star, "*", reads(Multiply{}), scanned)                                                                         \
  TOKEN(Slash, "/", reads(Divide{}), scanned)                                                                          \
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
  TOKEN(Custom, "", no_binary, scanned)
#define KORVEL_TOKEN_SPELLINGS(SPELLING)                                                                               \
  SPELLING(NotEq, "!=", scanned)
// clang-format on
