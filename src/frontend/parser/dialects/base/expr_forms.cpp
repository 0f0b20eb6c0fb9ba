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
constexpr ExprGrammar base_forms() {
  ExprGrammar g{};
  g.parse_expr = &unavailable<"parsing of expressions", Result<Expr>, uint8_t>;
  g.parse_primary = &parse_primary;
  g.parse_keyword_expr = &unavailable<"parsing of keyword-led expressions", Result<Expr>, const Token&>;
  g.parse_word_or_literal_prefix = &parse_word_or_literal_prefix_standard;
  g.parse_prefix_operator = &parse_prefix_operator_standard;
  g.parse_unary = &parse_unary;
  g.parse_grouped = &parse_grouped_standard;
  g.parse_postfix_access = &unavailable<"parsing of postfix forms (`::`, `.`, COLLATE, AT TIME ZONE, paths)",
                                        Result<Expr>, Expr, PostfixForm>;
  g.parse_function_call = &unavailable<"parsing of function calls", Result<FunctionCall>, ObjectName, Span>;
  g.parse_like_tail = &parse_like_tail_standard;
  g.parse_escaped_string = &parse_escaped_string;
  g.parse_data_type = &parse_data_type;
  g.try_parse_temporal_literal =
      &unavailable<"parsing of typed temporal literals", Result<std::optional<LiteralKind>>, KeywordId>;
  g.parse_try_cast = &unavailable<"parsing of TRY_CAST", Result<Expr>, const Token&>;
  g.parse_substr = &unavailable<"parsing of SUBSTRING", Result<Expr>, const Token&>;
  g.parse_columns_call = &unavailable<"parsing of COLUMNS(...)", Result<Expr>, ColumnsExprKind, Span>;
  g.parse_is_json_tail = &unavailable<"parsing of IS JSON", Result<Expr>, Expr, bool>;
  g.finish_is_document = &unavailable<"parsing of IS DOCUMENT", Result<Expr>, Expr, bool>;
  return g;
}

constexpr ExprGrammar lenient_forms() {
  ExprGrammar g = base_forms();
  g.parse_expr = &parse_expr_lenient;
  g.parse_keyword_expr = &parse_keyword_forms_lenient;
  g.try_parse_temporal_literal = &try_parse_temporal_literal;
  g.parse_postfix_access = &parse_postfix_access;
  g.parse_function_call = &parse_function_call;
  g.parse_try_cast = &parse_try_cast;
  g.parse_substr = &parse_substring;
  g.parse_columns_call = &parse_columns_call;
  g.parse_is_json_tail = &parse_is_json_tail;
  g.finish_is_document = &finish_is_document;
  g.parse_word_or_literal_prefix = &parse_word_or_literal_prefix_lenient;
  g.parse_prefix_operator = &parse_prefix_operator_lenient;
  g.parse_grouped = &parse_grouped_lenient;
  g.parse_like_tail = &parse_like_tail_lenient;
  return g;
}

// ansi, hive, mssql, redshift, clickhouse, bigquery (bigquery's own word
// atoms are its dialect rules'; until they exist it reads words as the others).
constexpr ExprGrammar standard_forms() {
  ExprGrammar g = base_forms();
  g.parse_expr = &parse_expr_standard;
  g.parse_keyword_expr = &parse_keyword_forms_standard;
  g.parse_function_call = &parse_standard_function_call;
  return g;
}

constexpr ExprGrammar colon_forms() {
  ExprGrammar g = standard_forms();
  g.parse_expr = &parse_expr_standard_colon;
  return g;
}

// mysql and sqlite: their loops belong to their own rules; the prefix
// operators and unary powers here are theirs already.
constexpr ExprGrammar mysql_like_forms(bool mysql) {
  ExprGrammar g = base_forms();
  g.parse_expr = mysql ? &unavailable<"parsing of mysql expressions", Result<Expr>, uint8_t>
                       : &unavailable<"parsing of sqlite expressions", Result<Expr>, uint8_t>;
  g.parse_prefix_operator = &parse_prefix_operator_signs_and_tilde;
  g.parse_unary = &parse_unary_flat;
  return g;
}

// duckdb and postgres: their loops and primaries belong to their own rules.
constexpr ExprGrammar own_loop_forms(bool duckdb) {
  ExprGrammar g = base_forms();
  g.parse_expr = duckdb ? &unavailable<"parsing of duckdb expressions", Result<Expr>, uint8_t>
                        : &unavailable<"parsing of postgres expressions", Result<Expr>, uint8_t>;
  g.parse_grouped = &parse_grouped_lenient;
  if (duckdb) g.parse_like_tail = &unavailable<"parsing of duckdb LIKE", Result<Expr>, Expr, bool, LikeOperator>;
  if (!duckdb) g.parse_like_tail = &parse_like_tail_lenient;
  return g;
}

constexpr ExprGrammar LENIENT_EXPR = lenient_forms();
constexpr ExprGrammar STANDARD_EXPR = standard_forms();
constexpr ExprGrammar COLON_EXPR = colon_forms();
// databricks reads `expr:key.path[0]` with the core postfix routine.
constexpr ExprGrammar DATABRICKS_EXPR = [] {
  ExprGrammar g = colon_forms();
  g.parse_postfix_access = &parse_postfix_access;
  return g;
}();
constexpr ExprGrammar MYSQL_EXPR = mysql_like_forms(true);
constexpr ExprGrammar SQLITE_EXPR = mysql_like_forms(false);
constexpr ExprGrammar DUCKDB_EXPR = own_loop_forms(true);
constexpr ExprGrammar POSTGRES_EXPR = own_loop_forms(false);

}  // namespace

const ExprGrammar& expr_grammar_of(Dialect dialect) {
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
