// Look-ahead tests that decide, before anything is consumed, which
// statement routine a statement's leading words go to.
#pragma once
#include <cstdint>

#include "frontend/parser/engine/engine.h"

namespace korvel {

Result<bool> peek_is_update_extensions(Parser& p);
Result<bool> peek_is_replication_statement(Parser& p);
Result<bool> peek_is_transaction_start(Parser& p);
Result<bool> peek_is_set_reset_show(Parser& p);
Result<bool> peek_is_grant_or_revoke(Parser& p);
Result<bool> peek_is_table_maintenance(Parser& p);
Result<bool> peek_is_next_table_keyword(Parser& p);
Result<bool> peek_is_get_diagnostics(Parser& p);
// With SHOW current:
Result<bool> peek_is_show_tables(Parser& p);
Result<bool> peek_is_show_columns(Parser& p);
Result<bool> peek_is_show_create_table(Parser& p);
Result<bool> peek_is_show_functions(Parser& p);
Result<bool> peek_is_show_routine_status(Parser& p);
Result<bool> peek_is_mysql_show(Parser& p);

// SHOW modifiers n places ahead: EXTENDED, FULL or ALL; EXTENDED or FULL;
// COLUMNS or FIELDS.
Result<bool> peek_show_modifier(Parser& p, uint64_t n);
Result<bool> peek_show_extended_full(Parser& p, uint64_t n);
Result<bool> peek_show_columns_fields(Parser& p, uint64_t n);

}  // namespace korvel
