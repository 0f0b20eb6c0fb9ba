// The statement forms each target's engine reads, writes in other words or
// refuses (TargetStatementFacts), asked by the statements' printers. One record per dialect, built with the other
// records of target facts from a base in facts/records.cpp; a header of its own,
// so that a new member recompiles only the units that read the record.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "syntax/dialect/registry.h"

namespace korvel {

// The one isolation an engine runs every transaction at, where it reads no
// ISOLATION LEVEL: sqlite's transactions are serializable ("all
// transactions in SQLite are SERIALIZABLE"), duckdb's see a snapshot
// (optimistic concurrency that fails a write-write conflict only), which is
// postgres's REPEATABLE READ. None where the engine reads the levels.
enum class OneIsolationLevel : uint8_t { None, RepeatableRead, Serializable };

struct TargetStatementFacts {
  // T-SQL's engine reads the select item `x = a + 1` as the column x of
  // a + 1, where the grammar here, and every other engine, reads a comparison
  bool select_item_assigns_alias;
  // a bare call in an index key part is a column with a prefix length, so
  // every other call is a functional key part, written in parentheses: the
  // mysql engine's reading of `a(10)` there, where the grammar reads a call
  bool call_key_part_is_prefix_length;
  // the engine drops one object per DROP statement, though its grammar here
  // reads a list: duckdb ("Can only drop one object at a time"), sqlite (its
  // DROP names one object: `near ","`). A DROP of several is refused for it
  bool drops_one_object_at_a_time;
  // The statements the engine refuses though its grammar here reads them,
  // each with the engine's words (the read-back cannot see these); a
  // construct the target lacks so is refused naming it:
  // CREATE INDEX ON t (a): duckdb, "Please provide an index name"
  bool index_needs_name;
  // CREATE INDEX ... WHERE p: not duckdb, "Creating partial indexes is not
  // supported"
  bool reads_partial_index;
  // CREATE TABLE ... TABLESPACE ts: not duckdb, a syntax error at TABLESPACE
  bool reads_tablespace;
  // a GENERATED ALWAYS AS (...) STORED column: not duckdb, "Can not create a
  // STORED generated column"
  bool reads_stored_generated;
  // CREATE SCHEMA db.s, DROP SCHEMA db.s: postgres, whose schema has no
  // database part (a syntax error at `.`)
  bool one_part_schema_names;
  // START TRANSACTION: not sqlite, whose one spelling of it is BEGIN
  // [TRANSACTION] ("near START: syntax error")
  bool reads_start_transaction;
  // a transaction's ISOLATION LEVEL: not sqlite nor duckdb (a syntax error
  // at ISOLATION), which run every transaction at the level named here. A
  // level asked at or below it is left out, as the standard lets a
  // transaction run at a stricter level than asked; a stricter one is
  // refused. DEFERRABLE, which postgres heeds only in a SERIALIZABLE READ
  // ONLY transaction, and NOT DEFERRABLE are left out with it
  OneIsolationLevel one_isolation_level;
  // BEGIN ... READ ONLY: not sqlite, a syntax error at READ (READ WRITE, the
  // default, is left out); duckdb reads one access mode
  bool lacks_read_only_transactions;
  // SET TRANSACTION and SET SESSION CHARACTERISTICS AS TRANSACTION: sqlite,
  // which has no SET statement, and duckdb, a syntax error at ISOLATION or
  // AS
  bool lacks_set_transaction;
  // The statements and clauses the engine lacks though its grammar here
  // reads them, each refused naming it (the engine's words beside each):
  // SET SESSION AUTHORIZATION: duckdb, a syntax error at AUTHORIZATION
  bool lacks_session_authorization;
  // SET ROLE r and CREATE SCHEMA ... AUTHORIZATION r: duckdb, which has no
  // roles (a syntax error at r, at AUTHORIZATION)
  bool lacks_roles;
  // SET LOCAL x TO y, SET LOCAL TIME ZONE z: duckdb, "SET LOCAL is not
  // implemented"
  bool lacks_set_local;
  // SET NAMES: duckdb, a syntax error at the character set's name
  bool lacks_set_names;
  // SET NAMES takes a string, SET NAMES 'latin1' (postgres: a syntax error
  // at a bare name); a name the source reads there is written as a string
  bool set_names_takes_string;
  // SET CONSTRAINTS ... DEFERRED | IMMEDIATE, a constraint's [NOT]
  // DEFERRABLE and INITIALLY DEFERRED | IMMEDIATE: duckdb, which checks every
  // constraint at once (a syntax error at the constraint's name, at
  // DEFERRABLE or INITIALLY)
  bool lacks_deferrable_constraints;
  // NOT NULL, a key, CHECK or REFERENCES of a generated column: duckdb,
  // "Constraints on generated columns are not supported yet"
  bool lacks_generated_column_constraints;
  // a column GENERATED ... AS IDENTITY: duckdb, sqlite, which have no
  // identity columns (a syntax error at IDENTITY)
  bool lacks_identity_columns;
  // INSERT ... OVERRIDING SYSTEM | USER VALUE: sqlite, a syntax error at
  // OVERRIDING (duckdb reads it, of its tables without identity columns)
  bool lacks_overriding;
  // ON CONFLICT ON CONSTRAINT c: sqlite (a syntax error at ON), duckdb ("ON
  // CONSTRAINT conflict target is not supported yet")
  bool lacks_conflict_on_constraint;
  // ON CONFLICT (f(a)), a conflict target of an expression: duckdb, whose
  // target names columns (a syntax error at `(`)
  bool conflict_target_of_columns_only;
  // CREATE UNLOGGED TABLE: duckdb, a syntax error at UNLOGGED
  bool lacks_unlogged_tables;
  // ROWS FROM (f(), g()) in FROM: duckdb, a syntax error at FROM
  bool lacks_rows_from;
  // TABLESAMPLE m (n) REPEATABLE (s) of a size or seed other than a number:
  // duckdb, a syntax error at the expression
  bool sample_of_numbers_only;
  // TABLESAMPLE m (n): n is a percentage of the rows (postgres: "the
  // fraction of the table to sample, expressed as a percentage"), or a
  // number of rows (duckdb, whose TABLESAMPLE SYSTEM (10) keeps 10 rows and
  // reads a percentage as 10 PERCENT). A sample of the one read as the other
  // is refused
  bool sample_size_is_percentage;
  bool sample_size_is_rows;
  // COPY (INSERT | UPDATE | DELETE ... RETURNING ...) TO: duckdb, which
  // copies a query's rows only (a syntax error at the statement)
  bool copies_queries_only;
  // COPY t FROM f WHERE p: duckdb, a syntax error at WHERE
  bool lacks_copy_where;
  // SET a.b TO v, a setting of a qualified name: duckdb, a syntax error at
  // `.`
  bool setting_names_of_one_part;
  // TRUNCATE of several tables: duckdb, a syntax error at `,`
  bool truncates_one_table;
  // a COLLATE in an index key: duckdb, "Index with collation not supported"
  bool lacks_index_key_collation;
  // CREATE TABLE t (), a table of no column: sqlite (a syntax error at `)`),
  // duckdb ("Table must have at least one column")
  bool lacks_tables_without_columns;
  // CREATE INDEX i ON s.t: sqlite, whose index's name takes the schema,
  // CREATE INDEX s.i ON t (a syntax error at `.`)
  bool index_table_unqualified;
  // NULLS FIRST | LAST in an index key: sqlite, "unsupported use of NULLS";
  // left out (the statement form row IndexKeyNullOrderLeftOut,
  // facts/meanings.h), as an index's order changes no query's rows
  bool lacks_index_key_null_order;
  // INTERSECT ALL and EXCEPT ALL: sqlite, a syntax error at ALL
  bool lacks_all_of_intersect_except;
  // TABLE t, the query of all of t's rows: sqlite, a syntax error at TABLE;
  // written SELECT * FROM t
  bool lacks_table_command;
  // CREATE TABLE t (a, b) AS q, column names before AS: sqlite, a syntax
  // error at AS
  bool lacks_create_table_as_columns;
  // EXPLAIN of a statement other than a query, INSERT, UPDATE, DELETE,
  // MERGE, EXECUTE, DECLARE, CREATE TABLE AS or CREATE MATERIALIZED VIEW:
  // postgres, a syntax error at the statement
  bool explains_queries_and_dml_only;
  // ALTER TABLE ... DROP COLUMN a.b, a field of a struct column: postgres,
  // whose DROP COLUMN names a column (a syntax error at `.`)
  bool drops_columns_only;
  // ON or OFF as a setting's or a COPY option's value (SET x TO on, COPY
  // ... (HEADER on)), postgres's and mysql's words of a boolean: duckdb,
  // which reserves ON (a syntax error at it) and reads off as the string
  // 'off' ("Could not convert string 'off' to BOOL"). postgres's SET values
  // are written TRUE and FALSE (the statement form row OnOffAsBoolean,
  // facts/meanings.h); mysql's ON and a COPY option's are refused
  bool lacks_on_setting_value;
  // SET NAMES x COLLATE y: postgres, whose SET NAMES takes one value (a
  // syntax error at COLLATE)
  bool lacks_set_names_collate;
  // GRANT and REVOKE: duckdb, a syntax error at GRANT or REVOKE
  bool lacks_access_control;
  // SAVEPOINT, RELEASE SAVEPOINT, ROLLBACK TO SAVEPOINT: duckdb, a syntax
  // error at SAVEPOINT, RELEASE or TO
  bool lacks_savepoints;
  // ALTER TABLE ... DROP CONSTRAINT: duckdb ("No support for that ALTER
  // TABLE option yet"), sqlite (a syntax error at CONSTRAINT)
  bool lacks_drop_constraint;
  // a constraint added NOT VALID: duckdb, a syntax error at NOT
  bool lacks_not_valid_constraint;
  // CREATE MATERIALIZED VIEW: duckdb, a syntax error at MATERIALIZED
  bool lacks_materialized_views;
  // CREATE VIEW ... WITH [LOCAL | CASCADED] CHECK OPTION: duckdb, sqlite, a
  // syntax error at WITH
  bool lacks_view_check_option;
  // ORDER BY a USING <: duckdb, a syntax error at USING
  bool lacks_order_by_using;
  // a VARIADIC argument, f(VARIADIC a): duckdb, a syntax error at VARIADIC
  bool lacks_variadic_arguments;
  // TRUNCATE: sqlite, a syntax error at TRUNCATE (its DELETE without WHERE
  // fires the table's DELETE triggers, which TRUNCATE does not)
  bool lacks_truncate;
  // TRUNCATE ... CASCADE: duckdb, "TRUNCATE ... CASCADE is not implemented"
  bool lacks_truncate_cascade;
  // ON COMMIT DELETE ROWS and ON COMMIT DROP: duckdb, "Only ON COMMIT
  // PRESERVE ROWS is supported"
  bool lacks_on_commit_actions;
  // ONLY t and t *, a table without or with the tables inheriting from it:
  // duckdb, which has no table inheritance (a syntax error at ONLY or `*`)
  bool lacks_table_inheritance;
  // WHERE CURRENT OF c, the row a cursor is at: duckdb, which has no
  // cursors (a syntax error at OF)
  bool lacks_current_of;
  // SELECT ... INTO t, a new table: duckdb, a syntax error at INTO
  bool lacks_select_into;
  // CREATE FUNCTION ... RETURNS ... LANGUAGE: duckdb, whose functions are
  // macros of an expression or a query (a syntax error at RETURNS)
  bool lacks_language_functions;
  // DEFAULT in a VALUES row of INSERT and as UPDATE's SET value: sqlite, a
  // syntax error at DEFAULT
  bool lacks_default_in_values;
  // a column definition list after a call in FROM, f(5) AS (a INT, b TEXT):
  // sqlite, duckdb, a syntax error at `(`
  bool lacks_column_definition_lists;
  // a call of a qualified name, s.f(1): sqlite, whose functions have no
  // schema (a syntax error at `(`)
  bool lacks_qualified_function_names;
  // DISTINCT in an aggregate of a window, count(DISTINCT a) OVER (...):
  // sqlite ("DISTINCT is not supported for window functions"), postgres
  // ("DISTINCT is not implemented for window functions")
  bool lacks_distinct_window_aggregates;
  // an aggregate query as a recursive WITH query's recursive term: GROUP BY,
  // HAVING, an aggregate or a window function in the select list of a SELECT
  // that reads the WITH query: sqlite ("recursive aggregate queries not
  // supported", "cannot use window functions in recursive queries"); the
  // terms before the first that reads it may aggregate
  bool lacks_recursive_aggregates;
  // an aggregate or a window function in a generated column's expression:
  // duckdb ("Aggregate functions are not supported here", "Window functions
  // are not supported here")
  bool lacks_generated_aggregates;
  // ORDER BY inside an aggregate's parentheses, first(i ORDER BY g): sqlite
  // before 3.44, a syntax error at ORDER
  bool lacks_ordered_aggregates;
  // EXPLAIN's options, EXPLAIN (COSTS OFF) and EXPLAIN ANALYZE: sqlite,
  // whose EXPLAIN takes none (a syntax error at `(` or the statement); the
  // options that change only what the plan shows are left out, ANALYZE,
  // which runs the statement, and a FORMAT but TEXT are refused
  bool explain_reads_no_options;
  // ON CONFLICT right after a source query whose FROM ends it (no WHERE,
  // GROUP BY or other clause after the FROM items): sqlite, which reads ON
  // as a join's condition there (a syntax error at DO; sqlite's documentation
  // asks for a WHERE clause there)
  bool lacks_conflict_after_bare_from;
  // VALUES rows that end a query's body (alone, or as the last operand of a
  // set operation) before its ORDER BY or LIMIT: sqlite, a syntax error at
  // ORDER
  bool lacks_values_operand_before_order;
  // COPY options duckdb has and postgres has not (FORMAT JSON or PARQUET,
  // PER_THREAD_OUTPUT, PARTITION_BY, ...): postgres, a syntax error there
  bool copy_reads_postgres_options_only;
  // COPY options postgres has and duckdb has not (FREEZE, DEFAULT,
  // FORCE_NULL, ON_ERROR, REJECT_LIMIT, LOG_VERBOSITY, OIDS): duckdb,
  // "Unrecognized option ... for csv"
  bool lacks_postgres_only_copy_options;
  // an array literal of arrays of different lengths, or of arrays beside
  // other elements, ARRAY[[], [1, NULL]], ARRAY[[1], NULL]: postgres, whose
  // multidimensional arrays have one length per dimension ("Multidimensional
  // arrays must have array expressions with matching dimensions"; a syntax
  // error at an element that is no bracketed array)
  bool lacks_ragged_arrays;
  // The statement forms the engine writes in other words, or refuses:
  // DROP FUNCTION f() is a syntax error at `(` (duckdb), whose DROP FUNCTION
  // f drops the function of that name whatever its arguments: the list is
  // left out; a DROP PROCEDURE or DROP AGGREGATE it has none of
  bool drop_routine_without_arguments;
  // EXPLAIN's options: only ANALYZE and FORMAT (duckdb: "Unimplemented
  // explain type: costs"); the others change what the plan shows, not what
  // the statement does, and are left out; ANALYZE OFF is left out too, as
  // duckdb runs the statement for any value of ANALYZE
  bool explain_reads_analyze_and_format_only;
  // UPDATE's SET column takes no qualifier of its table: postgres reads
  // `SET o.d = 1` as the field d of the column o, duckdb refuses it. A
  // qualifier that names the updated table (or its alias) is left out
  bool set_column_unqualified;
  // the engine reads `SET o.d = 1` as the field d of the column o (postgres),
  // where the others read the column d of the table o
  bool set_qualifier_is_field;
  // the engine refuses a join without a condition, though its grammar here
  // reads it (postgres and duckdb: "syntax error at or near WHERE" after
  // `a JOIN b`), where snowflake's, bigquery's, mysql's and sqlite's take it
  // (an inner one as a cross join): CROSS JOIN for an inner join, ON TRUE
  // after an outer one
  bool join_needs_condition;
  // the grammar reads ORDER BY ALL, every select item in order (duckdb,
  // databricks): elsewhere a plain select's ORDER BY ALL is written as the
  // positions of its items, ORDER BY 1, 2, ...
  bool reads_order_by_all;
  // the grammar reads no OFFSET without a LIMIT before it (mysql, sqlite:
  // a syntax error at OFFSET's count)
  bool lacks_offset_alone;
  // the count of a LIMIT that keeps every row, where the grammar has no
  // OFFSET without a LIMIT: mysql's "some large number", its largest
  // unsigned integer ("LIMIT 95,18446744073709551615"); empty elsewhere
  std::string_view no_limit_count;
  // a LIMIT of a negative count keeps every row (sqlite: "If the LIMIT
  // expression evaluates to a negative value, then there is no upper bound
  // on the number of rows returned"), where postgres and duckdb refuse it
  // ("LIMIT must not be negative") and mysql's grammar reads no sign there
  bool negative_limit_is_none;
};

extern const TargetStatementFacts TARGET_STATEMENT_FACTS[DIALECT_COUNT];

inline const TargetStatementFacts& target_statement_facts(Dialect dialect) { return TARGET_STATEMENT_FACTS[static_cast<size_t>(dialect)]; }

}  // namespace korvel
