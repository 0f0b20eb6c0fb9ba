// Whether the text shows an operand to be an integer in a dialect, and the
// number a string spells where a dialect's arithmetic takes it as one: asked
// by the classes of values (value_class.h) and by the divisions written for
// another dialect (division.h), which are built on these.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/stack_guard.h"
#include "syntax/vocab/source_text.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {

// `e` under its casts (but a TRY_CAST, which may give NULL) and signs: the
// literal a value that is no NULL is of, where it is one (a COALESCE's
// argument that gives no later one).
inline const Expr& under_casts_and_signs(const Expr& e) {
  const Expr* at = &e;
  for (int depth = 0; depth < 8; ++depth) {
    if (const auto* u = std::get_if<Expr::UnaryOp>(&at->v);
        u != nullptr && (u->op == UnaryOperator::Minus || u->op == UnaryOperator::Plus))
      at = u->expr.get();
    else if (const auto* c = std::get_if<Expr::Cast>(&at->v); c != nullptr && !c->try_cast)
      at = c->expr.get();
    else
      break;
  }
  return *at;
}

// Whether `dialect`'s `/` gives a double whatever its operands' types
// (duckdb: typeof(a / b) is DOUBLE for integers and decimals alike), so that
// a target's fractional division of any operands means the same.
bool fractional_whatever_the_types(Dialect dialect);

// What the division operator `op` means in `dialect` for two integers;
// Unknown for another operator or a dialect with no engine behind it.
Quotient integer_quotient(Dialect dialect, OperatorCode op);

// Whether the text shows `e` to be an integer in `dialect`: an integer
// literal, a cast to an integer type, a sign, bitwise NOT, sum, difference,
// product, remainder, bit operation or ABS of such, or a truncated division
// of them.
bool visibly_integer(Dialect dialect, const Expr& e, SourceText source);
// The same under the caller's guard, for a walk that holds one.
bool visibly_integer(Dialect dialect, const Expr& e, SourceText source, const StackGuard& guard);

// The answers of visibly_integer about one tree's operands while a scope
// lives on the stack (one statement's rendering, one comparison of trees;
// nested scopes stack). Each division of a long chain asks about the chain
// below it: with the answers about the links next to it kept, the question
// costs no walk down the chain again, so a chain is looked into once.
class VisiblyIntegerScope {
 public:
  VisiblyIntegerScope();
  ~VisiblyIntegerScope();
  VisiblyIntegerScope(const VisiblyIntegerScope&) = delete;
  VisiblyIntegerScope& operator=(const VisiblyIntegerScope&) = delete;

  // A link of a chain (an operation or a sign), the link or operand below
  // it, and how many links down from it the first one that is no integer
  // operation of integers is (-1: none, it is an integer).
  struct Answer {
    const Expr* link;
    const Expr* below;
    int64_t fails_at;
  };
  static constexpr size_t KEPT = 8;
  // (the first `filled` hold answers: a scope is made for every statement,
  // and most ask none)
  Answer answers[KEPT];
  size_t next = 0;
  size_t filled = 0;
  const Answer* begin() const { return answers; }
  const Answer* end() const { return answers + filled; }

  // The widths of the float operands of the division last asked
  // (division.cpp), which each of a division's rows asks in turn: the
  // question (the operation, its operands, the dialects, the source's text)
  // and the answer.
  // (the members past `operation` are read only where it is the one asked)
  struct FloatAnswer {
    const void* operation = nullptr;
    const void* left;
    const void* right;
    const char* text;
    size_t text_size;
    uint8_t op;
    Dialect source;
    Dialect target;
    bool some;
    uint8_t left_width;
    uint8_t right_width;
  };
  FloatAnswer float_answer;

  // The innermost scope living on this thread, or null.
  static VisiblyIntegerScope* current();

 private:
  VisiblyIntegerScope* outer_;
};

// The number a string `text` (the literal `l`'s) spells where `dialect`'s
// arithmetic takes it as one: sqlite's (7 / '2' is 3, typeof('2' + 0)
// integer: "Type Affinity ... of expressions", the operands of arithmetic are
// converted as by a cast to NUMERIC, passing over spaces around the number),
// with a sign ('-7' is -7, '+7' 7) or a fraction ('2.5' is the REAL
// 2.5, so 7 * '2.5' is 17.5): its sign, its digits (an integer's without
// leading zeros) and whether it is a fraction ('.5' and '1e3' are REALs
// too, 0.5 and 1000.0); within 18 digits, a point with no digit after it
// not read here. Nothing for any other literal or dialect.
struct StringNumber {
  bool negative = false;
  std::string_view digits;
  bool fraction = false;
};
std::optional<StringNumber> string_number(Dialect dialect, const Literal& l, std::string_view text);
// How a target whose binder takes no string there writes that number: -7,
// and a fraction as a float (2.5e0, .5e0, 1e3), the REAL it is in the
// source, not the target's exact decimal.
std::string string_number_text(const StringNumber& n);
// The integer sqlite's bit operators take of that number: its cast to
// INTEGER's, the digits before a point or an exponent ('123.4' | 0 is 123,
// '1e3' | 0 1, '-.5' | 0 0).
std::string string_integer_text(const StringNumber& n);

// Whether `dialect`'s NULLIF has the common type of both its arguments
// (postgres's and redshift's: NULLIF(7, 2.5) is a numeric), not its first
// one's (sqlite, duckdb, mysql, mssql: an integer, 7).
bool nullif_common_type(Dialect dialect);

// The texts and operands the walk reads, which the divisions read too.
// Decimal digits every engine reads as a 64-bit integer.
bool small_integer_text(std::string_view text);
// Decimal digits of a number a 32-bit integer holds, which every engine whose
// literals are 4 bytes wide reads as its INTEGER by the number (duckdb's and
// postgres's 2147483647 and 0002147483647; 2147483648 is a BIGINT).
bool int32_text(std::string_view text);
// The first argument of the NULLIF `e` where the tree shows the source's
// NULLIF gives it, text the tree shows a number of in arithmetic: beside
// NULL; beside a number or a truth value where the source's text never
// equals one (sqlite: NULLIF(CAST(7 AS TEXT), 7) is '7') or its leading
// double, which a source comparing the two as doubles reads (mysql), is
// another number; beside a string literal of other characters (of another
// word, case folded, where the source's comparison of strings ignores case,
// the texts ASCII and no blank ending either). Nothing otherwise.
const Expr* nullif_first_shown(Dialect source, const Expr& e, SourceText source_text);
const Expr* nullif_first_shown(Dialect source, const FunctionCall& call, SourceText source_text);

// The text of a bare name, or of a literal, under its span; empty where the
// span is not in the source.
std::string_view bare_name_text(const ObjectName& name, SourceText source);
std::string_view literal_span_text(const Literal& l, SourceText source);
// Whether `e` is a string literal, or a cast of one to the dialect's type
// of literals before an operator resolves them (postgres's CAST('7' AS
// unknown), which a CASE resolves to its other branches' type as it does
// '7').
bool is_unresolved_string(Dialect dialect, const Expr& e, SourceText source);
// An operand under its signs.
const Expr& under_signs(const Expr& e);
bool is_null_literal(const Expr& e);
// Whether sqlite's cast to NUMERIC of the string literal `text` (its
// quotes with it) is 0: no number leads it ('abc', 'inf'), or a zero no
// fraction's point or exponent follows ('0x10').
bool numeric_cast_of_string_is_zero(std::string_view text);
// The integer sqlite's NUMERIC affinity makes of the bytes literal `e`
// (X'3132'): of the text its bytes are, read as a string's, 0 where no
// number leads ('AB') and the integer of digits alone ('12'); nothing for
// another form or text (a fraction's, which it makes a REAL; a byte past
// ASCII).
std::optional<std::string> numeric_of_bytes_literal(Dialect dialect, const Expr& e, SourceText source);
// A literal other than NULL under signs and casts (CAST(FALSE AS DECIMAL);
// but a TRY_CAST, which may give NULL), or a comparison of two such, whose
// truth is never NULL (CAST(1 < 2 AS REAL)): never NULL in sqlite, whose
// casts make a value of every literal, a COALESCE's value where it is an
// argument.
bool never_null_literal(const Expr& e);

// Whether `type` is a DECIMAL or NUMERIC of the tree, or a name `dialect`'s
// engine means its NUMERIC by (sqlite's STRING, MONEY: type_word_class.h).
bool numeric_type(Dialect dialect, const DataType& type, SourceText source);
// Whether `c` is a NULL cast to JSON in an engine that means its types by
// affinity: its NUMERIC's NULL, taken as its INTEGER's as a NULL of the
// names of that affinity is (sqlite: COALESCE(NULL, CAST(NULL AS JSON), 2)
// is 2, duckdb's JSON '2').
bool json_null_of_numeric_affinity(Dialect dialect, const Expr::Cast& c);

// Whether `dialect`'s cast of `operand` to such a type keeps an integer, in
// an engine whose cast keeps the value (sqlite's NUMERIC affinity): an
// operand the text shows to be an integer, a truth value (its 1 or 0 there),
// or an integer literal of all 64 bits.
bool integer_kept_by_numeric_cast(Dialect dialect, const Expr& operand, SourceText source);
// ... of them a string spelling a whole number as a REAL, which that cast
// makes an integer ('1e3' and ' 2.0 ': 1000 and 2, typeof integer), within a
// double's exact integers: its digits.
std::optional<std::string> whole_string_of_numeric_cast(Dialect dialect, const Expr& e, SourceText source);

}  // namespace korvel
