// The duckdb grammar: its own statement dispatcher.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr Grammar DUCKDB_GRAMMAR = [] {
  Grammar g = lenient_table();
  g.dialect = Dialect::Duckdb;
  g.parse_expr = &unavailable<"parsing of duckdb expressions">;
  g.dispatch_statement = &unavailable_dispatcher<"parsing of duckdb statements">;
  g.from_first_queries = true;
  g.parse_object_name = &parse_object_name_plain;
  // DML: INSERT, UPDATE assignments and the MERGE INSERT action are duckdb's own
  g.parse_insert = &unavailable<"parsing of duckdb INSERT">;
  g.parse_update = &unavailable<"parsing of duckdb UPDATE">;
  g.parse_delete = &parse_delete_short;
  g.parse_merge = &unavailable<"parsing of duckdb MERGE">;
  g.parse_replace = &unavailable<"parsing of REPLACE">;
  // FROM items
  g.parse_joins = &unavailable<"parsing of duckdb joins">;
  g.parse_table_factor_at = &unavailable<"parsing of duckdb table factors">;
  g.parse_named_table_factor = &unavailable<"parsing of duckdb named tables">;
  g.parse_table_alias = &unavailable<"parsing of duckdb table aliases">;
  g.parse_table_version = &parse_no_table_version;
  return g;
}();

}  // namespace korvel
