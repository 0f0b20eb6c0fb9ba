// The lenient ALTER dispatcher: ALTER is consumed, the word after it is
// looked up in the ALTER rules, and any other is ALTER TABLE, built here.
#include "frontend/parser/dialects/base/rule_lists.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/statement/rule_rows.h"
#include "frontend/parser/statement/rule_routes.h"
#include "syntax/ast/statement.h"

namespace korvel {

// DEFINER = account, then VIEW (with SQL SECURITY) or EVENT.
Result<Statement> alter_with_definer(Parser& p, Span lead) {
  using rule_rows::filled;
  const DialectGrammar& g = p.g;
  Definer definer = TRY(filled(g.stmt.definer_clause)(p));
  Box<Definer> boxed = box<Definer>(p.arena(), definer);
  if (TRY(p.peek_is_contextual_keyword(KW_VIEW)) || TRY(p.peek_is_contextual_keyword(KW_SQL))) {
    std::optional<SqlSecurity> security = TRY(filled(g.stmt.sql_security)(p));
    TRY_VOID(p.expect_contextual_keyword(KW_VIEW));
    ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
    return filled(g.stmt.alter_view)(p, lead, ViewOptions{std::nullopt, boxed, security}, name);
  }
  TRY_VOID(p.expect_contextual_keyword(KW_EVENT));
  return filled(g.stmt.alter_event)(p, lead, boxed);
}

// ALGORITHM / SQL SECURITY view options (not consumed), then VIEW name.
Result<Statement> alter_view_with_options(Parser& p, Span lead) {
  using rule_rows::filled;
  std::optional<ViewOptions> options = TRY(filled(p.g.stmt.view_options)(p));
  TRY_VOID(p.expect_contextual_keyword(KW_VIEW));
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return filled(p.g.stmt.alter_view)(p, lead, options, name);
}

Result<Statement> parse_alter_table_after_alter(Parser& p, Span lead, bool set_schema) {
  const DialectGrammar& g = p.g;
  TRY_VOID(p.expect_keyword(KW_TABLE));
  bool if_exists = TRY(parse_if_exists(p));
  ObjectName name = TRY(parse_object_name(p));
  if (set_schema && TRY(p.peek_is_keyword(KW_SET)) && TRY(p.peek_nth_is_contextual_keyword(1, KW_SCHEMA))) {
    return g.stmt.set_schema(p, lead, SchemaObjectType::Table, if_exists, name);
  }
  List<AlterTableAction> actions;
  if (TRY(p.peek_is_contextual_keyword(KW_ATTACH)) || TRY(p.peek_is_contextual_keyword(KW_DETACH))) {
    AlterTableAction action = TRY(g.stmt.attach_detach_partition(p));
    actions = copy_list(p.arena(), &action, 1);
  } else {
    actions = TRY(comma_list(p, g.stmt.alter_table_action));
  }
  Span span = join_spans(lead, p.prev_span());
  NodeId payload_id = p.next_node_id();
  NodeId stmt_id = p.next_node_id();
  Box<AlterTable> payload = box<AlterTable>(p.arena(), if_exists, name, actions, Meta{span, payload_id});
  return Statement{Statement::AlterTable{payload, Meta{span, stmt_id}}};
}

// After VIEW: IF EXISTS name SET SCHEMA, name SET SCHEMA, or the view's own change.
Result<Statement> alter_view_lenient(Parser& p, Span lead) {
  using rule_rows::filled;
  const DialectGrammar& g = p.g;
  if (TRY(p.peek_is_keyword(KW_IF))) {
    bool if_exists = TRY(parse_if_exists(p));
    ObjectName name = TRY(parse_object_name(p));
    return filled(g.stmt.set_schema)(p, lead, SchemaObjectType::View, if_exists, name);
  }
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  if (TRY(p.peek_is_keyword(KW_SET)) && TRY(p.peek_nth_is_contextual_keyword(1, KW_SCHEMA))) {
    return filled(g.stmt.set_schema)(p, lead, SchemaObjectType::View, false, name);
  }
  return filled(g.stmt.alter_view)(p, lead, std::nullopt, name);
}

namespace {

constinit const ObjectRules LENIENT_ALTER_RULES = rule_rows::LENIENT_ALTER_ROWS.list();

}  // namespace

Result<Statement> dispatch_alter_lenient(Parser& p) {
  const DialectGrammar& g = p.g;
  Span lead = TRY(p.current_span());
  TRY(p.bump_peeked());
  // The table decides which words start a DEPENDS ON EXTENSION object, so
  // that test sits between EXTENSION and the rules.
  if (TRY(p.eat_contextual_keyword(KW_EXTENSION))) return g.stmt.alter_extension(p, lead);
  std::optional<ObjectReference> object = TRY(g.stmt.depends_object(p));
  if (object) return g.stmt.alter_object_depends(p, lead, *object);
  if (const ObjectRule* rule = TRY(take_rule(p, LENIENT_ALTER_RULES))) return rule->routine(p, lead);
  return parse_alter_table_after_alter(p, lead, true);
}

}  // namespace korvel
