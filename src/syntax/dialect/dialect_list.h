// The thirteen dialects, written once, in index order: the order of the
// Dialect enumeration, of the catalogue and of every listing of them.
// X(enumerator, constant prefix, canonical name).
#pragma once

#define KORVEL_DIALECTS(X)                                                                               \
  X(Ansi, ANSI, "ansi") X(Postgres, POSTGRES, "postgres") X(Mysql, MYSQL, "mysql")                       \
  X(Sqlite, SQLITE, "sqlite") X(Duckdb, DUCKDB, "duckdb") X(Bigquery, BIGQUERY, "bigquery")              \
  X(Hive, HIVE, "hive") X(Clickhouse, CLICKHOUSE, "clickhouse") X(Databricks, DATABRICKS, "databricks")  \
  X(Mssql, MSSQL, "mssql") X(Snowflake, SNOWFLAKE, "snowflake") X(Redshift, REDSHIFT, "redshift")        \
  X(Lenient, LENIENT, "lenient")
