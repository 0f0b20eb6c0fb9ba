// VALUES lists, ORDER BY, and the LIMIT / OFFSET / FETCH tail of a query.
#include "frontend/parser/expected/query.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/query/query.h"

namespace korvel {

namespace {

// Reads VALUES rows, sort keys and the row-limiting clause, and reduces the many spellings of the
// last to one Limit node. The dialect variants are thin wrappers that pass flags or function
// pointers to shared readers. A LIMIT count may be read more than once from the same position, so
// those readers use Trial to remember failures and keep finished readings, which saves repeated
// work in nested queries. An absent ORDER BY or LIMIT clause is a success with an empty value,
// while a clause whose first keyword has been consumed must be completed or the call fails.
Result<List<ValuesItem>> values_row(Parser& p, bool trailing_comma) {
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_VALUES_ROW));
  ListBuilder<ValuesItem, 8> items(p.arena());
  // Read unconditionally, so no row is finished without an item.
  items.push(TRY(parse_values_item(p)));
  while (TRY(p.eat_punct(PunctuationKind::Comma))) {
    // Accepts `(1, 2,)` and leaves the `)` for the check below. With the flag off, a `)` after a
    // comma goes to the item reader.
    if (trailing_comma && TRY(p.peek_is_punct(PunctuationKind::RParen))) break;
    items.push(TRY(parse_values_item(p)));
  }
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::CLOSE_VALUES_ROW));
  return items.finish();
}

Result<Values> values_list(Parser& p, bool trailing_comma) {
  Peeked kw = p.advance();
  if (!kw) return Fail(parse_error_from_lex(kw.error()));
  // Callers come here on VALUES, so the end of the input is a broken precondition; a lexer failure
  // was already turned into a parse error above.
  if (kw->is_end()) internal_fault("reached parse_values only at VALUES");
  Span start = kw->span;
  auto row = [trailing_comma](Parser& q) { return values_row(q, trailing_comma); };
  // The flag also chooses the rule for a comma between rows: the lenient form may end there unless
  // a row opener follows, the strict one always expects another row.
  Result<List<List<ValuesItem>>> rows =
      trailing_comma ? values_rows(p, row, ends_unless_row_opener) : values_rows(p, row, never_ends);
  if (!rows) return Fail(std::move(rows).error());
  return Values{false, *rows, p.finish_meta(start)};
}

// The operator text after USING: a run of Operator tokens.
Result<Symbol> parse_using_operator(Parser& p) {
  Span start = TRY(p.current_span());
  Token t = TRY(p.peek());
  if (t.kind != TokenKind::Operator) return Fail(p.error_expected(expect::OPERATOR_AFTER_USING));
  Span end = start;
  // Joins neighbouring operator tokens into one name. The text is cut from the source, from the
  // first token's start to the last one's end, so a blank between two tokens stays in the symbol.
  while (t.kind == TokenKind::Operator) {
    end = TRY(p.bump_peeked());
    t = TRY(p.peek());
  }
  return p.intern_text(p.source_slice(start.start, end.end));
}

// Called once USING is consumed. Reads a plain operator, as in `USING <`, or the form `USING
// OPERATOR(s.<)` with an optional schema.
Result<OptBox<OrderByUsing>> parse_order_by_using(Parser& p) {
  Span start = TRY(p.current_span());
  std::optional<ObjectName> schema;
  Symbol op;
  if (TRY(p.eat_keyword(KW_OPERATOR))) {
    if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_AFTER_OPERATOR));
    ListBuilder<Ident, 4> parts(p.arena());
    for (;;) {
      Token t = TRY(p.peek());
      // A part is taken only if a dot follows it. For `a.b.<` the loop takes a and b with their
      // dots and stops at `<`, which leaves the schema a.b and the operator `<`.
      if (!is_identifier_token(p, t) || !TRY(p.peek_nth_is_punct(1, PunctuationKind::Dot))) break;
      parts.push(TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER)));
      TRY(p.bump_peeked());
    }
    // `OPERATOR(<)` gives no parts, and the schema stays absent rather than becoming an empty
    // name.
    if (!parts.empty()) schema = ObjectName{NameParts::from(parts)};
    op = TRY(parse_using_operator(p));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_OPERATOR));
  } else {
    op = TRY(parse_using_operator(p));
  }
  return OptBox<OrderByUsing>(box<OrderByUsing>(p.arena(), OrderByUsing{std::move(schema), op, p.finish_meta(start)}));
}

Result<OrderByExpr> order_by_expr(Parser& p, bool star_keys, bool using_allowed) {
  Span start = TRY(p.current_span());
  // The reader for star keys needs both flags, so `star_keys` has no effect where USING is not
  // allowed.
  Expr key = star_keys && using_allowed ? TRY(parse_columns_expr(p)) : TRY(parse_unrestricted_expr(p));
  OrderByExpr item{};
  item.expr = std::move(key);
  // USING takes the place of ASC or DESC: after it no direction is read and `asc` stays unset.
  // NULLS FIRST or LAST may follow either form.
  if (using_allowed && TRY(p.eat_keyword(KW_USING))) {
    item.using_ = TRY(parse_order_by_using(p));
  } else {
    item.asc = TRY(parse_sort_direction(p));
  }
  item.nulls_first = TRY(parse_nulls_order(p));
  item.meta = p.finish_meta(start);
  return item;
}

// ORDER BY ALL seen by a three-token look-ahead (nothing consumed).
Result<bool> peek_order_by_all(Parser& p) {
  Token a = TRY(p.peek());
  if (!a.is_keyword(KW_ORDER)) return false;
  Token b = TRY(p.peek_nth(1));
  if (!b.is_keyword(KW_BY)) return false;
  Token c = TRY(p.peek_nth(2));
  // Only the keyword counts; a quoted "all" is an ordinary sort key.
  return c.is_keyword(KW_ALL);
}

// Builds the expression that stands for ALL as a sort key, with the span of that word. The name,
// inner expression and wildcard options are all left empty.
Expr columns_all(Parser& p, Span all) {
  return Expr{Expr::Columns{OptBox<ObjectName>{},
                            box<ColumnsSelection>(p.arena(), OptBox<Expr>{}, OptBox<WildcardOptions>{},
                                                  ColumnsExprKind::Columns),
                            Meta{all, p.next_node_id()}}};
}

// The count after LIMIT as a whole expression, unless an abandoned LIMIT ...
// BY attempt kept its reading here (query/query.cpp).
Result<Expr> limit_count_expr(Parser& p) {
  if (Trial count(p, TrialKind::LimitBy, Trial::kept); std::optional<Expr> kept = count.take_kept()) {
    return *std::move(kept);
  }
  return parse_unrestricted_expr(p);
}

// LIMIT count: the whole expression, or (on failure) the operand before a
// trailing `%`.
struct LimitCount {
  Expr count;
  // Set here only for the `%` sign. The caller may add the Keyword spelling afterwards if the word
  // PERCENT follows.
  std::optional<LimitSpelling> percent;
};

// The whole expression's failure is remembered: the operand reread below,
// and the rereadings of enclosing counts, meet the LIMIT counts nested in it
// again, and each would read its whole expression again.
Result<LimitCount> parse_limit_count_lenient(Parser& p) {
  // Marks the count's first token, so that a failed reading can go back to it.
  LookAhead after_limit(p);
  // This error is reported if the second reading does not end in `%` either, so the message
  // describes the whole expression.
  std::optional<ParseError> whole_failed;
  // If this count has failed here before, its whole expression is not read again; nothing was
  // consumed, so no step back is needed.
  if (Trial trial(p, TrialKind::LimitCount); trial.met_before()) {
    whole_failed = trial.failure();
  } else {
    Result<Expr> first = limit_count_expr(p);
    // `10 % 3` succeeds here as one expression. `10 %` with no right operand fails and is read a
    // second time below.
    if (first) return LimitCount{std::move(*first), std::nullopt};
    // Without this step the second reading would start wherever the failed one stopped.
    after_limit.back();
    trial.remember(first.error());
    whole_failed = std::move(first).error();
  }
  // Kept: the reread of an enclosing count meets this count again, and its
  // whole expression fails again at once (remembered above).
  Result<Expr> operand =
      Trial::keep_success(p, TrialKind::LimitCount, [&] { return p.g.expr.parse(p, power::MULTIPLY_RIGHT); });
  // The binding power used above stops the operand in front of a `%`: for `10 %` it yields 10, and
  // the sign is eaten here. An operand without a following `%` is discarded and the first error
  // returned.
  if (operand && TRY(p.eat_op(OperatorKind::Percent))) return LimitCount{std::move(*operand), LimitSpelling::Symbol};
  return Fail(std::move(*whole_failed));
}

// Decides whether the word PERCENT may follow a count: `LIMIT 10 PERCENT` qualifies. A column or a
// sum is no literal, and the word after it is left unread.
bool is_numeric_literal(const Expr& e) {
  const auto* lit = std::get_if<Expr::Literal>(&e.v);
  if (lit == nullptr) return false;
  const auto& k = lit->literal.kind.v;
  return std::holds_alternative<LiteralKind::Integer>(k) || std::holds_alternative<LiteralKind::Float>(k) ||
         std::holds_alternative<LiteralKind::Decimal>(k);
}

// Call this after the clause's last token is consumed, because finish_meta closes the span that
// began at `start`. Callers without a FETCH part leave the spelling at its default.
Limit finish_limit_clause(Parser& p, Span start, std::optional<Expr> limit, std::optional<Expr> offset,
                          LimitSyntax syntax, std::optional<bool> with_ties, std::optional<LimitSpelling> percent,
                          FetchSpelling spelling = FetchSpelling::FirstRows) {
  return Limit{std::move(limit), std::move(offset), syntax, with_ties, percent, spelling, p.finish_meta(start)};
}

// OFFSET o [ROW | ROWS] [FETCH ... | LIMIT c]: after OFFSET was consumed.
Result<Limit> offset_first(Parser& p, Span start) {
  Expr offset = TRY(parse_unrestricted_expr(p));
  RowOrRows rows = TRY(p.eat_row_or_rows());
  // ROW or ROWS decides the syntax: `OFFSET 5 LIMIT 10` is recorded as LimitOffset with limit 10
  // and offset 5, while `OFFSET 5 ROWS` is FetchFirst even with no FETCH behind it.
  if (rows == RowOrRows::Neither) {
    if (TRY(p.eat_keyword(KW_LIMIT))) {
      Expr count = TRY(parse_unrestricted_expr(p));
      return finish_limit_clause(p, start, std::move(count), std::move(offset), LimitSyntax::LimitOffset,
                                 std::nullopt, std::nullopt);
    }
    return finish_limit_clause(p, start, std::nullopt, std::move(offset), LimitSyntax::LimitOffset, std::nullopt,
                               std::nullopt);
  }
  // FETCH is looked for only once ROW or ROWS has been read; the branch above knows only LIMIT.
  if (TRY(p.peek_is_keyword(KW_FETCH))) {
    FetchClause f = TRY(parse_fetch_clause(p));
    return finish_limit_clause(p, start, std::move(f.count), std::move(offset), LimitSyntax::FetchFirst,
                               f.with_ties, std::nullopt, f.spelling);
  }
  return finish_limit_clause(p, start, std::nullopt, std::move(offset), LimitSyntax::FetchFirst, std::nullopt,
                             std::nullopt);
}

// Precondition: FETCH is still the next token, since parse_fetch_clause consumes it itself. The
// offset is left absent.
Result<Limit> fetch_only(Parser& p, Span start) {
  FetchClause f = TRY(parse_fetch_clause(p));
  return finish_limit_clause(p, start, std::move(f.count), std::nullopt, LimitSyntax::FetchFirst, f.with_ties,
                             std::nullopt, f.spelling);
}

Result<std::optional<Limit>> limit_fetch_lenient(Parser& p, bool comma_form) {
  Token t = TRY(p.peek());
  // At the end of the input an empty span at the source's length is used as the start.
  Span start = t.is_end() ? Span{p.source_len(), p.source_len()} : t.span;
  if (t.is_keyword(KW_LIMIT)) {
    TRY(p.bump_peeked());
    LimitCount c = TRY(parse_limit_count_lenient(p));
    // The word is tried only if no `%` was read, so a count carries at most one percent spelling.
    if (!c.percent && is_numeric_literal(c.count) && TRY(p.eat_keyword(KW_PERCENT))) c.percent = LimitSpelling::Keyword;
    // With a comma the first number is the offset: `LIMIT 5, 10` stores offset 5 and limit 10. A
    // percent count rules this form out, and the comma is left unread.
    if (comma_form && !c.percent && TRY(p.eat_punct(PunctuationKind::Comma))) {
      Expr second = TRY(parse_unrestricted_expr(p));
      return finish_limit_clause(p, start, std::move(second), std::move(c.count), LimitSyntax::CommaOffset,
                                 std::nullopt, std::nullopt);
    }
    std::optional<Expr> offset;
    if (TRY(p.eat_keyword(KW_OFFSET))) offset = TRY(parse_unrestricted_expr(p));
    return finish_limit_clause(p, start, std::move(c.count), std::move(offset), LimitSyntax::LimitOffset,
                               std::nullopt, c.percent);
  }
  if (t.is_keyword(KW_OFFSET)) {
    TRY(p.bump_peeked());
    return TRY(offset_first(p, start));
  }
  if (t.is_keyword(KW_FETCH)) return TRY(fetch_only(p, start));
  // No clause keyword was seen and nothing was consumed.
  return std::optional<Limit>{};
}

// A dialect's LIMIT / OFFSET / FETCH reader with its failures remembered
// by position (see parse_limit_fetch).
Result<std::optional<Limit>> remembered_limit_fetch(Parser& p, Result<std::optional<Limit>> (*read)(Parser&)) {
  return Trial::remember_failure<std::optional<Limit>>(p, TrialKind::LimitFetch, [&] { return read(p); });
}

}  // namespace

// ---- LIMIT count [OFFSET offset] | LIMIT offset, count ------------------------------

Result<std::optional<Limit>> parse_limit_offset_or_comma(Parser& p, Result<Expr> (*value)(Parser&)) {
  Span start = TRY(p.current_span());
  // Only LIMIT opens this form; a query tail that starts with OFFSET or FETCH gives an empty
  // result and stays unread.
  if (!TRY(p.eat_keyword(KW_LIMIT))) return std::optional<Limit>{};
  Expr first = TRY(value(p));
  std::optional<Expr> limit;
  std::optional<Expr> offset;
  LimitSyntax syntax = LimitSyntax::LimitOffset;
  // The role of the first value is known only now. `LIMIT 5, 10` makes 5 the offset and 10 the
  // limit; `LIMIT 10 OFFSET 5` gives the same two values under the other syntax. After the comma
  // form no OFFSET is tried.
  if (TRY(p.eat_punct(PunctuationKind::Comma))) {
    limit = TRY(value(p));
    offset = std::move(first);
    syntax = LimitSyntax::CommaOffset;
  } else {
    limit = std::move(first);
    if (TRY(p.eat_keyword(KW_OFFSET))) offset = TRY(value(p));
  }
  return std::optional<Limit>(Limit{std::move(limit), std::move(offset), syntax, std::nullopt, std::nullopt,
                                    FetchSpelling::FirstRows, p.finish_meta(start)});
}

// ---- VALUES ----------------------------------------------------------------------

Result<Values> parse_values_lenient(Parser& p) { return values_list(p, true); }
Result<Values> parse_values_standard(Parser& p) { return values_list(p, false); }

Result<ValuesItem> parse_values_item(Parser& p) {
  // DEFAULT is tested before the expression reader gets to see the word.
  if (TRY(p.peek_is_contextual_keyword(KW_DEFAULT))) {
    Span span = TRY(p.bump_peeked());
    // The value takes its node id before the item that wraps it; both share the keyword's span.
    NodeId value_id = p.next_node_id();
    return ValuesItem{ValuesItem::Default{DefaultValue{Meta{span, value_id}}, Meta{span, p.next_node_id()}}};
  }
  Expr e = TRY(parse_unrestricted_expr(p));
  // Read before the expression is moved into the item.
  Span span = span_of(e);
  return ValuesItem{ValuesItem::Expr{std::move(e), Meta{span, p.next_node_id()}}};
}

// ---- ORDER BY ----------------------------------------------------------------------

Result<List<OrderByExpr>> parse_order_by_list(Parser& p, bool star_keys) {
  // Without ORDER the list is empty and nothing is consumed; after ORDER the word BY is required.
  if (!TRY(p.eat_keyword(KW_ORDER))) return List<OrderByExpr>{};
  TRY_VOID(p.expect_keyword(KW_BY));
  // Each key goes through the grammar hook, so the dialect decides whether USING is accepted.
  return comma_list(p, [star_keys](Parser& q) { return q.g.query.order_by_expr(q, star_keys); }, PushElementsInCalls{});
}

Result<OrderByExpr> parse_order_by_expr_lenient(Parser& p, bool star_keys) { return order_by_expr(p, star_keys, true); }
Result<OrderByExpr> parse_order_by_expr_plain(Parser& p, bool star_keys) { return order_by_expr(p, star_keys, false); }

// The empty value means that no direction was written, which keeps `a` and `a ASC` apart in the
// tree.
Result<std::optional<bool>> parse_sort_direction(Parser& p) {
  if (TRY(p.eat_keyword(KW_ASC))) return std::optional<bool>(true);
  if (TRY(p.eat_keyword(KW_DESC))) return std::optional<bool>(false);
  return std::optional<bool>{};
}

// NULLS commits the reader: FIRST gives true, LAST gives false, and anything else is an error.
Result<std::optional<bool>> parse_nulls_order(Parser& p) {
  if (!TRY(p.eat_keyword(KW_NULLS))) return std::optional<bool>{};
  if (TRY(p.eat_keyword(KW_FIRST))) return std::optional<bool>(true);
  if (TRY(p.eat_keyword(KW_LAST))) return std::optional<bool>(false);
  return Fail(p.error_expected(expect::FIRST_OR_LAST));
}

Result<QueryOrderBy> parse_query_order_by(Parser& p) {
  // Tested before the general list, which would take ALL as the start of a sort key. The
  // look-ahead has confirmed ORDER, BY and ALL, so three unchecked bumps follow, and the third
  // supplies the span.
  if (TRY(peek_order_by_all(p))) {
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    Span all = TRY(p.bump_peeked());
    OrderByAll node{};
    node.asc = TRY(parse_sort_direction(p));
    node.nulls_first = TRY(parse_nulls_order(p));
    node.meta = p.finish_meta(all);
    // At most one of the two parts is filled: the ALL node here, the list below. Without an ORDER
    // BY both are empty.
    return QueryOrderBy{List<OrderByExpr>{}, OptBox<OrderByAll>(box<OrderByAll>(p.arena(), node))};
  }
  return QueryOrderBy{TRY(parse_order_by_list(p, true)), OptBox<OrderByAll>{}};
}

// The variant for callers that want a plain list: ORDER BY ALL becomes a single key whose
// expression comes from columns_all, with direction and null order stored on that key.
Result<List<OrderByExpr>> parse_order_by_clause(Parser& p) {
  if (TRY(peek_order_by_all(p))) {
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    Span all = TRY(p.bump_peeked());
    OrderByExpr item{};
    item.expr = columns_all(p, all);
    item.asc = TRY(parse_sort_direction(p));
    item.nulls_first = TRY(parse_nulls_order(p));
    item.meta = p.finish_meta(all);
    // `item` is a local, so the one-element list is copied into the arena.
    return copy_list(p.arena(), &item, 1);
  }
  return parse_order_by_list(p, true);
}

Result<List<OrderByExpr>> parse_order_by_list_with_star_keys(Parser& p) { return parse_order_by_list(p, true); }

// ---- LIMIT / OFFSET / FETCH -----------------------------------------------------------

// A failure is remembered by position: a LIMIT clause inside an abandoned
// LIMIT ... BY attempt is met again by the enclosing query's second reading,
// and a failing clause fails the same way every time.
Result<std::optional<Limit>> parse_limit_fetch(Parser& p) {
  return remembered_limit_fetch(p, [](Parser& q) { return limit_fetch_lenient(q, true); });
}

// Adds the remembered failures to parse_limit_fetch_standard, which keeps none for the clause
// itself.
Result<std::optional<Limit>> parse_limit_fetch_standard_remembered(Parser& p) {
  return remembered_limit_fetch(p, &parse_limit_fetch_standard);
}

// In this form a comma after the count is left for the caller.
Result<std::optional<Limit>> parse_limit_fetch_without_comma(Parser& p) {
  return remembered_limit_fetch(p, [](Parser& q) { return limit_fetch_lenient(q, false); });
}

Result<std::optional<Limit>> parse_limit_fetch_standard(Parser& p) {
  Token t = TRY(p.peek());
  Span start = t.is_end() ? Span{p.source_len(), p.source_len()} : t.span;
  if (t.is_keyword(KW_LIMIT)) {
    TRY(p.bump_peeked());
    // The count may come from a kept reading, as in the lenient form, but there is no second try
    // for `%`, and neither PERCENT nor a comma is looked for.
    Expr count = TRY(limit_count_expr(p));
    std::optional<Expr> offset;
    if (TRY(p.eat_keyword(KW_OFFSET))) offset = TRY(parse_unrestricted_expr(p));
    return finish_limit_clause(p, start, std::move(count), std::move(offset), LimitSyntax::LimitOffset,
                               std::nullopt, std::nullopt);
  }
  if (t.is_keyword(KW_OFFSET)) {
    TRY(p.bump_peeked());
    return TRY(offset_first(p, start));
  }
  if (t.is_keyword(KW_FETCH)) return TRY(fetch_only(p, start));
  return std::optional<Limit>{};
}

Result<FetchClause> parse_fetch_clause(Parser& p) {
  TRY_VOID(p.expect_keyword(KW_FETCH));
  // Remembers which word was written; it affects nothing but the spelling recorded below.
  bool first;
  if (TRY(p.eat_keyword(KW_FIRST))) {
    first = true;
  } else if (TRY(p.eat_keyword(KW_NEXT))) {
    first = false;
  } else {
    return Fail(p.error_expected(expect::FIRST_OR_NEXT));
  }
  FetchClause f{};
  Token t = TRY(p.peek());
  // The count is optional: in `FETCH FIRST ROW ONLY` the token after FIRST is ROW, and `count`
  // stays unset.
  if (!t.is_keyword(KW_ROW) && !t.is_keyword(KW_ROWS)) f.count = TRY(parse_unrestricted_expr(p));
  RowOrRows rows = TRY(p.eat_row_or_rows());
  if (rows == RowOrRows::Neither) return Fail(p.error_expected(expect::ROW_OR_ROWS));
  // Both words go into one value, so `NEXT 5 ROWS` is recorded as NextRows and `FIRST ROW` as
  // FirstRow.
  if (rows == RowOrRows::Row) {
    f.spelling = first ? FetchSpelling::FirstRow : FetchSpelling::NextRow;
  } else {
    f.spelling = first ? FetchSpelling::FirstRows : FetchSpelling::NextRows;
  }
  // An ending is required, so a finished FETCH clause has stated its choice on ties: ONLY gives
  // false and WITH TIES gives true.
  if (TRY(p.eat_keyword(KW_ONLY))) {
    f.with_ties = false;
  } else if (TRY(p.eat_keyword(KW_WITH))) {
    TRY_VOID(p.expect_keyword(KW_TIES));
    f.with_ties = true;
  } else {
    return Fail(p.error_expected(expect::ONLY_OR_WITH_TIES));
  }
  return f;
}

}  // namespace korvel
