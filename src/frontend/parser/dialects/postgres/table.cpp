// The postgres grammar: its own statement dispatcher and expressions.
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/dml/dml.h"

namespace korvel {

constexpr DialectGrammar POSTGRES_GRAMMAR = [] {
  DialectGrammar g = lenient_table();
  g.dialect = Dialect::Postgres;
  g.stmt.dispatch = &not_built_dispatcher<"parsing of postgres statements">;
  g.query.from_first_queries = false;
  g.query.sort_lists_take_order_by_all = false;
  g.stmt.object_name = &parse_object_name_plain;
  // DML: INSERT, UPDATE and the MERGE action are postgres's own
  g.stmt.insert = &not_built<"parsing of INSERT">;
  g.stmt.update = &not_built<"parsing of UPDATE">;
  g.stmt.delete_statement = &parse_delete_short;
  g.stmt.merge = &not_built<"parsing of MERGE">;
  g.stmt.transaction_statement = &parse_transaction_statement_standard;
  g.stmt.session_statement = &parse_session_statement_standard;
  g.stmt.replace = &not_built<"parsing of REPLACE">;
  // FROM items
  g.from.relation = &parse_relation_plain;
  g.from.joins = &parse_joins_ansi_form;
  g.from.table_factor_at = &not_built<"parsing of postgres table factors">;
  g.from.parenthesized_table_factor = &not_built<"parsing of postgres parenthesized table factors">;
  g.from.named_table_factor = &not_built<"parsing of postgres named tables">;
  g.from.table_alias = &parse_table_alias_ansi_like;
  g.from.table_function_alias = &not_built<"parsing of postgres table function aliases">;
  g.from.table_version = &parse_no_table_version;
  g.from.pivot_query = &not_built<"parsing of PIVOT queries">;
  g.from.unpivot_query = &not_built<"parsing of UNPIVOT queries">;
  // expressions: the loop and primaries are its own; the row constructor and
  // LIKE ANY (...) are the core forms
  g.expr = shared_expr_forms();
  g.expr.parse = &not_built<"parsing of postgres expressions">;
  g.expr.grouped = &parse_grouped_lenient;
  g.expr.like_tail = &parse_like_tail_lenient;
  // types: the ANSI-like families' with signed DECIMAL precision and scale
  g.types = standard_type_forms();
  g.types.precision_scale_modifier = &parse_precision_scale_signed;
  return g;
}();

}  // namespace korvel
