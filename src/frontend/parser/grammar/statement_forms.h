// The statement sub-table of a dialect's grammar: the dispatcher, the
// statement-start look-aheads and the routine of every statement the
// dispatcher hands on to, each called on the words the dispatcher consumed.
#pragma once
#include <cstdint>
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "syntax/fault.h"
#include "syntax/ast/query_types.h"

namespace korvel {

// The statement types the slots name, declared only: a unit that reads the
// query or expression slots of the grammar table needs no statement header
// (and then is not rebuilt when a statement group changes).
struct Statement;
struct CreateViewArgs;  // ast/ddl_objects.h
struct ViewOptions;
struct ObjectReference;
struct AlterTableAction;
struct ColumnDef;
enum class MacroSpelling : uint8_t;
enum class SchemaObjectType : uint8_t;
enum class SqlSecurity : uint8_t;

using StmtFn = Result<Statement> (*)(Parser&);  // on the leading word, nothing consumed
// INSERT, UPDATE, DELETE, MERGE, PIVOT, UNPIVOT: the leading token's span and
// the WITH clause that opened the statement, if any.
using LeadStmtFn = Result<Statement> (*)(Parser&, Span lead, std::optional<With> with);
// After the leading words: the span of the CREATE or ALTER token.
using SpanStmtFn = Result<Statement> (*)(Parser&, Span lead);
using PeekFn = Result<bool> (*)(Parser&);

template <class Routine>
struct RuleList;  // statement/rules.h
struct ColumnKeyForms;  // ddl/ddl.h
struct TableKeyForms;

// The statement forms of a dialect: a slot for each routine whose form
// differs by dialect, or that shared routines call through the table. A
// statement with one form in every dialect whose lists have it has no slot:
// its rule row names the routine (statement/rule_rows.h). The slots only rule
// rows reach are listed in statement/rule_check.h, which holds each table's
// slots and rows to each other when the table compiles.
struct StatementForms {
  // ---- dispatch ------------------------------------------------------------
  // The dialect's dispatcher: the statement at the current token.
  StmtFn dispatch;
  // The leading-word rules the rule dispatcher looks up (statement/rules.h);
  // a list several dialects share lives in statement/rules.cpp.
  const RuleList<StmtFn>* rules;
  // A statement that begins with WITH (a query, or DML after the WITH clause).
  StmtFn starting_with_with;
  // On CREATE: the dialect's CREATE dispatcher, where a rule row forwards to
  // it (`dispatch_create_of<CREATE>`, statement/create_dispatch.h).
  StmtFn create;

  // ---- object names ---------------------------------------------------------
  Result<ObjectName> (*object_name)(Parser&);

  // ---- DML -------------------------------------------------------------------
  LeadStmtFn insert;
  LeadStmtFn update;
  LeadStmtFn delete_statement;
  LeadStmtFn merge;
  SpanStmtFn replace;

  // ---- statements called on their leading word -------------------------------
  StmtFn alter;  // the whole ALTER statement of the ANSI-like dialects
  StmtFn drop;
  StmtFn transaction_statement;
  StmtFn show_functions;
  StmtFn session_statement;
  StmtFn grant_revoke;
  StmtFn copy;
  StmtFn pragma;
  StmtFn detach;
  StmtFn checkpoint;
  StmtFn load_extension;
  StmtFn vacuum;
  StmtFn analyze;
  StmtFn use;
  StmtFn prepare;
  StmtFn execute;
  StmtFn deallocate;
  StmtFn call;
  StmtFn do_statement;
  LeadStmtFn pivot_statement;
  LeadStmtFn unpivot_statement;
  StmtFn explain;

  // ---- CREATE (after the words the dispatcher consumed) ----------------------
  SpanStmtFn create_schema;
  SpanStmtFn create_database;
  Result<Statement> (*create_view)(Parser&, Span lead, const CreateViewArgs& args);
  SpanStmtFn create_index;  // on UNIQUE or INDEX
  Result<Statement> (*create_procedure)(Parser&, Span lead, OptBox<Definer> definer);
  Result<Statement> (*create_stored_trigger)(Parser&, Span lead, Box<Definer> definer);  // on TRIGGER
  Result<Statement> (*create_event)(Parser&, Span lead, OptBox<Definer> definer);
  Result<Statement> (*create_function)(Parser&, Span lead, bool or_replace, OptBox<Definer> definer);
  Result<Statement> (*create_table)(Parser&, Span lead, bool or_replace,
                                          std::optional<TemporarySpelling> temporary, bool unlogged);
  Result<Statement> (*create_macro)(Parser&, Span lead, bool or_replace,
                                          std::optional<TemporarySpelling> temporary, MacroSpelling word);
  Result<Statement> (*create_type)(Parser&, Span lead, bool or_replace,
                                   std::optional<TemporarySpelling> temporary);
  Result<Statement> (*create_trigger)(Parser&, Span lead,
                                            std::optional<TemporarySpelling> temporary);  // on TRIGGER
  SpanStmtFn create_secret;  // on PERSISTENT or SECRET
  Result<Statement> (*create_sequence)(Parser&, Span lead, std::optional<TemporarySpelling> temporary);
  // DEFINER = account
  Result<Definer> (*definer_clause)(Parser&);
  // ALGORITHM / DEFINER / SQL SECURITY prefixes of a view; none when absent.
  Result<std::optional<ViewOptions>> (*view_options)(Parser&);
  Result<std::optional<SqlSecurity>> (*sql_security)(Parser&);
  PeekFn peek_macro_style_function;

  // ---- ALTER (after the words the dispatcher consumed) -----------------------
  SpanStmtFn alter_extension;
  // The object of ALTER ... [NO] DEPENDS ON EXTENSION; none (nothing consumed)
  // when the next word names no such object.
  Result<std::optional<ObjectReference>> (*depends_object)(Parser&);
  Result<Statement> (*alter_object_depends)(Parser&, Span lead, ObjectReference object);
  SpanStmtFn alter_system;
  Result<Statement> (*alter_event)(Parser&, Span lead, OptBox<Definer> definer);
  Result<Statement> (*alter_view)(Parser&, Span lead, std::optional<ViewOptions> options, ObjectName name);
  SpanStmtFn alter_sequence;
  Result<Statement> (*set_schema)(Parser&, Span lead, SchemaObjectType kind, bool if_exists, ObjectName name);
  Result<AlterTableAction> (*attach_detach_partition)(Parser&);  // on ATTACH or DETACH
  Result<AlterTableAction> (*alter_table_action)(Parser&);
  // The data type and options after a column name (ANSI-like dialects).
  Result<ColumnDef> (*column_def_body)(Parser&, Span start, Ident name);
  // The key options of a column and of a table that a dialect's own column
  // and constraint routines read (`key_record(p.g.stmt.column_keys)`); none
  // where the dialect has no such routine.
  const ColumnKeyForms* column_keys;
  const TableKeyForms* table_keys;
};

// A record a slot holds, for the routine that reads it: a table that names
// the routine and leaves the record empty stops the call with a clear fault.
template <class R>
const R& key_record(const R* slot) {
  if (!slot) internal_fault("a routine reads a record its dialect's grammar table leaves empty");
  return *slot;
}

}  // namespace korvel
