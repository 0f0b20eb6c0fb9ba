// The sqlite grammar: its own statement dispatcher.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr Grammar SQLITE_GRAMMAR = [] {
  Grammar g = lenient_table();
  g.dialect = Dialect::Sqlite;
  g.parse_expr = &unavailable<"parsing of sqlite expressions">;
  g.dispatch_statement = &unavailable_dispatcher<"parsing of sqlite statements">;
  g.from_first_queries = false;
  g.parse_object_name = &unavailable<"parsing of sqlite object names">;
  // DML: INSERT, REPLACE and DELETE are sqlite's own; there is no MERGE
  g.parse_insert = &unavailable<"parsing of sqlite INSERT">;
  g.parse_update = &parse_update_short_standard_pieces;
  g.parse_delete = &unavailable<"parsing of sqlite DELETE">;
  g.parse_merge = &unavailable<"parsing of MERGE">;
  g.parse_replace = &unavailable<"parsing of sqlite REPLACE">;
  // FROM items
  g.parse_table_with_joins = &unavailable<"parsing of sqlite FROM items">;
  g.parse_relation = &parse_relation_plain;
  g.parse_joins = &unavailable<"parsing of sqlite joins">;
  g.parse_join_constraint = &unavailable<"parsing of sqlite join constraints">;
  g.parse_table_factor_at = &parse_table_factor_narrow;
  g.parse_parenthesized_table_factor = &parse_parenthesized_table_factor_shared;
  g.parse_named_table_factor = &unavailable<"parsing of sqlite named tables">;
  g.finish_derived_table = &unavailable<"parsing of sqlite derived tables">;
  g.parse_table_alias = &unavailable<"parsing of sqlite table aliases">;
  g.parse_table_version = &parse_no_table_version;
  g.parse_pivot_query = &unavailable<"parsing of PIVOT queries">;
  g.parse_unpivot_query = &unavailable<"parsing of UNPIVOT queries">;
  return g;
}();

}  // namespace korvel
