// The keyword-led operand: which form reads an expression that starts with a
// Keyword token (special forms, literal keywords, typed temporal literals,
// niladic special functions, or the word path), and the forms of CASE, CAST,
// TRY_CAST, CONVERT, EXTRACT, EXISTS, the checked calls NULLIF, MERGE_ACTION
// and VALUES, and COLUMNS.
#include <string>

#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/expr/support.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/types/types.h"

namespace korvel {

using namespace expr_support;

namespace {

// The fallback of keyword_forms: a typed string is tried first, and the keyword is read as a name
// or a call only when no typed string starts here.
Result<Expr> default_path(Parser& p, const Token& t) { return parse_typed_string_or_name(p, t); }
Result<Expr> typed_temporal(Parser& p, const Token& t) { return parse_temporal_literal_or_name(p, t); }

// The three UTC words count as special functions only in the lenient forms. With standard set they
// answer false, although special_function_keyword lists them, so keyword_forms sends them on to
// default_path. Every other word depends on that table alone.
bool is_special_function(KeywordId k, bool standard) {
  switch (k) {
    case KW_UTC_DATE:
    case KW_UTC_TIME:
    case KW_UTC_TIMESTAMP: return !standard;
    default: return special_function_keyword(k).has_value();
  }
}

// The forms routed only when `(` follows the keyword; none (nothing read) for
// other keywords or without the `(`.
Result<std::optional<Expr>> lenient_call_form(Parser& p, const Token& t) {
  using R = std::optional<Expr>;
  // The reader is passed as a callable so that it can't run before the `(` has been seen. Without
  // the `(`, keyword_forms goes on to default_path, which is how a column named trim stays
  // readable.
  auto after_paren = [&](auto read) -> Result<R> {
    if (!TRY(next_is_lparen(p))) return R();
    return R(TRY(read()));
  };
  switch (t.keyword) {
    case KW_CEIL:
    case KW_CEILING:
    case KW_FLOOR: return after_paren([&] { return parse_ceil_floor(p, t); });
    case KW_MATCH: return after_paren([&] { return parse_match_against(p, t.span); });
    case KW_TRIM: return after_paren([&] { return parse_trim(p, t); });
    case KW_SUBSTRING: return after_paren([&] { return parse_substring(p, t); });
    case KW_POSITION: return after_paren([&] { return parse_position(p, t.span); });
    case KW_OVERLAY: return after_paren([&] { return parse_overlay(p, t); });
    case KW_CONVERT: return after_paren([&] { return parse_convert(p); });
    case KW_COLUMNS: return after_paren([&] { return parse_columns_call(p, ColumnsExprKind::Columns, t.span); });
    case KW_VALUES: return after_paren([&] { return parse_values_call(p, t.span); });
    case KW_MERGE_ACTION: return after_paren([&] { return parse_merge_action_call(p, t.span); });
    case KW_JSON: return after_paren([&] { return parse_json_constructor(p, t, JsonConstructorKind::Json); });
    case KW_JSON_SCALAR:
      return after_paren([&] { return parse_json_constructor(p, t, JsonConstructorKind::Scalar); });
    case KW_JSON_SERIALIZE:
      return after_paren([&] { return parse_json_constructor(p, t, JsonConstructorKind::Serialize); });
    // Nothing has looked for the `(` on this path yet, so Unchecked makes parse_sqljson_xml_call
    // do the test itself. Its empty result passes through unchanged.
    default: return parse_sqljson_xml_call(p, t, CallParen::Unchecked);
  }
}

// The call-form checks of NULLIF and MERGE_ACTION: a modifier is a `*`, a
// quantifier, an in-call ORDER BY, WITHIN GROUP, FILTER or OVER.
bool has_call_modifier(const FunctionCall& fc) {
  return fc.wildcard || fc.quantifier.has_value() || !fc.order_by.empty() || fc.within_group.has_value() ||
         fc.filter.ptr != nullptr || fc.over.ptr != nullptr;
}

// Reads the name and then an ordinary function call, and applies accepted to the finished node.
// Argument count and modifiers are therefore judged only after the whole call has parsed, and a
// syntax error inside the call is reported before the form's own message can be.
Result<Expr> checked_call(Parser& p, Span keyword, const KeywordSet& refused, bool (*accepted)(const FunctionCall&),
                          ExpectedText message) {
  ObjectName name = TRY(parse_qualified_name(p, refused));
  FunctionCall fc = TRY(p.g.expr.function_call(p, name, keyword));
  if (!accepted(fc)) {
    // The refusal covers the call node's whole span and quotes its source text as what was found,
    // rather than pointing at one argument.
    Span s = fc.meta.span;
    return Fail(error_at(s.start, s.end, message, ErrorText::owned(std::string(p.source_slice(s.start, s.end)))));
  }
  return wrap_call(p, std::move(fc));
}

// Shared by parse_extract and parse_extract_standard; string_field decides only whether the field
// may be written as a string.
Result<Expr> extract(Parser& p, bool string_field) {
  Token t = TRY(p.peek());
  // Without `(` the word becomes a plain column, possibly with several parts, and is subject to
  // the dialect's reserved_identifiers. The name is read before anything is consumed, so EXTRACT
  // itself is its first part.
  if (!TRY(next_is_lparen(p))) {
    ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
    Span span = span_of_parts(name, [](const Ident& i) { return i.meta.span; });
    return make_column_expr(name, Meta{span, p.next_node_id()});
  }
  consume(p);
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_AFTER_EXTRACT));
  std::optional<Ident> field;
  if (string_field) field = TRY(eat_string_name(p));
  // Reached when strings aren't allowed and also when eat_string_name found none, so an unquoted
  // field works in both modes.
  if (!field) field = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  TRY_VOID(p.expect_keyword(KW_FROM));
  Expr source = TRY(parse_expr_unrestricted(p, 0));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_EXTRACT_FIELD));
  Span span = join_spans(t.span, p.prev_span());
  Box<Expr> src = box_expr(p, std::move(source));
  // The payload draws its id before the wrapping Expr draws another one; both carry the same span,
  // from the keyword through `)`.
  NodeId payload_id = p.next_node_id();
  Box<ExtractExpr> payload = box<ExtractExpr>(p.arena(), ExtractExpr{*field, src, Meta{span, payload_id}});
  return Expr{Expr::Extract{payload, Meta{span, p.next_node_id()}}};
}

// Works in stages: the forms both modes route by keyword, then the special functions, then the
// call forms that differ by mode, and finally default_path. A keyword with no case in the first
// switch falls through to the later stages.
Result<Expr> keyword_forms(Parser& p, const Token& t, bool standard) {
  switch (t.keyword) {
    case KW_CASE: return parse_case(p);
    case KW_CAST: return parse_cast(p);
    case KW_EXTRACT: return standard ? parse_extract_standard(p) : parse_extract(p);
    case KW_EXISTS: return parse_exists(p, t);
    case KW_NULLIF: return parse_nullif(p, t);
    case KW_ROW:
      if (standard) return parse_name_or_call(p, t);
      return parse_row(p, t);
    case KW_ARRAY:
    case KW_MAP: return parse_name_or_call(p, t);
    case KW_TRUE: return parse_literal_keyword(p, LiteralKind{LiteralKind::Boolean{true}});
    case KW_FALSE: return parse_literal_keyword(p, LiteralKind{LiteralKind::Boolean{false}});
    case KW_NULL: return parse_literal_keyword(p, LiteralKind{LiteralKind::Null{}});
    case KW_DATE:
    case KW_TIME:
    case KW_TIMESTAMP: return typed_temporal(p, t);
    case KW_INTERVAL:
      if (!standard) {
        // The MySQL interval is tried first, and the typed literal or name is read only when that
        // attempt returns none. An error from the attempt leaves the lambda at once through TRY,
        // so it isn't followed by the second reading.
        return Trial::remember_failure<Expr>(p, TrialKind::IntervalKeyword, [&]() -> Result<Expr> {
          std::optional<Expr> interval = TRY(try_parse_mysql_interval(p));
          if (interval) return std::move(*interval);
          return typed_temporal(p, t);
        });
      }
      return typed_temporal(p, t);
    case KW_PRIOR:
      // PRIOR is an operator only while in_connect_by is set; elsewhere it is read like any other
      // word.
      if (p.in_connect_by) return p.g.expr.unary(p, UnaryOperator::Prior);
      return default_path(p, t);
    default: break;
  }
  if (is_special_function(t.keyword, standard)) return parse_special_function(p, t);
  // In standard mode just these four words have call forms of their own here, and each needs a
  // following `(`. Words such as CEIL, CONVERT or JSON_VALUE, which lenient_call_form would route,
  // go to default_path instead.
  if (standard) {
    switch (t.keyword) {
      case KW_TRIM:
        if (TRY(next_is_lparen(p))) return parse_trim_standard(p, t);
        break;
      case KW_SUBSTRING:
        if (TRY(next_is_lparen(p))) return parse_substring_standard(p, t);
        break;
      case KW_POSITION:
        if (TRY(next_is_lparen(p))) return parse_position(p, t.span);
        break;
      case KW_OVERLAY:
        if (TRY(next_is_lparen(p))) return parse_overlay_standard(p, t);
        break;
      default: break;
    }
    return default_path(p, t);
  }
  if (t.keyword == KW_COLLATION) {
    // Both lookaheads are made before anything is consumed: with COLLATION as the current token,
    // FOR must be next and `(` after it. If either is missing, COLLATION is still unread for
    // default_path.
    if (TRY(p.peek_nth_is_keyword(1, KW_FOR)) && TRY(p.peek_nth_is_punct(2, PunctuationKind::LParen))) {
      return parse_collation_for(p, t.span);
    }
    return default_path(p, t);
  }
  // Only an empty result leads to the fallback below. An error inside a recognised call form is
  // returned by TRY, so a malformed TRIM(...) isn't read a second time as an ordinary call.
  if (std::optional<Expr> e = TRY(lenient_call_form(p, t))) return std::move(*e);
  return default_path(p, t);
}

}  // namespace

// The paren argument says who tests for the `(`. With Unchecked the test is made here and a
// missing `(` gives none; with another value the reader runs directly, so the caller must already
// know that `(` follows. Keywords outside the switch give none in either case.
Result<std::optional<Expr>> parse_sqljson_xml_call(Parser& p, const Token& t, CallParen paren) {
  using R = std::optional<Expr>;
  auto after_paren = [&](auto read) -> Result<R> {
    if (paren == CallParen::Unchecked && !TRY(next_is_lparen(p))) return R();
    return R(TRY(read()));
  };
  switch (t.keyword) {
    case KW_JSON_ARRAY: return after_paren([&] { return parse_json_array(p, t.span); });
    case KW_JSON_OBJECT: return after_paren([&] { return parse_json_object(p, t); });
    case KW_JSON_ARRAYAGG: return after_paren([&] { return parse_json_arrayagg(p, t.span); });
    case KW_JSON_OBJECTAGG: return after_paren([&] { return parse_json_objectagg(p, t.span); });
    case KW_JSON_VALUE: return after_paren([&] { return parse_json_query_function(p, t.span, JsonFuncKind::Value); });
    case KW_JSON_QUERY: return after_paren([&] { return parse_json_query_function(p, t.span, JsonFuncKind::Query); });
    case KW_JSON_EXISTS:
      return after_paren([&] { return parse_json_query_function(p, t.span, JsonFuncKind::Exists); });
    case KW_XMLCONCAT:
    case KW_XMLELEMENT:
    case KW_XMLEXISTS:
    case KW_XMLFOREST:
    case KW_XMLPARSE:
    case KW_XMLPI:
    case KW_XMLROOT:
    case KW_XMLSERIALIZE: return after_paren([&] { return parse_xml_expr(p, t); });
    default: return R();
  }
}

Result<Expr> parse_typed_string_or_name(Parser& p, const Token& t) {
  std::optional<Expr> typed = TRY(peek_typed_string_start(p));
  if (typed) return std::move(*typed);
  return parse_name_or_call(p, t);
}

Result<Expr> parse_temporal_literal_or_name(Parser& p, const Token& t) {
  // An empty kind means no literal starts here, and the keyword is then read as a name or call, so
  // a column named date still works.
  std::optional<LiteralKind> kind = TRY(p.g.expr.try_temporal_literal(p, t.keyword));
  if (!kind) return parse_name_or_call(p, t);
  // The span joins the keyword with the last token read: for DATE '2024-01-01' it covers both the
  // word and the string.
  return make_literal_expr(p, *kind, join_spans(t.span, p.prev_span()));
}

Result<Expr> parse_keyword_forms_lenient(Parser& p, const Token& t) { return keyword_forms(p, t, false); }
Result<Expr> parse_keyword_forms_standard(Parser& p, const Token& t) { return keyword_forms(p, t, true); }

// This table decides which words reach parse_special_function. The UTC words are also named in
// is_special_function, which answers for them without looking here, so removing one from this
// table alone would end in the internal fault below.
std::optional<SpecialFunctionKind> special_function_keyword(KeywordId id) {
  switch (id) {
    case KW_CURRENT_CATALOG: return SpecialFunctionKind::CurrentCatalog;
    case KW_CURRENT_DATE: return SpecialFunctionKind::CurrentDate;
    case KW_CURRENT_ROLE: return SpecialFunctionKind::CurrentRole;
    case KW_CURRENT_SCHEMA: return SpecialFunctionKind::CurrentSchema;
    case KW_CURRENT_TIME: return SpecialFunctionKind::CurrentTime;
    case KW_CURRENT_TIMESTAMP: return SpecialFunctionKind::CurrentTimestamp;
    case KW_CURRENT_USER: return SpecialFunctionKind::CurrentUser;
    case KW_LOCALTIME: return SpecialFunctionKind::LocalTime;
    case KW_LOCALTIMESTAMP: return SpecialFunctionKind::LocalTimestamp;
    case KW_SESSION_USER: return SpecialFunctionKind::SessionUser;
    case KW_SYSTEM_USER: return SpecialFunctionKind::SystemUser;
    case KW_USER: return SpecialFunctionKind::User;
    case KW_UTC_DATE: return SpecialFunctionKind::UtcDate;
    case KW_UTC_TIME: return SpecialFunctionKind::UtcTime;
    case KW_UTC_TIMESTAMP: return SpecialFunctionKind::UtcTimestamp;
    default: return std::nullopt;
  }
}

Result<Expr> parse_special_function(Parser& p, const Token& t) {
  std::optional<SpecialFunctionKind> kind = special_function_keyword(t.keyword);
  // A precondition of the dispatch, not a syntax error: callers test the keyword before coming
  // here.
  if (!kind) internal_fault("the special-function dispatch passes a special-function keyword");
  // CURRENT_SCHEMA followed by `(` is an ordinary call. The test has to come before consume,
  // because parse_name_or_call still needs the keyword.
  if (*kind == SpecialFunctionKind::CurrentSchema && TRY(next_is_lparen(p))) return parse_name_or_call(p, t);
  consume(p);
  std::optional<uint32_t> precision;
  switch (*kind) {
    case SpecialFunctionKind::CurrentTime:
    case SpecialFunctionKind::CurrentTimestamp:
    case SpecialFunctionKind::LocalTime:
    case SpecialFunctionKind::LocalTimestamp:
    case SpecialFunctionKind::UtcTime:
    case SpecialFunctionKind::UtcTimestamp:
      // Only the six kinds above take a precision: CURRENT_TIME(3) stores 3 and its span runs
      // through `)`, while a bare CURRENT_TIME leaves precision empty. For the other kinds, such
      // as CURRENT_DATE, a following `(` is left unread.
      if (TRY(p.eat_punct(PunctuationKind::LParen))) {
        precision = TRY(parse_unsigned_type_modifier(p));
        TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_SPECIAL_FUNCTION_PRECISION));
      }
      break;
    default: break;
  }
  Span span = join_spans(t.span, p.prev_span());
  return Expr{Expr::SpecialFunction{*kind, precision, Meta{span, p.next_node_id()}}};
}

// ---- CASE, CAST, CONVERT, EXTRACT ---------------------------------------------------------

Result<Expr> parse_case(Parser& p) {
  Token t = TRY(p.peek());
  consume(p);
  OptBox<Expr> operand;
  // Anything other than WHEN directly after CASE is the operand: CASE x WHEN 1 THEN 2 END has
  // operand x, while CASE WHEN x THEN 2 END has none.
  if (!TRY(p.peek_is_keyword(KW_WHEN))) operand = box_expr(p, TRY(parse_expr_unrestricted(p, 0)));
  ListBuilder<WhenClause, 4> clauses(p.arena());
  // Reads one WHEN ... THEN ... arm. It consumes the first token without testing it, so it may be
  // called only when the current token is WHEN, which the loop condition below ensures.
  auto arm = [] [[gnu::always_inline]] (Parser& p) -> Result<WhenClause> {
    Span when = TRY(p.current_span());
    consume(p);
    Expr condition = TRY(parse_expr_unrestricted(p, 0));
    TRY_VOID(p.expect_keyword(KW_THEN));
    Expr result = TRY(parse_expr_unrestricted(p, 0));
    Span span = join_spans(when, p.prev_span());
    Box<Expr> c = box_expr(p, std::move(condition));
    Box<Expr> r = box_expr(p, std::move(result));
    return WhenClause{c, r, Meta{span, p.next_node_id()}};
  };
  // Declared outside the loop so that the same pointer is handed to push_claimed for each arm of
  // this CASE.
  PieceReader* pieces = nullptr;
  while (TRY(p.peek_is_keyword(KW_WHEN))) {
    TRY_VOID(push_claimed(p, p.arm_reader, pieces, clauses, arm,
                          [](PieceReader& r, const WhenClause& w) { return r.take_arm(w); }));
  }
  // Checked before ELSE and END, so CASE x ELSE 1 END is reported as lacking WHEN, and no CaseExpr
  // is built with an empty arm list.
  if (clauses.empty()) return Fail(p.error_expected(expect::WHEN_AFTER_CASE));
  OptBox<Expr> else_result;
  // A missing ELSE leaves else_result empty; no NULL literal is made up for it, so the tree keeps
  // the two spellings apart.
  if (TRY(p.eat_keyword(KW_ELSE))) else_result = box_expr(p, TRY(parse_expr_unrestricted(p, 0)));
  TRY_VOID(p.expect_keyword(KW_END));
  Span span = join_spans(t.span, p.prev_span());
  NodeId payload_id = p.next_node_id();
  Box<CaseExpr> payload =
      box<CaseExpr>(p.arena(), CaseExpr{operand, clauses.finish(), else_result, Meta{span, payload_id}});
  return Expr{Expr::Case{payload, Meta{span, p.next_node_id()}}};
}

Result<Expr> parse_cast(Parser& p) {
  Token t = TRY(p.peek());
  consume(p);
  return parse_cast_body(p, t.span, false);
}

Result<Expr> parse_try_cast(Parser& p, const Token& word) {
  // Only a failure of the peek matters here. The token itself is dropped because word already
  // carries the span at which the node starts.
  TRY(p.peek());
  consume(p);
  return parse_cast_body(p, word.span, true);
}

// Shared tail of CAST and TRY_CAST, entered with the keyword already consumed. For that reason a
// missing `(` is an error here and can't fall back to a name, as it does for EXTRACT or EXISTS.
// The keyword span serves only as the start of the node's span.
Result<Expr> parse_cast_body(Parser& p, Span keyword, bool try_cast) {
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_AFTER_CAST_KEYWORD));
  Expr operand = TRY(parse_expr_unrestricted(p, 0));
  TRY_VOID(p.expect_keyword(KW_AS));
  DataType ty = TRY(parse_data_type(p));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::CLOSE_CAST));
  Span span = join_spans(keyword, p.prev_span());
  Box<Expr> e = box_expr(p, std::move(operand));
  Box<DataType> dt = box<DataType>(p.arena(), std::move(ty));
  return Expr{Expr::Cast{e, dt, CastSyntax::Call, try_cast, Meta{span, p.next_node_id()}}};
}

// Plain CONVERT reads its target with the general type parser; parse_convert_with lets a caller
// supply another one.
Result<Expr> parse_convert(Parser& p) { return parse_convert_with(p, parse_data_type); }

Result<Expr> parse_convert_with(Parser& p, Result<DataType> (*target_type)(Parser&)) {
  Token t = TRY(p.peek());
  consume(p);
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_AFTER_CONVERT));
  Expr operand = TRY(parse_expr_unrestricted(p, 0));
  // The word after the operand picks the node: CONVERT(x USING utf8) becomes a StringFunc, and
  // CONVERT(x, type) becomes a Cast marked CastSyntax::Convert. In the USING form target_type
  // isn't called at all.
  if (TRY(p.eat_keyword(KW_USING))) {
    std::optional<Ident> charset;
    // BINARY is tested ahead of the general name path and turned into an identifier directly, so
    // it is accepted as a charset whatever reserved_identifiers holds.
    if (TRY(p.peek_is_contextual_keyword(KW_BINARY))) {
      Token b = TRY(p.peek());
      consume(p);
      charset = keyword_ident(p, b);
    } else {
      charset = TRY(eat_string_name(p));
      if (!charset) charset = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
    }
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_CONVERT));
    // The payload and the Expr around it share this one Meta, and so one node id, unlike CASE and
    // EXTRACT, which draw a second id for the wrapper.
    Meta meta{join_spans(t.span, p.prev_span()), p.next_node_id()};
    Box<Expr> e = box_expr(p, std::move(operand));
    Box<StringFunc> payload = box<StringFunc>(p.arena(), StringFunc{StringFunc::ConvertUsing{e, *charset, meta}});
    return Expr{Expr::StringFunc{payload, meta}};
  }
  if (!TRY(p.eat_punct(PunctuationKind::Comma))) return Fail(p.error_expected(expect::COMMA_OR_USING_IN_CONVERT));
  DataType ty = TRY(target_type(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_CONVERT));
  Span span = join_spans(t.span, p.prev_span());
  Box<Expr> e = box_expr(p, std::move(operand));
  Box<DataType> dt = box<DataType>(p.arena(), std::move(ty));
  return Expr{Expr::Cast{e, dt, CastSyntax::Convert, false, Meta{span, p.next_node_id()}}};
}

// The lenient form also takes a quoted field, as in EXTRACT('year' FROM d); the standard form goes
// straight to parse_identifier.
Result<Expr> parse_extract(Parser& p) { return extract(p, true); }
Result<Expr> parse_extract_standard(Parser& p) { return extract(p, false); }

// ---- EXISTS and the checked calls ----------------------------------------------------------

Result<Expr> parse_exists(Parser& p, const Token& t) {
  // EXISTS without `(` is an ordinary name, so this lookahead must come before the keyword is
  // consumed.
  if (!TRY(next_is_lparen(p))) return parse_name_or_call(p, t);
  consume(p);
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_AFTER_EXISTS));
  // A second `(` is let through because the query may itself be parenthesised, as in EXISTS
  // ((SELECT 1)). Anything else, such as EXISTS (1), stops here with the subquery message instead
  // of an error from inside the query parser.
  if (!TRY(p.peek_is_query_start()) && !TRY(p.peek_is_punct(PunctuationKind::LParen))) {
    return Fail(p.error_expected(expect::SUBQUERY));
  }
  Query q = TRY(p.g.query.parse(p));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::CLOSE_EXISTS_SUBQUERY));
  Span span = join_spans(t.span, p.prev_span());
  Box<Query> boxed = box<Query>(p.arena(), std::move(q));
  return Expr{Expr::Exists{boxed, Meta{span, p.next_node_id()}}};
}

Result<Expr> parse_nullif(Parser& p, const Token& t) {
  if (!TRY(next_is_lparen(p))) return parse_name_or_call(p, t);
  // NULLIF(a, b) passes; NULLIF(a) fails on the count and NULLIF(DISTINCT a, b) on the modifier,
  // both with the same message.
  return checked_call(
      p, t.span, reserved_function_names(),
      [](const FunctionCall& fc) { return fc.args.size() == 2 && !has_call_modifier(fc); },
      expect::NULLIF_TWO_ARGUMENTS);
}

Result<Expr> parse_merge_action_call(Parser& p, Span keyword) {
  // The empty KeywordSet refuses no word, so MERGE_ACTION can't be turned away as a name. Only
  // MERGE_ACTION() with nothing inside and no modifier after it is accepted.
  return checked_call(
      p, keyword, KeywordSet{}, [](const FunctionCall& fc) { return fc.args.empty() && !has_call_modifier(fc); },
      expect::MERGE_ACTION_EMPTY_PARENTHESES);
}

Result<Expr> parse_values_call(Parser& p, Span keyword) {
  // VALUES is read as an ordinary call with no check on its arguments. The empty set keeps the
  // word from being refused as a name, and the `(` has already been seen by lenient_call_form.
  ObjectName name = TRY(parse_qualified_name(p, KeywordSet{}));
  FunctionCall fc = TRY(p.g.expr.function_call(p, name, keyword));
  return wrap_call(p, std::move(fc));
}

// ---- COLUMNS ------------------------------------------------------------------------------------

namespace {

// The one-part name of a Column expression, or none.
std::optional<ObjectName> single_part_column(const Expr& e) {
  const auto* c = std::get_if<Expr::Column>(&e.v);
  // A name such as a.b has two parts and gives none, so only a single-part qualifier can lead to
  // the t.* reading in the two callers below.
  if (c == nullptr || c->name.size() != 1) return std::nullopt;
  return c->name;
}

// Looks at the current token and the one after it without consuming either, so both callers
// consume twice when it answers true.
Result<bool> at_dot_star(Parser& p) {
  if (!TRY(p.peek_is_punct(PunctuationKind::Dot))) return false;
  return p.peek_nth_is_op(1, OperatorKind::Star);
}

}  // namespace

// Builds one of three shapes: COLUMNS(*), COLUMNS(t.*) or COLUMNS(expression). In both star shapes
// pattern stays null; in the last, qualifier and options do. The span begins at start, which the
// caller supplies.
Result<Expr> parse_columns_call(Parser& p, ColumnsExprKind spelling, Span start) {
  TRY(p.peek());
  consume(p);  // COLUMNS
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_AFTER_COLUMNS_CALL));
  OptBox<ObjectName> qualifier;
  OptBox<Expr> pattern;
  OptBox<WildcardOptions> options;
  if (TRY(p.peek_is_op(OperatorKind::Star))) {
    Span star = TRY(p.current_span());
    consume(p);
    options = TRY(p.g.query.wildcard_options(p, star));
  } else {
    // The qualifier isn't known in advance, so an expression is parsed first and then examined.
    // For COLUMNS(t.*) that parse yields the column t with `.*` still unread, and the column is
    // turned into the qualifier; otherwise the whole expression is the pattern.
    Expr e = TRY(parse_expr_unrestricted(p, 0));
    std::optional<ObjectName> name = single_part_column(e);
    if (name && TRY(at_dot_star(p))) {
      consume(p);
      // Taken between the two consumes: after the dot is gone and while `*` is current, since
      // wildcard_options wants the span of the star alone.
      Span star = TRY(p.current_span());
      consume(p);
      options = TRY(p.g.query.wildcard_options(p, star));
      qualifier = box<ObjectName>(p.arena(), *name);
    } else {
      pattern = box_expr(p, std::move(e));
    }
  }
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::CLOSE_COLUMNS_CALL));
  Span span = join_spans(start, p.prev_span());
  return Expr{Expr::Columns{qualifier, box<ColumnsSelection>(p.arena(), pattern, options, spelling),
                            Meta{span, p.next_node_id()}}};
}

// Reads a bare `*`, a `t.*`, or any other expression. The star forms become Columns nodes with the
// Star spelling; an ordinary expression is returned as it was parsed, with no Columns wrapper.
Result<Expr> parse_columns_expr(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_operator(OperatorKind::Star)) {
    consume(p);
    OptBox<WildcardOptions> options = TRY(p.g.query.wildcard_options(p, t.span));
    return finish_star_columns(p, nullptr, options, t.span);
  }
  Expr e = TRY(parse_expr_unrestricted(p, 0));
  std::optional<ObjectName> name = single_part_column(e);
  if (name && TRY(at_dot_star(p))) {
    // The node has to start at the qualifier and not at the star, so the start is taken from the
    // name's parts.
    Span start = span_of_parts(*name, [](const Ident& i) { return i.meta.span; });
    consume(p);
    Span star = TRY(p.current_span());
    consume(p);
    OptBox<WildcardOptions> options = TRY(p.g.query.wildcard_options(p, star));
    return finish_star_columns(p, box<ObjectName>(p.arena(), *name), options, start);
  }
  return e;
}

// Must be called right after wildcard_options: the span ends at the last consumed token, so
// consuming anything in between would stretch it.
Expr finish_star_columns(Parser& p, OptBox<ObjectName> qualifier, OptBox<WildcardOptions> options, Span start) {
  Span span = join_spans(start, p.prev_span());
  return Expr{Expr::Columns{qualifier, box<ColumnsSelection>(p.arena(), nullptr, options, ColumnsExprKind::Star),
                            Meta{span, p.next_node_id()}}};
}

}  // namespace korvel
