// COMMENT ON TABLE | COLUMN | DATABASE | PROCEDURE name IS 'text' | NULL
#include "frontend/parser/ddl/objects.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/ddl.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// Reads a COMMENT ON statement strictly in source order, with parse_comment_on driving the two
// helpers above it. The object kind comes first because it decides what may follow the name: a
// procedure goes on to its argument types, the other kinds go straight to IS. Any failing step
// returns its error at once, so a statement is built only from a complete parse.
Result<CommentTarget> parse_comment_target(Parser& p) {
  if (TRY(p.eat_contextual_keyword(KW_TABLE))) return CommentTarget{CommentTarget::Table{}};
  if (TRY(p.eat_contextual_keyword(KW_COLUMN))) return CommentTarget{CommentTarget::Column{}};
  if (TRY(p.eat_contextual_keyword(KW_DATABASE))) return CommentTarget{CommentTarget::Database{}};
  if (TRY(p.eat_contextual_keyword(KW_PROCEDURE))) return CommentTarget{CommentTarget::Procedure{}};
  return Fail(p.error_expected(expect::COMMENT_ON_OBJECT_KIND_TABLE_COLUMN));
}

// NULL, or a plain string: quoted, dollar-quoted or E'...'.
Result<std::optional<Literal>> parse_comment_text(Parser& p) {
  // NULL gives an empty optional, while the empty string '' gives a literal, so the two stay
  // distinct in the tree.
  if (TRY(p.eat_keyword(KW_NULL))) return std::optional<Literal>();
  Token t = TRY(p.peek());
  if (t.kind != TokenKind::String) {
    return Fail(p.error_expected(expect::COMMENT_STRING_CONSTANT_OR_NULL));
  }
  std::string_view text = p.token_text(t);
  // The raw token text is tested before anything is consumed. E'a' passes because its second
  // character is a quote; a string token with another letter prefix is refused.
  bool plain = !text.empty() && (text[0] == '\'' || text[0] == '$' ||
                                 ((text[0] == 'E' || text[0] == 'e') && text.size() > 1 && text[1] == '\''));
  if (!plain) return Fail(p.error_expected(expect::PLAIN_STRING_CONSTANT_OR_NULL));
  return p.eat_string_literal();
}

}  // namespace

Result<Statement> parse_comment_on(Parser& p) {
  Span lead = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_COMMENT));
  TRY_VOID(p.expect_contextual_keyword(KW_ON));
  CommentTarget target = TRY(parse_comment_target(p));
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  // The argument types are written into the target already held, so this must run before the
  // target goes into the record.
  if (auto* procedure = std::get_if<CommentTarget::Procedure>(&target.v)) {
    procedure->arg_types = TRY(parse_routine_arg_types(p));
  }
  TRY_VOID(p.expect_keyword(KW_IS));
  std::optional<Literal> comment = TRY(parse_comment_text(p));
  // The record and the statement share one id.
  Meta meta = p.finish_meta(lead);
  Box<CommentOnStatement> payload = box<CommentOnStatement>(p.arena(), CommentOnStatement{target, name, comment, meta});
  return Statement{Statement::CommentOn{payload, meta}};
}

}  // namespace korvel
