// The duckdb rule lists, in the order its dispatchers try them, here so that
// its table's compile checks them (statement/rule_check.h).
#pragma once
#include "frontend/parser/dialects/duckdb/duckdb.h"
#include "frontend/parser/statement/rule_rows.h"
#include "frontend/parser/statement/rule_routes.h"

namespace korvel {

// After CREATE SCHEMA: the header, and nothing after IF NOT EXISTS.
Result<Statement> create_schema_duckdb(Parser& p, Span lead);

namespace rule_rows {

inline constexpr auto DUCKDB_CREATE_ROWS =
    rule_table(object_part({{KW_SCHEMA, nullptr, &create_schema_duckdb, EATS_WORD}}),
               CREATE_MATERIALIZED_RULE, CREATE_INDEX_RULES);

// SHOW TABLES before SHOW of a setting; DESCRIBE and SUMMARIZE show what a
// query or table gives.
inline constexpr auto DUCKDB_ROWS = rule_table(
    CREATE_RULE, ALTER_RULE, UPDATE_EXTENSIONS_RULE, DATA_CHANGES, MERGE_RULE,
    TRANSACTION_RULES, SHOW_TABLES_RULE, SESSION_RULES, ACCESS_RULES, COPY_COMMENT_RULES, ATTACH_RULES, EXPORT_RULE,
    IMPORT_DATABASE_RULE, CHECKPOINT_RULE, FORCE_CHECKPOINT_RULE, LOAD_EXTENSION_RULE, VACUUM_RULE, ANALYZE_RULE,
    USE_RULE, PREPARED_RULES, CALL_RULE, PIVOT_RULES, EXPLAIN_RULE,
    part({
        {KW_DESCRIBE, nullptr, &parse_show_ref_statement},
        {"summarize", nullptr, &parse_show_ref_statement},
    }));

}  // namespace rule_rows
}  // namespace korvel
