// The printer's parts of the meaning rows written where an expression is
// (facts/meanings.h, declared in expr_meanings.h): whether each row applies
// to a node, and what it writes for the target.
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

// Whether a LIKE pattern may hold a backslash: any operand but a string
// whose characters, as the source's engine reads them, hold none.
bool pattern_may_hold_backslash(const Expr& pattern, const RenderContext& ctx) {
  const auto* literal = std::get_if<Expr::Literal>(&pattern.v);
  if (literal == nullptr || !std::holds_alternative<LiteralKind::String>(literal->literal.kind.v)) return true;
  const auto text = source_slice(ctx.source, literal->literal.meta.span);
  if (!text) return true;
  if (text->find('\\') == std::string_view::npos) return false;
  const std::optional<StringReading> meant = read_string_literal(*text, engine_string_literals(*ctx.options.source));
  return !meant || meant->value.find('\\') != std::string::npos;
}

// An operand of the expression meaning row being written, before `next`, in
// the parentheses its parent gives it: recorded as the row's, as
// render_substituted_operand records one (nodes.h).
bool render_substituted_operand_before(const Expr& operand, BindingPower parent, std::string_view next,
                                       const MeaningWriter& p) {
  const size_t start = p.out.written().size();
  KORVEL_RENDER_TRY(render_operand_before(operand, parent, next, p.ctx, p.out));
  if (p.out.substitutions != nullptr) [[unlikely]]
    p.out.substitutions->operand(&operand, start, p.out.written().size());
  return true;
}

}  // namespace

std::optional<TruthTest> written_as_truth_test(const Expr::BinaryOp& e, const RenderContext& ctx) {
  // asked of every operation: its code first, the dialects' facts after
  if (e.op.code != opcode::IsDistinctFrom && e.op.code != opcode::IsNotDistinctFrom) return std::nullopt;
  if (!target_facts(*ctx.options.source).is_tests_truth || ctx.features().is_compares_values) return std::nullopt;
  bool negated = false;
  const BinaryOperator op = e.op;
  if (const auto* d = std::get_if<BinaryOperator::IsDistinctFrom>(&op.v)) {
    if (d->spelling != IsDistinctFromSpelling::Is) return std::nullopt;
    negated = true;
  } else if (const auto* n = std::get_if<BinaryOperator::IsNotDistinctFrom>(&op.v)) {
    if (n->spelling != IsNotDistinctFromSpelling::Is) return std::nullopt;
  } else {
    return std::nullopt;
  }
  const auto* lit = std::get_if<Expr::Literal>(&e.right->v);
  const auto* boolean = lit ? std::get_if<LiteralKind::Boolean>(&lit->literal.kind.v) : nullptr;
  if (boolean == nullptr) return std::nullopt;
  return TruthTest{boolean->value ? TruthValue::True : TruthValue::False, negated};
}

const DataType* written_as_truncating_cast(const Expr::BinaryOp& e, const RenderContext& ctx) {
  if (e.op.code != opcode::IntegerDivide) return nullptr;
  const DataType* type = truncating_cast_type(*ctx.options.source, ctx.options.dialect);
  if (type == nullptr || !integer_division_unspelt(*ctx.options.source, ctx.options.dialect, e, ctx.source))
    return nullptr;
  return type;
}

// A chain of calls of one operator is gathered down the left operands in a
// loop, its links kept on a trail (a pointer per run of them); the operands
// are written as any expression.
bool render_operator_call(const Expr::BinaryOp& e, const RenderContext& ctx, RenderOut& out) {
  const OperatorCall call = operator_call(ctx.features(), e.op);
  ChainTrail<Expr::BinaryOp, 8> links;  // a small frame: an operand may be a call again
  links.push(&e);
  const Expr* leftmost = e.left.get();
  if (call == OperatorCall::Concat) {
    while (const auto* link = std::get_if<Expr::BinaryOp>(&leftmost->v)) {
      if (operator_call(ctx.features(), link->op) != call) break;
      links.push(link);
      leftmost = link->left.get();
    }
  }
  // a concatenation's operands are made text: the target's text of each
  // (each recorded as the operator meaning row's, where a record is kept)
  auto operand = [&](const Expr& x) {
    const size_t start = out.written().size();
    if (call == OperatorCall::Concat) [[unlikely]] {
      if (std::optional<TextOperandMeaning> row = text_operand_meaning(x, ctx))
        KORVEL_RENDER_TRY(render_text_operand(*row, x, ctx, out));
      else
        KORVEL_RENDER_TRY(render_expr(x, ctx, out));
    } else {
      KORVEL_RENDER_TRY(render_expr(x, ctx, out));
    }
    if (out.substitutions != nullptr) [[unlikely]] out.substitutions->operand(&x, start, out.written().size());
    return true;
  };
  out.put_words(operator_call_name(call, ctx.options.dialect));
  out.put('(');
  KORVEL_RENDER_TRY(operand(*leftmost));
  while (const Expr::BinaryOp* link = links.pop(&left_spine_next<Expr, Expr::BinaryOp>)) {
    out.put(", ");
    KORVEL_RENDER_TRY(operand(*link->right));
  }
  return out.put(')');
}

// POWER(a, b), CONCAT(a, b, c)
bool OperatorMeaningPrinter::OperatorAsCall(const Expr::BinaryOp& e, const MeaningWriter& p) {
  return render_operator_call(e, p.ctx, p.out);
}

// the target's truth test, `x IS TRUE`
bool OperatorMeaningPrinter::TruthTest(const Expr::BinaryOp& e, const MeaningWriter& p) {
  const korvel::TruthTest t = *written_as_truth_test(e, p.ctx);
  return p(Expr::IsTruth{e.left, t.value, t.negated, e.meta});
}

// `CAST(a / b AS INTEGER)` for `a DIV b`
bool OperatorMeaningPrinter::TruncatingDivision(const Expr::BinaryOp& e, const MeaningWriter& p) {
  Expr::BinaryOp quotient = e;
  quotient.op = BinaryOperator{BinaryOperator::Divide{}};
  RenderContext truncated = p.ctx;
  truncated.truncated_quotient = &quotient;
  p.out.put("CAST(");
  KORVEL_RENDER_TRY((MeaningWriter{truncated, p.out}(quotient)));
  p.out.put(" AS ");
  KORVEL_RENDER_TRY(render_data_type(*written_as_truncating_cast(e, p.ctx), p.ctx, p.out));
  return p.out.put(')');
}

// `(NOT (a <=> b))` for `a IS DISTINCT FROM b`
bool OperatorMeaningPrinter::NegatedNullSafe(const Expr::BinaryOp& e, const MeaningWriter& p) {
  Expr::BinaryOp equal = e;
  equal.op = BinaryOperator{BinaryOperator::IsNotDistinctFrom{IsNotDistinctFromSpelling::NullSafeEq}};
  p.out.put("(NOT (");
  KORVEL_RENDER_TRY(p(equal));
  return p.out.put("))");
}

// `a ^@ b`: the operator's own text, which the target reads as its operator
// of the same meaning
WrittenOperator OperatorMeaningPrinter::StartsWithOperator(const Expr::BinaryOp& e, const RenderContext&) {
  return WrittenOperator{e.op, nullptr};
}

// the target's operator of the source's quotient, where its own reading of
// the source's operator and operands gives another (division.h)
WrittenOperator OperatorMeaningPrinter::QuotientOperator(const Expr::BinaryOp& e, const RenderContext& ctx) {
  if (std::optional<DivisionForm> form = division_for_target(*ctx.options.source, ctx.options.dialect, e, ctx.source,
                                                             &e != ctx.truncated_quotient))
    return WrittenOperator{form->op, form->cast_right};
  return WrittenOperator{e.op, nullptr};
}

// `a <> b` of two booleans for `a XOR b`: the target's comparison binds
// tighter than XOR and takes no chain of itself, so each operand is written
// in its parentheses where the target's powers of `<>` need them
WrittenOperator OperatorMeaningPrinter::XorOfBooleans(const Expr::BinaryOp&, const RenderContext&) {
  return WrittenOperator{BinaryOperator{BinaryOperator::NotEq{NotEqSpelling::AngleBracket}}, nullptr};
}

// LIKE for ILIKE where the target's LIKE ignores ASCII case and the tree
// shows no other case enters (target_forms.h)
bool PredicateMeaningWhen::IlikeAsLike(const Expr::Like& e, const RenderContext& ctx) {
  return e.match->spelling == LikeOperator::ILike &&
         ilike_written_as_like(e, *ctx.options.source, ctx.options.dialect, ctx.source);
}
void PredicateMeaningPrinter::IlikeAsLike(const Expr::Like&, const RenderContext&, LikeWords& words) {
  words.op = LikeOperator::Like;
}

// the source's default escape, a backslash, written out for a target whose
// LIKE has none, and the source's lack of one for a target whose LIKE
// escapes (target_forms.h), where the pattern may hold a backslash
bool PredicateMeaningWhen::DefaultEscape(const LikePattern& m, const RenderContext& ctx) {
  return !m.escape && m.spelling != LikeOperator::SimilarTo &&
         (like_escape_written(*ctx.options.source, ctx.options.dialect) ||
          like_no_escape_written(*ctx.options.source, ctx.options.dialect)) &&
         pattern_may_hold_backslash(*m.pattern, ctx);
}
void PredicateMeaningPrinter::DefaultEscape(const LikePattern&, const RenderContext& ctx, LikeWords& words) {
  words.escape = like_escape_written(*ctx.options.source, ctx.options.dialect) ? " ESCAPE '\\'" : " ESCAPE ''";
}

// `x IS NULL` for `x IS UNKNOWN`
bool ExpressionMeaningWhen::UnknownAsNull(const Expr::IsTruth& e, const RenderContext& ctx) {
  return e.value == TruthValue::Unknown && target_facts(ctx.options.dialect).unknown_written_as_null;
}
bool ExpressionMeaningPrinter::UnknownAsNull(const Expr::IsTruth& e, const MeaningWriter& p) {
  const std::string_view text = e.negated ? " IS NOT NULL" : " IS NULL";
  open_p(p.ctx, p.out);
  KORVEL_RENDER_TRY(render_substituted_operand_before(*e.expr, row_or_compare(p.f, prec::IS), text, p));
  p.out.put_words(text);
  return close_p(p.ctx, p.out);
}

// `instr(b, a)` for `POSITION(a IN b)`
bool ExpressionMeaningWhen::PositionAsInstr(const Expr::StringFunc& e, const RenderContext& ctx) {
  return std::holds_alternative<StringFunc::Position>(e.string_func->v) &&
         target_facts(ctx.options.dialect).position_written_as_instr;
}
bool ExpressionMeaningPrinter::PositionAsInstr(const Expr::StringFunc& e, const MeaningWriter& p) {
  const auto& position = std::get<StringFunc::Position>(e.string_func->v);
  p.out.put("instr(");
  KORVEL_RENDER_TRY(render_substituted_operand(*position.string, p.ctx, p.out));
  p.out.put(", ");
  KORVEL_RENDER_TRY(render_substituted_operand(*position.substr, p.ctx, p.out));
  return p.out.put(')');
}

namespace {

// postgres's text of the document of a literal cast to its JSONB, as a
// column of the result of a target of types by affinity (jsonb_text.h);
// nothing for another cast, or a document postgres refuses
std::optional<std::string> jsonb_item_text(const Expr::Cast& e, const RenderContext& ctx) {
  if (e.try_cast || !ctx.for_other_dialect() || !target_facts(ctx.options.dialect).casts_by_affinity ||
      ctx.redacted() || !json_value_word(*ctx.options.source, *e.data_type, ctx.resolver))
    return std::nullopt;
  const auto* l = std::get_if<Expr::Literal>(&written_operand(ctx.features(), *e.expr).v);
  if (l == nullptr || !std::holds_alternative<LiteralKind::String>(l->literal.kind.v)) return std::nullopt;
  const std::expected<std::string_view, SourceSliceError> text = literal_text(ctx.source, l->literal);
  // one '...' of no backslash escapes, its quotes doubled
  if (!text || text->size() < 2 || text->front() != '\'' || text->back() != '\'' ||
      engine_string_literals(*ctx.options.source).scans_backslashes())
    return std::nullopt;
  std::string document;
  for (size_t i = 1; i + 1 < text->size(); ++i) {
    document += (*text)[i];
    if ((*text)[i] == '\'') ++i;
  }
  return jsonb_text(document);
}

}  // namespace

bool ExpressionMeaningWhen::JsonbAsText(const Expr::Cast& e, const RenderContext& ctx) {
  return jsonb_item_text(e, ctx).has_value();
}
// the document's text as a string, its quotes doubled
bool ExpressionMeaningPrinter::JsonbAsText(const Expr::Cast& e, const MeaningWriter& p) {
  const std::optional<std::string> made = jsonb_item_text(e, p.ctx);
  if (!made) return false;
  p.out.put('\'');
  for (char c : *made) c == '\'' ? p.out.put("''") : p.out.put(c);
  return p.out.put('\'');
}

namespace {
// An operand of the quotient written apart, as the division writes it: a
// literal by its rows (mysql's 0x41 is 65 there), else the ordinary way.
bool quotient_operand(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  const size_t start = out.written().size();
  const Expr& in_place = written_operand(ctx.features(), operand);
  if (std::holds_alternative<Expr::Literal>(in_place.v))
    if (std::optional<bool> written = render_operand_literal_meaning(in_place, true, ctx, out)) {
      record_in_place(operand, in_place, start, ctx.features(), out);
      return *written;
    }
  bool written = false;
  KORVEL_RENDER_TRY(put_hex_number(operand, OperatorCode{opcode::Divide}, ctx, out, written));
  return written || render_substituted_operand(operand, ctx, out);
}
}  // namespace

// `ROUND(a / b, n)` for mysql's quotient of exact numbers as a column
bool ExpressionMeaningWhen::QuotientDigits(const Expr::BinaryOp& e, const RenderContext& ctx) {
  return ctx.for_other_dialect() &&
         exact_quotient_item_digits(*ctx.options.source, ctx.options.dialect, e, ctx.source).has_value();
}
bool ExpressionMeaningPrinter::QuotientDigits(const Expr::BinaryOp& e, const MeaningWriter& p) {
  const std::optional<int32_t> digits =
      exact_quotient_item_digits(*p.ctx.options.source, p.ctx.options.dialect, e, p.ctx.source);
  // (of a NUMERIC where the target rounds no float to digits: postgres)
  const bool numeric = !target_arithmetic_facts(p.ctx.options.dialect).rounds_float_to_digits;
  // ... its quotient of the dividend's NUMERIC of the digits, whose
  // quotient keeps them past 2^53 too (4611686018427387903.5000 of
  // 9223372036854775807 / 2; its double's NUMERIC keeps 15 significant
  // digits); but of a divisor the text shows is 0, NULL in the source, its
  // division of that NULLIF
  if (numeric && !zero_divisor_written_null(*p.ctx.options.source, p.ctx.options.dialect, e.op, *e.right,
                                            p.ctx.source)) {
    p.out.put("ROUND(CAST(");
    KORVEL_RENDER_TRY(quotient_operand(*e.left, p.ctx, p.out));
    p.out.put(" AS NUMERIC(1000, ");
    p.out.put(std::to_string(digits.value_or(0)));
    p.out.put(")) / ");
    KORVEL_RENDER_TRY(quotient_operand(*e.right, p.ctx, p.out));
    p.out.put(", ");
    p.out.put(std::to_string(digits.value_or(0)));
    return p.out.put(')');
  }
  p.out.put(numeric ? "ROUND(CAST(" : "ROUND(");
  // (the division the ordinary way, its operands the row's)
  KORVEL_RENDER_TRY(p(e));
  p.out.put(numeric ? " AS NUMERIC), " : ", ");
  p.out.put(std::to_string(digits.value_or(0)));
  return p.out.put(')');
}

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
  for (const Expr& item : e.items->list)
    if (std::optional<Refusal> r = bytes_compared_refusal(*ctx.options.source, ctx.options.dialect,
                                                          OperatorCode{opcode::Eq}, *e.expr, item, ctx.source))
      return r;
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

}  // namespace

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

namespace {

// The type a branch of `form` is cast to: the target's INTEGER of a boolean
// beside a fraction (BooleanBranchAsInteger), none of another.
template <class Form>
auto integer_of_booleans(const Form& form, const MeaningWriter& p) {
  return [&form, &p](const Expr& b) {
    return boolean_branch_beside_fraction(*p.ctx.options.source, p.ctx.options.dialect, form, b, p.ctx.source)
               ? std::string_view("INTEGER")
               : std::string_view();
  };
}

}  // namespace

bool ExpressionMeaningWhen::BooleanBranchAsInteger(const Expr::Case& e, const RenderContext& ctx) {
  const CaseExpr& c = *e.case_;
  for (const WhenClause& w : c.when_clauses)
    if (boolean_branch_beside_fraction(*ctx.options.source, ctx.options.dialect, c, *w.result, ctx.source)) return true;
  return c.else_result &&
         boolean_branch_beside_fraction(*ctx.options.source, ctx.options.dialect, c, *c.else_result, ctx.source);
}
bool ExpressionMeaningPrinter::BooleanBranchAsInteger(const Expr::Case& e, const MeaningWriter& p) {
  return render_case_casting(*e.case_, integer_of_booleans(*e.case_, p), p);
}

namespace {
// Whether the NULLIF `call` is of two positional arguments alone (no
// DISTINCT, FILTER, OVER or ORDER BY).
bool plain_nullif(const FunctionCall& call, SourceText source) {
  return call.args.size() == 2 && !call.quantifier && !call.wildcard && !call.filter && !call.over &&
         call.order_by.empty() && !call.args[0].name && !call.args[1].name && !call.args[0].variadic &&
         !call.args[1].variadic && ascii_iequals(bare_name_text(call.name, source), "nullif");
}
}  // namespace

bool ExpressionMeaningWhen::BooleanArgumentAsInteger(const Expr::Function& e, const RenderContext& ctx) {
  const FunctionCall& call = *e.call;
  // (most calls are no COALESCE or NULLIF: the facts first)
  for (const FunctionArg& arg : call.args)
    if (boolean_branch_beside_fraction(*ctx.options.source, ctx.options.dialect, call, arg.value, ctx.source))
      return plain_coalesce(call, ctx.source) || plain_nullif(call, ctx.source);
  return false;
}
bool ExpressionMeaningPrinter::BooleanArgumentAsInteger(const Expr::Function& e, const MeaningWriter& p) {
  const FunctionCall& call = *e.call;
  if (!plain_nullif(call, p.ctx.source)) return render_coalesce_casting(call, integer_of_booleans(call, p), p);
  p.out.put("NULLIF(");
  KORVEL_RENDER_TRY(render_branch_casting(call.args[0].value, integer_of_booleans(call, p), p));
  p.out.put(", ");
  KORVEL_RENDER_TRY(render_branch_casting(call.args[1].value, integer_of_booleans(call, p), p));
  return p.out.put(')');
}

namespace {

// Whether the branches of the CASE or COALESCE hold a string literal the
// source gives the type of bytes beside them (strings_beside_bytes), and
// the type a branch is cast to then: the target's BLOB of such a string.
constexpr size_t MOST_BYTES_BRANCHES = 16;
template <class Each>
bool strings_beside_bytes_of(const Each& each, const RenderContext& ctx) {
  const Expr* branches[MOST_BYTES_BRANCHES];
  size_t count = 0;
  bool fits = true;
  each([&](const Expr& b) {
    if (count == MOST_BYTES_BRANCHES) fits = false;
    else branches[count++] = &b;
  });
  return fits && strings_beside_bytes(*ctx.options.source, ctx.options.dialect, std::span(branches, count), ctx.source);
}
auto blob_of_strings(const MeaningWriter& p) {
  return [&p](const Expr& b) {
    return value_row_parts::string_literal(b) != nullptr ? std::string_view("BLOB") : std::string_view();
  };
}

}  // namespace

bool ExpressionMeaningWhen::StringBranchAsBytes(const Expr::Case& e, const RenderContext& ctx) {
  // (the facts first: most pairs of engines treat the branches alike)
  if (!target_arithmetic_facts(ctx.options.dialect).branches_keep_their_class ||
      target_arithmetic_facts(*ctx.options.source).branches_keep_their_class)
    return false;
  const CaseExpr& c = *e.case_;
  return strings_beside_bytes_of(
      [&](auto&& f) {
        for (const WhenClause& w : c.when_clauses) f(*w.result);
        if (c.else_result) f(*c.else_result);
      },
      ctx);
}
bool ExpressionMeaningPrinter::StringBranchAsBytes(const Expr::Case& e, const MeaningWriter& p) {
  return render_case_casting(*e.case_, blob_of_strings(p), p);
}
bool ExpressionMeaningWhen::StringArgumentAsBytes(const Expr::Function& e, const RenderContext& ctx) {
  if (!target_arithmetic_facts(ctx.options.dialect).branches_keep_their_class ||
      target_arithmetic_facts(*ctx.options.source).branches_keep_their_class || !plain_coalesce(*e.call, ctx.source))
    return false;
  return strings_beside_bytes_of(
      [&](auto&& f) {
        for (const FunctionArg& arg : e.call->args) f(arg.value);
      },
      ctx);
}
bool ExpressionMeaningPrinter::StringArgumentAsBytes(const Expr::Function& e, const MeaningWriter& p) {
  return render_coalesce_casting(*e.call, blob_of_strings(p), p);
}

bool ExpressionMeaningWhen::NullifOfEqualValues(const Expr::Function& e, const RenderContext& ctx) {
  // (a source whose cast of text reads any number: most are not)
  return target_arithmetic_facts(*ctx.options.source).integer_text_cast == IntegerTextCast::AnyNumber &&
         nullif_of_equal_values(*ctx.options.source, ctx.options.dialect, *e.call, ctx.source);
}
// NULL of the type the text's cast is written as
// (of a string literal, the target's TEXT)
bool ExpressionMeaningPrinter::NullifOfEqualValues(const Expr::Function& e, const MeaningWriter& p) {
  static const DataType TEXT_TYPE{DataType::Text{TextSpelling::Text, std::nullopt, Meta{}}};
  const auto* cast = std::get_if<Expr::Cast>(&e.call->args[0].value.v);
  p.out.put("CAST(NULL AS ");
  KORVEL_RENDER_TRY(render_cast_type(cast != nullptr ? *cast->data_type : TEXT_TYPE, p.ctx, p.out));
  return p.out.put(')');
}

// CONCAT(a, b, ...) for a target with no such call (sqlite 3.40), a call
// of its arguments alone
bool concat_written_as_pipes(const FunctionCall& call, const RenderContext& ctx) {
  if (call.args.empty() || call.quantifier || call.wildcard || call.filter || call.over || call.within_group ||
      call.separator || !call.order_by.empty() || !ascii_iequals(bare_name_text(call.name, ctx.source), "concat"))
    return false;
  for (const FunctionArg& arg : call.args)
    if (arg.name || arg.variadic) return false;
  return true;
}
// `(a || b)`, in its own parentheses as the call stood alone; each argument
// the target's text of the source's (the rows of operands made text, as a
// `||` operand's), one the source's CONCAT leaves out where NULL as
// COALESCE(x, '') (but a literal other than NULL), a boolean the source
// writes as a letter by the target's CASE of it; of one argument `(a ||
// '')`, which makes it text
bool ExpressionMeaningPrinter::ConcatAsPipes(const Expr::Function& e, const MeaningWriter& p) {
  const TargetArithmeticFacts& source = target_arithmetic_facts(*p.ctx.options.source);
  const bool nulls_left_out = source.concat_call == ConcatCall::NullLeftOut;
  // (postgres's letters of a boolean by the target's CASE of its truth)
  const bool letters = source.concat_writes_boolean_letters;
  const BindingPower joined = entry(p.f, prec::CONCAT);
  const List<FunctionArg>& args = e.call->args;
  p.out.put('(');
  for (uint32_t i = 0; i < args.size(); ++i) {
    if (i > 0) p.out.put(" || ");
    const Expr& arg = args[i].value;
    const auto* literal = std::get_if<Expr::Literal>(&arg.v);
    const bool coalesced =
        nulls_left_out && (literal == nullptr || std::holds_alternative<LiteralKind::Null>(literal->literal.kind.v));
    if (coalesced) p.out.put("COALESCE(");
    if (letters && shown_boolean_operand(arg, p.ctx)) [[unlikely]] {
      p.out.put("CASE ");
      KORVEL_RENDER_TRY(render_substituted_operand(arg, p.ctx, p.out));
      p.out.put(" WHEN TRUE THEN 't' WHEN FALSE THEN 'f' END");
      if (coalesced) p.out.put(", '')");
      continue;
    }
    if (std::optional<bool> refused = refuse_text_operand(arg, p.ctx, p.out)) return *refused;
    const size_t start = p.out.written().size();
    if (std::optional<TextOperandMeaning> row = text_operand_meaning(arg, p.ctx))
      KORVEL_RENDER_TRY(render_text_operand(*row, arg, p.ctx, p.out));
    else if (coalesced)
      KORVEL_RENDER_TRY(render_expr(arg, p.ctx, p.out));
    else
      KORVEL_RENDER_TRY(render_operand(arg, joined, i == 0, p.ctx, p.out));
    if (p.out.substitutions != nullptr) [[unlikely]] p.out.substitutions->operand(&arg, start, p.out.written().size());
    if (coalesced) p.out.put(", '')");
  }
  if (args.size() == 1) p.out.put(" || ''");
  return p.out.put(')');
}

// Whether the target's CONCAT writes a boolean otherwise than the
// source's: a letter (postgres), the word, or the integer's digit (mysql,
// whose booleans are its integers); not asked of a target that has no
// CONCAT (ConcatAsPipes) or whose text of a boolean is not known
bool concat_writes_boolean_otherwise(const TargetArithmeticFacts& source, const TargetArithmeticFacts& target) {
  if (target.concat_call == ConcatCall::None || target.boolean_text == BooleanText::Unknown) return false;
  return source.concat_writes_boolean_letters != target.concat_writes_boolean_letters ||
         (!source.concat_writes_boolean_letters && source.boolean_text != target.boolean_text);
}
namespace {
// Whether the tree shows `arg` to be a boolean in the source's engine and
// the target's: a form of a string branch is text in a target whose string
// branch makes it so (mysql's CASE WHEN 1 > 0 THEN 't' ELSE TRUE END is 't',
// which its CASE of the truth reads as the number 0)
bool concat_boolean_argument(const Expr& arg, const RenderContext& ctx) {
  if (!shown_boolean_operand(arg, ctx)) return false;
  const Expr& e = written_operand(ctx.features(), arg);
  return !target_arithmetic_facts(ctx.options.dialect).string_branch_makes_text || !branching_form(e, ctx.source) ||
         value_row_parts::every_branch(e, [](const Expr& b) { return value_row_parts::string_literal(b) == nullptr; });
}
}  // namespace

// Whether `call` is CONCAT of its arguments alone, one the tree shows to be
// a boolean
bool concat_of_shown_boolean(const FunctionCall& call, const RenderContext& ctx) {
  if (!concat_written_as_pipes(call, ctx)) return false;
  for (const FunctionArg& arg : call.args)
    if (concat_boolean_argument(arg.value, ctx)) return true;
  return false;
}
// CONCAT(a, b, ...), each argument the tree shows to be a boolean written
// as the target's CASE of its truth, of the source's letters or words
bool ExpressionMeaningPrinter::ConcatBooleanText(const Expr::Function& e, const MeaningWriter& p) {
  const bool letters = target_arithmetic_facts(*p.ctx.options.source).concat_writes_boolean_letters;
  const List<FunctionArg>& args = e.call->args;
  p.out.put("CONCAT(");
  for (uint32_t i = 0; i < args.size(); ++i) {
    if (i > 0) p.out.put(", ");
    const Expr& arg = args[i].value;
    if (concat_boolean_argument(arg, p.ctx)) {
      p.out.put("CASE ");
      KORVEL_RENDER_TRY(render_substituted_operand(arg, p.ctx, p.out));
      p.out.put(letters ? " WHEN TRUE THEN 't' WHEN FALSE THEN 'f' END" : " WHEN TRUE THEN 'true' WHEN FALSE THEN 'false' END");
      continue;
    }
    const size_t start = p.out.written().size();
    KORVEL_RENDER_TRY(render_expr(arg, p.ctx, p.out));
    if (p.out.substitutions != nullptr) [[unlikely]] p.out.substitutions->operand(&arg, start, p.out.written().size());
  }
  return p.out.put(')');
}

bool ExpressionMeaningWhen::EmptyListAsTruth(const Expr::InList& e, const RenderContext& ctx) {
  return e.items->list.empty() && empty_in_list_written_as_truth(*ctx.options.source, ctx.options.dialect);
}
bool ExpressionMeaningPrinter::EmptyListAsTruth(const Expr::InList& e, const MeaningWriter& p) {
  return p.out.put_words(e.items->negated ? "TRUE" : "FALSE");
}

// `((a + 1) * INTERVAL '1' DAY)` for mysql's INTERVAL (a + 1) DAY: in its
// own parentheses, as the interval stood alone
bool ExpressionMeaningWhen::IntervalAsProduct(const Expr::Interval& e, const RenderContext& ctx) {
  return interval_written_as_product(ctx.options.dialect, e);
}
bool ExpressionMeaningPrinter::IntervalAsProduct(const Expr::Interval& e, const MeaningWriter& p) {
  p.out.put('(');
  KORVEL_RENDER_TRY(render_substituted_operand_before(*e.value, entry(p.f, prec::MULTIPLICATIVE), " *", p));
  p.out.put(" * INTERVAL '1'");
  p.out.put_words(interval_unit_keyword(e.unit));
  return p.out.put(')');
}

// mysql's INTERVAL '1:30' HOUR_MINUTE, a string of every field of a range,
// for a target that reads an interval literal only and none of a range: the
// fields in words, INTERVAL '1 hour 30 minutes' (target_forms.h)
std::optional<bool> LiteralMeaningExpressionPrinter::IntervalInWords(const LiteralExpression& e,
                                                                     const RenderContext& ctx, RenderOut& out) {
  const auto* interval = std::get_if<const Expr::Interval*>(&e.node);
  if (interval == nullptr) return std::nullopt;
  const auto* value = std::get_if<Expr::Literal>(&(*interval)->value->v);
  const TargetFacts& target = target_facts(ctx.options.dialect);
  // a range of fields where the target's literal has none, or a field
  // that the standard literal the target has takes no word of (postgres's
  // MICROSECOND)
  const bool range = last_interval_field((*interval)->unit).has_value();
  const bool words_of_field = range ? !target.interval_field_range_literal
                                    : target.interval_field_range_literal && !standard_interval_field((*interval)->unit);
  if (value == nullptr || !words_of_field || target_spellings(ctx.options.dialect).interval_expression ||
      !target.interval_in_words || ctx.redacted() || !span_is_copyable(ctx.source, value->literal.meta.span))
    return std::nullopt;
  const Span s = value->literal.meta.span;
  const std::optional<std::string> words = interval_words(ctx.source.substr(s.start, s.end - s.start), (*interval)->unit);
  if (!words) return std::nullopt;
  if (e.own_parens) open_p(ctx, out);
  out.put("INTERVAL ");
  out.put_source(*words);
  return e.own_parens ? close_p(ctx, out) : true;
}

// sqlite's negation of a hex literal it reads as a negative integer, for a
// target that reads the literal otherwise: the positive number
// (-0xFFFFFFFFFFFFFFFF is 1, not `- -1`); -0x8000000000000000, which
// sqlite's engine refuses as a hex literal too big, refused (target_forms.h)
std::optional<bool> LiteralMeaningExpressionPrinter::HexInteger(const LiteralExpression& e, const RenderContext& ctx,
                                                                RenderOut& out) {
  const auto* negation = std::get_if<const Expr::UnaryOp*>(&e.node);
  if (negation == nullptr || (*negation)->op != UnaryOperator::Minus || ctx.redacted() || ctx.lenient_symbols)
    return std::nullopt;
  const std::optional<std::string> number =
      negated_hex_integer_text(*ctx.options.source, ctx.options.dialect, **negation, ctx.source);
  if (!number) return std::nullopt;
  if (number->empty()) {
    return out.fail(RenderFailure{refusal_text(Refusal::HexLiteralTooBig, {dialect_name(ctx.options.dialect),
                                                                          refused_text(ctx.source, (*negation)->meta.span)}),
                                  (*negation)->meta.span, RENDER_FAILURE_UNSUPPORTED});
  }
  return out.put(*number);
}

// sqlite's '-7' is written by its literal part, as -7, which the target
// reads as a sign of the number: no expression is written by the row
std::optional<bool> LiteralMeaningExpressionPrinter::StringAsNumber(const LiteralExpression&, const RenderContext&,
                                                                    RenderOut&) {
  return std::nullopt;
}

// `{'a': 1, 'b': 2}` for STRUCT(1 AS a, 2 AS b), and CAST({'a': 1} AS
// STRUCT(a BIGINT)) for the typed STRUCT<a INT64>(1), whose names are the
// type's (a typed one of as many values as fields, none named apart)
bool ExpressionMeaningWhen::StructAsBraces(const Expr::StructConstructor& e, const RenderContext& ctx) {
  const StructConstructorExpr& c = *e.constructor;
  if (!ctx.options.source || !struct_written_in_braces(*ctx.options.source, ctx.options.dialect)) return false;
  if (c.fields.empty()) return true;
  if (c.fields.size() != c.args.size()) return false;
  for (const StructConstructorArg& arg : c.args)
    if (arg.alias) return false;
  return true;
}
bool ExpressionMeaningPrinter::StructAsBraces(const Expr::StructConstructor& e, const MeaningWriter& p) {
  const StructConstructorExpr& c = *e.constructor;
  const bool typed = !c.fields.empty();
  auto name_of = [&](size_t i) -> const std::optional<Ident>& {
    return typed ? c.fields.begin()[i].name : c.args.begin()[i].alias;
  };
  const Dialect target = p.ctx.options.dialect;
  for (size_t i = 0; i < c.args.size(); ++i) {
    const std::optional<Ident>& name = name_of(i);
    if (!name)
      return p.out.fail(RenderFailure{
          refusal_text(Refusal::NoUnnamedStructField, {dialect_name(target), refused_text(p.ctx.source, e.meta.span)}),
          e.meta.span, RENDER_FAILURE_UNSUPPORTED});
    const std::string_view text = resolve_symbol_text(p.ctx, name->sym);
    for (size_t j = 0; j < i; ++j) {
      if (!ascii_iequals(resolve_symbol_text(p.ctx, name_of(j)->sym), text)) continue;
      return p.out.fail(RenderFailure{refusal_text(Refusal::RepeatedStructField,
                                                   {dialect_name(target), std::string(text),
                                                    refused_text(p.ctx.source, e.meta.span)}),
                                      e.meta.span, RENDER_FAILURE_UNSUPPORTED});
    }
  }
  if (typed) p.out.put("CAST(");
  p.out.put('{');
  for (size_t i = 0; i < c.args.size(); ++i) {
    if (i > 0) p.out.put(", ");
    p.out.put('\'');
    p.out.put(escape_quoted(resolve_symbol_text(p.ctx, name_of(i)->sym), '\'', "''"));
    p.out.put("': ");
    KORVEL_RENDER_TRY(render_substituted_operand(*c.args.begin()[i].value, p.ctx, p.out));
  }
  p.out.put('}');
  if (!typed) return true;
  p.out.put(" AS STRUCT(");
  for (size_t i = 0; i < c.fields.size(); ++i) {
    if (i > 0) p.out.put(", ");
    KORVEL_RENDER_TRY(render_ident(*c.fields.begin()[i].name, p.ctx, p.out));
    p.out.put(' ');
    KORVEL_RENDER_TRY(render_data_type(c.fields.begin()[i].ty, p.ctx, p.out));
  }
  return p.out.put("))");
}

}  // namespace korvel
