// The rule lists of the lenient and the ANSI-like grammars, in the order
// their dispatchers try them: the statement list, the words after CREATE and
// the words after ALTER. They are here, not in the units that build them,
// so that each table's compile checks them (statement/rule_check.h).
#pragma once
#include "frontend/parser/dialects/base/ansi_like.h"
#include "frontend/parser/statement/rule_rows.h"

namespace korvel {

// After ALTER VIEW in the lenient dispatcher (statement/alter.cpp).
Result<Statement> alter_view_lenient(Parser& p, Span lead);

namespace rule_rows {

// The server dialects' list with the lenient CREATE, UPDATE EXTENSIONS
// (before the plain UPDATE), SHOW FUNCTIONS and the utility statements of
// the other dialects; IMPORT DATABASE, LOAD of an extension and the plain
// ANALYZE come after the IMPORT TABLE, LOAD DATA | INDEX and table
// maintenance rows of the server dialects.
inline constexpr auto LENIENT_ROWS = rule_rows::server_rules(
    rule_rows::join(CREATE_RULE, UPDATE_EXTENSIONS_RULE), SHOW_FUNCTIONS_RULE,
    rule_rows::join(MERGE_RULE, COPY_COMMENT_RULES, ATTACH_RULES, EXPORT_RULE, IMPORT_DATABASE_RULE, CHECKPOINT_RULE,
         FORCE_CHECKPOINT_RULE, LOAD_EXTENSION_RULE, VACUUM_RULE, REINDEX_RULE, ANALYZE_RULE, PIVOT_RULES,
         part({{"summarize", nullptr, &parse_show_ref_statement}})));

// The lenient words right after CREATE that need nothing before them; any
// other goes to the OR REPLACE / TEMP forms.
inline constexpr auto LENIENT_CREATE_ROWS =
    korvel::rule_table(CREATE_SCHEMA_RULE, CREATE_DATABASE_RULE, CREATE_EXTENSION_RULE, CREATE_SERVER_OBJECT_RULES,
                       CREATE_MATERIALIZED_RULE, CREATE_INDEX_RULES, CREATE_VIRTUAL_RULE, CREATE_PROGRAM_RULES);

// The words after ALTER once ALTER EXTENSION and the DEPENDS ON EXTENSION
// objects are ruled out (the shared rows and these); any other is ALTER
// TABLE.
inline constexpr auto LENIENT_ALTER_ROWS = korvel::rule_table(
    object_part({
        {KW_SYSTEM, nullptr, object<&F::alter_system>, EATS_WORD},
        {KW_SCHEMA, nullptr, &parse_alter_schema, EATS_WORD},
        {KW_DATABASE, nullptr, &parse_alter_database, EATS_WORD},
        {KW_SEQUENCE, nullptr, object<&F::alter_sequence>, EATS_WORD},
        {KW_VIEW, nullptr, reaching<&alter_view_lenient, &F::set_schema, &F::alter_view>, EATS_WORD},
    }),
    ALTER_SHARED_RULES);

// The ANSI-like words right after CREATE; any other goes through OR REPLACE
// / TEMP to FUNCTION, VIEW or TABLE.
inline constexpr auto STANDARD_CREATE_ROWS =
    korvel::rule_table(object_part({{KW_SCHEMA, nullptr, &parse_create_schema_standard, EATS_WORD}}),
                       CREATE_DATABASE_RULE, CREATE_MATERIALIZED_RULE, CREATE_INDEX_RULES);

}  // namespace rule_rows
}  // namespace korvel
