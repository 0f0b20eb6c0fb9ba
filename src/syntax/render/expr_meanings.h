// The printer's parts of the meaning rows written where an expression is
// (facts/meanings.h), declared from the lists: the expression printer
// (render/expr.cpp) asks them, render/expr_meanings.cpp defines them.
#pragma once
#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>

#include "syntax/ast/query_types.h"
#include "syntax/render/branch_forms.h"
#include "syntax/render/context.h"
#include "syntax/render/expr_operators.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/meanings.h"
#include "syntax/render/nodes.h"

namespace korvel {

// The printer's parts of each expression meaning row (facts/meanings.h):
// whether the row applies to a node of its kind, and the node written so.
struct ExpressionMeaningWhen {
#define KORVEL_EXPRESSION_MEANING_WHEN_(name, node, ...) \
  static bool name(const Expr::node& e, const RenderContext& ctx);
  KORVEL_EXPRESSION_MEANINGS(KORVEL_EXPRESSION_MEANING_WHEN_)
#undef KORVEL_EXPRESSION_MEANING_WHEN_
};
// (ConcatAsPipes is asked of every call: the target's fact inline, as few
// targets lack the call, the call's form after it, expr_meanings.cpp)
bool concat_written_as_pipes(const FunctionCall& call, const RenderContext& ctx);
inline bool ExpressionMeaningWhen::ConcatAsPipes(const Expr::Function& e, const RenderContext& ctx) {
  return target_arithmetic_facts(ctx.options.dialect).concat_call == ConcatCall::None &&
         concat_written_as_pipes(*e.call, ctx);
}
// (ConcatBooleanText likewise: the two engines' texts of a boolean inline,
// as few pairs of them differ, the call's form after them)
bool concat_writes_boolean_otherwise(const TargetArithmeticFacts& source, const TargetArithmeticFacts& target);
bool concat_of_shown_boolean(const FunctionCall& call, const RenderContext& ctx);
inline bool ExpressionMeaningWhen::ConcatBooleanText(const Expr::Function& e, const RenderContext& ctx) {
  const TargetArithmeticFacts& source = target_arithmetic_facts(*ctx.options.source);
  return (source.concat_writes_boolean_letters || source.boolean_text == BooleanText::Word) &&
         concat_writes_boolean_otherwise(source, target_arithmetic_facts(ctx.options.dialect)) &&
         concat_of_shown_boolean(*e.call, ctx);
}
// (TakenTextBranch and TakenTextArgument likewise: the engines' facts
// inline, as most pairs of them give the branches one type alike, the
// form's branches after them, expr_meanings.cpp)
inline bool taken_text_engines(const RenderContext& ctx) {
  return target_arithmetic_facts(*ctx.options.source).branches_keep_their_class &&
         !target_arithmetic_facts(ctx.options.dialect).branches_keep_their_class;
}
bool case_of_taken_text(const CaseExpr& c, const RenderContext& ctx);
bool coalesce_of_taken_text(const FunctionCall& call, const RenderContext& ctx);
inline bool ExpressionMeaningWhen::TakenTextBranch(const Expr::Case& e, const RenderContext& ctx) {
  return taken_text_engines(ctx) && case_of_taken_text(*e.case_, ctx);
}
inline bool ExpressionMeaningWhen::TakenTextArgument(const Expr::Function& e, const RenderContext& ctx) {
  return taken_text_engines(ctx) && coalesce_of_taken_text(*e.call, ctx);
}
// (BooleanAggregateAsInteger likewise: the target's fact inline, as most
// targets aggregate booleans, the call's form after it)
// (and AVG of the truth value of a source whose booleans are its integers,
// for a target whose arithmetic takes no boolean: AVG(1 < 2) is 1 there)
bool boolean_aggregate(const FunctionCall& call, const RenderContext& ctx);
bool boolean_average(const FunctionCall& call, const RenderContext& ctx);
inline bool ExpressionMeaningWhen::BooleanAggregateAsInteger(const Expr::Function& e, const RenderContext& ctx) {
  const TargetArithmeticFacts& t = target_arithmetic_facts(ctx.options.dialect);
  return (t.aggregates_no_booleans && boolean_aggregate(*e.call, ctx)) ||
         (t.arithmetic_of_no_boolean && boolean_average(*e.call, ctx));
}
// (NullArgumentAsNull likewise: the source's fact inline, as most sources
// read no text as a number, the call's form after it)
bool null_arguments_as_null(const FunctionCall& call, const RenderContext& ctx);
inline bool ExpressionMeaningWhen::NullArgumentAsNull(const Expr::Function& e, const RenderContext& ctx) {
  return ctx.options.source_text_numbers && null_arguments_as_null(*e.call, ctx);
}
// (BytesAggregateAsHex likewise)
bool bytes_aggregate(const FunctionCall& call, const RenderContext& ctx);
inline bool ExpressionMeaningWhen::BytesAggregateAsHex(const Expr::Function& e, const RenderContext& ctx) {
  return target_arithmetic_facts(ctx.options.dialect).aggregates_no_bytes && bytes_aggregate(*e.call, ctx);
}
struct ExpressionMeaningPrinter {
#define KORVEL_EXPRESSION_MEANING_PRINTER_(name, node, ...) static bool name(const Expr::node& e, const MeaningWriter& p);
  KORVEL_EXPRESSION_MEANINGS(KORVEL_EXPRESSION_MEANING_PRINTER_)
#undef KORVEL_EXPRESSION_MEANING_PRINTER_
};

// A branch of a CASE or an argument of a COALESCE, written as it stands or,
// where `cast_to(branch)` names a type, as the target's cast of it to that
// type (BooleanBranchAsInteger; IntegerBranchesAsText, text_operands.cpp).
// A `cast_to` may name two types, the branch cast to `through` first.
struct BranchCast {
  std::string_view type;
  std::string_view through;
};
inline BranchCast branch_cast(std::string_view type) { return BranchCast{type, {}}; }
inline BranchCast branch_cast(BranchCast cast) { return cast; }
template <class CastTo>
bool render_branch_casting(const Expr& branch, const CastTo& cast_to, const MeaningWriter& p) {
  const BranchCast cast = branch_cast(cast_to(branch));
  if (cast.type.empty()) return render_substituted_operand(branch, p.ctx, p.out);
  p.out.put(cast.through.empty() ? "CAST(" : "CAST(CAST(");
  KORVEL_RENDER_TRY(render_substituted_operand(branch, p.ctx, p.out));
  if (!cast.through.empty()) {
    p.out.put(" AS ");
    p.out.put(cast.through);
    p.out.put(')');
  }
  p.out.put(" AS ");
  p.out.put(cast.type);
  return p.out.put(')');
}
// ... each branch by render_branch_casting
template <class CastTo>
bool render_case_casting(const CaseExpr& c, const CastTo& cast_to, const MeaningWriter& p) {
  return render_case_each(c, [&](const Expr& b) { return render_branch_casting(b, cast_to, p); }, p);
}
template <class CastTo>
bool render_coalesce_casting(const FunctionCall& call, const CastTo& cast_to, const MeaningWriter& p) {
  return render_coalesce_each(call, [&](const Expr& b) { return render_branch_casting(b, cast_to, p); }, p);
}
// ... of either form, by its own printer
template <class CastTo>
bool render_form_casting(const CaseExpr& c, const CastTo& cast_to, const MeaningWriter& p) {
  return render_case_casting(c, cast_to, p);
}
template <class CastTo>
bool render_form_casting(const FunctionCall& call, const CastTo& cast_to, const MeaningWriter& p) {
  return render_coalesce_casting(call, cast_to, p);
}
// The form whose branches the source gives as they are, text beside other
// classes, written with each branch but those `kept` (the branch taken, the
// text, the NULLs) as the target's TEXT of it: TakenTextBranch and
// TakenTextArgument of text taken, and the text operand rows that write the
// other branches as TEXT (text_operands.cpp)
template <class Form, class Kept>
bool render_others_as_text(const Form& form, const Kept& kept, const MeaningWriter& p) {
  return render_form_casting(
      form, [&](const Expr& b) { return kept(b) ? std::string_view() : std::string_view("TEXT"); }, p);
}

// An expression a literal meaning row of Compared Both writes for another
// dialect (facts/meanings.h), as the expression printer meets it: an
// interval expression or a sign's operation, and whether the form takes its
// parenthesized-mode pair.
struct LiteralExpression {
  std::variant<const Expr::Interval*, const Expr::UnaryOp*> node;
  bool own_parens;
};
// The printer's part of each literal meaning row of Both of an expression
// (the literal's own is in render/literal.cpp): nothing where the row does
// not apply to it, else what writing it gave. Every row declares it; the
// rows of Both, which the expression printer asks, define it.
struct LiteralMeaningExpressionPrinter {
#define KORVEL_LITERAL_MEANING_EXPRESSION_PRINTER_(name, ...) \
  static std::optional<bool> name(const LiteralExpression& e, const RenderContext& ctx, RenderOut& out);
  KORVEL_LITERAL_MEANINGS(KORVEL_LITERAL_MEANING_EXPRESSION_PRINTER_)
#undef KORVEL_LITERAL_MEANING_EXPRESSION_PRINTER_
};

// The words a LIKE is written with where the predicate meaning rows
// (facts/meanings.h) say others than the tree's: its operator, and the
// ESCAPE clause written where the tree has none.
struct LikeWords {
  LikeOperator op;
  std::string_view escape;  // ` ESCAPE '\'`, or nothing
};

// The printer's parts of each predicate meaning row: whether the row
// applies to a node of its type, and the words it writes for it.
struct PredicateMeaningWhen {
#define KORVEL_PREDICATE_MEANING_WHEN_(name, node, ...) static bool name(const node& n, const RenderContext& ctx);
  KORVEL_PREDICATE_MEANINGS(KORVEL_PREDICATE_MEANING_WHEN_)
#undef KORVEL_PREDICATE_MEANING_WHEN_
};
struct PredicateMeaningPrinter {
#define KORVEL_PREDICATE_MEANING_PRINTER_(name, node, ...) \
  static void name(const node& n, const RenderContext& ctx, LikeWords& words);
  KORVEL_PREDICATE_MEANINGS(KORVEL_PREDICATE_MEANING_PRINTER_)
#undef KORVEL_PREDICATE_MEANING_PRINTER_
};

// The words of every row of the node's type that applies to it; the first
// of them.
template <class Node>
std::optional<PredicateMeaning> write_predicate_meanings(const Node& n, const RenderContext& ctx, LikeWords& words) {
  std::optional<PredicateMeaning> first;
#define KORVEL_PREDICATE_MEANING_WRITE_(name, node, ...)                     \
  if constexpr (std::is_same_v<Node, node>) {                               \
    if (PredicateMeaningWhen::name(n, ctx)) {                               \
      PredicateMeaningPrinter::name(n, ctx, words);                         \
      if (!first) first = PredicateMeaning::name;                           \
    }                                                                       \
  }
  KORVEL_PREDICATE_MEANINGS(KORVEL_PREDICATE_MEANING_WRITE_)
#undef KORVEL_PREDICATE_MEANING_WRITE_
  return first;
}

// An operand of the expression meaning row being written, before `next`, in
// the parentheses its parent gives it, recorded as the row's
// (expr_meanings.cpp, predicate_meanings.cpp).
bool render_substituted_operand_before(const Expr& operand, BindingPower parent, std::string_view next,
                                       const MeaningWriter& p);

}  // namespace korvel
