// The duckdb statement rules, in the order its dispatcher tries them, its
// CREATE forms, and CREATE SCHEMA, which the dispatcher builds itself
// (duckdb's schema statement carries no schema elements).
#include <string>

#include "frontend/parser/dialects/duckdb/duckdb.h"
#include "frontend/parser/dialects/duckdb/rule_lists.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/statement/create_dispatch.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/statement/rule_rows.h"
#include "frontend/parser/statement/rule_routes.h"
#include "syntax/ast/statement.h"

namespace korvel {

Result<Statement> create_schema_duckdb(Parser& p, Span lead) {
  auto [if_not_exists, name, authorization] = TRY(parse_create_schema_header(p));
  if (if_not_exists) {
    Token t = TRY(p.peek());
    if (!t.is_end() && !t.is_punctuation(PunctuationKind::Semicolon)) {
      Span so_far = join_spans(lead, p.prev_span());
      return Fail(error_at(so_far.start, so_far.end,
                           expect::END_OF_STATEMENT_CREATE_SCHEMA,
                           ErrorText::owned(std::string(p.source_slice(so_far.start, so_far.end)))));
    }
  }
  Meta payload = p.finish_meta(lead);
  Box<CreateSchema> schema =
      box<CreateSchema>(p.arena(), CreateSchema{if_not_exists, name, authorization, List<Statement>{}, payload});
  return Statement{Statement::CreateSchema{schema, p.finish_meta(lead)}};
}

// The words right after CREATE; any other goes through OR REPLACE / TEMP to
// duckdb's forms: no SPATIAL REFERENCE SYSTEM, view options or TRIGGER.

constinit const ObjectRules DUCKDB_CREATE_RULES = rule_rows::DUCKDB_CREATE_ROWS.list();
constinit const StatementRules DUCKDB_STATEMENT_RULES = rule_rows::DUCKDB_ROWS.list();

}  // namespace korvel
