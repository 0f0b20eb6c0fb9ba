// The lenient CREATE dispatcher and the optional words CREATE and ALTER
// share: CREATE is consumed, the word after it is looked up in the CREATE
// rules, and any other goes through OR REPLACE / TEMP to the object's
// routine with the CREATE token's span.
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/statement/rule_rows.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"

namespace korvel {

using namespace rule_rows;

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

Result<Statement> create_materialized_view(Parser& p, Span lead) {
  TRY_VOID(p.expect_contextual_keyword("view"));
  CreateViewArgs args;
  args.materialized = true;
  return p.g.stmt.create_view(p, lead, args);
}

Result<Statement> create_index(Parser& p, Span lead) { return p.g.stmt.create_index(p, lead); }

// DEFINER = account, then the object it belongs to.
Result<Statement> create_with_definer(Parser& p, Span lead) {
  const DialectGrammar& g = p.g;
  Definer definer = TRY(g.stmt.definer_clause(p));
  Box<Definer> boxed = box<Definer>(p.arena(), definer);
  if (TRY(p.eat_contextual_keyword("procedure"))) return g.stmt.create_procedure(p, lead, boxed);
  if (TRY(p.peek_is_contextual_keyword("trigger"))) return g.stmt.create_stored_trigger(p, lead, boxed);
  if (TRY(p.eat_contextual_keyword("event"))) return g.stmt.create_event(p, lead, boxed);
  if (TRY(p.peek_is_contextual_keyword("view")) || TRY(p.peek_is_contextual_keyword("sql"))) {
    std::optional<SqlSecurity> security = TRY(g.stmt.sql_security(p));
    TRY_VOID(p.expect_contextual_keyword("view"));
    CreateViewArgs args;
    args.options = ViewOptions{std::nullopt, boxed, security};
    return g.stmt.create_view(p, lead, args);
  }
  TRY_VOID(p.expect_contextual_keyword("function"));
  return g.stmt.create_function(p, lead, false, boxed);
}

// ALGORITHM / SQL SECURITY view options (not consumed), then VIEW.
Result<Statement> create_view_with_options(Parser& p, Span lead) {
  CreateViewArgs args;
  args.options = TRY(p.g.stmt.view_options(p));
  TRY_VOID(p.expect_contextual_keyword("view"));
  return p.g.stmt.create_view(p, lead, args);
}

namespace {

// The words right after CREATE that need nothing before them; any other goes
// to the OR REPLACE / TEMP forms of dispatch_create_lenient.
constexpr auto CREATE_OBJECTS =
    rule_table(CREATE_SCHEMA_RULE, CREATE_DATABASE_RULE, CREATE_EXTENSION_RULE, CREATE_SERVER_OBJECT_RULES,
               CREATE_MATERIALIZED_RULE, CREATE_INDEX_RULES,
               object_part({{"virtual", nullptr, &object<&F::create_virtual_table>, EATS_WORD}}), CREATE_PROGRAM_RULES);
constinit const ObjectRules CREATE_RULES = CREATE_OBJECTS.list();

}  // namespace

Result<Statement> dispatch_create_lenient(Parser& p) {
  const DialectGrammar& g = p.g;
  auto word = [&p](std::string_view w) { return p.peek_is_contextual_keyword(w); };
  auto eat = [&p](std::string_view w) { return p.eat_contextual_keyword(w); };
  auto second = [&p](std::string_view w) { return p.peek_nth_is_contextual_keyword(1, w); };

  Span lead = TRY(p.current_span());
  TRY(p.bump_peeked());
  if (const ObjectRule* rule = TRY(take_rule(p, CREATE_RULES))) return rule->routine(p, lead);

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
  if (TRY(eat("type"))) return g.stmt.create_type(p, lead, or_replace, temporary);
  if (or_replace) {
    // A TEMP or TEMPORARY before a function that is not macro-shaped is read
    // and not recorded.
    if (TRY(eat("function"))) return g.stmt.create_function(p, lead, true, nullptr);
    if (!temporary && TRY(word("spatial")) && TRY(second("reference"))) {
      TRY(p.bump_peeked());
      return create_spatial_reference_system(p, lead, true);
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

CteBody cte_body_from_statement(const Statement& stmt) {
  if (auto* s = std::get_if<Statement::Insert>(&stmt.v)) return CteBody{CteBody::Insert{s->insert, s->meta}};
  if (auto* s = std::get_if<Statement::Update>(&stmt.v)) return CteBody{CteBody::Update{s->update, s->meta}};
  if (auto* s = std::get_if<Statement::Delete>(&stmt.v)) return CteBody{CteBody::Delete{s->delete_, s->meta}};
  if (auto* s = std::get_if<Statement::Merge>(&stmt.v)) return CteBody{CteBody::Merge{s->merge, s->meta}};
  internal_fault("internal error: entered unreachable code: only the four DML statements are dispatched into a CTE body");
}

}  // namespace korvel
