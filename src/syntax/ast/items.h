// Clause items shared by queries and data-changing statements: select-list
// items and their wildcard modifiers, GROUP BY and ORDER BY items, index key
// columns, VALUES items, the DEFAULT keyword node, UPDATE assignments and
// SETTINGS pairs.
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

namespace korvel {

struct Query;

// The keyword DEFAULT standing for a value.
struct DefaultValue {
  Meta meta;
};
KORVEL_RECORD(DefaultValue, meta)

struct WildcardReplace {
  Expr expr;
  Ident column;
  Meta meta;
};
KORVEL_RECORD(WildcardReplace, expr, column, meta)

struct WildcardRename {
  ObjectName column;
  Ident alias;
  Meta meta;
};
KORVEL_RECORD(WildcardRename, column, alias, meta)

// EXCLUDE / REPLACE / RENAME modifiers of `*` and `name.*`.
struct WildcardOptions {
  List<ObjectName> exclude;
  List<WildcardReplace> replace;
  List<WildcardRename> rename;
  Meta meta;
};
KORVEL_RECORD(WildcardOptions, exclude, replace, rename, meta)

// The alias is held by reference: almost no item has one, and a select list
// is one item per few bytes of text.
struct SelectItem {
  struct Wildcard {
    OptBox<WildcardOptions> options;
    OptBox<Ident> alias;
    AliasSpelling alias_spelling;
    Meta meta;
  };
  struct QualifiedWildcard {
    ObjectName name;
    OptBox<WildcardOptions> options;
    OptBox<Ident> alias;
    AliasSpelling alias_spelling;
    Meta meta;
  };
  struct Expr {
    korvel::Expr expr;
    OptBox<Ident> alias;
    AliasSpelling alias_spelling;
    Meta meta;
  };
  std::variant<Wildcard, QualifiedWildcard, Expr> v;
};
KORVEL_RECORD(SelectItem::Wildcard, options, alias, alias_spelling, meta)
KORVEL_SPELLING(SelectItem::Wildcard, "alias_spelling")
KORVEL_RECORD(SelectItem::QualifiedWildcard, name, options, alias, alias_spelling, meta)
KORVEL_SPELLING(SelectItem::QualifiedWildcard, "alias_spelling")
KORVEL_RECORD(SelectItem::Expr, expr, alias, alias_spelling, meta)
KORVEL_SPELLING(SelectItem::Expr, "alias_spelling")
KORVEL_VARIANTS(SelectItem, Wildcard, QualifiedWildcard, Expr)
// A select list of short items costs about this per item; keep it from growing.
static_assert(sizeof(SelectItem) <= 72);

enum class RollupSpelling : uint8_t { Function, WithRollup };
KORVEL_UNIT_ENUM(RollupSpelling, Function, WithRollup)

struct GroupByItem {
  struct Expr {
    korvel::Expr expr;
    Meta meta;
  };
  struct Rollup {
    List<korvel::Expr> exprs;
    RollupSpelling spelling;
    Meta meta;
  };
  struct Cube {
    List<korvel::Expr> exprs;
    Meta meta;
  };
  struct GroupingSets {
    List<GroupByItem> sets;
    Meta meta;
  };
  struct Empty {
    Meta meta;
  };
  std::variant<Expr, Rollup, Cube, GroupingSets, Empty> v;
};
KORVEL_RECORD(GroupByItem::Expr, expr, meta)
KORVEL_RECORD(GroupByItem::Rollup, exprs, spelling, meta)
KORVEL_SPELLING(GroupByItem::Rollup, "spelling")
KORVEL_RECORD(GroupByItem::Cube, exprs, meta)
KORVEL_RECORD(GroupByItem::GroupingSets, sets, meta)
KORVEL_RECORD(GroupByItem::Empty, meta)
KORVEL_VARIANTS(GroupByItem, Expr, Rollup, Cube, GroupingSets, Empty)

// USING OPERATOR(schema.op) of an ORDER BY item; `op` is the operator text's symbol.
struct OrderByUsing {
  std::optional<ObjectName> schema;
  Symbol op;
  Meta meta;
};
KORVEL_RECORD(OrderByUsing, schema, op, meta)

struct OrderByExpr {
  Expr expr;
  std::optional<bool> asc;
  OptBox<OrderByUsing> using_;
  std::optional<bool> nulls_first;
  Meta meta;
};
KORVEL_RECORD(OrderByExpr, expr, asc, using_, nulls_first, meta)

struct IndexColumn {
  Box<Expr> expr;
  std::optional<bool> asc;
  std::optional<bool> nulls_first;
  Meta meta;
};
KORVEL_RECORD(IndexColumn, expr, asc, nulls_first, meta)

struct ValuesItem {
  struct Expr {
    korvel::Expr expr;
    Meta meta;
  };
  struct Default {
    DefaultValue default_;
    Meta meta;
  };
  std::variant<Expr, Default> v;
};
KORVEL_RECORD(ValuesItem::Expr, expr, meta)
KORVEL_RECORD(ValuesItem::Default, default_, meta)
KORVEL_VARIANTS(ValuesItem, Expr, Default)

// An item of an INSERT or MERGE INSERT VALUES row.
struct InsertValue {
  struct Expr {
    korvel::Expr expr;
    Meta meta;
  };
  struct Default {
    DefaultValue default_;
    Meta meta;
  };
  std::variant<Expr, Default> v;
};
KORVEL_RECORD(InsertValue::Expr, expr, meta)
KORVEL_RECORD(InsertValue::Default, default_, meta)
KORVEL_VARIANTS(InsertValue, Expr, Default)

// The value of an UPDATE-style assignment.
struct UpdateValue {
  struct Expr {
    korvel::Expr expr;
    Meta meta;
  };
  struct Default {
    DefaultValue default_;
    Meta meta;
  };
  std::variant<Expr, Default> v;
};
KORVEL_RECORD(UpdateValue::Expr, expr, meta)
KORVEL_RECORD(UpdateValue::Default, default_, meta)
KORVEL_VARIANTS(UpdateValue, Expr, Default)

struct UpdateTupleSource {
  struct Row {
    bool explicit_;
    List<UpdateValue> values;
    Meta meta;
  };
  struct Subquery {
    Box<korvel::Query> query;
    Meta meta;
  };
  struct Default {
    DefaultValue default_;
    Meta meta;
  };
  std::variant<Row, Subquery, Default> v;
};
KORVEL_RECORD(UpdateTupleSource::Row, explicit_, values, meta)
KORVEL_RECORD(UpdateTupleSource::Subquery, query, meta)
KORVEL_RECORD(UpdateTupleSource::Default, default_, meta)
KORVEL_VARIANTS(UpdateTupleSource, Row, Subquery, Default)

struct UpdateAssignment {
  struct Single {
    ObjectName target;
    UpdateValue value;
    Meta meta;
  };
  struct Tuple {
    List<ObjectName> targets;
    UpdateTupleSource source;
    Meta meta;
  };
  std::variant<Single, Tuple> v;
};
KORVEL_RECORD(UpdateAssignment::Single, target, value, meta)
KORVEL_RECORD(UpdateAssignment::Tuple, targets, source, meta)
KORVEL_VARIANTS(UpdateAssignment, Single, Tuple)

// One `name = value` pair of a SETTINGS clause.
struct Setting {
  Ident name;
  Expr value;
  Meta meta;
};
KORVEL_RECORD(Setting, name, value, meta)

}  // namespace korvel
