// Everything of a function call after its name: the argument list with its
// modifiers, and the clauses after the closing parenthesis (WITHIN GROUP,
// FILTER, OVER), read once for every dialect as its `CallForms` record says.
// The lenient form takes named and VARIADIC arguments, SEPARATOR and
// IGNORE/RESPECT NULLS; the standard form plain arguments only.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/expr/support.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/query/query.h"
#include "syntax/memory_pool.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

using namespace expr_support;

namespace {

// Where the dialect's sort lists take ORDER BY ALL, which a call has no
// member to keep, it is refused rather than dropped.
Result<void> refuse_order_by_all(Parser& p) {
  if (!p.g.query.sort_lists_take_order_by_all) return {};
  if (TRY(p.peek_is_keyword(KW_ORDER)) && TRY(p.peek_nth_is_keyword(1, KW_BY)) &&
      TRY(p.peek_nth_is_keyword(2, KW_ALL))) {
    consume(p);
    consume(p);
    return Fail(p.error_expected(expect::SORT_EXPRESSION_NOT_ORDER_BY_ALL));
  }
  return {};
}

ParseError call_error(Parser& p, Span span, ExpectedText expected) {
  return error_at(span.start, span.end, expected, ErrorText::owned(std::string(p.source_slice(span.start, span.end))));
}

bool is_sqljson_constructor_name(std::string_view source, const ObjectName& name) {
  return call_name_is(source, name, "json") || call_name_is(source, name, "json_scalar") ||
         call_name_is(source, name, "json_serialize");
}

Result<FilterClause> filter_clause(Parser& p, bool where_required) {
  if (!TRY(p.peek_is_keyword(KW_FILTER)) || !TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
    return FilterClause{nullptr, FilterWhereSpelling::Where};
  }
  consume(p);
  consume(p);
  bool where = true;
  if (where_required) {
    TRY_VOID(p.expect_keyword(KW_WHERE));
  } else {
    where = TRY(p.eat_keyword(KW_WHERE));
  }
  Expr cond = TRY(parse_expr_unrestricted(p, 0));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::CLOSE_FILTER_CLAUSE));
  return FilterClause{box_expr(p, std::move(cond)), where ? FilterWhereSpelling::Where : FilterWhereSpelling::Omitted};
}

}  // namespace

Result<void> check_variadic_arguments(Parser& p, List<FunctionArg> args, std::optional<SetQuantifier> quantifier) {
  for (uint32_t i = 0; i < args.size(); ++i) {
    if (args[i].variadic && i + 1 != args.size()) {
      return Fail(call_error(p, args[i].meta.span,
                             expect::VARIADIC_ONLY_ON_FINAL_ARGUMENT));
    }
  }
  if (quantifier) {
    for (const FunctionArg& a : args) {
      if (a.variadic) {
        return Fail(call_error(p, a.meta.span,
                               expect::NO_QUANTIFIER_WITH_VARIADIC));
      }
    }
  }
  return {};
}

Result<void> check_finished_call(Parser& p, const FunctionCall& call, bool) {
  const Span span = call.meta.span;
  if (call.within_group) {
    if (!call.order_by.empty()) {
      return Fail(
          call_error(p, span, expect::SINGLE_ORDER_BY_WITHIN_GROUP));
    }
    if (call.quantifier == SetQuantifier::Distinct) {
      return Fail(call_error(p, span, expect::NO_DISTINCT_WITHIN_GROUP));
    }
  }
  if (!call.wildcard && call.args.empty() && call_name_is_grouping(p.source(), call.name)) {
    return Fail(call_error(p, span, expect::AT_LEAST_ONE_GROUPING_ARGUMENT));
  }
  return {};
}

Result<List<OrderByExpr>> parse_call_order_by(Parser& p) {
  TRY_VOID(refuse_order_by_all(p));
  return p.g.query.order_by_clause(p);
}

Expr wrap_call(Parser& p, FunctionCall fc) {
  Span span = fc.meta.span;
  Box<FunctionCall> boxed = box<FunctionCall>(p.arena(), std::move(fc));
  return Expr{Expr::Function{boxed, Meta{span, p.next_node_id()}}};
}

namespace {

Result<OpenCall> open_call(Parser& p, ObjectName name, Span start, const CallForms& forms) {
  const bool lenient = forms.lenient_arguments;
  const uint32_t name_end = p.prev_span().end;
  OpenCall call{.name = name, .start = start, .forms = &forms};
  call.adjacent = TRY(p.bump_peeked()).start == name_end;  // the `(` the caller has seen
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_ALL)) {
    consume(p);
    call.quantifier = SetQuantifier::All;
  } else if (t.is_keyword(KW_DISTINCT)) {
    consume(p);
    call.quantifier = SetQuantifier::Distinct;
  }
  if (call.quantifier) t = TRY(p.peek());
  if (t.is_operator(OperatorKind::Star) && (!call.quantifier || forms.star_after_quantifier)) {
    if (!lenient || !TRY(peek_star_columns(p))) {
      consume(p);
      call.wildcard = true;
    }
  }
  if (!call.wildcard) {
    t = TRY(p.peek());
    bool empty = t.is_punctuation(PunctuationKind::RParen);
    if (!empty && lenient && t.is_keyword(KW_ORDER)) empty = TRY(p.peek_nth_is_keyword(1, KW_BY));
    call.has_arguments = !empty;
  }
  return call;
}

using ArgumentReader = Result<FunctionArg> (*)(Parser&);

ArgumentReader argument_reader(const CallForms& forms) {
  return forms.named_arguments ? &parse_call_argument : &parse_standard_call_argument;
}

// The rest of an opened call; `first` is its first argument when it has any.
Result<FunctionCall> finish_call(Parser& p, const OpenCall& open, std::optional<FunctionArg> first) {
  const CallForms& forms = *open.forms;
  const bool lenient = forms.lenient_arguments;
  List<FunctionArg> args;
  if (open.has_arguments) {
    ArgumentReader item = argument_reader(forms);
    ListBuilder<FunctionArg, 4> items(p.arena());
    PushArguments push;
    push.first(p, items, std::move(*first));
    const bool trailing = lenient && call_name_is(p.source(), open.name, "coalesce");
    while (TRY(p.eat_punct(PunctuationKind::Comma))) {
      if (trailing && TRY(p.peek_is_punct(PunctuationKind::RParen))) break;
      TRY_VOID(push(p, items, item));
    }
    args = items.finish();
  }
  if (forms.named_arguments) TRY_VOID(check_variadic_arguments(p, args, open.quantifier));
  List<OrderByExpr> order_by = forms.plain_order_by ? TRY(parse_order_by_list(p, false)) : TRY(parse_call_order_by(p));
  std::optional<Literal> separator;
  if (forms.separator_clause) separator = TRY(parse_separator_clause(p));
  std::optional<NullTreatment> null_treatment;
  if (lenient) null_treatment = TRY(parse_null_treatment(p));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::CLOSE_FUNCTION_CALL));
  OptList<OrderByExpr> within_group;
  if (forms.within_group) within_group = TRY(parse_within_group(p));
  std::optional<WindowFunctionTail> window_tail;
  if (forms.window_tail != nullptr) window_tail = TRY(forms.window_tail(p, open.name));
  FilterClause filter{nullptr, FilterWhereSpelling::Where};
  if (forms.filter) filter = lenient ? TRY(parse_filter_clause(p)) : TRY(parse_standard_filter_clause(p));
  OptBox<WindowSpec> over = TRY(p.g.query.over(p));
  FunctionCall call{.name = open.name,
                    .quantifier = open.quantifier,
                    .args = args,
                    .wildcard = open.wildcard,
                    .order_by = order_by,
                    .within_group = within_group,
                    .separator = separator,
                    .filter = filter.condition,
                    .filter_where = filter.spelling,
                    .over = over,
                    .null_treatment = null_treatment,
                    .window_tail = window_tail,
                    .meta = Meta{join_spans(open.start, p.prev_span()), NodeId{}}};
  if (forms.check != nullptr) TRY_VOID(forms.check(p, call, open.adjacent));
  if (forms.sqljson_constructors_take_argument && !open.wildcard && args.empty() &&
      is_sqljson_constructor_name(p.source(), open.name)) {
    return Fail(call_error(p, call.meta.span, expect::SQL_JSON_CONTEXT_ITEM_ARGUMENT_JSON));
  }
  call.meta.node_id = p.next_node_id();
  return call;
}

// A plain word and `(`: an argument that may start a chain of calls nested
// in their first arguments (a VARIADIC or named argument starts otherwise).
// A token that does not scan is left to the ordinary reading, which meets
// it where it always did.
bool at_chained_call(Parser& p) {
  Result<Token> t = p.peek();
  if (!t || t->kind != TokenKind::Word) return false;
  Result<bool> paren = p.peek_nth_is_punct(1, PunctuationKind::LParen);
  return paren && *paren;
}

FunctionArg positional_argument(Parser& p, Span begin, Expr value) {
  Span span = join_spans(begin, span_of(value));
  return FunctionArg{std::nullopt, false, ArgumentSpelling::Positional, std::move(value), Meta{span, p.next_node_id()}};
}

// One call of a chain, opened, inside the expression that it starts.
struct ChainLink {
  Span begin;            // the argument's first token
  RecursionLevel level;  // the argument expression's level
  ChainedCall opened;
};

// A chain this long is reserved room for as many links as the nesting
// allows, at once.
constexpr size_t LONG_CHAIN = 64;

// The first argument of a call, at a word and `(`. Read one native frame
// per nesting level, `f(g(h(x)))` would cost stack in proportion to its
// depth (a method chain `x.h().g().f()` renders this way), so the calls
// nested in first arguments are opened one after another by a loop and
// finished from the innermost out. Each step does what the recursive
// reading does at that point: the argument's flags and recursion level, its
// operand (the shared name-or-call routine hands the opened call over), the
// call's rest, the precedence loop after the call, the argument's id. Out of
// line: inlined, its frame made the frame of every call, which stays below
// each level of a call nested in a later argument (`f(1, f(1, ...))`), some
// 900 bytes larger.
[[gnu::noinline]] Result<FunctionArg> read_chained_argument(Parser& p) {
  OperandScope scope(p);
  // The links of a long chain take some 200 bytes a level: kept by the
  // thread for its next chain, and reserved at once for the deepest the
  // nesting allows once the chain is long, so that a deep chain's first
  // reading writes its links once, not into a block twice as large at
  // every doubling, each copied and given up (the pages of a mapping a
  // reading's first run faults in and its next finds in the heap afresh).
  PooledVector<ChainLink> links;
  std::optional<FunctionArg> arg;
  for (;;) {
    const Span begin = TRY(p.current_span());
    RecursionLevel level = TRY(p.enter_looped_level(begin));
    ChainedCall slot{.position = p.position()};
    ChainedCall* const outer = std::exchange(p.chained_call, &slot);
    Result<Primary> operand = parse_operand_primary(p);
    p.chained_call = outer;
    if (!operand) return Fail(std::move(operand).error());
    if (!slot.taken) {
      // read whole (the dialect reads this word its own way)
      Expr value = TRY(p.g.expr.parse_after_operand(p, 0, std::move(*operand)));
      arg = positional_argument(p, begin, std::move(value));
      break;
    }
    if (links.size() == links.capacity() && links.size() >= LONG_CHAIN)
      links.reserve(std::min<uint64_t>(p.recursion_limit(), MAX_NESTING) + 1);
    links.push_back(ChainLink{begin, std::move(level), slot});
    const OpenCall& inner = links.back().opened.call;
    if (!inner.has_arguments) break;
    if (!at_chained_call(p)) {
      arg = TRY(argument_reader(*inner.forms)(p));
      break;
    }
  }
  while (!links.empty()) {
    ChainLink& link = links.back();
    FunctionCall fc = TRY(finish_call(p, link.opened.call, std::move(arg)));
    Expr call = TRY(link.opened.finish(p, *link.opened.name_mark, link.opened.name_span, std::move(fc)));
    Expr value = TRY(p.g.expr.parse_after_operand(p, 0, Primary{std::move(call), 0}));
    const Span begin = link.begin;
    links.pop_back();  // the argument's level ends with its expression
    arg = positional_argument(p, begin, std::move(value));
  }
  return std::move(*arg);
}

}  // namespace

Result<FunctionCall> parse_function_call_with(Parser& p, ObjectName name, Span start, const CallForms& forms) {
  OpenCall open = TRY(open_call(p, name, start, forms));
  if (ChainedCall* chain = p.chained_call; chain != nullptr && chain->opening) [[unlikely]] {
    if (chain->name_span.start == start.start) {
      // handed over to the chain's loop, which reads the rest
      chain->opening = false;
      chain->taken = true;
      chain->call = open;
      return FunctionCall{};
    }
  }
  std::optional<FunctionArg> first;
  if (open.has_arguments) {
    first = at_chained_call(p) ? TRY(read_chained_argument(p)) : TRY(argument_reader(forms)(p));
  }
  return finish_call(p, open, std::move(first));
}

Result<FunctionCall> parse_function_call(Parser& p, ObjectName name, Span start) {
  return parse_function_call_with(p, name, start, EXTENDED_CALL);
}

Result<FunctionCall> parse_standard_function_call(Parser& p, ObjectName name, Span start) {
  return parse_function_call_with(p, name, start, STANDARD_CALL);
}

Result<FunctionArg> parse_call_argument(Parser& p) {
  Span begin = TRY(p.current_span());
  const bool variadic = TRY(p.eat_keyword(KW_VARIADIC));
  std::optional<Symbol> name;
  ArgumentSpelling syntax = ArgumentSpelling::Positional;
  Token t0 = TRY(p.peek());
  if (is_identifier_token_with(p.features().reserved_identifiers, t0.kind, t0.keyword)) {
    Token t1 = TRY(p.peek_nth(1));
    if (t1.is_operator(OperatorKind::Arrow) || t1.is_operator(OperatorKind::ColonEquals)) {
      Ident id = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
      name = id.sym;
      syntax = t1.is_operator(OperatorKind::Arrow) ? ArgumentSpelling::Arrow : ArgumentSpelling::ColonEquals;
      consume(p);
    }
  }
  Expr value = TRY(parse_expr_unrestricted(p, 0));
  Span span = join_spans(begin, span_of(value));
  return FunctionArg{name, variadic, syntax, std::move(value), Meta{span, p.next_node_id()}};
}

Result<FunctionArg> parse_standard_call_argument(Parser& p) {
  Span begin = TRY(p.current_span());
  Expr value = TRY(parse_expr_unrestricted(p, 0));
  Span span = join_spans(begin, span_of(value));
  return FunctionArg{std::nullopt, false, ArgumentSpelling::Positional, std::move(value), Meta{span, p.next_node_id()}};
}

Result<OptList<OrderByExpr>> parse_within_group(Parser& p) {
  if (!TRY(p.peek_is_keyword(KW_WITHIN)) || !TRY(p.peek_nth_is_keyword(1, KW_GROUP))) return OptList<OrderByExpr>();
  consume(p);
  consume(p);
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_AFTER_WITHIN_GROUP));
  List<OrderByExpr> items = TRY(parse_call_order_by(p));
  if (items.empty()) return Fail(p.error_expected(expect::ORDER_BY_INSIDE_WITHIN_GROUP));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) {
    return Fail(p.error_expected(expect::CLOSE_WITHIN_GROUP_CLAUSE));
  }
  return OptList<OrderByExpr>(items);
}

Result<FilterClause> parse_filter_clause(Parser& p) { return filter_clause(p, false); }
Result<FilterClause> parse_standard_filter_clause(Parser& p) { return filter_clause(p, true); }

Result<std::optional<Literal>> parse_separator_clause(Parser& p) {
  if (!TRY(p.peek_is_contextual_keyword(KW_SEPARATOR))) return std::optional<Literal>();
  consume(p);
  if (!TRY(p.peek_is_string())) return Fail(p.error_expected(expect::STRING_LITERAL_AFTER_SEPARATOR));
  Span s = TRY(p.current_span());
  Expr lit = TRY(p.g.expr.escaped_string(p, s));
  auto* l = std::get_if<Expr::Literal>(&lit.v);
  if (l == nullptr) internal_fault("a string token reads as a literal expression");
  return std::optional<Literal>(l->literal);
}

Result<std::optional<NullTreatment>> parse_null_treatment(Parser& p) {
  Token t = TRY(p.peek());
  if (!t.is_keyword(KW_IGNORE) && !t.is_keyword(KW_RESPECT)) return std::optional<NullTreatment>();
  if (!TRY(p.peek_nth_is_keyword(1, KW_NULLS))) return std::optional<NullTreatment>();
  consume(p);
  consume(p);
  return std::optional<NullTreatment>(t.is_keyword(KW_IGNORE) ? NullTreatment::IgnoreNulls
                                                              : NullTreatment::RespectNulls);
}

bool call_name_is(std::string_view source, const ObjectName& name, std::string_view word) {
  if (name.size() != 1) return false;
  const Ident& part = name.parts[0];
  if (part.quote != QuoteStyle::None) return false;
  if (part.meta.span.start > part.meta.span.end || part.meta.span.end > source.size()) return false;
  return ascii_iequals(source.substr(part.meta.span.start, part.meta.span.end - part.meta.span.start), word);
}

std::optional<WindowFunctionArity> window_function_kind(std::string_view source, const ObjectName& name) {
  if (name.size() != 1 || name.parts[0].quote != QuoteStyle::None) return std::nullopt;
  Span s = name.parts[0].meta.span;
  if (s.start > s.end || s.end > source.size() || s.end - s.start > 15) return std::nullopt;
  std::string_view text = source.substr(s.start, s.end - s.start);
  struct Row {
    std::string_view name;
    uint32_t min, max;
  };
  static constexpr Row rows[] = {
      {"row_number", 0, 0},  {"rank", 0, 0},       {"dense_rank", 0, 0}, {"percent_rank", 0, 0},
      {"cume_dist", 0, 0},   {"ntile", 1, 1},      {"first_value", 1, 1}, {"last_value", 1, 1},
      {"lead", 1, 3},        {"lag", 1, 3},        {"nth_value", 2, 2},
  };
  for (const Row& r : rows) {
    if (ascii_iequals(text, r.name)) return WindowFunctionArity{r.min, r.max};
  }
  return std::nullopt;
}

}  // namespace korvel
