// The mysql rule lists, in the order its dispatchers try them, here so that
// its table's compile checks them (statement/rule_check.h).
#pragma once
#include "frontend/parser/ddl/objects.h"
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/routine/routine.h"
#include "frontend/parser/statement/rule_rows.h"
#include "frontend/parser/statement/rule_routes.h"

namespace korvel {

namespace rule_rows {

// Builds the constant rule tables for mysql: one for whole statements, one for the words after
// CREATE and one for those after ALTER. The last two mix shared rules with rows that pair a
// keyword with a handler. A handler either calls a parse function directly or goes through a slot
// of the parser's table p.g.stmt, and in that case it is wrapped in Reaching together with the
// slot it uses.
inline constexpr auto MYSQL_ROWS = server_rules(CREATE_RULE, NO_RULES, NO_RULES);

// The trigger lambda calls the create_trigger slot and reach_slots names that same slot; change
// one and the other must follow.
inline constexpr auto MYSQL_CREATE_ROWS = rule_table(
    CREATE_SCHEMA_RULE, CREATE_DATABASE_RULE, CREATE_SERVER_OBJECT_RULES, CREATE_INDEX_RULES,
    object_part({{KW_TRIGGER, nullptr,
                  Reaching<SpanStmtFn>{
                      [](Parser& p, Span lead) { return filled(p.g.stmt.create_trigger)(p, lead, std::nullopt); },
                      &reach_slots<&F::create_trigger>}}}),
    CREATE_PROGRAM_RULES);

// mysql's own words after ALTER, and the shared rows.
inline constexpr auto MYSQL_ALTER_ROWS = rule_table(
    object_part({
        {KW_PROCEDURE, nullptr,
         [](Parser& p, Span lead) { return parse_alter_routine(p, lead, AlterRoutineKind::Procedure); }, EATS_WORD},
        {KW_FUNCTION, nullptr,
         [](Parser& p, Span lead) { return parse_alter_routine(p, lead, AlterRoutineKind::Function); }, EATS_WORD},
        {KW_SCHEMA, nullptr,
         [](Parser& p, Span lead) { return parse_alter_database_options(p, lead, DatabaseKeyword::Schema); },
         EATS_WORD},
        {KW_DATABASE, nullptr,
         [](Parser& p, Span lead) { return parse_alter_database_options(p, lead, DatabaseKeyword::Database); },
         EATS_WORD},
        {KW_VIEW, nullptr,
         Reaching<SpanStmtFn>{[](Parser& p, Span lead) -> Result<Statement> {
                                // The view name is read here, before the slot is called, because
                                // alter_view takes it as an argument. A bad name therefore fails
                                // without reaching the slot.
                                ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
                                return filled(p.g.stmt.alter_view)(p, lead, std::nullopt, name);
                              },
                              &reach_slots<&F::alter_view>},
         EATS_WORD},
    }),
    ALTER_SHARED_RULES);

}  // namespace rule_rows
}  // namespace korvel
