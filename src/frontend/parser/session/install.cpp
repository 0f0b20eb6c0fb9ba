// INSTALL PLUGIN / COMPONENT and UNINSTALL PLUGIN / COMPONENT (lenient and
// mysql), with the SET list of component variables of INSTALL COMPONENT.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/session.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/session/session.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

Result<Literal> parse_component_urn(Parser& p) { return p.expect_string_literal(expect::COMPONENT_URN_STRING_LITERAL); }

// comma_list takes the item reader as a plain function, which is why the single-URN reader above
// is a function of its own.
Result<List<Literal>> parse_component_urns(Parser& p) { return comma_list(p, parse_component_urn); }

// Reads one `[GLOBAL | PERSIST] name (= | :=) (ON | expr)` element. The scope stays empty when
// neither word is written, so later code can tell an unwritten scope from a written one.
Result<InstallComponentSetElement> parse_install_component_set_element(Parser& p) {
  Span start = TRY(p.current_span());
  std::optional<ComponentVariableScope> scope;
  // The scope word is taken without looking at what follows it, so a GLOBAL or PERSIST in this
  // place is not read as the variable's name.
  if (TRY(p.eat_contextual_keyword(KW_GLOBAL))) {
    scope = ComponentVariableScope::Global;
  } else if (TRY(p.eat_contextual_keyword("persist"))) {
    scope = ComponentVariableScope::Persist;
  }
  ObjectName name = TRY(parse_component_variable_name(p));
  // Left without a value here: both operator branches set it and the remaining one returns an
  // error, so it is not read unset.
  AssignmentSpelling assignment;
  if (TRY(p.eat_op(OperatorKind::Eq))) {
    assignment = AssignmentSpelling::Equals;
  } else if (TRY(p.eat_op(OperatorKind::ColonEquals))) {
    assignment = AssignmentSpelling::ColonEquals;
  } else {
    return Fail(p.error_expected(expect::EQ_OR_ASSIGN_IN_MYSQL_SET));
  }
  Span value_start = TRY(p.current_span());
  InstallComponentSetValue value;
  // ON is tested before the expression reader runs, so that it gets its own node instead of being
  // handed over as the start of an expression.
  if (TRY(p.eat_contextual_keyword(KW_ON))) {
    value = InstallComponentSetValue{InstallComponentSetValue::On{p.finish_meta(value_start)}};
  } else {
    Expr expr = TRY(parse_unrestricted_expr(p));
    value = InstallComponentSetValue{InstallComponentSetValue::Expr{expr, p.finish_meta(value_start)}};
  }
  return InstallComponentSetElement{scope, name, assignment, value, p.finish_meta(start)};
}

Result<List<InstallComponentSetElement>> parse_install_component_set_list(Parser& p) {
  // Without SET the result is an empty list and nothing is consumed, so INSTALL COMPONENT can end
  // after its URNs.
  if (!TRY(p.eat_contextual_keyword(KW_SET))) return List<InstallComponentSetElement>();
  return comma_list(p, parse_install_component_set_element);
}

Result<Ident> parse_plugin_name(Parser& p) {
  return parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER);
}

}  // namespace

// DEFAULT.name, or a dotted name.
Result<ObjectName> parse_component_variable_name(Parser& p) {
  Token t = TRY(p.peek());
  // DEFAULT is special only with a dot right after it, at position 1 behind the peeked token.
  // `DEFAULT.cache1` takes the path below, while a DEFAULT without the dot goes to the ordinary
  // name reader and its reserved-word rules.
  if (!p.token_text_eq_ignore_case(t, KW_DEFAULT) || !TRY(p.peek_nth_is_punct(1, PunctuationKind::Dot))) {
    return parse_qualified_name(p, p.features().reserved_identifiers);
  }
  TRY(p.bump_peeked());
  // The first part is given the fixed text `default`, so `Default.x` and `DEFAULT.x` yield the
  // same text.
  Ident first = keyword_ident(p, t, p.intern_text("default"));
  TRY_VOID(p.expect_punct(PunctuationKind::Dot, expect::DOT_AFTER_DEFAULT_IN_SET_VARIABLE));
  Ident second = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  Ident parts[2] = {first, second};
  // parts lives on the stack, so the list must be copied into the arena before returning.
  return ObjectName{copy_list(p.arena(), parts, 2)};
}

Result<Statement> parse_install_statement(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword("install"));
  InstallStatement install;
  if (TRY(p.eat_contextual_keyword("plugin"))) {
    Ident name = TRY(parse_plugin_name(p));
    TRY_VOID(p.expect_contextual_keyword("soname"));
    Literal soname = TRY(p.expect_string_literal(expect::SONAME_STRING_LITERAL_AFTER_PLUGIN_NAME));
    install = InstallStatement{InstallStatement::Plugin{name, soname, p.finish_meta(start)}};
  } else if (TRY(p.eat_contextual_keyword("component"))) {
    List<Literal> urns = TRY(parse_component_urns(p));
    List<InstallComponentSetElement> set = TRY(parse_install_component_set_list(p));
    install = InstallStatement{InstallStatement::Component{urns, set, p.finish_meta(start)}};
  } else {
    return Fail(p.error_expected(expect::PLUGIN_OR_COMPONENT_AFTER_INSTALL));
  }
  Box<InstallStatement> payload = box<InstallStatement>(p.arena(), install);
  // The payload took its meta in the branch above and the statement takes its own here, both from
  // the INSTALL token on. Swapping the two would change the order in which they are made.
  return Statement{Statement::Install{payload, p.finish_meta(start)}};
}

// Mirrors INSTALL, but a plugin has no SONAME and a component list has no SET part, so the
// statement ends after the name or the URNs.
Result<Statement> parse_uninstall_statement(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword("uninstall"));
  UninstallStatement uninstall;
  if (TRY(p.eat_contextual_keyword("plugin"))) {
    Ident name = TRY(parse_plugin_name(p));
    uninstall = UninstallStatement{UninstallStatement::Plugin{name, p.finish_meta(start)}};
  } else if (TRY(p.eat_contextual_keyword("component"))) {
    List<Literal> urns = TRY(parse_component_urns(p));
    uninstall = UninstallStatement{UninstallStatement::Component{urns, p.finish_meta(start)}};
  } else {
    return Fail(p.error_expected(expect::PLUGIN_OR_COMPONENT_AFTER_UNINSTALL));
  }
  Box<UninstallStatement> payload = box<UninstallStatement>(p.arena(), uninstall);
  return Statement{Statement::Uninstall{payload, p.finish_meta(start)}};
}

}  // namespace korvel
