// PIVOT and UNPIVOT, in both the table-factor and the statement form (one
// record serves both; `spelling` tells which was written), and TABLESAMPLE.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/arena.h"
#include "syntax/reflect.h"
#include "syntax/ast/core.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/small_types.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/items.h"
#include "syntax/ast/cte.h"

namespace korvel {

struct Query;
struct TableFactor;
struct OrderByAll;
struct Limit;

// An aggregate of a PIVOT, or one value of a pivot column's IN list.
struct PivotExpr {
  Expr expr;
  std::optional<Ident> alias;
  AliasSpelling alias_spelling;
  Meta meta;
};
KORVEL_RECORD(PivotExpr, expr, alias, alias_spelling, meta)
KORVEL_SPELLING(PivotExpr, "alias_spelling")

// One entry of an UNPIVOT IN list: a column or a parenthesised group of columns.
struct UnpivotColumn {
  List<Expr> columns;
  std::optional<Ident> alias;
  AliasSpelling alias_spelling;
  Meta meta;
};
KORVEL_RECORD(UnpivotColumn, columns, alias, alias_spelling, meta)
KORVEL_SPELLING(UnpivotColumn, "alias_spelling")

// IN ( ANY [ORDER BY ...] ) or IN ( subquery )
struct PivotValueSource {
  struct Any {
    List<OrderByExpr> order_by;
    Meta meta;
  };
  struct Subquery {
    Box<Query> query;
    Meta meta;
  };
  std::variant<Any, Subquery> v;
};
KORVEL_RECORD(PivotValueSource::Any, order_by, meta)
KORVEL_RECORD(PivotValueSource::Subquery, query, meta)
KORVEL_VARIANTS(PivotValueSource, Any, Subquery)

// Rendering prefers enum_source, then value_source, then values; with all
// three empty the column stands alone.
struct PivotColumn {
  Expr expr;
  List<PivotExpr> values;
  std::optional<Ident> enum_source;
  OptBox<PivotValueSource> value_source;
  Meta meta;
};
KORVEL_RECORD(PivotColumn, expr, values, enum_source, value_source, meta)

enum class PivotPlacement : uint8_t { Statement, TableFactor };
KORVEL_UNIT_ENUM(PivotPlacement, Statement, TableFactor)

enum class UnpivotPlacement : uint8_t { Statement, TableFactor };
KORVEL_UNIT_ENUM(UnpivotPlacement, Statement, TableFactor)

enum class UnpivotNulls : uint8_t { IncludeNulls, ExcludeNulls };
KORVEL_UNIT_ENUM(UnpivotNulls, IncludeNulls, ExcludeNulls)

// with / order_by / order_by_all / limit belong to the statement form and stay
// empty in the table-factor form.
struct Pivot {
  Box<TableFactor> source;
  List<PivotExpr> aggregates;
  List<PivotColumn> pivot_on;
  List<Expr> group_by;
  std::optional<With> with;
  List<OrderByExpr> order_by;
  OptBox<OrderByAll> order_by_all;
  OptBox<Limit> limit;
  OptBox<Expr> default_on_null;
  PivotPlacement spelling;
  Meta meta;
};
KORVEL_RECORD(Pivot, source, aggregates, pivot_on, group_by, with, order_by, order_by_all, limit, default_on_null,
              spelling, meta)

struct Unpivot {
  Box<TableFactor> source;
  List<Ident> value;
  List<Ident> name;
  List<UnpivotColumn> columns;
  std::optional<UnpivotNulls> null_inclusion;
  std::optional<With> with;
  List<OrderByExpr> order_by;
  OptBox<OrderByAll> order_by_all;
  OptBox<Limit> limit;
  UnpivotPlacement spelling;
  Meta meta;
};
KORVEL_RECORD(Unpivot, source, value, name, columns, null_inclusion, with, order_by, order_by_all, limit, spelling,
              meta)

// TABLESAMPLE method ( args ) [REPEATABLE ( seed )]
struct TableSample {
  ObjectName method;
  List<Expr> args;
  OptBox<Expr> repeatable;
  Meta meta;
};
KORVEL_RECORD(TableSample, method, args, repeatable, meta)

}  // namespace korvel
