// Cursor statements of stored programs (OPEN, FETCH, CLOSE) and the value of
// DECLARE ... CONDITION FOR. Cursors are not checked against declarations.
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/procedural.h"
#include "frontend/parser/procedural/condition.h"
#include "frontend/parser/procedural/procedural.h"
#include "syntax/ast/statement.h"

namespace korvel {

// Reads a cursor statement in one pass: its leading keyword, the cursor name and, for FETCH, a
// comma list of targets, after which finish_compound_node closes payload and statement over one
// span. The caller supplies `start`, so that span can begin before the keyword. Condition values
// try parse_sqlstate_condition first; it answers none when SQLSTATE is absent, which leaves
// parse_condition_value free to read an integer code and the SIGNAL parser free to read a
// condition name. A failing step ends the parse at once through TRY.
Result<Statement> parse_open_cursor(Parser& p, Span start) {
  TRY_VOID(p.expect_contextual_keyword(KW_OPEN));
  Ident cursor = TRY(parse_identifier_item(p));
  auto [payload, statement] = finish_compound_node(p, start);
  return Statement{Statement::OpenCursor{box<OpenCursorStatement>(p.arena(), cursor, payload), statement}};
}

Result<Statement> parse_close_cursor(Parser& p, Span start) {
  TRY_VOID(p.expect_contextual_keyword(KW_CLOSE));
  Ident cursor = TRY(parse_identifier_item(p));
  auto [payload, statement] = finish_compound_node(p, start);
  return Statement{Statement::CloseCursor{box<CloseCursorStatement>(p.arena(), cursor, payload), statement}};
}

// FETCH [NEXT FROM | FROM] cursor INTO target, ...
Result<Statement> parse_fetch_cursor(Parser& p, Span start) {
  TRY_VOID(p.expect_contextual_keyword(KW_FETCH));
  bool next = TRY(p.eat_contextual_keyword(KW_NEXT));
  bool from = TRY(p.eat_contextual_keyword(KW_FROM));
  // FROM may stand alone, but NEXT commits to it: `FETCH c INTO x` and `FETCH FROM c INTO x` pass
  // here, `FETCH NEXT c INTO x` fails.
  if (next && !from) return Fail(p.error_expected(expect::FROM_AFTER_NEXT));
  Ident cursor = TRY(parse_identifier_item(p));
  TRY_VOID(p.expect_contextual_keyword(KW_INTO));
  List<Ident> targets = TRY(comma_list(p, &parse_identifier_item));
  auto [payload, statement] = finish_compound_node(p, start);
  return Statement{
      Statement::FetchCursor{box<FetchCursorStatement>(p.arena(), next, from, cursor, targets, payload), statement}};
}

Result<std::optional<ConditionValue>> parse_sqlstate_condition(Parser& p, Span start) {
  using C = ConditionValue;
  if (!TRY(p.eat_contextual_keyword(KW_SQLSTATE))) return std::optional<C>();
  bool value_keyword = TRY(p.eat_contextual_keyword(KW_VALUE));
  std::optional<Literal> state = TRY(p.eat_string_literal());
  // Once SQLSTATE has been eaten there is no way back to the caller's alternative, so a missing
  // string is an error here, not none.
  if (!state) return Fail(p.error_expected(expect::SQLSTATE_STRING_LITERAL));
  return std::optional<C>(C{C::SqlState{value_keyword, *state, p.finish_meta(start)}});
}

Result<ConditionValue> parse_condition_value(Parser& p) {
  using C = ConditionValue;
  // Taken before SQLSTATE is tried, so either form's span starts at its first token.
  Span start = TRY(p.current_span());
  if (std::optional<C> state = TRY(parse_sqlstate_condition(p, start))) return std::move(*state);
  Literal code = TRY(parse_integer_literal(p, expect::MYSQL_ERROR_CODE));
  return C{C::ErrorCode{code, p.finish_meta(start)}};
}

}  // namespace korvel
