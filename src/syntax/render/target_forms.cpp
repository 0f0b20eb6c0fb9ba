#include "syntax/render/target_forms.h"

namespace korvel {

bool subscript_needs_primary_base(Dialect target) { return target == Dialect::Postgres; }

bool call_key_part_is_prefix_length(Dialect target) { return target == Dialect::Mysql; }

namespace {

// One row per dialect, in the order of the Dialect enumeration; each column
// is what that dialect's grammar reads (tests/python/test_transpile_equivalences.py
// has a row per column and target).
//                                      ::     [a]    INTERVAL expr  number  SET TO  DOUBLE
constexpr TargetSpellings SPELLINGS[] = {
    /* ansi       */ TargetSpellings{false, false, false, false, true, false},
    /* postgres   */ TargetSpellings{true, false, false, false, true, false},
    /* mysql      */ TargetSpellings{false, false, true, true, false, true},
    /* sqlite     */ TargetSpellings{false, false, false, false, true, false},
    /* duckdb     */ TargetSpellings{true, true, false, true, true, false},
    /* bigquery   */ TargetSpellings{false, false, false, false, true, false},
    /* hive       */ TargetSpellings{false, false, false, false, true, false},
    /* clickhouse */ TargetSpellings{false, false, false, false, true, false},
    /* databricks */ TargetSpellings{false, false, false, false, true, false},
    /* mssql      */ TargetSpellings{false, false, false, false, true, false},
    /* snowflake  */ TargetSpellings{true, false, false, false, true, false},
    /* redshift   */ TargetSpellings{false, false, false, false, true, false},
    /* lenient    */ TargetSpellings{true, false, true, true, true, true},
};
static_assert(std::size(SPELLINGS) == DIALECT_COUNT);

}  // namespace

const TargetSpellings& target_spellings(Dialect target) { return SPELLINGS[static_cast<size_t>(target)]; }

}  // namespace korvel
