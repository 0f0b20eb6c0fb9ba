// postgres LOAD 'path' and CHECKPOINT.
#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

// The path's own span starts after LOAD while the statement's starts at it, so two start positions
// are kept. Only a string literal is accepted; a bare word fails with the expected-path error.
Result<Statement> parse_postgres_load(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_LOAD));
  Span at = TRY(p.current_span());
  std::optional<Literal> path = TRY(p.eat_string_literal());
  if (!path) return Fail(p.error_expected(expect::STRING_EXTENSION_PATH_AFTER_LOAD));
  LoadTarget target{LoadTarget::Path{*path, p.finish_meta(at)}};
  return finish_statement_first<Statement::Load>(p, start, LoadStatement{target, Meta{}});
}

// Takes no options: the word alone makes the statement, and whatever follows is left unread here.
Result<Statement> parse_postgres_checkpoint(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_CHECKPOINT));
  return finish_statement_first<Statement::Checkpoint>(p, start, CheckpointStatement{false, std::nullopt, Meta{}});
}

}  // namespace korvel
