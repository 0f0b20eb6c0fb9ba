// The names of the aggregate functions the engines have in common: the
// standard's and the statistical ones, GROUP_CONCAT and the JSON aggregates
// of the standard. mysql's checks of its built-in aggregate calls read them,
// and so does the renderer where a target refuses an aggregate in a place
// (a recursive WITH query's recursive term, a generated column).
#pragma once
#include <string_view>

#include "syntax/vocab/ascii.h"

namespace korvel {

inline constexpr std::string_view AGGREGATE_NAMES[] = {
    "count",    "sum",        "avg",         "min",     "max",     "bit_and",  "bit_or",       "bit_xor",
    "std",      "stddev",     "stddev_pop",  "stddev_samp", "var_pop", "var_samp", "variance", "group_concat",
    "json_arrayagg", "json_objectagg",
};

// Whether `name` (any case) is one of AGGREGATE_NAMES.
inline bool is_aggregate_name(std::string_view name) {
  for (std::string_view w : AGGREGATE_NAMES)
    if (ascii_iequals(name, w)) return true;
  return false;
}

}  // namespace korvel
