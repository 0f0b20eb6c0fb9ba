// Table-valued forms in FROM: UNNEST, ROWS FROM, TABLE(expr), a bare VALUES
// list and XMLTABLE; and the column type of the table functions' column lists.
#include "frontend/parser/expected/from.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/from/from.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/types/types.h"
#include "syntax/dialect/keyword.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

namespace {

// Reads one item of ROWS FROM: a function call, then an optional AS with its own column
// definitions. Anything that cannot start a function name fails with the table-function-call error
// before a token is consumed.
Result<RowsFromItem> parse_rows_from_item(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_end()) return Fail(p.error_expected(expect::TABLE_FUNCTION_CALL));
  // The token after the first word picks the reserved set: in `f(1)` the `(` follows directly and
  // the lateral view alias set applies, while `s.f(1)` is held to the general identifier set. The
  // same set goes to parse_qualified_name, so this test and the name reader agree on the first
  // word.
  const KeywordSet& set = TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))
                              ? p.features().reserved_lateral_view_aliases
                              : p.features().reserved_identifiers;
  if (!is_identifier_token_with(set, t.kind, t.keyword)) return Fail(p.error_expected(expect::TABLE_FUNCTION_CALL));
  ObjectName name = TRY(parse_qualified_name(p, set));
  // function_call expects the `(` to be current, so a bare name has to be refused here.
  if (!TRY(p.peek_is_punct(PunctuationKind::LParen)))
    return Fail(p.error_expected(expect::OPEN_AFTER_TABLE_FUNCTION_NAME));
  FunctionCall call = TRY(p.g.expr.function_call(p, name, t.span));
  List<TableFunctionColumn> defs;
  // Once AS is taken the definition list is mandatory; without AS defs stays empty.
  if (TRY(p.eat_keyword(KW_AS))) defs = TRY(parse_column_definition_list(p));
  return RowsFromItem{call, defs, p.finish_meta(t.span)};
}

// The words that begin a clause of a table function's column, which a
// column type must not take as a free type-name word.
constexpr SpelledWord COLUMN_CLAUSE_WORDS[] = {KW_PATH, KW_DEFAULT, KW_NOT,   KW_NULL,  KW_FORMAT,  KW_WITHOUT,
                                               KW_KEEP, KW_OMIT,    KW_ERROR, KW_EMPTY, KW_UNKNOWN, KW_EXISTS,
                                               KW_WITH, KW_TRUE,    KW_FALSE, KW_FOR};

// Compares spelling rather than keyword id, so a clause word matches even where the token is a
// plain Word. Tokens of other kinds, such as quoted identifiers, never match.
bool is_column_clause_word(Parser& p, const Token& t) {
  if (t.kind != TokenKind::Word && t.kind != TokenKind::Keyword) return false;
  for (SpelledWord w : COLUMN_CLAUSE_WORDS) {
    if (p.token_text_eq_ignore_case(t, w)) return true;
  }
  return false;
}

// Tells whether a free-word type has run into the next clause. For `a text PATH '$.a'` read as the
// words `text` and `PATH`, index 1 matches and the answer is true. The scan starts at 1 because
// the first word is the type's own name, even if it is spelled like a clause word. Types of other
// shapes give false.
bool liberal_takes_clause_word(Parser& p, const DataType& ty) {
  const auto* lib = std::get_if<DataType::Liberal>(&ty.v);
  if (lib == nullptr) return false;
  for (uint32_t i = 1; i < lib->words.size(); ++i) {
    Span s = lib->words[i].meta.span;
    std::string_view text = p.source_slice(s.start, s.end);
    for (SpelledWord w : COLUMN_CLAUSE_WORDS) {
      if (ascii_iequals(text, w.text())) return true;
    }
  }
  return false;
}

// The DEFAULT form has no name, and the empty name is what marks it in the node; otherwise `uri AS
// name` needs both parts.
Result<XmlNamespace> parse_xml_namespace(Parser& p) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_keyword(KW_DEFAULT))) {
    Expr uri = TRY(parse_unrestricted_expr(p));
    return XmlNamespace{box<Expr>(p.arena(), uri), std::nullopt, p.finish_meta(start)};
  }
  Expr uri = TRY(parse_unrestricted_expr(p));
  TRY_VOID(p.expect_keyword(KW_AS));
  Ident name = TRY(parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS));
  return XmlNamespace{box<Expr>(p.arena(), uri), name, p.finish_meta(start)};
}

// A PATH or DEFAULT value of an XMLTABLE column: AND and OR end it.
Result<Box<Expr>> xml_option_expr(Parser& p) {
  FlagScope restrict(p.restrict_and_or, true);
  Expr e = TRY(p.g.expr.parse(p, 0));
  return box<Expr>(p.arena(), e);
}

// Reads one XMLTABLE column: a name, then either FOR ORDINALITY or a type followed by its options.
Result<XmlTableColumn> parse_xmltable_column(Parser& p) {
  Span start = TRY(p.current_span());
  Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  // Tested before the type, because an ordinality column has none.
  if (TRY(p.eat_keyword(KW_FOR))) {
    TRY_VOID(p.expect_keyword(KW_ORDINALITY));
    return XmlTableColumn{XmlTableColumn::ForOrdinality{name, p.finish_meta(start)}};
  }
  DataType ty = TRY(parse_table_function_column_type(p));
  OptBox<Expr> path;
  OptBox<Expr> default_value;
  // Three states: empty when nothing was written, true for NOT NULL, false for NULL. Both
  // spellings fill this one slot, so `NULL NOT NULL` is refused just like a repeated NOT NULL.
  std::optional<bool> not_null;
  // Options may come in any order, each at most once. The first token that starts none of them
  // ends the column and is left for the list reader.
  while (true) {
    Token t = TRY(p.peek());
    if (t.is_keyword(KW_PATH)) {
      if (path) return Fail(p.error_expected(expect::AT_MOST_ONE_PATH_PER_XMLTABLE));
      TRY(p.bump_peeked());
      path = TRY(xml_option_expr(p));
    } else if (t.is_keyword(KW_DEFAULT)) {
      if (default_value) return Fail(p.error_expected(expect::AT_MOST_ONE_DEFAULT_PER_XMLTABLE));
      TRY(p.bump_peeked());
      default_value = TRY(xml_option_expr(p));
    } else if (t.is_keyword(KW_NOT) && TRY(p.peek_nth_is_keyword(1, KW_NULL))) {
      if (not_null) return Fail(p.error_expected(expect::CONFLICTING_OR_REDUNDANT_NULL_NOT_NULL));
      TRY(p.bump_peeked());
      TRY(p.bump_peeked());
      not_null = true;
    } else if (t.is_keyword(KW_NULL)) {
      if (not_null) return Fail(p.error_expected(expect::CONFLICTING_OR_REDUNDANT_NULL_NOT_NULL));
      TRY(p.bump_peeked());
      not_null = false;
    } else {
      break;
    }
  }
  return XmlTableColumn{XmlTableColumn::Regular{name, box<DataType>(p.arena(), ty), path, default_value, not_null,
                                                p.finish_meta(start)}};
}

}  // namespace

// Reads the type leniently first and keeps that result unless it failed or swallowed a clause
// word. Then the same tokens are read strictly, and that reading wins only if a clause word comes
// next. For `a text PATH '$.a'` the lenient type is `text PATH`; the strict one stops after
// `text`, sees PATH and is returned.
Result<DataType> parse_table_function_column_type(Parser& p) {
  // The lenient type grammar reads a word after a complete type as one more
  // free type-name word; before a column clause (PATH, FORMAT, ...) the
  // strict reading is kept, so the clause stays with the column.
  LookAhead m(p);
  Result<DataType> ty = parse_data_type(p);
  if (ty && !liberal_takes_clause_word(p, *ty)) return ty;
  // Some errors end the whole trial, so no second reading is attempted after them.
  if (!ty && ends_trial_parse(ty.error())) return ty;
  // Marks the end of the lenient type, so it must be set before the cursor goes back to the type's
  // start; the fallback below returns to it.
  LookAhead after(p);
  m.back_keeping();  // the lenient type may still be the answer
  Result<DataType> strict = parse_type_core(p);
  // A strict reading that still owes a closing angle is not a complete type here and cannot win.
  if (strict && !closing_angle_owed(p)) {
    Result<Token> next = p.peek();
    if (next && is_column_clause_word(p, *next)) return strict;
  }
  // The strict reading is dropped, so its count of owed angles must not leak into what is parsed
  // next.
  p.owed_closing_angles = 0;
  if (ty) {
    after.back();
    return ty;
  }
  // Both ways failed to give a type, and the lenient reading's error is the one reported.
  return ty;
}

// Reads UNNEST with its arguments, ordinality and alias. `UNNEST()` is accepted and gives an empty
// expression list.
Result<TableFactor> parse_unnest(Parser& p, Span start, bool lateral) {
  TRY_VOID(p.expect_keyword(KW_UNNEST));
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_UNNEST));
  List<Expr> exprs;
  if (!TRY(p.peek_is_punct(PunctuationKind::RParen))) exprs = TRY(comma_list(p, parse_unrestricted_expr));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_UNNEST));
  bool ordinality = false;
  // WITH is taken only when ORDINALITY follows; any other WITH stays unread.
  if (TRY(p.peek_is_keyword(KW_WITH)) && TRY(p.peek_nth_is_contextual_keyword(1, KW_ORDINALITY))) {
    ordinality = TRY(eat_with_ordinality(p));
  }
  TableFunctionAlias a = TRY(p.g.from.table_function_alias(p));
  // WITH OFFSET belongs to another dialect: looked at, never taken here.
  if (TRY(p.peek_is_keyword(KW_WITH))) TRY(p.peek_nth(1));
  return TableFactor{TableFactor::Unnest{lateral, exprs, ordinality, a.alias, a.column_defs, false, std::nullopt,
                                         p.finish_meta(start)}};
}

// Column definitions belong to the single items, so only a plain table alias is read after the
// list, and it comes after WITH ORDINALITY.
Result<TableFactor> parse_rows_from(Parser& p, Span start, bool lateral) {
  TRY_VOID(p.expect_keyword(KW_ROWS));
  TRY_VOID(p.expect_keyword(KW_FROM));
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_ROWS_FROM));
  List<RowsFromItem> items = TRY(comma_list(p, parse_rows_from_item));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_ROWS_FROM));
  bool ordinality = TRY(eat_with_ordinality(p));
  OptBox<TableAlias> alias = TRY(p.g.from.table_alias(p));
  return TableFactor{TableFactor::RowsFrom{lateral, items, ordinality, alias, p.finish_meta(start)}};
}

// Precondition: the caller has already seen the keyword and the `(`, since both are consumed below
// without a check. LATERAL is refused before anything is consumed.
Result<TableFactor> parse_table_expr_factor(Parser& p, Span start, bool lateral) {
  if (lateral) return Fail(p.error_expected(expect::LATERAL_FUNCTION));
  TRY(p.bump_peeked());
  TRY(p.bump_peeked());
  Expr e = TRY(parse_unrestricted_expr(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_TABLE));
  OptBox<TableAlias> alias = TRY(p.g.from.table_alias(p));
  return TableFactor{TableFactor::TableExpr{box<Expr>(p.arena(), e), alias, p.finish_meta(start)}};
}

// Turns a bare VALUES list into a derived table by wrapping it in a set expression and an
// otherwise empty query. BareValues records the spelling.
Result<TableFactor> parse_from_values(Parser& p, Span start, bool lateral) {
  if (lateral) return Fail(p.error_expected(expect::LATERAL_FUNCTION));
  Values values = TRY(p.g.query.values(p));
  // The two wrappers have no tokens of their own, so they share the span of the list, yet each
  // takes its own node id. Only the factor's span goes on to cover the alias.
  Span span = values.meta.span;
  SetExpr body{SetExpr::Values{box<Values>(p.arena(), values), Meta{span, p.next_node_id()}}};
  Query query{std::nullopt, body, {}, nullptr, nullptr, std::nullopt, {}, nullptr, {}, {}, nullptr,
              Meta{span, p.next_node_id()}};
  OptBox<TableAlias> alias = TRY(p.g.from.table_alias(p));
  // The alias is optional to the alias reader but required here, so its absence becomes an error.
  if (!alias) return Fail(p.error_expected(expect::TABLE_ALIAS_AFTER_BARE_FROM_VALUES));
  return TableFactor{TableFactor::Derived{false, box<Query>(p.arena(), query), alias, ValuesSpelling::BareValues,
                                          p.finish_meta(start)}};
}

// Reads XMLTABLE in fixed order: optional namespaces, row expression, PASSING document, COLUMNS,
// and the alias after the closing parenthesis.
Result<TableFactor> parse_xmltable(Parser& p, Span start, bool lateral) {
  TRY_VOID(p.expect_keyword(KW_XMLTABLE));
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_XMLTABLE));
  List<XmlNamespace> namespaces;
  // Without a `(` right after it, XMLNAMESPACES is left to be read as the start of the row
  // expression.
  if (TRY(p.peek_is_keyword(KW_XMLNAMESPACES)) && TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
    TRY(p.bump_peeked());
    TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_XMLNAMESPACES));
    namespaces = TRY(comma_list(p, parse_xml_namespace));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_XMLNAMESPACES));
    TRY_VOID(p.expect_punct(PunctuationKind::Comma, expect::COMMA_AFTER_XMLNAMESPACES_CLAUSE));
  }
  Expr row = TRY(parse_primary_unrestricted(p));
  TRY_VOID(p.expect_keyword(KW_PASSING));
  // The passing mechanism may stand before or after the document, or on both sides; the two are
  // stored apart so that the written position is kept.
  std::optional<XmlPassingMechanism> before = TRY(parse_passing_mechanism(p));
  Expr document = TRY(parse_primary_unrestricted(p));
  std::optional<XmlPassingMechanism> after = TRY(parse_passing_mechanism(p));
  TRY_VOID(p.expect_keyword(KW_COLUMNS));
  List<XmlTableColumn> columns = TRY(comma_list(p, parse_xmltable_column));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_XMLTABLE));
  OptBox<TableAlias> alias = TRY(p.g.from.table_alias(p));
  // Taken once, after the alias, and shared by the record and the factor, so both carry the same
  // span and node id.
  Meta meta = p.finish_meta(start);
  Box<XmlTable> record = box<XmlTable>(p.arena(), lateral, namespaces, box<Expr>(p.arena(), row),
                                       box<Expr>(p.arena(), document), before, after, columns, meta);
  return TableFactor{TableFactor::XmlTable{record, alias, meta}};
}

}  // namespace korvel
