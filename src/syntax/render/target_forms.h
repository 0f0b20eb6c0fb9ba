// Forms a target's own grammar reads in one way only, where its binding
// powers and capabilities say nothing: the renderer writes that way for that
// target, and the shared spelling everywhere else.
#pragma once
#include "syntax/dialect/registry.h"

namespace korvel {

// A subscript follows only a name, a parameter, a subquery, a field
// selection or a parenthesized expression: `(f(x))[1]`, never `f(x)[1]`.
bool subscript_needs_primary_base(Dialect target);

// A bare call in an index key part is a column with a prefix length, so
// every other call is a functional key part, written in parentheses.
bool call_key_part_is_prefix_length(Dialect target);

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
struct TargetQueryForms {
  bool fetch_first;
  bool with_rollup;
  bool rollup_call;
  bool from_first;
};

//                             fetch_first  with_rollup  rollup_call  from_first
#define KORVEL_TARGET_QUERY_FORMS(X) \
  X(Ansi,       true,        false,       true,        false)  \
  X(Postgres,   true,        false,       true,        false)  \
  X(Mysql,      false,       true,        false,       false)  \
  X(Sqlite,     false,       false,       false,       false)  \
  X(Duckdb,     true,        false,       true,        true)   \
  X(Bigquery,   true,        false,       true,        false)  \
  X(Hive,       true,        false,       true,        false)  \
  X(Clickhouse, true,        false,       true,        false)  \
  X(Databricks, true,        false,       true,        false)  \
  X(Mssql,      true,        false,       true,        false)  \
  X(Snowflake,  true,        false,       true,        false)  \
  X(Redshift,   true,        false,       true,        false)  \
  X(Lenient,    true,        true,        true,        true)

const TargetQueryForms& target_query_forms(Dialect target);

}  // namespace korvel
