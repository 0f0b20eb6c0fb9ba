// The types a target's CAST names, where it names fewer types than its
// columns have: the renderer writes a cast from another dialect's tree to a
// type the target names otherwise in its words, and refuses a cast to a type
// it has no cast target for; the tree comparison takes the two spellings
// as one type.
//
// mysql's CAST(expr AS type) and CONVERT(expr, type) name SIGNED [INTEGER],
// UNSIGNED [INTEGER], CHAR[(n)], BINARY[(n)], DATE, DATETIME[(p)], TIME[(p)],
// DECIMAL[(p[, s])], DOUBLE, FLOAT, REAL, JSON, YEAR and the spatial types
// (the MySQL 8.0 reference manual, "Cast Functions and Operators"):
//
//   the type cast to                             written for mysql
//   TINYINT, SMALLINT, MEDIUMINT, INTEGER, BIGINT SIGNED (a 64-bit integer
//                                                 holds each of their values)
//   VARCHAR(n), CHARACTER VARYING(n), NVARCHAR(n) CHARACTER(n) (at most n
//                                                 characters, unpadded, as
//                                                 VARCHAR(n))
//   TEXT, STRING                                  CHARACTER
//   NUMERIC(p[, s])                               DECIMAL(p[, s])
//   DOUBLE PRECISION                              DOUBLE
//   TIMESTAMP[(p)] [WITHOUT TIME ZONE]            DATETIME[(p)]
//   TIME[(p)] WITHOUT TIME ZONE                   TIME[(p)]
//   BYTEA, VARBINARY(n), BINARY VARYING(n), BLOB  BINARY(n), BINARY
//   BOOLEAN, UUID, INTERVAL, BIT, a type WITH     none: refused
//   TIME ZONE, NUMERIC without a precision
//   (unbounded, where mysql's DECIMAL is
//   DECIMAL(10, 0)), arrays, maps, structs,
//   enums, sets
//
// Every other type is written as it stands (a name of its own, YEAR or a
// spatial type: the target's grammar decides). Each word is the one the
// target's canonical style writes for the type its cast reads (CHARACTER,
// which mysql reads as CHAR), so a transpiled cast renders as it stands.
#pragma once
#include <string>

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/symbols.h"

namespace korvel {

// Whether the target's casts name fewer types than its columns (mysql).
bool restricted_cast_targets(Dialect target);

struct CastTarget {
  enum class Kind : uint8_t { AsWritten, Spelled, None };
  Kind kind;
  std::string text;  // the target's words for Spelled
};

// How a cast to `type`, read in `source`, names its type for a target with
// restricted cast targets.
CastTarget cast_target_for(const DataType& type, Dialect source, const SymbolResolver& resolver);

}  // namespace korvel
