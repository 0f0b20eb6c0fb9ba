// The duckdb grammar: its own statement rules, query core, select list and
// items, expression loop, operands, collections and postfix forms, and the
// lenient FROM items without the forms duckdb lacks.
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/dialects/duckdb/duckdb.h"
#include "frontend/parser/dml/dml.h"
#include "frontend/parser/expr/forms.h"

namespace korvel {

constexpr DialectGrammar DUCKDB_GRAMMAR = [] {
  DialectGrammar g = lenient_table();
  g.dialect = Dialect::Duckdb;
  g.stmt.dispatch = &dispatch_statement_by_rules;
  g.stmt.rules = &DUCKDB_STATEMENT_RULES;
  g.query.from_first_queries = true;
  g.stmt.object_name = &parse_object_name_plain;
  g.stmt.alter = &not_built<"parsing of duckdb ALTER statements">;
  // DML: INSERT, UPDATE assignments and the MERGE INSERT action are duckdb's own
  g.stmt.insert = &not_built<"parsing of INSERT">;
  g.stmt.update = &not_built<"parsing of UPDATE">;
  g.stmt.delete_statement = &parse_delete_short;
  g.stmt.merge = &not_built<"parsing of MERGE">;
  g.stmt.transaction_statement = &parse_transaction_statement_standard;
  g.stmt.session_statement = &not_built<"parsing of SET, RESET and SHOW of settings">;
  g.stmt.replace = &not_built<"parsing of REPLACE">;
  // utility: the shared EXPLAIN and COPY; PRAGMA reads duckdb's own SET values
  g.stmt.explain = &parse_standard_explain;
  g.stmt.copy = &parse_copy_statement;
  g.stmt.pragma = &not_built<"parsing of PRAGMA">;
  // queries: no LIMIT ... BY or closing clauses, at least one select item,
  // GROUP BY without quantifiers
  g.query.core = &parse_query_core_unclosed;
  g.query.select_operand = &parse_select_operand_without_pivot;
  g.query.select_list = &parse_select_list_duckdb;
  g.query.select_item = &parse_select_item_duckdb;
  g.query.select_clauses = &parse_select_clauses_unquantified;
  // statements whose duckdb forms are not built yet: refused rather than read
  // with the lenient forms the table inherits
  g.stmt.drop = &not_built<"parsing of DROP">;
  g.stmt.show_tables = &not_built<"parsing of SHOW TABLES">;
  g.stmt.update_extensions = &not_built<"parsing of UPDATE EXTENSIONS">;
  g.stmt.checkpoint = &not_built<"parsing of CHECKPOINT">;
  g.stmt.attach = &not_built<"parsing of ATTACH">;
  g.stmt.call = &not_built<"parsing of CALL">;
  g.stmt.create_macro = &not_built<"parsing of CREATE MACRO">;
  g.stmt.create_function = &not_built<"parsing of CREATE FUNCTION">;
  g.stmt.peek_macro_style_function = &not_built<"parsing of CREATE FUNCTION">;
  g.stmt.create_index = &not_built<"parsing of CREATE INDEX">;
  g.stmt.create_view = &not_built<"parsing of CREATE VIEW">;
  g.stmt.create_secret = &not_built<"parsing of CREATE SECRET">;
  // FROM items
  g.from.joins = &parse_joins_duckdb_form;
  g.from.table_factor_at = &parse_table_factor_duckdb_form;
  g.from.named_table_factor = &parse_named_or_function_factor;
  g.from.table_alias = &parse_table_alias_duckdb_form;
  g.from.table_version = &parse_no_table_version;
  // expressions: the loop, operands, collections, subscripts and LIKE are its own
  g.expr = lenient_expr_forms();
  g.expr.parse = &parse_expr_duckdb;
  g.expr.primary = &parse_primary_duckdb;
  g.expr.prefix_operator = &parse_prefix_operator_duckdb;
  g.expr.word_or_literal_prefix = &parse_word_or_literal_prefix_duckdb;
  g.expr.postfix_access = &parse_postfix_access_duckdb;
  g.expr.like_tail = &parse_like_tail_duckdb;
  g.expr.keyword_expr = &parse_keyword_forms_duckdb;
  g.expr.function_call = &parse_function_call_without_separator;
  // types
  g.types.parse = &parse_data_type_shared;
  g.types.precision_scale_modifier = &parse_precision_scale_empty_unsigned;
  g.types.dialect_type_name = &not_built<"parsing of duckdb type names">;
  g.types.user_type_modifier = &not_built<"parsing of duckdb type modifiers">;
  return g;
}();

}  // namespace korvel
