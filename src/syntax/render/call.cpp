// Call-like expression forms: function calls with their clauses, CASE,
// EXTRACT, the argument-less special functions, the keyword-syntax string
// functions, and the SQL/JSON and SQL/XML functions.
#include <algorithm>
#include <string>
#include <initializer_list>
#include <utility>
#include <vector>

#include "syntax/render/text_arithmetic.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/unsigned_beside.h"
#include "syntax/render/cast_operands.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/expr_parens.h"
#include "syntax/render/expr_operators.h"
#include "syntax/render/literal.h"
#include "syntax/render/nodes.h"
#include "syntax/render/reads_on.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/facts/readings.h"
#include "syntax/render/refusals.h"
#include "syntax/render/string_branch_reading.h"
#include "syntax/render/written_parens.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/text_number_rows.h"
#include "syntax/render/nullif_rows.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/value_rows.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/vocab/ascii.h"
#include "syntax/dialect/scan_features.h"
#include "syntax/dialect/precedence.h"

namespace korvel {
namespace {

// An operand between the keywords of a keyword form is read back only up to
// the predicates: the parser stops it at AND and OR (POSITION) or at its own
// keywords (IN, FROM, FOR), so a predicate, a logical form or NOT written bare
// would be cut short or swallow the keyword. Such an operand is wrapped. The
// bare `x IN y` (duckdb, lenient) binds tighter than the other predicates but
// is stopped at its IN all the same: it is wrapped too.
// `next` is the text written after the operand: a `::` cast before a word its
// type would take in is wrapped as well.
bool render_keyword_operand(const Expr& operand, std::string_view next, const RenderContext& ctx, RenderOut& out) {
  const RenderFeatures& f = ctx.features();
  uint8_t loosest = 0;
  for (prec::Row row : {prec::COMPARE, prec::RANGE, prec::IS}) {
    if (f.binding_powers[row].assoc != Assoc::Absent) loosest = std::max(loosest, f.binding_powers[row].left);
  }
  const BindingPower above_predicates{Assoc::Left, 0, static_cast<uint8_t>(loosest + 1)};
  bool wrap = !ctx.parenthesized() && (std::holds_alternative<Expr::InExpr>(operand.v) ||
                                       child_needs_parens(f, above_predicates, operand, false) ||
                                       reads_past_restriction(operand, f) || operand_takes_word(operand, next, ctx));
  // `(t).*` ends only a select item or a parenthesized operand: in every mode
  const auto* selection = std::get_if<Expr::FieldSelection>(&operand.v);
  wrap = wrap || (selection && std::holds_alternative<FieldSelector::Star>(selection->field_selection->selector.v));
  if (wrap) out.put('(');
  KORVEL_RENDER_TRY(render_expr(operand, ctx, out));
  return wrap ? out.put(')') : true;
}

// An argument's name keeps only its text, so it is quoted whenever the text
// would not read back as a bare name: a character outside the ASCII name
// characters, or a keyword the target refuses as a name.
bool render_arg_name(Symbol name, const RenderContext& ctx, RenderOut& out) {
  if (ctx.redacted()) return out.put("id");
  const std::string_view text = resolve_symbol_text(ctx, name);
  const RenderFeatures& f = ctx.features();
  bool bare = !text.empty();
  for (size_t i = 0; bare && i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    bare = byte < 0x80 && (f.scan->byte_classes[byte] & (i == 0 ? BC_IDENT_START : BC_IDENT_CONTINUE)) != 0;
  }
  if (bare) {
    const KeywordId keyword = lookup_keyword(text);
    bare = keyword == NO_KEYWORD || !f.reserved_identifiers.contains(keyword);
  }
  if (bare || f.identifier_quote_count == 0) return out.put(text);
  const QuotePair pair = f.identifier_quote_pairs[0];
  const char close = static_cast<char>(pair.close);
  const char open = pair.open == NO_OPEN_QUOTE ? close : static_cast<char>(pair.open);
  out.put(open);
  out.put(escape_quoted(text, close, std::string{close, close}));
  return out.put(close);
}

// (inline: every argument of a call is written through it)
[[gnu::always_inline]] inline bool render_arg(const FunctionArg& arg, const RenderContext& ctx, RenderOut& out) {
  if (arg.variadic) {
    if (target_lacks(ctx, &TargetStatementFacts::lacks_variadic_arguments)) [[unlikely]]
      return refuse_lacking("VARIADIC argument", arg.meta.span, ctx, out);
    out.put("VARIADIC ");
  }
  if (arg.name) {
    KORVEL_RENDER_TRY(render_arg_name(*arg.name, ctx, out));
    out.put(arg.syntax == ArgumentSpelling::ColonEquals ? " := " : " => ");
  }
  return render_expr(arg.value, ctx, out);
}

bool render_json_null_clause(const std::optional<JsonNullClause>& clause, RenderOut& out) {
  if (!clause) return true;
  return out.put(*clause == JsonNullClause::AbsentOnNull ? " ABSENT ON NULL" : " NULL ON NULL");
}

bool render_unique_keys(const std::optional<bool>& unique, RenderOut& out) {
  if (!unique) return true;
  return out.put(*unique ? " WITH UNIQUE KEYS" : " WITHOUT UNIQUE KEYS");
}

bool render_json_returning(const JsonReturning& returning, const RenderContext& ctx, RenderOut& out) {
  out.put("RETURNING ");
  KORVEL_RENDER_TRY(render_data_type(*returning.data_type, ctx, out));
  if (returning.format) {
    out.put(' ');
    render_json_format(*returning.format, out);
  }
  return true;
}

// Whether `text` begins with the word KEY.
bool starts_with_key_word(std::string_view text, const DialectFeatures& f) {
  if (!ascii_istarts_with(text, "key")) return false;
  if (text.size() == 3) return true;
  const auto next = static_cast<unsigned char>(text[3]);
  return next < 0x80 && (f.scan->byte_classes[next] & BC_IDENT_CONTINUE) == 0;
}

// A key is read after an optional KEY keyword, so a key whose text itself
// begins with the word KEY (a column named key, the typed string KEY 'b')
// would lose that word to the keyword: `JSON_OBJECT(KEY 'b' VALUE 2)` has
// the key 'b'. Such a key is wrapped. A key before VALUE is read as a
// primary, so one built by an operator or a `::` cast is wrapped too.
bool render_json_key(const Expr& key, bool before_value, const RenderContext& ctx, RenderOut& out) {
  RenderOut text;
  text.use_letters(out.letters());
  if (!render_expr(key, ctx, text)) {
    if (std::optional<RenderFailure> failure = text.take_failure()) return out.fail(std::move(*failure));
    return false;
  }
  constexpr BindingPower primary{Assoc::Left, 0, power::CAST_LEFT + 1};
  const bool wrap = starts_with_key_word(text.written(), ctx.features()) ||
                    (before_value && !ctx.parenthesized() && child_needs_parens(ctx.features(), primary, key, false));
  if (wrap) out.put('(');
  out.put(text.written());
  return wrap ? out.put(')') : true;
}

bool render_json_key_value(const JsonKeyValue& kv, const RenderContext& ctx, RenderOut& out) {
  const bool colon = kv.spelling == JsonKeyValueSeparator::Colon;
  KORVEL_RENDER_TRY(render_json_key(*kv.key, !colon, ctx, out));
  out.put(colon ? ": " : " VALUE ");
  return render_json_value_item(kv.value, ctx, out);
}

bool render_xml_option(XmlOption option, RenderOut& out) {
  return out.put(option == XmlOption::Document ? "DOCUMENT" : "CONTENT");
}

bool render_xml_passing_mechanism(const std::optional<XmlPassingMechanism>& m, RenderOut& out) {
  if (!m) return true;
  return out.put(*m == XmlPassingMechanism::ByRef ? " BY REF" : " BY VALUE");
}

bool render_xml_attribute_list(List<XmlAttribute> items, const RenderContext& ctx, RenderOut& out) {
  return render_comma_list(items, ctx, out, [&](const auto& item) {
    KORVEL_RENDER_TRY(render_expr(*item.value, ctx, out));
    if (item.name) {
      out.put(" AS ");
      KORVEL_RENDER_TRY(render_ident(*item.name, ctx, out));
    }
    return true;
  });
}

std::string_view match_modifier_text(MatchSearchModifier m) {
  switch (m) {
    case MatchSearchModifier::NaturalLanguage: return "IN NATURAL LANGUAGE MODE";
    case MatchSearchModifier::NaturalLanguageQueryExpansion: return "IN NATURAL LANGUAGE MODE WITH QUERY EXPANSION";
    case MatchSearchModifier::Boolean: return "IN BOOLEAN MODE";
    case MatchSearchModifier::QueryExpansion: return "WITH QUERY EXPANSION";
  }
  return "";
}

std::string_view trim_side_text(TrimWhere side) {
  switch (side) {
    case TrimWhere::Both: return "BOTH";
    case TrimWhere::Leading: return "LEADING";
    case TrimWhere::Trailing: return "TRAILING";
  }
  return "";
}

bool free_form_cast(const Expr& e) {
  const auto* cast = std::get_if<Expr::Cast>(&e.v);
  return cast != nullptr && cast->syntax == CastSyntax::DoubleColon &&
         std::holds_alternative<DataType::Liberal>(cast->data_type->v);
}

// The `::` cast to a free-form type under `e`'s fields (`x::a.b` as the
// field b of x::a), or none: such a type reads as free-form only before
// the `.` of a method call, and a `(x::a).b` would cast to the named type.
const Expr* free_form_cast_under_fields(const Expr& e) {
  const Expr* at = &e;
  while (const auto* field = std::get_if<Expr::FieldSelection>(&at->v)) {
    if (!std::holds_alternative<FieldSelector::Field>(field->field_selection->selector.v)) return nullptr;
    at = field->field_selection->base.get();
  }
  return free_form_cast(*at) ? at : nullptr;
}

// A receiver written bare before `.`: the free-form cast, outside
// parenthesized mode's own pair, then each `.field` over it, innermost first.
bool render_free_form_receiver(const Expr& receiver, const Expr& cast, const RenderContext& ctx, RenderOut& out) {
  std::vector<const Ident*> fields;
  for (const Expr* at = &receiver; at != &cast;) {
    const FieldSelectionExpr& field = *std::get<Expr::FieldSelection>(at->v).field_selection;
    fields.push_back(&std::get<FieldSelector::Field>(field.selector.v).field);
    at = field.base.get();
  }
  RenderOptions plain = ctx.options;
  plain.mode = RenderMode::Canonical;
  KORVEL_RENDER_TRY(render_expr(cast, ctx.parenthesized() ? RenderContext{ctx.resolver, ctx.source, plain, ctx.lenient_symbols} : ctx, out));
  for (size_t i = fields.size(); i-- > 0;) {
    out.put('.');
    KORVEL_RENDER_TRY(render_ident(*fields[i], ctx, out));
  }
  return true;
}

// A method call `a.f(...)` holds its receiver as its first argument, and the
// call form `f(a, ...)` reads back as the same tree except where the receiver
// has no place in it: beside `*` (`(x + 1).count(*)` has no call form), a
// `::` cast to a free-form type, which reads as one only before `.f(`
// (`x::app.money()`; `money(x::app)` casts to the named type app), and a
// name no call may have (`(x).AS(1)`). Those calls are written in the method
// form.
bool needs_method_form(const FunctionCall& call, const RenderContext& ctx) {
  if (call.args.empty() || call.name.parts.size() != 1) return false;
  const FunctionArg& first = call.args[0];
  if (first.name || first.variadic) return false;
  if (call.wildcard) return call.args.size() == 1;
  if (free_form_cast_under_fields(first.value)) return true;
  const Ident& name = call.name.parts[0];
  // (for another dialect, such a name is quoted where the target reserves it)
  if (name.quote != QuoteStyle::None || ctx.options.source) return false;
  const KeywordId keyword = symbol_keyword(ctx, name.sym);
  return keyword != NO_KEYWORD && method_only_names(ctx.options.dialect).contains(keyword);
}

}  // namespace

namespace {

// A call written as a method call on a call or a subscript, `f(x).g()` for
// g(f(x)): its receiver stands before its one-part name in the source, and
// the target reads method calls. Written so, a chain `x.f().g()...` keeps the
// flat form it was read in instead of nesting one call in the next.
bool read_as_method(const FunctionCall& call, const RenderContext& ctx) {
  if (call.args.empty() || call.name.size() != 1 || call.quantifier || call.wildcard) return false;
  const FunctionArg& receiver = call.args[0];
  if (receiver.name || receiver.variadic) return false;
  if (!std::holds_alternative<Expr::Function>(receiver.value.v) &&
      !std::holds_alternative<Expr::Subscript>(receiver.value.v))
    return false;
  if (!target_readings(ctx.options.dialect).method_calls) return false;
  const Span at = receiver.meta.span;
  const Span name = call.name.begin()->meta.span;
  return !is_unknown(at) && !is_unknown(name) && at.start == call.meta.span.start && at.end <= name.start;
}

// A call the target's engine lacks, or reads otherwise, though its grammar
// reads it (facts/statement_facts.h, facts/engine.h): the refusal, or
// nothing.
std::optional<bool> refuse_call(const FunctionCall& call, const RenderContext& ctx, RenderOut& out) {
  if (call.name.size() > 1) {
    if (target_lacks(ctx, &TargetStatementFacts::lacks_qualified_function_names))
      return refuse_lacking("schema-qualified function names", call.meta.span, ctx, out);
    // (a grammar without an engine keeps no engine's meaning)
    if (target_facts(*ctx.options.source).qualified_call_may_be_method &&
        !target_facts(ctx.options.dialect).qualified_call_may_be_method && target_facts(ctx.options.dialect).has_engine)
      return out.fail(RenderFailure{refusal_text(Refusal::CallMayBeMethod,
                                                 {dialect_name(ctx.options.dialect), dialect_name(*ctx.options.source),
                                                  refused_text(ctx.source, call.meta.span)}),
                                    call.meta.span, RENDER_FAILURE_UNSUPPORTED});
  }
  if (call.over && call.quantifier == SetQuantifier::Distinct &&
      target_lacks(ctx, &TargetStatementFacts::lacks_distinct_window_aggregates))
    return refuse_lacking("DISTINCT in a window's aggregate", call.meta.span, ctx, out);
  if (call.args.size() != 2) [[likely]]
    return std::nullopt;
  // (a select item's NULLIF, whose value is the result as it is)
  const auto* item = out.select_item != nullptr ? std::get_if<Expr::Function>(&out.select_item->v) : nullptr;
  std::optional<Refusal> r;
  if (item != nullptr && &*item->call == &call &&
      nullif_of_string_typed_otherwise(*ctx.options.source, ctx.options.dialect, *out.select_item, ctx.source))
      [[unlikely]]
    r = Refusal::NullifOfStringTyped;
  else if (operation_may_be_refused(*ctx.options.source, ctx.options.dialect, OperatorCode{opcode::Eq})) [[unlikely]]
    r = nullif_refusal(*ctx.options.source, ctx.options.dialect, call, ctx.source,
                       item != nullptr && &*item->call == &call);
  else if (!(r = nullif_string_first_refusal(*ctx.options.source, ctx.options.dialect, call, ctx.source))) [[likely]]
    return std::nullopt;
  if (r) [[unlikely]]
    return out.fail(RenderFailure{
        refusal_text(*r, {dialect_name(ctx.options.dialect), refused_text(ctx.source, call.meta.span)}),
        call.meta.span, RENDER_FAILURE_UNSUPPORTED});
  return std::nullopt;
}

}  // namespace

bool render_function_call(const FunctionCall& call, const RenderContext& ctx, RenderOut& out) {
  if (ctx.for_other_dialect()) [[unlikely]]
    if (std::optional<bool> refused = refuse_call(call, ctx, out)) return *refused;
  return render_call(call, needs_method_form(call, ctx) || read_as_method(call, ctx), ctx, out);
}

// A table function, a LATERAL VIEW generator and a pivot aggregate are read
// as calls whatever their name: no method form there.
bool render_table_function_call(const FunctionCall& call, const RenderContext& ctx, RenderOut& out) {
  if (call.name.size() > 2 && ctx.for_other_dialect()) [[unlikely]] {
    const uint8_t parts = target_reading_facts(ctx.options.dialect).object_name_parts;
    if (parts != 0 && call.name.size() > parts)
      return refuse_lacking("names of " + std::to_string(call.name.size()) + " parts here", call.meta.span, ctx, out);
  }
  return render_call(call, call.wildcard && !call.args.empty(), ctx, out);
}

namespace {

// A branch or argument `e` of a string the source reads as of unknown, that
// resolves to the others' type (`reading`): its cast's type written as the
// target's type of it, a string literal alone cast to that type.
// (`arg`: the call's argument `e` is, written as one; else a CASE branch)
[[gnu::noinline]] bool render_unknown_read(const Expr& e, const FunctionArg* arg, UnknownReading reading,
                                           const RenderContext& ctx, RenderOut& out) {
  const auto render = [&] { return arg != nullptr ? render_arg(*arg, ctx, out) : render_expr(e, ctx, out); };
  const std::string type = unknown_type_text(*ctx.options.source, ctx.options.dialect, reading, e, ctx.source);
  if (const auto* cast = std::get_if<Expr::Cast>(&e.v)) {
    const RenderOut::UnknownRead read{cast->data_type.get(), type};
    const RenderOut::UnknownRead* outer = std::exchange(out.unknown_read, &read);
    const bool ok = render();
    out.unknown_read = outer;
    return ok;
  }
  // (recorded as the operand the source compares as it takes it)
  return write_substitution(&e, MeaningFamily::Operand, OperandMeaning::LeftComparedAsSource, out, [&] {
    out.put("CAST(");
    KORVEL_RENDER_TRY(render_substituted_operand(e, ctx, out));
    out.put(" AS ");
    out.put(type);
    return out.put(')');
  });
}

// The refusal of a string branch the target reads in its other branches'
// type, which reads none of it (string_branch_reading.h).
[[gnu::noinline]] bool refuse_string_branch(const Expr& branch, const RenderContext& ctx, RenderOut& out) {
  const Span span = written_span(ctx.source, branch);
  return out.fail(RenderFailure{refusal_text(Refusal::StringBranchUnread,
                                             {dialect_name(ctx.options.dialect), refused_text(ctx.source, span)}),
                                span, RENDER_FAILURE_UNSUPPORTED});
}

// A literal argument of the NULLIF `call` written as the source compares
// it; nothing for another call or argument.
[[gnu::noinline]] std::optional<bool> render_nullif_literal(const FunctionCall& call, const FunctionArg& arg,
                                                            const RenderContext& ctx, RenderOut& out) {
  if (call.name.size() != 1 || !ascii_iequals(bare_name_text(call.name, ctx.source), "nullif")) return std::nullopt;
  if (&arg == &call.args.begin()[1]) {
    if (nullif_string_never_equal(*ctx.options.source, ctx.options.dialect, call, arg.value, ctx.source))
      return write_substitution(&arg.value, MeaningFamily::Operand, OperandMeaning::RightComparedAsSource, out,
                                [&] { return out.put("NULL"); });
    // (and sqlite's number beside a cast of TEXT affinity, compared as its
    // text, for a target that compares no text with a number:
    // NULLIF(CAST('-7' AS VARCHAR), CAST(0 AS TEXT)))
    const ComparandCast cast =
        nullif_integer_text_apart(*ctx.options.source, ctx.options.dialect, call, arg.value, ctx.source)
            ? ComparandCast::Text
            : comparand_cast(*ctx.options.source, ctx.options.dialect, arg.value, call.args.begin()[0].value, false,
                             ctx.source);
    if (cast == ComparandCast::Bytes ||
        (cast == ComparandCast::Text && target_arithmetic_facts(ctx.options.dialect).compares_no_text_with_number))
      return write_substitution(&arg.value, MeaningFamily::Operand, OperandMeaning::RightComparedAsSource, out,
                                [&] { return render_comparand(arg.value, cast, ctx, out); });
  } else if (const UnknownReading reading = unknown_argument_of_integers(*ctx.options.source, ctx.options.dialect,
                                                                        call, arg.value, ctx.source)) {
    return render_unknown_read(arg.value, &arg, reading, ctx, out);
  } else if (nullif_string_read_as_boolean(*ctx.options.source, ctx.options.dialect, call, arg.value, ctx.source)) {
    return render_unknown_read(arg.value, &arg, UnknownAsBoolean, ctx, out);
  } else if (const std::optional<bool> truth = nullif_string_truth_written(*ctx.options.source, ctx.options.dialect,
                                                                               call, arg.value, ctx.source)) {
    return write_substitution(&arg.value, MeaningFamily::Operand, OperandMeaning::LeftComparedAsSource, out,
                              [&] { return out.put(*truth ? "TRUE" : "FALSE"); });
  }
  return std::nullopt;
}

// An argument of a call for another dialect, where the source's meaning of
// it asks for another text; nothing where it is written the common way.
[[gnu::noinline]] std::optional<bool> render_call_arg_for_target(const FunctionCall& call, const FunctionArg& arg,
                                                                 const RenderContext& ctx, RenderOut& out) {
  // NULLIF's second argument, compared with its first by `=`: a string the
  // source reads as bytes beside bytes (postgres's NULLIF(CAST('7' AS
  // bytea), '7') is NULL) written as the target's bytes, as in `=`
  // (and its first, a string literal the source reads as of unknown:
  // unknown_argument_of_integers)
  // (a negative number too, -3, as the source compares it)
  bool negative = false;
  if (call.args.size() == 2 && value_row_parts::literal_under_minus(arg.value, negative) != nullptr)
    if (std::optional<bool> written = render_nullif_literal(call, arg, ctx, out)) return *written;
  if (std::holds_alternative<Expr::Literal>(arg.value.v) &&
      string_branch_unread(*ctx.options.source, ctx.options.dialect, call, arg.value, ctx.source))
    return refuse_string_branch(arg.value, ctx, out);
  if (may_be_beside_wrapped_unsigned(arg.value) && unifies_wrapped_unsigned(call, ctx))
    if (std::optional<bool> written = render_beside_wrapped_unsigned(arg.value, ctx, out)) return *written;
  if (std::holds_alternative<Expr::Cast>(arg.value.v))
    if (const UnknownReading reading =
            unknown_argument_of_integers(*ctx.options.source, ctx.options.dialect, call, arg.value, ctx.source))
      return render_unknown_read(arg.value, &arg, reading, ctx, out);
  return std::nullopt;
}

// An argument of a call; of a COALESCE or NULLIF, a cast to the source's
// type of unknown that resolves to the other arguments' integers with its
// type as the target's integer (unknown_argument_of_integers, value_rows.h).
bool render_call_arg(const FunctionCall& call, const FunctionArg& arg, const RenderContext& ctx, RenderOut& out) {
  if (ctx.for_other_dialect()) [[unlikely]]
    if (std::optional<bool> written = render_call_arg_for_target(call, arg, ctx, out)) return *written;
  return render_arg(arg, ctx, out);
}

}  // namespace

bool render_call(const FunctionCall& call, bool method, const RenderContext& ctx, RenderOut& out) {
  if (method) {
    // the receiver in parentheses, but for the cast whose type reads as
    // free-form only before the `.`, and a call or subscript, which read as
    // a receiver bare (so a chain `x.f().g()` stays as flat as it was read)
    const Expr& receiver = call.args[0].value;
    const Expr* cast = free_form_cast_under_fields(receiver);
    const bool wrap = !cast && !std::holds_alternative<Expr::Function>(receiver.v) &&
                      !std::holds_alternative<Expr::Subscript>(receiver.v);
    if (wrap) out.put('(');
    if (cast) {
      // not even parenthesized mode's own pair
      KORVEL_RENDER_TRY(render_free_form_receiver(receiver, *cast, ctx, out));
    } else {
      KORVEL_RENDER_TRY(render_expr(receiver, ctx, out));
    }
    out.put(wrap ? ")." : ".");
  }
  KORVEL_RENDER_TRY(render_function_name(call.name, ctx, out));
  out.put('(');
  if (call.quantifier) {
    render_set_quantifier(*call.quantifier, out);
    // `f(DISTINCT)`: no blank before the parenthesis
    if (call.wildcard || call.args.size() > (method ? 1u : 0u) || !call.order_by.empty()) out.put(' ');
  }
  bool wrote_args = false;
  if (call.wildcard) {
    out.put('*');
    wrote_args = true;
  } else {
    // (CONCAT makes its arguments text: a boolean of a source whose booleans
    // are integers, its '1' or '0', as the target's text of it)
    const bool joins_text = ctx.for_other_dialect() &&
                            boolean_text_written_as_number(*ctx.options.source, ctx.options.dialect) &&
                            ascii_iequals(bare_name_text(call.name, ctx.source), "concat");
    // (SUM and AVG take text as the number the source reads of it:
    // text_arithmetic.h)
    const std::optional<TextNumberPlace> summed =
        ctx.options.source_text_numbers ? summed_text_place(call, method, ctx) : std::nullopt;
    for (uint32_t i = method ? 1 : 0; i < call.args.size(); ++i) {
      if (wrote_args) out.put(", ");
      const FunctionArg& arg = call.args[i];
      if (summed) [[unlikely]] {
        if (std::optional<bool> written = write_summed_text(call, arg.value, *summed, ctx, out)) {
          KORVEL_RENDER_TRY(*written);
          wrote_args = true;
          continue;
        }
      }
      if (joins_text && !arg.name && !arg.variadic) [[unlikely]] {
        // (and a CASE or COALESCE of text beside numbers, text there)
        const std::optional<TextOperandMeaning> row = text_operand_meaning(arg.value, ctx);
        if (row == TextOperandMeaning::BooleanAsNumber || row == TextOperandMeaning::NumberBranchesAsText) {
          KORVEL_RENDER_TRY(render_text_operand(*row, arg.value, ctx, out));
          wrote_args = true;
          continue;
        }
      }
      KORVEL_RENDER_TRY(render_call_arg(call, arg, ctx, out));
      wrote_args = true;
    }
  }
  if (!call.order_by.empty()) {
    // (a key ordered USING an operator is the innermost construct the
    // target lacks: the read-back names it)
    if (target_lacks(ctx, &TargetStatementFacts::lacks_ordered_aggregates) &&
        std::none_of(call.order_by.begin(), call.order_by.end(), [](const OrderByExpr& key) { return key.using_; }))
        [[unlikely]]
      return refuse_lacking("ORDER BY in an aggregate's arguments", call.meta.span, ctx, out);
    if (wrote_args) out.put(' ');
    out.put("ORDER BY ");
    KORVEL_RENDER_TRY(render_order_by_items(call.order_by, ctx, out));
  }
  if (call.separator) {
    out.put(" SEPARATOR ");
    KORVEL_RENDER_TRY(render_literal(*call.separator, ctx, out));
  }
  if (call.null_treatment) {
    out.put(' ');
    render_null_treatment(*call.null_treatment, out);
  }
  out.put(')');
  if (call.window_tail) {
    if (call.window_tail->from_first_last)
      out.put(*call.window_tail->from_first_last == FromFirstLast::First ? " FROM FIRST" : " FROM LAST");
    if (call.window_tail->null_treatment) {
      out.put(' ');
      render_null_treatment(*call.window_tail->null_treatment, out);
    }
  }
  if (call.within_group) {
    out.put(" WITHIN GROUP (ORDER BY ");
    KORVEL_RENDER_TRY(render_order_by_items(*call.within_group, ctx, out));
    out.put(')');
  }
  if (call.filter) {
    out.put(call.filter_where == FilterWhereSpelling::Where ? " FILTER (WHERE " : " FILTER (");
    KORVEL_RENDER_TRY(render_condition(*call.filter, ctx, out));
    out.put(')');
  }
  if (call.over) {
    out.put(" OVER ");
    KORVEL_RENDER_TRY(render_over(*call.over, ctx, out));
  }
  return true;
}

bool render_over(const WindowSpec& over, const RenderContext& ctx, RenderOut& out) {
  return match(
      over.v, [&](const WindowSpec::Named& named) { return render_ident(named.name, ctx, out); },
      [&](const WindowSpec::Inline& inline_) {
        out.put('(');
        KORVEL_RENDER_TRY(render_window_definition(*inline_.definition, ctx, out));
        return out.put(')');
      });
}

namespace {

// A branch of a CASE; a cast to the source's type of unknown that resolves
// to the other branches' integers with its type as the target's integer
// (unknown_branch_of_integers, value_rows.h).
bool render_case_branch(const CaseExpr& expr, const Expr& branch, const RenderContext& ctx, RenderOut& out) {
  if (std::holds_alternative<Expr::Literal>(branch.v) && ctx.for_other_dialect() &&
      string_branch_unread(*ctx.options.source, ctx.options.dialect, expr, branch, ctx.source)) [[unlikely]]
    return refuse_string_branch(branch, ctx, out);
  if (ctx.for_other_dialect() && may_be_beside_wrapped_unsigned(branch) &&
      case_of_wrapped_unsigned(expr, ctx)) [[unlikely]]
    if (std::optional<bool> written = render_beside_wrapped_unsigned(branch, ctx, out)) return *written;
  if (ctx.for_other_dialect()) [[unlikely]]
    if (const UnknownReading reading =
            unknown_branch_of_integers(*ctx.options.source, ctx.options.dialect, expr, branch, ctx.source))
      return render_unknown_read(branch, nullptr, reading, ctx, out);
  return render_expr(branch, ctx, out);
}

}  // namespace

bool render_case(const CaseExpr& expr, const RenderContext& ctx, RenderOut& out) {
  out.put("CASE");
  if (expr.operand) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_expr(*expr.operand, ctx, out));
  }
  for (const WhenClause& clause : expr.when_clauses) {
    out.put(" WHEN ");
    KORVEL_RENDER_TRY(expr.operand ? render_expr(*clause.condition, ctx, out)
                                    : render_condition(*clause.condition, ctx, out));
    out.put(" THEN ");
    KORVEL_RENDER_TRY(render_case_branch(expr, *clause.result, ctx, out));
  }
  if (expr.else_result) {
    out.put(" ELSE ");
    KORVEL_RENDER_TRY(render_case_branch(expr, *expr.else_result, ctx, out));
  }
  return out.put(" END");
}

bool render_extract(const ExtractExpr& expr, const RenderContext& ctx, RenderOut& out) {
  out.put("EXTRACT(");
  KORVEL_RENDER_TRY(render_ident(expr.field, ctx, out));
  out.put(" FROM ");
  KORVEL_RENDER_TRY(render_keyword_operand(*expr.source, "", ctx, out));
  return out.put(')');
}

bool render_special_function(SpecialFunctionKind kind, std::optional<uint32_t> precision, RenderOut& out) {
  out.put_words(special_function_text(kind));
  if (precision) {
    out.put('(');
    out.put_u64(*precision);
    out.put(')');
  }
  return true;
}

namespace {

// One operand of a keyword form (SUBSTRING(a FROM b FOR c) and the like):
// the text written before it, and the expression; an absent one writes
// nothing, its text included.
struct KeywordOperand {
  std::string_view lead;
  const Expr* expr;
};

// `opening`, the operands, then ")".
bool render_keyword_form(std::string_view opening, std::initializer_list<KeywordOperand> operands,
                         const RenderContext& ctx, RenderOut& out) {
  out.put_words(opening);
  for (auto it = operands.begin(); it != operands.end(); ++it) {
    if (it->expr == nullptr) continue;
    out.put_words(it->lead);
    auto next = std::find_if(it + 1, operands.end(), [](const KeywordOperand& o) { return o.expr != nullptr; });
    KORVEL_RENDER_TRY(render_keyword_operand(*it->expr, next == operands.end() ? "" : next->lead, ctx, out));
  }
  return out.put(')');
}

}  // namespace

bool render_string_func(const StringFunc& func, const RenderContext& ctx, RenderOut& out) {
  return match(
      func.v,
      [&](const StringFunc::Substring& f) {
        return render_keyword_form(
            "SUBSTRING(", {{"", f.expr.get()}, {" FROM ", f.start.get()}, {" FOR ", f.count.get()}}, ctx, out);
      },
      [&](const StringFunc::SubstringSimilar& f) {
        return render_keyword_form(
            "SUBSTRING(", {{"", f.expr.get()}, {" SIMILAR ", f.pattern.get()}, {" ESCAPE ", f.escape.get()}}, ctx, out);
      },
      [&](const StringFunc::Position& f) {
        return render_keyword_form("POSITION(", {{"", f.substr.get()}, {" IN ", f.string.get()}}, ctx, out);
      },
      [&](const StringFunc::Overlay& f) {
        return render_keyword_form("OVERLAY(",
                                   {{"", f.target.get()},
                                    {" PLACING ", f.replacement.get()},
                                    {" FROM ", f.start.get()},
                                    {" FOR ", f.count.get()}},
                                   ctx, out);
      },
      [&](const StringFunc::Trim& f) {
        out.put("TRIM(");
        if (f.side) {
          out.put_words(trim_side_text(*f.side));
          out.put(' ');
        }
        if (f.trim_chars) {
          KORVEL_RENDER_TRY(render_keyword_operand(*f.trim_chars, " FROM", ctx, out));
          out.put(' ');
        }
        if (f.from) out.put("FROM ");
        KORVEL_RENDER_TRY(render_expr_list(f.sources, ctx, out));
        return out.put(')');
      },
      [&](const StringFunc::CollationFor& f) {
        return render_keyword_form("COLLATION FOR (", {{"", f.expr.get()}}, ctx, out);
      },
      [&](const StringFunc::ConvertUsing& f) {
        out.put("CONVERT(");
        KORVEL_RENDER_TRY(render_keyword_operand(*f.expr, " USING", ctx, out));
        out.put(" USING ");
        KORVEL_RENDER_TRY(render_ident(f.charset, ctx, out));
        return out.put(')');
      },
      [&](const StringFunc::MatchAgainst& f) {
        out.put("MATCH(");
        KORVEL_RENDER_TRY(render_expr_list(f.columns, ctx, out));
        out.put(") AGAINST(");
        // the search string is read as a restricted operand, up to a comparison
        KORVEL_RENDER_TRY(render_keyword_operand(*f.against, f.modifier ? " IN" : "", ctx, out));
        if (f.modifier) {
          out.put(' ');
          out.put_words(match_modifier_text(*f.modifier));
        }
        return out.put(')');
      },
      [&](const StringFunc::CeilTo& f) {
        out.put(f.spelling == CeilSpelling::Ceiling ? "CEILING(" : "CEIL(");
        KORVEL_RENDER_TRY(render_keyword_operand(*f.expr, " TO", ctx, out));
        out.put(" TO ");
        KORVEL_RENDER_TRY(render_ident(f.field, ctx, out));
        return out.put(')');
      },
      [&](const StringFunc::FloorTo& f) {
        out.put("FLOOR(");
        KORVEL_RENDER_TRY(render_keyword_operand(*f.expr, " TO", ctx, out));
        out.put(" TO ");
        KORVEL_RENDER_TRY(render_ident(f.field, ctx, out));
        return out.put(')');
      });
}

// ---- SQL/JSON ------------------------------------------------------------------

bool render_json_format(const JsonFormat& format, RenderOut& out) {
  out.put("FORMAT JSON");
  if (format.encoding) {
    static constexpr std::string_view names[] = {"UTF8", "UTF16", "UTF32"};
    out.put(" ENCODING ");
    out.put_words(names[static_cast<size_t>(*format.encoding)]);
  }
  return true;
}

bool render_json_value_item(const JsonValueExpr& item, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(render_expr_before(*item.expr, item.format ? " FORMAT" : "", ctx, out));
  if (item.format) {
    out.put(' ');
    render_json_format(*item.format, out);
  }
  return true;
}

bool render_json_wrapper(JsonWrapperBehavior wrapper, RenderOut& out) {
  switch (wrapper) {
    case JsonWrapperBehavior::Unspecified: return true;
    case JsonWrapperBehavior::Without: return out.put(" WITHOUT WRAPPER");
    case JsonWrapperBehavior::Unconditional: return out.put(" WITH WRAPPER");
    case JsonWrapperBehavior::Conditional: return out.put(" WITH CONDITIONAL WRAPPER");
  }
  return true;
}

bool render_json_quotes(JsonQuotesBehavior quotes, RenderOut& out) {
  switch (quotes) {
    case JsonQuotesBehavior::Unspecified: return true;
    case JsonQuotesBehavior::Keep: return out.put(" KEEP QUOTES");
    case JsonQuotesBehavior::Omit: return out.put(" OMIT QUOTES");
  }
  return true;
}

bool render_json_func(const JsonFuncExpr& e, const RenderContext& ctx, RenderOut& out) {
  static constexpr std::string_view names[] = {"JSON_VALUE(", "JSON_QUERY(", "JSON_EXISTS("};
  out.put_words(names[static_cast<size_t>(e.kind)]);
  KORVEL_RENDER_TRY(render_json_value_item(e.context, ctx, out));
  out.put(", ");
  KORVEL_RENDER_TRY(render_expr(*e.path, ctx, out));
  if (!e.passing.empty()) {
    out.put(" PASSING ");
    KORVEL_RENDER_TRY(render_json_passing_args(e.passing, ctx, out));
  }
  if (e.returning) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_json_returning(*e.returning, ctx, out));
  }
  render_json_wrapper(e.wrapper, out);
  render_json_quotes(e.quotes, out);
  KORVEL_RENDER_TRY(render_json_behavior(e.on_empty, "EMPTY", ctx, out));
  KORVEL_RENDER_TRY(render_json_behavior(e.on_error, "ERROR", ctx, out));
  return out.put(')');
}

bool render_json_object(const JsonObjectExpr& e, const RenderContext& ctx, RenderOut& out) {
  out.put("JSON_OBJECT(");
  KORVEL_RENDER_TRY(render_comma_list(e.entries, ctx, out, render_json_key_value));
  render_json_null_clause(e.null_clause, out);
  render_unique_keys(e.unique_keys, out);
  if (e.returning) {
    if (!e.entries.empty() || e.null_clause || e.unique_keys) out.put(' ');
    KORVEL_RENDER_TRY(render_json_returning(*e.returning, ctx, out));
  }
  return out.put(')');
}

bool render_json_array(const JsonArrayExpr& e, const RenderContext& ctx, RenderOut& out) {
  out.put("JSON_ARRAY(");
  bool wrote = true;
  KORVEL_RENDER_TRY(match(
      e.body.v,
      [&](const JsonArrayBody::Values& values) {
        KORVEL_RENDER_TRY(render_comma_list(values.items, ctx, out, render_json_value_item));
        render_json_null_clause(values.null_clause, out);
        wrote = !values.items.empty() || values.null_clause.has_value();
        return true;
      },
      [&](const JsonArrayBody::Query& query) {
        KORVEL_RENDER_TRY(render_query(*query.query, ctx, out));
        if (query.format) {
          out.put(' ');
          render_json_format(*query.format, out);
        }
        return true;
      }));
  if (e.returning) {
    if (wrote) out.put(' ');
    KORVEL_RENDER_TRY(render_json_returning(*e.returning, ctx, out));
  }
  return out.put(')');
}

bool render_json_aggregate(const JsonAggregateExpr& e, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(match(
      e.body.v,
      [&](const JsonAggregateBody::Array& array) {
        out.put("JSON_ARRAYAGG(");
        KORVEL_RENDER_TRY(render_json_value_item(array.value, ctx, out));
        if (!array.order_by.empty()) {
          out.put(" ORDER BY ");
          KORVEL_RENDER_TRY(render_order_by_items(array.order_by, ctx, out));
        }
        render_json_null_clause(e.null_clause, out);
        return true;
      },
      [&](const JsonAggregateBody::Object& object) {
        out.put("JSON_OBJECTAGG(");
        KORVEL_RENDER_TRY(render_json_key_value(object.entry, ctx, out));
        render_json_null_clause(e.null_clause, out);
        render_unique_keys(object.unique_keys, out);
        return true;
      }));
  if (e.returning) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_json_returning(*e.returning, ctx, out));
  }
  out.put(')');
  if (e.filter) {
    out.put(" FILTER (WHERE ");
    KORVEL_RENDER_TRY(render_condition(*e.filter, ctx, out));
    out.put(')');
  }
  if (e.over) {
    out.put(" OVER ");
    KORVEL_RENDER_TRY(render_over(*e.over, ctx, out));
  }
  return true;
}

bool render_json_constructor(const JsonConstructorExpr& e, const RenderContext& ctx, RenderOut& out) {
  static constexpr std::string_view names[] = {"JSON(", "JSON_SCALAR(", "JSON_SERIALIZE("};
  out.put_words(names[static_cast<size_t>(e.kind)]);
  KORVEL_RENDER_TRY(render_json_value_item(e.value, ctx, out));
  render_unique_keys(e.unique_keys, out);
  if (e.returning) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_json_returning(*e.returning, ctx, out));
  }
  return out.put(')');
}

bool render_is_json(const IsJsonExpr& e, const RenderContext& ctx, RenderOut& out) {
  const RenderFeatures& f = ctx.features();
  BindingPower parent = row_or_compare(f, prec::IS);
  bool p = ctx.parenthesized();
  if (p) out.put('(');
  bool wrap = !p && (child_needs_parens(f, parent, *e.expr, true) || operand_takes_word(*e.expr, " IS", ctx));
  if (wrap) out.put('(');
  KORVEL_RENDER_TRY(render_expr(*e.expr, ctx, out));
  if (wrap) out.put(')');
  out.put(e.negated ? " IS NOT JSON" : " IS JSON");
  static constexpr std::string_view items[] = {"", " VALUE", " ARRAY", " OBJECT", " SCALAR"};
  out.put_words(items[static_cast<size_t>(e.item_type)]);
  if (e.unique_keys) out.put(" WITH UNIQUE KEYS");
  if (p) out.put(')');
  return true;
}

// ---- SQL/XML -------------------------------------------------------------------

// The path and the argument of XMLEXISTS and XMLTABLE's row expression and
// document are read as primaries: bare only when they are atoms, a call (not
// one written as a method call, which goes on after its receiver), an XML
// function or a subquery, which brings its own pair; anything else is
// parenthesized in every mode.
bool render_xml_operand(const Expr& e, const RenderContext& ctx, RenderOut& out) {
  const bool bare = match(
      e.v, [](const Expr::Column&) { return true; }, [](const Expr::Literal&) { return true; },
      [&](const Expr::Function& f) { return !needs_method_form(*f.call, ctx) && !read_as_method(*f.call, ctx); },
      [](const Expr::Parameter&) { return true; },
      [](const Expr::PositionalColumn&) { return true; }, [](const Expr::SessionVariable&) { return true; },
      [](const Expr::SpecialFunction&) { return true; }, [](const Expr::Subquery&) { return true; },
      [](const Expr::XmlFunc&) { return true; },
      [](const auto&) { return false; });
  if (!bare) out.put('(');
  KORVEL_RENDER_TRY(render_expr(e, ctx, out));
  if (!bare) out.put(')');
  return true;
}

bool render_xml_func(const XmlFunc& func, const RenderContext& ctx, RenderOut& out) {
  return match(
      func.v,
      [&](const XmlFunc::Element& f) {
        out.put("xmlelement(NAME ");
        KORVEL_RENDER_TRY(render_ident(f.name, ctx, out));
        if (!f.attributes.empty()) {
          out.put(", xmlattributes(");
          KORVEL_RENDER_TRY(render_xml_attribute_list(f.attributes, ctx, out));
          out.put(')');
        }
        if (!f.content.empty()) {
          out.put(", ");
          KORVEL_RENDER_TRY(render_expr_list(f.content, ctx, out));
        }
        return out.put(')');
      },
      [&](const XmlFunc::Forest& f) {
        out.put("xmlforest(");
        KORVEL_RENDER_TRY(render_xml_attribute_list(f.elements, ctx, out));
        return out.put(')');
      },
      [&](const XmlFunc::Concat& f) {
        out.put("xmlconcat(");
        KORVEL_RENDER_TRY(render_expr_list(f.args, ctx, out));
        return out.put(')');
      },
      [&](const XmlFunc::Parse& f) {
        out.put("xmlparse(");
        render_xml_option(f.option, out);
        out.put(' ');
        KORVEL_RENDER_TRY(render_expr(*f.arg, ctx, out));
        if (f.whitespace == XmlWhitespace::Preserve) out.put(" PRESERVE WHITESPACE");
        if (f.whitespace == XmlWhitespace::Strip) out.put(" STRIP WHITESPACE");
        return out.put(')');
      },
      [&](const XmlFunc::Pi& f) {
        out.put("xmlpi(NAME ");
        KORVEL_RENDER_TRY(render_ident(f.name, ctx, out));
        if (f.content) {
          out.put(", ");
          KORVEL_RENDER_TRY(render_expr(*f.content, ctx, out));
        }
        return out.put(')');
      },
      [&](const XmlFunc::Root& f) {
        out.put("xmlroot(");
        KORVEL_RENDER_TRY(render_expr(*f.arg, ctx, out));
        out.put(", VERSION ");
        if (f.version) {
          KORVEL_RENDER_TRY(render_expr(*f.version, ctx, out));
        } else {
          out.put("NO VALUE");
        }
        switch (f.standalone) {
          case XmlStandalone::Unspecified: break;
          case XmlStandalone::Yes: out.put(", STANDALONE YES"); break;
          case XmlStandalone::No: out.put(", STANDALONE NO"); break;
          case XmlStandalone::NoValue: out.put(", STANDALONE NO VALUE"); break;
        }
        return out.put(')');
      },
      [&](const XmlFunc::Serialize& f) {
        out.put("xmlserialize(");
        render_xml_option(f.option, out);
        out.put(' ');
        KORVEL_RENDER_TRY(render_expr(*f.arg, ctx, out));
        out.put(" AS ");
        KORVEL_RENDER_TRY(render_data_type(*f.data_type, ctx, out));
        if (f.indent == XmlIndent::Indent) out.put(" INDENT");
        if (f.indent == XmlIndent::NoIndent) out.put(" NO INDENT");
        return out.put(')');
      },
      [&](const XmlFunc::Exists& f) {
        out.put("xmlexists(");
        KORVEL_RENDER_TRY(render_xml_operand(*f.path, ctx, out));
        out.put(" PASSING");
        render_xml_passing_mechanism(f.mechanism_before, out);
        out.put(' ');
        KORVEL_RENDER_TRY(render_xml_operand(*f.arg, ctx, out));
        render_xml_passing_mechanism(f.mechanism_after, out);
        return out.put(')');
      });
}

}  // namespace korvel
