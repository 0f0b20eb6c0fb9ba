// The grammar of the server-administration objects: tablespaces and their
// storage options, logfile groups, foreign servers, resource groups, spatial
// reference systems, ALTER SYSTEM and ALTER INSTANCE, and CREATE TYPE. Each
// routine is entered after the words the dispatcher consumed, with the span
// of the CREATE, ALTER or DROP token.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/ddl_storage.h"
#include "syntax/ast/statement_shared.h"

namespace korvel {

// The statement around a finished record (its meta unset), spanning from
// `lead`: the record takes the next node id and the statement the one after,
// or, with `shared_id`, both carry one id. (`S` is the statement type, a
// parameter so that this header needs only its declaration.)
template <class Variant, class Record, class S = Statement>
S finish_record_statement(Parser& p, Span lead, Record record, bool shared_id) {
  record.meta = p.finish_meta(lead);
  Meta meta = shared_id ? record.meta : Meta{record.meta.span, p.next_node_id()};
  return S{Variant{box<Record>(p.arena(), record), meta}};
}

// A radix-10 integer Number token, else "a decimal integer literal after
// `word`" (clauses.cpp).
Result<Literal> parse_numeric_option_value(Parser& p, std::string_view word);

// ---- tablespaces and logfile groups (tablespace.cpp, logfile_group.cpp) -----
// The statement a storage-option list belongs to: it decides which option
// words are read.
enum class TablespaceOptionContext : uint8_t {
  CreateTablespace,
  AlterTablespace,
  UndoTablespace,  // CREATE, ALTER and DROP UNDO TABLESPACE
  Drop,            // DROP TABLESPACE and DROP LOGFILE GROUP
  CreateLogfileGroup,
  AlterLogfileGroup,
};
// Options separated by `,` or by nothing; empty, nothing consumed, when none.
Result<List<TablespaceOption>> parse_tablespace_options(Parser& p, TablespaceOptionContext context);
// One option admissible in the context; none, nothing consumed, otherwise.
Result<std::optional<TablespaceOption>> parse_tablespace_option(Parser& p, TablespaceOptionContext context);
// An integer with an optional K/M/G suffix written against it.
Result<SizeLiteral> parse_size_literal(Parser& p);
// After CREATE [UNDO] TABLESPACE / ALTER TABLESPACE / ALTER UNDO TABLESPACE.
Result<Statement> parse_create_tablespace(Parser& p, Span lead, bool undo);
Result<Statement> parse_alter_tablespace(Parser& p, Span lead);
Result<Statement> parse_alter_undo_tablespace(Parser& p, Span lead);
// After DROP [UNDO] TABLESPACE / DROP LOGFILE GROUP.
Result<Statement> parse_drop_tablespace(Parser& p, Span lead, bool undo);
Result<Statement> parse_drop_logfile_group(Parser& p, Span lead);
// After DROP: [UNDO] TABLESPACE or LOGFILE GROUP and what follows them; none,
// nothing consumed, when neither starts here.
Result<std::optional<Statement>> parse_drop_storage_object(Parser& p, Span lead);
// After CREATE / ALTER LOGFILE GROUP.
Result<Statement> parse_create_logfile_group(Parser& p, Span lead);
Result<Statement> parse_alter_logfile_group(Parser& p, Span lead);
// ADD UNDOFILE 'path'
Result<Literal> parse_undofile_clause(Parser& p);

// ---- foreign servers and spatial reference systems (server.cpp) -------------
// After CREATE SERVER / ALTER SERVER.
Result<Statement> parse_create_server(Parser& p, Span lead);
Result<Statement> parse_alter_server(Parser& p, Span lead);
// `(` option, ... `)` and one option.
Result<List<ServerOption>> parse_server_options(Parser& p);
Result<ServerOption> parse_server_option(Parser& p);
// After CREATE [OR REPLACE] SPATIAL REFERENCE SYSTEM.
Result<Statement> parse_create_spatial_reference_system(Parser& p, Span lead, bool or_replace);

// ---- resource groups (resource_group.cpp) -----------------------------------
// After CREATE / ALTER RESOURCE GROUP.
Result<Statement> parse_create_resource_group(Parser& p, Span lead);
Result<Statement> parse_alter_resource_group(Parser& p, Span lead);
// The three optional clauses; none, nothing consumed, when absent.
Result<std::optional<ResourceGroupVcpu>> parse_resource_group_vcpu(Parser& p);
Result<std::optional<ResourceGroupThreadPriority>> parse_resource_group_thread_priority(Parser& p);
Result<std::optional<ResourceGroupState>> parse_resource_group_state(Parser& p);

// ---- ALTER SYSTEM and ALTER INSTANCE (instance.cpp) -------------------------
Result<Statement> parse_alter_system(Parser& p, Span lead);
Result<Statement> parse_alter_instance(Parser& p, Span lead);

// ---- CREATE TYPE (create_type.cpp) ------------------------------------------
// After CREATE [OR REPLACE] [TEMP | TEMPORARY] TYPE.
Result<Statement> parse_create_type(Parser& p, Span lead, bool or_replace,
                                    std::optional<TemporarySpelling> temporary);

}  // namespace korvel
