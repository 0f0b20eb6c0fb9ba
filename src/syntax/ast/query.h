// A complete query: WITH, the body, and every clause that may follow the body
// in some dialect (ORDER BY [ALL], LIMIT ... BY, LIMIT / OFFSET / FETCH,
// SETTINGS, FORMAT, row locking, pipe operators, FOR XML / FOR JSON).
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
#include "syntax/ast/select.h"

namespace korvel {

struct PipeOperator;

// ORDER BY ALL [ASC | DESC] [NULLS FIRST | NULLS LAST]
struct OrderByAll {
  std::optional<bool> asc;
  std::optional<bool> nulls_first;
  Meta meta;
};
KORVEL_RECORD(OrderByAll, asc, nulls_first, meta)

// LIMIT n [OFFSET m] BY expr, ...
struct LimitBy {
  Expr limit;
  std::optional<Expr> offset;
  List<Expr> by;
  Meta meta;
};
KORVEL_RECORD(LimitBy, limit, offset, by, meta)

enum class LimitSyntax : uint8_t { LimitOffset, CommaOffset, FetchFirst };
KORVEL_UNIT_ENUM(LimitSyntax, LimitOffset, CommaOffset, FetchFirst)

// `%` or PERCENT after the count.
enum class LimitSpelling : uint8_t { Symbol, Keyword };
KORVEL_UNIT_ENUM(LimitSpelling, Symbol, Keyword)

enum class FetchSpelling : uint8_t { FirstRows, FirstRow, NextRows, NextRow };
KORVEL_UNIT_ENUM(FetchSpelling, FirstRows, FirstRow, NextRows, NextRow)

// The one record of every LIMIT, OFFSET and FETCH form.
struct Limit {
  std::optional<Expr> limit;
  std::optional<Expr> offset;
  LimitSyntax syntax;
  std::optional<bool> with_ties;
  std::optional<LimitSpelling> percent;
  FetchSpelling fetch_spelling;
  Meta meta;
};
KORVEL_RECORD(Limit, limit, offset, syntax, with_ties, percent, fetch_spelling, meta)
KORVEL_SPELLING(Limit, "fetch_spelling")

struct FormatClause {
  Ident name;
  Meta meta;
};
KORVEL_RECORD(FormatClause, name, meta)

enum class LockStrength : uint8_t { Update, NoKeyUpdate, Share, KeyShare };
KORVEL_UNIT_ENUM(LockStrength, Update, NoKeyUpdate, Share, KeyShare)

enum class LockWaitPolicy : uint8_t { NoWait, SkipLocked };
KORVEL_UNIT_ENUM(LockWaitPolicy, NoWait, SkipLocked)

enum class LockingSpelling : uint8_t { Modern, LockInShareMode };
KORVEL_UNIT_ENUM(LockingSpelling, Modern, LockInShareMode)

struct LockingClause {
  LockStrength strength;
  List<ObjectName> of;
  std::optional<LockWaitPolicy> wait;
  LockingSpelling spelling;
  Meta meta;
};
KORVEL_RECORD(LockingClause, strength, of, wait, spelling, meta)
KORVEL_SPELLING(LockingClause, "spelling")

// Every mode is a struct variant: AUTO and EXPLICIT are written as objects too.
struct ForXmlMode {
  struct Raw {
    std::optional<Literal> name;
    Meta meta;
  };
  struct Auto {
    Meta meta;
  };
  struct Explicit {
    Meta meta;
  };
  struct Path {
    std::optional<Literal> name;
    Meta meta;
  };
  std::variant<Raw, Auto, Explicit, Path> v;
};
KORVEL_RECORD(ForXmlMode::Raw, name, meta)
KORVEL_RECORD(ForXmlMode::Auto, meta)
KORVEL_RECORD(ForXmlMode::Explicit, meta)
KORVEL_RECORD(ForXmlMode::Path, name, meta)
KORVEL_VARIANTS(ForXmlMode, Raw, Auto, Explicit, Path)

enum class ForJsonMode : uint8_t { Auto, Path };
KORVEL_UNIT_ENUM(ForJsonMode, Auto, Path)

enum class ForXmlElementsMode : uint8_t { Plain, XsiNil, Absent };
KORVEL_UNIT_ENUM(ForXmlElementsMode, Plain, XsiNil, Absent)

struct ForRoot {
  std::optional<Literal> name;
  Meta meta;
};
KORVEL_RECORD(ForRoot, name, meta)

struct ForClause {
  struct Xml {
    ForXmlMode mode;
    std::optional<ForXmlElementsMode> elements;
    bool binary_base64;
    bool typed;
    std::optional<ForRoot> root;
    Meta meta;
  };
  struct Json {
    ForJsonMode mode;
    std::optional<ForRoot> root;
    bool include_null_values;
    bool without_array_wrapper;
    Meta meta;
  };
  std::variant<Xml, Json> v;
};
KORVEL_RECORD(ForClause::Xml, mode, elements, binary_base64, typed, root, meta)
KORVEL_RECORD(ForClause::Json, mode, root, include_null_values, without_array_wrapper, meta)
KORVEL_VARIANTS(ForClause, Xml, Json)

struct Query {
  std::optional<With> with;
  SetExpr body;
  List<OrderByExpr> order_by;
  OptBox<OrderByAll> order_by_all;
  OptBox<LimitBy> limit_by;
  std::optional<Limit> limit;
  List<Setting> settings;
  OptBox<FormatClause> format;
  List<LockingClause> locking;
  List<PipeOperator> pipe_operators;
  OptBox<ForClause> for_clause;
  Meta meta;
};
KORVEL_RECORD(Query, with, body, order_by, order_by_all, limit_by, limit, settings, format, locking,
              pipe_operators, for_clause, meta)

}  // namespace korvel
