// The call and special-form grammar of expressions: postfix access, function
// calls, the keyword-led dispatcher with its special forms (CASE, CAST,
// CONVERT, EXTRACT, EXISTS, the checked calls, COLUMNS, the keyword-syntax
// string functions, CEIL/FLOOR TO, COLLATION FOR, MATCH ... AGAINST), the
// SQL/JSON functions and clauses, and the SQL/XML functions.
//
// The dialect forms are named in the dialect tables (dialects/*/table.cpp);
// shared code reaches them through `p.g.expr`.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "frontend/parser/engine/trial.h"
#include "frontend/parser/expr/expr.h"
#include "syntax/ast/json_xml.h"
#include "syntax/ast/small_types.h"

namespace korvel {

// ---- abandoned attempts --------------------------------------------------------
// A keyword form that reads ahead and, on the wrong shape, goes back and
// rereads its text another way (TRIM(s) as a call, a JSON member key as a
// full expression) is a trial (engine/trial.h) of one of the keyword-form
// kinds (TrialKind::Trim ... JsonBehaviorError): met before, it gives up at
// once and rereads.
//
// A keyword form's reread as a call, kept whole (engine/kept_reading.h) for
// an enclosing reread that meets the same text again. A form that has just
// given up for the first time at its keyword, directly inside another
// reread that is being kept (the comma forms, `JSON_OBJECT('a',
// JSON_OBJECT('a', ...))`, `TRIM(a, TRIM(a, ...))`: each level gives up at
// its first argument and the next level is first read inside that reread),
// is held by the enclosing copy: copying it too would copy every level once
// per enclosing level. A reread of a form that gave up before (`repeat`) is
// kept as always, since the readings that meet it again take it. An
// attempt at a keyword form started inside a reread ends that nesting for
// the rereads inside the attempt, which the attempt's giving up can read
// again.
template <class Read>
Result<Expr> reread_keyword_form(Parser& p, TrialKind form, bool repeat, Read&& read) {
  if (p.inside_kept_reread && !repeat) {
    if (Trial reading(p, form, Trial::kept); std::optional<Expr> kept = reading.take_kept()) return *std::move(kept);
    return read();
  }
  FlagScope inside(p.inside_kept_reread, true);
  return Trial::keep_success(p, form, read);
}

// The context of a keyword form's attempt: inside it no reread is held by an
// enclosing copy; giving up puts the context back for the reread.
class KeywordFormContext {
 public:
  explicit KeywordFormContext(Parser& p) : p_(p), saved_(p.inside_kept_reread) { p.inside_kept_reread = false; }
  ~KeywordFormContext() { p_.inside_kept_reread = saved_; }
  KeywordFormContext(const KeywordFormContext&) = delete;
  KeywordFormContext& operator=(const KeywordFormContext&) = delete;
  void restore() { p_.inside_kept_reread = saved_; }

 private:
  Parser& p_;
  bool saved_;
};

// An attempt at a keyword form, from the keyword on, that can give up: back
// to the keyword, remembered, for the caller to reread the text as a call.
class KeywordFormAttempt {
 public:
  KeywordFormAttempt(Parser& p, TrialKind form)
      : p_(p), form_(form), mark_(p), trial_(p, form), context_(p) {}
  // Whether the form gave up at this keyword before (its ids taken again).
  bool given_up_before() {
    if (!trial_.met_before()) return false;
    context_.restore();
    return true;
  }
  void give_up() {
    trial_.remember();
    mark_.back();
    context_.restore();
  }
  // The text is the keyword form from here on: the attempt gives up no
  // more, so what it reads next is held as the context around it says.
  void committed() { context_.restore(); }
  TrialKind form() const { return form_; }

 protected:
  Parser& p_;

 private:
  TrialKind form_;
  LookAhead mark_;
  Trial trial_;
  KeywordFormContext context_;
};

// The text from `keyword` on reread as a name or call once the form gave up
// (`repeat`: it gave up there before and was skipped), the reading kept for
// `form` as above: nested forms that all give up read each level once.
inline Result<Expr> reread_name_or_call(Parser& p, TrialKind form, const Token& keyword, bool repeat) {
  return reread_keyword_form(p, form, repeat, [&] { return parse_name_or_call(p, keyword); });
}

// ---- postfix access ----------------------------------------------------------------
// `::`, `[`, `:` path, COLLATE, AT TIME ZONE, `.member`, `.*`; the form's
// first token is current. Lenient, databricks and sqlite.
Result<Expr> parse_postfix_access(Parser& p, Expr operand, PostfixForm form);

// ---- function calls ------------------------------------------------------------------
// The checks on a finished call (its span from the name on, no id yet): WITHIN
// GROUP with an in-call ORDER BY or DISTINCT, and GROUPING without arguments.
// `adjacent`: the `(` followed the name directly.
Result<void> check_finished_call(Parser& p, const FunctionCall& call, bool adjacent);
// What a dialect's call parentheses hold beyond plain positional arguments
// under ALL / DISTINCT or a lone `*`, and which clauses follow them; each
// dialect's call is this record.
struct CallForms {
  bool named_arguments = false;  // `name => v`, `name := v` and VARIADIC, with their checks
  // `*COLUMNS(...)`, a lone ORDER BY, the trailing comma of COALESCE,
  // IGNORE / RESPECT NULLS and FILTER without WHERE.
  bool lenient_arguments = false;
  bool separator_clause = false;       // the in-call SEPARATOR 'text'
  bool star_after_quantifier = false;  // `*` after ALL / DISTINCT too
  // The in-call ORDER BY reads plain sort keys rather than the dialect's
  // sort list (no ORDER BY ALL, no COLUMNS keys).
  bool plain_order_by = false;
  bool within_group = true;  // WITHIN GROUP ( ORDER BY ... ) after the `)`
  bool filter = true;        // FILTER ( ... ) after it
  // What stands between the `)` and OVER (mysql: FROM FIRST, RESPECT NULLS),
  // from the call's name; null: nothing.
  Result<std::optional<WindowFunctionTail>> (*window_tail)(Parser& p, const ObjectName& name) = nullptr;
  // The checks on the finished call; null: none.
  Result<void> (*check)(Parser& p, const FunctionCall& call, bool adjacent) = &check_finished_call;
  // JSON, JSON_SCALAR and JSON_SERIALIZE refuse an empty argument list.
  bool sqljson_constructors_take_argument = false;
};
// The call after its name, the `(` current: the arguments as `forms` says,
// `)`, then WITHIN GROUP, FILTER and the dialect's OVER.
Result<FunctionCall> parse_function_call_with(Parser& p, ObjectName name, Span start, const CallForms& forms);
// A call read up to its first argument: the name, `(`, and the quantifier or `*`.
struct OpenCall {
  ObjectName name;
  Span start;
  const CallForms* forms = nullptr;
  std::optional<SetQuantifier> quantifier{};
  bool adjacent = false;       // the `(` right after the name
  bool wildcard = false;
  bool has_arguments = false;  // an argument follows (not `)`, nor a lenient lone ORDER BY)
};
// How a dialect's name-or-call routine ends a call it read: the call made
// an expression (and, where the dialect has them, first tried as the typed
// string `name(args) 'text'`).
using CallFinish = Result<Expr> (*)(Parser& p, const CallNameMark& name_mark, Span name_span, FunctionCall fc);
// A call that is the operand a chain of calls nested in their first
// arguments (`f(g(h(x)))`, how a method chain renders) goes on with: the
// loop that reads such chains (expr/call.cpp) asks the dialect's
// name-or-call routine to open it and hand it over rather than read it, so
// that the chain's length costs no native stack; the loop ends it with the
// routine's own finish.
struct ChainedCall {
  uint64_t position = 0;  // where the operand starts
  bool opening = false;   // the routine is opening the call at `position`
  bool taken = false;     // and has handed it over
  std::optional<CallNameMark> name_mark{};  // at the call's name, once opened
  Span name_span{};       // the name's first token
  CallFinish finish = nullptr;
  OpenCall call{};
};
// The end of a call read by the shared name-or-call routine: a call that a
// string follows is first tried as the typed string `name(args) 'text'`.
Result<Expr> finish_name_or_call(Parser& p, const CallNameMark& name_mark, Span name_span, FunctionCall fc);
// The call at its name, `(` current, read by a name-or-call routine whose
// name starts at `name_mark`: handed over to a chain's loop that reads this
// operand (an empty Expr returned: the loop finishes it with `finish`), else
// read and ended with `finish` here. Every routine that reads a word's call
// where a chain's operand starts goes through it, so that no dialect's
// reading of `f(g(h(x)))` recurses once per call.
// Inline: it stands where a column's name is read, the commonest operand.
[[gnu::always_inline]] inline Result<Expr> read_name_call(Parser& p, const CallNameMark& name_mark, ObjectName name,
                                                          Span name_span, CallFinish finish) {
  ChainedCall* chain = p.chained_call;
  if (chain != nullptr && chain->position == name_mark.position()) [[unlikely]] {
    // a chain's loop reads this call: the dialect's call routine opens it
    // and hands it over, and the loop finishes it (expr/call.cpp)
    chain->opening = true;
    chain->name_mark.emplace(name_mark);
    chain->name_span = name_span;
    chain->finish = finish;
    FunctionCall fc = TRY(p.g.expr.function_call(p, std::move(name), name_span));
    chain->opening = false;
    if (chain->taken) return Expr{};
    return finish(p, name_mark, name_span, std::move(fc));
  }
  FunctionCall fc = TRY(p.g.expr.function_call(p, std::move(name), name_span));
  return finish(p, name_mark, name_span, std::move(fc));
}

// The calls the dialect calls start from: the lenient one (named arguments,
// the lenient argument forms and SEPARATOR), read by `parse_function_call`,
// and the ANSI-like dialects' plain one, read by `parse_standard_function_call`.
inline constexpr CallForms EXTENDED_CALL{.named_arguments = true, .lenient_arguments = true, .separator_clause = true};
inline constexpr CallForms STANDARD_CALL{};
Result<FunctionCall> parse_function_call(Parser& p, ObjectName name, Span start);
Result<FunctionCall> parse_standard_function_call(Parser& p, ObjectName name, Span start);
// The call over a dialect's record, as its table names it
// (`g.expr.function_call = &parse_function_call_of<CALL>`).
template <const CallForms& F>
Result<FunctionCall> parse_function_call_of(Parser& p, ObjectName name, Span start) {
  return parse_function_call_with(p, name, start, F);
}
Result<FunctionArg> parse_call_argument(Parser& p);
Result<FunctionArg> parse_standard_call_argument(Parser& p);
// The list of WITHIN GROUP ( ORDER BY ... ), or none with nothing consumed.
Result<OptList<OrderByExpr>> parse_within_group(Parser& p);
struct FilterClause {
  OptBox<Expr> condition;
  FilterWhereSpelling spelling;
};
// FILTER ( [WHERE] cond ); absent unless FILTER is followed by `(`.
Result<FilterClause> parse_filter_clause(Parser& p);
// FILTER ( WHERE cond ).
Result<FilterClause> parse_standard_filter_clause(Parser& p);
Result<std::optional<Literal>> parse_separator_clause(Parser& p);
Result<std::optional<NullTreatment>> parse_null_treatment(Parser& p);
// One unquoted part whose source text equals `word`, ASCII case ignored.
bool call_name_is(std::string_view source, const ObjectName& name, std::string_view word);
inline bool call_name_is_grouping(std::string_view source, const ObjectName& name) {
  return call_name_is(source, name, "grouping");
}
struct WindowFunctionArity {
  uint32_t min_args;
  uint32_t max_args;
};
std::optional<WindowFunctionArity> window_function_kind(std::string_view source, const ObjectName& name);
// The dialect's ORDER BY reader for the ORDER BY inside a call's (or an
// aggregate's) parentheses; ORDER BY ALL, which a call cannot keep, is refused.
Result<List<OrderByExpr>> parse_call_order_by(Parser& p);
// VARIADIC only on the last argument and never with ALL / DISTINCT.
Result<void> check_variadic_arguments(Parser& p, List<FunctionArg> args, std::optional<SetQuantifier> quantifier);
// Wraps a call as Expr::Function with the next id and the call's span.
Expr wrap_call(Parser& p, FunctionCall call);

// ---- keyword-led expressions ------------------------------------------------------------
Result<Expr> parse_keyword_forms_lenient(Parser& p, const Token& keyword);
// The default path of a keyword operand: a typed string, else a name or call.
Result<Expr> parse_typed_string_or_name(Parser& p, const Token& keyword);
// DATE, TIME, TIMESTAMP, INTERVAL: the dialect's typed literal, else a name or call.
Result<Expr> parse_temporal_literal_or_name(Parser& p, const Token& keyword);
Result<Expr> parse_keyword_forms_standard(Parser& p, const Token& keyword);
// Whether the caller has seen the `(` after the keyword.
enum class CallParen : uint8_t { Checked, Unchecked };
// JSON_ARRAY, JSON_OBJECT, their aggregates, JSON_VALUE, JSON_QUERY,
// JSON_EXISTS and the XML functions, each read once `(` follows it; none
// (nothing read, and no look-ahead for any other keyword) otherwise.
Result<std::optional<Expr>> parse_sqljson_xml_call(Parser& p, const Token& t, CallParen paren = CallParen::Checked);
// Those forms, with the words of the dialect's own reserved sets refused as
// names ("an expression"): bigquery, snowflake.
Result<Expr> parse_keyword_expr_bigquery_like(Parser& p, const Token& keyword);
Result<Expr> parse_special_function(Parser& p, const Token& keyword);
std::optional<SpecialFunctionKind> special_function_keyword(KeywordId id);

Result<Expr> parse_case(Parser& p);
Result<Expr> parse_cast(Parser& p);
Result<Expr> parse_try_cast(Parser& p, const Token& word);
Result<Expr> parse_cast_body(Parser& p, Span keyword, bool try_cast);
Result<Expr> parse_convert(Parser& p);
// CONVERT with the dialect's own reader of the target type after `,`.
Result<Expr> parse_convert_with(Parser& p, Result<DataType> (*target_type)(Parser&));
Result<Expr> parse_extract(Parser& p);           // lenient: the field may be a string name
Result<Expr> parse_extract_standard(Parser& p);  // the field is an identifier

Result<Expr> parse_exists(Parser& p, const Token& keyword);
Result<Expr> parse_nullif(Parser& p, const Token& keyword);
Result<Expr> parse_merge_action_call(Parser& p, Span keyword);
Result<Expr> parse_values_call(Parser& p, Span keyword);

Result<Expr> parse_columns_call(Parser& p, ColumnsExprKind spelling, Span start);
Result<Expr> parse_columns_expr(Parser& p);
Expr finish_star_columns(Parser& p, OptBox<ObjectName> qualifier, OptBox<WildcardOptions> options, Span start);

// ---- keyword-syntax string functions ------------------------------------------------------
Result<Expr> parse_trim(Parser& p, const Token& keyword);
Result<Expr> parse_trim_standard(Parser& p, const Token& keyword);
Result<Expr> parse_overlay(Parser& p, const Token& keyword);
Result<Expr> parse_overlay_standard(Parser& p, const Token& keyword);
Result<Expr> parse_position(Parser& p, Span keyword);
Result<Expr> parse_substring(Parser& p, const Token& keyword);  // also the word SUBSTR
Result<Expr> parse_substring_standard(Parser& p, const Token& keyword);
// FROM / FOR in either order, no SIMILAR form (duckdb).
Result<Expr> parse_substring_without_similar(Parser& p, const Token& keyword);
Expr finish_string_func(Parser& p, uint32_t start, uint32_t end, Expr operand, OptBox<Expr> from, OptBox<Expr> count);
Result<Expr> parse_ceil_floor(Parser& p, const Token& keyword);
Result<Expr> parse_collation_for(Parser& p, Span keyword);
Result<Expr> parse_match_against(Parser& p, Span keyword);
// A keyword-syntax string function as an expression: the payload and its Expr
// share one meta, from the keyword to the last token read.
Expr make_string_func(Parser& p, Span keyword, StringFunc f);
// BOTH, LEADING or TRAILING after `TRIM (`, or none.
Result<std::optional<TrimWhere>> parse_trim_side(Parser& p);
Result<std::optional<MatchSearchModifier>> parse_match_search_modifier(Parser& p);

// ---- SQL/JSON -----------------------------------------------------------------------------
Result<Expr> parse_json_array(Parser& p, Span keyword);
Result<Expr> parse_json_object(Parser& p, const Token& keyword);
Result<Expr> parse_json_arrayagg(Parser& p, Span keyword);
Result<Expr> parse_json_objectagg(Parser& p, Span keyword);
Result<Expr> parse_json_constructor(Parser& p, const Token& keyword, JsonConstructorKind kind);
Result<Expr> parse_json_query_function(Parser& p, Span keyword, JsonFuncKind kind);
Result<Expr> parse_is_json_tail(Parser& p, Expr lhs, bool negated);

Result<JsonValueExpr> parse_json_value_expr(Parser& p);
Result<std::optional<JsonFormat>> parse_json_format_clause(Parser& p);
Result<std::optional<JsonReturning>> parse_json_returning(Parser& p);
Result<std::optional<JsonNullClause>> parse_json_null_clause(Parser& p);
Result<std::optional<bool>> parse_json_unique_keys(Parser& p);
// A member, or none for the not-a-member answer.
Result<std::optional<JsonKeyValue>> parse_json_key_value(Parser& p);
Result<JsonKeyValue> finish_json_key_value(Parser& p, Span start, Expr key, JsonKeyValueSeparator separator);
Result<JsonPassingArg> parse_json_passing_arg(Parser& p);
Result<List<JsonPassingArg>> parse_json_passing_clause(Parser& p);
Result<JsonWrapperBehavior> parse_json_wrapper_clause(Parser& p);
Result<JsonQuotesBehavior> parse_json_quotes_clause(Parser& p);
// `on_word` is KW_EMPTY or KW_ERROR.
Result<std::optional<JsonBehavior>> parse_json_behavior(Parser& p, KeywordId on_word);

// ---- SQL/XML --------------------------------------------------------------------------------
Result<XmlFunc> parse_xmlconcat(Parser& p, Span keyword);
Result<XmlFunc> parse_xmlelement(Parser& p, Span keyword);
Result<XmlFunc> parse_xmlexists(Parser& p, Span keyword);
Result<XmlFunc> parse_xmlforest(Parser& p, Span keyword);
Result<XmlFunc> parse_xmlparse(Parser& p, Span keyword);
Result<XmlFunc> parse_xmlpi(Parser& p, Span keyword);
Result<XmlFunc> parse_xmlroot(Parser& p, Span keyword);
Result<XmlFunc> parse_xmlserialize(Parser& p, Span keyword);
Result<XmlAttribute> parse_xml_attribute(Parser& p);
Result<std::optional<XmlPassingMechanism>> parse_passing_mechanism(Parser& p);
Result<Expr> finish_is_document(Parser& p, Expr lhs, bool negated);
// The XML function at the current keyword, wrapped as Expr::XmlFunc.
Result<Expr> parse_xml_expr(Parser& p, const Token& keyword);

// `(` opening a function's arguments, else the failure `expected`.
inline Result<void> open_paren(Parser& p, ExpectedText expected) {
  return p.expect_punct(PunctuationKind::LParen, expected);
}

}  // namespace korvel
