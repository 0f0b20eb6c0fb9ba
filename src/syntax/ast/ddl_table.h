// CREATE TABLE: bodies, table elements, partitioning and table options.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/ddl_columns.h"
#include "syntax/ast/utility_prepared.h"
#include "syntax/ast/statement_shared.h"

namespace korvel {

// Models a parsed CREATE TABLE statement as a tree of plain records. CreateTable is the root: it
// holds one CreateTableBody, which says where the columns come from, beside the clauses that may
// accompany it. A choice between written forms is a struct whose member v is a std::variant of
// nested payload structs. The KORVEL_ lines list members and alternatives for the document's
// writer and reader, the walks and the tree comparison, which never see a member left off its
// line.
struct Query;

enum class LikeOptionAction : uint8_t { Including, Excluding };
KORVEL_UNIT_ENUM(LikeOptionAction, Including, Excluding)

enum class LikeOptionKind : uint8_t {
  // All is a value beside the nine single features, so INCLUDING ALL EXCLUDING INDEXES fits in two
  // options, {Including, All} then {Excluding, Indexes}.
  Comments, Compression, Constraints, Defaults, Generated, Identity, Indexes, Statistics, Storage, All,
};
KORVEL_UNIT_ENUM(LikeOptionKind, Comments, Compression, Constraints, Defaults, Generated, Identity, Indexes,
                 Statistics, Storage, All)

struct TableLikeOption {
  LikeOptionAction action;
  LikeOptionKind feature;
  Meta meta;
};
KORVEL_RECORD(TableLikeOption, action, feature, meta)

struct TableElement {
  struct Column { ColumnDef column; Meta meta; };
  struct Constraint { TableConstraintDef constraint; Meta meta; };
  // A LIKE among the table elements, as in (id int, LIKE src INCLUDING DEFAULTS). A body that is
  // nothing but LIKE src has its own form, CreateTableBody::LikeSource, which has no room for
  // options.
  struct Like { ObjectName source; List<TableLikeOption> options; Meta meta; };
  std::variant<Column, Constraint, Like> v;
};
KORVEL_RECORD(TableElement::Column, column, meta)
KORVEL_RECORD(TableElement::Constraint, constraint, meta)
KORVEL_RECORD(TableElement::Like, source, options, meta)
KORVEL_VARIANTS(TableElement, Column, Constraint, Like)

enum class PartitionStrategy : uint8_t { List, Range, Hash };
KORVEL_UNIT_ENUM(PartitionStrategy, List, Range, Hash)

struct PartitionElem {
  Box<Expr> expr;
  // A field of its own because Expr::parens is left out of reflection: a document could not
  // otherwise show the parentheses around a key such as (a + b).
  bool parenthesized;
  std::optional<ObjectName> collation;
  std::optional<ObjectName> opclass;
  Meta meta;
};
KORVEL_RECORD(PartitionElem, expr, parenthesized, collation, opclass, meta)

struct PartitionSpec {
  PartitionStrategy strategy;
  List<PartitionElem> columns;
  Meta meta;
};
KORVEL_RECORD(PartitionSpec, strategy, columns, meta)

struct PartitionBound {
  // Inside PartitionBound the name List means this struct, which hides the list template, hence
  // ::korvel::List for the members here and in Range.
  struct List { ::korvel::List<Expr> values; Meta meta; };
  // In PostgreSQL the lower bound is inclusive and the upper exclusive: FROM (1) TO (10) takes 1
  // but not 10.
  struct Range { ::korvel::List<Expr> from; ::korvel::List<Expr> to; Meta meta; };
  struct Hash { Literal modulus; Literal remainder; Meta meta; };
  struct Default { Meta meta; };
  std::variant<List, Range, Hash, Default> v;
};
KORVEL_RECORD(PartitionBound::List, values, meta)
KORVEL_RECORD(PartitionBound::Range, from, to, meta)
KORVEL_RECORD(PartitionBound::Hash, modulus, remainder, meta)
KORVEL_RECORD(PartitionBound::Default, meta)
KORVEL_VARIANTS(PartitionBound, List, Range, Hash, Default)

enum class OnCommitAction : uint8_t { PreserveRows, DeleteRows, Drop };
KORVEL_UNIT_ENUM(OnCommitAction, PreserveRows, DeleteRows, Drop)

struct TableOptionValue {
  struct Word { Ident word; Meta meta; };
  // String and Number have the same members, so the active alternative is what tells COMMENT = 'x'
  // from AUTO_INCREMENT = 100.
  struct String { Literal value; Meta meta; };
  struct Number { Literal value; Meta meta; };
  std::variant<Word, String, Number> v;
};
KORVEL_RECORD(TableOptionValue::Word, word, meta)
KORVEL_RECORD(TableOptionValue::String, value, meta)
KORVEL_RECORD(TableOptionValue::Number, value, meta)
KORVEL_VARIANTS(TableOptionValue, Word, String, Number)

// name [=] value (ENGINE, CHARACTER SET, COMMENT, AUTO_INCREMENT and the like)
struct TableOption {
  Ident name;
  TableOptionValue value;
  Meta meta;
};
KORVEL_RECORD(TableOption, name, value, meta)

struct CreateTableOptionKind {
  struct With { List<TableStorageParameter> params; Meta meta; };
  struct OnCommit { OnCommitAction action; Meta meta; };
  struct Tablespace { Ident tablespace; Meta meta; };
  struct KeyValue { TableOption option; Meta meta; };
  struct WithoutRowid { Meta meta; };
  struct Strict { Meta meta; };
  struct WithoutOids { Meta meta; };
  std::variant<With, OnCommit, Tablespace, KeyValue, WithoutRowid, Strict, WithoutOids> v;
};
KORVEL_RECORD(CreateTableOptionKind::With, params, meta)
KORVEL_RECORD(CreateTableOptionKind::OnCommit, action, meta)
KORVEL_RECORD(CreateTableOptionKind::Tablespace, tablespace, meta)
KORVEL_RECORD(CreateTableOptionKind::KeyValue, option, meta)
KORVEL_RECORD(CreateTableOptionKind::WithoutRowid, meta)
KORVEL_RECORD(CreateTableOptionKind::Strict, meta)
KORVEL_RECORD(CreateTableOptionKind::WithoutOids, meta)
KORVEL_VARIANTS(CreateTableOptionKind, With, OnCommit, Tablespace, KeyValue, WithoutRowid, Strict, WithoutOids)

// The kind and the option each carry their own meta.
struct CreateTableOption {
  CreateTableOptionKind kind;
  Meta meta;
};
KORVEL_RECORD(CreateTableOption, kind, meta)

struct CreateTableBody {
  struct Definition { List<TableElement> elements; Meta meta; };
  // with_data has three states: empty when neither clause was written, true for WITH DATA, false
  // for WITH NO DATA. Testing the optional itself as a bool therefore yields true for WITH NO DATA
  // as well.
  struct AsQuery { List<Ident> columns; Box<Query> query; std::optional<bool> with_data; Meta meta; };
  struct AsExecute { List<Ident> columns; ExecuteStatement execute; std::optional<bool> with_data; Meta meta; };
  // bound is required, so a default partition is held as PartitionBound::Default and not as a
  // missing bound.
  struct PartitionOf { ObjectName parent; List<TableElement> elements; PartitionBound bound; Meta meta; };
  struct OfType { ObjectName type_name; List<TableElement> elements; Meta meta; };
  struct LikeSource { ObjectName source; bool parenthesized; Meta meta; };
  std::variant<Definition, AsQuery, AsExecute, PartitionOf, OfType, LikeSource> v;
};
KORVEL_RECORD(CreateTableBody::Definition, elements, meta)
KORVEL_RECORD(CreateTableBody::AsQuery, columns, query, with_data, meta)
KORVEL_RECORD(CreateTableBody::AsExecute, columns, execute, with_data, meta)
KORVEL_RECORD(CreateTableBody::PartitionOf, parent, elements, bound, meta)
KORVEL_RECORD(CreateTableBody::OfType, type_name, elements, meta)
KORVEL_RECORD(CreateTableBody::LikeSource, source, parenthesized, meta)
KORVEL_VARIANTS(CreateTableBody, Definition, AsQuery, AsExecute, PartitionOf, OfType, LikeSource)

struct CreateTable {
  bool or_replace;
  std::optional<TemporarySpelling> temporary;
  bool unlogged;
  bool if_not_exists;
  ObjectName name;
  CreateTableBody body;
  List<ObjectName> inherits;
  // How this table is itself split, while PartitionOf::bound is its place within a parent; a
  // sub-partitioned table has both.
  OptBox<PartitionSpec> partition_by;
  std::optional<Ident> access_method;
  List<CreateTableOption> options;
  Meta meta;
};
KORVEL_RECORD(CreateTable, or_replace, temporary, unlogged, if_not_exists, name, body, inherits, partition_by,
              access_method, options, meta)

}  // namespace korvel
