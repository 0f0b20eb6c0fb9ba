// Function calls: a name, a parenthesised argument list and everything a
// dialect lets a call carry (quantifier, named and VARIADIC arguments,
// ORDER BY, WITHIN GROUP, SEPARATOR, FILTER, null treatment, OVER).
#pragma once
#include <cstdint>
#include <optional>

#include "syntax/ast/core.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/small_types.h"
#include "syntax/ast/spine.h"
#include "syntax/reflect.h"

namespace korvel {

// How an argument's name was attached: none, name => value, name := value.
enum class ArgumentSpelling : uint8_t { Positional, Arrow, ColonEquals };
KORVEL_UNIT_ENUM(ArgumentSpelling, Positional, Arrow, ColonEquals)

// FILTER (WHERE condition) or FILTER (condition).
enum class FilterWhereSpelling : uint8_t { Where, Omitted };
KORVEL_UNIT_ENUM(FilterWhereSpelling, Where, Omitted)

enum class NullTreatment : uint8_t { IgnoreNulls, RespectNulls };
KORVEL_UNIT_ENUM(NullTreatment, IgnoreNulls, RespectNulls)

enum class FromFirstLast : uint8_t { First, Last };
KORVEL_UNIT_ENUM(FromFirstLast, First, Last)

// What follows the closing parenthesis of a window function before OVER;
// not a node, so no meta.
struct WindowFunctionTail {
  std::optional<FromFirstLast> from_first_last;
  std::optional<NullTreatment> null_treatment;
};
KORVEL_RECORD(WindowFunctionTail, from_first_last, null_treatment)

// One argument; the value is held inline.
struct FunctionArg {
  std::optional<Symbol> name;  // the argument's name, null when positional
  bool variadic;
  ArgumentSpelling syntax;
  Expr value;
  Meta meta;
};
KORVEL_RECORD(FunctionArg, name, variadic, syntax, value, meta)

struct FunctionCall {
  ObjectName name;
  std::optional<SetQuantifier> quantifier;
  List<FunctionArg> args;
  bool wildcard;  // COUNT(*)
  List<OrderByExpr> order_by;
  OptList<OrderByExpr> within_group;  // null when there is no WITHIN GROUP
  std::optional<Literal> separator;
  OptBox<Expr> filter;
  FilterWhereSpelling filter_where;  // always written, meaningful with `filter`
  OptBox<WindowSpec> over;
  std::optional<NullTreatment> null_treatment;
  std::optional<WindowFunctionTail> window_tail;
  Meta meta;
};
KORVEL_RECORD(FunctionCall, name, quantifier, args, wildcard, order_by, within_group, separator, filter,
              filter_where, over, null_treatment, window_tail, meta)

// A method call `a.f()` holds its receiver `a` as its first argument, so a
// chain `a.f().g()` nests down the first argument's value.
KORVEL_CHAIN_PATH(Expr::Function, &Expr::Function::call, &FunctionCall::args, &FunctionArg::value)

}  // namespace korvel
