// The statement forms each target's engine reads, writes in other words or
// refuses (TargetStatementFacts), asked by the statements' printers. One record per dialect, built with the other
// records of target facts from a base in facts/records.cpp; a header of its own,
// so that a new member recompiles only the units that read the record.
#pragma once
#include <cstddef>
#include <cstdint>

#include "syntax/dialect/registry.h"

namespace korvel {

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
  // CREATE SCHEMA db.s: postgres, whose schema has no database part (a
  // syntax error at `.`)
  bool one_part_schema_names;
  // START TRANSACTION: not sqlite, whose one spelling of it is BEGIN
  // [TRANSACTION] ("near START: syntax error")
  bool reads_start_transaction;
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
};

extern const TargetStatementFacts TARGET_STATEMENT_FACTS[DIALECT_COUNT];

inline const TargetStatementFacts& target_statement_facts(Dialect dialect) { return TARGET_STATEMENT_FACTS[static_cast<size_t>(dialect)]; }

}  // namespace korvel
