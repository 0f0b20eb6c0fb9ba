// duckdb's CALL, VACUUM and PREPARE: CALL always takes a parenthesized
// argument list and an identifier name; VACUUM has no INTO and no schema
// form; PREPARE has no parameter-type list.
#include "frontend/parser/dialects/duckdb/duckdb.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/statement/driver.h"
#include "frontend/parser/utility/utility.h"
#include "frontend/parser/utility/vacuum_forms.h"

namespace korvel {

// Each step either consumes its token or returns the error through TRY, so a CALL that lacks the
// opening parenthesis stops before any argument is read.
Result<Statement> parse_call_duckdb(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_CALL));
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_CALL_ARGUMENT_LIST));
  List<Expr> args;
  // The closing parenthesis is tested before the list is read, so `CALL f()` skips comma_list and
  // keeps args empty.
  if (!TRY(p.peek_is_punct(PunctuationKind::RParen))) args = TRY(comma_list(p, parse_unrestricted_expr));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_CALL_ARGUMENT_LIST));
  return finish_statement_first<Statement::Call>(p, start, CallStatement{name, args, true, Meta{}});
}

// A bare VACUUM is complete: the table and column fields keep their empty starting values unless a
// name follows the options.
Result<Statement> parse_vacuum_duckdb(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_VACUUM));
  VacuumStatement v{std::nullopt, std::nullopt, std::nullopt, std::nullopt, OptList<Ident>(), Meta{}};
  v.analyze = TRY(parse_vacuum_options(p, true));
  // INTO is left to the end-of-statement check.
  if (!TRY(p.peek_is_contextual_keyword(KW_INTO)) && TRY(p.peek_is_col_id())) {
    v.table = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
    // Columns are looked for only once a table name has been read, so a column list never stands
    // without its table.
    v.columns = TRY(parse_optional_column_list(p, expect::CLOSE_COLUMN_LIST));
  }
  return finish_statement_first<Statement::Vacuum>(p, start, v);
}

// AS must follow the name directly, so `PREPARE q(int) AS ...` fails at the parenthesis. The
// prepared statement is read by the general parse_statement and boxed in the parser's arena, which
// therefore has to outlive the tree.
Result<Statement> parse_prepare_duckdb(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_PREPARE));
  Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  TRY_VOID(p.expect_keyword(KW_AS));
  Statement inner = TRY(parse_statement(p));
  return finish_statement_first<Statement::Prepare>(
      p, start, PrepareStatement{name, List<DataType>{}, box<Statement>(p.arena(), inner), Meta{}});
}

}  // namespace korvel
