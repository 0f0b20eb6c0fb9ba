// PIVOT and UNPIVOT: the suffixes after a table factor and the statement /
// query-operand forms (`PIVOT relation ON ... USING ...`).
#include "frontend/parser/expected/from.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/from/from.h"
#include "frontend/parser/from/pivot_statement.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/query/query.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// Builds Pivot and Unpivot nodes from two kinds of syntax: a suffix that wraps an already parsed
// table factor, and a statement that reads its own relation first. Both share the readers for
// aliased expressions, GROUP BY and unpivot columns, and mark their origin in the placement field.
// The exported functions are thin wrappers that fix the flags or the LIMIT routine of a common
// implementation, so a change to the grammar belongs in that implementation. Clauses are read
// strictly in order from the shared Parser, and child nodes are boxed in its arena.
struct PivotAlias {
  std::optional<Ident> alias;
  AliasSpelling spelling;
};

Result<PivotAlias> parse_pivot_alias(Parser& p) {
  if (TRY(p.eat_keyword(KW_AS))) {
    Token t = TRY(p.peek());
    // After AS a string literal may serve as the name. If eat_string_name yields none, the
    // identifier reader below gets its turn.
    if (t.kind == TokenKind::String) {
      std::optional<Ident> s = TRY(eat_string_name(p));
      if (s) return PivotAlias{s, AliasSpelling::As};
    }
    Ident name = TRY(parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS));
    return PivotAlias{name, AliasSpelling::As};
  }
  // Without AS the name must pass the bare label test, and it is read under the reserved column
  // alias set, not the table alias set used after AS.
  if (TRY(p.peek_is_bare_label())) {
    Ident name = TRY(parse_identifier(p, p.features().reserved_column_aliases, expect::ALIAS));
    return PivotAlias{name, AliasSpelling::Bare};
  }
  // With no alias the spelling is only a filler, so test `alias` before reading it.
  return PivotAlias{std::nullopt, AliasSpelling::As};
}

// Reads an expression with an optional alias, such as `sum(x) AS s`. It serves for the aggregates
// as well as for the values of an IN list.
Result<PivotExpr> parse_pivot_expr(Parser& p) {
  Span start = TRY(p.current_span());
  Expr e = TRY(parse_unrestricted_expr(p));
  PivotAlias a = TRY(parse_pivot_alias(p));
  return PivotExpr{e, a.alias, a.spelling, p.finish_meta(start)};
}

// Called with the `(` already consumed, and leaves the `)` to the caller. Null means that neither
// ANY nor a query starts here and nothing was consumed, so the caller goes on to read plain
// values.
Result<OptBox<PivotValueSource>> parse_pivot_value_source(Parser& p) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_keyword(KW_ANY))) {
    List<OrderByExpr> order_by = TRY(parse_order_by_list(p, false));
    return OptBox<PivotValueSource>(
        box<PivotValueSource>(p.arena(), PivotValueSource{PivotValueSource::Any{order_by, p.finish_meta(start)}}));
  }
  Token t = TRY(p.peek());
  // SELECT and WITH are only peeked, because the query parser has to see them itself.
  if (t.is_keyword(KW_SELECT) || t.is_keyword(KW_WITH)) {
    Query q = TRY(p.g.query.parse(p));
    return OptBox<PivotValueSource>(box<PivotValueSource>(
        p.arena(), PivotValueSource{PivotValueSource::Subquery{box<Query>(p.arena(), q), p.finish_meta(start)}}));
  }
  return OptBox<PivotValueSource>();
}

// One column of the suffix's FOR list: `col IN (...)`, `(a, b) IN (...)`, `col IN name`;
// with `sources`, also `col IN (ANY ...)` and `col IN (query)`.
Result<PivotColumn> pivot_lists(Parser& p, bool sources) {
  Span start = TRY(p.current_span());
  Expr expr;
  // A parenthesized list becomes a Row even when it holds one column, while a name without
  // parentheses stays a Column expression.
  if (TRY(p.eat_punct(PunctuationKind::LParen))) {
    List<Expr> fields = TRY(comma_list(p, parse_column_name_expr));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PIVOT_COLUMN_LIST));
    Span span = join_spans(start, p.prev_span());
    // The row's id is drawn before the id of its fields, and both nodes share the span from `(` to
    // `)`. Swapping the two calls would swap the numbering.
    NodeId row_id = p.next_node_id();
    NodeId fields_id = p.next_node_id();
    expr = Expr{Expr::Row{box<RowExpr>(p.arena(), fields, false, Meta{span, fields_id}), Meta{span, row_id}}};
  } else {
    expr = TRY(parse_column_name_expr(p));
  }
  TRY_VOID(p.expect_keyword(KW_IN));
  List<PivotExpr> values;
  std::optional<Ident> enum_source;
  OptBox<PivotValueSource> value_source;
  // At most one of `enum_source`, `value_source` and `values` is filled: a name without
  // parentheses gives the first, ANY or a query the second, a plain list the third.
  if (!TRY(p.peek_is_punct(PunctuationKind::LParen))) {
    enum_source = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  } else {
    TRY(p.bump_peeked());
    // When `sources` is false this step is skipped, so the content of the parentheses goes
    // straight to the expression list.
    if (sources) value_source = TRY(parse_pivot_value_source(p));
    if (value_source) {
      TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PIVOT_IN_SOURCE));
    } else {
      values = TRY(comma_list(p, parse_pivot_expr));
      TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PIVOT_IN_LIST));
    }
  }
  return PivotColumn{expr, values, enum_source, value_source, p.finish_meta(start)};
}

// Null means the clause is absent. After DEFAULT the rest of `DEFAULT ON NULL (expr)` is
// mandatory.
Result<OptBox<Expr>> parse_pivot_default_on_null(Parser& p) {
  if (!TRY(p.eat_keyword(KW_DEFAULT))) return OptBox<Expr>();
  TRY_VOID(p.expect_keyword(KW_ON));
  TRY_VOID(p.expect_keyword(KW_NULL));
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_DEFAULT_ON_NULL));
  Expr e = TRY(parse_unrestricted_expr(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_DEFAULT_ON_NULL));
  return OptBox<Expr>(box<Expr>(p.arena(), e));
}

// Shared by the suffix and the statement form; an empty list means there was no GROUP BY.
Result<List<Expr>> parse_pivot_group_by(Parser& p) {
  if (!TRY(p.eat_keyword(KW_GROUP))) return List<Expr>{};
  TRY_VOID(p.expect_keyword(KW_BY));
  return comma_list(p, parse_unrestricted_expr);
}

Result<UnpivotColumn> parse_unpivot_column(Parser& p) {
  Span start = TRY(p.current_span());
  Expr e = TRY(p.g.from.unpivot_item_expr(p));
  List<Expr> columns;
  const auto* row = std::get_if<Expr::Row>(&e.v);
  // `(a, b) AS x` yields one entry with two columns, and `a AS x` one entry with one column. An
  // explicit row is not taken apart and counts as a single expression.
  if (row != nullptr && !row->row->explicit_) {
    // A bare parenthesized list names several columns; its row nodes are dropped.
    columns = row->row->fields;
  } else {
    columns = copy_list(p.arena(), &e, 1);
  }
  PivotAlias a = TRY(parse_pivot_alias(p));
  return UnpivotColumn{columns, a.alias, a.spelling, p.finish_meta(start)};
}

}  // namespace

// Accepts only a possibly qualified name, not a general expression, so reading ends before IN.
Result<Expr> parse_column_name_expr(Parser& p) {
  Span start = TRY(p.current_span());
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return Expr{Expr::Column{name, p.finish_meta(start)}};
}

namespace {

// The PIVOT suffix; with `several_columns` the FOR clauses repeat until `)`,
// GROUP or DEFAULT, otherwise exactly one is read. `core`: DEFAULT ON NULL and
// the ANY / query sources of an IN list.
Result<TableFactor> pivot_suffix(Parser& p, Span start, TableFactor source, bool several_columns, bool core) {
  TRY_VOID(p.expect_keyword(KW_PIVOT));
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_PIVOT));
  List<PivotExpr> aggregates = TRY(comma_list(p, parse_pivot_expr));
  // FOR is read once. Further columns follow directly, with neither a comma nor another FOR, as in
  // `FOR y IN (1, 2) m IN (3)`.
  TRY_VOID(p.expect_keyword(KW_FOR));
  ListBuilder<PivotColumn, 2> columns(p.arena());
  columns.push(TRY(pivot_lists(p, core)));
  while (several_columns) {
    Token t = TRY(p.peek());
    // These tokens are what may follow the last column. They are only peeked here, since the steps
    // below consume them.
    if (t.is_punctuation(PunctuationKind::RParen) || t.is_keyword(KW_GROUP) || t.is_keyword(KW_DEFAULT)) break;
    columns.push(TRY(pivot_lists(p, core)));
  }
  List<PivotColumn> pivot_on = columns.finish();
  List<Expr> group_by = TRY(parse_pivot_group_by(p));
  OptBox<Expr> default_on_null;
  // Without `core` a DEFAULT still ends the column loop but is not read, so the `)` check then
  // fails on it.
  if (core) default_on_null = TRY(parse_pivot_default_on_null(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PIVOT));
  // The Pivot node is finished before the alias is read, so it ends at the `)`; the enclosing
  // table factor is finished afterwards and takes in the alias.
  Box<Pivot> pivot = box<Pivot>(p.arena(), box<TableFactor>(p.arena(), source), aggregates, pivot_on, group_by,
                                std::nullopt, List<OrderByExpr>{}, nullptr, nullptr, default_on_null,
                                PivotPlacement::TableFactor, p.finish_meta(start));
  OptBox<TableAlias> alias = TRY(p.g.from.table_alias(p));
  return TableFactor{TableFactor::Pivot{pivot, alias, p.finish_meta(start)}};
}

}  // namespace

// The three variants differ in flags only: this one allows several columns and the ANY, query and
// DEFAULT forms, the next limits the columns to one, and the last allows several columns but plain
// IN sources only.
Result<TableFactor> parse_pivot_suffix(Parser& p, Span start, TableFactor source) {
  return pivot_suffix(p, start, std::move(source), true, true);
}

Result<TableFactor> parse_pivot_suffix_one_column(Parser& p, Span start, TableFactor source) {
  return pivot_suffix(p, start, std::move(source), false, true);
}

Result<TableFactor> parse_pivot_suffix_of_values(Parser& p, Span start, TableFactor source) {
  return pivot_suffix(p, start, std::move(source), true, false);
}

Result<TableFactor> parse_unpivot_suffix(Parser& p, Span start, TableFactor source) {
  TRY_VOID(p.expect_keyword(KW_UNPIVOT));
  // Stays unset when neither INCLUDE NULLS nor EXCLUDE NULLS is written, so the node can tell an
  // omitted choice from an explicit one.
  std::optional<UnpivotNulls> nulls;
  if (TRY(p.eat_keyword(KW_INCLUDE))) {
    TRY_VOID(p.expect_keyword(KW_NULLS));
    nulls = UnpivotNulls::IncludeNulls;
  } else if (TRY(p.eat_keyword(KW_EXCLUDE))) {
    TRY_VOID(p.expect_keyword(KW_NULLS));
    nulls = UnpivotNulls::ExcludeNulls;
  }
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_UNPIVOT));
  List<Ident> value;
  // Either one value name or a parenthesized list, as in `UNPIVOT ((v1, v2) FOR n IN (...))`. Both
  // end up as a list.
  if (TRY(p.eat_punct(PunctuationKind::LParen))) {
    value = TRY(comma_list(p, identifier));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_VALUE_NAME_LIST));
  } else {
    Ident one = TRY(identifier(p));
    value = copy_list(p.arena(), &one, 1);
  }
  TRY_VOID(p.expect_keyword(KW_FOR));
  Ident name_ident = TRY(identifier(p));
  // Exactly one name is accepted after FOR; it is wrapped in a list because the node stores names
  // that way.
  List<Ident> name = copy_list(p.arena(), &name_ident, 1);
  TRY_VOID(p.expect_keyword(KW_IN));
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_IN));
  List<UnpivotColumn> columns = TRY(comma_list(p, parse_unpivot_column));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_UNPIVOT_COLUMN_LIST));
  // Two parentheses close in a row: the previous step took the one of the IN list, this one ends
  // UNPIVOT itself.
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_UNPIVOT));
  Box<Unpivot> unpivot = box<Unpivot>(p.arena(), box<TableFactor>(p.arena(), source), value, name, columns, nulls,
                                      std::nullopt, List<OrderByExpr>{}, nullptr, nullptr,
                                      UnpivotPlacement::TableFactor, p.finish_meta(start));
  OptBox<TableAlias> alias = TRY(p.g.from.table_alias(p));
  return TableFactor{TableFactor::Unpivot{unpivot, alias, p.finish_meta(start)}};
}

namespace {

// The statement forms read their LIMIT tail with the dialect's routine.
using LimitFetchFn = Result<std::optional<Limit>> (*)(Parser&);

// ON, USING and GROUP BY are each optional, but their order is fixed. `with` was read by the
// caller and is only stored here. The ORDER BY and LIMIT tail becomes part of the Pivot node.
Result<Pivot> pivot_body(Parser& p, Span start, std::optional<With> with, LimitFetchFn limit_fetch) {
  TRY_VOID(p.expect_keyword(KW_PIVOT));
  TableFactor source = TRY(p.g.from.relation(p));
  List<PivotColumn> pivot_on;
  if (TRY(p.eat_keyword(KW_ON))) pivot_on = TRY(comma_list(p, parse_pivot_column));
  List<PivotExpr> aggregates;
  if (TRY(p.eat_keyword(KW_USING))) aggregates = TRY(comma_list(p, parse_pivot_expr));
  List<Expr> group_by = TRY(parse_pivot_group_by(p));
  QueryOrderBy order = TRY(parse_query_order_by(p));
  std::optional<Limit> limit = TRY(limit_fetch(p));
  OptBox<Limit> limit_box;
  if (limit) limit_box = box<Limit>(p.arena(), *limit);
  return Pivot{box<TableFactor>(p.arena(), source), aggregates, pivot_on, group_by, with, order.order_by, order.all,
               limit_box, nullptr, PivotPlacement::Statement, p.finish_meta(start)};
}

Result<Unpivot> unpivot_body(Parser& p, Span start, std::optional<With> with, LimitFetchFn limit_fetch) {
  TRY_VOID(p.expect_keyword(KW_UNPIVOT));
  TableFactor source = TRY(p.g.from.relation(p));
  // ON is required here, unlike in pivot_body, where it may be left out.
  TRY_VOID(p.expect_keyword(KW_ON));
  List<UnpivotColumn> columns = TRY(comma_list(p, parse_unpivot_column));
  List<Ident> name;
  List<Ident> value;
  // Without INTO both lists stay empty. `INTO NAME n VALUE v1, v2` gives one name and two values.
  if (TRY(p.eat_keyword(KW_INTO))) {
    TRY_VOID(p.expect_keyword(KW_NAME));
    Ident n = TRY(identifier(p));
    name = copy_list(p.arena(), &n, 1);
    // VALUE and VALUES are both accepted. VALUE is tried first, so when neither is present the
    // error comes from the check for VALUES.
    if (!TRY(p.eat_keyword(KW_VALUE))) TRY_VOID(p.expect_keyword(KW_VALUES));
    value = TRY(comma_list(p, identifier));
  }
  QueryOrderBy order = TRY(parse_query_order_by(p));
  std::optional<Limit> limit = TRY(limit_fetch(p));
  OptBox<Limit> limit_box;
  if (limit) limit_box = box<Limit>(p.arena(), *limit);
  return Unpivot{box<TableFactor>(p.arena(), source), value, name, columns, std::nullopt, with, order.order_by,
                 order.all, limit_box, UnpivotPlacement::Statement, p.finish_meta(start)};
}

// Wraps the body in a statement node; both start at the same `start`, and the body is finished
// first.
Result<Statement> pivot_statement(Parser& p, Span start, std::optional<With> with, LimitFetchFn limit_fetch) {
  Pivot body = TRY(pivot_body(p, start, std::move(with), limit_fetch));
  return Statement{Statement::Pivot{box<Pivot>(p.arena(), body), p.finish_meta(start)}};
}

Result<Statement> unpivot_statement(Parser& p, Span start, std::optional<With> with, LimitFetchFn limit_fetch) {
  Unpivot body = TRY(unpivot_body(p, start, std::move(with), limit_fetch));
  return Statement{Statement::Unpivot{box<Unpivot>(p.arena(), body), p.finish_meta(start)}};
}

}  // namespace

// Returns the bare node without a Statement around it, for callers that place the pivot inside
// something else.
Result<Pivot> parse_pivot_body(Parser& p, Span start, std::optional<With> with) {
  return pivot_body(p, start, std::move(with), parse_limit_fetch);
}

Result<Unpivot> parse_unpivot_body(Parser& p, Span start, std::optional<With> with) {
  return unpivot_body(p, start, std::move(with), parse_limit_fetch);
}

Result<Statement> parse_pivot_statement(Parser& p, Span start, std::optional<With> with) {
  return pivot_statement(p, start, std::move(with), parse_limit_fetch);
}

Result<Statement> parse_unpivot_statement(Parser& p, Span start, std::optional<With> with) {
  return unpivot_statement(p, start, std::move(with), parse_limit_fetch);
}

// Differs from parse_pivot_statement only in the LIMIT routine passed down, the variant without
// the comma form.
Result<Statement> parse_pivot_statement_without_limit_comma(Parser& p, Span start, std::optional<With> with) {
  return pivot_statement(p, start, std::move(with), parse_limit_fetch_without_comma);
}

Result<Statement> parse_unpivot_statement_without_limit_comma(Parser& p, Span start, std::optional<With> with) {
  return unpivot_statement(p, start, std::move(with), parse_limit_fetch_without_comma);
}

}  // namespace korvel
