// Forms the ANSI-like dialect families share: their statement dispatcher
// (with its short CREATE chain and CREATE SCHEMA header) and two ALTER TABLE
// pieces.
#include "frontend/parser/dialects/base/ansi_like.h"

#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/engine/ident.h"

namespace korvel {

namespace {

// CREATE SCHEMA [IF NOT EXISTS] { name [AUTHORIZATION user] | AUTHORIZATION user }
Result<Statement> create_schema_header(Parser& p, Span lead) {
  auto [if_not_exists, name, authorization] = TRY(parse_create_schema_header(p));
  Span span = join_spans(lead, p.prev_span());
  if (if_not_exists) {
    Token t = TRY(p.peek());
    if (!t.is_end() && !t.is_punctuation(PunctuationKind::Semicolon)) {
      return Fail(error_at(
          span.start, span.end,
          "the end of the statement: `CREATE SCHEMA IF NOT EXISTS` cannot include an inline schema element",
          ErrorText::owned(std::string(p.source_slice(span.start, span.end)))));
    }
  }
  NodeId payload_id = p.next_node_id();
  NodeId stmt_id = p.next_node_id();
  Box<CreateSchema> payload =
      box<CreateSchema>(p.arena(), if_not_exists, name, authorization, List<Statement>{}, Meta{span, payload_id});
  return Statement{Statement::CreateSchema{payload, Meta{span, stmt_id}}};
}

Result<Statement> create_standard(Parser& p) {
  const DialectGrammar& g = p.g;
  auto word = [&p](std::string_view w) { return p.peek_is_contextual_keyword(w); };
  auto eat = [&p](std::string_view w) { return p.eat_contextual_keyword(w); };

  Span lead = TRY(p.current_span());
  TRY(p.bump_peeked());
  if (TRY(eat("schema"))) return create_schema_header(p, lead);
  if (TRY(eat("database"))) return g.stmt.create_database(p, lead);
  if (TRY(eat("materialized"))) {
    TRY_VOID(p.expect_contextual_keyword("view"));
    CreateViewArgs args;
    args.materialized = true;
    return g.stmt.create_view(p, lead, args);
  }
  if (TRY(word("unique")) || TRY(word("index"))) return g.stmt.create_index(p, lead);
  bool or_replace = TRY(parse_or_replace(p));
  std::optional<TemporarySpelling> temporary = TRY(parse_temporary(p));
  if (or_replace) {
    if (TRY(eat("function"))) return g.stmt.create_function(p, lead, true, nullptr);
    TRY_VOID(p.expect_contextual_keyword("view"));
    CreateViewArgs args;
    args.or_replace = true;
    args.temporary = temporary;
    return g.stmt.create_view(p, lead, args);
  }
  if (!temporary && TRY(eat("function"))) return g.stmt.create_function(p, lead, false, nullptr);
  if (TRY(eat("view"))) {
    CreateViewArgs args;
    args.temporary = temporary;
    return g.stmt.create_view(p, lead, args);
  }
  TRY_VOID(p.expect_keyword(KW_TABLE));
  return g.stmt.create_table(p, lead, false, temporary, false);
}

}  // namespace

Result<Statement> dispatch_statement_standard(Parser& p) {
  const DialectGrammar& g = p.g;
  auto word = [&p](std::string_view w) { return p.peek_is_contextual_keyword(w); };
  auto keyword = [&p](KeywordId id) { return p.peek_is_keyword(id); };

  TRY(p.peek());
  if (TRY(keyword(KW_CREATE))) return create_standard(p);
  if (TRY(word("alter"))) return g.stmt.alter(p);
  if (TRY(word("drop"))) return g.stmt.drop(p);
  if (TRY(word("truncate"))) return g.stmt.truncate(p);
  if (TRY(keyword(KW_INSERT))) return g.stmt.insert(p, TRY(p.current_span()), std::nullopt);
  if (TRY(word("update"))) return g.stmt.update(p, TRY(p.current_span()), std::nullopt);
  if (TRY(word("delete"))) return g.stmt.delete_statement(p, TRY(p.current_span()), std::nullopt);
  if (TRY(keyword(KW_MERGE))) return g.stmt.merge(p, TRY(p.current_span()), std::nullopt);
  if (TRY(keyword(KW_WITH))) return g.stmt.starting_with_with(p);
  if (TRY(g.stmt.peek_is_transaction_start(p))) return g.stmt.transaction_statement(p);
  if (g.stmt.show_functions_statement && TRY(word("show")) && TRY(g.stmt.peek_is_show_functions(p))) {
    return g.stmt.show_functions(p);
  }
  if (TRY(g.stmt.peek_is_set_reset_show(p))) return g.stmt.session_statement(p);
  if (TRY(g.stmt.peek_is_grant_or_revoke(p))) return g.stmt.grant_revoke(p);
  if (g.stmt.copy_into_statement && TRY(word("copy"))) return g.stmt.copy_into(p);
  if (TRY(word("explain"))) return g.stmt.explain(p);
  if (TRY(p.peek_is_query_start())) return parse_query_statement(p);
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) return parse_query_statement(p);
  return Fail(p.error_expected("a statement"));
}

Result<AlterColumnTarget> parse_single_column_target(Parser& p) {
  Span start = TRY(p.current_span());
  Ident part = TRY(parse_identifier(p, p.features().reserved_identifiers, "an identifier"));
  return AlterColumnTarget{copy_list(p.arena(), &part, 1), p.finish_meta(start)};
}

Result<AlterTableAction> parse_add_column_action(Parser& p, Span start, bool column_keyword) {
  Span column_start = TRY(p.current_span());
  Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, "an identifier"));
  ColumnDef column = TRY(p.g.stmt.column_def_body(p, column_start, name));
  return AlterTableAction{
      AlterTableAction::AddColumn{false, column_keyword, std::nullopt, column, p.finish_meta(start)}};
}

}  // namespace korvel
