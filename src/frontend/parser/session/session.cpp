// SET, RESET and SHOW of a setting: the general SET, SET CONSTRAINTS and
// SET NAMES, and the entry into the special SET forms (set_forms.cpp).
#include "frontend/parser/expected/session.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/session/session.h"
#include "frontend/parser/session/set_value_forms.h"

#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// The switches that tell the full grammar from the standard one.
struct SessionGrammar {
  bool resource_group;  // SET RESOURCE GROUP
  bool reset_scope;     // RESET SESSION | LOCAL | GLOBAL name
  bool show_verbose;    // SHOW name VERBOSE
  // Reads one value. The general SET, NAMES, ROLE, TIME ZONE and SESSION AUTHORIZATION all get it,
  // so a dialect changes the value syntax of all of them here.
  SetParameterValueFn value;
};

// Gives the qualified-name reader the one-argument shape comma_list needs; the general SET and the
// list of constraint names share it.
Result<ObjectName> parse_setting_name(Parser& p) {
  return parse_qualified_name(p, p.features().reserved_identifiers);
}

// After SET. The special forms give their payload with its meta set.
Result<SessionStatement> parse_set(Parser& p, Span start, const SessionGrammar& grammar) {
  if (TRY(p.peek_is_contextual_keyword(KW_CONSTRAINTS))) return parse_set_constraints(p);
  if (TRY(p.peek_is_contextual_keyword(KW_NAMES))) return parse_set_names_with(p, grammar.value);
  // Must come before parse_set_scope, which consumes SESSION unless AUTHORIZATION follows and
  // would leave only CHARACTERISTICS behind.
  if (TRY(p.peek_is_contextual_keyword(KW_SESSION)) &&
      TRY(p.peek_nth_is_contextual_keyword(1, KW_CHARACTERISTICS))) {
    return parse_set_session_characteristics(p, start);
  }
  // Both words are checked before anything is consumed, so `SET resource = 1` still reaches the
  // general form as a setting named resource.
  if (grammar.resource_group && TRY(p.peek_is_contextual_keyword("resource")) &&
      TRY(p.peek_nth_is_contextual_keyword(1, KW_GROUP))) {
    return parse_set_resource_group(p, start);
  }
  std::optional<SetScope> scope = TRY(parse_set_scope(p));
  // Tested after the scope, so `SET LOCAL TIME ZONE ...` gets here with Local. ZONE is required
  // too, which leaves a setting named time to the general form.
  if (TRY(p.peek_is_contextual_keyword(KW_TIME)) && TRY(p.peek_nth_is_contextual_keyword(1, KW_ZONE))) {
    return parse_set_time_zone_with(p, start, scope, grammar.value);
  }
  // One word decides here: a ROLE in this place goes to the role form whatever follows it.
  if (TRY(p.peek_is_contextual_keyword(KW_ROLE))) return parse_set_role_with(p, start, scope, grammar.value);
  // SESSION can still be next because parse_set_scope leaves it when AUTHORIZATION follows. In
  // `SET SESSION SESSION AUTHORIZATION x` the first SESSION becomes the scope and the second one
  // opens this form.
  if (TRY(p.peek_is_contextual_keyword(KW_SESSION)) &&
      TRY(p.peek_nth_is_contextual_keyword(1, KW_AUTHORIZATION))) {
    return parse_set_session_authorization_with(p, start, scope, grammar.value);
  }
  ObjectName name = TRY(parse_setting_name(p));
  AssignmentSpelling assignment = TRY(parse_assignment_operator(p));
  SetValue value = TRY(parse_set_value_with(p, grammar.value));
  // The empty meta tells parse_session_statement to fill in the span and node id.
  return SessionStatement{SessionStatement::Set{scope, name, assignment, value, {}}};
}

// SESSION, LOCAL or GLOBAL after RESET, when a name can follow it.
Result<std::optional<SetScope>> parse_reset_scope(Parser& p) {
  std::optional<SetScope> scope;
  if (TRY(p.peek_is_contextual_keyword(KW_SESSION))) {
    scope = SetScope::Session;
  } else if (TRY(p.peek_is_contextual_keyword(KW_LOCAL))) {
    scope = SetScope::Local;
  } else if (TRY(p.peek_is_contextual_keyword(KW_GLOBAL))) {
    scope = SetScope::Global;
  } else {
    return scope;
  }
  // The word is a scope only if a name can follow it. `RESET SESSION foo` returns Session with the
  // word consumed; for a bare `RESET SESSION` back() undoes the step, and SESSION is then read as
  // the setting's name.
  LookAhead m(p);
  TRY(p.bump_peeked());
  if (TRY(p.peek_is_col_id())) return scope;
  m.back();
  return std::optional<SetScope>();
}

// Shared by all dialects' entries. It reads the payload first, then gives it a meta if it has
// none, and wraps it in a Statement.
Result<Statement> parse_session_statement(Parser& p, const SessionGrammar& grammar) {
  Span start = TRY(p.current_span());
  SessionStatement session;
  bool meta_set = false;  // the special SET forms finish their own payload
  if (TRY(p.eat_contextual_keyword(KW_SET))) {
    session = TRY(parse_set(p, start, grammar));
    // Asks whichever payload came back if it already has a node id. The forms of set_forms.cpp do;
    // the general SET, CONSTRAINTS and NAMES do not.
    meta_set = std::visit([](const auto& v) { return v.meta.node_id.is_set(); }, session.v);
  } else if (TRY(p.eat_contextual_keyword(KW_RESET))) {
    std::optional<SetScope> scope;
    // When the grammar has no scope for RESET, the word is left in place and the target reader
    // sees it as part of the name.
    if (grammar.reset_scope) scope = TRY(parse_reset_scope(p));
    ConfigParameter target = TRY(parse_config_parameter(p));
    session = SessionStatement{SessionStatement::Reset{scope, target, {}}};
  } else if (TRY(p.eat_contextual_keyword(KW_SHOW))) {
    ConfigParameter target = TRY(parse_config_parameter(p));
    // The flag is tested first, so a grammar without VERBOSE leaves the word unconsumed.
    bool verbose = grammar.show_verbose && TRY(p.eat_contextual_keyword(KW_VERBOSE));
    session = SessionStatement{SessionStatement::Show{target, verbose, {}}};
  } else {
    return Fail(p.error_expected(expect::SESSION_STATEMENT));
  }
  Span span = join_spans(start, p.prev_span());
  // Runs before the payload is boxed, so the boxed one carries the meta. A payload finished
  // earlier keeps its id; overwriting it would spend a second id on the same node.
  if (!meta_set) std::visit([&](auto& v) { v.meta = Meta{span, p.next_node_id()}; }, session.v);
  Box<SessionStatement> payload = box<SessionStatement>(p.arena(), session);
  // The statement has the same span as the text just read but takes an id of its own, after the
  // payload's.
  return Statement{Statement::Session{payload, Meta{span, p.next_node_id()}}};
}

// The values follow the field order of SessionGrammar: resource group, RESET scope, SHOW VERBOSE,
// value reader.
constexpr SessionGrammar FULL{true, true, true, &parse_set_parameter_value};
constexpr SessionGrammar STANDARD{false, false, false, &parse_set_parameter_value};

}  // namespace

// After CONSTRAINTS: ALL | name, ... then DEFERRED | IMMEDIATE.
Result<SessionStatement> parse_set_constraints(Parser& p) {
  TRY_VOID(p.expect_contextual_keyword(KW_CONSTRAINTS));
  Span target_start = TRY(p.current_span());
  ConstraintsTarget target;
  // ALL is tried before the name list, so it is not taken as a constraint's name. The target's
  // span starts after CONSTRAINTS and leaves out the check time.
  if (TRY(p.eat_contextual_keyword(KW_ALL))) {
    target = ConstraintsTarget{ConstraintsTarget::All{p.finish_meta(target_start)}};
  } else {
    List<ObjectName> names = TRY(comma_list(p, parse_setting_name));
    target = ConstraintsTarget{ConstraintsTarget::Names{names, p.finish_meta(target_start)}};
  }
  ConstraintCheckTime check_time;
  if (TRY(p.eat_contextual_keyword(KW_DEFERRED))) {
    check_time = ConstraintCheckTime::Deferred;
  } else if (TRY(p.eat_contextual_keyword(KW_IMMEDIATE))) {
    check_time = ConstraintCheckTime::Immediate;
  } else {
    // The check time is required: a target with neither word after it is an error, not a default.
    return Fail(p.error_expected(expect::DEFERRED_OR_IMMEDIATE_AFTER_CONSTRAINT_LIST));
  }
  return SessionStatement{SessionStatement::SetConstraints{target, check_time, {}}};
}

// After NAMES: DEFAULT | charset [COLLATE name].
Result<SessionStatement> parse_set_names(Parser& p) { return parse_set_names_with(p, parse_set_parameter_value); }

Result<SessionStatement> parse_set_names_with(Parser& p, SetParameterValueFn read_value) {
  TRY_VOID(p.expect_contextual_keyword(KW_NAMES));
  Span value_start = TRY(p.current_span());
  // DEFAULT has to be tried before read_value, since the standard reader accepts any word and
  // would return it as a charset name. This path returns at once, so a COLLATE after DEFAULT is
  // not read here.
  if (TRY(p.eat_contextual_keyword(KW_DEFAULT))) {
    return SessionStatement{SessionStatement::SetNames{SetNamesValue{SetNamesValue::Default{p.finish_meta(value_start)}}, {}}};
  }
  SetParameterValue charset = TRY(read_value(p));
  std::optional<Ident> collation;
  if (TRY(p.eat_contextual_keyword(KW_COLLATE))) {
    collation = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  }
  // The value's span runs from the charset on, through the collation if there is one, and leaves
  // out the word NAMES.
  SetNamesValue value{SetNamesValue::Charset{charset, collation, p.finish_meta(value_start)}};
  return SessionStatement{SessionStatement::SetNames{value, {}}};
}

Result<Statement> parse_session_statement_full(Parser& p) { return parse_session_statement(p, FULL); }
Result<Statement> parse_session_statement_standard(Parser& p) { return parse_session_statement(p, STANDARD); }

Result<Statement> parse_session_statement_scoped_reset(Parser& p, SetParameterValueFn value) {
  return parse_session_statement(p, SessionGrammar{false, true, false, value});
}

}  // namespace korvel
