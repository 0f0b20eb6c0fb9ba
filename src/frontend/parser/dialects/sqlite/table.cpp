// The sqlite grammar: its own statement dispatcher, expressions and types.
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/dml/dml.h"

namespace korvel {

constexpr DialectGrammar SQLITE_GRAMMAR = [] {
  DialectGrammar g = lenient_table();
  g.dialect = Dialect::Sqlite;
  g.stmt.dispatch = &not_built_dispatcher<"parsing of sqlite statements">;
  g.query.from_first_queries = false;
  g.query.sort_lists_take_order_by_all = false;
  g.stmt.object_name = &not_built<"parsing of sqlite object names">;
  // DML: INSERT, REPLACE and DELETE are sqlite's own; there is no MERGE
  g.stmt.insert = &not_built<"parsing of INSERT">;
  g.stmt.update = &parse_update_short_standard_pieces;
  g.stmt.delete_statement = &not_built<"parsing of DELETE">;
  g.stmt.merge = &not_built<"parsing of MERGE">;
  g.stmt.replace = &not_built<"parsing of REPLACE">;
  // utility: the shared EXPLAIN and PRAGMA; ATTACH and DETACH are sqlite's own
  g.stmt.explain = &parse_standard_explain;
  g.stmt.attach = &not_built<"parsing of ATTACH">;
  g.stmt.detach = &not_built<"parsing of DETACH">;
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
  // expressions: the loop is its own
  g.expr = mysql_like_expr_forms();
  g.expr.parse = &not_built<"parsing of sqlite expressions">;
  // types: INTERVAL is read with the standard interval qualifier
  g.types = standard_type_forms();
  g.types.parse = &not_built<"parsing of sqlite data types">;
  return g;
}();

}  // namespace korvel
