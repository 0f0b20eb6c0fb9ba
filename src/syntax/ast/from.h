// One element of a FROM list: a table factor followed by its joins, the join
// operators and constraints, and the table alias most table factors carry.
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
#include "syntax/ast/table_factor.h"

namespace korvel {

struct TableAlias {
  Ident name;
  List<Ident> columns;
  AliasSpelling spelling;
  Meta meta;
};
KORVEL_RECORD(TableAlias, name, columns, spelling, meta)
KORVEL_SPELLING(TableAlias, "spelling")

// Every variant is a struct variant: NATURAL and "no constraint" are objects
// holding only "meta".
struct JoinConstraint {
  struct On {
    Expr expr;
    Meta meta;
  };
  struct Using {
    List<Ident> columns;
    std::optional<Ident> alias;
    Meta meta;
  };
  struct Natural {
    Meta meta;
  };
  struct None {
    Meta meta;
  };
  std::variant<On, Using, Natural, None> v;
};
KORVEL_RECORD(JoinConstraint::On, expr, meta)
KORVEL_RECORD(JoinConstraint::Using, columns, alias, meta)
KORVEL_RECORD(JoinConstraint::Natural, meta)
KORVEL_RECORD(JoinConstraint::None, meta)
KORVEL_VARIANTS(JoinConstraint, On, Using, Natural, None)

// The side keyword after ASOF.
enum class JoinKind : uint8_t { Inner, Left, Right, Full };
KORVEL_UNIT_ENUM(JoinKind, Inner, Left, Right, Full)

enum class JoinSide : uint8_t { Sideless, Left, Right };
KORVEL_UNIT_ENUM(JoinSide, Sideless, Left, Right)

enum class ApplyKind : uint8_t { Cross, Outer };
KORVEL_UNIT_ENUM(ApplyKind, Cross, Outer)

struct JoinOperator {
  struct Inner {
    bool straight;
    bool inner;
    JoinConstraint constraint;
    Meta meta;
  };
  struct LeftOuter {
    bool outer;
    JoinConstraint constraint;
    Meta meta;
  };
  struct RightOuter {
    bool outer;
    JoinConstraint constraint;
    Meta meta;
  };
  struct FullOuter {
    bool outer;
    JoinConstraint constraint;
    Meta meta;
  };
  struct AsOf {
    JoinKind kind;
    JoinConstraint constraint;
    Meta meta;
  };
  struct Cross {
    Meta meta;
  };
  struct Positional {
    Meta meta;
  };
  struct Semi {
    bool asof;
    JoinSide side;
    JoinConstraint constraint;
    Meta meta;
  };
  struct Anti {
    bool asof;
    JoinSide side;
    JoinConstraint constraint;
    Meta meta;
  };
  struct Apply {
    ApplyKind kind;
    Meta meta;
  };
  std::variant<Inner, LeftOuter, RightOuter, FullOuter, AsOf, Cross, Positional, Semi, Anti, Apply> v;
};
KORVEL_RECORD(JoinOperator::Inner, straight, inner, constraint, meta)
KORVEL_SPELLING(JoinOperator::Inner, "inner")
KORVEL_RECORD(JoinOperator::LeftOuter, outer, constraint, meta)
KORVEL_SPELLING(JoinOperator::LeftOuter, "outer")
KORVEL_RECORD(JoinOperator::RightOuter, outer, constraint, meta)
KORVEL_SPELLING(JoinOperator::RightOuter, "outer")
KORVEL_RECORD(JoinOperator::FullOuter, outer, constraint, meta)
KORVEL_SPELLING(JoinOperator::FullOuter, "outer")
KORVEL_RECORD(JoinOperator::AsOf, kind, constraint, meta)
KORVEL_RECORD(JoinOperator::Cross, meta)
KORVEL_RECORD(JoinOperator::Positional, meta)
KORVEL_RECORD(JoinOperator::Semi, asof, side, constraint, meta)
KORVEL_RECORD(JoinOperator::Anti, asof, side, constraint, meta)
KORVEL_RECORD(JoinOperator::Apply, kind, meta)
KORVEL_VARIANTS(JoinOperator, Inner, LeftOuter, RightOuter, FullOuter, AsOf, Cross, Positional, Semi, Anti, Apply)

struct Join {
  TableFactor relation;
  JoinOperator operator_;
  Meta meta;
};
KORVEL_RECORD(Join, relation, operator_, meta)

struct TableWithJoins {
  TableFactor relation;
  List<Join> joins;
  Meta meta;
};
KORVEL_RECORD(TableWithJoins, relation, joins, meta)

}  // namespace korvel
