// Payload records of the expression variants that carry their content in one
// boxed record: CASE, EXTRACT, subscripts, semi-structured access, COLLATE,
// AT TIME ZONE, arrays, structs, maps and lambdas.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/operators.h"
#include "syntax/ast/types.h"
#include "syntax/reflect.h"

namespace korvel {

enum class LambdaSpelling : uint8_t { Bare, Parenthesized, RowKeyword, Keyword };
KORVEL_UNIT_ENUM(LambdaSpelling, Bare, Parenthesized, RowKeyword, Keyword)

// How a struct literal's field name was written.
enum class StructFieldNameStyle : uint8_t { SingleQuoted, Bare, DoubleQuoted };
KORVEL_UNIT_ENUM(StructFieldNameStyle, SingleQuoted, Bare, DoubleQuoted)

// ARRAY[...] or [...].
enum class ArrayLiteralSpelling : uint8_t { Keyword, Bracket };
KORVEL_UNIT_ENUM(ArrayLiteralSpelling, Keyword, Bracket)

struct WhenClause {
  Box<Expr> condition;
  Box<Expr> result;
  Meta meta;
};
KORVEL_RECORD(WhenClause, condition, result, meta)

struct CaseExpr {
  OptBox<Expr> operand;  // null for a searched CASE
  List<WhenClause> when_clauses;
  OptBox<Expr> else_result;
  Meta meta;
};
KORVEL_RECORD(CaseExpr, operand, when_clauses, else_result, meta)

struct ExtractExpr {
  Ident field;
  Box<Expr> source;
  Meta meta;
};
KORVEL_RECORD(ExtractExpr, field, source, meta)

struct SubscriptExpr {
  Box<Expr> base;
  OptBox<Expr> lower;
  OptBox<Expr> upper;
  OptBox<Expr> step;
  SubscriptKind kind;
  Meta meta;
};
KORVEL_RECORD(SubscriptExpr, base, lower, upper, step, kind, meta)

struct SemiStructuredPathSegment {
  struct Key {
    Ident key;
    Meta meta;
  };
  struct Index {
    Box<Expr> index;
    Meta meta;
  };
  std::variant<Key, Index> v;
};
KORVEL_RECORD(SemiStructuredPathSegment::Key, key, meta)
KORVEL_RECORD(SemiStructuredPathSegment::Index, index, meta)
KORVEL_VARIANTS(SemiStructuredPathSegment, Key, Index)

struct SemiStructuredAccessExpr {
  Box<Expr> base;
  List<SemiStructuredPathSegment> path;
  Meta meta;
};
KORVEL_RECORD(SemiStructuredAccessExpr, base, path, meta)

struct CollateExpr {
  Box<Expr> expr;
  ObjectName collation;
  Meta meta;
};
KORVEL_RECORD(CollateExpr, expr, collation, meta)

struct AtTimeZoneExpr {
  Box<Expr> expr;
  Box<Expr> zone;
  Meta meta;
};
KORVEL_RECORD(AtTimeZoneExpr, expr, zone, meta)

// The source of a list comprehension: an expression, or a star.
struct ComprehensionSource {
  struct Expr {
    Box<::korvel::Expr> expr;
    Meta meta;
  };
  struct Star {
    bool parenthesized;
    OptBox<WildcardOptions> options;
    Meta meta;
  };
  std::variant<Expr, Star> v;
};
KORVEL_RECORD(ComprehensionSource::Expr, expr, meta)
KORVEL_RECORD(ComprehensionSource::Star, parenthesized, options, meta)
KORVEL_VARIANTS(ComprehensionSource, Expr, Star)

struct ListComprehension {
  Box<Expr> element;
  List<Ident> vars;
  ComprehensionSource source;
  OptBox<Expr> filter;
  Meta meta;
};
KORVEL_RECORD(ListComprehension, element, vars, source, filter, meta)

struct ArrayExpr {
  struct Elements {
    List<Expr> elements;
    ArrayLiteralSpelling spelling;
    Meta meta;
  };
  struct Subquery {
    Box<Query> query;
    Meta meta;
  };
  struct Comprehension {
    ListComprehension comprehension;
    Meta meta;
  };
  std::variant<Elements, Subquery, Comprehension> v;
};
KORVEL_RECORD(ArrayExpr::Elements, elements, spelling, meta)
KORVEL_SPELLING(ArrayExpr::Elements, "spelling")
KORVEL_RECORD(ArrayExpr::Subquery, query, meta)
KORVEL_RECORD(ArrayExpr::Comprehension, comprehension, meta)
KORVEL_VARIANTS(ArrayExpr, Elements, Subquery, Comprehension)

// One field of a struct literal; `key` is the symbol of the field name.
struct StructField {
  Symbol key;
  StructFieldNameStyle key_spelling;
  Box<Expr> value;
  Meta meta;
};
KORVEL_RECORD(StructField, key, key_spelling, value, meta)

struct StructExpr {
  List<StructField> fields;
  Meta meta;
};
KORVEL_RECORD(StructExpr, fields, meta)

// One field of a struct constructor's declared type.
struct StructConstructorField {
  std::optional<Ident> name;
  DataType ty;
  Meta meta;
};
KORVEL_RECORD(StructConstructorField, name, ty, meta)

struct StructConstructorArg {
  Box<Expr> value;
  std::optional<Ident> alias;
  Meta meta;
};
KORVEL_RECORD(StructConstructorArg, value, alias, meta)

struct StructConstructorExpr {
  List<StructConstructorField> fields;
  List<StructConstructorArg> args;
  Meta meta;
};
KORVEL_RECORD(StructConstructorExpr, fields, args, meta)

struct MapEntry {
  Box<Expr> key;
  Box<Expr> value;
  Meta meta;
};
KORVEL_RECORD(MapEntry, key, value, meta)

struct MapExpr {
  List<MapEntry> entries;
  Meta meta;
};
KORVEL_RECORD(MapExpr, entries, meta)

struct LambdaExpr {
  List<Ident> params;
  LambdaSpelling spelling;
  Box<Expr> body;
  Meta meta;
};
KORVEL_RECORD(LambdaExpr, params, spelling, body, meta)
KORVEL_SPELLING(LambdaExpr, "spelling")

}  // namespace korvel
