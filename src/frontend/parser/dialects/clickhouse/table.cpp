// The clickhouse grammar: the forms of the ANSI-like families, its own query
// clauses, select items and statements after WITH, and its own type names.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr DialectGrammar CLICKHOUSE_GRAMMAR = [] {
  DialectGrammar g = standard_table();
  g.dialect = Dialect::Clickhouse;
  g.stmt.starting_with_with = &not_built<"parsing of clickhouse statements that begin with WITH">;
  // query core and SELECT clauses
  g.query.core = &not_built<"parsing of this dialect's query clauses">;
  g.query.select_item = &not_built<"parsing of this dialect's select items">;
  // FROM items
  g.from.table_alias = &not_built<"parsing of clickhouse table aliases">;
  // types
  g.types.parse = &parse_data_type_shared;
  g.types.dialect_type_name = &not_built<"parsing of clickhouse type names">;
  return g;
}();

}  // namespace korvel
