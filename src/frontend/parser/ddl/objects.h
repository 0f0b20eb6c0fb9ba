// The grammar of the data-definition statements on objects other than tables
// and sequences: views, indexes, DROP, TRUNCATE, COMMENT ON, schemas and
// databases. Lenient forms unless the name says `_standard` (the form the
// ANSI-like dialects share).
#pragma once
#include <optional>
#include <string_view>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/grammar/statement_forms.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/ddl_databases.h"
#include "syntax/ast/ddl_extensions.h"
#include "syntax/ast/ddl_objects.h"
#include "syntax/ast/routine.h"

namespace korvel {

// ---- views (views.cpp) ------------------------------------------------------
// After CREATE ... VIEW; the prefix is what the dispatcher read.
Result<Statement> parse_create_view(Parser& p, Span lead, const CreateViewArgs& args);
// After ALTER ... VIEW name.
Result<Statement> parse_alter_view(Parser& p, Span lead, std::optional<ViewOptions> options, ObjectName name);
// [ALGORITHM = ...] [DEFINER = account] [SQL SECURITY ...]
Result<std::optional<ViewOptions>> parse_view_options(Parser& p);
Result<Definer> parse_definer_clause(Parser& p);
Result<std::optional<SqlSecurity>> parse_sql_security(Parser& p);
Result<std::optional<ViewCheckOption>> parse_view_check_option(Parser& p);

// ---- CREATE INDEX (index.cpp) -----------------------------------------------
// After CREATE, on UNIQUE or INDEX.
Result<Statement> parse_create_index(Parser& p, Span lead);
Result<Statement> parse_create_index_standard(Parser& p, Span lead);
Result<List<IndexColumn>> parse_index_column_list(Parser& p);

// ---- DROP (drop.cpp, drop_kinds.cpp) ----------------------------------------
// What every dialect's DROP expects where the object kind is missing.
// The generic object kinds a DROP form admits, one bit each.
enum DropKindBits : uint16_t {
  DROP_TABLE = 1 << 0,
  DROP_MATERIALIZED_VIEW = 1 << 1,
  DROP_VIEW = 1 << 2,
  DROP_INDEX = 1 << 3,
  DROP_SCHEMA = 1 << 4,
  DROP_TYPE = 1 << 5,
  DROP_SEQUENCE = 1 << 6,
  DROP_MACRO = 1 << 7,  // MACRO [TABLE]
  DROP_TRIGGER = 1 << 8,
};
// TABLE, VIEW, INDEX, SCHEMA and MATERIALIZED VIEW.
constexpr uint16_t DROP_CORE_KINDS = DROP_TABLE | DROP_MATERIALIZED_VIEW | DROP_VIEW | DROP_INDEX | DROP_SCHEMA;
// One of the kinds `admitted` names; `expect::DROP_KIND` otherwise.
Result<DropObjectKind> parse_drop_object_kind(Parser& p, uint16_t admitted);
// After DROP FUNCTION | PROCEDURE | ROUTINE [IF EXISTS]: signatures and the
// drop behavior; the statement holds the routine list itself and takes one id.
Result<Statement> finish_drop_routine(Parser& p, Span lead, RoutineKind kind, bool if_exists);
// After the kind and IF EXISTS: the names (each read by `name`), then the drop behavior.
Result<Statement> finish_generic_drop(Parser& p, Span lead, DropObjectKind kind, bool if_exists,
                                      Result<ObjectName> (*name)(Parser&));
// From the word DROP.
Result<Statement> parse_drop(Parser& p);
Result<Statement> parse_drop_standard(Parser& p);
// The special kinds after DROP, each after the words named.
Result<Statement> parse_drop_transform(Parser& p, Span lead);             // TRANSFORM not consumed
Result<Statement> parse_drop_event(Parser& p, Span lead);                 // after EVENT
Result<Statement> parse_drop_secret(Parser& p, Span lead);                // nothing consumed
Result<Statement> parse_drop_server(Parser& p, Span lead);                // after SERVER
Result<Statement> parse_drop_spatial_reference_system(Parser& p, Span lead);  // after the three words
Result<Statement> parse_drop_resource_group(Parser& p, Span lead);        // after RESOURCE GROUP

// ---- TRUNCATE and COMMENT ON (truncate.cpp, comment.cpp) --------------------
// From the word TRUNCATE / COMMENT.
Result<Statement> parse_truncate(Parser& p);
Result<Statement> parse_comment_on(Parser& p);

// ---- secrets and virtual tables (secret_virtual.cpp) -----------------------
// After CREATE, on PERSISTENT or SECRET.
Result<Statement> parse_create_secret(Parser& p, Span lead);
// After CREATE VIRTUAL.
Result<Statement> parse_create_virtual_table(Parser& p, Span lead);

// ---- object references and signatures (object_reference.cpp, object_signature.cpp)
// `( types )` after a routine's name; none when no `(` follows.
Result<OptList<DataType>> parse_routine_arg_types(Parser& p);
// FUNCTION, PROCEDURE or ROUTINE, consumed; none otherwise.
Result<std::optional<RoutineKind>> eat_routine_kind_word(Parser& p);
// name [( types )] after the kind word, which `start` spans.
Result<ObjectReference> parse_routine_reference(Parser& p, Span start, RoutineKind kind);
// The member object of ALTER EXTENSION ADD / DROP.
Result<ObjectReference> parse_object_reference(Parser& p);

// ---- extensions (extension.cpp) ---------------------------------------------
// After CREATE EXTENSION / ALTER EXTENSION.
Result<Statement> parse_create_extension(Parser& p, Span lead);
Result<Statement> parse_alter_extension(Parser& p, Span lead);
// Right after ALTER: the object of a DEPENDS ON EXTENSION form; none, nothing
// consumed, when no such object starts here.
Result<std::optional<ObjectReference>> parse_depends_object(Parser& p);
Result<Statement> parse_depends_on_extension(Parser& p, Span lead, ObjectReference object);

// ---- schemas and databases (schema.cpp, database.cpp) -----------------------
// After CREATE SCHEMA.
Result<Statement> parse_create_schema(Parser& p, Span lead);
// After CREATE DATABASE: with IF NOT EXISTS (lenient) or the bare name.
Result<Statement> parse_create_database(Parser& p, Span lead);
Result<Statement> parse_create_database_standard(Parser& p, Span lead);
// After ALTER DATABASE / ALTER SCHEMA.
Result<Statement> parse_alter_database(Parser& p, Span lead);
Result<Statement> parse_alter_schema(Parser& p, Span lead);
// [name] options, no IF EXISTS and no SET ALIAS; `spelling` is the word after ALTER.
Result<Statement> parse_alter_database_options(Parser& p, Span lead, DatabaseKeyword spelling);

}  // namespace korvel
