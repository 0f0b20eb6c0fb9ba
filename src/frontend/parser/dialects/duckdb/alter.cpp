// duckdb's ALTER statements: ALTER DATABASE ... SET ALIAS TO, ALTER SEQUENCE,
// ALTER VIEW ... SET SCHEMA, and ALTER TABLE with SET SCHEMA or exactly one
// action.
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/ddl/ddl_forms.h"
#include "frontend/parser/dialects/duckdb/duckdb.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/statement/dispatch.h"

namespace korvel {

namespace {

// After DATABASE: [IF EXISTS] name SET ALIAS TO new_name.
Result<Statement> parse_alter_database_alias(Parser& p, Span lead) {
  // ALTER and DATABASE are already consumed here, and `lead` is the span of ALTER, so the
  // statement's span covers the words this function never sees.
  bool if_exists = TRY(parse_if_exists(p));
  Ident name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
  // Taken before SET is read, so the action's span covers `SET ALIAS TO new_name` while the
  // statement's span starts back at ALTER.
  Span action_start = TRY(p.current_span());
  TRY_VOID(p.expect_keyword(KW_SET));
  TRY_VOID(p.expect_contextual_keyword("alias"));
  TRY_VOID(p.expect_keyword(KW_TO));
  Ident new_name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
  AlterDatabaseAction action{AlterDatabaseAction::SetAlias{new_name, p.finish_meta(action_start)}};
  Meta meta = p.finish_meta(lead);
  Box<AlterDatabase> payload = box<AlterDatabase>(p.arena(), AlterDatabase{if_exists, name, action, meta});
  // The wrapper reuses the payload's span but draws a node id of its own.
  return Statement{Statement::AlterDatabase{payload, Meta{meta.span, p.next_node_id()}}};
}

}  // namespace

Result<Statement> parse_alter_statement_duckdb(Parser& p) {
  Span lead = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_ALTER));
  // A failed eat consumes nothing, so the object words can be tried in turn. TABLE comes last and
  // is expected rather than tried, which makes any other word an error there.
  if (TRY(p.eat_contextual_keyword(KW_DATABASE))) return parse_alter_database_alias(p, lead);
  if (TRY(p.eat_contextual_keyword(KW_SEQUENCE))) return p.g.stmt.alter_sequence(p, lead);
  if (TRY(p.eat_contextual_keyword(KW_VIEW))) {
    bool if_exists = TRY(parse_if_exists(p));
    ObjectName name = TRY(parse_qualified_name(p, refused(p)));
    // A view has no other action, so SET is left unread and goes straight to the schema routine,
    // without the lookahead used for tables.
    return p.g.stmt.set_schema(p, lead, SchemaObjectType::View, if_exists, name);
  }
  TRY_VOID(p.expect_keyword(KW_TABLE));
  bool if_exists = TRY(parse_if_exists(p));
  ObjectName name = TRY(parse_qualified_name(p, refused(p)));
  // Both words are needed to choose this route, since SET followed by something else goes to the
  // general table action. Nothing is consumed, so the schema routine starts at SET just as it does
  // for a view.
  if (TRY(p.peek_is_keyword(KW_SET)) && TRY(p.peek_nth_is_contextual_keyword(1, KW_SCHEMA))) {
    return p.g.stmt.set_schema(p, lead, SchemaObjectType::Table, if_exists, name);
  }
  AlterTableAction action = TRY(p.g.stmt.alter_table_action(p));
  Meta meta = p.finish_meta(lead);
  // The action is read once, with no loop over commas, and the local value is copied into an arena
  // list of length one.
  Box<AlterTable> payload =
      box<AlterTable>(p.arena(), AlterTable{if_exists, name, copy_list(p.arena(), &action, 1), meta});
  return Statement{Statement::AlterTable{payload, Meta{meta.span, p.next_node_id()}}};
}

}  // namespace korvel
