// Pipe operators (`|> WHERE ...`, `|> AGGREGATE ...` and so on) that a query
// applies after its body, with their item records.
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
#include "syntax/ast/call.h"
#include "syntax/ast/items.h"
#include "syntax/ast/from.h"
#include "syntax/ast/pivot.h"
#include "syntax/ast/select.h"

namespace korvel {

// Models one step of a query's `|>` chain as a variant: PipeOperator::v holds one alternative, and
// each alternative is a small record of the step's parts with a Meta of its own. Query keeps the
// steps in a List<PipeOperator>, so list order is the order in which they apply. SELECT, ORDER BY,
// JOIN and PIVOT reuse the item records of the ordinary clauses, while AGGREGATE and RENAME have
// item types here. Query is only declared because the two types refer to each other: a query lists
// pipe operators, and a set operation lists queries.
struct Query;

// One item of `|> AGGREGATE ... GROUP BY ...` with its alias and ordering suffix.
struct PipeAggregateExpr {
  Expr expr;
  std::optional<Ident> alias;
  // Empty when no direction is written, so `total` and `total ASC` stay distinct. `total DESC
  // NULLS LAST` gives asc = false and nulls_first = false.
  std::optional<bool> asc;
  std::optional<bool> nulls_first;
  Meta meta;
};
KORVEL_RECORD(PipeAggregateExpr, expr, alias, asc, nulls_first, meta)

// One `old AS new` pair of `|> RENAME`.
struct PipeRenameItem {
  Ident old;
  // The underscore is there because `new` is a C++ keyword. `|> RENAME a AS b` gives old = a, new_
  // = b.
  Ident new_;
  Meta meta;
};
KORVEL_RECORD(PipeRenameItem, old, new_, meta)

struct PipeOperator {
  struct Where {
    Expr predicate;
    Meta meta;
  };
  struct Select {
    List<SelectItem> items;
    Meta meta;
  };
  // Has the same members as Select, so the active alternative of `v` is what tells added columns
  // from a replaced column list.
  struct Extend {
    List<SelectItem> items;
    Meta meta;
  };
  struct As {
    TableAlias alias;
    Meta meta;
  };
  struct OrderBy {
    List<OrderByExpr> keys;
    Meta meta;
  };
  struct Limit {
    // Not optional, unlike Limit::limit in query.h: a pipe LIMIT has a count even when it has no
    // OFFSET.
    Expr count;
    std::optional<Expr> offset;
    Meta meta;
  };
  struct Join {
    // Must be qualified: inside this struct plain `Join` names the struct itself, which cannot
    // contain a member of its own type. TableSample below does the same.
    korvel::Join join;
    Meta meta;
  };
  struct SetOperation {
    SetOperator op;
    std::optional<SetQuantifier> quantifier;
    // The right-hand operands only; the left one is the pipe's input, which is not stored here.
    // `|> UNION ALL (q1), (q2)` gives two entries.
    List<Query> queries;
    Meta meta;
  };
  struct Set {
    List<UpdateAssignment> assignments;
    Meta meta;
  };
  struct Call {
    FunctionCall call;
    OptBox<TableAlias> alias;
    Meta meta;
  };
  struct Aggregate {
    List<PipeAggregateExpr> aggregates;
    // Keys use the aggregates' item type because a pipe GROUP BY key may carry an alias and an
    // ordering suffix too.
    List<PipeAggregateExpr> group_by;
    Meta meta;
  };
  struct Drop {
    List<Ident> columns;
    Meta meta;
  };
  struct Rename {
    List<PipeRenameItem> renames;
    Meta meta;
  };
  struct Pivot {
    List<PivotExpr> aggregates;
    // One column, where the Pivot record of pivot.h has a list. There is no source member either,
    // since the pipe's input is what gets pivoted.
    PivotColumn column;
    Meta meta;
  };
  struct Unpivot {
    List<Ident> value;
    List<Ident> name;
    List<UnpivotColumn> columns;
    Meta meta;
  };
  struct TableSample {
    korvel::TableSample sample;
    Meta meta;
  };
  std::variant<Where, Select, Extend, As, OrderBy, Limit, Join, SetOperation, Set, Call, Aggregate, Drop, Rename,
               Pivot, Unpivot, TableSample>
      v;
};
KORVEL_RECORD(PipeOperator::Where, predicate, meta)
KORVEL_RECORD(PipeOperator::Select, items, meta)
KORVEL_RECORD(PipeOperator::Extend, items, meta)
KORVEL_RECORD(PipeOperator::As, alias, meta)
KORVEL_RECORD(PipeOperator::OrderBy, keys, meta)
KORVEL_RECORD(PipeOperator::Limit, count, offset, meta)
KORVEL_RECORD(PipeOperator::Join, join, meta)
KORVEL_RECORD(PipeOperator::SetOperation, op, quantifier, queries, meta)
KORVEL_RECORD(PipeOperator::Set, assignments, meta)
KORVEL_RECORD(PipeOperator::Call, call, alias, meta)
KORVEL_RECORD(PipeOperator::Aggregate, aggregates, group_by, meta)
KORVEL_RECORD(PipeOperator::Drop, columns, meta)
KORVEL_RECORD(PipeOperator::Rename, renames, meta)
KORVEL_RECORD(PipeOperator::Pivot, aggregates, column, meta)
KORVEL_RECORD(PipeOperator::Unpivot, value, name, columns, meta)
KORVEL_RECORD(PipeOperator::TableSample, sample, meta)
KORVEL_VARIANTS(PipeOperator, Where, Select, Extend, As, OrderBy, Limit, Join, SetOperation, Set, Call, Aggregate,
                Drop, Rename, Pivot, Unpivot, TableSample)

}  // namespace korvel
