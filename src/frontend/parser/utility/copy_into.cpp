// COPY as lenient reads it: the table-or-query form shared with duckdb and
// postgres, or the stage form COPY INTO target FROM source name = value ...
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/statement/driver.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// A stage reference token as an identifier of its whole text; none otherwise.
Result<std::optional<Ident>> eat_stage_reference(Parser& p) {
  Token t = TRY(p.peek());
  // Another kind of token gives an empty optional with nothing consumed, so callers can go on to
  // the next form. A failed Result is kept for real errors.
  if (t.kind != TokenKind::StageReference) return std::optional<Ident>();
  Symbol sym = p.intern_text(p.token_text(t));
  TRY(p.bump_peeked());
  return std::optional<Ident>(Ident{sym, QuoteStyle::None, Meta{t.span, p.next_node_id()}});
}

Result<List<Ident>> parse_copy_column_list(Parser& p) {
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return List<Ident>();
  List<Ident> columns = TRY(comma_list(p, parse_identifier_item));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_COPY_COLUMN_LIST));
  return columns;
}

Result<CopyIntoTarget> parse_copy_into_target(Parser& p) {
  Span start = TRY(p.current_span());
  // The order matters: the stage and string tests come back empty when they do not match, while
  // the qualified name is the last resort, and its failure becomes the error for the whole target.
  if (std::optional<Ident> stage = TRY(eat_stage_reference(p))) {
    return CopyIntoTarget{CopyIntoTarget::Stage{*stage, p.finish_meta(start)}};
  }
  if (std::optional<Literal> location = TRY(p.eat_string_literal())) {
    return CopyIntoTarget{CopyIntoTarget::External{*location, p.finish_meta(start)}};
  }
  ObjectName table = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  List<Ident> columns = TRY(parse_copy_column_list(p));
  return CopyIntoTarget{CopyIntoTarget::Table{table, columns, p.finish_meta(start)}};
}

Result<CopyIntoSource> parse_copy_into_source(Parser& p) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_punct(PunctuationKind::LParen))) {
    Statement inner = TRY(parse_statement(p));
    // Narrower than the query source of the shared COPY form, which also takes INSERT, UPDATE and
    // DELETE; here only a Query passes.
    if (!std::holds_alternative<Statement::Query>(inner.v)) {
      return Fail(p.error_expected(expect::SELECT_QUERY_INSIDE_COPY_INTO_FROM));
    }
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_COPY_INTO_QUERY));
    return CopyIntoSource{CopyIntoSource::Query{box<Statement>(p.arena(), inner), p.finish_meta(start)}};
  }
  if (std::optional<Ident> stage = TRY(eat_stage_reference(p))) {
    return CopyIntoSource{CopyIntoSource::Stage{*stage, p.finish_meta(start)}};
  }
  if (std::optional<Literal> location = TRY(p.eat_string_literal())) {
    return CopyIntoSource{CopyIntoSource::External{*location, p.finish_meta(start)}};
  }
  // Unlike the target, a source table takes no column list, so a `(` after the name is left
  // unread.
  ObjectName table = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return CopyIntoSource{CopyIntoSource::Table{table, p.finish_meta(start)}};
}

// COPY INTO target FROM source, then the `name = value` options read by
// `option`.
Result<Statement> copy_into_statement(Parser& p, Result<CopyOption> (*option)(Parser&)) {
  // Both COPY and INTO are consumed by this function, so its callers may only peek at them. The
  // `option` pointer is the one point where the lenient and snowflake readings differ: it decides
  // how each `name = value` pair is read.
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_COPY));
  TRY_VOID(p.expect_contextual_keyword(KW_INTO));
  CopyIntoTarget target = TRY(parse_copy_into_target(p));
  TRY_VOID(p.expect_contextual_keyword(KW_FROM));
  CopyIntoSource source = TRY(parse_copy_into_source(p));
  // Options are collected for as long as a word followed by `=` comes next. The first token that
  // does not fit ends the loop without an error and is left for the caller; no options at all give
  // an empty list.
  ListBuilder<CopyOption, 4> options(p.arena());
  while (TRY(peek_is_copy_into_option(p))) options.push(TRY(option(p)));
  Box<CopyIntoStatement> payload =
      box<CopyIntoStatement>(p.arena(), CopyIntoStatement{target, source, options.finish(), p.finish_meta(start)});
  return Statement{Statement::CopyInto{payload, p.finish_meta(start)}};
}

Result<bool> peek_is_into_after_copy(Parser& p) {
  // Position 1 is the token after the current one, so the parser must still stand on COPY, which
  // is not checked here. The word is accepted whether the lexer calls it a plain word or a
  // keyword.
  Token next = TRY(p.peek_nth(1));
  return (next.kind == TokenKind::Word || next.kind == TokenKind::Keyword) &&
         p.token_text_eq_ignore_case(next, KW_INTO);
}

}  // namespace

Result<Statement> parse_copy_into_statement(Parser& p) { return copy_into_statement(p, &parse_copy_into_option); }

Result<Statement> parse_snowflake_copy_into(Parser& p) {
  // There is no table-or-query form to fall back on here, so COPY without INTO fails before
  // anything is consumed.
  if (!TRY(peek_is_into_after_copy(p))) return Fail(p.error_expected(expect::INTO_AFTER_COPY));
  return copy_into_statement(p, &parse_snowflake_copy_into_option);
}

Result<Statement> parse_copy(Parser& p) {
  // INTO directly after COPY always selects the stage form, so COPY into FROM 'f' is not read as a
  // copy of a table named into.
  if (TRY(peek_is_into_after_copy(p))) return parse_copy_into_statement(p);
  return parse_copy_statement(p);
}

}  // namespace korvel
