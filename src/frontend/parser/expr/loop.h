// The precedence loop every dialect's `parse_expr` is: one operand, then
// every form after it that binds at least as tightly as the caller's minimum
// — the bare IN form, a keyword predicate, a postfix form, a postfix
// operator, OPERATOR(...) or a bare operator, and a binary operator — in that
// order. A dialect's loop is this template over its constant `ExprLoop`
// record (expr.h); the predicates and postfix forms themselves are read as
// the dialect's `PredicateForms` and `PostfixForms` say. Operator chains are
// built by the loop, not by recursion: `1 + 1 + ...` nests one call deep per
// operator level, whatever its length. Each record's loop is made inline in
// the one function that names it, so the record's constants and routines are
// folded into it.
#pragma once
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/support.h"

namespace korvel {

namespace expr_loop {

// Only a keyword, an operator token, `::`, `[`, `:` or `.` continues an
// operand; a comma, a closing parenthesis or the end of input ends it
// without the checks.
inline bool continues_operand(const Token& t) {
  switch (t.kind) {
    case TokenKind::Keyword:
    case TokenKind::Operator: return true;
    case TokenKind::Punctuation:
      return t.is_punctuation(PunctuationKind::DoubleColon) || t.is_punctuation(PunctuationKind::Dot) ||
             t.is_punctuation(PunctuationKind::LBracket) || t.is_punctuation(PunctuationKind::Colon);
    default: return false;
  }
}

// The keywords that open the bare IN form, a predicate, a postfix form or
// OPERATOR(...); after any other keyword only a binary operator can follow.
inline bool keyword_opens_tail(KeywordId kw) {
  switch (kw) {
    case KW_IN:
    case KW_NOT:
    case KW_IS:
    case KW_BETWEEN:
    case KW_ISNULL:
    case KW_NOTNULL:
    case KW_OVERLAPS:
    case KW_LIKE:
    case KW_ILIKE:
    case KW_SIMILAR:
    case KW_COLLATE:
    case KW_AT:
    case KW_OPERATOR: return true;
    default: return false;
  }
}

// `x [NOT] IN rhs` without parentheses, at NOT or IN: one operand, which
// takes the subscripts of the dialect's postfix forms, or the expression
// from `operand_power` up where that is not 0.
Result<Expr> parse_bare_in(Parser& p, Expr lhs, bool negated, uint8_t operand_power);

}  // namespace expr_loop

// The loop after its operand `lhs`.
template <const ExprLoop& L>
[[gnu::always_inline]] inline Result<Expr> parse_expr_after_operand_with(Parser& p, uint8_t min_bp, Expr lhs,
                                                                         bool lhs_parenthesized) {
  using namespace expr_support;
  PieceReader* pieces = nullptr;  // the link reader, once this loop's chain took it
  for (;;) {
    Token t = TRY(p.peek());
    if (!expr_loop::continues_operand(t)) break;
    if (L.ends_before != nullptr) {
      if (TRY(L.ends_before(p, t, lhs, lhs_parenthesized, min_bp))) break;
    }
    if (t.kind != TokenKind::Keyword || expr_loop::keyword_opens_tail(t.keyword)) {
      // The bare IN form; a restricted operand ends before it.
      if constexpr (L.bare_in) {
        if (t.is_keyword(KW_IN) || (t.is_keyword(KW_NOT) && TRY(p.peek_nth(1)).is_keyword(KW_IN))) {
          const bool negated = t.is_keyword(KW_NOT);
          if (!TRY(peek_is_ordinary_in(p, negated ? 1 : 0))) {
            if (!binds_into(min_bp, power::RANGE_LEFT) || p.restrict_and_or) break;
            lhs = TRY(expr_loop::parse_bare_in(p, std::move(lhs), negated, L.bare_in_operand_power));
            lhs_parenthesized = false;
            continue;
          }
        }
      }

      // Keyword predicates; a restricted operand takes IS [NOT] DISTINCT FROM only.
      if (t.kind == TokenKind::Keyword && TRY(peek_predicate_keyword(p))) {
        if (p.restrict_and_or && !(t.is_keyword(KW_IS) && TRY(is_distinct_predicate(p)))) break;
        const PredicateLevel at = TRY(L.predicate_level(p, t));
        if (!binds_into(min_bp, at.level)) break;
        if (at.non_associative && !lhs_parenthesized &&
            comparison_level(p, lhs, L.chain_levels) == std::optional<uint8_t>(at.level)) {
          return Fail(p.error_expected(expect::END_OF_COMPARISON));
        }
        lhs = TRY(parse_predicate_tail(p, std::move(lhs), lhs_parenthesized));
        lhs_parenthesized = false;
        continue;
      }

      // Postfix forms; a restricted operand ends before AT TIME ZONE.
      if (std::optional<PostfixForm> form = TRY(peek_postfix_form(p, t, min_bp))) {
        if (*form == PostfixForm::AtTimeZone && p.restrict_and_or) break;
        lhs = TRY(parse_postfix_form(p, std::move(lhs), lhs_parenthesized, *form));
        lhs_parenthesized = false;
        continue;
      }
      // (only an operator of the postfix class is one: no other token asks
      // the dialect's hook, which looks a token ahead)
      if constexpr (L.postfix_operators) {
        if (t.kind == TokenKind::Operator && is_postfix_candidate(t.operator_kind())) {
          bool allowed = true;
          if (L.postfix_operator_after != nullptr)
            allowed = TRY(L.postfix_operator_after(p, t, lhs, lhs_parenthesized, min_bp));
          if (allowed && TRY(peek_postfix_symbolic_operator(p, min_bp, L.not_operand_power != UINT8_MAX))) {
            lhs = TRY(parse_postfix_symbolic_tail(p, std::move(lhs)));
            lhs_parenthesized = false;
            continue;
          }
        }
      }

      // OPERATOR(schema.op) and the bare operators, at the symbolic level.
      if constexpr (L.operator_keyword) {
        if (t.is_keyword(KW_OPERATOR) && TRY(p.peek_nth(1)).is_punctuation(PunctuationKind::LParen)) {
          if (!binds_into(min_bp, power::SYMBOLIC_LEFT)) break;
          lhs = TRY(parse_operator_keyword_form(p, std::move(lhs)));
          lhs_parenthesized = false;
          continue;
        }
      }
      if constexpr (L.bare_operators) {
        if (TRY(peek_bare_infix_operator(p))) {
          BindingPower bp = bare_operator_binding(p, t);
          if constexpr (L.lowered_before_tilde) bp = TRY(binding_before_tilde(p, bp));
          if (!binds_into(min_bp, bp.left)) break;
          if (L.right_power_after != nullptr) bp.right = L.right_power_after(p, lhs, lhs_parenthesized, bp);
          if (bp.assoc == Assoc::None && !lhs_parenthesized &&
              comparison_level(p, lhs, L.chain_levels) == std::optional<uint8_t>(bp.left)) {
            return Fail(p.error_expected(expect::END_OF_COMPARISON));
          }
          lhs = TRY(parse_bare_infix_tail(p, std::move(lhs), bp.right));
          if (L.after_bare_operator != nullptr) lhs = TRY(L.after_bare_operator(p, std::move(lhs), bp.right));
          lhs_parenthesized = false;
          continue;
        }
      }
    }

    // Binary operators.
    std::optional<OperatorCode> op = L.infix_operator(p, t);
    if (!op) break;
    std::optional<BindingPower> bp = infix_binding(p, *op, min_bp);
    if (!bp) break;
    if constexpr (L.lowered_before_tilde) {
      bp = TRY(binding_before_tilde(p, *bp));
      if (!binds_into(min_bp, bp->left)) break;
    }
    if (L.right_power_after != nullptr) bp->right = L.right_power_after(p, lhs, lhs_parenthesized, *bp);
    if (pieces != nullptr || p.link_reader != nullptr) [[unlikely]] {
      lhs = TRY(read_chain_link(p, pieces, L.infix_tail, std::move(lhs), lhs_parenthesized, *op, *bp));
    } else {
      lhs = TRY(L.infix_tail(p, std::move(lhs), lhs_parenthesized, *op, *bp));
    }
    lhs_parenthesized = false;
  }
  return lhs;
}

template <const ExprLoop& L>
[[gnu::always_inline]] inline Result<Expr> parse_expr_with(Parser& p, uint8_t min_bp) {
  auto level = TRY(p.enter_recursion(TRY(p.current_span())));
  if constexpr (L.not_operand_power != UINT8_MAX) {
    if (min_bp > L.not_operand_power) [[unlikely]] TRY_VOID(refuse_not_operand(p));
  }
  Primary primary = TRY(parse_operand_primary(p));
  return parse_expr_after_operand_with<L>(p, min_bp, std::move(primary.expr), primary.parenthesized);
}

// The level of a keyword predicate in the lenient loop (expr/core.cpp).
Result<PredicateLevel> predicate_level_lenient(Parser& p, const Token& t);

// The loops the dialect loops start from: the lenient one, with the bare IN
// form, every keyword predicate at its own level, postfix operators,
// OPERATOR(...) and the keyword operators (expr/core.cpp); and the ANSI-like
// dialects' reduced one, every keyword predicate at the comparison level
// (expr/standard.cpp).
inline constexpr ExprLoop LENIENT_LOOP{
    .bare_in = true,
    .predicate_level = &predicate_level_lenient,
    .postfix_operators = true,
    .operator_keyword = true,
    .infix_operator = &expr_support::infix_operator_of,
    .infix_tail = &parse_infix_tail_lenient,
};
// Every keyword predicate at the comparisons' level, for the
// non-associativity rule (the ANSI-like dialects).
inline constexpr ChainLevels COMPARISON_CHAIN_LEVELS{
    .is = power::COMPARE_LEFT,
    .range = power::COMPARE_LEFT,
    .in = power::COMPARE_LEFT,
};
inline constexpr ExprLoop STANDARD_LOOP{
    .predicate_level = &fixed_predicate_level<power::COMPARE_LEFT, true>,
    .chain_levels = COMPARISON_CHAIN_LEVELS,
    .infix_operator = &expr_support::logical_or_mapped_operator,
    .infix_tail = &parse_infix_tail_standard,
};

// The two entries of the loop over a dialect's record, as its table names
// them (`g.expr.parse = &parse_expr_of<LOOP>`); each table instantiates its
// own loop once.
template <const ExprLoop& L>
Result<Expr> parse_expr_of(Parser& p, uint8_t min_bp) {
  return parse_expr_with<L>(p, min_bp);
}
template <const ExprLoop& L>
Result<Expr> parse_expr_after_operand_of(Parser& p, uint8_t min_bp, Primary operand) {
  return parse_expr_after_operand_with<L>(p, min_bp, std::move(operand.expr), operand.parenthesized);
}

// The two entries of the loop over one such record.
#define KORVEL_EXPR_LOOP_ENTRIES(suffix, record)                                                   \
  Result<Expr> parse_expr_##suffix(Parser& p, uint8_t min_bp) { return parse_expr_with<record>(p, min_bp); } \
  Result<Expr> parse_expr_after_operand_##suffix(Parser& p, uint8_t min_bp, Primary operand) {      \
    return parse_expr_after_operand_with<record>(p, min_bp, std::move(operand.expr), operand.parenthesized); \
  }

}  // namespace korvel
