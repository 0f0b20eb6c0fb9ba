// The sqlite rule lists, in the order its dispatchers try them, here so that
// its table's compile checks them (statement/rule_check.h).
#pragma once
#include "frontend/parser/dialects/sqlite/sqlite.h"
#include "frontend/parser/statement/rule_rows.h"
#include "frontend/parser/statement/rule_routes.h"

namespace korvel {

// On UNIQUE after CREATE: INDEX must follow.
Result<Statement> create_unique_index_sqlite(Parser& p, Span lead);

namespace rule_rows {

// CREATE [UNIQUE] INDEX, CREATE VIRTUAL TABLE, CREATE [TEMP] VIEW | TRIGGER |
// TABLE: no OR REPLACE, and every other CREATE fails at its first word with
// "`TABLE`".
inline constexpr auto SQLITE_CREATE_ROWS =
    rule_table(object_part({{KW_UNIQUE, nullptr, reaching<&create_unique_index_sqlite, &F::create_index>}}),
               CREATE_INDEX_WORD_RULE, CREATE_VIRTUAL_RULE);

inline constexpr auto SQLITE_ROWS = rule_table(CREATE_RULE, ALTER_RULE, DATA_CHANGES,
                                   REPLACE_RULE, TRANSACTION_RULES, ATTACH_RULES, VACUUM_RULE, REINDEX_RULE,
                                   ANALYZE_RULE, EXPLAIN_RULE);

}  // namespace rule_rows
}  // namespace korvel
