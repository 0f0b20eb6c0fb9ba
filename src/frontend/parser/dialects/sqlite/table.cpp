// The sqlite grammar: its own statement dispatcher.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr DialectGrammar SQLITE_GRAMMAR = [] {
  DialectGrammar g = lenient_table();
  g.dialect = Dialect::Sqlite;
  g.expr.parse = &not_built<"parsing of sqlite expressions">;
  g.stmt.dispatch = &not_built_dispatcher<"parsing of sqlite statements">;
  g.query.from_first_queries = false;
  g.stmt.object_name = &not_built<"parsing of sqlite object names">;
  // DML: INSERT, REPLACE and DELETE are sqlite's own; there is no MERGE
  g.stmt.insert = &not_built<"parsing of sqlite INSERT">;
  g.stmt.update = &parse_update_short_standard_pieces;
  g.stmt.delete_statement = &not_built<"parsing of sqlite DELETE">;
  g.stmt.merge = &not_built<"parsing of MERGE">;
  g.stmt.replace = &not_built<"parsing of sqlite REPLACE">;
  // FROM items
  g.from.table_with_joins = &not_built<"parsing of sqlite FROM items">;
  g.from.relation = &parse_relation_plain;
  g.from.joins = &not_built<"parsing of sqlite joins">;
  g.from.join_constraint = &not_built<"parsing of sqlite join constraints">;
  g.from.table_factor_at = &parse_table_factor_narrow;
  g.from.parenthesized_table_factor = &parse_parenthesized_table_factor_shared;
  g.from.named_table_factor = &not_built<"parsing of sqlite named tables">;
  g.from.finish_derived_table = &not_built<"parsing of sqlite derived tables">;
  g.from.table_alias = &not_built<"parsing of sqlite table aliases">;
  g.from.table_version = &parse_no_table_version;
  g.from.pivot_query = &not_built<"parsing of PIVOT queries">;
  g.from.unpivot_query = &not_built<"parsing of UNPIVOT queries">;
  return g;
}();

}  // namespace korvel
