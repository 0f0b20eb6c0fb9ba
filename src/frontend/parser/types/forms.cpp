// The type-grammar forms of each dialect. The mysql and sqlite entries and
// the dialect type names of clickhouse, bigquery and duckdb belong to those
// dialects' own rules; until they are built they refuse as not available, so
// no type is ever read in a form the dialect does not have.
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/types/types.h"
#include "syntax/fault.h"

namespace korvel {

namespace {

template <Construct What>
constexpr auto no_type_names = &unavailable<What, Result<std::optional<DataType>>, Span>;

constexpr TypeGrammar lenient_types() {
  TypeGrammar g{};
  g.parse_data_type = &parse_data_type_lenient;
  g.parse_precision_scale_modifier = &parse_precision_scale_empty_signed;
  g.parse_interval_qualifier = &parse_interval_qualifier;
  g.parse_dialect_type_name = no_type_names<"parsing of this dialect's own type names">;
  g.parse_user_type_modifier = &parse_user_type_modifier;
  return g;
}

// databricks, ansi, hive, mssql, postgres, redshift, snowflake.
constexpr TypeGrammar standard_types(bool signed_decimal) {
  TypeGrammar g = lenient_types();
  g.parse_data_type = &parse_data_type_standard;
  g.parse_precision_scale_modifier =
      signed_decimal ? &parse_precision_scale_signed : &parse_precision_scale_unsigned;
  g.parse_interval_qualifier = &parse_standard_interval_qualifier;
  return g;
}

constexpr TypeGrammar clickhouse_types() {
  TypeGrammar g = standard_types(false);
  g.parse_data_type = &parse_data_type_shared;
  g.parse_dialect_type_name = no_type_names<"parsing of clickhouse type names">;
  return g;
}

constexpr TypeGrammar bigquery_types() {
  TypeGrammar g = standard_types(false);
  g.parse_data_type = &parse_data_type_shared;
  g.parse_dialect_type_name = no_type_names<"parsing of bigquery type names">;
  return g;
}

constexpr TypeGrammar duckdb_types() {
  TypeGrammar g = lenient_types();
  g.parse_data_type = &parse_data_type_shared;
  g.parse_precision_scale_modifier = &parse_precision_scale_empty_unsigned;
  g.parse_interval_qualifier = &parse_interval_qualifier;
  g.parse_dialect_type_name = no_type_names<"parsing of duckdb type names">;
  g.parse_user_type_modifier = &unavailable<"parsing of duckdb type modifiers", Result<Literal>>;
  return g;
}

// mysql and sqlite read INTERVAL with parse_standard_interval_type.
constexpr TypeGrammar mysql_like_types(bool mysql) {
  TypeGrammar g = standard_types(false);
  g.parse_data_type = mysql ? &unavailable<"parsing of mysql data types", Result<DataType>>
                            : &unavailable<"parsing of sqlite data types", Result<DataType>>;
  return g;
}

constexpr TypeGrammar LENIENT_TYPES = lenient_types();
constexpr TypeGrammar STANDARD_TYPES = standard_types(false);
constexpr TypeGrammar POSTGRES_TYPES = standard_types(true);
constexpr TypeGrammar CLICKHOUSE_TYPES = clickhouse_types();
constexpr TypeGrammar BIGQUERY_TYPES = bigquery_types();
constexpr TypeGrammar DUCKDB_TYPES = duckdb_types();
constexpr TypeGrammar MYSQL_TYPES = mysql_like_types(true);
constexpr TypeGrammar SQLITE_TYPES = mysql_like_types(false);

}  // namespace

const TypeGrammar& type_grammar_of(Dialect dialect) {
  switch (dialect) {
    case Dialect::Lenient: return LENIENT_TYPES;
    case Dialect::Ansi:
    case Dialect::Hive:
    case Dialect::Mssql:
    case Dialect::Redshift:
    case Dialect::Databricks:
    case Dialect::Snowflake: return STANDARD_TYPES;
    case Dialect::Postgres: return POSTGRES_TYPES;
    case Dialect::Clickhouse: return CLICKHOUSE_TYPES;
    case Dialect::Bigquery: return BIGQUERY_TYPES;
    case Dialect::Duckdb: return DUCKDB_TYPES;
    case Dialect::Mysql: return MYSQL_TYPES;
    case Dialect::Sqlite: return SQLITE_TYPES;
  }
  internal_fault("type grammar of an unknown dialect");
}

const TypeGrammar& type_forms(const Parser& p) { return type_grammar_of(p.grammar->dialect); }

}  // namespace korvel
