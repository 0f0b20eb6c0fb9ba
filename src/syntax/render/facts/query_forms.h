// The query forms each target reads in one spelling only (TargetQueryForms).
// One record per target, filled in facts/rows.cpp; a header of its own, so
// that a new member recompiles only the printers that read the record.
#pragma once
#include <cstdint>

#include "syntax/dialect/registry.h"

namespace korvel {

// Query forms that mean the same in two spellings, where a target's grammar
// reads only one of them. The renderer writes the tree's own spelling when
// the target reads it (so a statement rendered for its own dialect keeps
// it) and the other spelling when the target reads only that one; where the
// target reads neither, the tree's spelling is written and the read-back
// check refuses it.
//
//   equivalence   one spelling                    the other spelling
//   row limit     [OFFSET m ROWS] FETCH FIRST n   LIMIT n [OFFSET m]
//                 ROWS ONLY (FETCH FIRST ROW      (LIMIT 1)
//                 ONLY)
//   rollup        GROUP BY a, b WITH ROLLUP       GROUP BY ROLLUP (a, b), when
//                                                 it is the one grouping item
//   from-first    FROM t [SELECT list] clauses    SELECT list FROM t clauses
//                                                 (a bare FROM t: SELECT *)
//   rows          VALUES (1, 2), (3, 4)           VALUES ROW(1, 2), ROW(3, 4)
//
// Not equivalences, so kept as written and refused where the target lacks
// them: FETCH ... WITH TIES, a LIMIT with PERCENT, an OFFSET without a count
// for a target that reads OFFSET only after LIMIT, ROLLUP (...) beside other
// grouping items or inside GROUPING SETS for a target with WITH ROLLUP only.
//
// What each target's grammar reads (every target reads LIMIT n [OFFSET m]):
//   fetch_first: [OFFSET m ROWS] FETCH FIRST n ROWS ONLY
//   with_rollup: the trailing WITH ROLLUP
//   rollup_call: ROLLUP (...) as a grouping item (mysql and sqlite read it as
//                a function call)
//   from_first:  a query that starts with FROM
//   item_star_parens: a select item reads `.*` only after a name, as a
//                qualified wildcard, while an expression in parentheses
//                reads `(t).*` as a field selection: a select item's field
//                selection is written there, `((t).*)`
//   values_row:  a query of VALUES rows only as VALUES ROW(1, 2) (mysql's
//                VALUES statement), never VALUES (1, 2)
//   set_operand_parens: a set operation as the operand of another in
//                parentheses, (SELECT 1 UNION SELECT 2) UNION SELECT 3;
//                sqlite reads none, so its parenthesized mode writes a set
//                operation's operands as canonical mode does
struct TargetQueryForms {
  bool fetch_first;
  bool with_rollup;
  bool rollup_call;
  bool from_first;
  bool item_star_parens;
  bool values_row;
  bool set_operand_parens;
  bool sideless_semi_join;
};

//                             fetch_first  with_rollup  rollup_call  from_first  item_star_parens  values_row  set_operand_parens  sideless_semi_join
#define KORVEL_TARGET_QUERY_FORMS(X) \
  X(Ansi,       true,        false,       true,        false,      false,            false,      true,               false)  \
  X(Postgres,   true,        false,       true,        false,      false,            false,      true,               false)  \
  X(Mysql,      false,       true,        false,       false,      false,            true,       true,               false)  \
  X(Sqlite,     false,       false,       false,       false,      false,            false,      false,              false)  \
  X(Duckdb,     true,        false,       true,        true,       false,            false,      true,               true )  \
  X(Bigquery,   true,        false,       true,        false,      false,            false,      true,               false)  \
  X(Hive,       true,        false,       true,        false,      false,            false,      true,               false)  \
  X(Clickhouse, true,        false,       true,        false,      false,            false,      true,               false)  \
  X(Databricks, true,        false,       true,        false,      false,            false,      true,               false)  \
  X(Mssql,      true,        false,       true,        false,      false,            false,      true,               false)  \
  X(Snowflake,  true,        false,       true,        false,      true,             false,      true,               false)  \
  X(Redshift,   true,        false,       true,        false,      false,            false,      true,               false)  \
  X(Lenient,    true,        true,        true,        true,       false,            false,      true,               false)

const TargetQueryForms& target_query_forms(Dialect target);

// A query of VALUES rows: mysql reads one only as VALUES ROW(1, 2), ROW(3, 4)
// (its VALUES statement), the others as VALUES (1, 2), (3, 4) or both; the
// read-back takes the two as one table of rows.
inline bool values_query_rows_take_row(Dialect target) { return target_query_forms(target).values_row; }

}  // namespace korvel
