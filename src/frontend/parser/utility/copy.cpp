// COPY as duckdb and postgres read it: a table (with its columns) or a
// parenthesized query, FROM or TO a file, STDIN, STDOUT or a program, the old
// DELIMITERS clause, the option list and, for COPY table FROM, a WHERE filter.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/statement/driver.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// Reads COPY in one forward pass: source, direction, target, then the trailing clauses.
// parse_copy_statement decides early whether the source is a parenthesized query, and that one
// flag later governs the direction, the old delimiter clause and the filter. The helpers here
// return tagged source and target nodes, which are gathered into a single payload boxed in the
// arena. A query source is judged by the kind of statement that was parsed, not by its first word.
bool is_copyable_query(const Statement& s) {
  return std::holds_alternative<Statement::Query>(s.v) || std::holds_alternative<Statement::Insert>(s.v) ||
         std::holds_alternative<Statement::Update>(s.v) || std::holds_alternative<Statement::Delete>(s.v);
}

Result<CopySource> parse_copy_query_source(Parser& p) {
  Span open = TRY(p.current_span());
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_COPY_QUERY));
  // Any statement is parsed here and its kind is checked afterwards. That check comes before the
  // closing parenthesis, so a wrong kind is reported ahead of a missing `)`.
  Statement inner = TRY(parse_statement(p));
  if (!is_copyable_query(inner)) {
    return Fail(p.error_expected(expect::SELECT_VALUES_INSERT_UPDATE_OR_DELETE));
  }
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_COPY_QUERY));
  return CopySource{CopySource::Query{box<Statement>(p.arena(), inner), p.finish_meta(open)}};
}

Result<CopySource> parse_copy_table_source(Parser& p) {
  Span start = TRY(p.current_span());
  ObjectName table = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  // Stays empty when no `(` follows the name; the node has no other mark for a missing column
  // list.
  List<Ident> columns;
  if (TRY(p.eat_punct(PunctuationKind::LParen))) {
    columns = TRY(comma_list(p, parse_identifier_item));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_COPY_COLUMN_LIST));
  }
  return CopySource{CopySource::Table{table, columns, p.finish_meta(start)}};
}

Result<CopyTarget> parse_copy_target(Parser& p) {
  Span start = TRY(p.current_span());
  // The string is tried first, so 'stdin' in quotes is a file while bare STDIN is the stream. No
  // direction is passed in, so both stream words are accepted after FROM as well as TO.
  if (std::optional<Literal> path = TRY(p.eat_string_literal())) {
    return CopyTarget{CopyTarget::File{*path, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword(KW_PROGRAM))) {
    std::optional<Literal> command = TRY(p.eat_string_literal());
    if (!command) return Fail(p.error_expected(expect::COMMAND_STRING_AFTER_PROGRAM));
    return CopyTarget{CopyTarget::Program{*command, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword(KW_STDIN))) return CopyTarget{CopyTarget::Stdin{p.finish_meta(start)}};
  if (TRY(p.eat_contextual_keyword(KW_STDOUT))) return CopyTarget{CopyTarget::Stdout{p.finish_meta(start)}};
  return Fail(p.error_expected(expect::FILE_NAME_STDIN_STDOUT_OR_PROGRAM));
}

}  // namespace

Result<Statement> parse_copy_statement(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_COPY));
  bool binary = TRY(p.eat_contextual_keyword(KW_BINARY));
  // BINARY rules out the query form: after it the `(` is not looked for, and the table parser must
  // find a name.
  bool query_form = !binary && TRY(p.peek_is_punct(PunctuationKind::LParen));
  CopySource source = query_form ? TRY(parse_copy_query_source(p)) : TRY(parse_copy_table_source(p));
  CopyDirection direction;
  // A query can only be copied out, so TO is demanded. A table may go either way, and the keyword
  // decides.
  if (query_form) {
    TRY_VOID(p.expect_contextual_keyword(KW_TO));
    direction = CopyDirection::To;
  } else if (TRY(p.eat_contextual_keyword(KW_FROM))) {
    direction = CopyDirection::From;
  } else if (TRY(p.eat_contextual_keyword(KW_TO))) {
    direction = CopyDirection::To;
  } else {
    return Fail(p.error_expected(expect::FROM_OR_TO));
  }
  CopyTarget target = TRY(parse_copy_target(p));
  std::optional<Literal> delimiters;
  // The old clause is looked for only with a table source and must come before the options. For a
  // query, `delimiters` stays empty.
  if (!query_form) delimiters = TRY(parse_copy_legacy_delimiters(p));
  CopyOptionList options = TRY(parse_copy_options(p));
  // Called for every COPY, not just where a filter is allowed, so that a misplaced WHERE gets its
  // own error.
  std::optional<Expr> filter = TRY(parse_copy_where_filter(p, direction, !query_form));
  Box<CopyStatement> payload = box<CopyStatement>(
      p.arena(), CopyStatement{binary, source, direction, target, delimiters, options.parenthesized,
                               options.options, filter, p.finish_meta(start)});
  return Statement{Statement::Copy{payload, p.finish_meta(start)}};
}

}  // namespace korvel
