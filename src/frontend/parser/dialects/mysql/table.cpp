// The mysql grammar: its own statement dispatcher, expressions and types.
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/dml/dml.h"

namespace korvel {

constexpr DialectGrammar MYSQL_GRAMMAR = [] {
  DialectGrammar g = lenient_table();
  g.dialect = Dialect::Mysql;
  g.stmt.dispatch = &not_built_dispatcher<"parsing of mysql statements">;
  g.query.from_first_queries = false;
  g.query.sort_lists_take_order_by_all = false;
  g.stmt.object_name = &not_built<"parsing of mysql object names">;
  // DML: every statement is mysql's own; there is no MERGE
  g.stmt.insert = &not_built<"parsing of INSERT">;
  g.stmt.update = &not_built<"parsing of UPDATE">;
  g.stmt.delete_statement = &not_built<"parsing of DELETE">;
  g.stmt.merge = &not_built<"parsing of MERGE">;
  g.stmt.transaction_statement = &parse_transaction_statement_standard;
  g.stmt.session_statement = &not_built<"parsing of SET, RESET and SHOW of settings">;
  g.stmt.grant_revoke = &not_built<"parsing of GRANT and REVOKE">;
  // INSTALL COMPONENT reads its SET elements with mysql's own element parser
  g.stmt.install = &not_built<"parsing of INSTALL">;
  g.stmt.replace = &not_built<"parsing of REPLACE">;
  // FROM items
  g.from.relation = &parse_relation_plain;
  g.from.joins = &not_built<"parsing of mysql joins">;
  g.from.join_constraint = &parse_join_constraint_narrow;
  g.from.table_factor_at = &not_built<"parsing of mysql table factors">;
  g.from.parenthesized_table_factor = &not_built<"parsing of mysql parenthesized table factors">;
  g.from.named_table_factor = &not_built<"parsing of mysql named tables">;
  g.from.finish_derived_table = &not_built<"parsing of mysql derived tables">;
  g.from.table_alias = &not_built<"parsing of mysql table aliases">;
  g.from.table_version = &parse_no_table_version;
  g.from.pivot_query = &not_built<"parsing of PIVOT queries">;
  g.from.unpivot_query = &not_built<"parsing of UNPIVOT queries">;
  // expressions: the loop is its own
  g.expr = mysql_like_expr_forms();
  g.expr.parse = &not_built<"parsing of mysql expressions">;
  // types: INTERVAL is read with the standard interval qualifier
  g.types = standard_type_forms();
  g.types.parse = &not_built<"parsing of mysql data types">;
  return g;
}();

}  // namespace korvel
