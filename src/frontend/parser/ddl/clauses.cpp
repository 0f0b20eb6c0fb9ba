// Small clause readers every DDL statement shares.
#include <string>

#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/ddl/storage.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/expr.h"
#include "syntax/vocab/literal_text.h"

namespace korvel {

// The caller passes the two expected texts, so an error names the clause being read. At least one
// name is required: `()` fails in the identifier reader, and so does a comma with no name after
// it.
Result<List<Ident>> paren_ident_list(Parser& p, ExpectedText open, ExpectedText close) {
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(open));
  ListBuilder<Ident, 4> names(p.arena());
  do {
    names.push(TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER)));
  } while (TRY(p.eat_punct(PunctuationKind::Comma)));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(close));
  return names.finish();
}

// Only peeks, so the closing token stays for the list or statement reader that owns it.
Result<bool> peek_is_element_end(Parser& p) {
  Token t = TRY(p.peek());
  // A `;` ends the statement, so it ends a column of ALTER TABLE ... ADD too.
  return t.is_end() || t.is_punctuation(PunctuationKind::Comma) || t.is_punctuation(PunctuationKind::RParen) ||
         t.is_punctuation(PunctuationKind::Semicolon);
}

// Has three outcomes: empty without WITH, true for `WITH DATA` and false for `WITH NO DATA`. Once
// WITH is consumed, DATA must follow.
Result<std::optional<bool>> parse_with_data(Parser& p) {
  if (!TRY(p.eat_keyword(KW_WITH))) return std::optional<bool>();
  bool no = TRY(p.eat_keyword(KW_NO));
  TRY_VOID(p.expect_contextual_keyword(KW_DATA));
  return std::optional<bool>(!no);
}

Result<std::optional<DropBehavior>> parse_drop_behavior(Parser& p) {
  if (TRY(p.eat_contextual_keyword(KW_CASCADE))) return std::optional(DropBehavior::Cascade);
  if (TRY(p.eat_contextual_keyword(KW_RESTRICT))) return std::optional(DropBehavior::Restrict);
  return std::optional<DropBehavior>();
}

Result<AlterColumnTarget> wrap_node_with_meta(Parser& p) {
  // Taken before the path, so the target's span covers every part of it.
  Span start = TRY(p.current_span());
  ObjectName parts = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return AlterColumnTarget{parts.parts.to_list(p.arena()), p.finish_meta(start)};
}

Result<Literal> parse_numeric_option_value(Parser& p, std::string_view word) {
  Token t = TRY(p.peek());
  // The token is checked while only peeked at, so a refused value is still unread when the error
  // is built. A prefixed number such as `0x10` fails the radix test, and `1.5` fails the integer
  // test.
  if (t.kind != TokenKind::Number || split_radix_prefix(p.token_text(t)).radix != 10 ||
      !std::holds_alternative<LiteralKind::Integer>(literal_text_kind(p.token_text(t), false).v)) {
    // The message contains the option's word, so it is built at run time and handed over as an
    // owned string.
    std::string expected = "a decimal integer literal after `";
    expected.append(word).append("`");
    return Fail(p.error_expected_owned(std::move(expected)));
  }
  TRY(p.bump_peeked());
  return Literal{LiteralKind{LiteralKind::Integer{}}, Meta{t.span, p.next_node_id()}};
}

}  // namespace korvel
