// The postgres statement rules, in the order its dispatcher tries them.
// Every routine is the table's entry for it; CREATE SCHEMA is the shared
// one, whose elements this dispatcher parses.
#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/statement/create_dispatch.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/statement/rule_rows.h"

namespace korvel {

namespace {

using namespace rule_rows;

// The words right after CREATE; any other goes through OR REPLACE / TEMP to
// UNLOGGED TABLE, FUNCTION, VIEW, SEQUENCE or TABLE.
constexpr auto CREATE_OBJECTS = rule_table(CREATE_SCHEMA_RULE, CREATE_DATABASE_RULE, CREATE_EXTENSION_RULE,
                                           CREATE_MATERIALIZED_RULE, CREATE_INDEX_RULES);


// SET that is not SET TRANSACTION goes on to the session rules.
constexpr auto POSTGRES = rule_table(CREATE_RULE, ALTER_RULE, DATA_CHANGES,
                                     MERGE_RULE, TRANSACTION_RULES, SESSION_RULES, ACCESS_RULES, COPY_COMMENT_RULES,
                                     CHECKPOINT_RULE, LOAD_EXTENSION_RULE, PREPARED_RULES, DO_RULE, EXPLAIN_RULE);

}  // namespace

constinit const ObjectRules POSTGRES_CREATE_RULES = CREATE_OBJECTS.list();
constinit const StatementRules POSTGRES_STATEMENT_RULES = POSTGRES.list();

}  // namespace korvel
