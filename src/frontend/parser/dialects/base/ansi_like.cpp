// Forms the ANSI-like dialects share: the forms of their CREATE (with
// the CREATE SCHEMA header) and two ALTER TABLE pieces. Their statement rules
// are in statement/rules.cpp.
#include "frontend/parser/dialects/base/ansi_like.h"
#include "frontend/parser/dialects/base/rule_lists.h"

#include "frontend/parser/expected/texts.h"
#include "frontend/parser/statement/create_dispatch.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/statement/rule_rows.h"
#include "frontend/parser/statement/rule_routes.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/engine/ident.h"
#include "syntax/ast/statement.h"

namespace korvel {

// CREATE SCHEMA [IF NOT EXISTS] { name [AUTHORIZATION user] | AUTHORIZATION user }
Result<Statement> parse_create_schema_standard(Parser& p, Span lead) {
  auto [if_not_exists, name, authorization] = TRY(parse_create_schema_header(p));
  Span span = join_spans(lead, p.prev_span());
  if (if_not_exists) {
    Token t = TRY(p.peek());
    if (!t.is_end() && !t.is_punctuation(PunctuationKind::Semicolon)) {
      return Fail(error_at(
          span.start, span.end,
          expect::END_OF_STATEMENT_CREATE_SCHEMA,
          ErrorText::owned(std::string(p.source_slice(span.start, span.end)))));
    }
  }
  NodeId payload_id = p.next_node_id();
  NodeId stmt_id = p.next_node_id();
  Box<CreateSchema> payload =
      box<CreateSchema>(p.arena(), if_not_exists, name, authorization, List<Statement>{}, Meta{span, payload_id});
  return Statement{Statement::CreateSchema{payload, Meta{span, stmt_id}}};
}

constinit const ObjectRules STANDARD_CREATE_RULES = rule_rows::STANDARD_CREATE_ROWS.list();

Result<AlterColumnTarget> parse_single_column_target(Parser& p) {
  Span start = TRY(p.current_span());
  Ident part = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  return AlterColumnTarget{copy_list(p.arena(), &part, 1), p.finish_meta(start)};
}

}  // namespace korvel
