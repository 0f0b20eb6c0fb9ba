// Windows: what an OVER clause refers to, the parenthesised window definition
// of OVER ( ... ) and of the WINDOW clause, and ROWS / RANGE / GROUPS frames.
// Expressions and ORDER BY items are held through pointers only, so this
// header needs no expression header.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/arena.h"
#include "syntax/reflect.h"
#include "syntax/ast/core.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/small_types.h"

namespace korvel {

struct Expr;
struct OrderByExpr;
struct WindowDefinition;

enum class FrameUnits : uint8_t { Rows, Range, Groups };
KORVEL_UNIT_ENUM(FrameUnits, Rows, Range, Groups)

enum class FrameExclusion : uint8_t { CurrentRow, Group, Ties, NoOthers };
KORVEL_UNIT_ENUM(FrameExclusion, CurrentRow, Group, Ties, NoOthers)

// Every bound is a struct variant, so the bounds without offset are written
// as objects holding only "meta".
struct WindowFrameBound {
  struct CurrentRow {
    Meta meta;
  };
  struct UnboundedPreceding {
    Meta meta;
  };
  struct UnboundedFollowing {
    Meta meta;
  };
  struct Preceding {
    Box<Expr> offset;
    Meta meta;
  };
  struct Following {
    Box<Expr> offset;
    Meta meta;
  };
  std::variant<CurrentRow, UnboundedPreceding, UnboundedFollowing, Preceding, Following> v;
};
KORVEL_RECORD(WindowFrameBound::CurrentRow, meta)
KORVEL_RECORD(WindowFrameBound::UnboundedPreceding, meta)
KORVEL_RECORD(WindowFrameBound::UnboundedFollowing, meta)
KORVEL_RECORD(WindowFrameBound::Preceding, offset, meta)
KORVEL_RECORD(WindowFrameBound::Following, offset, meta)
KORVEL_VARIANTS(WindowFrameBound, CurrentRow, UnboundedPreceding, UnboundedFollowing, Preceding, Following)

struct WindowFrame {
  FrameUnits units;
  WindowFrameBound start;
  std::optional<WindowFrameBound> end;
  std::optional<FrameExclusion> exclusion;
  Meta meta;
};
KORVEL_RECORD(WindowFrame, units, start, end, exclusion, meta)

struct WindowDefinition {
  std::optional<Ident> existing;
  List<Expr> partition_by;
  List<OrderByExpr> order_by;
  std::optional<WindowFrame> frame;
  Meta meta;
};
KORVEL_RECORD(WindowDefinition, existing, partition_by, order_by, frame, meta)

struct WindowSpec {
  struct Named {
    Ident name;
    Meta meta;
  };
  struct Inline {
    Box<WindowDefinition> definition;
    Meta meta;
  };
  std::variant<Named, Inline> v;
};
KORVEL_RECORD(WindowSpec::Named, name, meta)
KORVEL_RECORD(WindowSpec::Inline, definition, meta)
KORVEL_VARIANTS(WindowSpec, Named, Inline)

}  // namespace korvel
