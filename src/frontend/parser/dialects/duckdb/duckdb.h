// The duckdb grammar's own routines, named in its table (table.cpp) and
// referenced from nowhere else.
#pragma once
#include <cstdint>
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/fwd.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/dispatch.h"
#include "syntax/ast/expr.h"
#include "syntax/dialect/precedence.h"

namespace korvel {

// the statement families' types named below
struct AlterTableAction; struct ColumnDef; struct ForeignKeyRef; struct InsertSource; struct SetParameterValue;
struct TableConstraintDef; struct Upsert;

// ---- statements (statements.cpp) ------------------------------------------------
extern const StatementRules DUCKDB_STATEMENT_RULES;
// The words right after CREATE, which the CREATE record (table.cpp) names.
extern const ObjectRules DUCKDB_CREATE_RULES;

// ---- expressions ------------------------------------------------------------------
// The routines of the precedence loop's record (table.cpp) and its levels
// (expr.cpp): IN, BETWEEN, LIKE, ILIKE, GLOB and SIMILAR TO on a level of
// their own, between the comparisons and `||`.
inline constexpr uint8_t DUCKDB_RANGE_LEVEL = power::RANGE_LEFT;
// duckdb reads a predicate after an IN (`a IN (b) IN (c)` is (a IN (b)) IN
// (c), `a IN (b) LIKE c` alike) and after IS NULL or IS TRUE (`a IS NULL IS
// NULL`, `a IS NULL IS DISTINCT FROM b`): only BETWEEN and LIKE keep a
// level, and GLOB after NOT as without it (`a NOT GLOB b LIKE c` is refused
// as `a GLOB b LIKE c` is).
inline constexpr ChainLevels DUCKDB_CHAIN_LEVELS{std::nullopt, DUCKDB_RANGE_LEVEL, std::nullopt, true};
Result<PredicateLevel> predicate_level_duckdb(Parser& p, const Token& t);
// IS NULL or IS TRUE, after which duckdb reads fewer forms.
inline bool is_test_duckdb(const Expr& e) {
  return std::holds_alternative<Expr::IsNull>(e.v) || std::holds_alternative<Expr::IsTruth>(e.v);
}
std::optional<OperatorCode> infix_operator_duckdb(const Parser& p, const Token& t);
Result<Expr> parse_infix_tail_duckdb(Parser& p, Expr&& lhs, bool lhs_parenthesized, OperatorCode op,
                                     BindingPower bp);
// Where duckdb's engine ends an operand before a form the powers would
// read on (loop.h's `ends_before`):
// - after IS NULL, IS TRUE, LIKE, BETWEEN, GLOB or a range-level operator,
//   no form of the range level (`b IS NULL LIKE c`, `b LIKE c IN d`);
// - after an IN list or subquery, no form tighter than the comparisons but
//   `::` (`b IN (x) + c`, `b IN (x)[1]`);
// - after IS NULL, IS TRUE or an IN list, no postfix form but `::`
//   (`b IS NULL [1]`, `b IN (x).f`), and after COLLATE no `::` or
//   subscript (`b COLLATE x::INT`), at the top of an arrow's side too;
// - at the top of an arrow's right side, an arrow ends an operand that
//   binds tighter than the symbolic operators, and is read into one of
//   them or a looser one (`a -> b * c -> d` is (a -> b * c) -> d, `a -> b ||
//   c -> d` is a -> ((b || c) -> d), `a -> b IS NULL -> c` alike).
// There such a form is refused, "the end of the comparison", but at the top
// of an arrow's right side, where the arrow's operation takes it in (`a ->
// b IS NULL LIKE c` is (a -> b IS NULL) LIKE c). An ESCAPE after GLOB,
// `~~~`, `!~~` or `!~~*` is refused too: duckdb's parser makes a call of
// three arguments of it, which its engine has no function for and no node
// here holds.
Result<bool> ends_before_operation_duckdb(Parser& p, const Token& t, const Expr& lhs, bool lhs_parenthesized,
                                          uint8_t min_bp);
// The operands after which ends_before_operation_duckdb may end or refuse
// something: operations of the range level, IS NULL, IS TRUE, IN lists and
// subqueries, the NOT of `a NOT GLOB b`, the operators an ESCAPE follows,
// COLLATE.
inline bool may_end_before_duckdb(const Expr& e) {
  return std::holds_alternative<Expr::BinaryOp>(e.v) || std::holds_alternative<Expr::QuantifiedComparison>(e.v) ||
         std::holds_alternative<Expr::QuantifiedList>(e.v) || std::holds_alternative<Expr::Between>(e.v) ||
         std::holds_alternative<Expr::Like>(e.v) || std::holds_alternative<Expr::QuantifiedLike>(e.v) ||
         std::holds_alternative<Expr::UnaryOp>(e.v) || std::holds_alternative<Expr::NamedOperator>(e.v) ||
         std::holds_alternative<Expr::IsNull>(e.v) || std::holds_alternative<Expr::IsTruth>(e.v) ||
         std::holds_alternative<Expr::InList>(e.v) || std::holds_alternative<Expr::InSubquery>(e.v) ||
         std::holds_alternative<Expr::Collate>(e.v);
}
// The tokens a form ends_before_operation_duckdb ends may start at after
// such an operand: an operator, `[`, `.`, `::`, ESCAPE and the keywords that
// start a form of the range level, COLLATE or AT TIME ZONE.
inline bool may_end_at_duckdb(const Token& t) {
  switch (t.kind) {
    case TokenKind::Operator: return true;
    case TokenKind::Punctuation:
      return t.is_punctuation(PunctuationKind::LBracket) || t.is_punctuation(PunctuationKind::Dot) ||
             t.is_punctuation(PunctuationKind::DoubleColon);
    case TokenKind::Keyword:
      switch (t.keyword) {
        case KW_ESCAPE:
        case KW_IN:
        case KW_NOT:
        case KW_BETWEEN:
        case KW_LIKE:
        case KW_ILIKE:
        case KW_SIMILAR:
        case KW_GLOB:
        case KW_COLLATE:
        case KW_AT: return true;
        default: return false;
      }
    default: return false;
  }
}
// The record's routine: most tokens after most operands end nothing, and
// are let through before the call; an arrow at the top of an arrow's right
// side is looked at after any operand.
inline Result<bool> ends_before_duckdb(Parser& p, const Token& t, const Expr& lhs, bool lhs_parenthesized,
                                       uint8_t min_bp) {
  if ((may_end_before_duckdb(lhs) && !lhs_parenthesized && may_end_at_duckdb(t)) ||
      (t.kind == TokenKind::Operator && arrow_ends_arrow_side(p.features(), min_bp))) {
    return ends_before_operation_duckdb(p, t, lhs, lhs_parenthesized, min_bp);
  }
  return false;
}
// duckdb's one postfix operator is `!`: before `*` any other is infix, over
// a star operand no expression holds (`a || * b` is a || *), and so is `!`
// after IS NULL or IS TRUE (`a IS NULL ! * b`); `a ! * b` is (a !) * b.
// After IS NULL, IS TRUE or COLLATE no operator is postfix: one the loop
// would read so is refused (`a IS NULL !`, `a COLLATE x ||`), the
// look-ahead taken here for the loop.
Result<bool> postfix_operator_after_duckdb(Parser& p, const Token& t, const Expr& lhs, bool lhs_parenthesized,
                                           uint8_t min_bp);
// After IS NULL or IS TRUE, an arithmetic or bitwise operator reads its
// right side from the bitwise level up (`a IS NULL + b + c` is (a IS NULL)
// + (b + c), `a IS NULL * b << c` is (a IS NULL) * (b << c)).
uint8_t right_power_after_test_duckdb(const Parser& p, BindingPower bp);
inline uint8_t right_power_after_duckdb(const Parser& p, const Expr& lhs, bool lhs_parenthesized, BindingPower bp) {
  if (lhs_parenthesized || !is_test_duckdb(lhs)) return bp.right;
  return right_power_after_test_duckdb(p, bp);
}
// `a ~~ b` and `a ~~* b` go on with ESCAPE, as LIKE and ILIKE do: the
// operation is then the LIKE of that escape (duckdb reads both alike).
Result<Expr> parse_like_operator_escape_duckdb(Parser& p, Expr&& operation, uint8_t rhs_min_bp);
// After LIKE, ILIKE or SIMILAR TO: one pattern, no quantified pattern list.
Result<Expr> parse_like_tail_duckdb(Parser& p, Expr lhs, bool negated, LikeOperator op);
// GLOB at the token `offset` places ahead: the keyword operator NOT negates.
Result<std::optional<OperatorCode>> peek_negatable_operator_duckdb(Parser& p, uint64_t offset);
// Operands: `[`, `{` and the generic prefix operators besides the core's (primary.cpp).
Result<Primary> parse_primary_duckdb(Parser& p);
Result<Expr> parse_prefix_operator_duckdb(Parser& p, OperatorKind kind);
Result<Expr> parse_word_or_literal_prefix_duckdb(Parser& p, const Token& token);
// A keyword in operand position, with ARRAY [...] / ( query ) and MAP {...} (keyword_forms.cpp).
Result<Expr> parse_keyword_forms_duckdb(Parser& p, const Token& keyword);
// `{key: value, ...}` (collections.cpp).
Result<Expr> parse_struct_literal(Parser& p);
// `[a, b]` or `[element FOR vars IN source IF filter]` (collections.cpp).
Result<Expr> parse_list_literal(Parser& p);
// The postfix forms, with slices that take a step (postfix.cpp).
Result<Expr> parse_postfix_access_duckdb(Parser& p, Expr operand, PostfixForm form);

// ---- queries (select.cpp) -------------------------------------------------------------
Result<List<SelectItem>> parse_select_list_duckdb(Parser& p, const std::optional<SelectDistinct>& quantifier);
Result<SelectItem> parse_select_item_duckdb(Parser& p);
// VALUES rows of one width (dml.cpp); the recursive UNION rule after WITH (with.cpp).
Result<Values> parse_values_duckdb(Parser& p);
Result<std::optional<With>> parse_with_clause_duckdb(Parser& p);

// ---- types (types.cpp) --------------------------------------------------------------
// ENUM ( labels ), then STRUCT, ROW, UNION or MAP before `(`; none otherwise.
Result<std::optional<DataType>> parse_type_name_duckdb(Parser& p, Span start);
// An unsigned integer or a string.
Result<Literal> parse_type_modifier_duckdb(Parser& p);

// ---- DML (dml.cpp) --------------------------------------------------------------------
// The INSERT source and ON CONFLICT, which the INSERT record (table.cpp)
// names; the UPDATE assignment, which the UPDATE and MERGE records name.
Result<InsertSource> parse_insert_source_duckdb(Parser& p);
Result<OptBox<Upsert>> parse_upsert_duckdb(Parser& p);
Result<Statement> parse_delete_duckdb(Parser& p, Span start, std::optional<With> with);
Result<UpdateAssignment> parse_update_assignment_duckdb(Parser& p);

// ---- DDL (ddl.cpp, alter.cpp) ---------------------------------------------------------
// REFERENCES with duckdb's referential actions, which the key records
// (table.cpp) name; the columns and table constraints read those records
// through the table's `column_keys` and `table_keys`.
Result<ForeignKeyRef> parse_references_duckdb(Parser& p);
Result<Statement> parse_create_table_duckdb(Parser& p, Span lead, bool or_replace,
                                            std::optional<TemporarySpelling> temporary, bool unlogged);
Result<ColumnDef> parse_column_def_duckdb(Parser& p, Span start, Ident name);
Result<TableConstraintDef> parse_table_constraint_duckdb(Parser& p);
Result<AlterTableAction> parse_alter_table_action_duckdb(Parser& p);
Result<Statement> parse_alter_statement_duckdb(Parser& p);

// ---- session and utility statements (session.cpp, utility.cpp) ----------------------
Result<SetParameterValue> parse_set_parameter_value_duckdb(Parser& p);
Result<Statement> parse_session_statement_duckdb(Parser& p);
Result<Statement> parse_pragma_duckdb(Parser& p);
Result<Statement> parse_call_duckdb(Parser& p);
Result<Statement> parse_vacuum_duckdb(Parser& p);
Result<Statement> parse_prepare_duckdb(Parser& p);

// An array expression node around `array`, spanning `span`.
inline Expr wrap_array(Parser& p, ArrayExpr array, Span span) {
  return Expr{Expr::Array{box<ArrayExpr>(p.arena(), std::move(array)), Meta{span, p.next_node_id()}}};
}

}  // namespace korvel
