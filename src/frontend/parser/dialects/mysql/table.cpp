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
