// The expression renderer: operator forms, predicates, constructors,
// parameters and variables, with parentheses placed from the target's
// binding powers (or around every compound form in parenthesized mode).
#include <cctype>
#include <string>
#include <type_traits>

#include "syntax/ast/spine.h"
#include "syntax/meta_of.h"
#include "syntax/render/unheld_operations.h"
#include "syntax/render/text_arithmetic.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/unsigned_beside.h"
#include "syntax/render/cast_operands.h"
#include "syntax/render/cast_targets.h"
#include "syntax/render/chain.h"
#include "syntax/render/division.h"
#include "syntax/render/double_held.h"
#include "syntax/render/expr_operator_forms.h"
#include "syntax/render/expr_operators.h"
#include "syntax/render/literal.h"
#include "syntax/render/unseen_casts.h"
#include "syntax/render/value_class.h"
#include "syntax/render/expr_parens.h"
#include "syntax/render/expr_access.h"
#include "syntax/render/expr_spine.h"
#include "syntax/render/expr_meanings.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/like_patterns.h"
#include "syntax/render/nodes.h"
#include "syntax/render/reads_on.h"
#include "syntax/render/refusals.h"
#include "syntax/render/string_spelling.h"
#include "syntax/render/facts/readings.h"
#include "syntax/render/facts/spellings.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/type_meanings.h"
#include "syntax/vocab/ascii.h"
#include "syntax/vocab/scans_apart.h"
#include "syntax/walk/literal_text.h"
#include "syntax/dialect/binding.h"
#include "syntax/dialect/precedence.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {

namespace {

using namespace operator_forms;

// A plain string of digits: '2'.
bool whole_number_string(const Literal& literal, const RenderContext& ctx) {
  if (!std::holds_alternative<LiteralKind::String>(literal.kind.v) || !span_is_copyable(ctx.source, literal.meta.span))
    return false;
  const std::string_view text = ctx.source.substr(literal.meta.span.start, literal.meta.span.end - literal.meta.span.start);
  if (text.size() < 3 || text.front() != '\'' || text.back() != '\'') return false;
  for (char c : text.substr(1, text.size() - 2))
    if (c < '0' || c > '9') return false;
  return true;
}

// [qualifier.]*[ options ]
bool render_star_form(const Expr::Columns& c, const RenderContext& ctx, RenderOut& out) {
  if (c.qualifier) {
    KORVEL_RENDER_TRY(render_column_name(*c.qualifier, ctx, out));
    out.put('.');
  }
  out.put('*');
  if (c.selection->options) return render_wildcard_options(*c.selection->options, ctx, out);
  return true;
}

// CURRENT_DATE, CURRENT_TIME and CURRENT_TIMESTAMP, the keyword calls every
// engine's grammar reads as calls (TargetFacts::keyword_calls_of_time_only)
constexpr bool keyword_call_of_time(SpecialFunctionKind kind) {
  return kind == SpecialFunctionKind::CurrentDate || kind == SpecialFunctionKind::CurrentTime ||
         kind == SpecialFunctionKind::CurrentTimestamp;
}

// The variants that keep their text in a table of their own: one visitor.
struct ExprPrinter {
  const RenderContext& ctx;
  RenderOut& out;
  // The node whose payload is printed: the source node a meaning row's
  // record names (substitutions.h); null for a node a row built in the
  // source's place, whose operands, the source's, are recorded as the row's.
  const Expr* node = nullptr;
  const RenderFeatures& f = ctx.features();

  bool operator()(const Expr::Column& e) {
    if (after_grouping_paren(out)) [[unlikely]] {
      if (!e.name.parts.empty() && opens_query(e.name.parts[0], false, ctx))
        return refuse_query_word(e.name.parts[0], e.meta, ctx, out);
    }
    if (e.name.size() > 3 && ctx.for_other_dialect()) [[unlikely]] {
      const uint8_t parts = target_reading_facts(ctx.options.dialect).column_name_parts;
      if (parts != 0 && e.name.size() > parts)
        return refuse_lacking("column names of more than " + std::to_string(parts) + " parts", e.meta.span, ctx, out);
    }
    return render_column_name(e.name, ctx, out);
  }
  bool operator()(const Expr::Literal& e) {
    if (ctx.for_other_dialect()) [[unlikely]] return render_literal_expression_for_target(e.literal, ctx, out);
    return render_literal(e.literal, ctx, out);
  }
  bool operator()(const Expr::BinaryOp& e) { return binary_op(e, false); }
  // `ends_run`: the operation's text ends its run of operators
  // (render_expr_ending_run).
  bool binary_op(const Expr::BinaryOp& e, bool ends_run) {
    if (std::optional<OperatorMeaning> row = written_apart_as(e, ctx)) [[unlikely]] return write_meaning(*row, e);
    if (ctx.for_other_dialect() && !ctx.wide_integers_exact &&
        target_reading_facts(ctx.options.dialect).wide_integer_is_float &&
        wide_constant_exact_in_target(*ctx.options.source, ctx.options.dialect, e, ctx.source)) [[unlikely]] {
      RenderContext exact = ctx;
      exact.wide_integers_exact = true;
      return binary(e, exact, ends_run);
    }
    return binary(e, ctx, ends_run);
  }
  bool binary(const Expr::BinaryOp& e, const RenderContext& c, bool ends_run) {
    if (out.substitutions != nullptr) [[unlikely]] return write_recorded_binary(e, c, ends_run);
    return write_binary<false>(e, c, ends_run);
  }
  [[gnu::noinline]] bool write_recorded_binary(const Expr::BinaryOp& e, const RenderContext& c, bool ends_run) {
    return write_binary<true>(e, c, ends_run);
  }
  // `recorded`: the output keeps a record of the meaning rows written
  // (substitutions.h), which the operation's link or operands may be in.
  template <bool recorded>
  bool write_binary(const Expr::BinaryOp& e, const RenderContext& c, bool ends_run) {
    const LinkOperator lo = link_operator(e, c);
    open_p(c, out);
    const size_t left_start = out.written().size();
    // (the link of the source's node a row written in the chain wrote)
    std::optional<OperatorMeaning> link_row;
    if constexpr (recorded) {
      if (node != nullptr) link_row = recorded_link_row(e, lo, c, out);
      if (link_row) out.substitutions->begin(&e, MeaningFamily::OperatorLink, uint8_t(*link_row), left_start);
    }
    KORVEL_RENDER_TRY(render_left_operand(e, lo, c, out));
    const size_t left_end = out.written().size();
    if constexpr (recorded) {
      if (node == nullptr || link_row) out.substitutions->operand(e.left.get(), left_start, left_end);
    }
    out.put(' ');
    KORVEL_RENDER_TRY(render_written_operator(e, lo.text, c, out));
    out.put(' ');
    KORVEL_RENDER_TRY(
        render_right_operand(e, lo, left_end, c, out, recorded && (node == nullptr || link_row), ends_run));
    if constexpr (recorded) {
      if (link_row) out.substitutions->end(out.written().size());
    }
    return close_p(c, out);
  }
  // An operation by the operator meaning row that applies to it.
  bool write_meaning(OperatorMeaning row, const Expr::BinaryOp& e);
  // A node by the first expression meaning row of its kind that applies to
  // it, recorded as the row's (substitutions.h); nothing where none does.
  template <class Node>
  std::optional<bool> write_expression_meaning(const Node& e) {
#define KORVEL_EXPRESSION_MEANING_ASK_(name, kind, ...)                                              \
  if constexpr (std::is_same_v<Node, Expr::kind>) {                                                  \
    if (ExpressionMeaningWhen::name(e, ctx))                                                         \
      return write_substitution(node, MeaningFamily::Expression, ExpressionMeaning::name, out,       \
                                [&] { return ExpressionMeaningPrinter::name(e, MeaningWriter{ctx, out}); }); \
  }
    KORVEL_EXPRESSION_MEANINGS(KORVEL_EXPRESSION_MEANING_ASK_)
#undef KORVEL_EXPRESSION_MEANING_ASK_
    return std::nullopt;
  }
  // An expression by the first literal meaning row of Both that applies to
  // it, recorded as the row's (substitutions.h); nothing where none does.
  std::optional<bool> write_literal_meaning(const LiteralExpression& e) {
    const size_t start = out.written().size();
    uint8_t row = 0;
#define KORVEL_LITERAL_MEANING_EXPRESSION_ASK_(name, place, compared, ...)                                \
  if constexpr (LiteralCompared::compared == LiteralCompared::Both) {                                     \
    if (std::optional<bool> written = LiteralMeaningExpressionPrinter::name(e, ctx, out)) {              \
      if (out.substitutions != nullptr && node != nullptr) [[unlikely]]                                   \
        out.substitutions->add(node, MeaningFamily::Literal, row, start, out.written().size());           \
      return written;                                                                                     \
    }                                                                                                     \
  }                                                                                                       \
  ++row;
    KORVEL_LITERAL_MEANINGS(KORVEL_LITERAL_MEANING_EXPRESSION_ASK_)
#undef KORVEL_LITERAL_MEANING_EXPRESSION_ASK_
    return std::nullopt;
  }
  // `own_parens`: whether the form takes its parenthesized-mode pair (not as
  // the bare right side of IN, where a pair would make it an IN list).
  bool unary(const Expr::UnaryOp& e, bool own_parens) {
    // the operand a prefix meaning row writes in the operation's place
    // (sqlite's unary plus for another target), alone (a run of them at
    // once), in the parentheses its parent gave it (written_operand): the
    // target's own text of the tree without the operation
    if (const Expr* operand = written_in_place(e, f)) [[unlikely]] {
      // apart from a symbol written before it by a blank where the two would
      // scan as one token (`- -1`, not a comment)
      const std::string_view written = out.written();
      const char last = written.empty() ? out.before[1] : written.back();
      const size_t at = written.size();
      const Expr& in_place = written_operand(f, *operand);
      KORVEL_RENDER_TRY(render_expr(in_place, ctx, out));
      if (node != nullptr) record_in_place(*node, in_place, at, f, out);
      if (last != 0 && last != ' ' &&
          !scans_apart(features_of(ctx.options.dialect), std::string_view(&last, 1),
                       out.written().substr(at, SCAN_APART_LOOK)))
        out.insert_blank(at);
      return true;
    }
    if ((e.op == UnaryOperator::Not || e.op == UnaryOperator::Plus ||
         (e.op == UnaryOperator::Minus && ctx.options.source_text_numbers)) &&
        ctx.for_other_dialect()) [[unlikely]] {
      if (std::optional<bool> refused = refuse_prefix_for_target(e, ctx, out)) return *refused;
      if (e.op == UnaryOperator::Not) KORVEL_RENDER_TRY(keep_boolean_text_truth(*e.expr, ctx, out));
    }
    if (e.op == UnaryOperator::Minus && ctx.for_other_dialect()) [[unlikely]] {
      if (std::optional<bool> written = write_literal_meaning({&e, own_parens})) return *written;
      // the least 64-bit integer is one in sqlite too, negated: only its
      // magnitude alone is past 64 bits (WideInteger)
      if (negated_least_integer(written_operand(f, *e.expr), ctx)) {
        if (own_parens) open_p(ctx, out);
        out.put("-9223372036854775808");
        return own_parens ? close_p(ctx, out) : true;
      }
    }
    if (own_parens) open_p(ctx, out);
    const std::string_view op = unary_text(e.op);
    if (source_hex_is_bytes(ctx) && (e.op == UnaryOperator::Minus || e.op == UnaryOperator::BitwiseNot))
        [[unlikely]] {
      if (hex_number_operand(*e.expr, ctx)) {
        bool written = false;
        out.put_words(op);
        KORVEL_RENDER_TRY(put_hex_number(*e.expr, BinaryOperator{BinaryOperator::Minus{}}, ctx, out, written));
        return own_parens ? close_p(ctx, out) : true;
      }
    }
    const bool word = e.op == UnaryOperator::Not || e.op == UnaryOperator::Prior;
    out.put_words(op);
    if (word) out.put(' ');
    // (a string NOT takes as a truth value, the target's TRUE or FALSE of it)
    if (e.op == UnaryOperator::Not && ctx.for_other_dialect() &&
        operation_kinds_refused(ctx.options.refused_operations, OperatorCode{opcode::And})) [[unlikely]] {
      if (std::optional<bool> written = render_truth_literal_meaning(*e.expr, ctx, out))
        return *written && (!own_parens || close_p(ctx, out));
    }
    // (a number NOT takes as a truth value, for a target that takes none)
    if (e.op == UnaryOperator::Not && ctx.for_other_dialect()) [[unlikely]] {
      if (std::optional<bool> written = render_truth_meaning(*e.expr, ctx, out))
        return *written && (!own_parens || close_p(ctx, out));
    }
    bool wrap = !ctx.parenthesized() && prefix_operand_needs_parens(f, prefix_operand_power(f, e.op), e.op, *e.expr);
    if (word && !own_parens && !wrap) {
      // the bare right side of IN: a word and then a string would make it
      // an IN list missing its parentheses (`x IN NOT 'a'`), so a string the
      // operand starts with is wrapped, in every mode
      const size_t at = out.written().size();
      KORVEL_RENDER_TRY(render_expr(*e.expr, ctx, out));
      return wrap_string_led(at, out);
    }
    if (word || wrap) {
      KORVEL_RENDER_TRY(render_wrapped(*e.expr, wrap, ctx, out));
      return own_parens ? close_p(ctx, out) : true;
    }
    // A sign or `~` stands flush against its operand unless the two would
    // scan as one token in the target: `~ ~1`, not the `~~` of `~~1`. An
    // operand that is a sign or `~` itself starts with its own operator text
    // (a run of them is decided level by level, in linear time); any other
    // is looked at once written.
    const DialectFeatures& lexical = features_of(ctx.options.dialect);
    const auto* inner = std::get_if<Expr::UnaryOp>(&written_operand(f, *e.expr).v);
    // (sqlite's -0xFFFFFFFFFFFFFFFF is written as its number, 1: looked at
    // once written)
    if (inner && !ctx.parenthesized() && inner->op != UnaryOperator::Not && inner->op != UnaryOperator::Prior &&
        !(inner->op == UnaryOperator::Minus && ctx.for_other_dialect() &&
          negated_hex_integer_text(*ctx.options.source, ctx.options.dialect, *inner, ctx.source))) {
      if (!scans_apart(lexical, op, unary_text(inner->op))) out.put(' ');
      KORVEL_RENDER_TRY(render_expr(*e.expr, ctx, out));
    } else {
      const size_t operand_at = out.written().size();
      // a literal the sign takes as a number in the source (StringAsNumber)
      std::optional<bool> meant;
      if (ctx.for_other_dialect() && (e.op == UnaryOperator::Minus || e.op == UnaryOperator::BitwiseNot)) [[unlikely]] {
        const Expr& in_place = written_operand(f, *e.expr);
        meant = render_operand_literal_meaning(in_place, e.op == UnaryOperator::Minus, ctx, out);
        // (and text the source's sign reads as a number: text_arithmetic.h)
        if (!meant && e.op == UnaryOperator::Minus)
          meant = write_text_as_number(in_place, TextNumberPlace::Negated, ctx, out);
        if (meant) record_in_place(*e.expr, in_place, operand_at, f, out);
      }
      KORVEL_RENDER_TRY(meant ? *meant : render_expr(*e.expr, ctx, out));
      const std::string_view operand_text = out.written().substr(operand_at, SCAN_APART_LOOK);
      if (!scans_apart(lexical, op, operand_text)) out.insert_blank(operand_at);
    }
    return own_parens ? close_p(ctx, out) : true;
  }
  bool operator()(const Expr::UnaryOp& e) { return unary(e, true); }
  // Whether the value of the cast `e`, which the target's engine makes a
  // number conversion, reaches the select item's result or the condition's
  // only as NULL, or as whether it is NULL (unseen_casts.h).
  bool conversion_unseen(const Expr::Cast& e) const {
    // (not of a time zone's type of a precision, whose words sqlite's
    // grammar does not read: TIMESTAMP(3) WITH TIME ZONE)
    const DataType& t = *e.data_type;
    if (const auto* x = std::get_if<DataType::Time>(&t.v);
        x != nullptr && x->precision && (x->spelling == TimeSpelling::Timetz || x->time_zone == TimeZoneSpec::WithTimeZone))
      return false;
    if (const auto* x = std::get_if<DataType::Timestamp>(&t.v);
        x != nullptr && x->precision &&
        (x->spelling == TimestampSpelling::Timestamptz || x->time_zone == TimeZoneSpec::WithTimeZone))
      return false;
    return cast_value_unseen(out.select_item != nullptr ? out.select_item : out.condition, e.expr.get(), ctx.source);
  }
  // ... or a cast to BOOLEAN of a number the text shows, taken as a truth
  // value alone, which is whether the number is 0 there too
  bool number_truth_kept(const Expr::Cast& e) const {
    const Expr& operand = under_signs(*e.expr);
    const auto* l = std::get_if<Expr::Literal>(&operand.v);
    return ((l != nullptr && (std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) ||
                              std::holds_alternative<LiteralKind::Decimal>(l->literal.kind.v) ||
                              std::holds_alternative<LiteralKind::Float>(l->literal.kind.v))) ||
            shows_boolean(operand)) &&
           cast_taken_as_truth(out.select_item, out.condition, node);
  }
  bool operator()(const Expr::Function& e) {
    if (after_grouping_paren(out)) [[unlikely]] {
      const ObjectName& name = e.call->name;
      if (!name.parts.empty() && opens_query(name.parts[0], name.parts.size() == 1, ctx))
        return refuse_query_word(name.parts[0], e.meta, ctx, out);
    }
    if (ctx.for_other_dialect()) [[unlikely]]
      if (std::optional<bool> written = write_expression_meaning(e)) return *written;
    return render_function_call(*e.call, ctx, out);
  }
  bool operator()(const Expr::Case& e) {
    if (ctx.for_other_dialect()) [[unlikely]]
      if (std::optional<bool> written = write_expression_meaning(e)) return *written;
    return render_case(*e.case_, ctx, out);
  }
  bool operator()(const Expr::Extract& e) { return render_extract(*e.extract, ctx, out); }
  bool operator()(const Expr::Cast& e) {
    if (ctx.for_other_dialect()) [[unlikely]] {
      // (an integer past 64 bits made a double: the target's float of it)
      if (wide_literal_operand(*e.expr) && !ctx.wide_integers_exact &&
          target_reading_facts(ctx.options.dialect).wide_integer_is_float &&
          wide_integer_made_double(*ctx.options.source, e, ctx.source)) {
        RenderContext exact = ctx;
        exact.wide_integers_exact = true;
        return ExprPrinter{exact, out, node}(e);
      }
      KORVEL_RENDER_TRY(check_held_operations(e, ctx, out));  // (a type the target holds fewer operations of)
      if (std::optional<bool> call = render_cast_as_call(e, node, ctx, out)) return *call;
    }
    // sqlite has no boolean type: its CAST(x AS BOOLEAN) is a number
    // conversion, 0 for 'true'.
    // (but a cast whose value reaches the result only as NULL, or whether it
    // is NULL: SUM(CAST(NULL AS BOOLEAN)), COUNT(CAST(7 AS DATE)))
    if (ctx.options.source && target_facts(ctx.options.dialect).casts_by_affinity &&
        std::holds_alternative<DataType::Boolean>(e.data_type->v) && !conversion_unseen(e) && !number_truth_kept(e))
        [[unlikely]] {
      return out.fail(RenderFailure{refusal_text(Refusal::NoBooleanType, {dialect_name(ctx.options.dialect),
                                                                         refused_text(ctx.source, e.meta.span)}),
                                    e.meta.span, RENDER_FAILURE_UNSUPPORTED});
    }
    // ... nor a date, time, interval, bit, UUID or JSON type: a cast to
    // one takes the NUMERIC affinity there, CAST('2024-05-17' AS DATE) is
    // 2024 (sqlite's datatypes page, "Type Affinity"); nor the source's
    // JSON made over, postgres's JSONB, whose name is of the NUMERIC
    // affinity there (0 of a document), but as a column of a literal
    // (JsonbAsText); nor a name the source's engine means one of them by
    // (duckdb's DATETIME, its TIMESTAMP), of a value but NULL
    if (ctx.options.source && target_facts(ctx.options.dialect).casts_by_affinity &&
        (((numeric_affinity_only(*e.data_type) || json_value_word(*ctx.options.source, *e.data_type, ctx.resolver)) &&
          !conversion_unseen(e)) ||
         (named_numeric_affinity_only(*ctx.options.source, *e.data_type, ctx.resolver) &&
          !is_null_literal(written_operand(ctx.features(), *e.expr)) &&
          !cast_value_unseen(out.select_item, e.expr.get(), ctx.source)))) [[unlikely]] {
      RenderOut type;
      KORVEL_RENDER_TRY(render_data_type(*e.data_type, ctx, type));
      return out.fail(RenderFailure{
          refusal_text(Refusal::NumberConversionCast, {dialect_name(ctx.options.dialect), type.written(),
                                                       refused_text(ctx.source, e.meta.span)}),
          e.meta.span, RENDER_FAILURE_UNSUPPORTED});
    }
    // ... and the mirror: sqlite's cast to such a type, or to BOOLEAN, is a
    // number conversion (CAST('2024-05-17' AS DATE) is 2024 there), which a
    // target with the type reads as a cast to it
    if (ctx.for_other_dialect() && target_facts(*ctx.options.source).casts_by_affinity &&
        target_facts(ctx.options.dialect).casts_to_named_type && affinity_number_type(e, ctx)) [[unlikely]] {
      const Span type_span = span_of(*e.data_type);
      return out.fail(RenderFailure{
          refusal_text(Refusal::SourceNumberConversionCast,
                       {dialect_name(ctx.options.dialect), refused_text(ctx.source, type_span),
                        refused_text(ctx.source, e.meta.span)}),
          e.meta.span, RENDER_FAILURE_UNSUPPORTED});
    }
    if (ctx.for_other_dialect() && target_facts(*ctx.options.source).bit_type_is_number &&
        std::holds_alternative<DataType::Bit>(e.data_type->v)) [[unlikely]] {
      const Span span = span_of(*e.data_type);
      return out.fail(RenderFailure{
          refusal_text(Refusal::MssqlBit, {dialect_name(ctx.options.dialect), refused_text(ctx.source, span)}), span,
          RENDER_FAILURE_UNSUPPORTED});
    }
    // after `(` the operand's rows are render_cast_operand's
    auto operand = [&](bool after_paren) {
      if (after_paren) return render_cast_operand(e, ctx, out);
      if (ctx.for_other_dialect()) [[unlikely]] {
        if (std::optional<bool> call = render_operand_as_call(e, ctx, out)) return *call;
        if (std::optional<bool> written = render_bytes_cast_literal_meaning(e, ctx, out)) return *written;
        // x::VARCHAR makes text as CAST(x AS VARCHAR) does (render_cast_operand)
        if (cast_makes_text(*e.data_type, ctx)) {
          if (std::optional<bool> refused = refuse_text_operand(*e.expr, ctx, out)) return *refused;
          // (each row writes a call or a CASE, which `::` takes as it stands)
          if (std::optional<TextOperandMeaning> row = text_operand_meaning(*e.expr, ctx))
            return render_text_operand(*row, *e.expr, ctx, out);
        }
      }
      return render_operand(*e.expr, entry(f, prec::CAST), true, ctx, out);
    };
    switch (written_cast_syntax(e.syntax, ctx.options.dialect)) {
      case CastSyntax::Call:
        out.put(e.try_cast ? "TRY_CAST(" : "CAST(");
        KORVEL_RENDER_TRY(operand(true));
        out.put(" AS ");
        KORVEL_RENDER_TRY(render_type_of_cast(e, ctx, out));
        return out.put(')');
      case CastSyntax::DoubleColon:
        open_p(ctx, out);
        KORVEL_RENDER_TRY(operand(false));
        out.put("::");
        KORVEL_RENDER_TRY(render_type_of_cast(e, ctx, out));
        return close_p(ctx, out);
      case CastSyntax::PrefixTyped:
        if (std::optional<NationalPrefixed> national =
                ctx.redacted() ? std::nullopt
                               : national_prefixed_string(e, ctx.options.source.value_or(ctx.options.dialect),
                                                          ctx.resolver))
          return render_national_string(*national->prefix, *national->string, ctx, out);
        KORVEL_RENDER_TRY(render_typed_literal_type(*e.data_type, ctx, out));
        out.put(' ');
        return render_expr(*e.expr, ctx, out);
      case CastSyntax::Convert:
        out.put("CONVERT(");
        KORVEL_RENDER_TRY(render_cast_operand(e, ctx, out));
        out.put(", ");
        KORVEL_RENDER_TRY(render_type_of_cast(e, ctx, out));
        return out.put(')');
    }
    return true;
  }
  bool operator()(const Expr::IsNull& e) {
    // a postfix spelling the target does not read is its IS [NOT] NULL
    IsNullSpelling spelling = e.spelling;
    const TargetSpellings& spellings = target_spellings(ctx.options.dialect);
    if ((spelling == IsNullSpelling::Postfix && !spellings.postfix_is_null) ||
        (spelling == IsNullSpelling::PostfixNotNull && !spellings.postfix_not_null))
      spelling = IsNullSpelling::Is;
    std::string_view text = " NOT NULL";
    switch (spelling) {
      case IsNullSpelling::Is: text = e.negated ? " IS NOT NULL" : " IS NULL"; break;
      case IsNullSpelling::Postfix: text = e.negated ? " NOTNULL" : " ISNULL"; break;
      case IsNullSpelling::PostfixNotNull: break;
    }
    open_p(ctx, out);
    KORVEL_RENDER_TRY(render_operand_before(*e.expr, row_or_compare(f, prec::IS), text, ctx, out));
    out.put_words(text);
    return close_p(ctx, out);
  }
  bool operator()(const Expr::IsTruth& e) {
    if (ctx.for_other_dialect()) [[unlikely]] {
      if (std::optional<bool> written = write_expression_meaning(e)) return *written;
      // the truth test as the text the target's tree holds as a comparison
      // with the boolean (sqlite's), which its engine reads as the test: the
      // operator meaning row of that comparison, written the other way
      if (node != nullptr && e.value != TruthValue::Unknown && target_facts(ctx.options.dialect).is_tests_truth &&
          !target_facts(*ctx.options.source).is_tests_truth)
        return write_substitution(node, MeaningFamily::Operator, OperatorMeaning::TruthTest, out,
                                  [&] { return ExprPrinter{ctx, out, nullptr}(e); });
    }
    open_p(ctx, out);
    const size_t start = out.written().size();
    KORVEL_RENDER_TRY(render_operand_before(*e.expr, row_or_compare(f, prec::IS), " IS", ctx, out));
    if (node == nullptr && out.substitutions != nullptr) [[unlikely]]
      out.substitutions->operand(e.expr.get(), start, out.written().size());
    out.put(e.negated ? " IS NOT " : " IS ");
    switch (e.value) {
      case TruthValue::True: out.put("TRUE"); break;
      case TruthValue::False: out.put("FALSE"); break;
      case TruthValue::Unknown: out.put("UNKNOWN"); break;
    }
    return close_p(ctx, out);
  }
  bool operator()(const Expr::IsNormalized& e) {
    open_p(ctx, out);
    KORVEL_RENDER_TRY(render_operand_before(*e.expr, row_or_compare(f, prec::IS), " IS", ctx, out));
    out.put(e.negated ? " IS NOT " : " IS ");
    if (e.form) {
      static constexpr std::string_view forms[] = {"NFC ", "NFD ", "NFKC ", "NFKD "};
      out.put_words(forms[static_cast<size_t>(*e.form)]);
    }
    out.put("NORMALIZED");
    return close_p(ctx, out);
  }
  bool operator()(const Expr::Between& e) {
    if (ctx.for_other_dialect()) [[unlikely]]
      if (std::optional<bool> written = write_expression_meaning(e)) return *written;
    BindingPower p = row_or_compare(f, prec::RANGE);
    const BetweenBounds& b = *e.bounds;
    open_p(ctx, out);
    const std::string_view keyword = b.negated ? " NOT BETWEEN " : " BETWEEN ";
    KORVEL_RENDER_TRY(render_operand_before(*e.expr, p, keyword, ctx, out));
    out.put_words(keyword);
    if (b.symmetric) out.put("SYMMETRIC ");
    bool wrap_low = !ctx.parenthesized() && (child_needs_parens(f, p, *b.low, false) || operand_takes_word(*b.low, " AND", ctx));
    // a COLLATE the engine's grammar reads in no lower bound
    if (!wrap_low && ctx.for_other_dialect() && std::holds_alternative<Expr::Collate>(b.low->v) &&
        target_reading_facts(ctx.options.dialect).between_low_bound_takes_no_collate) [[unlikely]]
      wrap_low = !ctx.parenthesized();
    // (a bound of the source's wrapping unsigned integer's value: its own)
    const bool unsigned_value = ctx.for_other_dialect() && shows_wrapped_unsigned(*e.expr, ctx);
    const std::optional<bool> low = unsigned_value ? render_beside_wrapped_unsigned(*b.low, ctx, out) : std::nullopt;
    KORVEL_RENDER_TRY(low ? *low : render_wrapped(*b.low, wrap_low, ctx, out));
    out.put(" AND ");
    const std::optional<bool> high = unsigned_value ? render_beside_wrapped_unsigned(*b.high, ctx, out) : std::nullopt;
    KORVEL_RENDER_TRY(high ? *high : render_operand(*b.high, p, false, ctx, out));
    return close_p(ctx, out);
  }
  bool operator()(const Expr::Like& e) { return render_like(e, node, ctx, out); }
  bool operator()(const Expr::InList& e) {
    if (ctx.for_other_dialect()) [[unlikely]]
      if (std::optional<bool> written = write_expression_meaning(e)) return *written;
    open_p(ctx, out);
    const InListItems& items = *e.items;
    KORVEL_RENDER_TRY(render_operand_before(*e.expr, row_or_compare(f, prec::RANGE), in_text(items.negated), ctx, out));
    out.put(items.negated ? " NOT IN (" : " IN (");
    if (ctx.for_other_dialect() && shows_boolean(*e.expr)) [[unlikely]] {
      // each item is compared with the boolean, as by `=` (StringAsBoolean)
      KORVEL_RENDER_TRY(render_comma_list(items.list, ctx, out, [](const Expr& item, const RenderContext& c, RenderOut& o) {
        const std::optional<bool> written = render_comparand_literal_meaning(item, c, o);
        return written ? *written : render_expr(item, c, o);
      }));
    } else if (shows_wrapped_unsigned(*e.expr, ctx)) [[unlikely]] {
      // each item is compared with the source's wrapping unsigned integer
      KORVEL_RENDER_TRY(render_comma_list(items.list, ctx, out, [](const Expr& item, const RenderContext& c, RenderOut& o) {
        const std::optional<bool> written = render_beside_wrapped_unsigned(item, c, o);
        return written ? *written : render_expr(item, c, o);
      }));
    } else {
      KORVEL_RENDER_TRY(render_expr_list(items.list, ctx, out));
    }
    out.put(')');
    return close_p(ctx, out);
  }
  bool operator()(const Expr::InSubquery& e) {
    open_p(ctx, out);
    KORVEL_RENDER_TRY(render_operand_before(*e.expr, row_or_compare(f, prec::RANGE), in_text(e.negated), ctx, out));
    out.put(e.negated ? " NOT IN " : " IN ");
    KORVEL_RENDER_TRY(render_parenthesized_query(*e.subquery, ctx, out));
    return close_p(ctx, out);
  }
  // LIKE, BETWEEN, GLOB or an operator of their level: not an IN.
  bool range_predicate(const Expr& operand) {
    const Expr* e = &written_operand(f, operand);
    if (const auto* u = std::get_if<Expr::UnaryOp>(&e->v); u && u->op == UnaryOperator::Not)
      e = u->expr.get();  // the NOT of `a NOT GLOB b` (a prefix NOT is wrapped by its power)
    if (std::holds_alternative<Expr::Like>(e->v) || std::holds_alternative<Expr::Between>(e->v) ||
        std::holds_alternative<Expr::QuantifiedLike>(e->v))
      return true;
    if (const auto* b = std::get_if<Expr::BinaryOp>(&e->v)) return b->op.code == opcode::Glob;
    const auto* n = std::get_if<Expr::NamedOperator>(&e->v);
    if (n == nullptr || n->named_operator->spelling != OperatorSpelling::Bare) return false;
    std::optional<BindingPower> bp = named_operator_binding(f, resolve_symbol_text(ctx, n->named_operator->op));
    return bp && bp->assoc == Assoc::None && bp->left == row_or_compare(f, prec::RANGE).left;
  }
  // The bare IN's right side, read from the arrows' level up where the
  // dialect reads one there (duckdb), takes an arrow in whole.
  bool in_rhs_wrapped(const Expr& rhs) {
    if (is_arrow(rhs) && arrow_ends_arrow_side(f, entry(f, prec::JSON_GET).right)) return false;
    return operand_needs_parens(ctx, IN_EXPR_POWER, rhs, false);
  }
  bool operator()(const Expr::InExpr& e) {
    open_p(ctx, out);
    // a range predicate on the left where the engine chains none with the IN
    // (an IN chains)
    if (target_facts(ctx.options.dialect).bare_in_after_range_predicate_refused && !ctx.parenthesized() &&
        range_predicate(*e.expr)) [[unlikely]] {
      KORVEL_RENDER_TRY(render_wrapped(*e.expr, true, ctx, out));
    } else {
      KORVEL_RENDER_TRY(render_operand_before(*e.expr, IN_EXPR_POWER, in_text(e.negated), ctx, out));
    }
    out.put(e.negated ? " NOT IN " : " IN ");
    // The right side is a single primary: a prefix form stays bare, in
    // every mode, since `x IN (NOT y)` would read back as an IN list.
    KORVEL_RENDER_TRY(match(
        e.rhs->v, [&](const Expr::UnaryOp& u) { return unary(u, false); },
        [&](const Expr::PrefixOperator& p) { return prefix(p, false); },
        [&](const Expr::Subscript& sub) { return render_subscript(*sub.subscript, ctx, out, false); },
        [&](const Expr::Interval& i) { return interval(i, false); },
        [&](const Expr::Exists& x) { return exists(x, false); },
        [&](const auto&) {
          // a left operand at the side's start keeps no parentheses it
          // reads whole without (they would make the side an IN list)
          const size_t outer = out.bare_in_start;
          out.bare_in_start = out.written().size();
          struct Restore {
            RenderOut& out;
            size_t outer;
            ~Restore() { out.bare_in_start = outer; }
          } restore{out, outer};
          if (ctx.parenthesized() && !std::holds_alternative<Expr::Column>(e.rhs->v)) [[unlikely]] {
            // the pair parenthesized mode puts around a compound right side
            // would make it an IN list: it is written as canonical mode
            // writes it (duckdb's `a IN b + c`)
            RenderOptions canonical = ctx.options;
            canonical.mode = RenderMode::Canonical;
            const RenderContext plain{ctx.resolver, ctx.source, canonical, ctx.lenient_symbols};
            return render_wrapped(*e.rhs, in_rhs_wrapped(*e.rhs), plain, out);
          }
          bool wrap = !ctx.parenthesized() && in_rhs_wrapped(*e.rhs);
          return render_wrapped(*e.rhs, wrap, ctx, out);
        }));
    return close_p(ctx, out);
  }
  bool exists(const Expr::Exists& e, bool own_parens) {
    if (own_parens) open_p(ctx, out);
    out.put("EXISTS ");
    KORVEL_RENDER_TRY(render_parenthesized_query(*e.query, ctx, out));
    return own_parens ? close_p(ctx, out) : true;
  }
  bool operator()(const Expr::Exists& e) { return exists(e, true); }
  // `left op ANY|SOME|ALL `, the head both quantified comparisons share.
  template <class Quantified>
  bool quantified_head(const Quantified& e) {
    open_p(ctx, out);
    KORVEL_RENDER_TRY(render_operand_before(*e.left, entry(f, prec::COMPARE), binary_operator_text(e.op, ctx), ctx, out));
    out.put(' ');
    KORVEL_RENDER_TRY(render_binary_operator(e.op, ctx, out));
    out.put(' ');
    out.put_words(quantifier_text(e.quantifier));
    return out.put(' ');
  }
  bool operator()(const Expr::QuantifiedComparison& e) {
    KORVEL_RENDER_TRY(quantified_head(e));
    KORVEL_RENDER_TRY(render_parenthesized_query(*e.subquery, ctx, out));
    return close_p(ctx, out);
  }
  bool operator()(const Expr::QuantifiedList& e) {
    KORVEL_RENDER_TRY(quantified_head(e));
    out.put('(');
    // after ANY ( the word VALUES opens a query whatever follows it: an
    // operand led by the name VALUES stands in a pair of its own
    const size_t at = out.written().size();
    KORVEL_RENDER_TRY(render_expr(*e.array, ctx, out));
    const std::string_view text = out.written().substr(at);
    if (!ctx.redacted() && ascii_istarts_with(text, "values") &&
        (text.size() == 6 || !(std::isalnum(static_cast<unsigned char>(text[6])) || text[6] == '_'))) {
      out.insert(at, "(");
      out.put(')');
    }
    out.put(')');
    return close_p(ctx, out);
  }
  bool operator()(const Expr::QuantifiedLike& e) {
    open_p(ctx, out);
    KORVEL_RENDER_TRY(
        render_operand_before(*e.left, row_or_compare(f, prec::RANGE), like_text(e.spelling, e.negated), ctx, out));
    out.put_words(like_text(e.spelling, e.negated));
    out.put_words(quantifier_text(e.quantifier));
    out.put(" (");
    KORVEL_RENDER_TRY(render_expr(*e.pattern, ctx, out));
    out.put(')');
    return close_p(ctx, out);
  }
  bool operator()(const Expr::Subquery& e) { return render_parenthesized_query(*e.query, ctx, out); }
  bool operator()(const Expr::Parameter& e) { return render_parameter(e.kind, ctx, out); }
  bool operator()(const Expr::PositionalColumn& e) {
    out.put('#');
    return out.put_u64(e.index);
  }
  // The scope word is a keyword: canonical text writes it in lower case,
  // the formatter's path as it writes every keyword (its keyword letters
  // recase it with the others).
  bool operator()(const Expr::SessionVariable& e) {
    const bool upper = !ctx.options.canonical_forms;
    switch (e.kind) {
      case SessionVariableKind::User: out.put('@'); break;
      case SessionVariableKind::System: out.put("@@"); break;
      case SessionVariableKind::SystemGlobal: out.put(upper ? "@@GLOBAL." : "@@global."); break;
      case SessionVariableKind::SystemSession: out.put(upper ? "@@SESSION." : "@@session."); break;
    }
    return out.put(resolve_symbol_text(ctx, e.name));
  }
  bool operator()(const Expr::Subscript& e) { return render_subscript(*e.subscript, ctx, out); }
  bool operator()(const Expr::SemiStructuredAccess& e) {
    return render_semi_structured(*e.semi_structured_access, ctx, out);
  }
  bool operator()(const Expr::Collate& e) {
    open_p(ctx, out);
    KORVEL_RENDER_TRY(render_operand_before(*e.collate->expr, entry(f, prec::COLLATE), " COLLATE", ctx, out));
    out.put(" COLLATE ");
    KORVEL_RENDER_TRY(render_collation_name(e.collate->collation, ctx, out));
    return close_p(ctx, out);
  }
  bool operator()(const Expr::Interval& e) { return interval(e, true); }
  bool interval(const Expr::Interval& e, bool own_parens) {
    if (ctx.for_other_dialect()) [[unlikely]]
      if (std::optional<bool> written = write_expression_meaning(e)) return *written;
    if (std::optional<bool> written = write_literal_meaning({&e, own_parens})) return *written;
    const TargetSpellings& target = target_spellings(ctx.options.dialect);
    if (own_parens) open_p(ctx, out);
    auto close = [&] { return own_parens ? close_p(ctx, out) : true; };
    out.put("INTERVAL ");
    if (target.interval_expression) {
      const std::string_view unit = interval_unit_keyword_mysql(e.unit);
      KORVEL_RENDER_TRY(render_expr_before(*e.value, unit, ctx, out));
      out.put_words(unit);
      return close();
    }
    // The target reads an interval literal only: the same value and unit
    // in its words (INTERVAL '1' YEAR TO MONTH), a whole number as a string
    // where the literal takes no number (compare/equivalences.cpp); a string
    // of every field of a range, for a target with no literal of a range,
    // is written by its literal meaning row (IntervalInWords).
    const Expr* number = e.value.get();
    const auto* negated = std::get_if<Expr::UnaryOp>(&number->v);
    if (negated && negated->op == UnaryOperator::Minus) number = negated->expr.get();
    else negated = nullptr;
    const auto* literal = std::get_if<Expr::Literal>(&number->v);
    const bool whole = literal && std::holds_alternative<LiteralKind::Integer>(literal->literal.kind.v);
    // no literal takes a sign before its number
    if (whole && !ctx.redacted() && (negated || !target.interval_number)) {
      out.put(negated ? "'-" : "'");
      KORVEL_RENDER_TRY(render_expr(*number, ctx, out));
      out.put('\'');
    } else {
      KORVEL_RENDER_TRY(render_expr(*e.value, ctx, out));
    }
    // a whole number of a unit of two fields counts the last one
    // (target_forms.h): INTERVAL 2 DAY_HOUR is INTERVAL '2' HOUR
    const std::optional<DateTimeField> last =
        whole || (literal && !negated && whole_number_string(literal->literal, ctx)) ? last_interval_field(e.unit)
                                                                                      : std::nullopt;
    out.put_words(interval_unit_keyword(last ? *last : e.unit));
    return close();
  }
  bool operator()(const Expr::AtTimeZone& e) {
    BindingPower p = entry(f, prec::AT_TIME_ZONE);
    open_p(ctx, out);
    KORVEL_RENDER_TRY(render_operand_before(*e.at_time_zone->expr, p, " AT", ctx, out));
    out.put(" AT TIME ZONE ");
    KORVEL_RENDER_TRY(render_operand(*e.at_time_zone->zone, p, false, ctx, out));
    return close_p(ctx, out);
  }
  bool operator()(const Expr::Array& e) { return render_array(*e.array, ctx, out); }
  bool operator()(const Expr::Struct& e) {
    out.put('{');
    KORVEL_RENDER_TRY(render_comma_list(e.struct_->fields, ctx, out, [&](const StructField& field) {
      KORVEL_RENDER_TRY(render_struct_key(field, ctx, out));
      out.put(": ");
      return render_expr(*field.value, ctx, out);
    }));
    return out.put('}');
  }
  bool operator()(const Expr::StructConstructor& e) {
    if (ctx.for_other_dialect()) [[unlikely]] {
      if (std::optional<bool> written = write_expression_meaning(e)) return *written;
    }
    out.put("STRUCT");
    const StructConstructorExpr& c = *e.constructor;
    if (!c.fields.empty()) {
      out.put('<');
      KORVEL_RENDER_TRY(render_comma_list(c.fields, ctx, out, [&](const auto& field) {
        if (field.name) {
          KORVEL_RENDER_TRY(render_ident(*field.name, ctx, out));
          out.put(' ');
        }
        return render_data_type(field.ty, ctx, out);
      }));
      out.put('>');
    }
    out.put('(');
    KORVEL_RENDER_TRY(render_comma_list(c.args, ctx, out, [&](const auto& arg) {
      KORVEL_RENDER_TRY(render_expr(*arg.value, ctx, out));
      if (arg.alias) {
        out.put(" AS ");
        KORVEL_RENDER_TRY(render_ident(*arg.alias, ctx, out));
      }
      return true;
    }));
    return out.put(')');
  }
  bool operator()(const Expr::Map& e) {
    out.put("MAP {");
    KORVEL_RENDER_TRY(render_comma_list(e.map->entries, ctx, out, [&](const MapEntry& pair) {
      KORVEL_RENDER_TRY(render_expr(*pair.key, ctx, out));
      out.put(": ");
      return render_expr(*pair.value, ctx, out);
    }));
    return out.put('}');
  }
  bool operator()(const Expr::Row& e) {
    out.put(e.row->explicit_ ? "ROW(" : "(");
    KORVEL_RENDER_TRY(render_expr_list(e.row->fields, ctx, out));
    return out.put(')');
  }
  bool operator()(const Expr::FieldSelection& e) {
    // a field of a field needs no second pair: `(a).f.g`, as flat as read
    const Expr& base = *e.field_selection->base;
    const auto* inner = std::get_if<Expr::FieldSelection>(&base.v);
    // a call VALUES(1) would open a query in parentheses: `VALUES(1).f`,
    // and so would one under postfix operators, whose field is read of
    // them all: `VALUES(1) !.f`
    const Expr* called = &base;
    while (const auto* postfix = std::get_if<Expr::PostfixOperator>(&called->v))
      called = &*postfix->postfix_operator->operand;
    const auto* call = std::get_if<Expr::Function>(&called->v);
    const bool bare_call = call && call->call->name.parts.size() == 1 &&
                           opens_query(call->call->name.parts[0], true, ctx);
    // a subquery brings its own pair: a second one would make its query a
    // parenthesized one inside it
    if (bare_call || std::holds_alternative<Expr::Subquery>(base.v) ||
        (inner && std::holds_alternative<FieldSelector::Field>(inner->field_selection->selector.v))) {
      KORVEL_RENDER_TRY(render_expr(base, ctx, out));
      out.put('.');
    } else {
      out.put('(');
      KORVEL_RENDER_TRY(render_expr(base, ctx, out));
      out.put(").");
    }
    return match(
        e.field_selection->selector.v,
        [&](const FieldSelector::Field& field) { return render_ident(field.field, ctx, out); },
        [&](const FieldSelector::Star&) { return out.put('*'); });
  }
  bool operator()(const Expr::NamedOperator& e) {
    const NamedOperatorExpr& n = *e.named_operator;
    // (postgres's `^@`, its engine's starts_with, is written as it stands,
    // in its chain: the comparison takes another grammar's starts-with
    // operation for it)
    open_p(ctx, out);
    // a named operator is a symbol: an operand that ends with a postfix
    // operator keeps its parentheses (`(@ a !) ~ b`, as `(a !) ~ b`)
    const BindingPower power = named_operator_power(f, n, ctx);
    const bool wrap = operand_needs_parens(ctx, power, *n.left, true) || is_postfix(*n.left) ||
                      (n.spelling == OperatorSpelling::Bare && operand_takes_word(*n.left, "~", ctx));
    const size_t left_start = out.written().size();
    KORVEL_RENDER_TRY(render_wrapped(*n.left, wrap, ctx, out));
    if (node == nullptr && out.substitutions != nullptr) [[unlikely]]
      out.substitutions->operand(n.left.get(), left_start, out.written().size());
    KORVEL_RENDER_TRY(render_named_operator_text(n, ctx, out));
    const size_t right_start = out.written().size();
    KORVEL_RENDER_TRY(render_operand(*n.right, power, false, ctx, out));
    if (node == nullptr && out.substitutions != nullptr) [[unlikely]]
      out.substitutions->operand(n.right.get(), right_start, out.written().size());
    return close_p(ctx, out);
  }
  bool prefix(const Expr::PrefixOperator& e, bool own_parens) {
    const PrefixOperatorExpr& p = *e.prefix_operator;
    if (own_parens) open_p(ctx, out);
    const std::string_view op = resolve_symbol_text(ctx, p.op);
    out.put_words(op);
    // The formatter keeps the operand flush where the source has it so and
    // the two scan apart; else a blank.
    const bool flush = ctx.keep_source_spelling() && span_of(*p.operand).start == p.meta.span.start + op.size();
    if (!flush) out.put(' ');
    const size_t operand_at = out.written().size();
    // the operand is read at the prefix operators' right power, so one of
    // their own level is wrapped: `! (a ! 1)` is not `(! a) ! 1`
    bool wrap = !ctx.parenthesized() &&
                prefix_operand_needs_parens(f, entry(f, prec::OPERATOR_PREFIX).right, std::nullopt, *p.operand);
    KORVEL_RENDER_TRY(render_wrapped(*p.operand, wrap, ctx, out));
    const std::string_view operand = out.written().substr(operand_at);
    if (flush && (!scans_apart(features_of(ctx.options.dialect), op, operand.substr(0, SCAN_APART_LOOK)) ||
                  parenthesis_added(operand, span_of(*p.operand), false, ctx)))
      out.insert_blank(operand_at);
    return own_parens ? close_p(ctx, out) : true;
  }
  bool operator()(const Expr::PrefixOperator& e) { return prefix(e, true); }
  bool operator()(const Expr::PostfixOperator& e) {
    const PostfixOperatorExpr& p = *e.postfix_operator;
    const std::string_view text = resolve_symbol_text(ctx, p.op);
    open_p(ctx, out);
    const size_t operand_at = out.written().size();
    KORVEL_RENDER_TRY(render_operand(*p.operand, postfix_power(f, text), true, ctx, out));
    // flush against the operand where the source has it so and the two
    // scan apart, on the formatter's path (as a prefix operator)
    const std::string_view operand = out.written().substr(operand_at);
    const bool flush = ctx.keep_source_spelling() && !operand.empty() &&
                       span_of(*p.operand).end + text.size() == p.meta.span.end &&
                       scans_apart(features_of(ctx.options.dialect), operand.substr(operand.size() - 1), text) &&
                       !parenthesis_added(operand, span_of(*p.operand), true, ctx);
    if (!flush) out.put(' ');
    out.put_words(text);
    return close_p(ctx, out);
  }
  bool operator()(const Expr::Lambda& e) { return render_lambda(*e.lambda, ctx, out); }
  bool operator()(const Expr::Columns& e) {
    const ColumnsSelection& c = *e.selection;
    if (c.spelling == ColumnsExprKind::Star) return render_star_form(e, ctx, out);
    out.put(c.spelling == ColumnsExprKind::Unpack ? "*COLUMNS(" : "COLUMNS(");
    if (c.pattern) {
      KORVEL_RENDER_TRY(render_expr(*c.pattern, ctx, out));
    } else {
      KORVEL_RENDER_TRY(render_star_form(e, ctx, out));
    }
    return out.put(')');
  }
  bool operator()(const Expr::SpecialFunction& e) {
    if (ctx.for_other_dialect() && target_facts(ctx.options.dialect).keyword_calls_of_time_only &&
        !keyword_call_of_time(e.keyword)) [[unlikely]]
      return refuse_lacking(special_function_text(e.keyword), e.meta.span, ctx, out);
    if (e.precision && ctx.for_other_dialect() && target_facts(ctx.options.dialect).keyword_calls_of_time_only)
        [[unlikely]]
      return refuse_lacking("precision of " + std::string(special_function_text(e.keyword)), e.meta.span, ctx, out);
    return render_special_function(e.keyword, e.precision, out);
  }
  bool operator()(const Expr::JsonFunc& e) { return render_json_func(*e.json_func, ctx, out); }
  bool operator()(const Expr::JsonObject& e) { return render_json_object(*e.json_object, ctx, out); }
  bool operator()(const Expr::JsonArray& e) { return render_json_array(*e.json_array, ctx, out); }
  bool operator()(const Expr::JsonAggregate& e) { return render_json_aggregate(*e.json_aggregate, ctx, out); }
  bool operator()(const Expr::JsonConstructor& e) { return render_json_constructor(*e.json_constructor, ctx, out); }
  bool operator()(const Expr::IsJson& e) { return render_is_json(*e.is_json, ctx, out); }
  bool operator()(const Expr::XmlFunc& e) { return render_xml_func(*e.xml_func, ctx, out); }
  bool operator()(const Expr::IsDocument& e) {
    open_p(ctx, out);
    KORVEL_RENDER_TRY(render_operand_before(*e.expr, row_or_compare(f, prec::IS), " IS", ctx, out));
    out.put(e.negated ? " IS NOT DOCUMENT" : " IS DOCUMENT");
    return close_p(ctx, out);
  }
  bool operator()(const Expr::StringFunc& e) {
    if (ctx.for_other_dialect()) [[unlikely]]
      if (std::optional<bool> written = write_expression_meaning(e)) return *written;
    return render_string_func(*e.string_func, ctx, out);
  }
  bool operator()(const Expr::Other&) { return true; }
};

// A row's part by the row's place: a row written in the chain is never
// written apart (operator_meaning_row).
template <OperatorPlace place, class Part>
bool write_apart(Part part, const Expr::BinaryOp& e, const MeaningWriter& p) {
  if constexpr (place == OperatorPlace::Link) return false;
  else return part(e, p);
}

// Recorded as the row's for the source's node (substitutions.h), the
// operands it writes with it.
bool ExprPrinter::write_meaning(OperatorMeaning row, const Expr::BinaryOp& e) {
  auto write = [&] {
    switch (row) {
#define KORVEL_OPERATOR_MEANING_WRITE_(name, place, ...) \
  case OperatorMeaning::name:                             \
    return write_apart<OperatorPlace::place>(&OperatorMeaningPrinter::name, e, MeaningWriter{ctx, out});
      KORVEL_OPERATOR_MEANINGS(KORVEL_OPERATOR_MEANING_WRITE_)
#undef KORVEL_OPERATOR_MEANING_WRITE_
    }
    return false;  // every row is a case
  };
  if (node == nullptr) return write();  // a node a row built
  return write_substitution(node, MeaningFamily::Operator, row, out, write);
}

// Whether `expr` starts a chain printed in a loop. It runs for every
// expression rendered: flattened, its look at one or two links makes no call.
[[gnu::flatten, gnu::always_inline]] inline bool starts_expr_chain(const Expr& expr) { return starts_chain(expr); }

}  // namespace

namespace {

// The node `expr` by the printer's visitor, where `ends_run` its text ends
// its run of operators: only an operation and a lambda write anything
// differently then.
bool visit_expr(const Expr& expr, const RenderContext& ctx, RenderOut& out, bool ends_run) {
  if (ends_run) {
    if (const auto* b = std::get_if<Expr::BinaryOp>(&expr.v)) return ExprPrinter{ctx, out, &expr}.binary_op(*b, true);
    if (const auto* l = std::get_if<Expr::Lambda>(&expr.v)) return render_lambda(*l->lambda, ctx, out, true);
  }
  return std::visit(ExprPrinter{ctx, out, &expr}, expr.v);
}

// A chain printed in a loop, its links by the printer's visitor.
inline bool render_expr_chain(const Expr& expr, const RenderContext& ctx, RenderOut& out) {
  return render_chain(
      expr, out,
      [&](const Expr& link, RenderOut& link_out) { return std::visit(ExprPrinter{ctx, link_out, &link}, link.v); },
      [&](const Expr& node) { return render_expr(node, ctx, out); });
}

// render_expr and render_run_end_operation: the flag a constant in each, so
// that the common entry keeps no state for it.
template <bool ends_run>
[[gnu::always_inline]] inline bool render_expr_as(const Expr& expr, const RenderContext& ctx, RenderOut& out) {
  if (at_held_operand(out, &expr)) return true;  // a chain's loop prints it (chain.h)
  KORVEL_RENDER_TRY(out.deeper());
  if (is_left_spine<Expr, Expr::BinaryOp>(expr)) return render_binary_spine(expr, ctx, out, ends_run);
  if (starts_expr_chain(expr)) return render_expr_chain(expr, ctx, out);
  if constexpr (ends_run) return visit_expr(expr, ctx, out, true);
  else return std::visit(ExprPrinter{ctx, out, &expr}, expr.v);
}

}  // namespace

bool render_expr(const Expr& expr, const RenderContext& ctx, RenderOut& out) {
  return render_expr_as<false>(expr, ctx, out);
}

bool render_run_end_operation(const Expr& expr, const RenderContext& ctx, RenderOut& out) {
  return render_expr_as<true>(expr, ctx, out);
}

bool print_expr_node(const Expr& expr, const RenderContext& ctx, RenderOut& out, bool ends_run) {
  return visit_expr(expr, ctx, out, ends_run);
}

bool MeaningWriter::operator()(const Expr::BinaryOp& node) const { return ExprPrinter{ctx, out, nullptr}(node); }
bool MeaningWriter::operator()(const Expr::IsTruth& node) const { return ExprPrinter{ctx, out, nullptr}(node); }


bool render_expr_before(const Expr& expr, std::string_view next, const RenderContext& ctx, RenderOut& out) {
  return render_wrapped(expr, operand_takes_word(expr, next, ctx), ctx, out);
}

bool render_expr_list(List<Expr> exprs, const RenderContext& ctx, RenderOut& out) {
  return render_comma_list(exprs, ctx, out, render_expr);
}

}  // namespace korvel
