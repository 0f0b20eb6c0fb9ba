// Indexes, views, types, DROP, DROP INDEX ... ON, ALTER ... SET SCHEMA,
// DROP EVENT and DROP TRANSFORM.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/ast/small_types.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/types.h"
#include "syntax/ast/ddl_columns.h"
#include "syntax/ast/ddl_extensions.h"
#include "syntax/ast/routine.h"
#include "syntax/ast/statement_shared.h"

namespace korvel {

// Defines the nodes for creating indexes, views and types, and for several DROP and ALTER forms.
// For views, the words read before VIEW travel in CreateViewArgs to the routine that builds the
// CreateView node; ViewOptions is shared with AlterView. DropStatement covers the kinds that need
// just a list of names, while drops that need a table or a typed reference have their own structs.
// Query and IndexColumn are only declared here, so code that looks inside them needs their
// definitions.
struct Query;
struct IndexColumn;

struct CreateIndex {
  bool unique;
  bool concurrently;
  bool if_not_exists;
  // Null for CREATE INDEX ON t (a), where the database chooses the name.
  std::optional<Ident> name;
  ObjectName table;
  // Null when no index method was named; the database then uses its default.
  std::optional<Ident> using_;
  // The order is significant: an index on (a, b) is not equivalent to one on (b, a).
  List<IndexColumn> columns;
  // Null for an index over the whole table; otherwise the WHERE condition of a partial index.
  OptBox<Expr> predicate;
  Meta meta;
};
KORVEL_RECORD(CreateIndex, unique, concurrently, if_not_exists, name, table, using_, columns, predicate, meta)

enum class ViewAlgorithm : uint8_t { Undefined, Merge, TempTable };
KORVEL_UNIT_ENUM(ViewAlgorithm, Undefined, Merge, TempTable)

// Always present on a view, even when none of its clauses was written; not a node (no meta).
struct ViewOptions {
  // Null means no ALGORITHM clause, whereas Undefined is the written ALGORITHM = UNDEFINED.
  std::optional<ViewAlgorithm> algorithm;
  OptBox<Definer> definer;
  std::optional<SqlSecurity> sql_security;
};
KORVEL_RECORD(ViewOptions, algorithm, definer, sql_security)

// The arguments a CREATE VIEW routine receives from the statement
// dispatcher: the words it consumed before VIEW. Not a node.
struct CreateViewArgs {
  // Optional here but held by value in CreateView, so a null has to become a ViewOptions with its
  // fields unset.
  std::optional<ViewOptions> options;
  std::optional<TemporarySpelling> temporary;
  // The flags start as false, so a plain CREATE VIEW need not set them. The bools of CreateView
  // have no such defaults and must be filled in.
  bool or_replace = false;
  bool materialized = false;
  bool recursive = false;
};

// Unspecified is WITH CHECK OPTION without a qualifier, which SQL treats as CASCADED. A view
// without the clause has a null check_option instead.
enum class ViewCheckOption : uint8_t { Unspecified, Cascaded, Local };
KORVEL_UNIT_ENUM(ViewCheckOption, Unspecified, Cascaded, Local)

struct CreateView {
  bool or_replace;
  ViewOptions options;
  bool materialized;
  bool recursive;
  std::optional<TemporarySpelling> temporary;
  bool if_not_exists;
  ObjectName name;
  // Empty when no column list was written; the view then takes its column names from the query.
  List<Ident> columns;
  Box<Query> query;
  std::optional<ViewCheckOption> check_option;
  // Null when the clause is absent, true for WITH DATA and false for WITH NO DATA, so test for
  // presence before reading the value.
  std::optional<bool> with_data;
  Meta meta;
};
KORVEL_RECORD(CreateView, or_replace, options, materialized, recursive, temporary, if_not_exists, name, columns, query,
              check_option, with_data, meta)

struct AlterView {
  ViewOptions options;
  ObjectName name;
  List<Ident> columns;
  Box<Query> query;
  std::optional<ViewCheckOption> check_option;
  Meta meta;
};
KORVEL_RECORD(AlterView, options, name, columns, query, check_option, meta)

struct CreateTypeDefinition {
  // Keep the order of the labels: in systems such as PostgreSQL it defines how the enum's values
  // compare.
  struct Enum { List<Literal> labels; Meta meta; };
  // The labels come from a query result, so they cannot be read from the tree.
  struct EnumFromQuery { Box<Query> query; Meta meta; };
  struct Alias { DataType data_type; Meta meta; };
  std::variant<Enum, EnumFromQuery, Alias> v;
};
KORVEL_RECORD(CreateTypeDefinition::Enum, labels, meta)
KORVEL_RECORD(CreateTypeDefinition::EnumFromQuery, query, meta)
KORVEL_RECORD(CreateTypeDefinition::Alias, data_type, meta)
KORVEL_VARIANTS(CreateTypeDefinition, Enum, EnumFromQuery, Alias)

struct CreateType {
  bool or_replace;
  std::optional<TemporarySpelling> temporary;
  bool if_not_exists;
  ObjectName name;
  CreateTypeDefinition definition;
  Meta meta;
};
KORVEL_RECORD(CreateType, or_replace, temporary, if_not_exists, name, definition, meta)

enum class DropObjectKind : uint8_t {
  Table, View, MaterializedView, Index, Schema, Type, Sequence, Macro, MacroTable, Trigger,
};
KORVEL_UNIT_ENUM(DropObjectKind, Table, View, MaterializedView, Index, Schema, Type, Sequence, Macro, MacroTable,
                 Trigger)

struct DropStatement {
  DropObjectKind object_kind;
  bool if_exists;
  // DROP TABLE a, b gives two names; if_exists and behavior are stored once and apply to both.
  List<ObjectName> names;
  std::optional<DropBehavior> behavior;
  Meta meta;
};
KORVEL_RECORD(DropStatement, object_kind, if_exists, names, behavior, meta)

enum class AlterAlgorithm : uint8_t { Default, Inplace, Instant, Copy };
KORVEL_UNIT_ENUM(AlterAlgorithm, Default, Inplace, Instant, Copy)

enum class AlterLockMode : uint8_t { Default, None, Shared, Exclusive };
KORVEL_UNIT_ENUM(AlterLockMode, Default, None, Shared, Exclusive)

// ALGORITHM [=] value / LOCK [=] value; the variants carry no meta.
struct IndexLockAlgorithmOption {
  struct Algorithm { bool equals; AlterAlgorithm value; };
  struct Lock { bool equals; AlterLockMode value; };
  // ALGORITHM and LOCK are entries in a list, so either may be missing, and the type does not
  // prevent a repeat.
  std::variant<Algorithm, Lock> v;
};
KORVEL_RECORD(IndexLockAlgorithmOption::Algorithm, equals, value)
KORVEL_RECORD(IndexLockAlgorithmOption::Lock, equals, value)
KORVEL_VARIANTS(IndexLockAlgorithmOption, Algorithm, Lock)

// DROP INDEX name ON table [options]
struct DropIndexOnTable {
  Ident name;
  ObjectName table;
  List<IndexLockAlgorithmOption> options;
  Meta meta;
};
KORVEL_RECORD(DropIndexOnTable, name, table, options, meta)

enum class SchemaObjectType : uint8_t { Table, View, Sequence };
KORVEL_UNIT_ENUM(SchemaObjectType, Table, View, Sequence)

// ALTER {TABLE | VIEW | SEQUENCE} [IF EXISTS] name SET SCHEMA new_schema
struct AlterObjectSchema {
  SchemaObjectType object_type;
  bool if_exists;
  ObjectName name;
  // A single Ident, so only the schema changes and the object keeps its name.
  Ident new_schema;
  Meta meta;
};
KORVEL_RECORD(AlterObjectSchema, object_type, if_exists, name, new_schema, meta)

struct DropEvent {
  bool if_exists;
  ObjectName name;
  Meta meta;
};
KORVEL_RECORD(DropEvent, if_exists, name, meta)

// The object is always the Transform reference.
struct DropTransform {
  // The field type admits other kinds, so code that builds this node must keep to Transform.
  // Readers find the type and language inside that alternative.
  ObjectReference object;
  bool if_exists;
  std::optional<DropBehavior> behavior;
  Meta meta;
};
KORVEL_RECORD(DropTransform, object, if_exists, behavior, meta)

}  // namespace korvel
