// The duckdb grammar: its own statement dispatcher, expressions and type names.
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/dml/dml.h"

namespace korvel {

constexpr DialectGrammar DUCKDB_GRAMMAR = [] {
  DialectGrammar g = lenient_table();
  g.dialect = Dialect::Duckdb;
  g.stmt.dispatch = &not_built_dispatcher<"parsing of duckdb statements">;
  g.query.from_first_queries = true;
  g.stmt.object_name = &parse_object_name_plain;
  // DML: INSERT, UPDATE assignments and the MERGE INSERT action are duckdb's own
  g.stmt.insert = &not_built<"parsing of INSERT">;
  g.stmt.update = &not_built<"parsing of UPDATE">;
  g.stmt.delete_statement = &parse_delete_short;
  g.stmt.merge = &not_built<"parsing of MERGE">;
  g.stmt.transaction_statement = &parse_transaction_statement_standard;
  g.stmt.session_statement = &not_built<"parsing of SET, RESET and SHOW of settings">;
  g.stmt.replace = &not_built<"parsing of REPLACE">;
  // utility: the shared EXPLAIN and COPY; PRAGMA reads duckdb's own SET values
  g.stmt.explain = &parse_standard_explain;
  g.stmt.copy = &parse_copy_statement;
  g.stmt.pragma = &not_built<"parsing of PRAGMA">;
  // FROM items
  g.from.joins = &not_built<"parsing of duckdb joins">;
  g.from.table_factor_at = &not_built<"parsing of duckdb table factors">;
  g.from.named_table_factor = &not_built<"parsing of duckdb named tables">;
  g.from.table_alias = &not_built<"parsing of duckdb table aliases">;
  g.from.table_version = &parse_no_table_version;
  // expressions: the loop, primaries and LIKE are its own; the row constructor is the core form
  g.expr = shared_expr_forms();
  g.expr.parse = &not_built<"parsing of duckdb expressions">;
  g.expr.grouped = &parse_grouped_lenient;
  g.expr.like_tail = &not_built<"parsing of duckdb LIKE">;
  // types
  g.types.parse = &parse_data_type_shared;
  g.types.precision_scale_modifier = &parse_precision_scale_empty_unsigned;
  g.types.dialect_type_name = &not_built<"parsing of duckdb type names">;
  g.types.user_type_modifier = &not_built<"parsing of duckdb type modifiers">;
  return g;
}();

}  // namespace korvel
