// The options after a CREATE TABLE body: WITH ( storage parameters ),
// TABLESPACE, ON COMMIT, WITHOUT OIDS / ROWID, STRICT and the generic
// `[DEFAULT] name [=] value` option.
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/expr.h"

namespace korvel {

namespace {

using OptionKind = CreateTableOptionKind;

// Words that start a query: never the name of a generic option, so that a
// query after the body is not read as options.
constexpr SpelledWord QUERY_WORDS[] = {KW_SELECT, KW_WITH, KW_VALUES, KW_FROM, KW_TABLE};

// Words that start a CREATE SCHEMA element: never the name of a generic
// option (after DEFAULT neither), so that the element after a CREATE TABLE
// element is its own.
constexpr SpelledWord SCHEMA_ELEMENT_WORDS[] = {KW_CREATE, KW_GRANT, KW_REVOKE};

// Compares the token's text without regard to case, so `create`, `CREATE` and `Create` all match.
// Both the loop's stop test and the check after DEFAULT rely on it, which keeps the two in
// agreement on where a CREATE SCHEMA element begins.
bool starts_schema_element(const Parser& p, const Token& t) {
  for (SpelledWord w : SCHEMA_ELEMENT_WORDS) {
    if (p.token_text_eq_ignore_case(t, w)) return true;
  }
  return false;
}

// Only peeks, so the token that ends the options stays for the caller. Punctuation such as `;`,
// `)` or `,` ends them too, since a generic option can start only with a word, a keyword or a
// quoted identifier.
Result<bool> ends_options(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_end() || t.is_keyword(KW_AS)) return true;
  if (t.kind != TokenKind::Word && t.kind != TokenKind::Keyword && t.kind != TokenKind::QuotedIdent) return true;
  for (SpelledWord w : QUERY_WORDS) {
    if (p.token_text_eq_ignore_case(t, w)) return true;
  }
  return starts_schema_element(p, t);
}

// Runs after WITH is consumed; `start` is the span of that word, so the node covers it. `WITH ()`
// is accepted and gives an empty list, but after a comma another parameter is required, because
// the loop goes straight back to parse_storage_parameter.
Result<CreateTableOption> with_option(Parser& p, Span start) {
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_WITH));
  ListBuilder<TableStorageParameter, 4> params(p.arena());
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) {
    do {
      params.push(TRY(parse_storage_parameter(p)));
    } while (TRY(p.eat_punct(PunctuationKind::Comma)));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_WITH_STORAGE_PARAMETERS));
  }
  // The kind is finished before the option that wraps it, and each makes its own finish_meta call.
  // Swapping or merging the calls would change the node ids.
  OptionKind kind{OptionKind::With{params.finish(), p.finish_meta(start)}};
  return CreateTableOption{kind, p.finish_meta(start)};
}

// Runs after ON is consumed, so from here COMMIT is mandatory. PRESERVE and DELETE must be
// followed by ROWS, while DROP stands alone. Every path that reaches the end has set `action`; the
// remaining one returns the error.
Result<CreateTableOption> on_commit_option(Parser& p, Span start) {
  TRY_VOID(p.expect_contextual_keyword(KW_COMMIT));
  OnCommitAction action;
  if (TRY(p.eat_contextual_keyword(KW_PRESERVE))) {
    TRY_VOID(p.expect_keyword(KW_ROWS));
    action = OnCommitAction::PreserveRows;
  } else if (TRY(p.eat_contextual_keyword(KW_DELETE))) {
    TRY_VOID(p.expect_keyword(KW_ROWS));
    action = OnCommitAction::DeleteRows;
  } else if (TRY(p.eat_contextual_keyword(KW_DROP))) {
    action = OnCommitAction::Drop;
  } else {
    return Fail(p.error_expected(expect::PRESERVE_ROWS_DELETE_ROWS_OR_DROP));
  }
  OptionKind kind{OptionKind::OnCommit{action, p.finish_meta(start)}};
  return CreateTableOption{kind, p.finish_meta(start)};
}

// One node id serves the word option and its kind.
CreateTableOption single_word_option(Parser& p, Span start, bool rowid, bool strict) {
  // `strict` is tested before `rowid`, and both being false selects WITHOUT OIDS. The Meta is made
  // once and copied into both nodes, unlike the other options here.
  Meta meta = p.finish_meta(start);
  if (strict) return CreateTableOption{OptionKind{OptionKind::Strict{meta}}, meta};
  if (rowid) return CreateTableOption{OptionKind{OptionKind::WithoutRowid{meta}}, meta};
  return CreateTableOption{OptionKind{OptionKind::WithoutOids{meta}}, meta};
}

// A value is a string, a number or one identifier. The literal or identifier takes its node id
// first and the wrapping value takes the next, both over the same span.
Result<TableOptionValue> parse_option_value(Parser& p) {
  using V = TableOptionValue;
  Token t = TRY(p.peek());
  if (t.kind == TokenKind::String) {
    TRY(p.bump_peeked());
    Literal value{LiteralKind{LiteralKind::String{}}, Meta{t.span, p.next_node_id()}};
    return V{V::String{value, Meta{t.span, p.next_node_id()}}};
  }
  if (t.kind == TokenKind::Number) {
    TRY(p.bump_peeked());
    // The number keeps its source text; parse_float_as_decimal is passed along because it has a
    // say in which literal kind that text becomes.
    Literal value{literal_text_kind(p.token_text(t), p.parse_float_as_decimal), Meta{t.span, p.next_node_id()}};
    return V{V::Number{value, Meta{t.span, p.next_node_id()}}};
  }
  Ident word = TRY(parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS));
  Span span = word.meta.span;
  return V{V::Word{word, Meta{span, p.next_node_id()}}};
}

}  // namespace

// Reads one generic option: `engine = memory` gives the name `engine` and the word value `memory`.
// DEFAULT and `=` are both optional and neither is recorded in the node, though the span starts at
// DEFAULT when it is written.
Result<CreateTableOption> parse_table_option_pair(Parser& p) {
  Span start = TRY(p.current_span());
  TRY(p.eat_contextual_keyword(KW_DEFAULT));
  Token first = TRY(p.peek());
  // The caller's loop has tested only the token before DEFAULT was eaten. This second test stops
  // `DEFAULT CREATE ...` from taking CREATE as an option name.
  if (starts_schema_element(p, first)) return Fail(p.error_expected(expect::ALIAS));
  Ident name = TRY(parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS));
  TRY(p.eat_op(OperatorKind::Eq));
  TableOptionValue value = TRY(parse_option_value(p));
  TableOption option{name, value, p.finish_meta(start)};
  OptionKind kind{OptionKind::KeyValue{option, p.finish_meta(start)}};
  return CreateTableOption{kind, p.finish_meta(start)};
}

// The name may be qualified and the value may be missing: `fillfactor = 70` stores an expression,
// while a bare `fillfactor` leaves `value` empty. The expression is boxed in the parser's arena.
Result<TableStorageParameter> parse_storage_parameter(Parser& p) {
  Span start = TRY(p.current_span());
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  OptBox<Expr> value;
  if (TRY(p.eat_op(OperatorKind::Eq))) value = box<Expr>(p.arena(), TRY(parse_unrestricted_expr(p)));
  return TableStorageParameter{name, value, p.finish_meta(start)};
}

// Returns none with nothing consumed when the next word is not WITH, ON or TABLESPACE, so callers
// can go on to try other forms. Once one of those words is eaten the choice is final, and a bad
// continuation is an error rather than none.
Result<std::optional<CreateTableOption>> parse_keyword_table_option(Parser& p) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_keyword(KW_WITH))) return std::optional(TRY(with_option(p, start)));
  if (TRY(p.eat_keyword(KW_ON))) return std::optional(TRY(on_commit_option(p, start)));
  if (TRY(p.eat_contextual_keyword(KW_TABLESPACE))) {
    Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
    OptionKind kind{OptionKind::Tablespace{name, p.finish_meta(start)}};
    return std::optional(CreateTableOption{kind, p.finish_meta(start)});
  }
  return std::optional<CreateTableOption>();
}

// Reads options until ends_options says stop, keeping them in source order; having none gives an
// empty list. The keyword options must be tried before ends_options, because WITH is also one of
// the query words and would otherwise end the list at `WITH (`.
Result<List<CreateTableOption>> parse_table_options(Parser& p) {
  ListBuilder<CreateTableOption, 4> options(p.arena());
  for (;;) {
    Span start = TRY(p.current_span());
    bool separable = false;
    if (std::optional<CreateTableOption> option = TRY(parse_keyword_table_option(p))) {
      options.push(*option);
    } else if (TRY(p.peek_is_contextual_keyword(KW_WITHOUT)) && TRY(p.peek_nth_is_contextual_keyword(1, KW_OIDS))) {
      TRY(p.eat_contextual_keyword(KW_WITHOUT));
      TRY(p.eat_contextual_keyword(KW_OIDS));
      options.push(single_word_option(p, start, false, false));
    } else if (TRY(p.eat_contextual_keyword(KW_WITHOUT))) {
      TRY_VOID(p.expect_contextual_keyword("rowid"));
      options.push(single_word_option(p, start, true, false));
      separable = true;
    } else if (TRY(p.eat_contextual_keyword(KW_STRICT))) {
      options.push(single_word_option(p, start, false, true));
      separable = true;
    } else if (TRY(ends_options(p))) {
      break;
    } else {
      options.push(TRY(parse_table_option_pair(p)));
    }
    // A comma is taken only after WITHOUT ROWID or STRICT, and only when WITHOUT or STRICT follows
    // it. In `STRICT, WITHOUT ROWID` the comma is eaten and the next pass reads the second option.
    // In `STRICT, x` it stays, and the next pass ends the list there, leaving the comma to the
    // caller.
    if (separable && TRY(p.peek_is_punct(PunctuationKind::Comma)) &&
        (TRY(p.peek_nth_is_contextual_keyword(1, KW_WITHOUT)) || TRY(p.peek_nth_is_contextual_keyword(1, KW_STRICT)))) {
      TRY(p.eat_punct(PunctuationKind::Comma));
    }
  }
  return options.finish();
}

}  // namespace korvel
