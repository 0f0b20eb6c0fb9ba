// The rows of TargetCapabilities (facts/capabilities.h), one per target, in
// the order of the dialect list.
#include "syntax/render/facts/capabilities.h"

#include <iterator>

#include "syntax/dialect/features.h"

namespace korvel {

namespace {

struct CapabilitiesRow {
  Dialect dialect;
  TargetCapabilities capabilities;
};

// The relational extensions of the postgres grammars (postgres, duckdb and
// lenient): ONLY, TABLESAMPLE, a USING alias, LATERAL, table functions, ROWS
// FROM, UNNEST, WITH ORDINALITY, RETURNING and ON CONFLICT.
constexpr TargetCapabilities postgres_base() {
  TargetCapabilities c;
  c.supports_only_and_descendant_marker = true;
  c.supports_tablesample = true;
  c.supports_join_using_alias = true;
  c.supports_lateral = true;
  c.supports_table_functions = true;
  c.supports_rows_from = true;
  c.supports_unnest = true;
  c.supports_with_ordinality = true;
  c.supports_returning = true;
  c.supports_on_conflict = true;
  return c;
}

constexpr CapabilitiesRow CAPABILITIES[] = {
    {Dialect::Ansi, {}},
    {Dialect::Postgres, [] {
       TargetCapabilities c = postgres_base();
       c.supports_json_table = true;
       c.supports_xmltable = true;
       c.canonical_type_spellings = TypeSpellings::Postgres;
       return c;
     }()},
    {Dialect::Mysql, {.supports_on_duplicate_key_update = true}},
    {Dialect::Sqlite, {.supports_table_functions = true, .supports_returning = true, .supports_on_conflict = true}},
    {Dialect::Duckdb, [] {
       TargetCapabilities c = postgres_base();
       c.supports_pivot = true;
       c.supports_unpivot = true;
       c.supports_describe_as_table = true;
       c.supports_bare_from_values = true;
       c.canonical_type_spellings = TypeSpellings::Postgres;
       return c;
     }()},
    // bigquery and snowflake read PIVOT and UNPIVOT after a table factor
    {Dialect::Bigquery,
     {.supports_unnest = true, .supports_unnest_with_offset = true, .supports_pivot = true, .supports_unpivot = true}},
    {Dialect::Hive, {}},
    {Dialect::Clickhouse, {}},
    {Dialect::Databricks, {}},
    {Dialect::Mssql, {.supports_openjson = true}},
    {Dialect::Snowflake, {.supports_pivot = true, .supports_unpivot = true, .supports_match_recognize = true}},
    {Dialect::Redshift, {}},
    {Dialect::Lenient, [] {
       TargetCapabilities c = postgres_base();
       c.supports_pivot = true;
       c.supports_unpivot = true;
       c.supports_describe_as_table = true;
       c.supports_bare_from_values = true;
       c.supports_json_table = true;
       c.supports_xmltable = true;
       c.supports_table_expression = true;
       c.supports_match_recognize = true;
       c.supports_openjson = true;
       c.supports_on_duplicate_key_update = true;
       return c;
     }()},
};

// Whether the rows name every dialect once, in the order of the dialect
// list: a row moved to another dialect's place does not compile.
constexpr bool capability_rows_in_order() {
  if (std::size(CAPABILITIES) != DIALECT_COUNT) return false;
  for (size_t i = 0; i < std::size(CAPABILITIES); ++i)
    if (static_cast<size_t>(CAPABILITIES[i].dialect) != i) return false;
  return true;
}
static_assert(capability_rows_in_order(), "one row of capabilities per dialect, in the order of the dialect list");

}  // namespace

const TargetCapabilities& target_capabilities(Dialect target) {
  return CAPABILITIES[static_cast<size_t>(target)].capabilities;
}

const TargetCapabilities& every_capability() { return target_capabilities(Dialect::Lenient); }
const DialectFeatures& every_feature() { return features_of(Dialect::Lenient); }

}  // namespace korvel
