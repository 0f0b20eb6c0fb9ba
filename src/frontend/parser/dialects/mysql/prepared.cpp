// mysql's prepared statements and USE: PREPARE name FROM 'text' | @var,
// EXECUTE name [USING @a, ...], DEALLOCATE | DROP PREPARE name, and USE with
// a single unqualified schema name.
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expected/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// Parses the prepared-statement commands and USE, each from its own keyword to a finished
// Statement. User variables for PREPARE and EXECUTE go through parse_user_variable_name, whose
// empty result lets the caller try something else or report its own error. The statement parsers
// all end in statement_then_payload, which must run after the last token is consumed because it
// closes the span at the previous token.
Result<Ident> parse_statement_name(Parser& p) {
  return parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER);
}

// `@name` (a Variable token with one `@`) or `@'name'`; none, nothing
// consumed, for a system variable or any other token.
Result<std::optional<Ident>> parse_user_variable_name(Parser& p) {
  Token t = TRY(p.peek());
  if (t.kind == TokenKind::Variable) {
    std::string_view text = p.token_text(t);
    // A system variable has the same token kind, so the text tells them apart before anything is
    // consumed.
    if (text.starts_with("@@")) return std::optional<Ident>();
    TRY(p.bump_peeked());
    // Drops the `@`: `@a` is stored as `a`, while the span still covers both characters.
    return std::optional<Ident>(Ident{p.intern_text(text.substr(1)), QuoteStyle::None, Meta{t.span, p.next_node_id()}});
  }
  // Looks one token past the `@` before consuming it, so an `@` without a string stays unread.
  if (t.is_punctuation(PunctuationKind::At) && TRY(p.peek_nth(1)).kind == TokenKind::String) {
    TRY(p.bump_peeked());
    return eat_string_name(p);
  }
  return std::optional<Ident>();
}

// The Statement takes its id first, then its payload: both span from `start`.
template <auto Member, class Wrapper, class Payload>
Statement statement_then_payload(Parser& p, Span start, Payload payload) {
  Span span = join_spans(start, p.prev_span());
  NodeId statement_id = p.next_node_id();
  // Callers leave the payload's meta blank; it has to be filled in before the payload is moved
  // into its box.
  payload.meta = Meta{span, p.next_node_id()};
  Wrapper wrapper{};
  // `Member` names the wrapper's field that holds the payload, such as use_statement in
  // Statement::Use.
  wrapper.*Member = box<Payload>(p.arena(), std::move(payload));
  wrapper.meta = Meta{span, statement_id};
  return Statement{wrapper};
}

}  // namespace

Result<Statement> parse_prepare_from(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_PREPARE));
  Ident name = TRY(parse_statement_name(p));
  TRY_VOID(p.expect_keyword(KW_FROM));
  Span source_start = TRY(p.current_span());
  PrepareSource source;
  // The variable can be tried first because a miss consumes nothing, leaving a string literal for
  // the next test.
  if (std::optional<Ident> variable = TRY(parse_user_variable_name(p))) {
    source = PrepareSource{PrepareSource::Variable{*variable, p.finish_meta(source_start)}};
  } else if (std::optional<Literal> text = TRY(p.eat_string_literal())) {
    source = PrepareSource{PrepareSource::Text{*text, p.finish_meta(source_start)}};
  } else {
    return Fail(p.error_expected(expect::STATEMENT_SOURCE_STRING_OR_AT_VARIABLE));
  }
  return statement_then_payload<&Statement::PrepareFrom::prepare_from, Statement::PrepareFrom>(
      p, start, PrepareFromStatement{name, source, {}});
}

Result<Statement> parse_execute_using(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_EXECUTE));
  Ident name = TRY(parse_statement_name(p));
  ListBuilder<Ident, 4> variables(p.arena());
  if (TRY(p.eat_keyword(KW_USING))) {
    // USING needs at least one variable, and a comma needs another after it: `USING @a, @b` gives
    // two names, `USING @a,` fails. Without USING the list is empty.
    do {
      std::optional<Ident> variable = TRY(parse_user_variable_name(p));
      if (!variable) return Fail(p.error_expected(expect::USER_VARIABLE_REFERENCE));
      variables.push(*variable);
    } while (TRY(p.eat_punct(PunctuationKind::Comma)));
  }
  return statement_then_payload<&Statement::ExecuteUsing::execute_using, Statement::ExecuteUsing>(
      p, start, ExecuteUsingStatement{name, variables.finish(), {}});
}

Result<Statement> parse_deallocate_mysql(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_DEALLOCATE));
  return parse_deallocate_prepare_name(p, start, DeallocateKeyword::Deallocate);
}

// The caller has already consumed DEALLOCATE or DROP; `start` is that word's span and `keyword`
// records which it was.
Result<Statement> parse_deallocate_prepare_name(Parser& p, Span start, DeallocateKeyword keyword) {
  TRY_VOID(p.expect_contextual_keyword(KW_PREPARE));
  Ident name = TRY(parse_statement_name(p));
  return statement_then_payload<&Statement::Deallocate::deallocate, Statement::Deallocate>(
      p, start, DeallocateStatement{keyword, true, name, {}});
}

Result<Statement> parse_use_mysql(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_USE));
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  // The dotted name is read whole before it is judged, so `USE a.b` arrives with two parts and is
  // refused.
  if (name.size() > 1) {
    return Fail(p.error_expected(expect::SINGLE_UNQUALIFIED_SCHEMA_NAME_AFTER_USE));
  }
  return statement_then_payload<&Statement::Use::use_statement, Statement::Use>(p, start, UseStatement{name, {}});
}

}  // namespace korvel
