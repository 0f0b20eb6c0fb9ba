// The expression grammar: the precedence loops, operands, operators,
// predicates, literals and constructors.
//
// Every grammar routine reads an expression with `p.g.expr.parse(p, bp)`
// (0 for a whole expression); inside the expression grammar every routine with
// forms is called through the dialect's expression sub-table, `p.g.expr`
// (grammar/expr_forms.h).
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/engine/kept_reading.h"
#include "frontend/parser/engine/trial.h"
#include "frontend/parser/grammar/grammar.h"
#include "syntax/ast/call.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/expr_payloads.h"
#include "syntax/vocab/operator_codes.h"
#include "syntax/ast/query.h"
#include "syntax/ast/types.h"

namespace korvel {

// ---- the loops -------------------------------------------------------------
Result<Expr> parse_expr_lenient(Parser& p, uint8_t min_bp);
Result<Expr> parse_expr_after_operand_lenient(Parser& p, uint8_t min_bp, Primary operand);
// The ANSI-like dialects, with the postfix forms of the dialect's record.
Result<Expr> parse_expr_standard(Parser& p, uint8_t min_bp);
Result<Expr> parse_expr_after_operand_standard(Parser& p, uint8_t min_bp, Primary operand);

// A keyword predicate's binding level, and whether a predicate or comparison
// of that level right before it is refused (the non-associativity rule).
struct PredicateLevel {
  uint8_t level;
  bool non_associative;
};
// Every predicate at one level (the standard dialects; mysql and sqlite, whose
// predicates chain).
template <uint8_t Level, bool NonAssociative>
Result<PredicateLevel> fixed_predicate_level(Parser&, const Token&) {
  return PredicateLevel{Level, NonAssociative};
}

// Where the precedence loops of the dialects differ (expr/loop.h reads the
// record): the bare `x [NOT] IN rhs` before the predicates; the level of each
// keyword predicate, and the levels `comparison_level` gives the IS forms and
// BETWEEN / LIKE / IN for the non-associativity rule; postfix operators
// (`5 !`); OPERATOR(schema.op); bare operators (`a ~ b`, custom ones); and the
// binary operator a token spells, with its right side.
// The levels the non-associativity rule gives the keyword predicates as a
// left operand: the IS forms (IS NULL, IS TRUE, IS NORMALIZED), BETWEEN and
// LIKE, and IN; none for a form after which the dialect reads another
// predicate of its level (duckdb's `a IN (b) IN (c)`).
struct ChainLevels {
  std::optional<uint8_t> is = power::IS_LEFT;
  std::optional<uint8_t> range = power::RANGE_LEFT;
  std::optional<uint8_t> in = power::RANGE_LEFT;
  // a negated keyword operator (`a NOT GLOB b`) at its operator's level
  bool negated_operator = false;
};

struct ExprLoop {
  bool bare_in = false;
  // the right side of the bare IN: one operand with its subscripts (0), or
  // an expression of the operators from this power up (duckdb: `a IN b + c`
  // is a IN (b + c), `a IN b = c` is (a IN b) = c)
  uint8_t bare_in_operand_power = 0;
  Result<PredicateLevel> (*predicate_level)(Parser& p, const Token& t);
  ChainLevels chain_levels = {};
  bool postfix_operators = false;
  // whether the operator at the current token may be a postfix operator
  // after the operand `lhs`, where the dialect's engine reads fewer of them;
  // where not, it is read as an infix operator (duckdb reads `a || *` as
  // `||` over a star, whose right side is then refused); the routine fails
  // where no operator may be postfix there, given the loop's minimum. none:
  // every one the trial finds
  Result<bool> (*postfix_operator_after)(Parser& p, const Token& t, const Expr& lhs, bool lhs_parenthesized,
                                        uint8_t min_bp) = nullptr;
  bool operator_keyword = false;
  bool bare_operators = false;
  // an operator whose right side holds more than `~`'s operand binds on the
  // level of `||` when a `~` follows it (duckdb: `a + b * ~ c` is
  // (a + b) * (~c), `1 - ~ 0 >> 1` is 1 - ((~0) >> 1))
  bool lowered_before_tilde = false;
  // what a bare operator's operation goes on with, where the dialect reads
  // more after one (duckdb's `a ~~ b ESCAPE c`); none: nothing
  Result<Expr> (*after_bare_operator)(Parser& p, Expr&& operation, uint8_t rhs_min_bp) = nullptr;
  std::optional<OperatorCode> (*infix_operator)(const Parser& p, const Token& t);
  Result<Expr> (*infix_tail)(Parser& p, Expr&& lhs, bool lhs_parenthesized, OperatorCode op, BindingPower bp);
  // whether the operand `lhs` ends before the current token `t`, which the
  // powers alone would read on, where the dialect's engine reads no form
  // there after such an operand (duckdb: after `b IS NULL` no LIKE, after
  // `b IN (x)` no `+`); the routine fails where nothing may end there.
  // none: the powers decide alone
  Result<bool> (*ends_before)(Parser& p, const Token& t, const Expr& lhs, bool lhs_parenthesized,
                              uint8_t min_bp) = nullptr;
  // the power an operator's right side is read at after the operand `lhs`,
  // where the dialect's engine reads it otherwise than the operator's pair
  // says (duckdb: `a IS NULL + b + c` is (a IS NULL) + (b + c)); none: the
  // pair's
  uint8_t (*right_power_after)(const Parser& p, const Expr& lhs, bool lhs_parenthesized, BindingPower bp) = nullptr;
  // the tightest power an operand may start with NOT at, where the dialect's
  // engine reads no NOT as the operand of a tighter operator or of a prefix
  // operator (duckdb: `a = NOT b` reads, `a + NOT b`, `a LIKE NOT b` and
  // `- NOT b` do not, `a + NOT EXISTS (...)` does); none: every power
  uint8_t not_operand_power = UINT8_MAX;
};

// Fails where the current token is NOT that starts an operand (NOT EXISTS,
// a primary of its own, aside): for an operand the dialect's engine reads
// no NOT in (ExprLoop::not_operand_power, PredicateForms).
Result<void> refuse_not_operand(Parser& p);

// The dialect's loop with `restrict_and_or` and `in_select_item` cleared for
// its run (an operand closed by its own delimiter).
Result<Expr> parse_expr_unrestricted(Parser& p, uint8_t min_bp);
// One primary with `restrict_and_or` cleared, without the parenthesised flag.
Result<Expr> parse_primary_unrestricted(Parser& p);
// The primary a loop's operand starts with: `p.g.expr.primary`, or the
// reading a postfix-operator trial kept at this token (expr/symbolic.cpp).
Result<Primary> kept_operand_primary(Parser& p);
inline Result<Primary> parse_operand_primary(Parser& p) {
  if (Trial::kept_operand_here(p)) [[unlikely]] {
    return kept_operand_primary(p);
  }
  return p.g.expr.primary(p);
}
// A primary read directly inside another primary (not through a loop, which
// holds its own level): holds a recursion level for its run, so a primary
// that contains itself this way is bounded like any other nesting.
Result<Primary> parse_nested_primary(Parser& p);
// `base.*` right after the `*` was consumed.
Result<Expr> finish_field_selection(Parser& p, Expr base);

// Whether `IN` (at `in_offset`) is the ordinary IN predicate, which needs its
// parenthesis, rather than the bare `x IN rhs` form.
Result<bool> peek_is_ordinary_in(Parser& p, uint64_t in_offset);

// ---- operators ---------------------------------------------------------------
// An Operator token's binary operator under a dialect record, or none.
std::optional<OperatorCode> punctuation_operator(OperatorKind kind, const DialectFeatures& features);
// DIV, MOD, REGEXP, RLIKE or XOR at the token `offset` places ahead, or none.
Result<std::optional<OperatorCode>> peek_keyword_operator(Parser& p, uint64_t offset);
// The level of an expression for the non-associativity rule: the operator's
// left power when its entry is non-associative; the level `levels` gives an
// IS predicate, a BETWEEN or LIKE, an IN; and a bare named operator's where
// the record binds it at a non-associative row; none otherwise.
std::optional<uint8_t> comparison_level(const Parser& p, const Expr& e, const ChainLevels& levels);
// The binding of the bare operator token `t`: its row's where the record
// names its text, else the symbolic level's.
BindingPower bare_operator_binding(const Parser& p, const Token& t);
// The lenient right side of a binary operator (shared with postgres); the
// operator token is current.
Result<Expr> parse_infix_tail_lenient(Parser& p, Expr&& lhs, bool lhs_parenthesized, OperatorCode op,
                                      BindingPower bp);
// The standard dialects' right side (quantified forms after comparisons only).
Result<Expr> parse_infix_tail_standard(Parser& p, Expr&& lhs, bool lhs_parenthesized, OperatorCode op,
                                       BindingPower entry);
// OPERATOR ( [schema .] op ) right — OPERATOR current, `(` next.
Result<Expr> parse_operator_keyword_form(Parser& p, Expr lhs);
// The operator inside OPERATOR(...): a run of Operator tokens, as a symbol.
Result<Symbol> parse_qualified_operator(Parser& p);
Result<std::optional<ComparisonQuantifier>> eat_comparison_quantifier(Parser& p);

// ---- keyword predicates -------------------------------------------------------
// Whether a keyword predicate of the dialect's record (`p.g.expr.predicates`)
// starts at the current token; consumes nothing.
Result<bool> peek_predicate_keyword(Parser& p);
// The keyword predicate the look-ahead found, read as the dialect's record
// says; the loop has checked its level.
Result<Expr> parse_predicate_tail(Parser& p, Expr&& lhs, bool lhs_parenthesized);
// After LIKE / ILIKE / SIMILAR TO: lenient (with LIKE ANY (...)) and postgres.
Result<Expr> parse_like_tail_lenient(Parser& p, Expr lhs, bool negated, LikeOperator op);
// The standard dialects', mysql's and sqlite's: always Like.
Result<Expr> parse_like_tail_standard(Parser& p, Expr lhs, bool negated, LikeOperator op);
struct NormalizedForm {
  bool present;  // NORMALIZED was read
  std::optional<NormalForm> form;
};
Result<NormalizedForm> parse_normal_form_normalized(Parser& p);

// ---- postfix forms ------------------------------------------------------------------
// The postfix form of the dialect's record (`p.g.expr.postfix`) at `t` while
// `min_bp` admits it, or none. A restricted operand ends before AT TIME ZONE:
// the loop checks that.
Result<std::optional<PostfixForm>> peek_postfix_form(Parser& p, const Token& t, uint8_t min_bp);
// That form applied to `lhs` through the dialect's postfix-access routine; a
// bare CASE refuses a subscript where the record says so.
Result<Expr> parse_postfix_form(Parser& p, Expr lhs, bool lhs_parenthesized, PostfixForm form);

// ---- symbolic operators ----------------------------------------------------------
// An operator token of the postfix class (`!`, `||`, `&`, a custom one, ...):
// the only tokens peek_postfix_symbolic_operator takes. Inline: the
// expression loop asks it of every token after an operand.
inline bool is_postfix_candidate(OperatorKind k) {
  switch (k) {
    case OperatorKind::Concat:
    case OperatorKind::AmpAmp:
    case OperatorKind::Bang:
    case OperatorKind::Pipe:
    case OperatorKind::Amp:
    case OperatorKind::CaretAt:
    case OperatorKind::Tilde:
    case OperatorKind::ShiftLeft:
    case OperatorKind::ShiftRight:
    case OperatorKind::Custom: return true;
    default: return k == operator_token::AtGt || k == operator_token::LtAt;
  }
}
// A postfix operator (`5 !`) at the current token: with min_bp <= 45, an
// operator of the postfix class not followed by an operand start, after
// which a trial parse of one primary fails.
// `no_not_operand`: NOT starts no operand of the operator
// (ExprLoop::not_operand_power), so a `!` before a form of NOT that goes on
// after an operand is postfix: duckdb's `a ! NOT NULL` is (a !) IS NOT NULL.
Result<bool> peek_postfix_symbolic_operator(Parser& p, uint8_t min_bp, bool no_not_operand = false);
Result<Expr> parse_postfix_symbolic_tail(Parser& p, Expr operand);
// `&&`, `!`, `~` or a custom operator at the current token (duckdb, postgres).
Result<bool> peek_bare_infix_operator(Parser& p);
Result<Expr> parse_bare_infix_tail(Parser& p, Expr lhs, uint8_t rhs_min_bp);
// `( query )` after EXISTS or ARRAY (duckdb, postgres), with the caller's phrases.
Result<Query> parse_parenthesized_subquery(Parser& p, ExpectedText open_expected,
                                           ExpectedText close_expected);

// ---- primaries ---------------------------------------------------------------------
Result<Primary> parse_primary(Parser& p);
Result<Expr> parse_prefix_operator_lenient(Parser& p, OperatorKind kind);
// `+` and `-` only (the standard dialects).
Result<Expr> parse_prefix_operator_standard(Parser& p, OperatorKind kind);
// `+`, `-` and `~` (mysql, sqlite).
Result<Expr> parse_prefix_operator_signs_and_tilde(Parser& p, OperatorKind kind);
// Signs, `~` and every other symbolic operator as a generic prefix operator
// over an operand at the prefix operators' level (postgres, duckdb).
Result<Expr> parse_prefix_operator_postgres_like(Parser& p, OperatorKind kind);
// The operator token at hand as a generic prefix operator.
Result<Expr> parse_operator_run_prefix(Parser& p);
// Its operand at the power the renderer reads too (prefix_operand_power,
// dialect/binding.h): NOT 30, signs and PRIOR at the prefix row's left
// power, `~` at its right.
Result<Expr> parse_unary(Parser& p, UnaryOperator op);
// With the row constructor `(a, b)` (lenient, duckdb, postgres) or without.
Result<Primary> parse_grouped_lenient(Parser& p);
Result<Primary> parse_grouped_standard(Parser& p);
// `*` current: the next token is COLUMNS and `(` follows it.
Result<bool> peek_star_columns(Parser& p);
// At a `(` that may open a query operand: the query with the caller's `)`
// consumed, or none (the caller rewinds).
Result<std::optional<Query>> try_parenthesized_query(Parser& p);
// The same, with a query that gave up remembered under the trial `kind`
// (query/query.h) and skipped, with the ids it took, when met again; the
// position is back at the `(` when none is returned.
Result<std::optional<Query>> try_remembered_parenthesized_query(Parser& p, TrialKind kind);

// ---- words, names, parameters and literals --------------------------------------------
// The words outside the vocabulary that open forms of their own where a word
// starts an operand (named here so that the spelled-word check sees them).
inline constexpr SpelledWord SUBSTR_WORD = "substr";
inline constexpr SpelledWord TRY_CAST_WORD = "try_cast";
inline constexpr SpelledWord STRUCT_WORD = "struct";
inline constexpr SpelledWord LAMBDA_WORD = "lambda";
Result<Expr> parse_word_or_literal_prefix_lenient(Parser& p, const Token& token);
// No word special cases (SUBSTR, TRY_CAST, STRUCT, LAMBDA).
Result<Expr> parse_word_or_literal_prefix_standard(Parser& p, const Token& token);
Result<Expr> parse_name_or_call(Parser& p, const Token& token);
// A typed string (`DATE '2024-01-01'`, `pg_catalog.int4 '1'`) at the
// current word, read, or nothing (the position kept). The token after the
// word is asked inline: most words are followed by no string, dot or
// keyword, and are names at once.
Result<std::optional<Expr>> peek_typed_string_after(Parser& p, const Token& next);
[[gnu::always_inline]] inline Result<std::optional<Expr>> peek_typed_string_start(Parser& p) {
  const Token next = TRY(p.peek_nth(1));
  if (next.kind != TokenKind::String && next.kind != TokenKind::Keyword &&
      !next.is_punctuation(PunctuationKind::Dot)) [[likely]]
    return std::optional<Expr>{};
  return peek_typed_string_after(p, next);
}
Result<std::optional<Expr>> parse_typed_string(Parser& p, const LookAhead& back_to, Span first_span);
Result<Expr> parse_variable(Parser& p, Span span);
// The current Parameter token: `?`, `?N`, `$N`, or `:name`, `@name`, `$name`.
Result<Expr> parse_parameter(Parser& p, const Token& t);
Result<Expr> parse_literal_keyword(Parser& p, LiteralKind kind);
const KeywordSet& reserved_function_names();
const KeywordSet& reserved_column_names();

LiteralKind literal_text_kind(std::string_view text, bool float_as_decimal);
Result<Expr> parse_escaped_string(Parser& p, Span span);
Result<Span> concat_adjacent_strings(Parser& p, Span span, std::string_view text);
Result<Expr> parse_constant_value(Parser& p);

// ---- constructors ---------------------------------------------------------------------
Result<Expr> parse_row(Parser& p, const Token& token);
Result<Expr> parse_keyword_lambda(Parser& p, Span span);
Result<Expr> parse_struct_constructor(Parser& p, const Token& token);
Result<StructConstructorField> parse_struct_constructor_field(Parser& p);
Result<StructConstructorArg> parse_struct_constructor_arg(Parser& p);

}  // namespace korvel
