// bigquery's UNNEST table factor: UNNEST ( [expr, ...] ), then an alias with
// alias columns or `AS ( column definitions )`, then WITH OFFSET [[AS] alias].
// WITH ORDINALITY is never read: a WITH not followed by OFFSET stays for the
// caller.
#include "frontend/parser/dialects/bigquery/bigquery.h"

#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/from.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/from/from.h"

namespace korvel {

namespace {

struct WithOffset {
  bool present = false;
  std::optional<Ident> alias;
};

// A token that can be an alias without AS: a word, a quoted identifier or an
// unreserved keyword.
Result<bool> peek_is_bare_alias(Parser& p) {
  Token t = TRY(p.peek());
  return !t.is_end() && is_identifier_token_with(p.features().reserved_identifiers, t.kind, t.keyword);
}

Result<Ident> alias_name(Parser& p) {
  return parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER);
}

// [AS] name [( columns )] | AS ( column definitions ) | nothing.
Result<TableFunctionAlias> parse_unnest_alias(Parser& p) {
  bool as = TRY(p.eat_keyword(KW_AS));
  if (as && TRY(p.peek_is_punct(PunctuationKind::LParen))) {
    return TableFunctionAlias{nullptr, TRY(parse_column_definition_list(p))};
  }
  if (!as && !TRY(peek_is_bare_alias(p))) return TableFunctionAlias{nullptr, {}};
  Span start = TRY(p.current_span());
  Ident name = TRY(alias_name(p));
  List<Ident> columns;
  if (TRY(p.eat_punct(PunctuationKind::LParen))) {
    columns = TRY(comma_list(p, parse_identifier_item));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_TABLE_ALIAS_COLUMN_LIST));
  }
  AliasSpelling spelling = as ? AliasSpelling::As : AliasSpelling::Bare;
  return TableFunctionAlias{box<TableAlias>(p.arena(), name, columns, spelling, p.finish_meta(start)), {}};
}

// WITH OFFSET [[AS] alias]; the word OFFSET is compared by its text.
Result<WithOffset> parse_with_offset(Parser& p) {
  if (!TRY(p.peek_is_keyword(KW_WITH))) return WithOffset{};
  Token next = TRY(p.peek_nth(1));
  if (!p.token_text_eq_ignore_case(next, KW_OFFSET)) return WithOffset{};
  TRY(p.bump_peeked());
  TRY(p.peek());
  TRY(p.bump_peeked());
  WithOffset w{true, std::nullopt};
  if (TRY(p.eat_keyword(KW_AS)) || TRY(peek_is_bare_alias(p))) w.alias = TRY(alias_name(p));
  return w;
}

}  // namespace

Result<TableFactor> parse_unnest_bigquery(Parser& p, Span start) {
  TRY_VOID(p.expect_keyword(KW_UNNEST));
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_UNNEST));
  List<Expr> exprs;
  if (!TRY(p.peek_is_punct(PunctuationKind::RParen))) exprs = TRY(comma_list(p, parse_unrestricted_expr));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_UNNEST));
  // WITH ORDINALITY is not bigquery's: the token after WITH is only looked at.
  if (TRY(p.peek_is_keyword(KW_WITH))) TRY(p.peek_nth(1));
  TableFunctionAlias a = TRY(parse_unnest_alias(p));
  WithOffset offset = TRY(parse_with_offset(p));
  return TableFactor{TableFactor::Unnest{false, exprs, false, a.alias, a.column_defs, offset.present, offset.alias,
                                         p.finish_meta(start)}};
}

}  // namespace korvel
