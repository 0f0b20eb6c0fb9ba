// duckdb's SET, RESET and SHOW of settings and its PRAGMA: the shared
// statements, with SET values that may also be bracketed lists.
#include "frontend/parser/dialects/duckdb/duckdb.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/session.h"
#include "frontend/parser/session/session.h"
#include "frontend/parser/session/set_value_forms.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

Result<SetParameterValue> parse_set_parameter_value_duckdb(Parser& p) {
  Token t = TRY(p.peek());
  if (!t.is_punctuation(PunctuationKind::LBracket)) return parse_set_parameter_value(p);
  Span start = TRY(p.current_span());
  // Lists nest: each level holds one recursion level.
  RecursionLevel level = TRY(p.enter_recursion(start));
  TRY_VOID(p.expect_punct(PunctuationKind::LBracket, expect::LBRACKET_TO_OPEN_SET_LIST_VALUE));
  ListBuilder<SetParameterValue, 4> values(p.arena());
  if (!TRY(p.peek_is_punct(PunctuationKind::RBracket))) {
    values.push(TRY(parse_set_parameter_value_duckdb(p)));
    while (TRY(p.eat_punct(PunctuationKind::Comma))) values.push(TRY(parse_set_parameter_value_duckdb(p)));
  }
  TRY_VOID(p.expect_punct(PunctuationKind::RBracket, expect::RBRACKET_TO_CLOSE_SET_LIST_VALUE));
  return SetParameterValue{SetParameterValue::List{values.finish(), p.finish_meta(start)}};
}

Result<Statement> parse_session_statement_duckdb(Parser& p) {
  return parse_session_statement_scoped_reset(p, parse_set_parameter_value_duckdb);
}

Result<Statement> parse_pragma_duckdb(Parser& p) { return parse_pragma_with(p, parse_set_parameter_value_duckdb); }

}  // namespace korvel
