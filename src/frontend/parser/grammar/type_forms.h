// The type sub-table of a dialect's grammar: the routines of the data-type
// grammar that have several dialect forms.
#pragma once
#include <cstdint>
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/core.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/types.h"

namespace korvel {

// Precision and scale of DECIMAL, DEC and NUMERIC.
struct PrecisionScale {
  std::optional<int32_t> precision;
  std::optional<int32_t> scale;
};

// A field (or field range) of an interval with its precision.
struct IntervalQualifier {
  DateTimeField field;
  std::optional<uint32_t> precision;
};

// The type forms of a dialect.
struct TypeForms {
  // The dialect's whole type grammar; reached only through the entry
  // parse_data_type (types/types.h), which settles owed `>`.
  Result<DataType> (*parse)(Parser&);
  // `( p [, s] )` after DECIMAL, DEC and NUMERIC; both absent without `(`.
  Result<PrecisionScale> (*precision_scale_modifier)(Parser&);
  // The optional qualifier of the INTERVAL type; none when no unit word follows.
  Result<std::optional<IntervalQualifier>> (*interval_qualifier)(Parser&);
  // The dialect's own type names (clickhouse, bigquery, duckdb), tried when no
  // core word matched; none with nothing consumed when the name is not one.
  Result<std::optional<DataType>> (*dialect_type_name)(Parser&, Span start);
  // One modifier of a user-defined type's parenthesised list.
  Result<Literal> (*user_type_modifier)(Parser&);
};

}  // namespace korvel
