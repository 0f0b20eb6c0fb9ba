// Table factors: one item of a FROM clause or one join operand, with the
// payload records of table functions (ROWS FROM, JSON_TABLE, XMLTABLE,
// OPENJSON), the DESCRIBE / SHOW / SUMMARIZE reference and the hints of a
// named table.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/arena.h"
#include "syntax/reflect.h"
#include "syntax/ast/core.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/call.h"
#include "syntax/ast/expr_payloads.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/json_xml.h"
#include "syntax/ast/small_types.h"
#include "syntax/ast/table_version.h"

namespace korvel {

// Models one FROM item as a tagged union: TableFactor holds a variant whose alternatives carry
// their own alias and flags, while the larger payloads sit behind a Box. These forward
// declarations let TableFactor name payloads that are defined further down or not at all in this
// header. The payload types below follow the same pattern, a struct with a variant `v` or plain
// fields, and each is followed by a macro that repeats its members in declaration order. A member
// that is added, moved or renamed has to change in both places.
struct Query;
struct DataType;
struct TableAlias;
struct TableWithJoins;
struct TableSample;
struct Pivot;
struct Unpivot;
struct MatchRecognize;
struct ShowRef;
struct JsonTable;
struct XmlTable;
struct OpenJson;
struct IndexedBy;
struct RowsFromItem;

// Tells a VALUES list written in parentheses from one written bare; TableFactor::Derived keeps it
// beside the subquery because the query is the same either way.
enum class ValuesSpelling : uint8_t { Parenthesized, BareValues };
KORVEL_UNIT_ENUM(ValuesSpelling, Parenthesized, BareValues)

enum class IndexHintAction : uint8_t { Use, Ignore, Force };
KORVEL_UNIT_ENUM(IndexHintAction, Use, Ignore, Force)

enum class IndexHintKeyword : uint8_t { Index, Key };
// INDEX and KEY mean the same in a hint; the word is kept so that the hint can be written back as
// it was read.
KORVEL_UNIT_ENUM(IndexHintKeyword, Index, Key)

enum class IndexHintScope : uint8_t { Join, OrderBy, GroupBy };
KORVEL_UNIT_ENUM(IndexHintScope, Join, OrderBy, GroupBy)

// USE / IGNORE / FORCE {INDEX | KEY} [FOR scope] (names)
struct IndexHint {
  IndexHintAction action;
  IndexHintKeyword keyword;
  // Null when no FOR clause was written, which is not the same as naming any one scope. USE INDEX
  // FOR ORDER BY (a, b) gives Use, Index, OrderBy and the indexes a and b.
  std::optional<IndexHintScope> scope;
  List<Ident> indexes;
  Meta meta;
};
KORVEL_RECORD(IndexHint, action, keyword, scope, indexes, meta)

enum class TableHintKeyword : uint8_t {
  NoLock, HoldLock, UpdLock, XLock, RowLock, PagLock, TabLock, TabLockX, ReadPast, ReadUncommitted,
  ReadCommitted, ReadCommittedLock, RepeatableRead, Serializable, Snapshot, NoWait, NoExpand, ForceScan,
  KeepIdentity, KeepDefaults, IgnoreConstraints, IgnoreTriggers
};
KORVEL_UNIT_ENUM(TableHintKeyword, NoLock, HoldLock, UpdLock, XLock, RowLock, PagLock, TabLock, TabLockX, ReadPast,
                 ReadUncommitted, ReadCommitted, ReadCommittedLock, RepeatableRead, Serializable, Snapshot, NoWait,
                 NoExpand, ForceScan, KeepIdentity, KeepDefaults, IgnoreConstraints, IgnoreTriggers)

// FORCESEEK ( index ( columns ) )
struct ForceSeekTarget {
  Ident index;
  List<Ident> columns;
  Meta meta;
};
KORVEL_RECORD(ForceSeekTarget, index, columns, meta)

// One hint of WITH ( ... ) after a table name.
struct TableHint {
  struct Keyword {
    TableHintKeyword keyword;
    Meta meta;
  };
  struct Index {
    // True for the form with an equals sign, INDEX = (a), and false for INDEX (a).
    bool equals;
    List<Ident> indexes;
    Meta meta;
  };
  struct ForceSeek {
    // Null for a bare FORCESEEK; FORCESEEK (ix (a, b)) fills it with the index ix and the columns
    // a and b.
    std::optional<ForceSeekTarget> target;
    Meta meta;
  };
  // Carries a hint as a plain identifier, for a word that has no TableHintKeyword; it has no room
  // for arguments.
  struct Other {
    Ident ident;
    Meta meta;
  };
  std::variant<Keyword, Index, ForceSeek, Other> v;
};
KORVEL_RECORD(TableHint::Keyword, keyword, meta)
KORVEL_RECORD(TableHint::Index, equals, indexes, meta)
KORVEL_RECORD(TableHint::ForceSeek, target, meta)
KORVEL_RECORD(TableHint::Other, ident, meta)
KORVEL_VARIANTS(TableHint, Keyword, Index, ForceSeek, Other)

// INDEXED BY name | NOT INDEXED
struct IndexedBy {
  struct Named {
    Ident index;
    Meta meta;
  };
  struct NotIndexed {
    Meta meta;
  };
  std::variant<Named, NotIndexed> v;
};
KORVEL_RECORD(IndexedBy::Named, index, meta)
KORVEL_RECORD(IndexedBy::NotIndexed, meta)
KORVEL_VARIANTS(IndexedBy, Named, NotIndexed)

struct TableFactor {
  // A named table with its optional clauses. An empty list or a null box stands for a clause that
  // is absent, so a plain table name fills only `name` and leaves the lists empty.
  struct Table {
    ObjectName name;
    InheritanceSpelling inheritance;
    List<SemiStructuredPathSegment> json_path;
    OptBox<TableVersion> version;
    List<Ident> partition;
    OptBox<TableAlias> alias;
    OptBox<IndexedBy> indexed_by;
    // Three separate hint forms can hang on a table: `indexed_by` for INDEXED BY, this list for
    // USE / IGNORE / FORCE, and `table_hints` for WITH ( ... ). Code that handles hints has to
    // look at all three.
    List<IndexHint> index_hints;
    OptBox<TableSample> sample;
    List<TableHint> table_hints;
    Meta meta;
  };
  struct Derived {
    bool lateral;
    Box<Query> subquery;
    OptBox<TableAlias> alias;
    // KORVEL_SPELLING below refers to this field by a string, so a rename has to change that
    // string as well.
    ValuesSpelling spelling;
    Meta meta;
  };
  struct Function {
    bool lateral;
    Box<FunctionCall> function;
    bool with_ordinality;
    OptBox<TableAlias> alias;
    List<TableFunctionColumn> column_defs;
    Meta meta;
  };
  // The alias and WITH ORDINALITY belong to the whole group, while column definitions belong to
  // each call. ROWS FROM (f(1) AS (a int), g(2)) AS t has two items, the first with one column
  // definition and the second with none, and the alias t is stored here.
  struct RowsFrom {
    bool lateral;
    List<RowsFromItem> functions;
    bool with_ordinality;
    OptBox<TableAlias> alias;
    Meta meta;
  };
  struct Unnest {
    bool lateral;
    List<Expr> array_exprs;
    bool with_ordinality;
    OptBox<TableAlias> alias;
    List<TableFunctionColumn> column_defs;
    // WITH OFFSET is kept apart from WITH ORDINALITY, and its alias apart from the table alias.
    // UNNEST(x) AS e WITH OFFSET AS i sets this flag, puts e in `alias` and i in
    // `with_offset_alias`; the flag with a null offset alias means that no name was given.
    bool with_offset;
    std::optional<Ident> with_offset_alias;
    Meta meta;
  };
  struct NestedJoin {
    Box<TableWithJoins> table;
    OptBox<TableAlias> alias;
    Meta meta;
  };
  struct SpecialFunction {
    SpecialFunctionKind keyword;
    // Null means that no precision was written, while 0 is a written precision; test has_value()
    // rather than the number.
    std::optional<uint32_t> precision;
    OptBox<TableAlias> alias;
    Meta meta;
  };
  struct Pivot {
    // The korvel:: prefix is required: inside this struct the plain name Pivot means the struct
    // itself, so the box would point to the wrong type. The same holds for the alternatives below
    // that share a name with their payload.
    Box<korvel::Pivot> pivot;
    OptBox<TableAlias> alias;
    Meta meta;
  };
  struct Unpivot {
    Box<korvel::Unpivot> unpivot;
    OptBox<TableAlias> alias;
    Meta meta;
  };
  struct MatchRecognize {
    Box<korvel::MatchRecognize> match_recognize;
    OptBox<TableAlias> alias;
    Meta meta;
  };
  struct ShowRef {
    Box<korvel::ShowRef> show;
    OptBox<TableAlias> alias;
    Meta meta;
  };
  struct JsonTable {
    Box<korvel::JsonTable> json_table;
    OptBox<TableAlias> alias;
    Meta meta;
  };
  struct XmlTable {
    Box<korvel::XmlTable> xml_table;
    OptBox<TableAlias> alias;
    Meta meta;
  };
  struct OpenJson {
    Box<korvel::OpenJson> open_json;
    OptBox<TableAlias> alias;
    Meta meta;
  };
  struct TableExpr {
    Box<Expr> expr;
    OptBox<TableAlias> alias;
    Meta meta;
  };
  using Other = NoExtensionVariant;
  // The order here fixes each alternative's index(), and KORVEL_VARIANTS below lists the same
  // order; move an alternative in both.
  std::variant<Table, Derived, Function, RowsFrom, Unnest, NestedJoin, SpecialFunction, Pivot, Unpivot,
               MatchRecognize, ShowRef, JsonTable, XmlTable, OpenJson, TableExpr, Other>
      v;
};
KORVEL_RECORD(TableFactor::Table, name, inheritance, json_path, version, partition, alias, indexed_by, index_hints,
              sample, table_hints, meta)
KORVEL_RECORD(TableFactor::Derived, lateral, subquery, alias, spelling, meta)
KORVEL_SPELLING(TableFactor::Derived, "spelling")
KORVEL_RECORD(TableFactor::Function, lateral, function, with_ordinality, alias, column_defs, meta)
KORVEL_RECORD(TableFactor::RowsFrom, lateral, functions, with_ordinality, alias, meta)
KORVEL_RECORD(TableFactor::Unnest, lateral, array_exprs, with_ordinality, alias, column_defs, with_offset,
              with_offset_alias, meta)
KORVEL_RECORD(TableFactor::NestedJoin, table, alias, meta)
KORVEL_RECORD(TableFactor::SpecialFunction, keyword, precision, alias, meta)
KORVEL_RECORD(TableFactor::Pivot, pivot, alias, meta)
KORVEL_RECORD(TableFactor::Unpivot, unpivot, alias, meta)
KORVEL_RECORD(TableFactor::MatchRecognize, match_recognize, alias, meta)
KORVEL_RECORD(TableFactor::ShowRef, show, alias, meta)
KORVEL_RECORD(TableFactor::JsonTable, json_table, alias, meta)
KORVEL_RECORD(TableFactor::XmlTable, xml_table, alias, meta)
KORVEL_RECORD(TableFactor::OpenJson, open_json, alias, meta)
KORVEL_RECORD(TableFactor::TableExpr, expr, alias, meta)
KORVEL_VARIANTS(TableFactor, Table, Derived, Function, RowsFrom, Unnest, NestedJoin, SpecialFunction, Pivot, Unpivot,
                MatchRecognize, ShowRef, JsonTable, XmlTable, OpenJson, TableExpr, Other)

// One call of ROWS FROM ( ... ).
struct RowsFromItem {
  // Held by value, unlike the boxed call in TableFactor::Function, so FunctionCall must be a
  // complete type here.
  FunctionCall function;
  List<TableFunctionColumn> column_defs;
  Meta meta;
};
KORVEL_RECORD(RowsFromItem, function, column_defs, meta)

struct JsonTable {
  // LATERAL is stored in the payload here and in XmlTable, not in the TableFactor alternative that
  // wraps them as it is for Derived or Function.
  bool lateral;
  JsonValueExpr context;
  Box<Expr> path;
  // The name given to the row path by AS; null when the path has none.
  std::optional<Ident> path_name;
  List<JsonPassingArg> passing;
  List<JsonTableColumn> columns;
  std::optional<JsonBehavior> on_error;
  Meta meta;
};
KORVEL_RECORD(JsonTable, lateral, context, path, path_name, passing, columns, on_error, meta)

// One XMLNAMESPACES entry; `name` is null for the DEFAULT namespace.
struct XmlNamespace {
  Box<Expr> uri;
  std::optional<Ident> name;
  Meta meta;
};
KORVEL_RECORD(XmlNamespace, uri, name, meta)

struct XmlTableColumn {
  struct ForOrdinality {
    Ident name;
    Meta meta;
  };
  struct Regular {
    Ident name;
    Box<DataType> data_type;
    OptBox<Expr> path;
    // The trailing underscore is there because `default` is a C++ keyword; the KORVEL_RECORD line
    // uses the same name.
    OptBox<Expr> default_;
    // Three states: null when nothing was written, true for NOT NULL and false for an explicit
    // NULL. Testing only has_value() would mix up the last two.
    std::optional<bool> not_null;
    Meta meta;
  };
  std::variant<ForOrdinality, Regular> v;
};
KORVEL_RECORD(XmlTableColumn::ForOrdinality, name, meta)
KORVEL_RECORD(XmlTableColumn::Regular, name, data_type, path, default_, not_null, meta)
KORVEL_VARIANTS(XmlTableColumn, ForOrdinality, Regular)

struct XmlTable {
  bool lateral;
  List<XmlNamespace> namespaces;
  Box<Expr> row_expr;
  Box<Expr> document;
  // The passing mechanism may stand before or after the document expression, so each place has its
  // own field: PASSING BY REF doc sets this one and PASSING doc BY REF sets the next.
  std::optional<XmlPassingMechanism> passing_mechanism_before;
  std::optional<XmlPassingMechanism> passing_mechanism_after;
  List<XmlTableColumn> columns;
  Meta meta;
};
KORVEL_RECORD(XmlTable, lateral, namespaces, row_expr, document, passing_mechanism_before, passing_mechanism_after,
              columns, meta)

struct OpenJsonColumn {
  Ident name;
  Box<DataType> data_type;
  OptBox<Expr> path;
  bool as_json;
  Meta meta;
};
KORVEL_RECORD(OpenJsonColumn, name, data_type, path, as_json, meta)

struct OpenJson {
  Box<Expr> json_expr;
  OptBox<Expr> path;
  // Empty when no WITH ( ... ) column list was written.
  List<OpenJsonColumn> columns;
  Meta meta;
};
KORVEL_RECORD(OpenJson, json_expr, path, columns, meta)

enum class ShowRefKind : uint8_t { Describe, Show, Summarize };
KORVEL_UNIT_ENUM(ShowRefKind, Describe, Show, Summarize)

struct ShowRefTarget {
  struct Query {
    // Qualified because the enclosing struct is also called Query and would otherwise hide the
    // statement type.
    Box<korvel::Query> query;
    Meta meta;
  };
  struct Name {
    ObjectName name;
    Meta meta;
  };
  std::variant<Query, Name> v;
};
KORVEL_RECORD(ShowRefTarget::Query, query, meta)
KORVEL_RECORD(ShowRefTarget::Name, name, meta)
KORVEL_VARIANTS(ShowRefTarget, Query, Name)

// DESCRIBE / SHOW / SUMMARIZE of a table or query, as a table or as a statement.
struct ShowRef {
  ShowRefKind kind;
  ShowRefTarget target;
  Meta meta;
};
KORVEL_RECORD(ShowRef, kind, target, meta)

}  // namespace korvel
