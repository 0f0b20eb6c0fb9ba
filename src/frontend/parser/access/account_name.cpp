// Account names: CURRENT_USER [()], or a user (a quoted string or an
// identifier) with an optional host: `@host` as one variable token, or `@`
// followed by a quoted string or an identifier.
#include "frontend/parser/access/access.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/access.h"
#include "frontend/parser/expected/texts.h"

namespace korvel {

namespace {

Result<Ident> parse_account_part(Parser& p) {
  if (std::optional<Ident> quoted = TRY(eat_string_name(p))) return *quoted;
  return parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER);
}

}  // namespace

Result<std::optional<Ident>> parse_account_host(Parser& p) {
  Token t = TRY(p.peek());
  if (t.kind == TokenKind::Variable) {
    std::string_view text = p.token_text(t);
    if (text.size() < 2 || text[0] != '@' || text[1] == '@') return std::optional<Ident>();
    TRY(p.bump_peeked());
    return Ident{p.intern_text(text.substr(1)), QuoteStyle::None, Meta{t.span, p.next_node_id()}};
  }
  if (!TRY(p.eat_punct(PunctuationKind::At))) return std::optional<Ident>();
  return parse_account_part(p);
}

Result<AccountName> parse_account_name(Parser& p) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_CURRENT_USER))) {
    bool parens = TRY(p.eat_punct(PunctuationKind::LParen));
    if (parens) TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_CURRENT_USER));
    return AccountName{AccountName::CurrentUser{parens, p.finish_meta(start)}};
  }
  Ident user = TRY(parse_account_part(p));
  std::optional<Ident> host = TRY(parse_account_host(p));
  return AccountName{AccountName::Account{user, host, p.finish_meta(start)}};
}

Result<List<AccountName>> parse_account_name_list(Parser& p) { return comma_list(p, parse_account_name); }

}  // namespace korvel
