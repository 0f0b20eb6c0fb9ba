// The CREATE dispatcher every dialect uses (with the lenient dialect's
// record of its forms) and the optional words CREATE and ALTER share: CREATE
// is consumed, the word after it is looked up in the dialect's CREATE rules,
// and any other goes through OR REPLACE / TEMP to the object's routine with
// the CREATE token's span.
#include "frontend/parser/dialects/base/rule_lists.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/statement/create_dispatch.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/statement/rule_rows.h"
#include "frontend/parser/statement/rule_routes.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "syntax/ast/statement.h"

namespace korvel {

using namespace rule_rows;

Result<bool> parse_or_replace(Parser& p) {
  // Once OR is consumed REPLACE is required; without OR nothing is consumed and the answer is
  // false.
  if (!TRY(p.eat_keyword(KW_OR))) return false;
  TRY_VOID(p.expect_contextual_keyword(KW_REPLACE));
  return true;
}

// Keeps which of the two spellings was written; an empty result means neither was, and nothing is
// consumed.
Result<std::optional<TemporarySpelling>> parse_temporary(Parser& p) {
  if (TRY(p.eat_contextual_keyword(KW_TEMP))) return std::optional(TemporarySpelling::Temp);
  if (TRY(p.eat_contextual_keyword(KW_TEMPORARY))) return std::optional(TemporarySpelling::Temporary);
  return std::optional<TemporarySpelling>();
}

Result<bool> parse_if_not_exists(Parser& p) {
  // IF alone decides: after it NOT EXISTS must follow, so an IF in this place is not read as an
  // object's name.
  if (!TRY(p.eat_contextual_keyword(KW_IF))) return false;
  TRY_VOID(p.expect_keyword(KW_NOT));
  TRY_VOID(p.expect_keyword(KW_EXISTS));
  return true;
}

Result<SchemaHeader> parse_create_schema_header(Parser& p) {
  const KeywordSet& reserved = p.features().reserved_identifiers;
  SchemaHeader h{};
  h.if_not_exists = TRY(parse_if_not_exists(p));
  // Tested before the name, because a schema may be given by its owner alone. `AUTHORIZATION u`
  // fills only the authorization, `s` only the name, and `s AUTHORIZATION u` both.
  if (TRY(p.eat_contextual_keyword(KW_AUTHORIZATION))) {
    h.authorization = TRY(parse_identifier(p, reserved, expect::IDENTIFIER));
    return h;
  }
  h.name = TRY(parse_qualified_name(p, reserved));
  if (TRY(p.eat_contextual_keyword(KW_AUTHORIZATION)))
    h.authorization = TRY(parse_identifier(p, reserved, expect::IDENTIFIER));
  return h;
}

Result<bool> parse_if_exists(Parser& p) {
  if (!TRY(p.eat_contextual_keyword(KW_IF))) return false;
  TRY_VOID(p.expect_keyword(KW_EXISTS));
  return true;
}

Result<Statement> create_materialized_view(Parser& p, Span lead) {
  TRY_VOID(p.expect_contextual_keyword(KW_VIEW));
  CreateViewArgs args;
  // Only this flag is set, so a view read through this path carries no OR REPLACE, TEMP or view
  // options.
  args.materialized = true;
  return filled(p.g.stmt.create_view)(p, lead, args);
}

// Looks the routine up in the parser's grammar at the time of the call, so the same function can
// serve different dialects.
Result<Statement> create_index(Parser& p, Span lead) { return filled(p.g.stmt.create_index)(p, lead); }

// DEFINER = account, then the object it belongs to.
Result<Statement> create_with_definer(Parser& p, Span lead) {
  const DialectGrammar& g = p.g;
  Definer definer = TRY(filled(g.stmt.definer_clause)(p));
  // The definer moves into the arena because the object routines below take it as a Box.
  Box<Definer> boxed = box<Definer>(p.arena(), definer);
  if (TRY(p.eat_contextual_keyword(KW_PROCEDURE))) return filled(g.stmt.create_procedure)(p, lead, boxed);
  // TRIGGER is only peeked at, unlike PROCEDURE and EVENT, so its routine starts on the word
  // itself.
  if (TRY(p.peek_is_contextual_keyword(KW_TRIGGER))) {
    return filled(g.stmt.create_stored_trigger)(p, lead, boxed);
  }
  if (TRY(p.eat_contextual_keyword(KW_EVENT))) return filled(g.stmt.create_event)(p, lead, boxed);
  // SQL can come first because SQL SECURITY stands between the definer and VIEW. With VIEW
  // directly next, the security stays empty.
  if (TRY(p.peek_is_contextual_keyword(KW_VIEW)) || TRY(p.peek_is_contextual_keyword(KW_SQL))) {
    std::optional<SqlSecurity> security = TRY(filled(g.stmt.sql_security)(p));
    TRY_VOID(p.expect_contextual_keyword(KW_VIEW));
    CreateViewArgs args;
    args.options = ViewOptions{std::nullopt, boxed, security};
    return filled(g.stmt.create_view)(p, lead, args);
  }
  // The last choice is an expect rather than a test, so any other word after the definer ends in
  // an error here.
  TRY_VOID(p.expect_contextual_keyword(KW_FUNCTION));
  return filled(g.stmt.create_function)(p, lead, false, boxed);
}

// ALGORITHM / SQL SECURITY view options (not consumed), then VIEW.
Result<Statement> create_view_with_options(Parser& p, Span lead) {
  CreateViewArgs args;
  args.options = TRY(filled(p.g.stmt.view_options)(p));
  TRY_VOID(p.expect_contextual_keyword(KW_VIEW));
  return filled(p.g.stmt.create_view)(p, lead, args);
}

// After SPATIAL: the dispatcher's step after OR REPLACE, and the CREATE row's without it.
namespace rule_rows {
Result<Statement> create_spatial_reference_system(Parser& p, Span lead, bool or_replace) {
  TRY_VOID(p.expect_contextual_keyword("reference"));
  TRY_VOID(p.expect_contextual_keyword(KW_SYSTEM));
  return parse_create_spatial_reference_system(p, lead, or_replace);
}
// Has the two-argument shape of a rule's routine, with the missing OR REPLACE filled in as false.
Result<Statement> create_spatial_reference_system_plain(Parser& p, Span lead) {
  return create_spatial_reference_system(p, lead, false);
}
}  // namespace rule_rows

// constinit makes the table ready at compile time, so it does not depend on the order in which
// globals are initialised.
constinit const ObjectRules LENIENT_CREATE_RULES = rule_rows::LENIENT_CREATE_ROWS.list();

// The flags in f say which forms a dialect has. A form that is switched off is not tested, so its
// word stays unread and falls through to the VIEW or TABLE checks. The order of the tests matters,
// since several share a first word.
Result<Statement> dispatch_create_with(Parser& p, const CreateForms& f) {
  const StatementForms& s = p.g.stmt;
  // word and second only look, eat consumes. They return a Result, so each use needs its own TRY.
  auto word = [&p](SpelledWord w) { return p.peek_is_contextual_keyword(w); };
  auto eat = [&p](SpelledWord w) { return p.eat_contextual_keyword(w); };
  auto second = [&p](SpelledWord w) { return p.peek_nth_is_contextual_keyword(1, w); };

  Span lead = TRY(p.current_span());
  TRY_VOID(p.expect_keyword(KW_CREATE));
  // The rules are tried before any prefix is read, so an object found here has had no OR REPLACE
  // or TEMP in front of it.
  if (const ObjectRule* rule = TRY(take_rule(p, *f.objects))) return rule->routine(p, lead);

  // The flag is tested first: a dialect without OR REPLACE leaves OR unread, and the statement
  // then fails at the checks below.
  const bool or_replace = f.or_replace && TRY(parse_or_replace(p));
  const std::optional<TemporarySpelling> temporary = TRY(parse_temporary(p));
  // UNLOGGED is not combined with TEMP and leads only to a table. The routine gets no temporary
  // spelling and true as its last argument.
  if (f.unlogged && !temporary && TRY(eat(KW_UNLOGGED))) {
    TRY_VOID(p.expect_keyword(KW_TABLE));
    return s.create_table(p, lead, or_replace, std::nullopt, true);
  }
  if (f.macros) {
    if (TRY(eat("macro"))) return s.create_macro(p, lead, or_replace, temporary, MacroSpelling::Macro);
    // FUNCTION is only peeked at until the shape test passes. Consuming it earlier would hide it
    // from the ordinary function branches further down.
    if (TRY(word(KW_FUNCTION)) && TRY(s.peek_macro_style_function(p))) {
      TRY(p.bump_peeked());
      return s.create_macro(p, lead, or_replace, temporary, MacroSpelling::Function);
    }
    if (TRY(eat(KW_TYPE))) return s.create_type(p, lead, or_replace, temporary);
  }
  CreateViewArgs args;
  args.temporary = temporary;
  // Every path in this block returns or fails, so the trigger, secret and sequence branches below
  // are reached only without OR REPLACE.
  if (or_replace) {
    // A TEMP or TEMPORARY before a function that is not macro-shaped is read
    // and not recorded.
    if (f.functions && TRY(eat(KW_FUNCTION))) return s.create_function(p, lead, true, nullptr);
    // Needs both words before SPATIAL is consumed; create_spatial_reference_system then starts at
    // REFERENCE.
    if (f.spatial && !temporary && TRY(word(KW_SPATIAL)) && TRY(second("reference"))) {
      TRY(p.bump_peeked());
      return create_spatial_reference_system(p, lead, true);
    }
    if (f.replace_table && TRY(p.eat_keyword(KW_TABLE))) return s.create_table(p, lead, true, temporary, false);
    args.or_replace = true;
    if (f.recursive) args.recursive = TRY(p.eat_keyword(KW_RECURSIVE));
    if (f.view_options) args.options = TRY(s.view_options(p));
    // Whatever was not matched above must be a view, with RECURSIVE and the options, where the
    // dialect has them, read before this word.
    TRY_VOID(p.expect_contextual_keyword(KW_VIEW));
    return s.create_view(p, lead, args);
  }
  // Here a TEMP rules the function branch out, unlike after OR REPLACE, so TEMP FUNCTION goes on
  // to the later checks.
  if (f.functions && !temporary && TRY(eat(KW_FUNCTION))) return s.create_function(p, lead, false, nullptr);
  if (f.recursive && TRY(p.eat_keyword(KW_RECURSIVE))) {
    TRY_VOID(p.expect_contextual_keyword(KW_VIEW));
    args.recursive = true;
    return s.create_view(p, lead, args);
  }
  if (TRY(eat(KW_VIEW))) return s.create_view(p, lead, args);
  // TRIGGER, and the secret words on the next line, are left for their routines to consume; VIEW
  // and SEQUENCE are consumed here.
  if (f.triggers && TRY(word(KW_TRIGGER))) return s.create_trigger(p, lead, temporary);
  if (f.secrets && !temporary && (TRY(word("persistent")) || TRY(word("secret")))) return s.create_secret(p, lead);
  if (f.sequences && TRY(eat(KW_SEQUENCE))) return s.create_sequence(p, lead, temporary);
  // TABLE comes last and is required, so an unknown word after CREATE is reported as a missing
  // TABLE.
  TRY_VOID(p.expect_keyword(KW_TABLE));
  return s.create_table(p, lead, false, temporary, false);
}

// Reuses the statement's payload and meta as they are, so no new node id is taken. The caller must
// pass an INSERT, UPDATE, DELETE or MERGE; any other kind ends in internal_fault.
CteBody cte_body_from_statement(const Statement& stmt) {
  if (auto* s = std::get_if<Statement::Insert>(&stmt.v)) return CteBody{CteBody::Insert{s->insert, s->meta}};
  if (auto* s = std::get_if<Statement::Update>(&stmt.v)) return CteBody{CteBody::Update{s->update, s->meta}};
  if (auto* s = std::get_if<Statement::Delete>(&stmt.v)) return CteBody{CteBody::Delete{s->delete_, s->meta}};
  if (auto* s = std::get_if<Statement::Merge>(&stmt.v)) return CteBody{CteBody::Merge{s->merge, s->meta}};
  internal_fault("internal error: entered unreachable code: only the four DML statements are dispatched into a CTE body");
}

}  // namespace korvel
