// EXPLAIN of the dialects that share one form, its bare option words, the
// parenthesized option items and the FORMAT word.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/statement/driver.h"
#include "frontend/parser/utility/utility.h"

namespace korvel {

namespace {

// The value of an option item: absent before `,` or `)`, else one word.
Result<std::optional<Ident>> parse_explain_option_value(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_punctuation(PunctuationKind::Comma) || t.is_punctuation(PunctuationKind::RParen)) {
    return std::optional<Ident>();
  }
  return std::optional<Ident>(TRY(parse_identifier(p, p.features().reserved_table_aliases, "an alias")));
}

}  // namespace

Result<ExplainFormat> parse_explain_format(Parser& p) {
  if (TRY(p.eat_contextual_keyword("text"))) return ExplainFormat::Text;
  if (TRY(p.eat_contextual_keyword("xml"))) return ExplainFormat::Xml;
  if (TRY(p.eat_contextual_keyword("json"))) return ExplainFormat::Json;
  if (TRY(p.eat_contextual_keyword("yaml"))) return ExplainFormat::Yaml;
  return Fail(p.error_expected("a format: `TEXT`, `XML`, `JSON`, or `YAML`"));
}

Result<ExplainOption> parse_explain_option(Parser& p) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword("analyze")) || TRY(p.eat_contextual_keyword("analyse"))) {
    std::optional<Ident> value = TRY(parse_explain_option_value(p));
    return ExplainOption{ExplainOption::Analyze{value, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword("verbose"))) {
    std::optional<Ident> value = TRY(parse_explain_option_value(p));
    return ExplainOption{ExplainOption::Verbose{value, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword("format"))) {
    ExplainFormat format = TRY(parse_explain_format(p));
    return ExplainOption{ExplainOption::Format{format, p.finish_meta(start)}};
  }
  Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, "an identifier"));
  std::optional<Ident> value = TRY(parse_explain_option_value(p));
  return ExplainOption{ExplainOption::Other{name, value, p.finish_meta(start)}};
}

Result<List<ExplainOption>> parse_bare_explain_options(Parser& p) {
  ListBuilder<ExplainOption, 2> options(p.arena());
  Span at = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword("analyze")) || TRY(p.eat_contextual_keyword("analyse"))) {
    options.push(ExplainOption{ExplainOption::Analyze{std::nullopt, Meta{at, p.next_node_id()}}});
  }
  at = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword("verbose"))) {
    options.push(ExplainOption{ExplainOption::Verbose{std::nullopt, Meta{at, p.next_node_id()}}});
  }
  return options.finish();
}

Result<Statement> parse_standard_explain(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword("explain"));
  bool parenthesized = false;
  List<ExplainOption> options;
  if (TRY(p.eat_punct(PunctuationKind::LParen))) {
    parenthesized = true;
    ListBuilder<ExplainOption, 4> items(p.arena());
    items.push(TRY(parse_explain_option(p)));
    while (TRY(p.eat_punct(PunctuationKind::Comma))) items.push(TRY(parse_explain_option(p)));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, "`)` to close the EXPLAIN option list"));
    options = items.finish();
  } else {
    options = TRY(parse_bare_explain_options(p));
  }
  Statement explained = TRY(parse_statement(p));
  ExplainStatement payload{ExplainKeyword::Explain, parenthesized, options, box<Statement>(p.arena(), explained),
                           Meta{}};
  return finish_statement_first<Statement::Explain>(p, start, payload);
}

}  // namespace korvel
