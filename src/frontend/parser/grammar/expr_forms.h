// The expression sub-table of a dialect's grammar: the precedence loop and
// the expression routines that have several dialect forms.
#pragma once
#include <cstdint>
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/call.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/expr_payloads.h"

namespace korvel {

// The postfix forms a loop hands to the postfix-access routine.
enum class PostfixForm : uint8_t { Cast, Subscript, Path, Collate, AtTimeZone, Member, Star };

// An operand and whether it was one parenthesised expression, which exempts
// it from the non-associativity rule for the first operator after it.
struct Primary {
  Expr expr;
  // 0 or 1 in a whole word rather than a bool: a Primary is copied eight
  // bytes at a time right after it is made, and that copy would wait for a
  // one-byte store to drain.
  uint64_t parenthesized;
};

// Where the keyword predicates after an operand (IS ..., ISNULL / NOTNULL,
// [NOT] BETWEEN, the LIKE operators, OVERLAPS, NOT before a keyword operator,
// [NOT] IN) differ between dialects. One look-ahead and one tail read them
// for every precedence loop (expr/predicates.cpp).
struct PredicateForms {
  bool overlaps;       // `(a, b) OVERLAPS (c, d)`
  bool postfix_null;   // `x ISNULL`, `x NOTNULL`
  bool not_null;       // `x NOT NULL`
  bool ilike_similar;  // ILIKE and SIMILAR TO beside LIKE
  // The keyword operator at the token `offset` places ahead that NOT may
  // negate (`x NOT REGEXP y`), or none; nullptr: NOT negates none.
  Result<std::optional<OperatorCode>> (*negatable_operator)(Parser&, uint64_t offset);
  bool is_truth_values;  // IS [NOT] TRUE / FALSE / UNKNOWN
  bool is_extended;      // IS [NOT] JSON / DOCUMENT / NORMALIZED
  bool is_null_only;     // NULL is required where others read `IS [NOT] expr`
  // `IS [NOT] NULL` before an operator that binds tighter than IS is
  // `IS [NOT] expr` of an operand that starts with NULL: sqlite's `x IS
  // NULL < 2` is x IS (NULL < 2)
  bool null_starts_operand;
  uint8_t distinct_operand;  // the minimum of IS [NOT] DISTINCT FROM's operand
  // NOT starts no operand of IS [NOT] DISTINCT FROM, NOT EXISTS aside, though
  // the operand's minimum admits NOT elsewhere (duckdb: `a = NOT b` reads,
  // `a IS DISTINCT FROM NOT b` does not)
  bool distinct_operand_no_not;
  uint8_t between_operand;   // the minimum of BETWEEN's bounds
  bool between_symmetric;    // BETWEEN [SYMMETRIC | ASYMMETRIC]
  // The spans of IS DISTINCT FROM and BETWEEN end at the last token read
  // rather than at the last operand's span.
  bool span_to_last_token;
  bool in_empty_list;      // `x IN ()`
  bool in_trailing_comma;  // `x IN (a, b,)`
};

// The postfix forms a dialect's precedence loop takes after an operand, each
// while the loop's minimum is at most its binding power. One look-ahead reads
// them for every loop (expr/postfix.cpp).
struct PostfixForms {
  bool cast;          // `x::type`
  bool subscript;     // `x[i]`
  bool case_subscript_needs_parens;  // a bare CASE takes no subscript
  bool colon_path;    // `x:key`
  bool collate;       // `x COLLATE name`
  bool at_time_zone;  // `x AT TIME ZONE zone`
  bool member;        // `x.name`
  bool member_star;   // `x.*`
};

// The expression forms of a dialect.
struct ExprForms {
  // The dialect's precedence loop: every grammar routine reads an expression
  // with it (`p.g.expr.parse(p, 0)` for a whole expression).
  Result<Expr> (*parse)(Parser&, uint8_t min_bp);
  // The same loop after an operand read already (a call of a chain that
  // is read by a loop, expr/call.cpp); always set beside `parse`.
  Result<Expr> (*parse_after_operand)(Parser&, uint8_t min_bp, Primary operand);
  // Reads a `(` as `grouped`, whatever else it reads: a group whose first
  // token is `(` reads that inner group as its operand itself
  // (expr/primary.cpp).
  Result<Primary> (*primary)(Parser&);
  // The current Keyword token, not consumed.
  Result<Expr> (*keyword_expr)(Parser&, const Token& keyword);
  // The current Word, Number, String, QuotedIdent, Parameter, PositionalColumn or Variable token.
  Result<Expr> (*word_or_literal_prefix)(Parser&, const Token& token);
  // The current Operator token of that kind, not consumed.
  Result<Expr> (*prefix_operator)(Parser&, OperatorKind kind);
  // The current operator token (or NOT / PRIOR), not consumed.
  Result<Expr> (*unary)(Parser&, UnaryOperator op);
  // The current `(`.
  Result<Primary> (*grouped)(Parser&);
  // The left operand and the form, its first token current.
  Result<Expr> (*postfix_access)(Parser&, Expr operand, PostfixForm form);
  // The name already read, `(` current; `start` is the span the call's span starts from.
  Result<FunctionCall> (*function_call)(Parser&, ObjectName name, Span start);
  // After LIKE, ILIKE or SIMILAR TO.
  Result<Expr> (*like_tail)(Parser&, Expr lhs, bool negated, LikeOperator op);
  // The current string token with its span.
  Result<Expr> (*escaped_string)(Parser&, Span span);
  // DATE, TIME, TIMESTAMP or INTERVAL current: the literal's kind, or none (cursor back at the keyword).
  Result<std::optional<LiteralKind>> (*try_temporal_literal)(Parser&, KeywordId keyword);
  // The word TRY_CAST, `(` next.
  Result<Expr> (*try_cast)(Parser&, const Token& word);
  // The word SUBSTR, `(` next.
  Result<Expr> (*substr)(Parser&, const Token& word);
  // After a `*` (Unpack) or at COLUMNS: the COLUMNS(...) form.
  Result<Expr> (*columns_call)(Parser&, ColumnsExprKind spelling, Span start);
  // After IS [NOT], the word JSON / DOCUMENT current.
  Result<Expr> (*is_json_tail)(Parser&, Expr lhs, bool negated);
  Result<Expr> (*finish_is_document)(Parser&, Expr lhs, bool negated);
  PredicateForms predicates;
  PostfixForms postfix;
};

}  // namespace korvel
