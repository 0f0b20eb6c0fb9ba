// The expression forms of each dialect: for every expression routine with
// several forms, the form the dialect uses. A routine whose grammar is not
// built yet fails with a not-available error naming the construct.
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/types/types.h"

namespace korvel {

namespace {

// What every dialect starts from: the shared routines, and the stubs of
// those not built yet.
constexpr ExprForms base_forms() {
  ExprForms g{};
  g.expr.parse = &not_built<"parsing of expressions", Result<Expr>, uint8_t>;
  g.expr.primary = &parse_primary;
  g.expr.keyword_expr = &not_built<"parsing of keyword-led expressions", Result<Expr>, const Token&>;
  g.expr.word_or_literal_prefix = &parse_word_or_literal_prefix_standard;
  g.expr.prefix_operator = &parse_prefix_operator_standard;
  g.expr.unary = &parse_unary;
  g.expr.grouped = &parse_grouped_standard;
  g.expr.postfix_access = &not_built<"parsing of postfix forms (`::`, `.`, COLLATE, AT TIME ZONE, paths)",
                                        Result<Expr>, Expr, PostfixForm>;
  g.expr.function_call = &not_built<"parsing of function calls", Result<FunctionCall>, ObjectName, Span>;
  g.expr.like_tail = &parse_like_tail_standard;
  g.expr.escaped_string = &parse_escaped_string;
  g.types.parse = &parse_data_type;
  g.expr.try_temporal_literal =
      &not_built<"parsing of typed temporal literals", Result<std::optional<LiteralKind>>, KeywordId>;
  g.expr.try_cast = &not_built<"parsing of TRY_CAST", Result<Expr>, const Token&>;
  g.expr.substr = &not_built<"parsing of SUBSTRING", Result<Expr>, const Token&>;
  g.expr.columns_call = &not_built<"parsing of COLUMNS(...)", Result<Expr>, ColumnsExprKind, Span>;
  g.expr.is_json_tail = &not_built<"parsing of IS JSON", Result<Expr>, Expr, bool>;
  g.expr.finish_is_document = &not_built<"parsing of IS DOCUMENT", Result<Expr>, Expr, bool>;
  return g;
}

constexpr ExprForms lenient_forms() {
  ExprForms g = base_forms();
  g.expr.parse = &parse_expr_lenient;
  g.expr.keyword_expr = &parse_keyword_forms_lenient;
  g.expr.try_temporal_literal = &try_parse_temporal_literal;
  g.expr.postfix_access = &parse_postfix_access;
  g.expr.function_call = &parse_function_call;
  g.expr.try_cast = &parse_try_cast;
  g.expr.substr = &parse_substring;
  g.expr.columns_call = &parse_columns_call;
  g.expr.is_json_tail = &parse_is_json_tail;
  g.expr.finish_is_document = &finish_is_document;
  g.expr.word_or_literal_prefix = &parse_word_or_literal_prefix_lenient;
  g.expr.prefix_operator = &parse_prefix_operator_lenient;
  g.expr.grouped = &parse_grouped_lenient;
  g.expr.like_tail = &parse_like_tail_lenient;
  return g;
}

// ansi, hive, mssql, redshift, clickhouse, bigquery (bigquery's own word
// atoms are its dialect rules'; until they exist it reads words as the others).
constexpr ExprForms standard_forms() {
  ExprForms g = base_forms();
  g.expr.parse = &parse_expr_standard;
  g.expr.keyword_expr = &parse_keyword_forms_standard;
  g.expr.function_call = &parse_standard_function_call;
  return g;
}

constexpr ExprForms colon_forms() {
  ExprForms g = standard_forms();
  g.expr.parse = &parse_expr_standard_colon;
  return g;
}

// mysql and sqlite: their loops belong to their own rules; the prefix
// operators and unary powers here are theirs already.
constexpr ExprForms mysql_like_forms(bool mysql) {
  ExprForms g = base_forms();
  g.expr.parse = mysql ? &not_built<"parsing of mysql expressions", Result<Expr>, uint8_t>
                       : &not_built<"parsing of sqlite expressions", Result<Expr>, uint8_t>;
  g.expr.prefix_operator = &parse_prefix_operator_signs_and_tilde;
  g.expr.unary = &parse_unary_flat;
  return g;
}

// duckdb and postgres: their loops and primaries belong to their own rules.
constexpr ExprForms own_loop_forms(bool duckdb) {
  ExprForms g = base_forms();
  g.expr.parse = duckdb ? &not_built<"parsing of duckdb expressions", Result<Expr>, uint8_t>
                        : &not_built<"parsing of postgres expressions", Result<Expr>, uint8_t>;
  g.expr.grouped = &parse_grouped_lenient;
  if (duckdb) g.expr.like_tail = &not_built<"parsing of duckdb LIKE", Result<Expr>, Expr, bool, LikeOperator>;
  if (!duckdb) g.expr.like_tail = &parse_like_tail_lenient;
  return g;
}

constexpr ExprForms LENIENT_EXPR = lenient_forms();
constexpr ExprForms STANDARD_EXPR = standard_forms();
constexpr ExprForms COLON_EXPR = colon_forms();
// databricks reads `expr:key.path[0]` with the core postfix routine.
constexpr ExprForms DATABRICKS_EXPR = [] {
  ExprForms g = colon_forms();
  g.expr.postfix_access = &parse_postfix_access;
  return g;
}();
constexpr ExprForms MYSQL_EXPR = mysql_like_forms(true);
constexpr ExprForms SQLITE_EXPR = mysql_like_forms(false);
constexpr ExprForms DUCKDB_EXPR = own_loop_forms(true);
constexpr ExprForms POSTGRES_EXPR = own_loop_forms(false);

}  // namespace

const ExprForms& expr_grammar_of(Dialect dialect) {
  switch (dialect) {
    case Dialect::Lenient: return LENIENT_EXPR;
    case Dialect::Ansi:
    case Dialect::Hive:
    case Dialect::Mssql:
    case Dialect::Redshift:
    case Dialect::Clickhouse:
    case Dialect::Bigquery: return STANDARD_EXPR;
    case Dialect::Databricks: return DATABRICKS_EXPR;
    case Dialect::Snowflake: return COLON_EXPR;
    case Dialect::Mysql: return MYSQL_EXPR;
    case Dialect::Sqlite: return SQLITE_EXPR;
    case Dialect::Duckdb: return DUCKDB_EXPR;
    case Dialect::Postgres: return POSTGRES_EXPR;
  }
  internal_fault("expression forms of an unknown dialect");
}

}  // namespace korvel
