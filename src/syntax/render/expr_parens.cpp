// Where an operand takes parentheses: the binding powers of the target, the
// prefix forms' reach, and the operands whose text would read on into what
// follows them (expr_parens.h).
#include "syntax/render/expr_parens.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "syntax/dialect/binding.h"
#include "syntax/dialect/precedence.h"
#include "syntax/match.h"
#include "syntax/render/nodes.h"
#include "syntax/render/refusals.h"
#include "syntax/render/facts/query_forms.h"
#include "syntax/render/facts/spellings.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/types.h"
#include "syntax/vocab/ascii.h"
#include "syntax/vocab/keywords.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {

namespace {

// `a IS b` and `a IS NOT b` (spelled so) where the dialect has a level of
// IS predicates: the predicate tail reads them, taking them at that level,
// refusing an IS predicate as their left operand, and reading their right
// operand as a comparison's; as a left operand they stand at the
// comparisons' level.
bool is_spelled_is(OperatorCode code) {
  return (code.code == opcode::IsNotDistinctFrom && code.spelling == 2) ||
         (code.code == opcode::IsDistinctFrom && code.spelling == 1);
}

}  // namespace

BindingPower spelled_is_power(const DialectFeatures& f, OperatorCode code, uint8_t BindingPower::*side) {
  const BindingPower power = binding_power(f, code);
  if (is_spelled_is(code) && f.binding_powers[prec::IS].assoc != Assoc::Absent) [[unlikely]] {
    const BindingPower is = f.binding_powers[prec::IS];
    return BindingPower{is.assoc, is.*side, std::max(is.*side, power.*side)};
  }
  return power;
}

// The cast form written for a target: `x::type` is CAST(x AS type) where the
// target has no `::` (facts/spellings.h).
CastSyntax written_cast_syntax(CastSyntax recorded, Dialect target) {
  if (recorded == CastSyntax::DoubleColon && !target_spellings(target).double_colon_cast) return CastSyntax::Call;
  return recorded;
}

namespace {

// The pair a child takes from its parent's test, when its variant has one.
std::optional<BindingPower> child_pair(const DialectFeatures& f, const Expr& e) {
  return match(
      e.v,
      [&](const Expr::BinaryOp& b) -> std::optional<BindingPower> {
        // an operator written as a call for the target stands alone
        if (operator_call(f, b.op) != OperatorCall::None) return std::nullopt;
        return operand_power(f, b.op);
      },
      [&](const Expr::Cast& c) -> std::optional<BindingPower> {
        // a `::` the target lacks is written as a call (facts/spellings.h)
        if (c.syntax == CastSyntax::DoubleColon && entry(f, prec::CAST).assoc != Assoc::Absent)
          return entry(f, prec::CAST);
        return std::nullopt;
      },
      [&](const auto& v) -> std::optional<BindingPower> {
        using T = std::decay_t<decltype(v)>;
        // IS JSON and IS DOCUMENT are IS predicates like the others: written
        // bare as the right operand of a comparison, `a = b IS JSON` would
        // read back as (a = b) IS JSON.
        if constexpr (one_of<T, Expr::IsNull, Expr::IsTruth, Expr::IsNormalized, Expr::IsJson, Expr::IsDocument>) {
          return row_or_compare(f, prec::IS);
        } else if constexpr (one_of<T, Expr::Between, Expr::Like, Expr::InList, Expr::InSubquery,
                                    Expr::QuantifiedLike>) {
          return row_or_compare(f, prec::RANGE);
        } else if constexpr (std::is_same_v<T, Expr::InExpr>) {
          // a prefix form on the right, written bare, reads as far as its
          // own power allows: `a IN NOT b = 1` is a IN NOT (b = 1)
          BindingPower p = IN_EXPR_POWER;
          if (const auto* u = std::get_if<Expr::UnaryOp>(&v.rhs->v)) p.right = std::min(p.right, prefix_operand_power(f, u->op));
          if (std::holds_alternative<Expr::PrefixOperator>(v.rhs->v))
            p.right = std::min(p.right, entry(f, prec::OPERATOR_PREFIX).right);
          if (is_arrow(*v.rhs)) p.right = std::min(p.right, entry(f, prec::JSON_GET).right);
          return p;
        } else if constexpr (one_of<T, Expr::QuantifiedComparison, Expr::QuantifiedList>) {
          // QuantifiedList is a comparison too; `x = a = ANY (b)` does not parse
          return entry(f, prec::COMPARE);
        } else if constexpr (std::is_same_v<T, Expr::Subscript>) {
          return entry(f, prec::SUBSCRIPT);
        } else if constexpr (std::is_same_v<T, Expr::Collate>) {
          return entry(f, prec::COLLATE);
        } else if constexpr (std::is_same_v<T, Expr::AtTimeZone>) {
          return entry(f, prec::AT_TIME_ZONE);
        } else if constexpr (std::is_same_v<T, Expr::FieldSelection>) {
          return entry(f, prec::FIELD);
        } else if constexpr (std::is_same_v<T, Expr::NamedOperator>) {
          return named_operator_operand_pair(f);
        } else if constexpr (std::is_same_v<T, Expr::Lambda>) {
          return entry(f, prec::JSON_GET);
        } else {
          return std::nullopt;
        }
      });
}

}  // namespace

namespace {

// `(t).*` ends an operand: a select item reads `.*` after its whole
// expression (`-(t).*` is (-t).*), and snowflake reads it nowhere else, so
// as any operator's operand it keeps its parentheses.
bool is_star(const Expr::FieldSelection& s) {
  return std::holds_alternative<FieldSelector::Star>(s.field_selection->selector.v);
}

}  // namespace

BindingPower named_operator_power(const DialectFeatures& f, const NamedOperatorExpr& n, const RenderContext& ctx) {
  if (n.spelling != OperatorSpelling::Bare || f.named_operator_rows.empty()) return entry(f, prec::SYMBOLIC);
  return named_operator_binding(f, resolve_symbol_text(ctx, n.op)).value_or(entry(f, prec::SYMBOLIC));
}

BindingPower named_operator_operand_pair(const DialectFeatures& f) {
  BindingPower p = entry(f, prec::SYMBOLIC);
  for (const NamedOperatorRow& r : f.named_operator_rows) {
    const BindingPower own = named_operator_row_binding(f, r);
    if (own.left < p.left || own.right < p.right)
      p = BindingPower{Assoc::None, std::min(p.left, own.left), std::min(p.right, own.right)};
  }
  return p;
}

// A prefix form reaches to the right as far as its own power allows, so a
// looser one (NOT under a minus, NOT under a prefix operator) is wrapped:
// `-NOT a + b` would read back as -(NOT (a + b)).
bool prefix_operand_needs_parens(const RenderFeatures& f, uint8_t u, std::optional<UnaryOperator> unary,
                                 const Expr& operand) {
  const Expr& child = written_operand(f, operand);
  return match(
      child.v,
      [&](const Expr::UnaryOp& inner) {
        // two signs take a blank between them, not parentheses (`- -a`, as
        // flat as it was read); the printer writes it
        return wrapped_under_prefix(u, prefix_operand_power(f, inner.op));
      },
      // a prefix operator reads its own operand as far as its row's right
      // power: under one of its own level it needs no pair (`! ! a`, as
      // flat as it was read)
      [&](const Expr::PrefixOperator&) { return wrapped_under_prefix(u, entry(f, prec::OPERATOR_PREFIX).right); },
      [&](const Expr::PostfixOperator&) { return wrapped_under_prefix(u, postfix_operator_power(f)); },
      [&](const Expr::FieldSelection& s) { return is_star(s) || wrapped_under_prefix(u, entry(f, prec::FIELD).left); },
      [&](const auto&) {
        auto pair = child_pair(f, child);
        return pair && pair_wrapped_under_prefix(u, *pair);
      });
}




namespace {

// The words that end an operand after a postfix operator where the target
// reserves them: they start no primary, so the parser takes the operator as
// postfix. Any other word may be read as the operand of an infix operator
// of the same text (duckdb reads `a ! LIKE 'x'` as a ! like, then 'x').
constexpr std::string_view WORDS_AFTER_POSTFIX[] = {
    "and", "or", "is", "in", "as", "from", "then", "when", "else", "end", "asc", "desc", "on", "where",
    "order", "group", "having", "limit", "union", "except", "intersect", "for", "escape", "using"};

}  // namespace

bool postfix_reads_on(std::string_view next, const DialectFeatures& f) {
  const size_t i = next.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  const char c = next[i];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
    // a symbol can start an operand (`a ~ + 1` reads as a ~ (+1)); a
    // closing or separating one cannot
    return c != ')' && c != ',' && c != ']' && c != ';';
  }
  size_t end = i;
  while (end < next.size() && ((next[end] >= 'A' && next[end] <= 'Z') || (next[end] >= 'a' && next[end] <= 'z') ||
                               next[end] == '_' || (next[end] >= '0' && next[end] <= '9')))
    ++end;
  const std::string_view word = next.substr(i, end - i);
  const KeywordId id = lookup_keyword(word);
  if (id == NO_KEYWORD || !f.reserved_identifiers.contains(id)) return true;
  for (std::string_view ends : WORDS_AFTER_POSTFIX)
    if (keyword_text(id) == ends) return false;
  return true;
}

namespace {

// arrow_ends_before_arrow's test of an operand before an arrow, for a target
// whose arrow's side ends at one (out of line: most targets' does not).
[[gnu::noinline]] bool arrow_side_ends(const RenderContext& ctx, BindingPower arrow, const Expr& child,
                                       std::string_view next) {
  const RenderFeatures& f = ctx.features();
  if (next != "->" && next != "->>") return false;
  const Expr& e = written_operand(f, child);
  const Expr* side = nullptr;
  bool operation = false;
  if (const auto* b = std::get_if<Expr::BinaryOp>(&e.v)) {
    operation = b->op.code == opcode::JsonGet && operator_call(f, b->op) == OperatorCall::None;
    if (operation) side = b->right.get();
  } else if (const auto* l = std::get_if<Expr::Lambda>(&e.v)) {
    if (l->lambda->spelling == LambdaSpelling::Bare) side = l->lambda->body.get();
  }
  if (side == nullptr) return false;
  const Expr& last = written_operand(f, *side);
  if (std::holds_alternative<Expr::Column>(last.v) || std::holds_alternative<Expr::Literal>(last.v)) return true;
  // an operation's right side written in parentheses of its own
  if (operation && operand_needs_parens(ctx, arrow, *side, false)) return true;
  if (std::holds_alternative<Expr::UnaryOp>(last.v) || std::holds_alternative<Expr::PrefixOperator>(last.v) ||
      std::holds_alternative<Expr::PostfixOperator>(last.v) || std::holds_alternative<Expr::Lambda>(last.v))
    return false;
  const std::optional<BindingPower> pair = child_pair(f, last);
  return !pair || pair->left > arrow.left;
}

}  // namespace

bool arrow_ends_before_arrow(const RenderContext& ctx, const Expr& child, std::string_view next) {
  const BindingPower arrow = entry(ctx.features(), prec::JSON_GET);
  if (!arrow_ends_arrow_side(ctx.features(), arrow.right)) [[likely]]
    return false;
  return arrow_side_ends(ctx, arrow, child, next);
}

// The left operand of a form whose text goes on with `next` after it. It
// keeps its parentheses where the binding powers ask for them, and where its
// text would read on into `next` (reads_on.h): a free-form type taking the
// next word, a postfix operator before what could be its operand.
bool render_operand_before(const Expr& child, BindingPower parent, std::string_view next, const RenderContext& ctx,
                           RenderOut& out) {
  bool wrap = (operand_needs_parens(ctx, parent, child, true) && !arrow_ends_before_arrow(ctx, child, next)) ||
              operand_takes_word(child, next, ctx);
  if (wrap && out.bare_in_start == out.written().size()) [[unlikely]]
    wrap = !reads_whole_at_bare_in_start(ctx.features(), child, next);
  return render_wrapped(child, wrap, ctx, out);
}

bool reads_whole_at_bare_in_start(const RenderFeatures& f, const Expr& child, std::string_view next) {
  const size_t i = next.find_first_not_of(' ');
  next = i == std::string_view::npos ? std::string_view() : next.substr(i);
  auto leads = [&](std::string_view w) { return next.substr(0, w.size()) == w; };
  // an operand nothing after it reads into
  auto closed = [](const Expr& e) {
    return std::holds_alternative<Expr::Column>(e.v) || std::holds_alternative<Expr::Literal>(e.v);
  };
  return match(
      child.v, [&](const Expr::Subscript&) { return true; },
      [&](const Expr::PostfixOperator&) {
        return leads("::") || next == "*" || leads("* ") || leads("->") || ascii_istarts_with(next, "collate");
      },
      [&](const Expr::Lambda& l) {
        return leads("->") && l.lambda->spelling == LambdaSpelling::Bare && closed(*l.lambda->body);
      },
      [&](const Expr::BinaryOp& b) {
        return leads("->") && is_arrow(child) && operator_call(f, b.op) == OperatorCall::None && closed(*b.right);
      },
      [](const auto&) { return false; });
}

namespace {

// Whether `e`, written bare, starts with an operand that an arrow follows:
// down the left operands (of the operators, the postfix forms and the
// predicates) to a `->` or `->>`. The right side of duckdb's arrow ends
// before it (arrow_ends_arrow_side), so there such an operand is wrapped.
// Out of line: only a grammar whose arrow's side ends at one asks it.
[[gnu::noinline]] bool arrow_leads(const RenderFeatures& f, const Expr& operand) {
  const Expr* e = &operand;
  while (e != nullptr) {
    e = &written_operand(f, *e);
    const Expr* down = nullptr;
    bool arrow = false;
    match(
        e->v,
        [&](const Expr::BinaryOp& b) {
          if (operator_call(f, b.op) != OperatorCall::None) return;
          arrow = b.op.code == opcode::JsonGet || b.op.code == opcode::JsonGetText;
          down = b.left.get();
        },
        [&](const Expr::Lambda& l) { arrow = l.lambda->spelling != LambdaSpelling::Keyword; },
        [&](const Expr::NamedOperator& n) { down = n.named_operator->left.get(); },
        [&](const Expr::PostfixOperator& p) { down = p.postfix_operator->operand.get(); },
        [&](const Expr::Cast& c) {
          if (c.syntax == CastSyntax::DoubleColon) down = c.expr.get();
        },
        [&](const Expr::Subscript& s) { down = s.subscript->base.get(); },
        [&](const Expr::Collate& c) { down = c.collate->expr.get(); },
        [&](const Expr::AtTimeZone& a) { down = a.at_time_zone->expr.get(); },
        [&](const Expr::FieldSelection& s) { down = s.field_selection->base.get(); },
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (one_of<T, Expr::IsNull, Expr::IsTruth, Expr::Between, Expr::Like, Expr::InList,
                               Expr::InSubquery, Expr::InExpr>)
            down = v.expr.get();
        });
    if (arrow) return true;
    e = down;
  }
  return false;
}

// The right side of an arrow whose text another arrow would end. Inline:
// every operand asks it, and the grammar's fact answers most.
[[gnu::always_inline]] inline bool arrow_side_wraps(const RenderFeatures& f, BindingPower parent, const Expr& operand,
                                                    bool left) {
  return !left && arrow_ends_arrow_side(f, parent.right) && arrow_leads(f, operand);
}

}  // namespace

namespace {

// Whether `child`, on the right of `parent`, written bare where nothing
// follows, reads back whole: its parentheses there are only for an operator
// after the parent, which its right side, read looser than the parent's,
// would take in. Operations by their pairs: the prefix and postfix forms
// keep theirs (a grammar may read no prefix form on the right of a tighter
// operator).
bool reads_whole_at_run_end(const RenderFeatures& f, BindingPower parent, const Expr& child) {
  const Expr& e = written_operand(f, child);
  if (std::holds_alternative<Expr::UnaryOp>(e.v) || std::holds_alternative<Expr::PrefixOperator>(e.v) ||
      std::holds_alternative<Expr::PostfixOperator>(e.v) || std::holds_alternative<Expr::FieldSelection>(e.v) ||
      std::holds_alternative<Expr::NamedOperator>(e.v) || arrow_side_wraps(f, parent, e, false))
    return false;
  std::optional<BindingPower> pair = child_pair(f, e);
  if (!pair || pair->right >= parent.right) return false;
  pair->right = UINT8_MAX;  // nothing follows for its right side to take in
  return !pair_needs_parens(parent, *pair, false);
}

}  // namespace

bool render_last_operation(const Expr& child, BindingPower parent, const RenderContext& ctx, RenderOut& out) {
  const bool wrap = !ctx.parenthesized() && operand_needs_parens(ctx, parent, child, false) &&
                    !reads_whole_at_run_end(ctx.features(), parent, child);
  if (wrap) return render_in_parens(child, ctx, out);
  return render_expr_ending_run(child, ctx, out);
}

bool render_in_parens(const Expr& child, const RenderContext& ctx, RenderOut& out) {
  out.put('(');
  KORVEL_RENDER_TRY(render_expr_ending_run(child, ctx, out));
  out.put(')');
  return true;
}

namespace {

// operand_needs_parens of a named operator, which binds by its row. Apart,
// so that the common path keeps no registers for it.
[[gnu::noinline]] bool named_operator_needs_parens(const RenderContext& ctx, BindingPower parent, const Expr& operand,
                                                   const Expr::NamedOperator& n, bool left) {
  const RenderFeatures& f = ctx.features();
  return arrow_side_wraps(f, parent, operand, left) ||
         pair_needs_parens(parent, named_operator_power(f, *n.named_operator, ctx), left);
}

}  // namespace

// (a named operator the grammar binds by a row: operand_needs_parens asks
// child_needs_parens, and so arrow_side_wraps, of every other operand)
bool operand_needs_parens_by_rows(const RenderContext& ctx, BindingPower parent, const Expr& operand, bool left) {
  const RenderFeatures& f = ctx.features();
  if (const auto* n = std::get_if<Expr::NamedOperator>(&written_operand(f, operand).v)) [[likely]]
    return named_operator_needs_parens(ctx, parent, operand, *n, left);
  return child_needs_parens(f, parent, operand, left);
}

bool child_needs_parens(const RenderFeatures& f, BindingPower parent, const Expr& operand, bool left) {
  const Expr& child = written_operand(f, operand);
  // A prefix form on the left is wrapped when it binds looser than the
  // parent's operator. On the right it is wrapped when it binds looser than
  // the parent's right side: its operand would otherwise take in whatever
  // follows the parent, as `a + NOT b = c` reads back as a + NOT (b = c).
  // The commonest operands, names and literals, have no pair: answered
  // before the visit.
  if (std::holds_alternative<Expr::Column>(child.v) || std::holds_alternative<Expr::Literal>(child.v)) return false;
  if (arrow_side_wraps(f, parent, child, left)) [[unlikely]]
    return true;
  // The predicate tail goes on after IS JSON and IS DOCUMENT written bare:
  // `x IS JSON IS NULL` is (x IS JSON) IS NULL, so on the left they chain
  // at their own level, as the source writes them.
  if (left && (std::holds_alternative<Expr::IsJson>(child.v) || std::holds_alternative<Expr::IsDocument>(child.v)))
    [[unlikely]]
    return binds_into(row_or_compare(f, prec::IS).right, parent.left);
  return match(
      child.v,
      [&](const Expr::UnaryOp& unary) { return prefix_form_wrapped(parent, prefix_operand_power(f, unary.op), left); },
      [&](const Expr::PrefixOperator&) { return prefix_operator_wrapped(f, parent, left); },
      [&](const Expr::PostfixOperator&) { return postfix_operator_wrapped(f, parent, left); },
      [&](const Expr::FieldSelection& s) {
        return is_star(s) || pair_needs_parens(parent, entry(f, prec::FIELD), left);
      },
      [&](const auto&) {
        std::optional<BindingPower> pair = child_pair(f, child);
        return pair && pair_needs_parens(parent, *pair, left);
      });
}

namespace {

// Whether `next` starts with BETWEEN, LIKE, IN or REGEXP (RLIKE), after NOT
// or not.
bool starts_range_predicate(std::string_view next) {
  auto word = [&](std::string_view w) {
    const size_t i = next.find_first_not_of(' ');
    if (i == std::string_view::npos || !ascii_istarts_with(next.substr(i), w)) return false;
    const size_t end = i + w.size();
    if (end < next.size() && (std::isalnum(static_cast<unsigned char>(next[end])) || next[end] == '_')) return false;
    next = next.substr(end);
    return true;
  };
  word("not");
  return word("between") || word("like") || word("in") || word("regexp") || word("rlike");
}

}  // namespace

bool operand_takes_word(const Expr& operand, std::string_view next, const RenderContext& ctx) {
  if (ctx.parenthesized()) return false;
  // a name or a literal ends in no type and no operator
  if (std::holds_alternative<Expr::Column>(operand.v) || std::holds_alternative<Expr::Literal>(operand.v))
    return false;
  const RenderFeatures& f = ctx.features();
  // Down the operands written last and bare, in a loop: a binary operation's
  // right operand, a prefix form's operand.
  // A link either hands on the operand to look at next or gives the answer.
  const Expr* e = &operand;
  while (e != nullptr) {
    e = &written_operand(f, *e);
    const Expr* down = nullptr;
    bool takes = false;
    match(
        e->v,
        [&](const Expr::BinaryOp& b) {
          if (operator_call(f, b.op) != OperatorCall::None) return;  // ends in `)`
          if (!child_needs_parens(f, operator_power(f, b.op), *b.right, false)) down = b.right.get();
        },
        [&](const Expr::UnaryOp& u) {
          if (!prefix_operand_needs_parens(f, prefix_operand_power(f, u.op), u.op, *u.expr)) down = u.expr.get();
        },
        [&](const Expr::PrefixOperator& p) {
          if (!prefix_operand_needs_parens(f, entry(f, prec::OPERATOR_PREFIX).right, std::nullopt, *p.prefix_operator->operand))
            down = p.prefix_operator->operand.get();
        },
        [&](const Expr::NamedOperator& n) {
          if (!child_needs_parens(f, named_operator_power(f, *n.named_operator, ctx), *n.named_operator->right, false))
            down = n.named_operator->right.get();
        },
        // the parser takes an operator as postfix only when no operand follows it
        // (the words of the dialect that reads the text back: the formatter
        // renders with another dialect's spellings)
        [&](const Expr::PostfixOperator&) { takes = postfix_reads_on(next, features_of(ctx.options.dialect)); },
        [&](const Expr::Cast& c) {
          takes = written_cast_syntax(c.syntax, ctx.options.dialect) == CastSyntax::DoubleColon &&
                  type_takes_word(*c.data_type, next, ctx);
        },
        // where BETWEEN's upper bound nests the predicates after it (mysql),
        // it would take one in
        [&](const Expr::Between&) { takes = f.between_bound_nests && starts_range_predicate(next); },
        // only a `::` cast ends in a type name, which could take the word in
        [&](const auto&) {});
    if (down == nullptr) return takes;
    e = down;
  }
  return false;
}

}  // namespace korvel

namespace korvel {

// The forms a restricted operand ends before, and its operands written bare
// (those the binding powers do not wrap), looked at in a loop over a small
// stack: a default is a few nodes.
bool reads_past_restriction(const Expr& operand, const RenderFeatures& f) {
  std::vector<const Expr*> todo{&operand};
  while (!todo.empty()) {
    const Expr& e = written_operand(f, *todo.back());
    todo.pop_back();
    auto bare = [&](const Expr& child, bool wrapped) {
      if (!wrapped) todo.push_back(&child);
    };
    const bool ends = match(
        e.v,
        [&](const Expr::BinaryOp& b) {
          if (operator_call(f, b.op) != OperatorCall::None) return false;
          // AND and OR, and the IS spelling, which is read as a predicate
          if (b.op.code == opcode::And || b.op.code == opcode::Or || b.op.code == opcode::Overlaps) return true;
          if (b.op.code == opcode::IsNotDistinctFrom &&
              b.op.spelling == static_cast<uint8_t>(IsNotDistinctFromSpelling::Is))
            return true;
          if (b.op.code == opcode::IsDistinctFrom && b.op.spelling == static_cast<uint8_t>(IsDistinctFromSpelling::Is))
            return true;
          const BindingPower power = operator_power(f, b.op);
          bare(*b.left, child_needs_parens(f, power, *b.left, true));
          bare(*b.right, child_needs_parens(f, power, *b.right, false));
          return false;
        },
        [&](const Expr::UnaryOp& u) {
          if (u.op == UnaryOperator::Not) return true;
          bare(*u.expr, prefix_operand_needs_parens(f, prefix_operand_power(f, u.op), u.op, *u.expr));
          return false;
        },
        [&](const Expr::Cast& c) {
          if (c.syntax == CastSyntax::DoubleColon) bare(*c.expr, child_needs_parens(f, entry(f, prec::CAST), *c.expr, true));
          return false;
        },
        [&](const Expr::Collate& c) {
          bare(*c.collate->expr, child_needs_parens(f, entry(f, prec::COLLATE), *c.collate->expr, true));
          return false;
        },
        [&](const Expr::Subscript& s) {
          bare(*s.subscript->base, child_needs_parens(f, entry(f, prec::SUBSCRIPT), *s.subscript->base, true));
          return false;
        },
        [&](const Expr::PostfixOperator& p) {
          bare(*p.postfix_operator->operand,
               child_needs_parens(f, entry(f, prec::POSTFIX), *p.postfix_operator->operand, true));
          return false;
        },
        [&](const Expr::PrefixOperator& p) {
          bare(*p.prefix_operator->operand, prefix_operand_needs_parens(f, entry(f, prec::OPERATOR_PREFIX).right, std::nullopt,
                                                                        *p.prefix_operator->operand));
          return false;
        },
        [&](const Expr::NamedOperator& n) {
          // its own row is not at hand: the loosest, under which most operands are bare
          const BindingPower power = named_operator_operand_pair(f);
          bare(*n.named_operator->left, child_needs_parens(f, power, *n.named_operator->left, true));
          bare(*n.named_operator->right, child_needs_parens(f, power, *n.named_operator->right, false));
          return false;
        },
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          return one_of<T, Expr::IsNull, Expr::IsTruth, Expr::IsNormalized, Expr::IsJson, Expr::IsDocument,
                        Expr::Between, Expr::Like, Expr::InList, Expr::InSubquery, Expr::InExpr, Expr::QuantifiedLike,
                        Expr::QuantifiedComparison, Expr::QuantifiedList, Expr::AtTimeZone>;
        });
    if (ends) return true;
  }
  return false;
}

// Whether a bare name, the first word after `(`, makes the parser read a
// query there: SELECT, TABLE and WITH always, VALUES before `(` (a call),
// FROM where the target reads queries that start with it.
bool opens_query(const Ident& name, bool call, const RenderContext& ctx) {
  if (name.quote != QuoteStyle::None || ctx.redacted()) return false;
  const std::string_view text = resolve_symbol_text(ctx, name.sym);
  if (ascii_iequals(text, "select") || ascii_iequals(text, "table") || ascii_iequals(text, "with")) return true;
  if (ascii_iequals(text, "values")) return call;
  return ascii_iequals(text, "from") && target_query_forms(ctx.options.dialect).from_first;
}

// A name that would open a query after the parenthesis just written has no
// spelling there: refused, placed at the name it quotes (the construct's
// place where the name has none).
bool refuse_query_word(const Ident& name, const Meta& meta, const RenderContext& ctx, RenderOut& out) {
  return out.fail(RenderFailure{refusal_text(Refusal::QueryWordInParentheses,
                                             {dialect_name(ctx.options.dialect), resolve_symbol_text(ctx, name.sym)}),
                                is_unknown(name.meta.span) ? meta.span : name.meta.span, RENDER_FAILURE_UNSUPPORTED});
}

}  // namespace korvel
