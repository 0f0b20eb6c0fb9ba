// Where an operand takes parentheses when the expression renderer writes it
// for a target: from the target's binding powers, the reach of the prefix
// forms, and the operand whose text would read on into what follows it.
// child_needs_parens (nodes.h) is defined beside these.
#pragma once
#include <algorithm>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "syntax/ast/query_types.h"
#include "syntax/render/context.h"
#include "syntax/render/facts/meanings.h"
#include "syntax/render/nodes.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {

template <class T, class... U>
constexpr bool one_of = (std::is_same_v<T, U> || ...);

// The bare `x IN y` (duckdb, lenient): at the lenient range predicates' level.
inline constexpr BindingPower IN_EXPR_POWER{Assoc::Left, power::RANGE_LEFT, power::RANGE_RIGHT};

inline BindingPower entry(const DialectFeatures& f, prec::Row row) { return f.binding_powers[row]; }

inline bool is_postfix(const Expr& e) { return std::holds_alternative<Expr::PostfixOperator>(e.v); }

// The printer's part of each prefix meaning row (facts/meanings.h): the
// operand the target writes in the place of an operation of the row's
// operator, else null. The parts are defined here, inline: every parent
// asks them of its operands, and a call there would cost each parent's
// frame the registers kept across it.
struct PrefixMeaningPrinter {
#define KORVEL_PREFIX_MEANING_PRINTER_(name, ...) \
  static const Expr* name(const Expr::UnaryOp& e, const RenderFeatures& f);
  KORVEL_PREFIX_MEANINGS(KORVEL_PREFIX_MEANING_PRINTER_)
#undef KORVEL_PREFIX_MEANING_PRINTER_
};

// sqlite's unary plus, its operand of any type: the operand alone
inline const Expr* PrefixMeaningPrinter::PlusAsOperand(const Expr::UnaryOp& e, const RenderFeatures& f) {
  return f.unary_plus_as_operand ? e.expr.get() : nullptr;
}

// The operand written in the place of a prefix operation, by the first
// prefix meaning row of its operator that applies; null where none does.
inline const Expr* written_in_place(const Expr::UnaryOp& e, const RenderFeatures& f) {
#define KORVEL_PREFIX_MEANING_ASK_(name, which, ...)                             \
  if (e.op == UnaryOperator::which) [[unlikely]] {                              \
    if (const Expr* operand = PrefixMeaningPrinter::name(e, f)) return operand; \
  }
  KORVEL_PREFIX_MEANINGS(KORVEL_PREFIX_MEANING_ASK_)
#undef KORVEL_PREFIX_MEANING_ASK_
  return nullptr;
}

// The first prefix meaning row that applies to `e`.
inline std::optional<PrefixMeaning> prefix_meaning_row(const Expr::UnaryOp& e, const RenderFeatures& f) {
#define KORVEL_PREFIX_MEANING_ROW_(name, which, ...)                                           \
  if (e.op == UnaryOperator::which && PrefixMeaningPrinter::name(e, f) != nullptr) return PrefixMeaning::name;
  KORVEL_PREFIX_MEANINGS(KORVEL_PREFIX_MEANING_ROW_)
#undef KORVEL_PREFIX_MEANING_ROW_
  return std::nullopt;
}

// What a parent writes in the place of `e`: the operand under a run of
// prefix operations the target writes as their operand, else `e`. Its
// parentheses are decided for that operand, as the target's own rendering
// of it would.
inline const Expr& written_operand(const RenderFeatures& f, const Expr& e) {
  const Expr* x = &e;
  for (const Expr::UnaryOp* u = std::get_if<Expr::UnaryOp>(&x->v); u != nullptr; u = std::get_if<Expr::UnaryOp>(&x->v)) {
    const Expr* operand = written_in_place(*u, f);
    if (operand == nullptr) break;
    x = operand;
  }
  return *x;
}

// Records `written`, written from `start` on in the place of `e`, where it
// is the operand under a run of prefix operations the target writes as
// their operand (written_operand): the run's first operation as its row's,
// the operand as the row's operand (substitutions.h).
inline void record_in_place(const Expr& e, const Expr& written, size_t start, const RenderFeatures& f,
                            RenderOut& out) {
  SubstitutionRecord* record = out.substitutions;
  if (record == nullptr || &written == &e) [[likely]] return;
  const std::optional<PrefixMeaning> row = prefix_meaning_row(*std::get_if<Expr::UnaryOp>(&e.v), f);
  record->begin(&e, MeaningFamily::Prefix, uint8_t(*row), start);
  record->operand(&written, start, out.written().size());
  record->end(out.written().size());
}

// The cast form written for a target: `x::type` is CAST(x AS type) where the
// target has no `::` (target_forms.h).
CastSyntax written_cast_syntax(CastSyntax recorded, Dialect target);

// The operator's pair, where a dialect's IS level reads `a IS b` (`a IS b`
// and `a IS NOT b` spelled so, as the predicate tail reads them): the side
// given (`&BindingPower::right` as the parent of its operands,
// `&BindingPower::left` as the operand of another) is at least that level's.
BindingPower spelled_is_power(const DialectFeatures& f, OperatorCode op, uint8_t BindingPower::*side);

// The operator's binding power as the parent of its operands.
inline BindingPower operator_power(const DialectFeatures& f, OperatorCode op) {
  return spelled_is_power(f, op, &BindingPower::right);
}

// The pair of a binary operation as the operand of another.
inline BindingPower operand_power(const DialectFeatures& f, OperatorCode op) {
  return spelled_is_power(f, op, &BindingPower::left);
}

// A named operator's pair as the parent of its operands: a bare one's row
// where the record binds its text at one, else the symbolic level's.
BindingPower named_operator_power(const DialectFeatures& f, const NamedOperatorExpr& n, const RenderContext& ctx);
// Its pair as an operand, where its text is not at hand: the loosest of the
// symbolic level's and of the rows the record binds named operators at, so
// it is wrapped wherever its own would wrap it.
BindingPower named_operator_operand_pair(const DialectFeatures& f);

// Whether the operand of a prefix form of power `u` is wrapped.
bool prefix_operand_needs_parens(const RenderFeatures& f, uint8_t u, std::optional<UnaryOperator> unary,
                                 const Expr& child);

// Whether `operand`, written bare, has a form that an operand read under
// the grammar's restriction ends before (a column default, the operands of
// POSITION): AND, OR, NOT, a keyword predicate other than IS [NOT] DISTINCT
// FROM, a quantified comparison, AT TIME ZONE.
bool reads_past_restriction(const Expr& operand, const RenderFeatures& f);

// Whether `text` starts with a string token: a quote, or a prefix letter
// (E, N, X, B) or U& before one.
inline bool starts_with_string(std::string_view text) {
  if (text.empty()) return false;
  if (text[0] == '\'') return true;
  return text.size() >= 2 && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')) &&
         (text[1] == '\'' || (text[1] == '&' && text.size() >= 3 && text[2] == '\''));
}

// Whether the output ends with a parenthesis that opens a group, a list or
// a quantified comparison's operand (after a blank, an operator or another
// parenthesis), not a call's arguments (after a name) nor a row of VALUES.
// (inline: it is asked before every name and call written)
inline bool after_grouping_paren(const RenderOut& out) {
  // (a chain's link is written apart from the text before it)
  const std::string_view written = out.written();
  const size_t n = written.size();
  const char last = n >= 1 ? written[n - 1] : out.before[1];
  const char c = n >= 2 ? written[n - 2] : (n == 1 ? out.before[1] : out.before[0]);
  if (last != '(' || n == out.row_opened_at) return false;
  return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '"' ||
           c == '`' || c == ']' || static_cast<unsigned char>(c) >= 0x80);
}

// Whether the bare name `name` (of a call when `call`), the first word after
// `(`, makes the parser read a query there.
bool opens_query(const Ident& name, bool call, const RenderContext& ctx);
// Refuses `name`, which would open a query after the parenthesis just
// written: it has no spelling there.
bool refuse_query_word(const Ident& name, const Meta& meta, const RenderContext& ctx, RenderOut& out);

// `child` in parentheses where `wrap` says so (never in parenthesized mode,
// whose forms bring their own). Inline, as the next one: every operand is
// written through them.
// A wrapped child ends its run before its `)` (render_expr_ending_run).
bool render_in_parens(const Expr& child, const RenderContext& ctx, RenderOut& out);
inline bool render_wrapped(const Expr& child, bool wrap, const RenderContext& ctx, RenderOut& out) {
  if (wrap && !ctx.parenthesized()) [[unlikely]]
    return render_in_parens(child, ctx, out);
  return render_expr(child, ctx, out);
}

// Whether `e` is a `->`: a lambda or the operator. Where the arrow reads its
// right side looser than its left (duckdb), the bare IN's right side, read
// from the arrows' level up, takes one in whole.
inline bool is_arrow(const Expr& e) {
  if (const auto* b = std::get_if<Expr::BinaryOp>(&e.v)) return b->op.code == opcode::JsonGet;
  if (const auto* l = std::get_if<Expr::Lambda>(&e.v)) return l->lambda->spelling != LambdaSpelling::Keyword;
  return false;
}

// child_needs_parens where the context is at hand: a bare named operator
// takes its own row's pair, not the loosest one. Inline to the grammar's
// fact and the operand's kind: every operand asks it, and most grammars
// bind no named operator by a row, and most operands are none.
bool operand_needs_parens_by_rows(const RenderContext& ctx, BindingPower parent, const Expr& child, bool left);
inline bool operand_needs_parens(const RenderContext& ctx, BindingPower parent, const Expr& child, bool left) {
  // (the commonest operands, names and literals, have no pair and are no
  // named operator: answered without a call)
  if (std::holds_alternative<Expr::Column>(child.v) || std::holds_alternative<Expr::Literal>(child.v)) return false;
  const RenderFeatures& f = ctx.features();
  if (!f.named_operator_rows.empty()) [[unlikely]] {
    if (std::holds_alternative<Expr::NamedOperator>(written_operand(f, child).v)) [[unlikely]]
      return operand_needs_parens_by_rows(ctx, parent, child, left);
  }
  return child_needs_parens(f, parent, child, left);
}

// Whether the left operand `child`, followed by the text `next`, is read
// back whole when written bare at the start of a bare IN's right side, where
// its parentheses would make an IN list of that side (duckdb's `a IN
// b[1]::INT`, `a IN b ! * c`, `a IN b -> c -> d`).
// Whether `child`, an arrow's operation (`x -> y`, a bare lambda), written
// bare before the arrow `next` ends there in a grammar whose arrow reads
// its right side looser than its left (duckdb): at the top of that side the
// grammar ends it before an arrow after an operand of a level tighter than
// the arrow's left one (a name, `y + 1`, `y::INT`, one in parentheses), so
// `x -> y -> z` is (x -> y) -> z, while `x -> y || z -> w` is
// x -> ((y || z) -> w). False in every other grammar.
bool arrow_ends_before_arrow(const RenderContext& ctx, const Expr& child, std::string_view next);
bool reads_whole_at_bare_in_start(const RenderFeatures& f, const Expr& child, std::string_view next);

// An operand of a parent of power `parent`, on its left or right side.
inline bool render_operand(const Expr& child, BindingPower parent, bool left, const RenderContext& ctx,
                           RenderOut& out) {
  bool wrap = !ctx.parenthesized() && operand_needs_parens(ctx, parent, child, left);
  if (wrap && left && out.bare_in_start == out.written().size()) [[unlikely]]
    wrap = !reads_whole_at_bare_in_start(ctx.features(), child, "::");
  return render_wrapped(child, wrap, ctx, out);
}

// The right operand of a parent of power `parent` whose text ends its run
// (render_expr_ending_run): it ends the run as well, so an operand whose
// right side reads on looser than the parent's, wrapped elsewhere for what
// follows the parent (duckdb's `a AND (b -> c) AND d`), is written bare
// (`a AND b -> c`). A name or a literal, never wrapped and ending no run
// differently, is written without the call.
bool render_last_operation(const Expr& child, BindingPower parent, const RenderContext& ctx, RenderOut& out);
inline bool render_last_operand(const Expr& child, BindingPower parent, const RenderContext& ctx, RenderOut& out) {
  if (std::holds_alternative<Expr::Column>(child.v) || std::holds_alternative<Expr::Literal>(child.v))
    return render_expr(child, ctx, out);
  return render_last_operation(child, parent, ctx, out);
}

// The left operand of a form whose text goes on with `next` after it.
bool render_operand_before(const Expr& child, BindingPower parent, std::string_view next, const RenderContext& ctx,
                           RenderOut& out);

// Whether the text of `operand` would read on into `next`, the text written
// right after it: where it ends with a `::` cast whose type would take in
// the word `next` begins with, or with a postfix operator before what could
// start an operand. Such an operand keeps its parentheses.
bool operand_takes_word(const Expr& operand, std::string_view next, const RenderContext& ctx);
// Whether a postfix operator followed by `next` would be read as an infix
// one: `next` begins with a symbol other than a closing one, or with a word
// that may start an operand in the target.
bool postfix_reads_on(std::string_view next, const DialectFeatures& f);

}  // namespace korvel
