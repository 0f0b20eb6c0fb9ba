// The sqlite query core: the set-operation body, ORDER BY and LIMIT (with
// `LIMIT offset, count`); the TABLE command of a two-part name; VALUES rows
// of one width; a parenthesized set operand only as a whole subquery; and
// select items.
#include "frontend/parser/dialects/sqlite/sqlite.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/query.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/query/row_width.h"
#include "frontend/parser/query/select.h"

namespace korvel {

namespace {

// TABLE name: no ONLY, no `*`, at most schema.table.
Result<SetExpr> parse_table_command(Parser& p) {
  return parse_table_command_limited(p, 2, expect::TWO_PART_RELATION);
}

// The alias of a select item: after AS a string or a name refused by the
// table-alias set; without AS a string, or a bare label.
Result<SelectAlias> parse_item_alias(Parser& p) {
  if (TRY(p.eat_keyword(KW_AS))) {
    std::optional<Ident> s = TRY(eat_string_name(p));
    if (!s) s = TRY(parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS));
    return SelectAlias{s, AliasSpelling::As};
  }
  if (std::optional<Ident> s = TRY(eat_string_name(p))) return SelectAlias{s, AliasSpelling::Bare};
  if (TRY(p.peek_is_bare_label())) {
    return SelectAlias{TRY(parse_identifier(p, p.features().reserved_column_aliases, expect::ALIAS)),
                       AliasSpelling::Bare};
  }
  return SelectAlias{std::nullopt, AliasSpelling::As};
}

// The clauses after the set-operation chain.
Result<void> query_tail_sqlite(Parser& p, Query& q, Span) {
  TRY_VOID(push_order_anchor(p));
  q.order_by = TRY(parse_order_by_list(p, false));
  TRY_VOID(push_limit_anchor(p));
  // LIMIT without OFFSET-first, FETCH or PERCENT; an OFFSET alone ends the query.
  q.limit = TRY(parse_limit_offset_or_comma(p, parse_unrestricted_expr));
  return {};
}

}  // namespace

Result<Query> parse_query_core_sqlite(Parser& p, Span first, std::optional<With> with) {
  return parse_query_core_with(p, first, std::move(with), &query_tail_sqlite);
}

Result<SetExpr> parse_select_operand_sqlite(Parser& p) {
  if (TRY(p.peek_is_keyword(KW_TABLE))) return parse_table_command(p);
  return parse_select_operand_standard(p);
}

// `( query )` only where a `(` opened a query just before it; the query then
// ends at its `)`.
Result<SetExpr> parse_parenthesized_set_operand_sqlite(Parser& p) {
  bool opened_by_paren = p.query_opened_by_paren;
  p.query_opened_by_paren = false;
  if (!opened_by_paren) return Fail(p.error_expected(expect::SELECT_TABLE_OR_VALUES));
  Span start = TRY(p.bump_peeked());
  if (!TRY(p.peek_is_query_start()) && !TRY(p.peek_is_punct(PunctuationKind::LParen))) {
    return Fail(p.error_expected(expect::QUERY_INSIDE_SET_OPERATION_PARENTHESES));
  }
  Query inner = TRY(parse_query_after_paren(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_SET_OPERATION_OPERAND));
  p.paren_operand_closed = true;
  bool bare = !inner.with && inner.order_by.empty() && !inner.order_by_all && !inner.limit && inner.locking.empty();
  if (bare) {
    ++inner.body.parens;
    return std::move(inner.body);
  }
  Meta meta = p.finish_meta(start);
  return SetExpr{SetExpr::Query{box<Query>(p.arena(), std::move(inner)), meta}};
}

// VALUES rows, every row as wide as the first.
Result<Values> parse_values_sqlite(Parser& p) {
  Values v = TRY(parse_values_standard(p));
  TRY_VOID(check_values_row_widths(v.rows, v.meta.span));
  return v;
}

// `*`, `name.*`, or an expression with an optional alias.
Result<SelectItem> parse_select_item_sqlite(Parser& p) {
  return parse_select_item_aliased_by(p, &parse_item_alias);
}

}  // namespace korvel
