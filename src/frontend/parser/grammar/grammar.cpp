#include "frontend/parser/grammar/grammar.h"

namespace korvel {

const DialectGrammar& grammar_of(Dialect dialect) {
  switch (dialect) {
    case Dialect::Ansi: return ANSI_GRAMMAR;
    case Dialect::Postgres: return POSTGRES_GRAMMAR;
    case Dialect::Mysql: return MYSQL_GRAMMAR;
    case Dialect::Sqlite: return SQLITE_GRAMMAR;
    case Dialect::Duckdb: return DUCKDB_GRAMMAR;
    case Dialect::Bigquery: return BIGQUERY_GRAMMAR;
    case Dialect::Hive: return HIVE_GRAMMAR;
    case Dialect::Clickhouse: return CLICKHOUSE_GRAMMAR;
    case Dialect::Databricks: return DATABRICKS_GRAMMAR;
    case Dialect::Mssql: return MSSQL_GRAMMAR;
    case Dialect::Snowflake: return SNOWFLAKE_GRAMMAR;
    case Dialect::Redshift: return REDSHIFT_GRAMMAR;
    case Dialect::Lenient: return LENIENT_GRAMMAR;
  }
  internal_fault("grammar of an unknown dialect");
}

}  // namespace korvel
