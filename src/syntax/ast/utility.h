// EXPLAIN, DESCRIBE, ATTACH/DETACH, PRAGMA, HANDLER and RENAME TABLE / USER.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/items.h"
#include "syntax/ast/query.h"
#include "syntax/ast/small_types.h"
#include "syntax/ast/statement_shared.h"

namespace korvel {

struct Statement;
struct SetParameterValue;

struct DescribeColumn {
  struct Name { Ident name; Meta meta; };
  // A quoted pattern with wildcards, which may match several columns, where Name gives exactly
  // one.
  struct Wild { Literal pattern; Meta meta; };
  std::variant<Name, Wild> v;
};
KORVEL_RECORD(DescribeColumn::Name, name, meta)
KORVEL_RECORD(DescribeColumn::Wild, pattern, meta)
KORVEL_VARIANTS(DescribeColumn, Name, Wild)

struct DescribeStatement {
  ExplainKeyword keyword;
  ObjectName table;
  // Empty when the whole table is described.
  std::optional<DescribeColumn> column;
  Meta meta;
};
KORVEL_RECORD(DescribeStatement, keyword, table, column, meta)

struct AttachStatement {
  bool database_keyword;
  // An expression and not a plain string: in ATTACH DATABASE 'a.db' AS aux the target is the
  // literal 'a.db' and the schema is aux.
  Expr target;
  Ident schema;
  Meta meta;
};
KORVEL_RECORD(AttachStatement, database_keyword, target, schema, meta)

struct DetachStatement {
  bool database_keyword;
  bool if_exists;
  Ident schema;
  Meta meta;
};
KORVEL_RECORD(DetachStatement, database_keyword, if_exists, schema, meta)

struct PragmaStatement {
  ObjectName name;
  OptBox<SetParameterValue> value;
  bool parenthesized;  // name(value) rather than name = value
  Meta meta;
};
KORVEL_RECORD(PragmaStatement, name, value, parenthesized, meta)

enum class ExplainFormat : uint8_t { Text, Xml, Json, Yaml };
KORVEL_UNIT_ENUM(ExplainFormat, Text, Xml, Json, Yaml)

struct ExplainOption {
  // The presence of this option does not mean it is on: EXPLAIN (ANALYZE false) also gives
  // Analyze, with the value false. An empty value means the word stood alone, which turns it on.
  struct Analyze { std::optional<Ident> value; Meta meta; };
  struct Verbose { std::optional<Ident> value; Meta meta; };
  struct Format { ExplainFormat format; Meta meta; };
  struct Other { Ident name; std::optional<Ident> value; Meta meta; };
  std::variant<Analyze, Verbose, Format, Other> v;
};
KORVEL_RECORD(ExplainOption::Analyze, value, meta)
KORVEL_RECORD(ExplainOption::Verbose, value, meta)
KORVEL_RECORD(ExplainOption::Format, format, meta)
KORVEL_RECORD(ExplainOption::Other, name, value, meta)
KORVEL_VARIANTS(ExplainOption, Analyze, Verbose, Format, Other)

struct ExplainStatement {
  ExplainKeyword spelling;
  // Tells EXPLAIN (ANALYZE, VERBOSE) from EXPLAIN ANALYZE VERBOSE, which give the same options in
  // the list.
  bool parenthesized;
  List<ExplainOption> options;
  Box<Statement> statement;
  Meta meta;
};
KORVEL_RECORD(ExplainStatement, spelling, parenthesized, options, statement, meta)

enum class HandlerScanDirection : uint8_t { First, Next };
// Smaller than HandlerReadDirection because a read without an index follows the natural row order
// and can only start or go forward; Prev and Last need an index.
KORVEL_UNIT_ENUM(HandlerScanDirection, First, Next)

enum class HandlerReadDirection : uint8_t { First, Next, Prev, Last };
KORVEL_UNIT_ENUM(HandlerReadDirection, First, Next, Prev, Last)

enum class HandlerReadComparison : uint8_t { Eq, GreaterOrEqual, LessOrEqual, Greater, Less };
KORVEL_UNIT_ENUM(HandlerReadComparison, Eq, GreaterOrEqual, LessOrEqual, Greater, Less)

struct HandlerReadSelector {
  struct Scan {
    HandlerScanDirection direction;
    Meta meta;
  };
  struct Index {
    Ident index;
    HandlerReadDirection direction;
    Meta meta;
  };
  struct Key {
    Ident index;
    HandlerReadComparison comparison;
    // The values are matched to the leading columns of the index by position: READ idx >= (1, 2)
    // gives GreaterOrEqual and the items 1 and 2.
    List<ValuesItem> key;
    Meta meta;
  };
  std::variant<Scan, Index, Key> v;
};
KORVEL_RECORD(HandlerReadSelector::Scan, direction, meta)
KORVEL_RECORD(HandlerReadSelector::Index, index, direction, meta)
KORVEL_RECORD(HandlerReadSelector::Key, index, comparison, key, meta)
KORVEL_VARIANTS(HandlerReadSelector, Scan, Index, Key)

struct HandlerOperation {
  struct Open {
    std::optional<Ident> alias;
    // Only tells OPEN AS h from OPEN h, so it has no meaning while alias is empty.
    bool as_keyword;
    Meta meta;
  };
  struct Close {
    Meta meta;
  };
  struct Read {
    HandlerReadSelector selector;
    // The WHERE condition. It filters the rows that the selector reaches and does not choose where
    // the read starts.
    std::optional<Expr> selection;
    std::optional<Limit> limit;
    Meta meta;
  };
  std::variant<Open, Close, Read> v;
};
KORVEL_RECORD(HandlerOperation::Open, alias, as_keyword, meta)
KORVEL_RECORD(HandlerOperation::Close, meta)
KORVEL_RECORD(HandlerOperation::Read, selector, selection, limit, meta)
KORVEL_VARIANTS(HandlerOperation, Open, Close, Read)

struct HandlerStatement {
  ObjectName table;
  HandlerOperation operation;
  Meta meta;
};
KORVEL_RECORD(HandlerStatement, table, operation, meta)

struct TableRename {
  ObjectName from;
  ObjectName to;
  Meta meta;
};
KORVEL_RECORD(TableRename, from, to, meta)

struct UserRename {
  AccountName from;
  AccountName to;
  Meta meta;
};
KORVEL_RECORD(UserRename, from, to, meta)

// Written as the tagged enumeration itself under "rename".
struct RenameStatement {
  // The order of renames matters because they take effect from left to right: a TO tmp, b TO a,
  // tmp TO b swaps a and b, and fails or gives another result in a different order.
  struct Table { TableKeyword table_keyword; List<TableRename> renames; Meta meta; };
  struct User { List<UserRename> renames; Meta meta; };
  std::variant<Table, User> v;
};
KORVEL_RECORD(RenameStatement::Table, table_keyword, renames, meta)
KORVEL_SPELLING(RenameStatement::Table, "table_keyword")
KORVEL_RECORD(RenameStatement::User, renames, meta)
KORVEL_VARIANTS(RenameStatement, Table, User)

}  // namespace korvel
