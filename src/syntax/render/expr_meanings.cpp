// The printer's parts of the meaning rows written where an expression is
// (facts/meanings.h, declared in expr_meanings.h): whether each row applies
// to a node, and what it writes for the target.
#include "syntax/render/expr_meanings.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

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
#include "syntax/render/text_arithmetic.h"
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

}  // namespace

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
bool quotient_operand(const Expr& operand, const RenderContext& ctx, RenderOut& out, bool divisor = false) {
  const size_t start = out.written().size();
  const Expr& in_place = written_operand(ctx.features(), operand);
  if (std::holds_alternative<Expr::Literal>(in_place.v))
    if (std::optional<bool> written = render_operand_literal_meaning(in_place, true, ctx, out)) {
      record_in_place(operand, in_place, start, ctx.features(), out);
      return *written;
    }
  bool written = false;
  KORVEL_RENDER_TRY(put_hex_number(operand, OperatorCode{opcode::Divide}, ctx, out, written));
  if (written) return true;
  // (a truth value, the source's integer 1 or 0, as the target's integer
  // of it where its arithmetic takes no boolean: postgres's numeric / boolean
  // is no operator); a divisor but TRUE as its NULLIF of 0, the source's
  // NULL of a division by FALSE
  if (target_arithmetic_facts(ctx.options.dialect).arithmetic_of_no_boolean &&
      target_arithmetic_facts(*ctx.options.source).boolean_text == BooleanText::Number && shows_boolean(in_place)) {
    const bool nullif = divisor && !value_row_parts::literal_truth(in_place, true, ctx.source);
    out.put(nullif ? "NULLIF(CAST(" : "CAST(");
    KORVEL_RENDER_TRY(render_substituted_operand(operand, ctx, out));
    out.put(target_type_facts(ctx.options.dialect).boolean_casts_to_integer_only ? " AS INTEGER)" : " AS BIGINT)");
    return nullif ? out.put(", 0)") : true;
  }
  return render_substituted_operand(operand, ctx, out);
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
    KORVEL_RENDER_TRY(quotient_operand(*e.right, p.ctx, p.out, true));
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
// Whether the branches `each` calls its function with hold one that is
// null_branch_of_no_number's and else NULLs and numbers alone, truth values
// of a source whose booleans are its integers among them (not a string,
// which makes the source's form text), one at least.
template <class Each>
bool null_branch_beside_value(Each each, const RenderContext& ctx) {
  const Dialect source = *ctx.options.source;
  const bool truths = target_arithmetic_facts(source).boolean_text == BooleanText::Number;
  bool null = false, number = false, other = false;
  each([&](const Expr& b) {
    if (null_branch_of_no_number(source, ctx.options.dialect, b, ctx.source)) {
      null = true;
    } else if (!shown_null(b, ctx.source)) {
      const bool n = (truths && shows_boolean(b)) || value_class(source, b, ctx.source).number();
      number = number || n;
      other = other || !n;
    }
  });
  return null && number && !other;
}
// ... each branch as it stands, such a NULL as NULL, a truth value as the
// target's INTEGER of it, the source's 1 or 0, where its binder takes no
// boolean beside a number
auto null_or_branch(const MeaningWriter& p) {
  return [&p](const Expr& b) {
    if (null_branch_of_no_number(*p.ctx.options.source, p.ctx.options.dialect, b, p.ctx.source))
      return p.out.put("NULL");
    if (!shows_boolean(b) || !target_arithmetic_facts(p.ctx.options.dialect).arithmetic_of_no_boolean)
      return render_substituted_operand(b, p.ctx, p.out);
    p.out.put("CAST(");
    KORVEL_RENDER_TRY(render_substituted_operand(b, p.ctx, p.out));
    return p.out.put(" AS INTEGER)");
  };
}
}  // namespace

bool ExpressionMeaningWhen::NullBranchAsNull(const Expr::Case& e, const RenderContext& ctx) {
  const CaseExpr& c = *e.case_;
  return ctx.options.source_text_numbers && ctx.for_other_dialect() && null_branch_beside_value([&](auto f) {
    for (const WhenClause& w : c.when_clauses) f(*w.result);
    if (c.else_result) f(*c.else_result);
  }, ctx);
}
bool ExpressionMeaningPrinter::NullBranchAsNull(const Expr::Case& e, const MeaningWriter& p) {
  return render_case_each(*e.case_, null_or_branch(p), p);
}
bool null_arguments_as_null(const FunctionCall& call, const RenderContext& ctx) {
  return ctx.for_other_dialect() && plain_coalesce(call, ctx.source) && null_branch_beside_value([&](auto f) {
    for (const FunctionArg& arg : call.args) f(arg.value);
  }, ctx);
}
bool ExpressionMeaningPrinter::NullArgumentAsNull(const Expr::Function& e, const MeaningWriter& p) {
  return render_coalesce_each(*e.call, null_or_branch(p), p);
}

namespace {

// Whether the branches of the CASE or COALESCE hold a string literal the
// source gives the type of bytes beside them (strings_beside_bytes), and
// the type a branch is cast to then: the target's BLOB of such a string.
constexpr size_t MOST_BYTES_BRANCHES = 16;
template <class Form>
bool strings_beside_bytes_of(const Form& form, const RenderContext& ctx) {
  const Expr* branches[MOST_BYTES_BRANCHES];
  size_t count = 0;
  const bool fits = value_row_parts::every_branch(form, [&](const Expr& b) {
    if (count == MOST_BYTES_BRANCHES) return false;
    branches[count++] = &b;
    return true;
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
  return strings_beside_bytes_of(*e.case_, ctx);
}
bool ExpressionMeaningPrinter::StringBranchAsBytes(const Expr::Case& e, const MeaningWriter& p) {
  return render_case_casting(*e.case_, blob_of_strings(p), p);
}
bool ExpressionMeaningWhen::StringArgumentAsBytes(const Expr::Function& e, const RenderContext& ctx) {
  if (!target_arithmetic_facts(ctx.options.dialect).branches_keep_their_class ||
      target_arithmetic_facts(*ctx.options.source).branches_keep_their_class || !plain_coalesce(*e.call, ctx.source))
    return false;
  return strings_beside_bytes_of(*e.call, ctx);
}
bool ExpressionMeaningPrinter::StringArgumentAsBytes(const Expr::Function& e, const MeaningWriter& p) {
  return render_coalesce_casting(*e.call, blob_of_strings(p), p);
}

// a COALESCE of sqlite's NULLs of text beside integers (division.h)
bool ExpressionMeaningWhen::NullTextBesideNumber(const Expr::Function& e, const RenderContext& ctx) {
  return integers_beside_null_texts(*ctx.options.source, ctx.options.dialect, *e.call, ctx.source);
}
// each NULL of text as the target's INTEGER of it
bool ExpressionMeaningPrinter::NullTextBesideNumber(const Expr::Function& e, const MeaningWriter& p) {
  return render_coalesce_casting(
      *e.call, [&p](const Expr& b) {
        return null_text_cast(*p.ctx.options.source, b, p.ctx.source) ? BranchCast{"INTEGER", {}} : BranchCast{};
      },
      p);
}

namespace {

// The class of `taken`, the branch the text shows every engine takes, where
// it is text or bytes in the source and another branch is a number, a truth
// value, or bytes beside text (or text beside bytes), which the target's
// binder gives no common type with it: Text or Bytes (of a cast, not a
// string literal); Unknown otherwise.
// A string literal takes the taken branch's type in the target, and a NULL
// (under casts too) any type or its own: neither needs a cast. The class
// of either form is then its taken bytes' (value_class), so that the rows of
// bytes made text or compared see them.
// (the branches no cast is written of: the branch taken, a string literal,
// which takes its type, and a NULL, of any type)
bool kept_beside_taken(const Expr* taken, const Expr& b, const RenderContext& ctx) {
  return &b == taken || value_row_parts::string_literal(b) != nullptr || shown_null(b, ctx.source);
}
template <class Form>
ValueKind taken_text_kind(const Expr* taken, const Form& form, const RenderContext& ctx) {
  // (a string literal taken is read as the others' type, as the rows of
  // string branches write it: CASE WHEN 1 > 0 THEN '7' ELSE 0 END = 7)
  if (taken == nullptr || value_row_parts::string_literal(*taken) != nullptr) return ValueKind::Unknown;
  const Dialect source = *ctx.options.source;
  const ValueKind kind = value_class(source, *taken, ctx.source).kind;
  if (kind != ValueKind::Text && kind != ValueKind::Bytes) return ValueKind::Unknown;
  const bool alone = value_row_parts::every_branch(form, [&](const Expr& b) {
    if (kept_beside_taken(taken, b, ctx)) return true;
    const ValueClass c = value_class(source, b, ctx.source);
    return !(c.number() || c.is(ValueKind::Boolean) ||
             c.is(kind == ValueKind::Text ? ValueKind::Bytes : ValueKind::Text));
  });
  return alone ? ValueKind::Unknown : kind;
}
const Expr* taken_of(const CaseExpr& c, SourceText source) { return taken_case_branch(c, source); }
const Expr* taken_of(const FunctionCall& call, SourceText source) { return taken_coalesce_argument(call, source); }
// The branch the CASE or COALESCE `form` takes and its class the others are
// written as (taken_text_kind)
template <class Form>
std::pair<const Expr*, ValueKind> taken_text(const Form& form, const RenderContext& ctx) {
  const Expr* taken = taken_of(form, ctx.source);
  return {taken, taken_text_kind(taken, form, ctx)};
}
// ... written with the cast of each other branch to that type: TEXT, the
// TEXT's bytes of a branch but text (the target casts no number to bytes)
template <class Form>
bool render_taken_text(const Form& form, const MeaningWriter& p) {
  const auto [taken, kind] = taken_text(form, p.ctx);
  const auto kept = [&](const Expr& b) { return kept_beside_taken(taken, b, p.ctx); };
  if (kind == ValueKind::Text) return render_others_as_text(form, kept, p);
  return render_form_casting(
      form,
      [&](const Expr& b) {
        if (kept(b)) return BranchCast{};
        return value_class(*p.ctx.options.source, b, p.ctx.source).is(ValueKind::Text) ? BranchCast{"BYTEA", {}}
                                                                                       : BranchCast{"BYTEA", "TEXT"};
      },
      p);
}

}  // namespace

bool case_of_taken_text(const CaseExpr& c, const RenderContext& ctx) {
  return taken_text(c, ctx).second != ValueKind::Unknown;
}
bool ExpressionMeaningPrinter::TakenTextBranch(const Expr::Case& e, const MeaningWriter& p) {
  return render_taken_text(*e.case_, p);
}
bool coalesce_of_taken_text(const FunctionCall& call, const RenderContext& ctx) {
  return plain_coalesce(call, ctx.source) && taken_text(call, ctx).second != ValueKind::Unknown;
}
bool ExpressionMeaningPrinter::TakenTextArgument(const Expr::Function& e, const MeaningWriter& p) {
  return render_taken_text(*e.call, p);
}

namespace {
// The bare name of `call` where it is a plain call of one argument written
// for another dialect (an aggregate's whose argument a row rewrites); empty
// otherwise.
std::string_view plain_one_argument_name(const FunctionCall& call, const RenderContext& ctx) {
  if (call.args.size() != 1 || call.wildcard || call.quantifier || call.filter || call.over || call.within_group ||
      call.separator || call.null_treatment || call.window_tail || !call.order_by.empty() || call.name.size() != 1 ||
      call.args[0].name || call.args[0].variadic || !ctx.for_other_dialect())
    return {};
  return bare_name_text(call.name, ctx.source);
}
}  // namespace

bool boolean_aggregate(const FunctionCall& call, const RenderContext& ctx) {
  const std::string_view name = plain_one_argument_name(call, ctx);
  return (ascii_iequals(name, "sum") || ascii_iequals(name, "min") || ascii_iequals(name, "max")) &&
         shown_boolean_operand(call.args[0].value, ctx);
}
bool boolean_average(const FunctionCall& call, const RenderContext& ctx) {
  return ctx.for_other_dialect() &&
         target_arithmetic_facts(*ctx.options.source).boolean_text == BooleanText::Number &&
         ascii_iequals(plain_one_argument_name(call, ctx), "avg") && shown_boolean_operand(call.args[0].value, ctx);
}
// SUM (AVG) of the INTEGER; bool_or and bool_and of a source whose truths
// are booleans, MIN or MAX of the INTEGER of one whose truths are integers
bool ExpressionMeaningPrinter::BooleanAggregateAsInteger(const Expr::Function& e, const MeaningWriter& p) {
  const FunctionCall& call = *e.call;
  const std::string_view name = bare_name_text(call.name, p.ctx.source);
  const bool integers = target_arithmetic_facts(*p.ctx.options.source).boolean_text == BooleanText::Number;
  if (ascii_iequals(name, "sum") || integers) {
    p.out.put(ascii_iequals(name, "sum")   ? "SUM(CAST("
              : ascii_iequals(name, "avg") ? "AVG(CAST("
              : ascii_iequals(name, "min") ? "MIN(CAST("
                                           : "MAX(CAST(");
    KORVEL_RENDER_TRY(render_substituted_operand(call.args[0].value, p.ctx, p.out));
    return p.out.put(" AS INTEGER))");
  }
  p.out.put(ascii_iequals(name, "min") ? "bool_and(" : "bool_or(");
  KORVEL_RENDER_TRY(render_substituted_operand(call.args[0].value, p.ctx, p.out));
  return p.out.put(')');
}

bool bytes_aggregate(const FunctionCall& call, const RenderContext& ctx) {
  const std::string_view name = plain_one_argument_name(call, ctx);
  return (ascii_iequals(name, "min") || ascii_iequals(name, "max")) &&
         value_class(*ctx.options.source, call.args[0].value, ctx.source).is(ValueKind::Bytes);
}
bool ExpressionMeaningPrinter::BytesAggregateAsHex(const Expr::Function& e, const MeaningWriter& p) {
  const FunctionCall& call = *e.call;
  p.out.put(ascii_iequals(bare_name_text(call.name, p.ctx.source), "min") ? "decode(MIN(encode(" : "decode(MAX(encode(");
  KORVEL_RENDER_TRY(render_substituted_operand(call.args[0].value, p.ctx, p.out));
  return p.out.put(", 'hex') COLLATE \"C\"), 'hex')");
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

// sqlite's NULLIF of a cast to its BLOB affinity beside a number or a
// truth value (its integer), which the bytes never equal, for a target
// that casts no number to bytes (its NULLIF of the two fails): the bytes
bool ExpressionMeaningWhen::NullifOfBytesBesideNumber(const Expr::Function& e, const RenderContext& ctx) {
  const Dialect source = *ctx.options.source;
  if (!types_by_affinity(source) || !target_type_facts(ctx.options.dialect).casts_no_number_to_bytes) return false;
  const FunctionCall& call = *e.call;
  if (call.args.size() != 2 || call.wildcard || call.over || call.filter || call.args[0].name || call.args[1].name ||
      !ascii_iequals(bare_name_text(call.name, ctx.source), "nullif"))
    return false;
  const auto* bytes = std::get_if<Expr::Cast>(&call.args[0].value.v);
  const Expr& other = call.args[1].value;
  return bytes != nullptr && !bytes->try_cast &&
         type_word_class(source, *bytes->data_type, ctx.source).kind == WordClass::Bytes &&
         value_row_parts::string_literal(other) == nullptr &&
         (shows_boolean(other) || value_class(source, other, ctx.source).number());
}
bool ExpressionMeaningPrinter::NullifOfBytesBesideNumber(const Expr::Function& e, const MeaningWriter& p) {
  return render_substituted_operand(e.call->args[0].value, p.ctx, p.out);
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
