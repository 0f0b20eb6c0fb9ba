// Column definitions, column options, identity and generated columns, table constraints,
// exclusion constraints and foreign-key references.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/operators.h"
#include "syntax/ast/types.h"

namespace korvel {

// Defines the tree nodes for what a column or table definition contains. A ColumnDef holds a list
// of ColumnConstraint, which pairs one ColumnOption with an optional name, conflict clause and
// characteristics; TableConstraintDef wraps a TableConstraint in much the same way. Both levels
// share ForeignKeyRef, so a reference has one shape wherever it is written. The structs only hold
// data, and the macros after them repeat their fields or alternatives, so an addition belongs in
// both places.
struct IndexColumn;
// Giving the underlying type makes this a complete type, so ColumnConstraint can hold it in a
// std::optional by value. The full definition must use the same uint8_t or it will not compile.
enum class ConflictResolution : uint8_t;

// name [= value] of WITH (...) storage parameters and operator-class parameters.
struct TableStorageParameter {
  ObjectName name;
  // Null when the name stands alone; fillfactor = 70 stores the expression 70.
  OptBox<Expr> value;
  Meta meta;
};
KORVEL_RECORD(TableStorageParameter, name, value, meta)

// [NOT] DEFERRABLE, INITIALLY {DEFERRED | IMMEDIATE}
struct ConstraintCharacteristics {
  // Three states: null when the clause is absent, true for DEFERRABLE, false for NOT DEFERRABLE.
  // Testing only has_value() would treat NOT DEFERRABLE as deferrable.
  std::optional<bool> deferrable;
  // Null when absent, true for INITIALLY DEFERRED, false for INITIALLY IMMEDIATE. It is stored
  // independently of deferrable, so contradictory pairs can be represented.
  std::optional<bool> initially_deferred;
  Meta meta;
};
KORVEL_RECORD(ConstraintCharacteristics, deferrable, initially_deferred, meta)

enum class ForeignKeyMatch : uint8_t { Full, Partial, Simple };
KORVEL_UNIT_ENUM(ForeignKeyMatch, Full, Partial, Simple)

struct ReferentialAction {
  struct NoAction { Meta meta; };
  struct Restrict { Meta meta; };
  struct Cascade { Meta meta; };
  // The columns of ON DELETE SET NULL (a, b). An empty list means none were named, and the action
  // then covers the whole foreign key.
  struct SetNull { List<Ident> columns; Meta meta; };
  struct SetDefault { List<Ident> columns; Meta meta; };
  std::variant<NoAction, Restrict, Cascade, SetNull, SetDefault> v;
};
KORVEL_RECORD(ReferentialAction::NoAction, meta)
KORVEL_RECORD(ReferentialAction::Restrict, meta)
KORVEL_RECORD(ReferentialAction::Cascade, meta)
KORVEL_RECORD(ReferentialAction::SetNull, columns, meta)
KORVEL_RECORD(ReferentialAction::SetDefault, columns, meta)
KORVEL_VARIANTS(ReferentialAction, NoAction, Restrict, Cascade, SetNull, SetDefault)

struct ForeignKeyRef {
  ObjectName table;
  // Empty for REFERENCES t without a column list, where SQL falls back to the primary key of t.
  List<Ident> columns;
  // Null when MATCH was not written. SQL then behaves as MATCH SIMPLE, but the node keeps the two
  // apart.
  std::optional<ForeignKeyMatch> match_type;
  // Null means no ON DELETE clause, which is distinct from an explicit NO ACTION.
  std::optional<ReferentialAction> on_delete;
  std::optional<ReferentialAction> on_update;
  // ON UPDATE CASCADE ON DELETE RESTRICT sets it to true. The order carries no meaning, so it is
  // marked as spelling.
  bool update_before_delete;  // keeps the source order of the two ON clauses
  Meta meta;
};
KORVEL_RECORD(ForeignKeyRef, table, columns, match_type, on_delete, on_update, update_before_delete, meta)
KORVEL_SPELLING(ForeignKeyRef, "update_before_delete")

enum class GeneratedStorage : uint8_t { Stored, Virtual };
KORVEL_UNIT_ENUM(GeneratedStorage, Stored, Virtual)

enum class GeneratedSpelling : uint8_t { GeneratedAlways, Shorthand };
KORVEL_UNIT_ENUM(GeneratedSpelling, GeneratedAlways, Shorthand)

struct GeneratedColumn {
  Box<Expr> expr;
  // Null when neither STORED nor VIRTUAL was written. Database systems differ in their default, so
  // the node does not pick one.
  std::optional<GeneratedStorage> storage;
  // Tells GENERATED ALWAYS AS (expr) from the short AS (expr); both describe the same column.
  GeneratedSpelling spelling;
  Meta meta;
};
KORVEL_RECORD(GeneratedColumn, expr, storage, spelling, meta)
KORVEL_SPELLING(GeneratedColumn, "spelling")

enum class IdentityGeneration : uint8_t { Always, ByDefault };
KORVEL_UNIT_ENUM(IdentityGeneration, Always, ByDefault)

// A sequence option: of identity columns, CREATE SEQUENCE and ALTER SEQUENCE.
struct IdentityOption {
  struct StartWith { Box<Expr> expr; Meta meta; };
  struct IncrementBy { Box<Expr> expr; Meta meta; };
  // Null is a written NO MINVALUE. A clause that was left out has no MinValue entry in the option
  // list at all, so the two cases must be tested differently.
  struct MinValue { std::optional<Expr> value; Meta meta; };  // null: NO MINVALUE
  struct MaxValue { std::optional<Expr> value; Meta meta; };  // null: NO MAXVALUE
  struct Cache { Box<Expr> expr; Meta meta; };
  // False is a written NO CYCLE, not a missing clause.
  struct Cycle { bool cycle; Meta meta; };
  // The lists that hold these options do not stop one kind from appearing twice; a consumer has to
  // decide what a repeat means.
  std::variant<StartWith, IncrementBy, MinValue, MaxValue, Cache, Cycle> v;
};
KORVEL_RECORD(IdentityOption::StartWith, expr, meta)
KORVEL_RECORD(IdentityOption::IncrementBy, expr, meta)
KORVEL_RECORD(IdentityOption::MinValue, value, meta)
KORVEL_RECORD(IdentityOption::MaxValue, value, meta)
KORVEL_RECORD(IdentityOption::Cache, expr, meta)
KORVEL_RECORD(IdentityOption::Cycle, cycle, meta)
KORVEL_VARIANTS(IdentityOption, StartWith, IncrementBy, MinValue, MaxValue, Cache, Cycle)

struct IdentityColumn {
  IdentityGeneration generation;
  // Empty when AS IDENTITY has no parenthesized options.
  List<IdentityOption> options;
  Meta meta;
};
KORVEL_RECORD(IdentityColumn, generation, options, meta)

enum class AutoIncrementSpelling : uint8_t { Underscored, Joined };
KORVEL_UNIT_ENUM(AutoIncrementSpelling, Underscored, Joined)

struct ColumnOption {
  // An explicit NULL, kept apart from a column that says nothing about nulls.
  struct Null { Meta meta; };
  struct NotNull { Meta meta; };
  struct Default { Box<Expr> expr; Meta meta; };
  struct Generated { Box<GeneratedColumn> generated; Meta meta; };
  struct Identity { Box<IdentityColumn> identity; Meta meta; };
  // ascending is null when no direction was written, true for ASC and false for DESC.
  struct PrimaryKey { std::optional<bool> ascending; std::optional<Ident> index_tablespace; Meta meta; };
  // false for NULLS NOT DISTINCT, true for NULLS DISTINCT
  struct Unique { std::optional<bool> nulls_not_distinct; std::optional<Ident> index_tablespace; Meta meta; };
  // The spelling separates AUTO_INCREMENT from AUTOINCREMENT and is not part of the meaning.
  struct AutoIncrement { AutoIncrementSpelling spelling; Meta meta; };
  struct Collate { ObjectName collation; Meta meta; };
  // NO INHERIT is stored in the option itself here; for a table-level check it sits on
  // TableConstraintDef.
  struct Check { Box<Expr> expr; bool no_inherit; Meta meta; };
  struct References { Box<ForeignKeyRef> reference; Meta meta; };
  // Gives ColumnConstraint an option to hold when only a name was written, since its option field
  // is not optional.
  struct Bare { Meta meta; };  // CONSTRAINT name with nothing after it
  using Other = NoExtensionVariant;  // never built
  // Other stays in the list although it is never built, so a std::visit visitor still has to
  // accept it.
  std::variant<Null, NotNull, Default, Generated, Identity, PrimaryKey, Unique, AutoIncrement, Collate, Check,
               References, Bare, Other>
      v;
};
KORVEL_RECORD(ColumnOption::Null, meta)
KORVEL_RECORD(ColumnOption::NotNull, meta)
KORVEL_RECORD(ColumnOption::Default, expr, meta)
KORVEL_RECORD(ColumnOption::Generated, generated, meta)
KORVEL_RECORD(ColumnOption::Identity, identity, meta)
KORVEL_RECORD(ColumnOption::PrimaryKey, ascending, index_tablespace, meta)
KORVEL_RECORD(ColumnOption::Unique, nulls_not_distinct, index_tablespace, meta)
KORVEL_RECORD(ColumnOption::AutoIncrement, spelling, meta)
KORVEL_SPELLING(ColumnOption::AutoIncrement, "spelling")
KORVEL_RECORD(ColumnOption::Collate, collation, meta)
KORVEL_RECORD(ColumnOption::Check, expr, no_inherit, meta)
KORVEL_RECORD(ColumnOption::References, reference, meta)
KORVEL_RECORD(ColumnOption::Bare, meta)
KORVEL_VARIANTS(ColumnOption, Null, NotNull, Default, Generated, Identity, PrimaryKey, Unique, AutoIncrement, Collate,
                Check, References, Bare, Other)

struct ColumnConstraint {
  // Null for an unnamed constraint. DEFAULT, COLLATE and similar options also pass through this
  // wrapper.
  std::optional<Ident> name;
  ColumnOption option;
  std::optional<ConflictResolution> conflict;
  std::optional<ConstraintCharacteristics> characteristics;
  Meta meta;
};
KORVEL_RECORD(ColumnConstraint, name, option, conflict, characteristics, meta)

struct ColumnDef {
  Ident name;
  // Null when the column has no type, as SQLite permits.
  std::optional<DataType> data_type;
  std::optional<Ident> storage;
  std::optional<Ident> compression;
  // Options of the column are entries here rather than flags, so finding out whether it is NOT
  // NULL means scanning the list.
  List<ColumnConstraint> constraints;
  Meta meta;
};
KORVEL_RECORD(ColumnDef, name, data_type, storage, compression, constraints, meta)

// The operator after WITH in an exclusion element; not a node (no meta).
struct ExcludeOperator {
  // OPERATOR(s.=) puts s here and the = sign in op.
  ObjectName schema;  // [] when unqualified
  Symbol op;
  OperatorSpelling spelling;
};
KORVEL_RECORD(ExcludeOperator, schema, op, spelling)
KORVEL_SPELLING(ExcludeOperator, "spelling")

struct ExcludeElement {
  Box<Expr> expr;
  bool parenthesized;
  std::optional<ObjectName> collation;
  std::optional<ObjectName> opclass;
  List<TableStorageParameter> opclass_params;
  // Null when neither ASC nor DESC was written.
  std::optional<bool> asc;
  // Null when no NULLS clause was written. PostgreSQL's default then depends on the direction,
  // last for ascending and first for descending, so resolve it together with asc.
  std::optional<bool> nulls_first;
  // Not optional: an exclusion element needs an operator to compare rows with. The underscore
  // avoids the C++ keyword.
  ExcludeOperator operator_;
  Meta meta;
};
KORVEL_RECORD(ExcludeElement, expr, parenthesized, collation, opclass, opclass_params, asc, nulls_first, operator_,
              meta)

struct ExcludeConstraint {
  std::optional<Ident> method;
  List<ExcludeElement> elements;
  List<Ident> include;
  List<TableStorageParameter> with_params;
  std::optional<Ident> index_tablespace;
  // Null when there is no WHERE; otherwise only rows that satisfy it are subject to the exclusion.
  OptBox<Expr> predicate;
  Meta meta;
};
KORVEL_RECORD(ExcludeConstraint, method, elements, include, with_params, index_tablespace, predicate, meta)

struct TableConstraint {
  // The key entries are IndexColumn nodes, not bare names. The include columns are stored with the
  // index but take no part in uniqueness.
  struct PrimaryKey { List<IndexColumn> columns; List<Ident> include; Meta meta; };
  struct Unique {
    List<IndexColumn> columns;
    std::optional<bool> nulls_not_distinct;
    List<Ident> include;
    Meta meta;
  };
  struct Check { Box<Expr> expr; Meta meta; };
  struct Exclude { Box<ExcludeConstraint> exclude; Meta meta; };
  // columns are on the referencing side and pair by position with those in references: (a, b)
  // REFERENCES t (x, y) matches a to x and b to y. Equal lengths are not enforced here.
  struct ForeignKey { List<Ident> columns; Box<ForeignKeyRef> references; Meta meta; };
  struct Bare { Meta meta; };
  using Other = NoExtensionVariant;  // never built
  std::variant<PrimaryKey, Unique, Check, Exclude, ForeignKey, Bare, Other> v;
};
KORVEL_RECORD(TableConstraint::PrimaryKey, columns, include, meta)
KORVEL_RECORD(TableConstraint::Unique, columns, nulls_not_distinct, include, meta)
KORVEL_RECORD(TableConstraint::Check, expr, meta)
KORVEL_RECORD(TableConstraint::Exclude, exclude, meta)
KORVEL_RECORD(TableConstraint::ForeignKey, columns, references, meta)
KORVEL_RECORD(TableConstraint::Bare, meta)
KORVEL_VARIANTS(TableConstraint, PrimaryKey, Unique, Check, Exclude, ForeignKey, Bare, Other)

struct TableConstraintDef {
  std::optional<Ident> name;
  TableConstraint constraint;
  bool no_inherit;
  // NOT VALID skips the check of existing rows when the constraint is added; new rows are still
  // checked.
  bool not_valid;
  std::optional<ConstraintCharacteristics> characteristics;
  Meta meta;
};
KORVEL_RECORD(TableConstraintDef, name, constraint, no_inherit, not_valid, characteristics, meta)

}  // namespace korvel
