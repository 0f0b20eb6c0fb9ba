// SET, RESET and SHOW of settings, the special SET forms (scope, ROLE,
// TIME ZONE, SESSION AUTHORIZATION, SESSION CHARACTERISTICS, RESOURCE GROUP)
// and the small pieces other statements share: SET values, configuration
// parameters and the assignment operator. Every word is matched by spelling.
//
// `_full` (lenient) also reads SET RESOURCE GROUP, the scope word after
// RESET and VERBOSE after SHOW; `_standard` does not.
#pragma once
#include <initializer_list>
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/session.h"
#include "syntax/ast/fwd.h"

namespace korvel {

Result<Statement> parse_session_statement_full(Parser& p);
Result<Statement> parse_session_statement_standard(Parser& p);

// INSTALL PLUGIN | COMPONENT and UNINSTALL PLUGIN | COMPONENT (install.cpp).
Result<Statement> parse_install_statement(Parser& p);
Result<Statement> parse_uninstall_statement(Parser& p);

// ---- SET CONSTRAINTS and SET NAMES (session.cpp), entered on their word ----
// CONSTRAINTS ALL | name, ... DEFERRED | IMMEDIATE; the payload's meta unset.
Result<SessionStatement> parse_set_constraints(Parser& p);
// NAMES DEFAULT | charset [COLLATE name]; the payload's meta unset.
Result<SessionStatement> parse_set_names(Parser& p);
// DEFAULT.name, or a dotted name: a system variable's name (install.cpp).
Result<ObjectName> parse_component_variable_name(Parser& p);

// ---- SET forms after SET (set_forms.cpp); `start` is the SET token's span --
// LOCAL, or SESSION when AUTHORIZATION does not follow; none otherwise.
Result<std::optional<SetScope>> parse_set_scope(Parser& p);
Result<SessionStatement> parse_set_role(Parser& p, Span start, std::optional<SetScope> scope);
Result<SessionStatement> parse_set_session_characteristics(Parser& p, Span start);
Result<SessionStatement> parse_set_resource_group(Parser& p, Span start);

// ---- values (set_values.cpp) -------------------------------------------------
enum class SpecialWord : uint8_t { Default, Local, None };
// A signed number, a number, a string, or any word as a name.
Result<SetParameterValue> parse_set_parameter_value(Parser& p);
// DEFAULT, or one or more parameter values separated by `,`.
Result<SetValue> parse_set_value(Parser& p);
// ALL or a dotted name.
Result<ConfigParameter> parse_config_parameter(Parser& p);
// `=` or TO.
Result<AssignmentSpelling> parse_assignment_operator(Parser& p);
// A Number token whose text is an integer, as an integer literal; fails with
// "an integer literal after `<context>`".
Result<Literal> parse_integer_literal(Parser& p, std::string_view context);

}  // namespace korvel
