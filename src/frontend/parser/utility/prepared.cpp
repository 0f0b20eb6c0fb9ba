// PREPARE name [(type, ...)] AS statement, EXECUTE name [(arg, ...)] and
// DEALLOCATE [PREPARE] name.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/statement/driver.h"
#include "frontend/parser/types/types.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

// Parses the life cycle of prepared statements: PREPARE wraps a whole nested statement, EXECUTE
// names one with arguments, and DEALLOCATE names one to drop. Parenthesised lists are optional,
// and leaving one out gives an empty list. EXECUTE is split so that its body can be parsed from a
// start span supplied by the caller.
Result<Statement> parse_prepare(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_PREPARE));
  Ident name = TRY(parse_identifier_item(p));
  List<DataType> types;
  if (TRY(p.eat_punct(PunctuationKind::LParen))) {
    types = TRY(comma_list(p, parse_data_type));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PREPARE_PARAMETER_TYPE_LIST));
  }
  TRY_VOID(p.expect_keyword(KW_AS));
  // Recurses into the general statement parser, so whatever it accepts can be prepared. The result
  // is boxed in the arena because a Statement cannot contain another Statement by value.
  Statement inner = TRY(parse_statement(p));
  return finish_statement_first<Statement::Prepare>(
      p, start, PrepareStatement{name, types, box<Statement>(p.arena(), inner), Meta{}});
}

// Expects EXECUTE to be consumed already. The caller passes the span taken before that word, so
// the body's span starts there and not at the name.
Result<ExecuteStatement> parse_execute_body(Parser& p, Span start) {
  Ident name = TRY(parse_identifier_item(p));
  List<Expr> args;
  if (TRY(p.eat_punct(PunctuationKind::LParen))) {
    // Arguments are whole expressions: AND and OR are allowed whatever the
    // context the statement sits in.
    args = TRY(comma_list(p, parse_unrestricted_expr));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_EXECUTE_ARGUMENT_LIST));
  }
  return ExecuteStatement{name, args, p.finish_meta(start)};
}

Result<Statement> parse_execute(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_EXECUTE));
  // The body calls finish_meta before the Statement does, so here the payload is finished first,
  // the reverse of finish_statement_first.
  ExecuteStatement body = TRY(parse_execute_body(p, start));
  Box<ExecuteStatement> payload = box<ExecuteStatement>(p.arena(), body);
  return Statement{Statement::Execute{payload, p.finish_meta(start)}};
}

Result<Statement> parse_deallocate(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_DEALLOCATE));
  // PREPARE is tried before the name, so directly after DEALLOCATE it is always taken as the
  // optional keyword. `DEALLOCATE PREPARE` with nothing after it then fails for lack of a name.
  bool prepare_keyword = TRY(p.eat_contextual_keyword(KW_PREPARE));
  Ident name = TRY(parse_identifier_item(p));
  return finish_statement_first<Statement::Deallocate>(
      p, start, DeallocateStatement{DeallocateKeyword::Deallocate, prepare_keyword, name, Meta{}});
}

}  // namespace korvel
