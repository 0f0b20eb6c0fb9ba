// What a source engine computes for an expression, as far as the text shows
// it: the one answer the meaning rows ask (a division's quotient, a string
// read as a number, a boolean or a float made text, a shift's width) instead
// of each probing its operands' forms.
//
//   Integer   an integer literal, a cast to an integer type, COUNT, an
//             operation of integers that stays one (visibly_integer,
//             division.h), SUM, MIN or MAX of integers by the engine's
//             result type; its width in bytes where the text shows it
//   Decimal   an exact decimal: a decimal literal outside sqlite (postgres's
//             1e2 too), a cast to DECIMAL(p, s), of scale s
//   Float     a binary float: a cast to REAL or DOUBLE, sqlite's 2.5, the
//             1e2 of every engine but postgres, an AVG, sqlite's TOTAL
//   Text, Boolean, Bytes, Time   a string, a truth value, mysql's 0x41 or
//             X'41', a DATE literal ...
//   Several   a CASE, COALESCE, IFNULL, NULLIF or set operation whose branches
//             differ, where the engine gives each branch's value as it is
//             (sqlite: CASE WHEN c THEN 1.5 ELSE 15 END is 15, an integer,
//             where postgres's is 15.0, the branches' common type); the
//             branches' classes are in `branches`, as they are of a
//             CASE or COALESCE of one common type too. A string literal
//             branch takes the others' type where the engine unifies them
//             (postgres, duckdb); a COALESCE whose argument is a literal
//             other than NULL (or a cast of one) gives no later one where
//             the branch taken is its own (sqlite)
//   Unknown   a column, a parameter, a call kept by name, or a form not
//             looked into: the README's documented class stands for it
#pragma once
#include <cstdint>

#include "syntax/ast/call.h"
#include "syntax/ast/expr_payloads.h"
#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/shown_literals.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

enum class ValueKind : uint8_t { Null, Integer, Decimal, Float, Text, Boolean, Bytes, Time, Several, Unknown };

struct ValueClass {
  ValueKind kind = ValueKind::Unknown;
  uint8_t width = 0;     // an integer's or a float's bytes, 0 where the text does not show them
  int16_t scale = -1;    // a decimal's digits after the point, -1 where not shown
  uint16_t branches = 0; // of a branching form: a bit (1 << ValueKind) per branch's kind

  bool is(ValueKind k) const { return kind == k; }
  // whether one of the values it may be is of kind `k`
  bool may_be(ValueKind k) const {
    return kind == k || (kind == ValueKind::Several && (branches & (1u << static_cast<unsigned>(k))) != 0);
  }
  // a number with a fraction's type (a decimal or a float)
  bool fraction() const { return kind == ValueKind::Decimal || kind == ValueKind::Float; }
  bool may_be_fraction() const { return may_be(ValueKind::Decimal) || may_be(ValueKind::Float); }
  bool number() const { return kind == ValueKind::Integer || fraction(); }
};

// The class of `e` read in `dialect`'s engine. Looked into to a bounded
// depth (a long chain's class past it is Unknown), under the stack guard.
ValueClass value_class(Dialect dialect, const Expr& e, SourceText source);

// sqlite's NUMERIC affinity of a string literal that spells a number is
// that number: an integer where it is a whole one ('7', '1e3'), else its
// float ('2.5' is the REAL 2.5); nothing for another string (which it keeps
// as text) or cast (value_class's class of the cast).
std::optional<ValueClass> numeric_of_string(Dialect dialect, const Expr::Cast& c, SourceText source);

// Whether `e` is a CASE, COALESCE, IFNULL or NULLIF: a form whose value is
// one of its branches'.
bool branching_form(const Expr& e, SourceText source);
// ... and whether it is a NULLIF, whose second argument is no branch.
bool nullif_form(const Expr& e, SourceText source);
// Whether the COALESCE or IFNULL `call` is of positional arguments alone
// (no DISTINCT, FILTER, OVER or ORDER BY), which render_coalesce_casting
// writes.
bool plain_coalesce(const FunctionCall& call, SourceText source);

// Whether `f` holds for a result of the CASE, COALESCE, IFNULL or NULLIF
// `e` (an argument of the call).
template <class F>
bool any_branch(const Expr& e, F&& f) {
  if (const auto* c = std::get_if<Expr::Case>(&e.v)) {
    for (const WhenClause& w : c->case_->when_clauses)
      if (f(*w.result)) return true;
    return c->case_->else_result.has_value() && f(*c->case_->else_result);
  }
  const auto* call = std::get_if<Expr::Function>(&e.v);
  if (call == nullptr) return false;
  for (const FunctionArg& arg : call->call->args)
    if (f(arg.value)) return true;
  return false;
}

// The branch of the CASE, COALESCE or IFNULL `e` every engine takes, where
// the text shows it: a CASE's first WHEN whose condition the text shows
// holds (shown_condition: 1 > 0), after those it shows do not, or its
// ELSE; a COALESCE's first argument that is a literal other than NULL (or a
// cast of one, under signs), after NULLs. Null for another form or where
// the text does not show it.
const Expr* taken_branch(const Expr& e, SourceText source);
// ... of the CASE `c`, and of the call `call` where it is a COALESCE or IFNULL
const Expr* taken_case_branch(const CaseExpr& c, SourceText source);
const Expr* taken_coalesce_argument(const FunctionCall& call, SourceText source);
// Whether the CASE, COALESCE or IFNULL `e` is a double in the engine
// `widens` only because it widens a 4-byte float branch to a literal's
// double (duckdb: typeof(COALESCE(CAST(x AS FLOAT), 1e1)) is DOUBLE), where
// the common type of the branches in the engine `keeps` keeps the 4-byte
// float (postgres's 1e1 is a numeric, beside which its REAL stays one).
// Its branches are NULLs, literals or casts under signs; a cast is written
// as each engine's word of the source's class and width.
bool float_widened_by_branches(Dialect source, Dialect keeps, Dialect widens, const Expr& e, SourceText source_text);

// The DECIMAL(p, s) type of the CASE, COALESCE or IFNULL `operand` of casts
// to that one type (of no precision, the engine's default's), string
// literals or integer literals within its digits before the point (one at
// least) and NULLs, in a source whose common type of them is of that scale
// (duckdb: '7' and 7 are 7.00 there), for a target whose common type is its
// unbounded numeric, which keeps the literal's own scale (postgres: '7'):
// written there as the form's cast to it (BranchesAsDecimal). Null for
// another form.
const DataType* decimal_of_string_branches(Dialect source, Dialect target, const Expr& operand,
                                           SourceText source_text);

// The branch a CASE, COALESCE or IFNULL `e` of a source whose string branch
// makes the form text (mysql) is compared with a number as, where the tree
// shows the branch taken is text (a string, a cast to a character type):
// CASE WHEN 1 > 0 THEN CAST(65535 AS CHAR(3)) ELSE 0 END = 7 compares '655'
// with 7 there. `e` itself otherwise.
const Expr& compared_text_branch(Dialect source, const Expr& e, SourceText source_text);

// Whether the text shows `e` is NULL: NULL under casts and signs, or a
// CASE, COALESCE or IFNULL whose branch taken (taken_branch) is one, or a
// NULLIF of one.
bool shown_null(const Expr& e, SourceText source);

// Whether value_class may find `e` a float of a shown width (a Float whose
// width is not 0): false only where no dialect's class of `e` is one, from
// its form alone (an operation's float, an AVG's, a column's is none). A
// look at the top of `e` that spares the walk where most operands are asked
// of a float's width (a division's).
bool may_show_float_width(const Expr& e, SourceText source);

// Whether the number `e` read in `dialect`'s engine is finite where the
// text shows it, so that its text in every engine starts with a digit, a
// sign or a point: an integer, or a literal under casts and signs whose
// double is finite (a string's, whose leading number a cast reads: sqlite's
// CAST('2.5' AS NUMERIC)); not 1e999, sqlite's Inf, which duckdb writes as
// 'inf'.
bool finite_number_shown(Dialect dialect, const Expr& e, SourceText source);

// Whether the operation `e`, +, - or * of two integer literals (under
// signs), is past a 4-byte integer's range and within 62 bits: its value in
// an engine of 64-bit literals (sqlite's 1500000000 * 2), an overflow in one
// of 4-byte literals (postgres, duckdb).
bool literal_operation_past_32_bits(const Expr::BinaryOp& e, SourceText source);

// Whether the operation `e` (+, - or * of integer literals, under signs),
// one of whose literals is past 64 bits, gives the source engine's exact
// value in a target whose engine reads such a literal as a float (sqlite:
// its arithmetic in 64-bit integers, and in floats past them): -1 -
// 170141183460469231731687303715884105727 is -2^127 in both. False for
// another form, or where the target's engine reads such literals exactly.
bool wide_constant_exact_in_target(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText text);

}  // namespace korvel
