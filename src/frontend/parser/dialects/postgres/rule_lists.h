// The postgres rule lists, in the order its dispatchers try them (its
// table's compile checks them: statement/rule_check.h).
#pragma once
#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/statement/rule_rows.h"
#include "frontend/parser/statement/rule_routes.h"

namespace korvel::rule_rows {

// The words right after CREATE; any other goes through OR REPLACE / TEMP to
// UNLOGGED TABLE, FUNCTION, VIEW, SEQUENCE or TABLE.
inline constexpr auto POSTGRES_CREATE_ROWS = rule_table(CREATE_SCHEMA_RULE, CREATE_DATABASE_RULE, CREATE_EXTENSION_RULE,
                                                        CREATE_MATERIALIZED_RULE, CREATE_INDEX_RULES);

// SET that is not SET TRANSACTION goes on to the session rules.
inline constexpr auto POSTGRES_ROWS = rule_table(CREATE_RULE, ALTER_RULE, DATA_CHANGES,
                                                 MERGE_RULE, TRANSACTION_RULES, SESSION_RULES, ACCESS_RULES, COPY_COMMENT_RULES,
                                                 CHECKPOINT_RULE, LOAD_EXTENSION_RULE, PREPARED_RULES, DO_RULE, EXPLAIN_RULE);

}  // namespace korvel::rule_rows
