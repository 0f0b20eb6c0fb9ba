// duckdb's select list and select items: at least one item, a trailing comma
// before the words that end the list, the prefix alias `name: expr`, no
// `.*` over an expression that is not a column, and no string alias or
// SETTINGS / FORMAT look-ahead without AS.
#include "frontend/parser/dialects/duckdb/duckdb.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/query/select.h"
#include "syntax/meta_of.h"

namespace korvel {

namespace {

SelectAlias parse_no_alias() { return SelectAlias{std::nullopt, AliasSpelling::As}; }

// After AS a string is tried first, then an identifier checked against the reserved table aliases;
// a bare alias is checked against the reserved column aliases instead. With neither, nothing is
// consumed and the alias stays empty.
Result<SelectAlias> parse_select_alias_duckdb(Parser& p) {
  if (TRY(p.eat_keyword(KW_AS))) {
    std::optional<Ident> s = TRY(eat_string_name(p));
    if (s) return SelectAlias{s, AliasSpelling::As};
    return SelectAlias{TRY(parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS)), AliasSpelling::As};
  }
  if (TRY(p.peek_is_bare_label())) {
    return SelectAlias{TRY(parse_identifier(p, p.features().reserved_column_aliases, expect::ALIAS)),
                       AliasSpelling::Bare};
  }
  return parse_no_alias();
}

Result<Expr> select_item_expr(Parser& p) {
  // Both flags are set for this one expression, so the alias read after it is outside their scope.
  FlagScope restrict(p.restrict_and_or, false);
  FlagScope select_item(p.in_select_item, true);
  return p.g.expr.parse(p, 0);
}

Span name_span(const ObjectName& n) {
  // front() and back() need at least one part.
  if (n.parts.empty()) return UNKNOWN_SPAN;
  return join_spans(n.parts.front().meta.span, n.parts.back().meta.span);
}

}  // namespace

Result<List<SelectItem>> parse_select_list_duckdb(Parser& p, const std::optional<SelectDistinct>&) {
  ListBuilder<SelectItem, 8> items(p.arena());
  PieceReader* pieces = claim_item_reader(p);
  do {
    TRY_VOID(push_select_item(p, pieces, items, p.g.query.select_item));
  } while (TRY(p.eat_punct(PunctuationKind::Comma)) && !TRY(peek_is_select_list_end(p)));
  return items.finish();
}

Result<SelectItem> parse_select_item_duckdb(Parser& p) {
  if (std::optional<SelectItem> w = TRY(parse_bare_wildcard_item(p, &parse_select_alias_duckdb))) return std::move(*w);
  // This comes before the general expression, which would otherwise take the name in `x: 1` as a
  // column and leave the colon unread.
  if (std::optional<SelectItem> item = TRY(parse_prefix_alias_item(p))) return std::move(*item);
  // Kept from before the expression is read, for the start comparison below: in `(s).*` at offset
  // 0 this token starts at 0 but the column at 1, so the column is dropped.
  Token first = TRY(p.peek());
  Expr e = TRY(select_item_expr(p));
  // A column in parentheses, `(s).*`, is no qualified wildcard.
  const auto* column = std::get_if<Expr::Column>(&e.v);
  if (column && span_of(e).start != first.span.start) column = nullptr;
  // Both tokens are checked before either is consumed; if one does not match, the item goes on as
  // a plain expression from the same position.
  if (column && TRY(p.peek_is_punct(PunctuationKind::Dot)) && TRY(p.peek_nth_is_op(1, OperatorKind::Star))) {
    TRY(p.bump_peeked());  // .
    Span star = TRY(p.bump_peeked());
    SelectItem::QualifiedWildcard w{};
    w.name = column->name;
    w.options = TRY(p.g.query.wildcard_options(p, star));
    SelectAlias a = TRY(parse_select_alias_duckdb(p));
    w.alias = opt_box(p.arena(), a.alias);
    w.alias_spelling = a.spelling;
    w.meta = p.finish_meta(name_span(w.name));
    return SelectItem{std::move(w)};
  }
  SelectAlias a = TRY(parse_select_alias_duckdb(p));
  return make_expr_item(p, std::move(e), a);
}

}  // namespace korvel
