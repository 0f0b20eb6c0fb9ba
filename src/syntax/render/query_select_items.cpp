// The select list: its items, their aliases (with AS wherever a bare alias
// would be read into the expression before it) and the wildcard options.

#include "syntax/ast/spine.h"
#include "syntax/meta_of.h"
#include "syntax/render/cast_operands.h"
#include "syntax/render/expr_meanings.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/nodes.h"
#include "syntax/render/reads_on.h"
#include "syntax/render/refusals.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/text_operand_rows.h"
#include "syntax/render/facts/query_forms.h"
#include "syntax/render/facts/readings.h"
#include "syntax/dialect/scan_features.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {
namespace {

// Whether a call, written, is a name and a list of numbers: the text of a
// type with its modifiers.
bool call_reads_as_type(const FunctionCall& call) {
  if (call.args.empty() || call.quantifier || call.wildcard || !call.order_by.empty() || call.within_group ||
      call.separator || call.filter || call.over || call.null_treatment || call.window_tail)
    return false;
  for (const FunctionArg& arg : call.args) {
    const auto* literal = std::get_if<Expr::Literal>(&arg.value.v);
    if (arg.name || arg.variadic || literal == nullptr ||
        !std::holds_alternative<LiteralKind::Integer>(literal->literal.kind.v))
      return false;
  }
  return true;
}

// Whether a string after `e` reads as a typed literal: `e` ends with a
// column (itself, or the operand written last), and the target lets such a
// name type a string (`DATE '2024-01-01'`, lenient `a 'x'` and `"a" 'x'`).
bool types_a_string(const Expr& e, std::string_view written, const RenderContext& ctx) {
  const Expr* last = &e;
  for (;;) {
    if (const auto* binary = std::get_if<Expr::BinaryOp>(&last->v)) {
      last = binary->right.get();
    } else if (const auto* unary = std::get_if<Expr::UnaryOp>(&last->v)) {
      last = unary->expr.get();
    } else {
      break;
    }
  }
  // (a call of numbers alone is a type with its modifiers where any name
  // types a string: lenient `foo(3) 'x'`)
  if (const auto* call = std::get_if<Expr::Function>(&last->v))
    return string_typing_names(ctx.options.dialect) == StringTypingNames::Any && call_reads_as_type(*call->call);
  if (written.empty() || written.back() == ')') return false;
  const auto* column = std::get_if<Expr::Column>(&last->v);
  if (column == nullptr || column->name.parts.empty()) return false;
  switch (string_typing_names(ctx.options.dialect)) {
    case StringTypingNames::Any: return true;  // a quoted name types a string too
    case StringTypingNames::None: return false;
    case StringTypingNames::TypeWords: break;
  }
  if (column->name.parts.size() != 1 || column->name.parts[0].quote != QuoteStyle::None) return false;
  const KeywordId word = symbol_keyword(ctx, column->name.parts[0].sym);
  return word == KW_DATE || word == KW_TIME || word == KW_TIMESTAMP;
}

// Whether `e` is written ending with a `::` type, whose grammar reads array
// bounds after it.
bool ends_with_cast(const Expr& e) {
  const Expr* last = &e;
  while (const auto* binary = std::get_if<Expr::BinaryOp>(&last->v)) last = binary->right.get();
  const auto* cast = std::get_if<Expr::Cast>(&last->v);
  return cast != nullptr && cast->syntax == CastSyntax::DoubleColon;
}

// Whether the alias text ` [1:1]` is a bracket-quoted name that a type
// would read as its array bounds: one that does not begin with a name.
bool reads_as_bound(std::string_view alias) {
  if (alias.size() <= 3 || alias[1] != '[') return false;
  const char c = alias[2];
  return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_');
}

// Whether the item is a call with an alias spelt like a word of a call's
// tail (sqlite `sum(a) OVER` is a call and its alias; written bare, the
// window clause would begin).
// `name = expr` as a select item: a comparison whose left side is one bare
// or quoted name.
bool alias_assignment(const Expr& e) {
  const auto* b = std::get_if<Expr::BinaryOp>(&e.v);
  if (b == nullptr || b->op.code != opcode::Eq) return false;
  const auto* column = std::get_if<Expr::Column>(&b->left->v);
  return column != nullptr && column->name.size() == 1;
}

bool is_call_tail_word(const SelectItem::Expr& e, const RenderContext& ctx) {
  if (!std::holds_alternative<Expr::Function>(e.expr.v)) return false;
  const KeywordId word = symbol_keyword(ctx, e.alias->sym);
  return word == KW_OVER || word == KW_FILTER || word == KW_WITHIN || word == KW_RESPECT || word == KW_IGNORE;
}

// Whether `e` is a call named INTERVAL, which with a unit after it reads as
// an interval (mysql `interval('1') day`).
bool is_interval_call(const Expr& e, const RenderContext& ctx) {
  const auto* call = std::get_if<Expr::Function>(&e.v);
  if (call == nullptr || call->call->name.parts.size() != 1 || call->call->name.parts[0].quote != QuoteStyle::None) {
    return false;
  }
  return symbol_keyword(ctx, call->call->name.parts[0].sym) == KW_INTERVAL;
}

// A bare alias, kept on the pretty-printer's path, must not be read into the
// expression written before it: a string alias after a string (adjacent
// strings are one literal) or after a name that types a literal, any alias
// after a postfix operator (it would become a binary one) or a type that
// takes in a word, a bracket-quoted alias spelt like array bounds after a
// `::` type, a word after a call named INTERVAL (its unit), and a word of a
// call's tail after a call. There AS is written.
[[gnu::noinline]] bool render_bare_item_alias(const SelectItem::Expr& e, const RenderContext& ctx, RenderOut& out) {
  RenderOut name;
  name.put(' ');
  if (!render_alias_name(*e.alias, ctx, name)) {
    if (std::optional<RenderFailure> failure = name.take_failure()) return out.fail(std::move(*failure));
    return false;
  }
  const RenderFeatures& f = ctx.features();
  const bool double_strings = f.string_literals.double_quoted_strings;
  const std::string_view before = out.written();
  const auto last = static_cast<unsigned char>(before.empty() ? ' ' : before.back());
  const bool after_string = last == '\'' || (last == '"' && double_strings);
  const bool after_symbol = last < 0x80 && (f.scan->byte_classes[last] & BC_IDENT_CONTINUE) == 0 && last != ')' &&
                            last != ']' && last != '}' && last != '\'' && last != '"' && last != '`';
  const bool string_alias =
      e.alias->quote == QuoteStyle::Single || (e.alias->quote == QuoteStyle::Double && double_strings);
  const bool absorbs =
      after_symbol || (string_alias && after_string) ||
      (string_alias && types_a_string(e.expr, before, ctx)) ||
      (reads_as_bound(name.written()) && ends_with_cast(e.expr)) ||
      (e.alias->quote == QuoteStyle::None && (is_interval_call(e.expr, ctx) || is_call_tail_word(e, ctx))) ||
      operand_takes_word(e.expr, name.written(), ctx);
  out.put(absorbs ? " AS" : "");
  return out.put(name.written());
}
// (inline in both item printers: most aliases are written as recorded)
[[gnu::always_inline]] inline bool render_item_alias(const SelectItem::Expr& e, const RenderContext& ctx,
                                                     RenderOut& out) {
  if (!e.alias || !ctx.keep_source_spelling() || e.alias_spelling != AliasSpelling::Bare) [[likely]]
    return render_alias(e.alias, e.alias_spelling, ctx, out);
  return render_bare_item_alias(e, ctx, out);
}

}  // namespace

bool render_select_item(const SelectItem& item, const RenderContext& ctx, RenderOut& out) {
  return match(
      item.v,
      [&](const SelectItem::Wildcard& w) {
        out.put('*');
        if (w.options) KORVEL_RENDER_TRY(render_wildcard_options(*w.options, ctx, out));
        return render_alias(w.alias, w.alias_spelling, ctx, out);
      },
      [&](const SelectItem::QualifiedWildcard& q) {
        KORVEL_RENDER_TRY(render_column_name(q.name, ctx, out));
        out.put(".*");
        if (q.options) KORVEL_RENDER_TRY(render_wildcard_options(*q.options, ctx, out));
        return render_alias(q.alias, q.alias_spelling, ctx, out);
      },
      [&](const SelectItem::Expr& e) {
        // T-SQL reads `SELECT x = a + 1` as the column x of a + 1; another
        // engine as a comparison
        if (!e.alias && ctx.for_other_dialect() && target_statement_facts(*ctx.options.source).select_item_assigns_alias &&
            alias_assignment(e.expr))
            [[unlikely]] {
          const Span span = span_of(e.expr);
          return out.fail(RenderFailure{refusal_text(Refusal::AliasAssignment,
                                                     {dialect_name(ctx.options.dialect), refused_text(ctx.source, span)}),
                                        span, RENDER_FAILURE_UNSUPPORTED});
        }
        if (e.alias && e.alias_spelling == AliasSpelling::PrefixColon && ctx.keep_source_spelling()) {
          KORVEL_RENDER_TRY(render_ident(*e.alias, ctx, out));
          out.put(": ");
          return render_expr(e.expr, ctx, out);
        }
        const auto* selection = std::get_if<Expr::FieldSelection>(&e.expr.v);
        const bool wrap = selection != nullptr &&
                          std::holds_alternative<FieldSelector::Star>(selection->field_selection->selector.v) &&
                          target_query_forms(ctx.options.dialect).item_star_parens;
        if (wrap) out.put('(');
        // an alias, a `,` or a clause's word follows an item: no operator
        out.select_item = &e.expr;
        KORVEL_RENDER_TRY(render_expr_ending_run(e.expr, ctx, out));
        if (wrap) out.put(')');
        return render_item_alias(e, ctx, out);
      });
}

namespace {

// An item of a select list for a source whose quotients, or JSON
// documents, as columns of the result a meaning row writes
// (facts/meanings.h, QuotientDigits, JsonbAsText, NumberBranchesAsText): the
// rows the select list asks of its items alone.
bool render_column_item(const SelectItem& item, bool quotients, const RenderContext& ctx, RenderOut& out) {
  const auto* e = std::get_if<SelectItem::Expr>(&item.v);
  if (e == nullptr) return render_select_item(item, ctx, out);
  out.select_item = &e->expr;
  if (const auto* quotient = quotients ? std::get_if<Expr::BinaryOp>(&e->expr.v) : nullptr;
      quotient != nullptr && ExpressionMeaningWhen::QuotientDigits(*quotient, ctx)) {
    KORVEL_RENDER_TRY(write_substitution(&e->expr, MeaningFamily::Expression, ExpressionMeaning::QuotientDigits, out,
                                         [&] { return ExpressionMeaningPrinter::QuotientDigits(*quotient, MeaningWriter{ctx, out}); }));
    return render_item_alias(*e, ctx, out);
  }
  // (a CASE or COALESCE of text beside numbers, mysql's text, is that text
  // as the column itself; so is sqlite's whose branch taken is text)
  if (TextOperandMeaningWhen::NumberBranchesAsText(e->expr, ctx)) [[unlikely]] {
    KORVEL_RENDER_TRY(render_text_operand(TextOperandMeaning::NumberBranchesAsText, e->expr, ctx, out));
    return render_item_alias(*e, ctx, out);
  }
  if (TextOperandMeaningWhen::TakenTextBranchesAsText(e->expr, ctx)) [[unlikely]] {
    KORVEL_RENDER_TRY(render_text_operand(TextOperandMeaning::TakenTextBranchesAsText, e->expr, ctx, out));
    return render_item_alias(*e, ctx, out);
  }
  if (const auto* cast = quotients ? nullptr : std::get_if<Expr::Cast>(&e->expr.v);
      cast != nullptr && ExpressionMeaningWhen::JsonbAsText(*cast, ctx)) {
    KORVEL_RENDER_TRY(write_substitution(&e->expr, MeaningFamily::Expression, ExpressionMeaning::JsonbAsText, out,
                                         [&] { return ExpressionMeaningPrinter::JsonbAsText(*cast, MeaningWriter{ctx, out}); }));
    return render_item_alias(*e, ctx, out);
  }
  return render_select_item(item, ctx, out);
}

}  // namespace

bool render_select_items(List<SelectItem> items, const RenderContext& ctx, RenderOut& out) {
  // (a source of either, never both: mysql's quotients, postgres's JSONB
  // for a target of types by affinity)
  const bool quotients =
      ctx.for_other_dialect() && target_arithmetic_facts(*ctx.options.source).exact_quotient_digits != 0;
  const bool documents = ctx.for_other_dialect() && !target_type_facts(*ctx.options.source).json_value_words.empty() &&
                         target_facts(ctx.options.dialect).casts_by_affinity;
  // (mysql's text of a string beside numbers, NumberBranchesAsText; sqlite's
  // text taken beside them, TakenTextBranchesAsText)
  const bool texts = ctx.for_other_dialect() && (target_arithmetic_facts(*ctx.options.source).string_branch_makes_text ||
                                                 target_arithmetic_facts(*ctx.options.source).branches_keep_their_class);
  // (the item of an enclosing list again after this one, whose subqueries
  // hold it)
  const Expr* const enclosing = out.select_item;
  // (most lists ask no row of their items: the items are written as they stand)
  const bool written =
      quotients || documents || texts
          ? render_comma_list(items, ctx, out,
                              [quotients](const SelectItem& item, const RenderContext& c, RenderOut& o) {
                                return render_column_item(item, quotients, c, o);
                              })
          : render_comma_list(items, ctx, out, render_select_item);
  out.select_item = enclosing;
  return written;
}

bool render_wildcard_options(const WildcardOptions& options, const RenderContext& ctx, RenderOut& out) {
  if (!options.exclude.empty()) {
    out.put(" EXCLUDE (");
    KORVEL_RENDER_TRY(render_qualified_name_list(options.exclude, ctx, out));
    out.put(')');
  }
  if (!options.replace.empty()) {
    out.put(" REPLACE (");
    KORVEL_RENDER_TRY(render_comma_list(options.replace, ctx, out, [&](const auto& replacement) {
      KORVEL_RENDER_TRY(render_expr(replacement.expr, ctx, out));
      out.put(" AS ");
      return render_ident(replacement.column, ctx, out);
    }));
    out.put(')');
  }
  if (!options.rename.empty()) {
    out.put(" RENAME (");
    KORVEL_RENDER_TRY(render_comma_list(options.rename, ctx, out, [&](const auto& renaming) {
      KORVEL_RENDER_TRY(render_qualified_name(renaming.column, ctx, out));
      out.put(" AS ");
      return render_ident(renaming.alias, ctx, out);
    }));
    out.put(')');
  }
  return true;
}

}  // namespace korvel
