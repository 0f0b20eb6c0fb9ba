// The text a cast of a literal to a character type gives in an engine, and
// the number an engine's arithmetic reads of text the tree shows: the one
// reading the rows that write text taken as a number (text_arithmetic.h),
// the integer walk (visibly_integer.h) and the zero divisors (division.h)
// ask.
//
//   sqlite   the longest leading number the characters spell (blanks
//            before it passed over), an integer where it is digits alone
//            within 64 bits, else its REAL ('7abc' is 7, '1e3' 1000.0,
//            '.5' 0.5); 0 where none leads ('abc', '0x10', 'inf', ''). Its
//            SUM takes an integer only of characters that are an integer
//            whole ('7abc' sums to 7.0), its AVG a REAL always
//            Its bit operators take the integer its cast to INTEGER reads,
//            of the leading digits alone ('2.5' is 2, '1e3' 1, '.5' 0)
//   mysql    the double of the leading number, 0 where none leads
//            (tools/mysql_rule.py's model)
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/vocab/operator_code.h"
#include "syntax/vocab/operator_codes.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// The fewest significant digits, up to 17, whose %g text reads back as the
// double `x`; nothing where none does (a NaN).
std::optional<int> shortest_precision(double x);
// The shortest digits that read back as `x`: a whole number's below 1e15
// without a point ("1000"), else by %g ("0.5", "1e+20").
std::string shortest_digits(double x);

// The text `dialect`'s cast of a literal to a character type gives, or a
// string literal's own (the definition says which forms); nothing otherwise.
std::optional<std::string> shown_cast_text(Dialect dialect, const Expr& e, SourceText source);
// ... and of a cast to any type of a text's class (TEXT, sqlite's CLOB).
std::optional<std::string> shown_text_cast_text(Dialect dialect, const Expr& e, SourceText source);

// The rule an engine's arithmetic reads text by, if any (above).
enum class TextRule : uint8_t { None, LeadingNumber, LeadingDouble };
inline TextRule text_rule(Dialect source) {
  const TargetArithmeticFacts& f = target_arithmetic_facts(source);
  if (f.arithmetic_reads_digit_strings) return TextRule::LeadingNumber;
  if (f.reads_strings_as_leading_double) return TextRule::LeadingDouble;
  return TextRule::None;
}

// Where the text is taken as a number: an operand of +, -, *, / or % (the
// divisor of / or % apart), a sign's operand, SUM's or AVG's argument, an
// operand of |, & or a shift's count (Bits), a shift's shifted operand
// (Shifted: sqlite's integer of 64 bits).
enum class TextNumberPlace : uint8_t {
  Operand, Dividend, Divisor, Remainder, RemainderDivisor, Negated, Sum, Average, Bits, Shifted
};

// The number the source's engine reads of the characters in `place`.
struct TextNumber {
  bool integer = false;  // sqlite's integer, else a double
  int64_t whole = 0;     // the integer
  double value = 0;      // the double
  bool plain = false;    // digits alone under a sign, blanks around them
  bool leads = false;    // a number leads other characters ('7abc')
};
std::optional<TextNumber> text_number_of_characters(Dialect source, std::string_view characters,
                                                    TextNumberPlace place);

// The number of the text `e` in `place`, where `e` is text the tree shows
// (a string literal, a cast of a literal to a character type, whose integer
// is within 64 bits) and the source's engine reads text as a number there.
std::optional<TextNumber> shown_text_number(Dialect source, const Expr& e, SourceText source_text,
                                            TextNumberPlace place);

// The number the source's engine reads in `place` of the blob `e` the tree
// shows (blob_numbers.h: the characters of its bytes); of SUM a REAL.
std::optional<TextNumber> shown_blob_number(Dialect source, const Expr& e, SourceText source_text,
                                            TextNumberPlace place);

// The number literal's text of what the source's cast `e` of a blob the tree
// shows to its INTEGER or REAL affinity gives (CAST(X'41' AS INT) is 0,
// CAST(X'312E35' AS INT) 1, CAST(X'312E35' AS REAL) 1.5), for a target that
// casts bytes to no number; nothing otherwise.
std::optional<std::string> blob_cast_number(Dialect source, Dialect target, const Expr::Cast& e,
                                            SourceText source_text);

// Whether sqlite's arithmetic reads the cast `e` of a literal to a character
// type as an integer (CAST('7' AS TEXT) / 2 is 3), of digits alone that
// every engine's cast reads as that integer: visibly an integer there.
bool cast_text_read_as_integer(Dialect dialect, const Expr& e, SourceText source);

// The place of an operand of the operation `op` (the right one where
// `right`): nothing for an operator that is no +, -, *, / or %.
inline std::optional<TextNumberPlace> operand_text_place(OperatorCode op, bool right) {
  switch (op.code) {
    case opcode::Plus: case opcode::Minus: case opcode::Multiply: return TextNumberPlace::Operand;
    case opcode::Divide: return right ? TextNumberPlace::Divisor : TextNumberPlace::Dividend;
    case opcode::Modulo: return right ? TextNumberPlace::RemainderDivisor : TextNumberPlace::Remainder;
    default: return std::nullopt;
  }
}
// ... of an operand of +, -, *, / or %, or of |, & or a shift.
inline std::optional<TextNumberPlace> operand_or_bits_place(OperatorCode op, bool right) {
  switch (op.code) {
    case opcode::BitwiseOr: case opcode::BitwiseAnd: return TextNumberPlace::Bits;
    case opcode::BitwiseShiftLeft: case opcode::BitwiseShiftRight:
      return right ? TextNumberPlace::Bits : TextNumberPlace::Shifted;
    default: return operand_text_place(op, right);
  }
}

// The truth value `e` makes text where `e` is a cast of a truth value the
// tree shows (a comparison, a predicate; TRUE's text is shown whole, '1') to
// a character type of the
// source (no TRY_CAST, a length of 1 at least) whose text of a boolean is its
// integer's digits and whose arithmetic reads text as its leading double
// (mysql); nothing otherwise.
const Expr* truth_made_text(Dialect source, const Expr& e, SourceText source_text);

// Whether the literal is a plain string of digits alone: '2'.
bool whole_number_string(const Literal& literal, SourceText source);

}  // namespace korvel
