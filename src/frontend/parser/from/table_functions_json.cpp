// JSON_TABLE and OPENJSON in FROM.
#include "frontend/parser/expected/from.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/from/from.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"

namespace korvel {

namespace {

// A path is a string literal; its text is not looked into.
Result<Box<Expr>> parse_path_literal(Parser& p, ExpectedText expected) {
  Token t = TRY(p.peek());
  // The token is only looked at, because escaped_string needs the string to be current and
  // consumes it itself.
  if (t.kind != TokenKind::String) return Fail(p.error_expected(expected));
  Expr e = TRY(p.g.expr.escaped_string(p, t.span));
  return box<Expr>(p.arena(), e);
}

Result<Box<Expr>> parse_json_table_path(Parser& p) {
  return parse_path_literal(p, expect::STRING_LITERAL_JSON_TABLE_PATH);
}

Result<Box<Expr>> parse_openjson_path(Parser& p) { return parse_path_literal(p, expect::STRING_LITERAL_OPENJSON_PATH); }

// Without AS nothing is consumed and the name is empty; after AS an identifier is required.
Result<std::optional<Ident>> parse_path_name(Parser& p) {
  if (!TRY(p.eat_keyword(KW_AS))) return std::optional<Ident>();
  return std::optional<Ident>(TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER)));
}

// Reads one JSON_TABLE column in one of four shapes: NESTED with its own column list, FOR
// ORDINALITY, a typed EXISTS column, or a regular typed column. NESTED is tested before the name,
// so that keyword in first place begins the nested shape.
Result<JsonTableColumn> parse_json_table_column(Parser& p) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_keyword(KW_NESTED))) {
    // Nested lists call this routine again through comma_list, so each level is counted against
    // the recursion limit for as long as `level` lives.
    auto level = TRY(p.enter_recursion(p.prev_span()));
    // PATH is optional here: `NESTED PATH '$.a[*]'` and `NESTED '$.a[*]'` give the same node.
    TRY(p.eat_keyword(KW_PATH));
    Box<Expr> path = TRY(parse_json_table_path(p));
    std::optional<Ident> path_name = TRY(parse_path_name(p));
    TRY_VOID(p.expect_keyword(KW_COLUMNS));
    TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_NESTED_COLUMNS));
    List<JsonTableColumn> columns = TRY(comma_list(p, parse_json_table_column));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_NESTED_COLUMNS));
    return JsonTableColumn{JsonTableColumn::Nested{path, path_name, columns, p.finish_meta(start)}};
  }
  Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  if (TRY(p.eat_keyword(KW_FOR))) {
    TRY_VOID(p.expect_keyword(KW_ORDINALITY));
    return JsonTableColumn{JsonTableColumn::ForOrdinality{name, p.finish_meta(start)}};
  }
  // The shared type reader stops before EXISTS, FORMAT, PATH and the other clause words, which the
  // tests below rely on. In `a int EXISTS PATH '$.x'` the type is `int`.
  DataType ty = TRY(parse_table_function_column_type(p));
  if (TRY(p.eat_keyword(KW_EXISTS))) {
    OptBox<Expr> path;
    if (TRY(p.eat_keyword(KW_PATH))) path = TRY(parse_json_table_path(p));
    // An EXISTS column has no format, wrapper, quotes or ON EMPTY; only ON ERROR is read.
    std::optional<JsonBehavior> on_error = TRY(parse_json_behavior(p, KW_ERROR));
    return JsonTableColumn{JsonTableColumn::Exists{name, ty, path, on_error, p.finish_meta(start)}};
  }
  // Unlike XMLTABLE's options, these clauses are read once each in this fixed order, and each may
  // be absent.
  std::optional<JsonFormat> format = TRY(parse_json_format_clause(p));
  OptBox<Expr> path;
  if (TRY(p.eat_keyword(KW_PATH))) path = TRY(parse_json_table_path(p));
  JsonWrapperBehavior wrapper = TRY(parse_json_wrapper_clause(p));
  JsonQuotesBehavior quotes = TRY(parse_json_quotes_clause(p));
  // ON EMPTY is tried before ON ERROR. For `NULL ON ERROR` alone, the first call finds nothing and
  // the second reads it.
  std::optional<JsonBehavior> on_empty = TRY(parse_json_behavior(p, KW_EMPTY));
  std::optional<JsonBehavior> on_error = TRY(parse_json_behavior(p, KW_ERROR));
  return JsonTableColumn{
      JsonTableColumn::Regular{name, ty, format, path, wrapper, quotes, on_empty, on_error, p.finish_meta(start)}};
}

// Reads a name, a type, an optional path and an optional AS JSON, as in `a int '$.a'`. The path is
// a bare string with no PATH keyword, and an AS must be followed by JSON.
Result<OpenJsonColumn> parse_openjson_column(Parser& p) {
  Span start = TRY(p.current_span());
  Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  DataType ty = TRY(parse_table_function_column_type(p));
  OptBox<Expr> path;
  if (TRY(p.peek_is_string())) path = TRY(parse_openjson_path(p));
  bool as_json = false;
  if (TRY(p.eat_keyword(KW_AS))) {
    TRY_VOID(p.expect_keyword(KW_JSON));
    as_json = true;
  }
  return OpenJsonColumn{name, box<DataType>(p.arena(), ty), path, as_json, p.finish_meta(start)};
}

}  // namespace

// Reads JSON_TABLE: the context value, a mandatory path with an optional name, PASSING arguments,
// the column list, and the alias after the last parenthesis.
Result<TableFactor> parse_json_table(Parser& p, Span start, bool lateral) {
  TRY_VOID(p.expect_keyword(KW_JSON_TABLE));
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_JSON_TABLE));
  JsonValueExpr context = TRY(parse_json_value_expr(p));
  TRY_VOID(p.expect_punct(PunctuationKind::Comma, expect::COMMA_BEFORE_JSON_TABLE_PATH));
  Box<Expr> path = TRY(parse_json_table_path(p));
  std::optional<Ident> path_name = TRY(parse_path_name(p));
  List<JsonPassingArg> passing = TRY(parse_json_passing_clause(p));
  TRY_VOID(p.expect_keyword(KW_COLUMNS));
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_COLUMNS));
  List<JsonTableColumn> columns = TRY(comma_list(p, parse_json_table_column));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_JSON_TABLE_COLUMNS));
  // This ON ERROR belongs to the whole table, not to a column: it stands between the `)` of the
  // column list and the `)` of JSON_TABLE.
  std::optional<JsonBehavior> on_error = TRY(parse_json_behavior(p, KW_ERROR));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_JSON_TABLE));
  OptBox<TableAlias> alias = TRY(p.g.from.table_alias(p));
  // One meta serves both the record and the factor, so their span, alias included, and node id are
  // equal.
  Meta meta = p.finish_meta(start);
  Box<JsonTable> record =
      box<JsonTable>(p.arena(), lateral, context, path, path_name, passing, columns, on_error, meta);
  return TableFactor{TableFactor::JsonTable{record, alias, meta}};
}

// Reads OPENJSON and refuses LATERAL before consuming anything.
Result<TableFactor> parse_openjson(Parser& p, Span start, bool lateral) {
  if (lateral) return Fail(p.error_expected(expect::LATERAL_FUNCTION));
  TRY_VOID(p.expect_keyword(KW_OPENJSON));
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_OPENJSON));
  Expr json = TRY(parse_unrestricted_expr(p));
  // Stays null when no comma follows the document; after a comma a string literal is required.
  OptBox<Expr> path;
  if (TRY(p.eat_punct(PunctuationKind::Comma))) path = TRY(parse_openjson_path(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_OPENJSON));
  // Stays empty when there is no WITH clause. A WITH after the closing parenthesis is taken as the
  // column list, so `(` must follow it.
  List<OpenJsonColumn> columns;
  if (TRY(p.eat_keyword(KW_WITH))) {
    TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_WITH));
    columns = TRY(comma_list(p, parse_openjson_column));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_OPENJSON_WITH_COLUMNS));
  }
  OptBox<TableAlias> alias = TRY(p.g.from.table_alias(p));
  Meta meta = p.finish_meta(start);
  Box<OpenJson> record = box<OpenJson>(p.arena(), box<Expr>(p.arena(), json), path, columns, meta);
  return TableFactor{TableFactor::OpenJson{record, alias, meta}};
}

}  // namespace korvel
