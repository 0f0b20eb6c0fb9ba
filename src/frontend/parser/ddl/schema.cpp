// CREATE SCHEMA [IF NOT EXISTS] { name [AUTHORIZATION owner] | AUTHORIZATION
// owner } followed by its schema elements: whole CREATE TABLE / VIEW /
// INDEX / SEQUENCE / TRIGGER, GRANT or REVOKE statements, no `;` between.
#include <string>

#include "frontend/parser/ddl/objects.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/statement/driver.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// Turns a CREATE SCHEMA header and the statements embedded after it into one statement node. While
// the next token can open an element, the shared statement parser reads it whole, and its kind is
// checked afterwards, since CREATE also opens statements that are not allowed here. Whatever then
// remains must be `;` or the end of input. Peeking consumes nothing, so a token that opens no
// element is still there for that last check.
Result<bool> peek_is_schema_element(Parser& p) {
  if (TRY(p.peek_is_keyword(KW_CREATE))) return true;
  if (TRY(p.peek_is_contextual_keyword(KW_GRANT))) return true;
  return p.peek_is_contextual_keyword(KW_REVOKE);
}

// Judged on the parsed node: a plain view passes and a materialized one is refused, though both
// arrive as CreateView.
bool is_admissible_element(const Statement& s) {
  if (const auto* view = std::get_if<Statement::CreateView>(&s.v)) return !view->view->materialized;
  return std::holds_alternative<Statement::CreateTable>(s.v) || std::holds_alternative<Statement::CreateIndex>(s.v) ||
         std::holds_alternative<Statement::CreateSequence>(s.v) ||
         std::holds_alternative<Statement::CreateTrigger>(s.v) ||
         std::holds_alternative<Statement::AccessControl>(s.v);
}

// An error whose span is `span` and whose found text is the source under it.
ParseError error_over(Parser& p, Span span, std::string expected) {
  return make_parse_error(span.start, span.end, ErrorText::owned(std::move(expected)),
                          ErrorText::owned(std::string(p.source_slice(span.start, span.end))));
}

}  // namespace

Result<Statement> parse_create_schema(Parser& p, Span lead) {
  auto [if_not_exists, name, authorization] = TRY(parse_create_schema_header(p));
  ListBuilder<Statement, 4> elements(p.arena());
  // With IF NOT EXISTS the loop never runs, so a following CREATE TABLE stays unread and is
  // reported by the end check below.
  while (!if_not_exists && TRY(peek_is_schema_element(p))) {
    Span start = TRY(p.current_span());
    Statement element = TRY(parse_statement(p));
    if (!is_admissible_element(element)) {
      std::string expected = "an admissible `CREATE SCHEMA` element (";
      expected.append(expect::SCHEMA_ELEMENT_KINDS).append(")");
      // The error covers the whole refused element, from its first token to the last one consumed,
      // not the token after it.
      return Fail(error_over(p, join_spans(start, p.prev_span()), std::move(expected)));
    }
    elements.push(element);
  }
  Token t = TRY(p.peek());
  if (!t.is_end() && !t.is_punctuation(PunctuationKind::Semicolon)) {
    std::string expected = "the end of the statement: ";
    if (if_not_exists) {
      expected.append("`CREATE SCHEMA IF NOT EXISTS` cannot include an inline schema element");
    } else {
      expected.append("a `CREATE SCHEMA` element must be a ").append(expect::SCHEMA_ELEMENT_KINDS);
    }
    return Fail(error_over(p, join_spans(lead, p.prev_span()), std::move(expected)));
  }
  // Taken before the statement's own id below, so the record gets the earlier node id; both share
  // one span.
  Meta meta = p.finish_meta(lead);
  Box<CreateSchema> schema =
      box<CreateSchema>(p.arena(), CreateSchema{if_not_exists, name, authorization, elements.finish(), meta});
  return Statement{Statement::CreateSchema{schema, Meta{meta.span, p.next_node_id()}}};
}

}  // namespace korvel
