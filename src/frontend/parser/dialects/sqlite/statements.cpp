// The sqlite statement rules, in the order its dispatcher tries them, and
// its CREATE. sqlite knows a small fixed set of statement starts: no SET,
// SHOW, GRANT, MERGE or the other statements of the core; any other start
// fails with "a statement".
#include "frontend/parser/dialects/sqlite/sqlite.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/statement/create_dispatch.h"
#include "frontend/parser/statement/rule_rows.h"

namespace korvel {

namespace {

using namespace rule_rows;

// UNIQUE must be followed by INDEX: a UNIQUE alone fails after it with
// "`INDEX`".
Result<Statement> create_unique_index(Parser& p, Span lead) {
  if (!TRY(p.peek_nth_is_contextual_keyword(1, KW_INDEX))) {
    TRY(p.bump_peeked());
    return Fail(p.error_expected(expect::INDEX));
  }
  return create_index(p, lead);
}

// CREATE [UNIQUE] INDEX, CREATE VIRTUAL TABLE, CREATE [TEMP] VIEW | TRIGGER |
// TABLE: no OR REPLACE, and every other CREATE fails at its first word with
// "`TABLE`".
constexpr auto CREATE_OBJECTS = rule_table(object_part({{KW_UNIQUE, nullptr, &create_unique_index}}),
                                           CREATE_INDEX_WORD_RULE, CREATE_VIRTUAL_RULE);

constexpr auto SQLITE = rule_table(CREATE_RULE, ALTER_RULE, DATA_CHANGES,
                                   REPLACE_RULE, TRANSACTION_RULES, ATTACH_RULES, VACUUM_RULE, REINDEX_RULE,
                                   ANALYZE_RULE, EXPLAIN_RULE);

}  // namespace

constinit const ObjectRules SQLITE_CREATE_RULES = CREATE_OBJECTS.list();
constinit const StatementRules SQLITE_STATEMENT_RULES = SQLITE.list();


}  // namespace korvel
