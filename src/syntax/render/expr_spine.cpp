// Chains of binary operations written in a loop (expr_spine.h): a plain
// chain by the binding powers of its links, and a chain of operations a
// meaning row writes apart, each link by its row, in the chains' loop.
#include "syntax/render/expr_spine.h"

#include "syntax/ast/spine.h"
#include "syntax/render/cast_operands.h"
#include "syntax/render/chain.h"
#include "syntax/render/expr_access.h"
#include "syntax/render/expr_operator_forms.h"
#include "syntax/render/expr_operators.h"
#include "syntax/render/expr_parens.h"
#include "syntax/render/nodes.h"
#include "syntax/render/reads_on.h"
#include "syntax/render/target_forms.h"
#include "syntax/dialect/binding.h"
#include "syntax/dialect/precedence.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {

namespace {

using namespace operator_forms;

// Whether `e` is an operation a meaning row writes apart that writes its left
// operand once, as the operand of the construct it writes (a call of two
// arguments, a truth test, a cast, a negation); not a concatenation written
// as one call, which gathers its own chain's operands.
bool holds_left_apart(const Expr& e, const RenderContext& ctx) {
  const auto* b = std::get_if<Expr::BinaryOp>(&e.v);
  return b != nullptr && written_apart(*b, ctx) && operator_call(ctx.features(), b->op) != OperatorCall::Concat;
}

// An operation written apart, and the operations written apart down its left
// operands: in the chains' loop (chain.h), each printed by its row with its
// left operand held back, so that a chain of them takes no native frame a
// link and costs per link what a plain chain does.
[[gnu::noinline]] bool render_apart_chain(const Expr& root, const RenderContext& ctx, RenderOut& out, bool ends_run) {
  const auto& e = *std::get_if<Expr::BinaryOp>(&root.v);
  if (!holds_left_apart(root, ctx) || !holds_left_apart(*e.left, ctx)) return print_expr_node(root, ctx, out, ends_run);
  return render_chain(
      root, out,
      [&](const Expr& link, RenderOut& link_out) { return print_expr_node(link, ctx, link_out); },
      [&](const Expr& node) { return render_expr(node, ctx, out); },
      [&](const Expr& link) { return holds_left_apart(link, ctx); });
}

// The loop of render_binary_spine, for another dialect than the tree's
// (`other_dialect`) or for its own.
template <bool other_dialect>
bool binary_spine(const Expr& root, const RenderContext& ctx, RenderOut& out, bool ends_run) {
  using Link = Expr::BinaryOp;
  const RenderFeatures& f = ctx.features();
  // The operator written for a link, which the tests below ask of one link
  // after another: kept for the last link asked (for another dialect each
  // asking reads the operator meaning rows); for the tree's own dialect the
  // tree's operator, asked of no row.
  const Link* written_link = nullptr;
  WrittenOperator written{};
  auto written_of = [&](const Link& link) -> decltype(auto) {
    if constexpr (!other_dialect) {
      return WrittenOperator{link.op, nullptr};
    } else {
      if (written_link != &link) {
        written = written_operator_for_target(link, ctx);
        written_link = &link;
      }
      return static_cast<const WrittenOperator&>(written);
    }
  };
  // Whether a link of binding power `power` wraps its left operand, the link
  // below it.
  // (or where the name its left operand ends with would type a string
  // after it: lenient `(a + b) REGEXP 'x'`)
  auto types_string = [&](const Link& link) {
    return free_words_type_a_string(ctx.options.dialect) &&
           column_types_string(*link.left, binary_operator_text(written_of(link).op, ctx), *link.right, ctx);
  };
  // (but for an arrow's operation that ends before the link's arrow: only
  // in a grammar whose arrow's side ends at one, asked once a chain)
  const bool arrow_sides_end = arrow_ends_arrow_side(f, entry(f, prec::JSON_GET).right);
  auto ends_before = [&](const Link& link) {
    return arrow_sides_end &&
           arrow_ends_before_arrow(ctx, *link.left, binary_operator_text(written_of(link).op, ctx));
  };
  auto wraps_left = [&](const Link& link, BindingPower power) {
    return !ctx.parenthesized() &&
           ((child_needs_parens(f, power, *link.left, true) && !ends_before(link)) || types_string(link));
  };
  // The power of a link's operator as read (the pair it has as the operand
  // of the link above) and as written: one and the same but for a tree read
  // in another dialect.
  auto read_power = [&](const Link& link) { return operand_power(f, link.op); };
  auto written_power = [&](const Link& link, BindingPower read) {
    if (other_dialect) return operator_power(f, written_of(link).op);
    // only `a IS b` has another pair as a parent than as an operand
    const uint8_t code = link.op.code;
    if (code == opcode::IsNotDistinctFrom || code == opcode::IsDistinctFrom) [[unlikely]]
      return operator_power(f, link.op);
    return read;
  };
  // a link written as a call for the target is an operand of the chain, as
  // is a comparison made text, which is written as the target's text of it
  // (render_left_operand)
  auto below = [&](const Link& link) -> const Link* {
    const Link* next = left_spine_next<Expr, Link>(link);
    if (next == nullptr || written_apart(*next, ctx)) return nullptr;
    const WrittenOperator w = written_of(link);  // asked once for both tests
    if (concatenates(w) && text_operand_meaning(*link.left, ctx)) [[unlikely]] return nullptr;
    // (the dividend of a division cast to the float, itself an operation)
    if (other_dialect && left_operand_by_row(link, w, ctx)) [[unlikely]] return nullptr;
    // (a number AND or OR takes as a truth value, written by its row)
    if (other_dialect && logical(w.op) && truth_meaning_applies(*link.left, ctx)) [[unlikely]] return nullptr;
    return next;
  };
  ChainTrail<Link> trail;
  const Link* link = std::get_if<Link>(&root.v);
  if (written_apart(*link, ctx)) [[unlikely]] return render_apart_chain(root, ctx, out, ends_run);
  // on the way down, each link's pair is the one its parent's test takes
  BindingPower read = read_power(*link);
  for (const Link* next; (next = below(*link)) != nullptr; link = next) {
    trail.push(link);
    open_p(ctx, out);
    const BindingPower next_read = read_power(*next);
    if (!ctx.parenthesized() &&
        ((pair_needs_parens(written_power(*link, read), next_read, true) && !ends_before(*link)) || types_string(*link)))
      out.put('(');
    read = next_read;
  }
  // the innermost link, whose left operand is the leftmost one
  open_p(ctx, out);
  LinkOperator lo = link_operator(written_of(*link), ctx);
  // where every link's text starts, as its span does: at the leftmost operand
  const size_t leftmost_start = out.written().size();
  const bool recording = out.substitutions != nullptr;
  KORVEL_RENDER_TRY(render_left_operand(*link, lo, ctx, out));
  while (link != nullptr) {
    // the link above, and whether it closes this link's parentheses: this
    // link's text ends its run there, as the outermost's ends the chain's
    const Link* above = trail.pop(below);
    const LinkOperator above_lo = above != nullptr ? link_operator(written_of(*above), ctx) : lo;
    const bool closed = above != nullptr && wraps_left(*above, above_lo.power);
    const size_t left_end = out.written().size();
    const std::optional<OperatorMeaning> link_row =
        recording ? recorded_link_row(*link, lo, ctx, out) : std::nullopt;
    if (link_row) [[unlikely]] {
      out.substitutions->begin(link, MeaningFamily::OperatorLink, uint8_t(*link_row), leftmost_start);
      out.substitutions->operand(link->left.get(), leftmost_start, left_end);
    }
    out.put(' ');
    KORVEL_RENDER_TRY(render_written_operator(*link, lo.text, ctx, out));
    out.put(' ');
    KORVEL_RENDER_TRY(render_right_operand(*link, lo, left_end, ctx, out, link_row.has_value(),
                                           above == nullptr ? ends_run : closed));
    if (link_row) [[unlikely]] out.substitutions->end(out.written().size());
    close_p(ctx, out);
    if (closed) out.put(')');
    lo = above_lo;
    link = above;
  }
  return true;
}

}  // namespace

// Not inlined into render_expr (were the build to inline across units): its
// trail would enlarge the frame of every level of nesting, chain or not.
[[gnu::noinline]] bool render_binary_spine(const Expr& root, const RenderContext& ctx, RenderOut& out, bool ends_run) {
  return ctx.options.source ? binary_spine<true>(root, ctx, out, ends_run) : binary_spine<false>(root, ctx, out, ends_run);
}

}  // namespace korvel
