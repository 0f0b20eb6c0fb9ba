// EXPLAIN of the dialects that share one form, its bare option words, the
// parenthesized option items and the FORMAT word.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/statement/driver.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// The value of an option item: absent before `,` or `)`, else one word.
Result<std::optional<Ident>> parse_explain_option_value(Parser& p) {
  // The token is only peeked, so a comma or closing parenthesis stays in place for
  // parse_explain_option_list, which uses it to decide whether another item follows. In `(ANALYZE,
  // VERBOSE off)` the comma leaves ANALYZE without a value, while `off` becomes the value of
  // VERBOSE.
  Token t = TRY(p.peek());
  if (t.is_punctuation(PunctuationKind::Comma) || t.is_punctuation(PunctuationKind::RParen)) {
    return std::optional<Ident>();
  }
  // Values are checked against reserved_table_aliases, whereas names of unlisted options use
  // reserved_identifiers, so the two positions can accept different words.
  return std::optional<Ident>(TRY(parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS)));
}

}  // namespace

// Nothing is optional here: a caller that has consumed FORMAT must find one of the four words
// next, or the whole parse fails.
Result<ExplainFormat> parse_explain_format(Parser& p) {
  if (TRY(p.eat_contextual_keyword(KW_TEXT))) return ExplainFormat::Text;
  if (TRY(p.eat_contextual_keyword(KW_XML))) return ExplainFormat::Xml;
  if (TRY(p.eat_contextual_keyword(KW_JSON))) return ExplainFormat::Json;
  if (TRY(p.eat_contextual_keyword("yaml"))) return ExplainFormat::Yaml;
  return Fail(p.error_expected(expect::FORMAT_TEXT_XML_JSON_OR_YAML));
}

// The known words are tried before the general name. If the order were turned round, ANALYZE or
// FORMAT could be read as an ordinary name and end up as Other instead of its own node.
Result<ExplainOption> parse_explain_option(Parser& p) {
  Span start = TRY(p.current_span());
  // Both spellings give the same Analyze node, so the tree does not record which one was written.
  if (TRY(p.eat_contextual_keyword(KW_ANALYZE)) || TRY(p.eat_contextual_keyword(KW_ANALYSE))) {
    std::optional<Ident> value = TRY(parse_explain_option_value(p));
    return ExplainOption{ExplainOption::Analyze{value, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword(KW_VERBOSE))) {
    std::optional<Ident> value = TRY(parse_explain_option_value(p));
    return ExplainOption{ExplainOption::Verbose{value, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword(KW_FORMAT))) {
    // Unlike ANALYZE and VERBOSE, FORMAT cannot stand without a value: `(FORMAT)` fails at the
    // closing parenthesis.
    ExplainFormat format = TRY(parse_explain_format(p));
    return ExplainOption{ExplainOption::Format{format, p.finish_meta(start)}};
  }
  Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  std::optional<Ident> value = TRY(parse_explain_option_value(p));
  return ExplainOption{ExplainOption::Other{name, value, p.finish_meta(start)}};
}

// The order is fixed and each word is taken at most once. After `VERBOSE`, a following ANALYZE is
// not looked for and is left to the parser of the explained statement. With neither word present
// the result is an empty list, not an error.
Result<List<ExplainOption>> parse_bare_explain_options(Parser& p) {
  ListBuilder<ExplainOption, 2> options(p.arena());
  Span at = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_ANALYZE)) || TRY(p.eat_contextual_keyword(KW_ANALYSE))) {
    // A bare word never takes a value, so its node covers just the span captured before the word
    // was eaten. That is also why `at` is read again before VERBOSE, since ANALYZE may have moved
    // the parser on.
    options.push(ExplainOption{ExplainOption::Analyze{std::nullopt, Meta{at, p.next_node_id()}}});
  }
  at = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_VERBOSE))) {
    options.push(ExplainOption{ExplainOption::Verbose{std::nullopt, Meta{at, p.next_node_id()}}});
  }
  return options.finish();
}

namespace {

// ( option, ... ): never empty.
Result<List<ExplainOption>> parse_explain_option_list(Parser& p) {
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_EXPLAIN_OPTION_LIST));
  ListBuilder<ExplainOption, 4> items(p.arena());
  // The first item is parsed without looking for a closing parenthesis, and each comma demands one
  // more item, so neither `()` nor a trailing comma is accepted.
  items.push(TRY(parse_explain_option(p)));
  while (TRY(p.eat_punct(PunctuationKind::Comma))) items.push(TRY(parse_explain_option(p)));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_EXPLAIN_OPTION_LIST));
  return items.finish();
}

// The options (parenthesized or bare) and the explained statement, after the
// introducing word.
Result<Statement> parse_explain_statement_form(Parser& p, Span start, ExplainKeyword spelling) {
  // Besides choosing the option parser, the flag is stored in the node, because `EXPLAIN ANALYZE
  // x` and `EXPLAIN (ANALYZE) x` otherwise give the same option and could not be told apart.
  bool parenthesized = TRY(p.peek_is_punct(PunctuationKind::LParen));
  List<ExplainOption> options =
      parenthesized ? TRY(parse_explain_option_list(p)) : TRY(parse_bare_explain_options(p));
  Statement explained = TRY(parse_statement(p));
  // A Statement can hold an ExplainStatement, which again holds a Statement, so the inner one sits
  // in an arena box instead of by value. The node's Meta starts blank; the start span goes to
  // finish_statement_first separately.
  ExplainStatement payload{spelling, parenthesized, options, box<Statement>(p.arena(), explained), Meta{}};
  return finish_statement_first<Statement::Explain>(p, start, payload);
}

// DESCRIBE table [column | 'pattern'], after the introducing word.
Result<Statement> parse_describe_table_form(Parser& p, Span start, ExplainKeyword keyword) {
  ObjectName table = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  std::optional<DescribeColumn> column;
  Span at = TRY(p.current_span());
  // A string literal is tried first and becomes a Wild pattern, then a column name becomes Name.
  // If neither follows, column stays empty and the table alone is described.
  if (std::optional<Literal> pattern = TRY(p.eat_string_literal())) {
    column = DescribeColumn{DescribeColumn::Wild{*pattern, p.finish_meta(at)}};
  } else if (TRY(p.peek_is_col_id())) {
    Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
    column = DescribeColumn{DescribeColumn::Name{name, p.finish_meta(at)}};
  }
  return finish_statement_first<Statement::Describe>(p, start, DescribeStatement{keyword, table, column, Meta{}});
}

}  // namespace

// EXPLAIN is the one introducing word here, and what follows is always options and a statement.
// The table form is reachable only through parse_explain.
Result<Statement> parse_standard_explain(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_EXPLAIN));
  return parse_explain_statement_form(p, start, ExplainKeyword::Explain);
}

// The introducing word sets the recorded keyword but does not choose the form: `DESC SELECT 1` and
// `EXPLAIN t` are both possible, and the tokens after the word decide.
Result<Statement> parse_explain(Parser& p) {
  Span start = TRY(p.current_span());
  ExplainKeyword keyword = ExplainKeyword::Explain;
  if (TRY(p.eat_contextual_keyword(KW_DESCRIBE))) {
    keyword = ExplainKeyword::Describe;
  } else if (TRY(p.eat_contextual_keyword(KW_DESC))) {
    keyword = ExplainKeyword::Desc;
  } else {
    TRY_VOID(p.expect_contextual_keyword(KW_EXPLAIN));
  }
  // ANALYZE and ANALYSE are ruled out by name before the identifier test, since a word that may
  // also serve as a column name would otherwise be taken for a table. `DESC t` goes to the table
  // form and `DESC ANALYZE SELECT 1` to the statement form. All of these tests only peek, so the
  // chosen parser sees every token after the introducing word.
  if (!TRY(p.peek_is_punct(PunctuationKind::LParen)) && !TRY(p.peek_is_contextual_keyword(KW_ANALYZE)) &&
      !TRY(p.peek_is_contextual_keyword(KW_ANALYSE)) && TRY(p.peek_is_col_id())) {
    return parse_describe_table_form(p, start, keyword);
  }
  return parse_explain_statement_form(p, start, keyword);
}

}  // namespace korvel
