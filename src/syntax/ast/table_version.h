// Members of table references and table functions: the time-travel clause,
// the column definitions after a table function, and JSON_TABLE columns.
#pragma once
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/json_xml.h"
#include "syntax/ast/small_types.h"
#include "syntax/ast/types.h"
#include "syntax/reflect.h"

namespace korvel {

// Holds what can trail a table reference or table function: a time-travel clause, a typed column
// entry, and a JSON_TABLE column. TableVersion and JsonTableColumn are wrappers around a
// std::variant named v; the wrapper has no meta of its own, so code visits v first and reads the
// operands and meta from the alternative it finds. The reflection macros after each type repeat
// its fields and alternatives in declaration order, so a change to a struct has to be made in both
// places.
struct TableVersion {
  struct ForSystemTimeAsOf {
    Box<Expr> point;
    Meta meta;
  };
  struct ForSystemTimeFromTo {
    Box<Expr> start;
    Box<Expr> end;
    Meta meta;
  };
  // Has the same operands as FROM ... TO, but stays its own alternative because the bounds differ:
  // BETWEEN also takes row versions that begin exactly at end.
  struct ForSystemTimeBetween {
    Box<Expr> start;
    Box<Expr> end;
    Meta meta;
  };
  struct ForSystemTimeContainedIn {
    Box<Expr> start;
    Box<Expr> end;
    Meta meta;
  };
  struct ForSystemTimeAll {
    Meta meta;
  };
  struct VersionAsOf {
    Box<Expr> version;
    Meta meta;
  };
  struct TimestampAsOf {
    Box<Expr> point;
    Meta meta;
  };
  std::variant<ForSystemTimeAsOf, ForSystemTimeFromTo, ForSystemTimeBetween, ForSystemTimeContainedIn,
               ForSystemTimeAll, VersionAsOf, TimestampAsOf>
      v;
};
KORVEL_RECORD(TableVersion::ForSystemTimeAsOf, point, meta)
KORVEL_RECORD(TableVersion::ForSystemTimeFromTo, start, end, meta)
KORVEL_RECORD(TableVersion::ForSystemTimeBetween, start, end, meta)
KORVEL_RECORD(TableVersion::ForSystemTimeContainedIn, start, end, meta)
KORVEL_RECORD(TableVersion::ForSystemTimeAll, meta)
KORVEL_RECORD(TableVersion::VersionAsOf, version, meta)
KORVEL_RECORD(TableVersion::TimestampAsOf, point, meta)
KORVEL_VARIANTS(TableVersion, ForSystemTimeAsOf, ForSystemTimeFromTo, ForSystemTimeBetween,
                ForSystemTimeContainedIn, ForSystemTimeAll, VersionAsOf, TimestampAsOf)

// One `name type` entry after a table function, UNNEST or ROWS FROM item.
struct TableFunctionColumn {
  Ident name;
  DataType data_type;
  Meta meta;
};
KORVEL_RECORD(TableFunctionColumn, name, data_type, meta)

// One column of JSON_TABLE's COLUMNS clause; Nested nests.
struct JsonTableColumn {
  struct ForOrdinality {
    Ident name;
    Meta meta;
  };
  struct Regular {
    Ident name;
    DataType data_type;
    // An empty optional records that the clause was not written, so a default is never mistaken
    // for a written choice.
    std::optional<JsonFormat> format;
    // May be absent; SQL then derives the path from the column name.
    OptBox<Expr> path;
    JsonWrapperBehavior wrapper;
    JsonQuotesBehavior quotes;
    std::optional<JsonBehavior> on_empty;
    std::optional<JsonBehavior> on_error;
    Meta meta;
  };
  struct Exists {
    Ident name;
    DataType data_type;
    OptBox<Expr> path;
    std::optional<JsonBehavior> on_error;
    Meta meta;
  };
  struct Nested {
    // Required here, unlike the path of the other column kinds, since a nested column list has no
    // name to derive one from.
    Box<Expr> path;
    std::optional<Ident> path_name;
    // JsonTableColumn is still incomplete at this point, so the recursion has to go through List
    // and not through a direct member.
    List<JsonTableColumn> columns;
    Meta meta;
  };
  std::variant<ForOrdinality, Regular, Exists, Nested> v;
};
KORVEL_RECORD(JsonTableColumn::ForOrdinality, name, meta)
KORVEL_RECORD(JsonTableColumn::Regular, name, data_type, format, path, wrapper, quotes, on_empty, on_error, meta)
KORVEL_RECORD(JsonTableColumn::Exists, name, data_type, path, on_error, meta)
KORVEL_RECORD(JsonTableColumn::Nested, path, path_name, columns, meta)
KORVEL_VARIANTS(JsonTableColumn, ForOrdinality, Regular, Exists, Nested)

}  // namespace korvel
