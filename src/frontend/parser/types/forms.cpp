// The type-grammar forms of each dialect. The mysql and sqlite entries and
// the dialect type names of clickhouse, bigquery and duckdb belong to those
// dialects' own rules; until they are built they refuse as not available, so
// no type is ever read in a form the dialect does not have.
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/types/types.h"
#include "syntax/fault.h"

namespace korvel {

namespace {

// Builds a refusing entry with the signature the dialect_type_name slot needs. The text is a
// template argument, so each message gives a separate function and no state has to be stored.
template <Construct What>
constexpr auto no_type_names = &not_built<What, Result<std::optional<DataType>>, Span>;

// The base record: the other builders start from it, directly or through standard_types, and then
// override slots. A change here reaches every dialect that does not replace that slot.
constexpr TypeForms lenient_types() {
  TypeForms g{};
  g.types.parse = &parse_data_type_lenient;
  g.types.precision_scale_modifier = &parse_precision_scale_empty_signed;
  g.types.interval_qualifier = &parse_interval_qualifier;
  g.types.dialect_type_name = no_type_names<"parsing of this dialect's own type names">;
  g.types.user_type_modifier = &parse_user_type_modifier;
  return g;
}

// databricks, ansi, hive, mssql, postgres, redshift, snowflake.
constexpr TypeForms standard_types(bool signed_decimal) {
  // Only the dialect_type_name and user_type_modifier entries survive from the lenient record; the
  // other three are replaced below.
  TypeForms g = lenient_types();
  g.types.parse = &parse_data_type_standard;
  g.types.precision_scale_modifier =
      signed_decimal ? &parse_precision_scale_signed : &parse_precision_scale_unsigned;
  g.types.interval_qualifier = &parse_standard_interval_qualifier;
  return g;
}

// Keeps the unsigned precision-scale and standard interval entries of standard_types, and swaps in
// the shared type parser and its own refusal text.
constexpr TypeForms clickhouse_types() {
  TypeForms g = standard_types(false);
  g.types.parse = &parse_data_type_shared;
  g.types.dialect_type_name = no_type_names<"parsing of clickhouse type names">;
  return g;
}

constexpr TypeForms bigquery_types() {
  TypeForms g = standard_types(false);
  g.types.parse = &parse_data_type_shared;
  g.types.dialect_type_name = no_type_names<"parsing of bigquery type names">;
  return g;
}

// Starts from the lenient record, not the standard one, so a change in standard_types does not
// reach it.
constexpr TypeForms duckdb_types() {
  TypeForms g = lenient_types();
  g.types.parse = &parse_data_type_shared;
  g.types.precision_scale_modifier = &parse_precision_scale_empty_unsigned;
  g.types.interval_qualifier = &parse_interval_qualifier;
  g.types.dialect_type_name = no_type_names<"parsing of duckdb type names">;
  // This slot's function returns a Literal and takes no Span, so no_type_names cannot fill it.
  g.types.user_type_modifier = &not_built<"parsing of duckdb type modifiers", Result<Literal>>;
  return g;
}

// mysql and sqlite read INTERVAL with parse_standard_interval_type.
constexpr TypeForms mysql_like_types(bool mysql) {
  TypeForms g = standard_types(false);
  // The type parser itself is the entry that refuses here; the other slots keep their
  // standard_types values.
  g.types.parse = mysql ? &not_built<"parsing of mysql data types", Result<DataType>>
                            : &not_built<"parsing of sqlite data types", Result<DataType>>;
  return g;
}

// The records are built at compile time and have static storage, so the references type_grammar_of
// returns stay valid for the whole run.
constexpr TypeForms LENIENT_TYPES = lenient_types();
constexpr TypeForms STANDARD_TYPES = standard_types(false);
constexpr TypeForms POSTGRES_TYPES = standard_types(true);
constexpr TypeForms CLICKHOUSE_TYPES = clickhouse_types();
constexpr TypeForms BIGQUERY_TYPES = bigquery_types();
constexpr TypeForms DUCKDB_TYPES = duckdb_types();
constexpr TypeForms MYSQL_TYPES = mysql_like_types(true);
constexpr TypeForms SQLITE_TYPES = mysql_like_types(false);

}  // namespace

const TypeForms& type_grammar_of(Dialect dialect) {
  // There is no default case, so a compiler that warns about unhandled enumerators can point out a
  // newly added dialect.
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
  // Only a value outside the listed enumerators gets here.
  internal_fault("type grammar of an unknown dialect");
}

// The record is looked up from the parser's dialect on every call; nothing is cached.
const TypeForms& type_forms(const Parser& p) { return type_grammar_of(p.g.dialect); }

}  // namespace korvel
