// The sqlite statement rules, in the order its dispatcher tries them, and
// its CREATE. sqlite knows a small fixed set of statement starts: no SET,
// SHOW, GRANT, MERGE or the other statements of the core; any other start
// fails with "a statement".
#include "frontend/parser/dialects/sqlite/rule_lists.h"
#include "frontend/parser/dialects/sqlite/sqlite.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/statement/create_dispatch.h"
#include "frontend/parser/statement/rule_rows.h"
#include "frontend/parser/statement/rule_routes.h"
#include "syntax/ast/statement.h"

namespace korvel {

Result<Statement> create_unique_index_sqlite(Parser& p, Span lead) {
  if (!TRY(p.peek_nth_is_contextual_keyword(1, KW_INDEX))) {
    TRY(p.bump_peeked());
    return Fail(p.error_expected(expect::INDEX));
  }
  return create_index(p, lead);
}

constinit const ObjectRules SQLITE_CREATE_RULES = rule_rows::SQLITE_CREATE_ROWS.list();
constinit const StatementRules SQLITE_STATEMENT_RULES = rule_rows::SQLITE_ROWS.list();

}  // namespace korvel
