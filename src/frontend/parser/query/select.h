// The SELECT clauses: the quantifier, the select list and its items, wildcard
// modifiers, INTO, the clauses after FROM (LATERAL VIEW, WHERE, CONNECT BY,
// GROUP BY, HAVING, WINDOW, QUALIFY, SAMPLE), the FROM-first form and windows.
#pragma once
#include <cstdint>
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/grammar/grammar.h"
#include "syntax/ast/query_types.h"
#include "syntax/meta_of.h"

namespace korvel {

// Comment-anchor kinds of the SELECT clauses and the query's closing clauses.
inline constexpr uint8_t ANCHOR_FROM = 0;
inline constexpr uint8_t ANCHOR_WHERE = 1;
inline constexpr uint8_t ANCHOR_CONNECT_BY = 2;
inline constexpr uint8_t ANCHOR_START_WITH = 3;
inline constexpr uint8_t ANCHOR_GROUP_BY = 4;
inline constexpr uint8_t ANCHOR_HAVING = 5;
inline constexpr uint8_t ANCHOR_WINDOW = 6;
inline constexpr uint8_t ANCHOR_QUALIFY = 7;
inline constexpr uint8_t ANCHOR_LATERAL_VIEW = 8;
inline constexpr uint8_t ANCHOR_ORDER = 9;
inline constexpr uint8_t ANCHOR_LIMIT = 10;
inline constexpr uint8_t ANCHOR_OFFSET = 11;

// ---- select list (select_list.cpp) ----------------------------------------
Result<List<SelectItem>> parse_select_list_lenient(Parser& p, const std::optional<SelectDistinct>& quantifier);
// A plain comma list of the dialect's items: no empty list, no trailing comma.
Result<List<SelectItem>> parse_select_list_plain(Parser& p, const std::optional<SelectDistinct>& quantifier);
// Select items with `,` between them, nothing tested after a `,`.
Result<List<SelectItem>> select_item_list(Parser& p);
Result<bool> peek_is_select_list_end(Parser& p);
Result<SelectItem> parse_select_item_lenient(Parser& p);
// ansi, hive, mssql, redshift, databricks, bigquery, snowflake.
Result<SelectItem> parse_select_item_standard(Parser& p);
// clickhouse: the same, with no bare alias before a query-level SETTINGS or FORMAT.
Result<SelectItem> parse_select_item_clickhouse(Parser& p);
Result<SelectItem> parse_select_expr_item(Parser& p);
struct SelectAlias {
  std::optional<Ident> alias;
  AliasSpelling spelling;
};
Result<SelectAlias> parse_select_alias(Parser& p);
// The expression item `e` with the alias `a` (boxed when present), spanning
// both, with the next id. Inline: every expression item of a long select
// list is made here.
inline SelectItem make_expr_item(Parser& p, Expr&& e, const SelectAlias& a) {
  Span span = span_of(e);
  if (a.alias) span = join_spans(span, a.alias->meta.span);
  Meta meta{span, p.next_node_id()};
  return SelectItem{SelectItem::Expr{std::move(e), opt_box(p.arena(), a.alias), a.spelling, meta}};
}
// `*` alone as a select item (no options, no alias), with the next id.
SelectItem bare_wildcard_item(Parser& p, Span span);
// The wildcard item after its `*` (at `star`): the dialect's wildcard options
// and the alias `alias` reads.
Result<SelectItem> finish_wildcard_item(Parser& p, Span star, Result<SelectAlias> (*alias)(Parser&));
// `*` [wildcard options] with the alias `alias` reads, unless `* COLUMNS (`
// follows; none (nothing consumed) otherwise.
Result<std::optional<SelectItem>> parse_bare_wildcard_item(Parser& p, Result<SelectAlias> (*alias)(Parser&));
// `label: expr`, an item with its alias in front; none (nothing consumed) otherwise.
Result<std::optional<SelectItem>> parse_prefix_alias_item(Parser& p);
// `*`, `name.*`, or an expression with the alias `alias` reads (mysql, sqlite).
Result<SelectItem> parse_select_item_aliased_by(Parser& p, Result<SelectAlias> (*alias)(Parser&));
// `.*` after a column reference `e` just read: the QualifiedWildcard item over
// its name, with no options and no alias; none (nothing consumed) otherwise.
Result<std::optional<SelectItem>> parse_qualified_wildcard_after(Parser& p, const Expr& e);
Result<bool> peek_is_settings_clause(Parser& p);
Result<bool> peek_is_format_clause(Parser& p);
// EXCLUDE / REPLACE / RENAME after a `*` whose span is given.
Result<OptBox<WildcardOptions>> parse_wildcard_options(Parser& p, Span star);

// ---- SELECT clauses (select_clauses.cpp) ------------------------------------
Result<std::optional<SelectDistinct>> parse_select_distinct(Parser& p);
Result<OptBox<IntoTarget>> parse_select_into(Parser& p);
Result<SelectClauses> parse_select_clauses_lenient(Parser& p, bool has_from);
// WHERE, GROUP BY without quantifiers or WITH ROLLUP, HAVING, WINDOW, QUALIFY
// and SAMPLE; no LATERAL VIEW or CONNECT BY (duckdb).
Result<SelectClauses> parse_select_clauses_unquantified(Parser& p, bool has_from);
// ansi, mssql, redshift, clickhouse, bigquery, sqlite: WHERE, GROUP BY, HAVING, WINDOW.
Result<SelectClauses> parse_narrow_select_clauses(Parser& p, bool has_from);
// One LATERAL VIEW clause, LATERAL current and VIEW after it.
Result<LateralView> parse_lateral_view(Parser& p);
// The LATERAL VIEW clauses in source order; empty when LATERAL VIEW does not follow.
Result<List<LateralView>> parse_lateral_views(Parser& p);
Result<OptBox<Expr>> parse_qualify(Parser& p);
// START WITH ... CONNECT BY ... in either order; none when neither begins here.
Result<OptBox<HierarchicalClause>> parse_start_with_connect_by(Parser& p);
// A clause keyword (current, consumed, its comment anchor noted) and its condition.
Result<Expr> parse_keyword_condition(Parser& p, uint8_t anchor);
// True at end of input, `)`, `;` and the keywords that end a clause list;
// `offset` 0 tests the current token, 1 the next one (group_by.cpp, with
// the GROUP BY forms that ask it).
Result<bool> peek_is_clause_end(Parser& p, uint64_t offset);
// A Select that begins with FROM (on FROM).
Result<Select> parse_from_first_select(Parser& p);

// ---- GROUP BY (group_by.cpp) ---------------------------------------------
struct GroupBy {
  List<GroupByItem> items;
  std::optional<SetQuantifier> quantifier;
  std::optional<SelectStarSpelling> all;
};
Result<GroupBy> parse_group_by(Parser& p);  // after GROUP BY
// After GROUP BY: `*` or ALL before a clause end, else a grouping list with
// a trailing comma allowed; no DISTINCT / ALL quantifier, no WITH ROLLUP.
Result<GroupBy> parse_group_by_unquantified(Parser& p);
Result<GroupByItem> parse_group_by_item_lenient(Parser& p);
// The full element rule with plain (no trailing comma) inner lists.
Result<GroupByItem> parse_group_by_item_plain_lists(Parser& p);
// sqlite: an expression only.
Result<GroupByItem> parse_group_by_item_expr_only(Parser& p);

// ---- windows (window.cpp) -----------------------------------------------------------
// OVER name | OVER ( definition ); none, nothing consumed, without OVER.
Result<OptBox<WindowSpec>> parse_over(Parser& p);
Result<WindowDefinition> parse_window_definition(Parser& p);  // on `(`
Result<std::optional<WindowFrame>> parse_window_frame(Parser& p);
Result<WindowFrameBound> parse_window_frame_bound(Parser& p);
Result<NamedWindow> parse_named_window(Parser& p);
// WINDOW name AS (...), ...; empty without WINDOW.
Result<List<NamedWindow>> parse_window_clause(Parser& p);

}  // namespace korvel
