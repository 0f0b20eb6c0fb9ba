// The duckdb grammar: its own statement dispatcher.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr DialectGrammar DUCKDB_GRAMMAR = [] {
  DialectGrammar g = lenient_table();
  g.dialect = Dialect::Duckdb;
  g.expr.parse = &not_built<"parsing of duckdb expressions">;
  g.stmt.dispatch = &not_built_dispatcher<"parsing of duckdb statements">;
  g.query.from_first_queries = true;
  g.stmt.object_name = &parse_object_name_plain;
  // DML: INSERT, UPDATE assignments and the MERGE INSERT action are duckdb's own
  g.stmt.insert = &not_built<"parsing of duckdb INSERT">;
  g.stmt.update = &not_built<"parsing of duckdb UPDATE">;
  g.stmt.delete_statement = &parse_delete_short;
  g.stmt.merge = &not_built<"parsing of duckdb MERGE">;
  g.stmt.replace = &not_built<"parsing of REPLACE">;
  // FROM items
  g.from.joins = &not_built<"parsing of duckdb joins">;
  g.from.table_factor_at = &not_built<"parsing of duckdb table factors">;
  g.from.named_table_factor = &not_built<"parsing of duckdb named tables">;
  g.from.table_alias = &not_built<"parsing of duckdb table aliases">;
  g.from.table_version = &parse_no_table_version;
  return g;
}();

}  // namespace korvel
