// The lenient CREATE and ALTER sub-chains: they consume the leading word,
// test the words after it in a fixed order and hand the rest to the object's
// routine with the leading token's span. ALTER TABLE is built here.
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"

namespace korvel {

Result<bool> parse_or_replace(Parser& p) {
  if (!TRY(p.eat_keyword(KW_OR))) return false;
  TRY_VOID(p.expect_contextual_keyword("replace"));
  return true;
}

Result<std::optional<TemporarySpelling>> parse_temporary(Parser& p) {
  if (TRY(p.eat_contextual_keyword("temp"))) return std::optional(TemporarySpelling::Temp);
  if (TRY(p.eat_contextual_keyword("temporary"))) return std::optional(TemporarySpelling::Temporary);
  return std::optional<TemporarySpelling>();
}

Result<bool> parse_if_not_exists(Parser& p) {
  if (!TRY(p.eat_contextual_keyword("if"))) return false;
  TRY_VOID(p.expect_keyword(KW_NOT));
  TRY_VOID(p.expect_keyword(KW_EXISTS));
  return true;
}

Result<SchemaHeader> parse_create_schema_header(Parser& p) {
  const KeywordSet& reserved = p.features().reserved_identifiers;
  SchemaHeader h{};
  h.if_not_exists = TRY(parse_if_not_exists(p));
  if (TRY(p.eat_contextual_keyword("authorization"))) {
    h.authorization = TRY(parse_identifier(p, reserved, "an identifier"));
    return h;
  }
  h.name = TRY(parse_qualified_name(p, reserved));
  if (TRY(p.eat_contextual_keyword("authorization"))) h.authorization = TRY(parse_identifier(p, reserved, "an identifier"));
  return h;
}

Result<bool> parse_if_exists(Parser& p) {
  if (!TRY(p.eat_contextual_keyword("if"))) return false;
  TRY_VOID(p.expect_keyword(KW_EXISTS));
  return true;
}

Result<Statement> dispatch_create_lenient(Parser& p) {
  const DialectGrammar& g = p.g;
  auto word = [&p](std::string_view w) { return p.peek_is_contextual_keyword(w); };
  auto eat = [&p](std::string_view w) { return p.eat_contextual_keyword(w); };
  auto second = [&p](std::string_view w) { return p.peek_nth_is_contextual_keyword(1, w); };

  Span lead = TRY(p.current_span());
  TRY(p.bump_peeked());
  if (TRY(eat("schema"))) return g.stmt.create_schema(p, lead);
  if (TRY(eat("database"))) return g.stmt.create_database(p, lead);
  if (TRY(eat("extension"))) return g.stmt.create_extension(p, lead);
  if (TRY(eat("server"))) return g.stmt.create_server(p, lead);
  if (TRY(eat("undo"))) {
    TRY_VOID(p.expect_contextual_keyword("tablespace"));
    return g.stmt.create_tablespace(p, lead, true);
  }
  if (TRY(eat("tablespace"))) return g.stmt.create_tablespace(p, lead, false);
  if (TRY(word("logfile")) && TRY(second("group"))) {
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    return g.stmt.create_logfile_group(p, lead);
  }
  if (TRY(word("spatial")) && TRY(second("reference"))) {
    TRY(p.bump_peeked());
    TRY_VOID(p.expect_contextual_keyword("reference"));
    TRY_VOID(p.expect_contextual_keyword("system"));
    return g.stmt.create_spatial_reference_system(p, lead, false);
  }
  if (TRY(eat("resource"))) {
    TRY_VOID(p.expect_contextual_keyword("group"));
    return g.stmt.create_resource_group(p, lead);
  }
  if (TRY(eat("materialized"))) {
    TRY_VOID(p.expect_contextual_keyword("view"));
    CreateViewArgs args;
    args.materialized = true;
    return g.stmt.create_view(p, lead, args);
  }
  if (TRY(word("unique")) || TRY(word("index"))) return g.stmt.create_index(p, lead);
  if (TRY(eat("virtual"))) return g.stmt.create_virtual_table(p, lead);
  if (TRY(word("definer"))) {
    Definer definer = TRY(g.stmt.definer_clause(p));
    Box<Definer> boxed = box<Definer>(p.arena(), definer);
    if (TRY(eat("procedure"))) return g.stmt.create_procedure(p, lead, boxed);
    if (TRY(word("trigger"))) return g.stmt.create_stored_trigger(p, lead, boxed);
    if (TRY(eat("event"))) return g.stmt.create_event(p, lead, boxed);
    if (TRY(word("view")) || TRY(word("sql"))) {
      std::optional<SqlSecurity> security = TRY(g.stmt.sql_security(p));
      TRY_VOID(p.expect_contextual_keyword("view"));
      CreateViewArgs args;
      args.options = ViewOptions{std::nullopt, boxed, security};
      return g.stmt.create_view(p, lead, args);
    }
    TRY_VOID(p.expect_contextual_keyword("function"));
    return g.stmt.create_function(p, lead, false, boxed);
  }
  if (TRY(eat("procedure"))) return g.stmt.create_procedure(p, lead, nullptr);
  if (TRY(eat("event"))) return g.stmt.create_event(p, lead, nullptr);
  if (TRY(word("algorithm")) || (TRY(word("sql")) && TRY(second("security")))) {
    CreateViewArgs args;
    args.options = TRY(g.stmt.view_options(p));
    TRY_VOID(p.expect_contextual_keyword("view"));
    return g.stmt.create_view(p, lead, args);
  }
  if (TRY(eat("user"))) return g.stmt.create_user(p, lead);
  if (TRY(eat("role"))) return g.stmt.create_or_drop_role(p, lead, true);

  bool or_replace = TRY(parse_or_replace(p));
  std::optional<TemporarySpelling> temporary = TRY(parse_temporary(p));
  if (!temporary && TRY(eat("unlogged"))) {
    TRY_VOID(p.expect_keyword(KW_TABLE));
    return g.stmt.create_table(p, lead, or_replace, std::nullopt, true);
  }
  if (TRY(eat("macro"))) return g.stmt.create_macro(p, lead, or_replace, temporary, MacroSpelling::Macro);
  if (TRY(word("function")) && TRY(g.stmt.peek_macro_style_function(p))) {
    TRY(p.bump_peeked());
    return g.stmt.create_macro(p, lead, or_replace, temporary, MacroSpelling::Function);
  }
  if (TRY(eat("type"))) return g.stmt.create_type(p, lead);
  if (or_replace) {
    if (TRY(eat("function"))) return g.stmt.create_function(p, lead, true, nullptr);
    if (!temporary && TRY(word("spatial")) && TRY(second("reference"))) {
      TRY(p.bump_peeked());
      TRY_VOID(p.expect_contextual_keyword("reference"));
      TRY_VOID(p.expect_contextual_keyword("system"));
      return g.stmt.create_spatial_reference_system(p, lead, true);
    }
    if (TRY(p.eat_keyword(KW_TABLE))) return g.stmt.create_table(p, lead, true, temporary, false);
    CreateViewArgs args;
    args.or_replace = true;
    args.temporary = temporary;
    args.recursive = TRY(p.eat_keyword(KW_RECURSIVE));
    args.options = TRY(g.stmt.view_options(p));
    TRY_VOID(p.expect_contextual_keyword("view"));
    return g.stmt.create_view(p, lead, args);
  }
  if (!temporary && TRY(eat("function"))) return g.stmt.create_function(p, lead, false, nullptr);
  if (TRY(p.eat_keyword(KW_RECURSIVE))) {
    TRY_VOID(p.expect_contextual_keyword("view"));
    CreateViewArgs args;
    args.recursive = true;
    args.temporary = temporary;
    return g.stmt.create_view(p, lead, args);
  }
  if (TRY(eat("view"))) {
    CreateViewArgs args;
    args.temporary = temporary;
    return g.stmt.create_view(p, lead, args);
  }
  if (TRY(word("trigger"))) return g.stmt.create_trigger(p, lead, temporary);
  if (!temporary && (TRY(word("persistent")) || TRY(word("secret")))) return g.stmt.create_secret(p, lead);
  if (TRY(eat("sequence"))) return g.stmt.create_sequence(p, lead, temporary);
  TRY_VOID(p.expect_keyword(KW_TABLE));
  return g.stmt.create_table(p, lead, false, temporary, false);
}

namespace {

Result<Statement> alter_table(Parser& p, Span lead) {
  const DialectGrammar& g = p.g;
  TRY_VOID(p.expect_keyword(KW_TABLE));
  bool if_exists = TRY(parse_if_exists(p));
  ObjectName name = TRY(parse_object_name(p));
  if (TRY(p.peek_is_keyword(KW_SET)) && TRY(p.peek_nth_is_contextual_keyword(1, "schema"))) {
    return g.stmt.set_schema(p, lead, SchemaObjectType::Table, if_exists, name);
  }
  List<AlterTableAction> actions;
  if (TRY(p.peek_is_contextual_keyword("attach")) || TRY(p.peek_is_contextual_keyword("detach"))) {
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

}  // namespace

Result<Statement> dispatch_alter_lenient(Parser& p) {
  const DialectGrammar& g = p.g;
  auto word = [&p](std::string_view w) { return p.peek_is_contextual_keyword(w); };
  auto eat = [&p](std::string_view w) { return p.eat_contextual_keyword(w); };
  auto second = [&p](std::string_view w) { return p.peek_nth_is_contextual_keyword(1, w); };

  Span lead = TRY(p.current_span());
  TRY(p.bump_peeked());
  if (TRY(eat("extension"))) return g.stmt.alter_extension(p, lead);
  std::optional<ObjectReference> object = TRY(g.stmt.depends_object(p));
  if (object) return g.stmt.alter_object_depends(p, lead, *object);
  if (TRY(eat("system"))) return g.stmt.alter_system(p, lead);
  if (TRY(eat("event"))) return g.stmt.alter_event(p, lead, nullptr);
  if (TRY(word("definer"))) {
    Definer definer = TRY(g.stmt.definer_clause(p));
    Box<Definer> boxed = box<Definer>(p.arena(), definer);
    if (TRY(word("view")) || TRY(word("sql"))) {
      std::optional<SqlSecurity> security = TRY(g.stmt.sql_security(p));
      TRY_VOID(p.expect_contextual_keyword("view"));
      ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
      return g.stmt.alter_view(p, lead, ViewOptions{std::nullopt, boxed, security}, name);
    }
    TRY_VOID(p.expect_contextual_keyword("event"));
    return g.stmt.alter_event(p, lead, boxed);
  }
  if (TRY(eat("user"))) return g.stmt.alter_user(p, lead);
  if (TRY(eat("schema"))) return g.stmt.alter_schema(p, lead);
  if (TRY(eat("database"))) return g.stmt.alter_database(p, lead);
  if (TRY(eat("server"))) return g.stmt.alter_server(p, lead);
  if (TRY(eat("instance"))) return g.stmt.alter_instance(p, lead);
  if (TRY(eat("resource"))) {
    TRY_VOID(p.expect_contextual_keyword("group"));
    return g.stmt.alter_resource_group(p, lead);
  }
  if (TRY(eat("sequence"))) return g.stmt.alter_sequence(p, lead);
  if (TRY(word("algorithm")) || (TRY(word("sql")) && TRY(second("security")))) {
    std::optional<ViewOptions> options = TRY(g.stmt.view_options(p));
    TRY_VOID(p.expect_contextual_keyword("view"));
    ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
    return g.stmt.alter_view(p, lead, options, name);
  }
  if (TRY(eat("view"))) {
    if (TRY(p.peek_is_keyword(KW_IF))) {
      bool if_exists = TRY(parse_if_exists(p));
      ObjectName name = TRY(parse_object_name(p));
      return g.stmt.set_schema(p, lead, SchemaObjectType::View, if_exists, name);
    }
    ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
    if (TRY(p.peek_is_keyword(KW_SET)) && TRY(second("schema"))) {
      return g.stmt.set_schema(p, lead, SchemaObjectType::View, false, name);
    }
    return g.stmt.alter_view(p, lead, std::nullopt, name);
  }
  if (TRY(eat("undo"))) {
    TRY_VOID(p.expect_contextual_keyword("tablespace"));
    return g.stmt.alter_undo_tablespace(p, lead);
  }
  if (TRY(eat("tablespace"))) return g.stmt.alter_tablespace(p, lead);
  if (TRY(word("logfile")) && TRY(second("group"))) {
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    return g.stmt.alter_logfile_group(p, lead);
  }
  return alter_table(p, lead);
}

CteBody cte_body_from_statement(const Statement& stmt) {
  if (auto* s = std::get_if<Statement::Insert>(&stmt.v)) return CteBody{CteBody::Insert{s->insert, s->meta}};
  if (auto* s = std::get_if<Statement::Update>(&stmt.v)) return CteBody{CteBody::Update{s->update, s->meta}};
  if (auto* s = std::get_if<Statement::Delete>(&stmt.v)) return CteBody{CteBody::Delete{s->delete_, s->meta}};
  if (auto* s = std::get_if<Statement::Merge>(&stmt.v)) return CteBody{CteBody::Merge{s->merge, s->meta}};
  internal_fault("internal error: entered unreachable code: only the four DML statements are dispatched into a CTE body");
}

}  // namespace korvel
