// The SQL/JSON functions: the constructors JSON_ARRAY, JSON_OBJECT, JSON,
// JSON_SCALAR and JSON_SERIALIZE, the aggregates JSON_ARRAYAGG and
// JSON_OBJECTAGG, the query functions JSON_VALUE, JSON_QUERY and JSON_EXISTS,
// the IS JSON predicate, and the clause grammar they share. The SQL/JSON
// records and their Expr wrappers share one meta (one id, one span).
#include <string>

#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/types/types.h"
#include "frontend/parser/expr/support.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/types/types.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

using namespace expr_support;

namespace {


Result<void> close_paren(Parser& p, ExpectedText expected) {
  return p.expect_punct(PunctuationKind::RParen, expected);
}

// The span runs from the keyword to the last consumed token, so the whole form must have been read
// before this is called. Callers put the one result into both the record and its wrapper; a second
// call would draw another node id.
Meta shared_meta(Parser& p, Span keyword) { return Meta{join_spans(keyword, p.prev_span()), p.next_node_id()}; }

// Reads what may follow the closing parenthesis of either aggregate: FILTER first, then OVER. The
// meta is taken after both, so the aggregate's span covers them, while the body arrives with a
// meta of its own that ends at the parenthesis.
Result<Expr> finish_json_aggregate(Parser& p, Span keyword, JsonAggregateBody body, std::optional<JsonNullClause> nc,
                                   std::optional<JsonReturning> returning) {
  FilterClause filter = TRY(parse_filter_clause(p));
  OptBox<WindowSpec> over = TRY(p.g.query.over(p));
  Meta meta = shared_meta(p, keyword);
  Box<JsonAggregateExpr> agg =
      box<JsonAggregateExpr>(p.arena(), JsonAggregateExpr{body, nc, returning, filter.condition, over, meta});
  return Expr{Expr::JsonAggregate{agg, meta}};
}

}  // namespace

// ---- constructors ---------------------------------------------------------------------------

Result<Expr> parse_json_array(Parser& p, Span keyword) {
  // The peek is where a failed token read is returned; the consume after it has no result that is
  // checked.
  TRY(p.peek());
  consume(p);
  TRY_VOID(open_paren(p, expect::OPEN_AFTER_JSON_ARRAY));
  Span s = TRY(p.current_span());
  Token t = TRY(p.peek());
  std::optional<JsonArrayBody> body;
  // JSON_ARRAY() and JSON_ARRAY(RETURNING t) both give a Values body with no items and no null
  // clause. Nothing has been consumed for the body, so its span is that of the next token; joining
  // with the previous token would reach back to the open parenthesis.
  if (t.is_punctuation(PunctuationKind::RParen) || t.is_keyword(KW_RETURNING)) {
    body = JsonArrayBody{JsonArrayBody::Values{{}, std::nullopt, Meta{s, p.next_node_id()}}};
  } else if (TRY(p.peek_is_query_start())) {
    // The query form reads a FORMAT clause but no null clause, so NULL ON NULL after a query stays
    // unread and fails at the closing parenthesis.
    Query q = TRY(p.g.query.parse(p));
    std::optional<JsonFormat> format = TRY(parse_json_format_clause(p));
    Box<Query> boxed = box<Query>(p.arena(), std::move(q));
    body = JsonArrayBody{JsonArrayBody::Query{boxed, format, Meta{join_spans(s, p.prev_span()), p.next_node_id()}}};
  } else {
    ListBuilder<JsonValueExpr, 4> items(p.arena());
    items.push(TRY(parse_json_value_expr(p)));
    while (TRY(p.eat_punct(PunctuationKind::Comma))) items.push(TRY(parse_json_value_expr(p)));
    // One null clause holds for the whole list, so it is read only after the last comma-separated
    // value.
    std::optional<JsonNullClause> nc = TRY(parse_json_null_clause(p));
    body = JsonArrayBody{
        JsonArrayBody::Values{items.finish(), nc, Meta{join_spans(s, p.prev_span()), p.next_node_id()}}};
  }
  std::optional<JsonReturning> returning = TRY(parse_json_returning(p));
  TRY_VOID(close_paren(p, expect::CLOSE_JSON_ARRAY));
  Meta meta = shared_meta(p, keyword);
  // Each branch above has either set body or returned, so the dereference has a value to read.
  Box<JsonArrayExpr> arr = box<JsonArrayExpr>(p.arena(), JsonArrayExpr{*body, returning, meta});
  return Expr{Expr::JsonArray{arr, meta}};
}

// Tries the member grammar and falls back to an ordinary name or call when the first argument is
// not a member. For JSON_OBJECT(x), the member reader finds neither VALUE nor a colon after x and
// returns empty, so the text is read again from the keyword.
Result<Expr> parse_json_object(Parser& p, const Token& keyword) {
  Trial trial(p, TrialKind::JsonObjectMember);
  // An attempt from this same place has already given up, so the members are not tried again. The
  // last argument is true here and false where the attempt has only just given up.
  if (trial.met_before()) return reread_name_or_call(p, TrialKind::JsonObjectMember, keyword, true);
  const LookAhead start(p);
  KeywordFormContext context(p);
  consume(p);
  TRY_VOID(open_paren(p, expect::OPEN_AFTER_JSON_OBJECT));
  List<JsonKeyValue> entries;
  std::optional<JsonNullClause> nc;
  std::optional<bool> unique_keys;
  std::optional<JsonReturning> returning;
  Token t = TRY(p.peek());
  if (t.is_punctuation(PunctuationKind::RParen)) {
    consume(p);
  } else if (t.is_keyword(KW_RETURNING)) {
    // RETURNING straight after the parenthesis means an object without members. It has to be
    // tested before the member reader, which would otherwise take the word as the start of a key.
    returning = TRY(parse_json_returning(p));
    TRY_VOID(close_paren(p, expect::CLOSE_JSON_OBJECT));
  } else {
    std::optional<JsonKeyValue> first = TRY(parse_json_key_value(p));
    // The failure is remembered before going back, so that another visit takes the early return at
    // the top. The position must be at the keyword again before the reread, as the member reader
    // has consumed tokens by now.
    if (!first) {
      trial.remember();
      start.back();
      context.restore();
      return reread_name_or_call(p, TrialKind::JsonObjectMember, keyword, false);
    }
    context.restore();  // a JSON_OBJECT from here: it gives up no more
    ListBuilder<JsonKeyValue, 4> items(p.arena());
    items.push(*first);
    while (TRY(p.eat_punct(PunctuationKind::Comma))) {
      std::optional<JsonKeyValue> m = TRY(parse_json_key_value(p));
      // After a first member there is no way back to a call: in JSON_OBJECT('a': 1, b) the b is an
      // error, not a reason to reread.
      if (!m) return Fail(p.error_expected(expect::SQL_JSON_OBJECT_MEMBER));
      items.push(*m);
    }
    entries = items.finish();
    // The three clauses are optional but their order is fixed. One written too late, such as a
    // null clause after RETURNING, is left unread and fails at the closing parenthesis.
    nc = TRY(parse_json_null_clause(p));
    unique_keys = TRY(parse_json_unique_keys(p));
    returning = TRY(parse_json_returning(p));
    TRY_VOID(close_paren(p, expect::CLOSE_JSON_OBJECT));
  }
  Meta meta = shared_meta(p, keyword.span);
  Box<JsonObjectExpr> obj = box<JsonObjectExpr>(p.arena(), JsonObjectExpr{entries, nc, unique_keys, returning, meta});
  return Expr{Expr::JsonObject{obj, meta}};
}

// Takes a single value, then ORDER BY, the null clause and RETURNING in that order. There is no
// trial here, so text that does not fit is an error and is not reread as a call.
Result<Expr> parse_json_arrayagg(Parser& p, Span keyword) {
  TRY(p.peek());
  consume(p);
  TRY_VOID(open_paren(p, expect::OPEN_AFTER_JSON_ARRAYAGG));
  Span s = TRY(p.current_span());
  JsonValueExpr value = TRY(parse_json_value_expr(p));
  List<OrderByExpr> order_by = TRY(parse_call_order_by(p));
  std::optional<JsonNullClause> nc = TRY(parse_json_null_clause(p));
  std::optional<JsonReturning> returning = TRY(parse_json_returning(p));
  TRY_VOID(close_paren(p, expect::CLOSE_JSON_ARRAYAGG));
  // Built after the closing parenthesis was consumed, so the body's span includes it. The body
  // also draws its node id before the aggregate draws its own in finish_json_aggregate.
  JsonAggregateBody body{
      JsonAggregateBody::Array{value, order_by, Meta{join_spans(s, p.prev_span()), p.next_node_id()}}};
  return finish_json_aggregate(p, keyword, body, nc, returning);
}

Result<Expr> parse_json_objectagg(Parser& p, Span keyword) {
  TRY(p.peek());
  consume(p);
  TRY_VOID(open_paren(p, expect::OPEN_AFTER_JSON_OBJECTAGG));
  Span s = TRY(p.current_span());
  std::optional<JsonKeyValue> entry = TRY(parse_json_key_value(p));
  // An empty result means the key had no separator. Unlike parse_json_object this function keeps
  // no position to go back to, so it reports the error at once.
  if (!entry) return Fail(p.error_expected(expect::SQL_JSON_OBJECT_MEMBER));
  std::optional<JsonNullClause> nc = TRY(parse_json_null_clause(p));
  std::optional<bool> unique_keys = TRY(parse_json_unique_keys(p));
  std::optional<JsonReturning> returning = TRY(parse_json_returning(p));
  TRY_VOID(close_paren(p, expect::CLOSE_JSON_OBJECTAGG));
  JsonAggregateBody body{
      JsonAggregateBody::Object{*entry, unique_keys, Meta{join_spans(s, p.prev_span()), p.next_node_id()}}};
  return finish_json_aggregate(p, keyword, body, nc, returning);
}

// Reads three constructors that differ in the clauses they accept: Scalar takes a bare expression,
// Json adds FORMAT and unique keys, Serialize adds FORMAT and RETURNING. A clause of another kind
// stays unread and fails at the closing parenthesis.
Result<Expr> parse_json_constructor(Parser& p, const Token& keyword, JsonConstructorKind kind) {
  const LookAhead start(p);
  consume(p);
  TRY_VOID(open_paren(p, expect::OPEN_AFTER_SQL_JSON_CONSTRUCTOR));
  // Without an argument this is not the constructor. The position was saved before the keyword was
  // consumed, so the call reader starts from the keyword itself.
  if (TRY(p.peek_is_punct(PunctuationKind::RParen))) {
    start.back();
    return parse_name_or_call(p, keyword);
  }
  std::optional<JsonValueExpr> value;
  std::optional<bool> unique_keys;
  std::optional<JsonReturning> returning;
  // Each case must set value, because it is dereferenced unchecked when the record is built.
  switch (kind) {
    case JsonConstructorKind::Scalar: {
      Expr e = TRY(parse_expr_unrestricted(p, 0));
      Span s = span_of(e);
      // The bare expression is wrapped as a value with no format so that all three kinds fill the
      // same field. Its span was taken beforehand, since e is moved from here.
      value = JsonValueExpr{box_expr(p, std::move(e)), std::nullopt, Meta{s, p.next_node_id()}};
      break;
    }
    case JsonConstructorKind::Json:
      value = TRY(parse_json_value_expr(p));
      unique_keys = TRY(parse_json_unique_keys(p));
      break;
    case JsonConstructorKind::Serialize:
      value = TRY(parse_json_value_expr(p));
      returning = TRY(parse_json_returning(p));
      break;
  }
  TRY_VOID(close_paren(p, expect::CLOSE_SQL_JSON_CONSTRUCTOR));
  Meta meta = shared_meta(p, keyword.span);
  Box<JsonConstructorExpr> c =
      box<JsonConstructorExpr>(p.arena(), JsonConstructorExpr{kind, *value, unique_keys, returning, meta});
  return Expr{Expr::JsonConstructor{c, meta}};
}

// ---- query functions and IS JSON ----------------------------------------------------------------

Result<Expr> parse_json_query_function(Parser& p, Span keyword, JsonFuncKind kind) {
  TRY(p.peek());
  consume(p);
  TRY_VOID(open_paren(p, expect::OPEN_AFTER_SQL_JSON_FUNCTION_NAME));
  JsonValueExpr context = TRY(parse_json_value_expr(p));
  // The path is mandatory, so a missing comma is an error even when the context value is followed
  // directly by the parenthesis.
  if (!TRY(p.eat_punct(PunctuationKind::Comma))) {
    return Fail(p.error_expected(expect::COMMA_BEFORE_SQL_JSON_PATH_EXPRESSION));
  }
  Box<Expr> path = box_expr(p, TRY(parse_expr_unrestricted(p, 0)));
  List<JsonPassingArg> passing = TRY(parse_json_passing_clause(p));
  std::optional<JsonReturning> returning;
  JsonWrapperBehavior wrapper = JsonWrapperBehavior::Unspecified;
  JsonQuotesBehavior quotes = JsonQuotesBehavior::Unspecified;
  std::optional<JsonBehavior> on_empty, on_error;
  // JSON_EXISTS accepts neither RETURNING nor ON EMPTY, and only JSON_QUERY accepts the wrapper
  // and quotes clauses. Skipped clauses keep their starting values, so the record shows them as
  // not written.
  if (kind != JsonFuncKind::Exists) {
    returning = TRY(parse_json_returning(p));
    if (kind == JsonFuncKind::Query) {
      wrapper = TRY(parse_json_wrapper_clause(p));
      quotes = TRY(parse_json_quotes_clause(p));
    }
    on_empty = TRY(parse_json_behavior(p, KW_EMPTY));
  }
  // ON EMPTY is tried before ON ERROR, which fixes their order. For NULL ON ERROR the first call
  // reads NULL and ON, meets ERROR instead of EMPTY and goes back; this call then reads the same
  // words again and succeeds.
  on_error = TRY(parse_json_behavior(p, KW_ERROR));
  TRY_VOID(close_paren(p, expect::CLOSE_SQL_JSON_FUNCTION));
  Meta meta = shared_meta(p, keyword);
  Box<JsonFuncExpr> f = box<JsonFuncExpr>(
      p.arena(), JsonFuncExpr{kind, context, path, passing, returning, wrapper, quotes, on_empty, on_error, meta});
  return Expr{Expr::JsonFunc{f, meta}};
}

Result<Expr> parse_is_json_tail(Parser& p, Expr lhs, bool negated) {
  TRY_VOID(p.expect_keyword(KW_JSON));
  // Any stands for a plain IS JSON and is kept apart from Value, which is set only when the word
  // VALUE was written.
  JsonItemType item = JsonItemType::Any;
  if (TRY(p.eat_keyword(KW_VALUE))) {
    item = JsonItemType::Value;
  } else if (TRY(p.eat_keyword(KW_ARRAY))) {
    item = JsonItemType::Array;
  } else if (TRY(p.eat_keyword(KW_OBJECT))) {
    item = JsonItemType::Object;
  } else if (TRY(p.eat_keyword(KW_SCALAR))) {
    item = JsonItemType::Scalar;
  }
  std::optional<bool> unique = TRY(parse_json_unique_keys(p));
  // The operand's span has to be read before lhs is moved into its box on the next line.
  Meta meta{join_spans(span_of(lhs), p.prev_span()), p.next_node_id()};
  Box<Expr> operand = box_expr(p, std::move(lhs));
  // The comparison folds three states into two: WITH UNIQUE gives true, while WITHOUT UNIQUE and
  // no clause both give false.
  Box<IsJsonExpr> rec = box<IsJsonExpr>(p.arena(), IsJsonExpr{operand, negated, item, unique == true, meta});
  return Expr{Expr::IsJson{rec, meta}};
}

// ---- clauses ----------------------------------------------------------------------------------------

Result<JsonValueExpr> parse_json_value_expr(Parser& p) {
  Expr e = TRY(parse_expr_unrestricted(p, 0));
  Span s = span_of(e);
  std::optional<JsonFormat> format = TRY(parse_json_format_clause(p));
  // Without a FORMAT clause the last consumed token is still the end of the expression, so the
  // span stays that of the expression.
  Span span = join_spans(s, p.prev_span());
  return JsonValueExpr{box_expr(p, std::move(e)), format, Meta{span, p.next_node_id()}};
}

// Tells three outcomes apart: an empty optional when FORMAT is missing, a JsonFormat without
// encoding for FORMAT JSON, and one with an encoding. Once FORMAT is consumed there is no way
// back, and JSON must follow.
Result<std::optional<JsonFormat>> parse_json_format_clause(Parser& p) {
  if (!TRY(p.eat_keyword(KW_FORMAT))) return std::optional<JsonFormat>();
  TRY_VOID(p.expect_keyword(KW_JSON));
  if (!TRY(p.eat_keyword(KW_ENCODING))) return std::optional<JsonFormat>(JsonFormat{std::nullopt});
  Token t = TRY(p.peek());
  // The end of input has no text to quote, so it gets the plain expected error instead of the one
  // below.
  if (t.is_end()) return Fail(p.error_expected(expect::JSON_ENCODING));
  std::string_view text = p.token_text(t);
  std::optional<JsonEncoding> enc;
  // The names are compared by text and in either letter case. The token is consumed only after a
  // match, so a failure points at the word itself and carries a copy of its text.
  if (p.token_text_eq_ignore_case(t, KW_UTF8)) enc = JsonEncoding::Utf8;
  if (p.token_text_eq_ignore_case(t, KW_UTF16)) enc = JsonEncoding::Utf16;
  if (p.token_text_eq_ignore_case(t, KW_UTF32)) enc = JsonEncoding::Utf32;
  if (!enc) return Fail(error_at(t.span.start, t.span.end, expect::JSON_ENCODING, ErrorText::owned(std::string(text))));
  consume(p);
  return std::optional<JsonFormat>(JsonFormat{enc});
}

Result<std::optional<JsonReturning>> parse_json_returning(Parser& p) {
  // Taken before the keyword is consumed, so the clause's span starts at RETURNING and runs
  // through the type and its optional FORMAT.
  Span s = TRY(p.current_span());
  if (!TRY(p.eat_keyword(KW_RETURNING))) return std::optional<JsonReturning>();
  DataType ty = TRY(parse_data_type(p));
  std::optional<JsonFormat> format = TRY(parse_json_format_clause(p));
  Span span = join_spans(s, p.prev_span());
  Box<DataType> dt = box<DataType>(p.arena(), std::move(ty));
  return std::optional<JsonReturning>(JsonReturning{dt, format, Meta{span, p.next_node_id()}});
}

Result<std::optional<JsonNullClause>> parse_json_null_clause(Parser& p) {
  // ABSENT decides the clause by itself, so ON NULL is then required.
  if (TRY(p.eat_keyword(KW_ABSENT))) {
    TRY_VOID(p.expect_keyword(KW_ON));
    TRY_VOID(p.expect_keyword(KW_NULL));
    return std::optional<JsonNullClause>(JsonNullClause::AbsentOnNull);
  }
  // NULL is consumed only when ON follows, so a lone NULL stays for the caller. After NULL ON, a
  // word other than NULL is an error, not a missing clause.
  if (TRY(p.peek_is_keyword(KW_NULL)) && TRY(p.peek_nth_is_keyword(1, KW_ON))) {
    consume(p);
    consume(p);
    TRY_VOID(p.expect_keyword(KW_NULL));
    return std::optional<JsonNullClause>(JsonNullClause::NullOnNull);
  }
  return std::optional<JsonNullClause>();
}

// The result has three states: empty for no clause, true for WITH UNIQUE and false for WITHOUT
// UNIQUE.
Result<std::optional<bool>> parse_json_unique_keys(Parser& p) {
  Token t = TRY(p.peek());
  if (!t.is_keyword(KW_WITH) && !t.is_keyword(KW_WITHOUT)) return std::optional<bool>();
  // The second word is checked before anything is consumed, so a WITH or WITHOUT that begins
  // something else is left in place.
  if (!TRY(p.peek_nth_is_keyword(1, KW_UNIQUE))) return std::optional<bool>();
  consume(p);
  consume(p);
  // KEYS is optional and makes no difference to the result, so whether it was there is not
  // recorded.
  TRY(p.eat_keyword(KW_KEYS));
  return std::optional<bool>(t.is_keyword(KW_WITH));
}

// Reads KEY k VALUE v, k VALUE v or k : v. An empty result means no separator was found, and the
// tokens of the key stay consumed, so a caller that wants to try another reading must go back by
// itself.
Result<std::optional<JsonKeyValue>> parse_json_key_value(Parser& p) {
  using R = std::optional<JsonKeyValue>;
  // Taken before the optional KEY is skipped, so the member's span includes that word.
  Span s = TRY(p.current_span());
  if (TRY(p.peek_is_keyword(KW_KEY))) {
    // KEY directly before a comma or a closing parenthesis is itself the expression, as in
    // JSON_OBJECT(key, x), and must not be skipped as a prefix.
    Token t1 = TRY(p.peek_nth(1));
    if (!t1.is_punctuation(PunctuationKind::Comma) && !t1.is_punctuation(PunctuationKind::RParen)) consume(p);
  }
  const LookAhead key_start(p);
  // The key is first read as a primary alone, followed by VALUE or a colon. For a || b : 1 the
  // primary is a and the next token is ||, so the position goes back and the full expression a ||
  // b is read below.
  if (Trial trial(p, TrialKind::JsonKeyPrimary); !trial.met_before()) {
    Primary key = TRY(parse_nested_primary(p));
    if (TRY(p.eat_keyword(KW_VALUE))) {
      return R(TRY(finish_json_key_value(p, s, std::move(key.expr), JsonKeyValueSeparator::Value)));
    }
    if (TRY(p.eat_punct(PunctuationKind::Colon))) {
      return R(TRY(finish_json_key_value(p, s, std::move(key.expr), JsonKeyValueSeparator::Colon)));
    }
    // Remembering the failure sends a later visit straight to the full expression. Otherwise each
    // nested level could read its key twice again, and the work would double with depth.
    trial.remember();
    key_start.back();
  }
  Expr key = TRY(parse_expr_unrestricted(p, 0));
  // After a full expression only the colon counts as a separator, so a || b VALUE 1 is not a
  // member.
  if (TRY(p.eat_punct(PunctuationKind::Colon))) {
    return R(TRY(finish_json_key_value(p, s, std::move(key), JsonKeyValueSeparator::Colon)));
  }
  return R();
}

// Expects the separator to have been consumed. The start span comes from the caller because the
// key may have been preceded by KEY.
Result<JsonKeyValue> finish_json_key_value(Parser& p, Span start, Expr key, JsonKeyValueSeparator separator) {
  Box<Expr> k = box_expr(p, std::move(key));
  JsonValueExpr value = TRY(parse_json_value_expr(p));
  Span span = join_spans(start, p.prev_span());
  return JsonKeyValue{k, value, separator, Meta{span, p.next_node_id()}};
}

Result<JsonPassingArg> parse_json_passing_arg(Parser& p) {
  Span s = TRY(p.current_span());
  JsonValueExpr value = TRY(parse_json_value_expr(p));
  TRY_VOID(p.expect_keyword(KW_AS));
  Ident name = TRY(parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS));
  Span span = join_spans(s, p.prev_span());
  return JsonPassingArg{value, name, Meta{span, p.next_node_id()}};
}

Result<List<JsonPassingArg>> parse_json_passing_clause(Parser& p) {
  // With PASSING present at least one argument is required, so an empty list always means that the
  // clause was not written.
  if (!TRY(p.eat_keyword(KW_PASSING))) return List<JsonPassingArg>();
  ListBuilder<JsonPassingArg, 4> items(p.arena());
  items.push(TRY(parse_json_passing_arg(p)));
  while (TRY(p.eat_punct(PunctuationKind::Comma))) items.push(TRY(parse_json_passing_arg(p)));
  return items.finish();
}

Result<JsonWrapperBehavior> parse_json_wrapper_clause(Parser& p) {
  // There is no lookahead here: WITHOUT or WITH already settles on this clause, and WRAPPER must
  // follow.
  if (TRY(p.eat_keyword(KW_WITHOUT))) {
    TRY(p.eat_keyword(KW_ARRAY));
    TRY_VOID(p.expect_keyword(KW_WRAPPER));
    return JsonWrapperBehavior::Without;
  }
  if (TRY(p.eat_keyword(KW_WITH))) {
    // Unconditional is the default for WITH, so WITH WRAPPER, WITH ARRAY WRAPPER and WITH
    // UNCONDITIONAL WRAPPER give the same result.
    JsonWrapperBehavior w = JsonWrapperBehavior::Unconditional;
    if (TRY(p.eat_keyword(KW_CONDITIONAL))) {
      w = JsonWrapperBehavior::Conditional;
    } else {
      TRY(p.eat_keyword(KW_UNCONDITIONAL));
    }
    TRY(p.eat_keyword(KW_ARRAY));
    TRY_VOID(p.expect_keyword(KW_WRAPPER));
    return w;
  }
  return JsonWrapperBehavior::Unspecified;
}

Result<JsonQuotesBehavior> parse_json_quotes_clause(Parser& p) {
  JsonQuotesBehavior q;
  if (TRY(p.eat_keyword(KW_KEEP))) {
    q = JsonQuotesBehavior::Keep;
  } else if (TRY(p.eat_keyword(KW_OMIT))) {
    q = JsonQuotesBehavior::Omit;
  } else {
    return JsonQuotesBehavior::Unspecified;
  }
  TRY_VOID(p.expect_keyword(KW_QUOTES));
  // ON SCALAR STRING is checked but not recorded: KEEP QUOTES with and without it returns Keep.
  if (TRY(p.eat_keyword(KW_ON))) {
    TRY_VOID(p.expect_keyword(KW_SCALAR));
    TRY_VOID(p.expect_keyword(KW_STRING));
  }
  return q;
}

Result<std::optional<JsonBehavior>> parse_json_behavior(Parser& p, KeywordId on_word) {
  using R = std::optional<JsonBehavior>;
  // Each clause has its own trial kind, so giving up on ON EMPTY does not block the ON ERROR
  // attempt, which starts at the same token.
  const TrialKind form = on_word == KW_EMPTY ? TrialKind::JsonBehaviorEmpty : TrialKind::JsonBehaviorError;
  const LookAhead start(p);
  Trial trial(p, form);
  if (trial.met_before()) return R();
  Span s = TRY(p.current_span());
  Token t = TRY(p.peek());
  JsonBehaviorKind kind;
  OptBox<Expr> default_expr;
  std::optional<Trial> default_reading;
  TrialEnd default_end{};
  // A token that is not a keyword is mapped to an id outside the cases and ends in the default.
  // That return happens before anything is consumed, so it needs no step back.
  switch (t.kind == TokenKind::Keyword ? t.keyword : KeywordId(0xFFFF)) {
    case KW_ERROR: kind = JsonBehaviorKind::Error; break;
    case KW_NULL: kind = JsonBehaviorKind::Null; break;
    case KW_TRUE: kind = JsonBehaviorKind::True; break;
    case KW_FALSE: kind = JsonBehaviorKind::False; break;
    case KW_UNKNOWN: kind = JsonBehaviorKind::Unknown; break;
    case KW_EMPTY: kind = JsonBehaviorKind::Empty; break;
    case KW_DEFAULT: kind = JsonBehaviorKind::Default; break;
    default: return R();
  }
  consume(p);
  if (kind == JsonBehaviorKind::Empty) {
    if (TRY(p.eat_keyword(KW_ARRAY))) {
      kind = JsonBehaviorKind::EmptyArray;
    } else if (TRY(p.eat_keyword(KW_OBJECT))) {
      kind = JsonBehaviorKind::EmptyObject;
    }
  } else if (kind == JsonBehaviorKind::Default) {
    // Read by the ON EMPTY attempt and, when that gives up, by the ON ERROR
    // one: kept (under one kind) when an attempt gives up, so the next takes
    // its reading.
    default_reading.emplace(p, TrialKind::JsonBehaviorEmpty, Trial::kept);
    // For DEFAULT 0 ON ERROR, the ON EMPTY attempt reads 0, fails at ERROR and keeps the
    // expression; the ON ERROR attempt picks it up here without parsing it again. The reset marks
    // the reading as used, so it is not kept a second time below.
    if (std::optional<Expr> kept = default_reading->take_kept()) {
      default_reading.reset();
      default_expr = box_expr(p, *std::move(kept));
    } else {
      default_expr = box_expr(p, TRY(parse_expr_unrestricted(p, 0)));
      // The end is noted right after the expression, before ON is tried, so that a kept reading
      // stops at the expression.
      default_end = default_reading->ended();
    }
  }
  // Taken before ON is consumed, so the span covers DEFAULT 0 but not the ON EMPTY or ON ERROR
  // after it.
  Meta meta{join_spans(s, p.prev_span()), p.next_node_id()};
  // ON may be consumed even though the word after it does not match; the step back below undoes
  // that along with the behavior word.
  if (TRY(p.eat_keyword(KW_ON)) && TRY(p.eat_keyword(on_word))) return R(JsonBehavior{kind, default_expr, meta});
  if (default_reading) default_reading->keep(*default_expr, default_end);
  trial.remember();
  start.back();
  return R();
}

}  // namespace korvel
