// Query bodies: SELECT with every clause a dialect allows before ORDER BY,
// VALUES, parenthesised queries, set operations and PIVOT / UNPIVOT bodies.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/arena.h"
#include "syntax/reflect.h"
#include "syntax/ast/core.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/call.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/items.h"
#include "syntax/ast/small_types.h"
#include "syntax/ast/statement_shared.h"
#include "syntax/ast/window.h"

namespace korvel {

struct Query;
struct Select;
struct Values;
struct Pivot;
struct Unpivot;
struct TableWithJoins;

enum class SetOperator : uint8_t { Union, Intersect, Except };
KORVEL_UNIT_ENUM(SetOperator, Union, Intersect, Except)

struct SetExpr {
  struct Select {
    Box<korvel::Select> select;
    Meta meta;
  };
  struct Values {
    Box<korvel::Values> values;
    Meta meta;
  };
  struct Query {
    Box<korvel::Query> query;
    Meta meta;
  };
  struct SetOperation {
    SetOperator op;
    bool all;
    bool by_name;
    Box<SetExpr> left;
    Box<SetExpr> right;
    Meta meta;
  };
  struct Pivot {
    Box<korvel::Pivot> pivot;
    Meta meta;
  };
  struct Unpivot {
    Box<korvel::Unpivot> unpivot;
    Meta meta;
  };
  [[no_unique_address]] std::variant<Select, Values, Query, SetOperation, Pivot, Unpivot> v;
  // How many pairs of parentheses were written around the operand beyond
  // those its span holds (a Query operand's span holds its own pair: 1 for
  // `((SELECT 1 LIMIT 1))`; `(SELECT 1 UNION SELECT 2)` as an operand counts
  // 1): the parser counts them, a document does not hold them (a tree read
  // from one counts none, SourceText::parens_counted). No reflection line
  // names it, so the document's writer and reader, the walks and the tree
  // comparison never see it; it takes bytes of the variant's padding.
  uint32_t parens = 0;
};
static_assert(sizeof(SetExpr) == sizeof(decltype(SetExpr::v)), "the parentheses' count fits the variant's padding");
KORVEL_RECORD(SetExpr::Select, select, meta)
KORVEL_RECORD(SetExpr::Values, values, meta)
KORVEL_RECORD(SetExpr::Query, query, meta)
KORVEL_RECORD(SetExpr::SetOperation, op, all, by_name, left, right, meta)
KORVEL_RECORD(SetExpr::Pivot, pivot, meta)
KORVEL_RECORD(SetExpr::Unpivot, unpivot, meta)
KORVEL_VARIANTS(SetExpr, Select, Values, Query, SetOperation, Pivot, Unpivot)

struct Values {
  bool explicit_row;
  List<List<ValuesItem>> rows;
  Meta meta;
};
KORVEL_RECORD(Values, explicit_row, rows, meta)

struct SelectDistinct {
  struct Quantifier {
    SetQuantifier quantifier;
    Meta meta;
  };
  struct On {
    List<Expr> exprs;
    Meta meta;
  };
  std::variant<Quantifier, On> v;
};
KORVEL_RECORD(SelectDistinct::Quantifier, quantifier, meta)
KORVEL_RECORD(SelectDistinct::On, exprs, meta)
KORVEL_VARIANTS(SelectDistinct, Quantifier, On)

// GROUP BY ALL or GROUP BY *.
enum class SelectStarSpelling : uint8_t { Keyword, Star };
KORVEL_UNIT_ENUM(SelectStarSpelling, Keyword, Star)

enum class SelectSpelling : uint8_t { Select, TableCommand, FromFirst };
KORVEL_UNIT_ENUM(SelectSpelling, Select, TableCommand, FromFirst)

struct IntoTarget {
  std::optional<TemporarySpelling> temporary;
  ObjectName name;
  Meta meta;
};
KORVEL_RECORD(IntoTarget, temporary, name, meta)

struct LateralView {
  bool outer;
  FunctionCall function;
  Ident alias;
  List<Ident> columns;
  Meta meta;
};
KORVEL_RECORD(LateralView, outer, function, alias, columns, meta)

struct HierarchicalClause {
  std::optional<Expr> start_with;
  bool nocycle;
  Expr connect_by;
  bool start_with_leads;
  Meta meta;
};
KORVEL_RECORD(HierarchicalClause, start_with, nocycle, connect_by, start_with_leads, meta)

struct NamedWindow {
  Ident name;
  WindowDefinition definition;
  Meta meta;
};
KORVEL_RECORD(NamedWindow, name, definition, meta)

enum class SampleUnit : uint8_t { Count, Rows, Percent, PercentSign };
KORVEL_UNIT_ENUM(SampleUnit, Count, Rows, Percent, PercentSign)

// USING SAMPLE ...
struct SampleClause {
  std::optional<ObjectName> method;
  Literal size;
  SampleUnit unit;
  std::optional<Literal> seed;
  Meta meta;
};
KORVEL_RECORD(SampleClause, method, size, unit, seed, meta)

struct Select {
  std::optional<SelectDistinct> distinct;
  bool straight_join;
  List<SelectItem> projection;
  OptBox<IntoTarget> into;
  List<TableWithJoins> from;
  List<LateralView> lateral_views;
  std::optional<Expr> selection;
  OptBox<HierarchicalClause> connect_by;
  List<GroupByItem> group_by;
  std::optional<SetQuantifier> group_by_quantifier;
  std::optional<SelectStarSpelling> group_by_all;
  std::optional<Expr> having;
  List<NamedWindow> windows;
  OptBox<Expr> qualify;
  OptBox<SampleClause> sample;
  SelectSpelling spelling;
  Meta meta;
};
KORVEL_RECORD(Select, distinct, straight_join, projection, into, from, lateral_views, selection, connect_by,
              group_by, group_by_quantifier, group_by_all, having, windows, qualify, sample, spelling, meta)
KORVEL_SPELLING(Select, "spelling")

}  // namespace korvel
