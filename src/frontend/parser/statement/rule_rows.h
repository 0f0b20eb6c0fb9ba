// What the statement rule lists of the dialects share: the builder of a
// list's parts, rows that forward to the dialect's own form through its
// grammar table, and the word families whose one routine (and its guard)
// decides every word. Each dialect's list still names, in its own order,
// every row and family it takes.
#pragma once
#include <array>
#include <cstddef>
#include <optional>

#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/dispatch.h"

namespace korvel::rule_rows {

using F = StatementForms;

template <size_t N>
constexpr std::array<StatementRule, N> part(const StatementRule (&rows)[N]) {
  return std::to_array(rows);
}

// The dialect's statement form `Routine`, on the leading word.
template <StmtFn StatementForms::*Routine>
Result<Statement> forward(Parser& p) {
  return (p.g.stmt.*Routine)(p);
}
// A form that takes the leading token's span and no WITH clause.
template <LeadStmtFn StatementForms::*Routine>
Result<Statement> lead(Parser& p) {
  return (p.g.stmt.*Routine)(p, TRY(p.current_span()), std::nullopt);
}
// A form that takes the leading token's span.
template <SpanStmtFn StatementForms::*Routine>
Result<Statement> spanned(Parser& p) {
  return (p.g.stmt.*Routine)(p, TRY(p.current_span()));
}
// The dialect's look-ahead `Guard`.
template <PeekFn StatementForms::*Guard>
Result<bool> when(Parser& p) {
  return (p.g.stmt.*Guard)(p);
}

// Guards on the word after the leading one.
inline Result<bool> import_table_next(Parser& p) { return p.peek_nth_is_contextual_keyword(1, "table"); }
inline Result<bool> load_data_next(Parser& p) {  // LOAD DATA | XML
  return TRY(p.peek_nth_is_contextual_keyword(1, "data")) || TRY(p.peek_nth_is_contextual_keyword(1, "xml"));
}
inline Result<bool> load_index_next(Parser& p) { return p.peek_nth_is_keyword(1, KW_INDEX); }
inline Result<bool> checkpoint_next(Parser& p) { return p.peek_nth_is_contextual_keyword(1, "checkpoint"); }
inline Result<bool> instance_next(Parser& p) { return p.peek_nth_is_contextual_keyword(1, "instance"); }

// ---- object rules, after CREATE or ALTER --------------------------------------
// The dialect's form `Routine`, with the span of CREATE or ALTER.
template <SpanStmtFn StatementForms::*Routine>
Result<Statement> object(Parser& p, Span lead) {
  return (p.g.stmt.*Routine)(p, lead);
}
inline Result<bool> group_next(Parser& p) { return p.peek_nth_is_contextual_keyword(1, "group"); }
inline Result<bool> reference_next(Parser& p) { return p.peek_nth_is_contextual_keyword(1, "reference"); }
inline Result<bool> security_next(Parser& p) { return p.peek_nth_is_contextual_keyword(1, "security"); }
// After CREATE UNDO: TABLESPACE ...; after CREATE TABLESPACE.
inline Result<Statement> create_undo_tablespace(Parser& p, Span lead) {
  TRY_VOID(p.expect_contextual_keyword("tablespace"));
  return p.g.stmt.create_tablespace(p, lead, true);
}
inline Result<Statement> create_tablespace(Parser& p, Span lead) { return p.g.stmt.create_tablespace(p, lead, false); }
// On LOGFILE GROUP, LOGFILE eaten.
inline Result<Statement> create_logfile_group(Parser& p, Span lead) {
  TRY(p.bump_peeked());
  return p.g.stmt.create_logfile_group(p, lead);
}
// After CREATE RESOURCE: GROUP ...
inline Result<Statement> create_resource_group(Parser& p, Span lead) {
  TRY_VOID(p.expect_contextual_keyword("group"));
  return p.g.stmt.create_resource_group(p, lead);
}
// REFERENCE SYSTEM ... after SPATIAL; `or_replace` from before it.
inline Result<Statement> create_spatial_reference_system(Parser& p, Span lead, bool or_replace) {
  TRY_VOID(p.expect_contextual_keyword("reference"));
  TRY_VOID(p.expect_contextual_keyword("system"));
  return p.g.stmt.create_spatial_reference_system(p, lead, or_replace);
}
inline Result<Statement> create_spatial_reference_system_plain(Parser& p, Span lead) {
  return create_spatial_reference_system(p, lead, false);
}

// ---- statement families -----------------------------------------------------
// The table's transaction-start test decides on these words.
inline constexpr auto TRANSACTION_RULES = part({
    {"begin", &when<&F::peek_is_transaction_start>, &forward<&F::transaction_statement>},
    {"start", &when<&F::peek_is_transaction_start>, &forward<&F::transaction_statement>},
    {"commit", &when<&F::peek_is_transaction_start>, &forward<&F::transaction_statement>},
    {"rollback", &when<&F::peek_is_transaction_start>, &forward<&F::transaction_statement>},
    {"savepoint", &when<&F::peek_is_transaction_start>, &forward<&F::transaction_statement>},
    {"release", &when<&F::peek_is_transaction_start>, &forward<&F::transaction_statement>},
    {"set", &when<&F::peek_is_transaction_start>, &forward<&F::transaction_statement>},
});
// SET, RESET and SHOW of settings.
inline constexpr auto SESSION_RULES = part({
    {"set", &when<&F::peek_is_set_reset_show>, &forward<&F::session_statement>},
    {"reset", &when<&F::peek_is_set_reset_show>, &forward<&F::session_statement>},
    {"show", &when<&F::peek_is_set_reset_show>, &forward<&F::session_statement>},
});
// GRANT and REVOKE.
inline constexpr auto ACCESS_RULES = part({
    {"grant", &when<&F::peek_is_grant_or_revoke>, &forward<&F::grant_revoke>},
    {"revoke", &when<&F::peek_is_grant_or_revoke>, &forward<&F::grant_revoke>},
});
// CHANGE, START and STOP of replication.
inline constexpr auto REPLICATION_RULES = part({
    {"change", &when<&F::peek_is_replication_statement>, &forward<&F::replication_statement>},
    {"start", &when<&F::peek_is_replication_statement>, &forward<&F::replication_statement>},
    {"stop", &when<&F::peek_is_replication_statement>, &forward<&F::replication_statement>},
});
// ANALYZE, OPTIMIZE, REPAIR, CHECK and CHECKSUM of tables.
inline constexpr auto TABLE_MAINTENANCE_RULES = part({
    {"analyze", &when<&F::peek_is_table_maintenance>, &forward<&F::table_maintenance>},
    {"optimize", &when<&F::peek_is_table_maintenance>, &forward<&F::table_maintenance>},
    {"repair", &when<&F::peek_is_table_maintenance>, &forward<&F::table_maintenance>},
    {"check", &when<&F::peek_is_table_maintenance>, &forward<&F::table_maintenance>},
    {"checksum", &when<&F::peek_is_table_maintenance>, &forward<&F::table_maintenance>},
});

}  // namespace korvel::rule_rows
