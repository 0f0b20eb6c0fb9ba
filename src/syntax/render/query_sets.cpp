// The chain of set operations of a query body (UNION, INTERSECT, EXCEPT):
// where an operand takes parentheses, and the chain written in a loop.
#include "syntax/render/query_parts.h"

#include <string_view>
#include <vector>

#include "syntax/ast/spine.h"
#include "syntax/meta_of.h"
#include "syntax/render/chain.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/nodes.h"
#include "syntax/render/refusals.h"
#include "syntax/render/facts/query_forms.h"
#include "syntax/render/statement_meanings.h"
#include "syntax/render/target_forms.h"
#include "syntax/dialect/precedence.h"

namespace korvel {
namespace {

BindingPower set_power(SetOperator op) { return op == SetOperator::Intersect ? INTERSECT_POWER : UNION_EXCEPT_POWER; }

bool set_operand_needs_parens(SetOperator parent_op, SetOperator child_op, bool left) {
  return pair_needs_parens(set_power(parent_op), set_power(child_op), left);
}

// Parenthesized mode wraps every set operation that is an operand, where the
// target reads one in parentheses.
bool wraps_every_set_operand(const RenderContext& ctx) {
  return ctx.parenthesized() && target_query_forms(ctx.options.dialect).set_operand_parens;
}

// A set operation the tree holds as the right operand of `parent`, from a
// source whose engine groups set operations from left to right: the tree
// shows a grouping that engine does not apply, which no text for another
// engine keeps (a grammar without one, ansi's or lenient's, takes the text).
bool refuse_source_grouping(const SetExpr::SetOperation& parent, const RenderContext& ctx, RenderOut& out) {
  const Span span = parent.meta.span;
  return out.fail(RenderFailure{refusal_text(Refusal::SourceSetsFromLeftToRight,
                                             {dialect_name(ctx.options.dialect), dialect_name(*ctx.options.source),
                                              refused_text(ctx.source, span)}),
                                span, RENDER_FAILURE_UNSUPPORTED});
}

bool render_set_operand(const SetExpr& operand, const SetExpr::SetOperation& parent, bool left,
                        const RenderContext& ctx, RenderOut& out) {
  bool wrap = false;
  if (const auto* child = std::get_if<SetExpr::SetOperation>(&operand.v)) {
    if (!left && ctx.for_other_dialect()) [[unlikely]] {
      if (target_facts(*ctx.options.source).set_operations_left_to_right && target_facts(ctx.options.dialect).has_engine)
        return refuse_source_grouping(parent, ctx, out);
      if (std::optional<bool> written = write_statement_meaning(operand, ctx, out)) return *written;
    }
    wrap = wraps_every_set_operand(ctx) || set_operand_needs_parens(parent.op, child->op, left);
  }
  if (wrap) out.put('(');
  KORVEL_RENDER_TRY(render_set_expr(operand, ctx, out));
  if (wrap) out.put(')');
  return true;
}

// The first set operation that the chain of `body` holds as a right
// operand, down its left spine; null where it holds none.
const SetExpr* right_nested_operand(const SetExpr& body) {
  using Link = SetExpr::SetOperation;
  for (const Link* link = std::get_if<Link>(&body.v); link != nullptr; link = std::get_if<Link>(&link->left->v))
    if (std::holds_alternative<Link>(link->right->v)) return link->right.get();
  return nullptr;
}

bool render_set_operation_words(const SetExpr::SetOperation& op, const RenderContext& ctx, RenderOut& out) {
  if (op.all && op.op != SetOperator::Union && target_lacks(ctx, &TargetStatementFacts::lacks_all_of_intersect_except))
      [[unlikely]]
    return refuse_lacking(op.op == SetOperator::Intersect ? "INTERSECT ALL" : "EXCEPT ALL", op.meta.span, ctx, out);
  out.put(' ');
  render_set_operator(op.op, out);
  if (op.all) out.put(" ALL");
  if (op.by_name) out.put(" BY NAME");
  return out.put(' ');
}

}  // namespace

// (render_set_operand asks the row of a set operation as a right operand)
KORVEL_STATEMENT_MEANING_ASKED_HERE(SetOperandAsSubquery)

// A chain of set operations down the left operand, in a loop: the opening
// parentheses of every link on the way down, the leftmost operand, then
// every link's operator, right operand and closing parenthesis on the way
// up; the text is the one written link by link below. `bare_left`: the
// links wrap their left operands only where the operators ask for it, not
// for parenthesized mode, so the text does not begin with `(`.
[[gnu::noinline]] bool render_set_spine(const SetExpr& root, const RenderContext& ctx, RenderOut& out,
                                        bool bare_left) {
  using Link = SetExpr::SetOperation;
  if (ctx.for_other_dialect() && StatementMeaningWhen::SetsLeftToRight(root, ctx)) [[unlikely]]
    return write_substitution(&root, MeaningFamily::Statement, StatementMeaning::SetsLeftToRight, out,
                              [&] { return StatementMeaningPrinter::SetsLeftToRight(root, ctx, out); });
  auto below = [](const Link& link) { return left_spine_next<SetExpr, Link>(link); };
  // Whether a link wraps its left operand, the link below it.
  auto wraps_left = [&](const Link& link) {
    return (!bare_left && wraps_every_set_operand(ctx)) || set_operand_needs_parens(link.op, below(link)->op, true);
  };
  ChainTrail<Link> trail;
  const Link* link = std::get_if<Link>(&root.v);
  for (const Link* next; (next = below(*link)) != nullptr; link = next) {
    trail.push(link);
    if (wraps_left(*link)) out.put('(');
  }
  // the innermost link, whose left operand is the leftmost one
  KORVEL_RENDER_TRY(render_set_operand(*link->left, *link, true, ctx, out));
  while (link != nullptr) {
    KORVEL_RENDER_TRY(render_set_operation_words(*link, ctx, out));
    KORVEL_RENDER_TRY(render_set_operand(*link->right, *link, false, ctx, out));
    const Link* above = trail.pop(below);
    if (above != nullptr && wraps_left(*above)) out.put(')');
    link = above;
  }
  return true;
}


bool render_set_operation(const SetExpr::SetOperation& op, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(render_set_operand(*op.left, op, true, ctx, out));
  KORVEL_RENDER_TRY(render_set_operation_words(op, ctx, out));
  return render_set_operand(*op.right, op, false, ctx, out);
}

// The opening parentheses the text of a chain of set operations begins
// with, written link by link: one for each link on the way down that wraps
// its left operand, and the leftmost operand's own.
size_t leading_parens(const SetExpr& root, const RenderContext& ctx) {
  using Link = SetExpr::SetOperation;
  size_t count = 0;
  const Link* link = std::get_if<Link>(&root.v);
  for (const Link* next; (next = left_spine_next<SetExpr, Link>(*link)) != nullptr; link = next)
    count += wraps_every_set_operand(ctx) || set_operand_needs_parens(link->op, next->op, true);
  return count + std::holds_alternative<SetExpr::Query>(link->left->v);
}

// An ORDER BY of a query over set operations, for a target that groups them
// from left to right and writes a right operand that is one as a subquery
// (facts/meanings.h, SetOperandAsSubquery): the engine finds a key that is
// a name in the subquery's columns, as it did in the operand's select list,
// and a position among the query's columns; any other key it matches with
// an operand's select list, which the subquery's `*` does not show.
bool refuses_ordered_sets(const Query& query, const RenderContext& ctx, RenderOut& out) {
  const SetExpr* operand = right_nested_operand(query.body);
  if (operand == nullptr) return false;
  for (const OrderByExpr& key : query.order_by) {
    const auto* column = std::get_if<Expr::Column>(&key.expr.v);
    const auto* literal = std::get_if<Expr::Literal>(&key.expr.v);
    if ((column != nullptr && column->name.size() == 1) ||
        (literal != nullptr && std::holds_alternative<LiteralKind::Integer>(literal->literal.kind.v)))
      continue;
    const Span span = span_of(*operand);
    return !out.fail(RenderFailure{refusal_text(Refusal::SetsFromLeftToRight,
                                                {dialect_name(ctx.options.dialect), refused_text(ctx.source, span)}),
                                   span, RENDER_FAILURE_UNSUPPORTED});
  }
  return false;
}

SetChainInOrder set_chain_in_order(const SetExpr& root) {
  using Link = SetExpr::SetOperation;
  SetChainInOrder chain;
  // the links whose left operand is written, to write their words and right
  // operand next
  std::vector<const Link*> pending;
  const SetExpr* cur = &root;
  for (;;) {
    while (const Link* link = std::get_if<Link>(&cur->v)) {
      pending.push_back(link);
      cur = link->left.get();
    }
    chain.operands.push_back(cur);
    if (pending.empty()) break;
    const Link* link = pending.back();
    pending.pop_back();
    chain.links.push_back(link);
    cur = link->right.get();
    if (std::holds_alternative<Link>(cur->v)) chain.right_nested = true;
  }
  return chain;
}

bool holds_right_nested_set(const SetExpr& root) {
  using Link = SetExpr::SetOperation;
  std::vector<const Link*> pending;
  if (const Link* link = std::get_if<Link>(&root.v)) pending.push_back(link);
  while (!pending.empty()) {
    const Link* link = pending.back();
    pending.pop_back();
    if (const Link* right = std::get_if<Link>(&link->right->v)) return right != nullptr;
    if (const Link* left = std::get_if<Link>(&link->left->v)) pending.push_back(left);
  }
  return false;
}

// sqlite's set operations, which its engine applies from left to right, for
// a target that groups them by precedence: the same operations in the
// text's order, each left operation in parentheses where the target would
// apply the right one first (facts/meanings.h)
bool StatementMeaningWhen::SetsLeftToRight(const SetExpr& n, const RenderContext& ctx) {
  return ctx.for_other_dialect() && std::holds_alternative<SetExpr::SetOperation>(n.v) &&
         target_facts(*ctx.options.source).set_operations_left_to_right &&
         !target_facts(ctx.options.dialect).set_operations_left_to_right &&
         target_facts(ctx.options.dialect).has_engine && holds_right_nested_set(n);
}
bool StatementMeaningPrinter::SetsLeftToRight(const SetExpr& n, const RenderContext& ctx, RenderOut& out) {
  const SetChainInOrder chain = set_chain_in_order(n);
  // link i (from 1) wraps the operations before it, whose last is link i - 1
  auto wraps = [&](size_t i) {
    return i > 0 && (wraps_every_set_operand(ctx) || set_operand_needs_parens(chain.links[i]->op, chain.links[i - 1]->op, true));
  };
  for (size_t i = 1; i < chain.links.size(); ++i)
    if (wraps(i)) out.put('(');
  // the operands are written the ordinary way, recorded as the row's
  auto operand = [&](const SetExpr& e) { return write_substituted_operand(e, out, [&] { return render_set_expr(e, ctx, out); }); };
  KORVEL_RENDER_TRY(operand(*chain.operands[0]));
  for (size_t i = 0; i < chain.links.size(); ++i) {
    if (wraps(i)) out.put(')');
    KORVEL_RENDER_TRY(render_set_operation_words(*chain.links[i], ctx, out));
    KORVEL_RENDER_TRY(operand(*chain.operands[i + 1]));
  }
  return true;
}

bool set_operand_wants_parens(SetOperator parent, SetOperator child, bool left) {
  return set_operand_needs_parens(parent, child, left);
}

bool render_set_operator(SetOperator op, RenderOut& out) {
  static constexpr std::string_view names[] = {"UNION", "INTERSECT", "EXCEPT"};
  return out.put_words(names[static_cast<size_t>(op)]);
}

}  // namespace korvel
