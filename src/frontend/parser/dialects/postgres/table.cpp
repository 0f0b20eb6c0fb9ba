// The postgres grammar: its own statement dispatcher.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr Grammar POSTGRES_GRAMMAR = [] {
  Grammar g = lenient_table();
  g.dialect = Dialect::Postgres;
  g.parse_expr = &unavailable<"parsing of postgres expressions">;
  g.dispatch_statement = &unavailable_dispatcher<"parsing of postgres statements">;
  g.from_first_queries = false;
  g.parse_object_name = &parse_object_name_plain;
  // DML: INSERT, UPDATE and the MERGE action are postgres's own
  g.parse_insert = &unavailable<"parsing of postgres INSERT">;
  g.parse_update = &unavailable<"parsing of postgres UPDATE">;
  g.parse_delete = &parse_delete_short;
  g.parse_merge = &unavailable<"parsing of postgres MERGE">;
  g.parse_replace = &unavailable<"parsing of REPLACE">;
  // FROM items
  g.parse_relation = &parse_relation_plain;
  g.parse_joins = &parse_joins_ansi_form;
  g.parse_table_factor_at = &unavailable<"parsing of postgres table factors">;
  g.parse_parenthesized_table_factor = &unavailable<"parsing of postgres parenthesized table factors">;
  g.parse_named_table_factor = &unavailable<"parsing of postgres named tables">;
  g.parse_table_alias = &parse_table_alias_ansi_like;
  g.parse_table_function_alias = &unavailable<"parsing of postgres table function aliases">;
  g.parse_table_version = &parse_no_table_version;
  g.parse_pivot_query = &unavailable<"parsing of PIVOT queries">;
  g.parse_unpivot_query = &unavailable<"parsing of UNPIVOT queries">;
  return g;
}();

}  // namespace korvel
