// The mysql grammar: its own statement dispatcher.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr Grammar MYSQL_GRAMMAR = [] {
  Grammar g = lenient_table();
  g.dialect = Dialect::Mysql;
  g.parse_expr = &unavailable<"parsing of mysql expressions">;
  g.dispatch_statement = &unavailable_dispatcher<"parsing of mysql statements">;
  g.from_first_queries = false;
  g.parse_object_name = &unavailable<"parsing of mysql object names">;
  // DML: every statement is mysql's own; there is no MERGE
  g.parse_insert = &unavailable<"parsing of mysql INSERT">;
  g.parse_update = &unavailable<"parsing of mysql UPDATE">;
  g.parse_delete = &unavailable<"parsing of mysql DELETE">;
  g.parse_merge = &unavailable<"parsing of MERGE">;
  g.parse_replace = &unavailable<"parsing of mysql REPLACE">;
  // FROM items
  g.parse_relation = &parse_relation_plain;
  g.parse_joins = &unavailable<"parsing of mysql joins">;
  g.parse_join_constraint = &parse_join_constraint_narrow;
  g.parse_table_factor_at = &unavailable<"parsing of mysql table factors">;
  g.parse_parenthesized_table_factor = &unavailable<"parsing of mysql parenthesized table factors">;
  g.parse_named_table_factor = &unavailable<"parsing of mysql named tables">;
  g.finish_derived_table = &unavailable<"parsing of mysql derived tables">;
  g.parse_table_alias = &unavailable<"parsing of mysql table aliases">;
  g.parse_table_version = &parse_no_table_version;
  g.parse_pivot_query = &unavailable<"parsing of PIVOT queries">;
  g.parse_unpivot_query = &unavailable<"parsing of UNPIVOT queries">;
  return g;
}();

}  // namespace korvel
