// The printer's parts of the meaning rows of IN and BETWEEN beside the
// comparison rows (value_rows.h): whether the target compares the
// predicate's value with its items or bounds as the source does, and the
// casts that make it so.
#include "syntax/render/expr_meanings.h"

#include <functional>
#include <string>
#include "syntax/ast/spine.h"
#include "syntax/render/boolean_numbers.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/cast_operands.h"
#include "syntax/render/chain.h"
#include "syntax/render/compared_values.h"
#include "syntax/render/division.h"
#include "syntax/render/expr_access.h"
#include "syntax/render/expr_operators.h"
#include "syntax/render/expr_parens.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/spellings.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/jsonb_text.h"
#include "syntax/render/literal.h"
#include "syntax/render/nullif_rows.h"
#include "syntax/render/type_meanings.h"
#include "syntax/render/types.h"
#include "syntax/render/nodes.h"
#include "syntax/render/refusals.h"
#include "syntax/render/string_spelling.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/text_operand_rows.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/value_rows.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_class.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/dialect/precedence.h"
#include "syntax/vocab/ascii.h"
#include "syntax/walk/literal_text.h"

namespace korvel {

namespace {

// The refusal of a predicate whose items the target compares with its value
// otherwise (value_rows.h), quoting the predicate.
[[gnu::cold]] bool refuse_compared(Refusal refusal, Span at, const MeaningWriter& p) {
  const Span span = balanced_span(p.ctx.source, at);
  return p.out.fail(RenderFailure{
      refusal_text(refusal, {dialect_name(p.ctx.options.dialect), refused_text(p.ctx.source, span)}), span,
      RENDER_FAILURE_UNSUPPORTED});
}

// Whether the target compares a string with a number otherwise than the
// source, asked first: most pairs of engines do alike.
bool comparisons_differ(const RenderContext& ctx) {
  return (REFUSED_OPERATIONS[static_cast<size_t>(*ctx.options.source)][static_cast<size_t>(ctx.options.dialect)] &
          refused_operations::COMPARISONS) != 0;
}

// Whether the IN or BETWEEN `e` is written as it stands, though a
// comparison of its own would be refused or cast: it has the same truth in
// both engines by the values the tree shows (compared_values.h).
bool in_alike(const Expr::InList& e, const RenderContext& ctx) {
  return in_list_alike(*ctx.options.source, ctx.options.dialect, *e.expr, e.items->list, ctx.source);
}
bool bounds_alike(const Expr::Between& e, const RenderContext& ctx) {
  return !e.bounds->symmetric &&
         between_alike(*ctx.options.source, ctx.options.dialect, *e.expr, *e.bounds->low, *e.bounds->high, ctx.source);
}

// Whether a text and a boolean are among the predicate's value and `items`,
// which the source reads as the predicate's one type, a number's beside a
// number (duckdb's CAST('.5' AS VARCHAR) IN (TRUE, 7) is true, '.5'
// rounded to 1; TRUE IN ('.5', 7) too), though the text beside the boolean
// alone is no number: no comparison of two of them asks it.
template <class Items>
bool text_beside_boolean(const Expr& value, const Items& items, const RenderContext& ctx) {
  const Dialect source = *ctx.options.source;
  if (!target_arithmetic_facts(source).predicate_booleans_beside_integers_numbers) return false;
  bool text = false, boolean = false, number = false;
  const auto add = [&](const Expr& x) {
    const bool truth = shows_boolean(x);
    const ValueClass c = value_class(source, x, ctx.source);
    boolean = boolean || truth;
    text = text || c.is(ValueKind::Text);
    number = number || (!truth && c.number());
  };
  add(value);
  for (const Expr& item : items) add(item);
  return text && boolean && number;
}

// Whether the value of an IN is NULL as the text shows it, beside each
// item as a comparison's operand (null_operand, value_rows.h): NULL IN
// (...) is NULL in every engine that binds it. (Not so of BETWEEN: duckdb's
// CAST(NULL AS INTEGER) BETWEEN 'abc' AND 7 fails of 'abc', where its IN
// ('abc', 7) is NULL.)
bool null_in_value(const Expr::InList& e, const RenderContext& ctx) {
  // (a value the text does not show NULL is no NULL beside any item; a
  // target that binds a NULL's IN beside any items, or every comparison,
  // sqlite's, gives NULL of it)
  if (!shown_null(*e.expr, ctx.source)) return e.items->list.empty();
  if (target_arithmetic_facts(ctx.options.dialect).null_in_any_items || types_by_affinity(ctx.options.dialect))
    return true;
  for (const Expr& item : e.items->list)
    if (!null_operand(*ctx.options.source, ctx.options.dialect, *e.expr, item, true, ctx.source)) return false;
  return true;
}

// Whether the items of `e`, of a text value, hold a string literal whose
// comparison with it only the whole IN shows, all written with no cast:
// beside a number, where the target casts the items to one number's type
// (duckdb: 'abc' fails, '3' is compared as 3 where the source compares
// texts), or beside a value whose text is the target's own
// (text_alike_in_engines).
bool string_item_seen_in_whole(const Expr::InList& e, const RenderContext& ctx) {
  const Dialect source = *ctx.options.source, target = ctx.options.dialect;
  bool string = false, number = false;
  for (const Expr& item : e.items->list) string = string || value_row_parts::string_literal(item) != nullptr;
  if (!string) return false;
  // (or of branches one of which is a truth value, which duckdb's IN reads
  // as the integer beside an integer item)
  const ValueClass c = value_class(source, *e.expr, ctx.source);
  if (!c.is(ValueKind::Text) && (c.branches & (1u << static_cast<unsigned>(ValueKind::Boolean))) == 0) return false;
  for (const Expr& item : e.items->list) {
    if (value_row_parts::string_literal(item) == nullptr) {
      if (!value_class(source, item, ctx.source).number()) return false;
      number = true;
    }
    // (a cast written of the value for the item, but where they compare
    // alike without it, or of the item)
    if (comparand_cast(source, target, item, *e.expr, false, ctx.source) != ComparandCast::None ||
        (comparand_cast(source, target, *e.expr, item, false, ctx.source) != ComparandCast::None &&
         !compared_alike(source, target, *e.expr, item, false, ctx.source)))
      return false;
  }
  return (number && target_arithmetic_facts(target).integer_text_cast == IntegerTextCast::AnyNumber) ||
         !text_alike_in_engines(source, *e.expr, ctx.source);
}

// An item of `e` compared with its value otherwise in the target.
std::optional<Refusal> compared_item_refusal(const Expr::InList& e, const RenderContext& ctx) {
  if (!comparisons_differ(ctx) || null_in_value(e, ctx)) return std::nullopt;
  for (const Expr& item : e.items->list) {
    if (std::optional<Refusal> r = bytes_compared_refusal(*ctx.options.source, ctx.options.dialect,
                                                          OperatorCode{opcode::Eq}, *e.expr, item, ctx.source))
      return r;
    if (std::optional<Refusal> r =
            bytes_beside_number_refusal(*ctx.options.source, ctx.options.dialect, *e.expr, item, ctx.source))
      return r;
  }
  for (const Expr& item : e.items->list)
    if (std::optional<Refusal> r =
            compared_refusal(*ctx.options.source, ctx.options.dialect, *e.expr, item, false, ctx.source))
      return in_alike(e, ctx) ? std::nullopt : r;
  if (text_beside_boolean(*e.expr, e.items->list, ctx) && !in_alike(e, ctx)) return Refusal::StringBesideNumber;
  // (duckdb's CAST(100 AS CHAR(3)) IN ('abc', 7) fails of 'abc', its
  // CAST(2.5 AS CHAR(3)) IN ('3', 7) is true)
  if (string_item_seen_in_whole(e, ctx) && !in_alike(e, ctx)) return Refusal::StringBesideNumber;
  return std::nullopt;
}
std::optional<Refusal> compared_bound_refusal(const Expr::Between& e, const RenderContext& ctx) {
  if (!comparisons_differ(ctx)) return std::nullopt;
  // (of SYMMETRIC, each bound by both comparisons)
  const BetweenBounds& b = *e.bounds;
  if (!b.symmetric) {
    if (std::optional<Refusal> r =
            bytes_bounds_refusal(*ctx.options.source, ctx.options.dialect, *e.expr, *b.low, *b.high, ctx.source))
      return r;
  } else {
    for (const Expr* bound : {b.low.get(), b.high.get()})
      for (const opcode::Code op : {opcode::GtEq, opcode::LtEq})
        if (std::optional<Refusal> r = bytes_compared_refusal(*ctx.options.source, ctx.options.dialect,
                                                              OperatorCode{op}, *e.expr, *bound, ctx.source))
          return r;
  }
  for (const Expr* bound : {e.bounds->low.get(), e.bounds->high.get()})
    if (std::optional<Refusal> r =
            bytes_beside_number_refusal(*ctx.options.source, ctx.options.dialect, *e.expr, *bound, ctx.source))
      return r;
  for (const Expr* bound : {e.bounds->low.get(), e.bounds->high.get()})
    if (std::optional<Refusal> r =
            compared_refusal(*ctx.options.source, ctx.options.dialect, *e.expr, *bound, true, ctx.source))
      return bounds_alike(e, ctx) ? std::nullopt : r;
  const std::reference_wrapper<const Expr> bounds[] = {*e.bounds->low, *e.bounds->high};
  if (text_beside_boolean(*e.expr, bounds, ctx) && !bounds_alike(e, ctx)) return Refusal::StringBesideNumber;
  return std::nullopt;
}

// The casts of a predicate's value and the items it is compared with
// (comparand_cast, value_rows.h): the value's one cast, where every item
// but a NULL asks the same of it (else `mixed`), and whether any is cast.
struct ComparandCasts {
  ComparandCast value = ComparandCast::None;
  bool mixed = false;
  bool any = false;
  bool bounds_text = false;  // a BETWEEN's bounds made text with its value
};
bool null_item(const Expr& e) {
  const auto* l = std::get_if<Expr::Literal>(&e.v);
  return l != nullptr && std::holds_alternative<LiteralKind::Null>(l->literal.kind.v);
}
ComparandCast item_cast(const Expr& item, const Expr& value, bool ordered, const RenderContext& ctx) {
  return comparand_cast(*ctx.options.source, ctx.options.dialect, item, value, ordered, ctx.source);
}
// The cast `own` of an item or a bound beside the value's `value_cast`: a
// boolean beside the double of a text, where the target's text is no number
// by its type (duckdb's binder mixes no BOOLEAN with a DOUBLE, postgres
// compares none with one), the target's integer of it (mysql's TRUE is 1)
ComparandCast beside_value(const Expr& item, ComparandCast own, ComparandCast value_cast, const RenderContext& ctx) {
  return own == ComparandCast::None && value_cast == ComparandCast::Real && shows_boolean(item) &&
                 !target_arithmetic_facts(ctx.options.dialect).text_never_equals_number
             ? ComparandCast::Integer
             : own;
}
template <class Items>
ComparandCasts comparand_casts(const Expr& value, const Items& items, bool ordered, const RenderContext& ctx) {
  ComparandCasts casts;
  if (!comparisons_differ(ctx)) return casts;
  bool first = true;
  // an item made text beside one neither made text nor a string (sqlite's
  // TRUE, its integer 1, made its text '1' there): no text of both
  bool text = false, other = false;
  // (a boolean beside a text the others ask the double of is cast with it,
  // beside_value)
  const bool doubles = !target_arithmetic_facts(ctx.options.dialect).text_never_equals_number &&
                       target_arithmetic_facts(*ctx.options.source).compares_text_with_number_as_doubles;
  // (an IN's string that spells no number, whose cast to the others' number
  // fails in a source reading text as the number's type where no other item
  // decides the IN, asks no cast of the value of a target whose text is no
  // number: duckdb's CAST('007' AS VARCHAR) IN ('abc', 7) is true, sqlite's
  // of the value's INTEGER)
  const bool words_fail = !ordered && target_arithmetic_facts(ctx.options.dialect).text_never_equals_number &&
                          target_arithmetic_facts(*ctx.options.source).integer_text_cast == IntegerTextCast::AnyNumber;
  for (const Expr& item : items) {
    if (null_item(item)) continue;
    if (const Literal* l = value_row_parts::string_literal(item);
        words_fail && l != nullptr && spells_no_number(value_row_parts::span_text(l->meta.span, ctx.source)))
      continue;
    const ComparandCast c = item_cast(value, item, ordered, ctx);
    if (!(doubles && c == ComparandCast::None && shows_boolean(item))) {
      if (!first && c != casts.value) casts.mixed = true;
      casts.value = first ? c : casts.value;
      first = false;
    }
    const ComparandCast of_item = item_cast(item, value, ordered, ctx);
    text = text || of_item == ComparandCast::Text;
    const auto* l = std::get_if<Expr::Literal>(&item.v);
    other = other || (of_item != ComparandCast::Text &&
                      (l == nullptr || !std::holds_alternative<LiteralKind::String>(l->literal.kind.v)));
    casts.any = casts.any || c != ComparandCast::None || of_item != ComparandCast::None;
  }
  // (the value's cast some items ask and others not is left out where the
  // items that ask it compare alike without it, compared_values.h)
  if (casts.mixed && !text) {
    bool alike = true;
    for (const Expr& item : items)
      if (!null_item(item) && item_cast(value, item, ordered, ctx) != ComparandCast::None)
        alike = alike && compared_alike(*ctx.options.source, ctx.options.dialect, value, item, ordered, ctx.source);
    if (alike) {
      casts.mixed = false;
      casts.value = ComparandCast::None;
    }
  }
  casts.mixed = casts.mixed || (text && other);
  return casts;
}
ComparandCasts in_casts(const Expr::InList& e, const RenderContext& ctx) {
  return comparand_casts(*e.expr, e.items->list, false, ctx);
}
// Whether the source converts a BETWEEN's three arguments by one rule where
// they are of several types (mysql: a string among numbers is compared as
// its double with each of the others, the other string too).
bool bounds_converted_at_once(const RenderContext& ctx) {
  return target_arithmetic_facts(*ctx.options.source).compares_text_with_number_as_doubles;
}
// The cast of `one` of a BETWEEN's arguments beside `other`, and there
// beside the third, `third`, too.
ComparandCast between_cast(const Expr& one, const Expr& other, const Expr& third, const RenderContext& ctx) {
  const ComparandCast c = item_cast(one, other, true, ctx);
  return c != ComparandCast::None || !bounds_converted_at_once(ctx) ? c : item_cast(one, third, true, ctx);
}
ComparandCasts between_casts(const Expr::Between& e, const RenderContext& ctx) {
  const BetweenBounds& b = *e.bounds;
  if (bounds_converted_at_once(ctx) && comparisons_differ(ctx)) [[unlikely]] {
    ComparandCasts casts;
    casts.value = between_cast(*e.expr, *b.low, *b.high, ctx);
    const ComparandCast low = between_cast(*b.low, *e.expr, *b.high, ctx);
    const ComparandCast high = between_cast(*b.high, *e.expr, *b.low, ctx);
    casts.any = casts.value != ComparandCast::None || low != ComparandCast::None || high != ComparandCast::None;
    // (a boolean between bounds the source reads as doubles is its integer,
    // as beside_value makes a boolean bound: (1 < 2) BETWEEN '7' AND 10)
    if (casts.value == ComparandCast::None && (low == ComparandCast::Real || high == ComparandCast::Real))
      casts.value = beside_value(*e.expr, ComparandCast::None, ComparandCast::Real, ctx);
    return casts;
  }
  const std::reference_wrapper<const Expr> bounds[] = {*b.low, *b.high};
  ComparandCasts casts = comparand_casts(*e.expr, bounds, true, ctx);
  // a value made text before a low bound that starts with a letter (sqlite's
  // number is before every string, as its text is in every collation): the
  // BETWEEN is false whatever the high bound, which is made text too, so
  // that the target binds the three as text (where it is not alike as it
  // stands: CAST(128 AS DOUBLE) BETWEEN 'abc' AND 10 is false in duckdb too)
  if (casts.mixed && !b.symmetric && value_row_parts::string_literal(*b.low) != nullptr &&
      item_cast(*e.expr, *b.low, true, ctx) == ComparandCast::Text && !bounds_alike(e, ctx)) {
    casts.value = ComparandCast::Text;
    casts.mixed = false;
    casts.bounds_text = true;
  }
  return casts;
}

// Whether the casts of `e` are written: not where a comparison of its own
// would be refused (a value some items cast and others not, or the rows
// above) and `e` is alike as it stands, which is how it is written then.
bool in_casts_written(const Expr::InList& e, const RenderContext& ctx) {
  const ComparandCasts casts = in_casts(e, ctx);
  // (NULL IN (...) is NULL, whatever the casts)
  if (!casts.any || null_in_value(e, ctx)) return false;
  bool refused = casts.mixed;
  for (const Expr& item : e.items->list)
    refused = refused || compared_refusal(*ctx.options.source, ctx.options.dialect, *e.expr, item, false, ctx.source);
  return !refused || !in_alike(e, ctx);
}
bool between_casts_written(const Expr::Between& e, const RenderContext& ctx) {
  const ComparandCasts casts = between_casts(e, ctx);
  if (!casts.any) return false;
  bool refused = casts.mixed;
  for (const Expr* bound : {e.bounds->low.get(), e.bounds->high.get()})
    refused = refused || compared_refusal(*ctx.options.source, ctx.options.dialect, *e.expr, *bound, true, ctx.source);
  return !refused || !bounds_alike(e, ctx);
}

// The predicate's value with its cast, and `keyword` after it; a refusal
// where the items ask the value of several casts.
bool write_compared_value(const Expr& value, const ComparandCasts& casts, Span predicate, std::string_view keyword,
                          const MeaningWriter& p) {
  if (casts.mixed) return refuse_compared(Refusal::StringBesideNumber, predicate, p);
  open_p(p.ctx, p.out);
  if (casts.value != ComparandCast::None) KORVEL_RENDER_TRY(render_comparand(value, casts.value, p.ctx, p.out));
  else KORVEL_RENDER_TRY(render_substituted_operand_before(value, row_or_compare(p.f, prec::RANGE), keyword, p));
  return p.out.put_words(keyword);
}

// The BETWEEN `e` as its two comparisons, each bound read with the value on
// its own as the source's engine reads it (TargetArithmeticFacts::
// between_bounds_apart), where the target's BETWEEN of the three, or the
// one cast of the value it takes for both bounds, would compare otherwise;
// of a value that is a literal under casts and signs, the same value written
// twice; each comparison refused as a comparison of its own would be.
bool between_as_comparisons(const Expr::Between& e, const RenderContext& ctx) {
  // (the value's form first: most BETWEENs are of a column)
  if (std::holds_alternative<Expr::Column>(e.expr->v) ||
      !std::holds_alternative<Expr::Literal>(under_casts_and_signs(*e.expr).v))
    return false;
  const Dialect source = *ctx.options.source, target = ctx.options.dialect;
  if (!target_arithmetic_facts(source).between_bounds_apart || e.bounds->symmetric || !comparisons_differ(ctx))
    return false;
  // (not a BETWEEN written as it stands or cast as one, which has the
  // source's truth)
  if (!compared_bound_refusal(e, ctx) && !(between_casts(e, ctx).mixed && !bounds_alike(e, ctx))) return false;
  for (const bool low : {true, false}) {
    const Expr& bound = low ? *e.bounds->low : *e.bounds->high;
    const bool negated = e.bounds->negated;
    const OperatorCode op{low ? (negated ? opcode::Lt : opcode::GtEq) : (negated ? opcode::Gt : opcode::LtEq)};
    const std::reference_wrapper<const Expr> one[] = {bound};
    if (bytes_compared_refusal(source, target, op, *e.expr, bound, ctx.source) ||
        bytes_beside_number_refusal(source, target, *e.expr, bound, ctx.source) ||
        compared_refusal(source, target, *e.expr, bound, true, ctx.source) || text_beside_boolean(*e.expr, one, ctx))
      return false;
  }
  return true;
}

}  // namespace

bool ExpressionMeaningWhen::BetweenAsComparisons(const Expr::Between& e, const RenderContext& ctx) {
  return between_as_comparisons(e, ctx);
}
bool ExpressionMeaningPrinter::BetweenAsComparisons(const Expr::Between& e, const MeaningWriter& p) {
  const BetweenBounds& b = *e.bounds;
  const BindingPower power = row_or_compare(p.f, prec::COMPARE);
  p.out.put('(');
  for (const bool low : {true, false}) {
    const Expr& bound = low ? *b.low : *b.high;
    const ComparandCast value = item_cast(*e.expr, bound, true, p.ctx);
    KORVEL_RENDER_TRY(render_comparand(*e.expr, value, p.ctx, p.out));
    p.out.put(low ? (b.negated ? " < " : " >= ") : (b.negated ? " > " : " <= "));
    const ComparandCast own = beside_value(bound, item_cast(bound, *e.expr, true, p.ctx), value, p.ctx);
    if (own != ComparandCast::None) KORVEL_RENDER_TRY(render_comparand(bound, own, p.ctx, p.out));
    else KORVEL_RENDER_TRY(render_substituted_operand_before(bound, power, !low ? ")" : b.negated ? " OR" : " AND", p));
    if (low) p.out.put(b.negated ? " OR " : " AND ");
  }
  return p.out.put(')');
}

// sqlite's '3' IN (3, 4), refused where the target reads the string otherwise
bool ExpressionMeaningWhen::StringBesideNumberIn(const Expr::InList& e, const RenderContext& ctx) {
  return compared_item_refusal(e, ctx).has_value();
}
bool ExpressionMeaningPrinter::StringBesideNumberIn(const Expr::InList& e, const MeaningWriter& p) {
  return refuse_compared(*compared_item_refusal(e, p.ctx), e.meta.span, p);
}
// and '3' BETWEEN 2 AND 10
bool ExpressionMeaningWhen::StringBesideNumberBetween(const Expr::Between& e, const RenderContext& ctx) {
  return compared_bound_refusal(e, ctx).has_value();
}
bool ExpressionMeaningPrinter::StringBesideNumberBetween(const Expr::Between& e, const MeaningWriter& p) {
  return refuse_compared(*compared_bound_refusal(e, p.ctx), e.meta.span, p);
}

// the value or the items of an IN cast as the source compares them
bool ExpressionMeaningWhen::InComparedAsSource(const Expr::InList& e, const RenderContext& ctx) {
  return in_casts_written(e, ctx);
}
bool ExpressionMeaningPrinter::InComparedAsSource(const Expr::InList& e, const MeaningWriter& p) {
  const InListItems& items = *e.items;
  const ComparandCasts casts = in_casts(e, p.ctx);
  KORVEL_RENDER_TRY(write_compared_value(*e.expr, casts, e.meta.span, items.negated ? " NOT IN" : " IN", p));
  p.out.put(" (");
  bool first = true;
  for (const Expr& item : items.list) {
    if (!first) p.out.put(", ");
    first = false;
    KORVEL_RENDER_TRY(render_comparand(item, beside_value(item, item_cast(item, *e.expr, false, p.ctx), casts.value, p.ctx),
                                       p.ctx, p.out));
  }
  p.out.put(')');
  return close_p(p.ctx, p.out);
}
// and the value or the bounds of a BETWEEN
bool ExpressionMeaningWhen::BetweenComparedAsSource(const Expr::Between& e, const RenderContext& ctx) {
  return between_casts_written(e, ctx);
}
bool ExpressionMeaningPrinter::BetweenComparedAsSource(const Expr::Between& e, const MeaningWriter& p) {
  const BetweenBounds& b = *e.bounds;
  const BindingPower power = row_or_compare(p.f, prec::RANGE);
  const ComparandCasts casts = between_casts(e, p.ctx);
  KORVEL_RENDER_TRY(write_compared_value(*e.expr, casts, e.meta.span, b.negated ? " NOT BETWEEN " : " BETWEEN ", p));
  if (b.symmetric) p.out.put("SYMMETRIC ");
  const ComparandCast low = beside_value(*b.low, between_cast(*b.low, *e.expr, *b.high, p.ctx), casts.value, p.ctx);
  if (low != ComparandCast::None) KORVEL_RENDER_TRY(render_comparand(*b.low, low, p.ctx, p.out));
  else KORVEL_RENDER_TRY(render_substituted_operand_before(*b.low, power, " AND", p));
  p.out.put(" AND ");
  const ComparandCast high = casts.bounds_text ? ComparandCast::Text
                             : beside_value(*b.high, between_cast(*b.high, *e.expr, *b.low, p.ctx), casts.value, p.ctx);
  if (high != ComparandCast::None) KORVEL_RENDER_TRY(render_comparand(*b.high, high, p.ctx, p.out));
  else KORVEL_RENDER_TRY(render_substituted_operand_before(*b.high, power, "", p));
  return close_p(p.ctx, p.out);
}

}  // namespace korvel
