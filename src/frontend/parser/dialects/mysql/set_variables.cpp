// mysql's SET list of variable assignments: user variables (`@name`,
// `@'name'`), system variables with a scope keyword (GLOBAL, SESSION, LOCAL,
// PERSIST, PERSIST_ONLY) or an `@@scope.name`, `DEFAULT.name`, `=` or `:=`,
// and the values DEFAULT, ON, ALL, BINARY, ROW, SYSTEM or an expression.
#include <array>

#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/session.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/session/session.h"

namespace korvel {

namespace {

// Turns the comma-separated list after SET into assignments. parse_set_variable_assignment picks a
// path by the first token: a single `@` leads to a user variable, `@@` to a system variable with
// any scope inside its name, and anything else to a system variable with an optional scope word
// before it. The user paths end in parse_user_variable_assignment, which takes any expression as
// the value; the system paths end in finish_system_variable, which tries special words first. The
// span of the first token is handed along so that the finished node covers the whole assignment.
constexpr std::pair<std::string_view, VariableScope> SCOPE_WORDS[] = {
    {"local", VariableScope::Local},     {"global", VariableScope::Global},
    {"session", VariableScope::Session}, {"persist", VariableScope::Persist},
    {"persist_only", VariableScope::PersistOnly},
};

// Compares the whole text without regard to ASCII case, so `GLOBAL` and `global` both match. No
// match is not an error: the caller then treats the text as an ordinary name part.
std::optional<VariableScope> variable_scope_from_word(std::string_view text) {
  for (const auto& [word, scope] : SCOPE_WORDS) {
    if (ascii_iequals(text, word)) return scope;
  }
  return std::nullopt;
}

Result<AssignmentSpelling> parse_set_assignment_operator(Parser& p) {
  TRY(p.peek());
  if (TRY(p.eat_op(OperatorKind::Eq))) return AssignmentSpelling::Equals;
  if (TRY(p.eat_op(OperatorKind::ColonEquals))) return AssignmentSpelling::ColonEquals;
  return Fail(p.error_expected(expect::EQ_OR_ASSIGN_IN_MYSQL_SET));
}

// A name part of a variable token: the vocabulary word's symbol when spelled
// exactly so, else the interned text; every part carries the token's span.
Ident variable_part(Parser& p, std::string_view text, Span span) {
  return Ident{p.intern_text(text), QuoteStyle::None, Meta{span, p.next_node_id()}};
}

Result<SetVariableAssignment> parse_user_variable_assignment(Parser& p, Span start, Ident name) {
  AssignmentSpelling assignment = TRY(parse_set_assignment_operator(p));
  Expr value = TRY(parse_unrestricted_expr(p));
  return SetVariableAssignment{
      SetVariableAssignment::UserVariable{name, assignment, std::move(value), p.finish_meta(start)}};
}

constexpr std::pair<SpelledWord, SetValueKeyword> VALUE_KEYWORDS[] = {
    {KW_ON, SetValueKeyword::On},   {KW_ALL, SetValueKeyword::All},       {KW_BINARY, SetValueKeyword::Binary},
    {KW_ROW, SetValueKeyword::Row}, {KW_SYSTEM, SetValueKeyword::System},
};

Result<SetVariableValue> parse_system_variable_value(Parser& p) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_DEFAULT))) {
    return SetVariableValue{SetVariableValue::Default{p.finish_meta(start)}};
  }
  // The words are tried before the expression parser, so that `x = ON` becomes a Keyword value and
  // not an expression naming `ON`. For `x = 1` none of them matches, nothing is consumed, and the
  // value is read as an expression.
  for (const auto& [word, keyword] : VALUE_KEYWORDS) {
    if (TRY(p.eat_contextual_keyword(word))) {
      return SetVariableValue{SetVariableValue::Keyword{keyword, p.finish_meta(start)}};
    }
  }
  Expr expr = TRY(parse_unrestricted_expr(p));
  return SetVariableValue{SetVariableValue::Expr{std::move(expr), p.finish_meta(start)}};
}

Result<SetVariableAssignment> finish_system_variable(Parser& p, Span start, VariableScopeSyntax scope,
                                                     ObjectName name) {
  AssignmentSpelling assignment = TRY(parse_set_assignment_operator(p));
  SetVariableValue value = TRY(parse_system_variable_value(p));
  return SetVariableAssignment{
      SetVariableAssignment::SystemVariable{scope, name, assignment, std::move(value), p.finish_meta(start)}};
}

// `@@rest`: the scope inside the name when the text before the first `.` is
// a scope word, then one part per `.`-separated piece (empty pieces kept).
Result<SetVariableAssignment> parse_at_at_variable(Parser& p, const Token& t) {
  // The caller has checked for the leading `@@`, so cutting two characters is in range.
  // `@@global.a.b` leaves `global.a.b`; the text before the first dot is a scope, so the name
  // becomes `a`, `b`. In `@@foo.bar` the first piece is no scope and both pieces are name parts.
  std::string_view rest = p.token_text(t).substr(2);
  VariableScopeSyntax scope{VariableScopeSyntax::AtAt{}};
  // A dot is required for a scope, so in `@@global` the word is the variable's name and the scope
  // stays AtAt.
  if (size_t dot = rest.find('.'); dot != std::string_view::npos) {
    if (std::optional<VariableScope> s = variable_scope_from_word(rest.substr(0, dot))) {
      scope = VariableScopeSyntax{VariableScopeSyntax::AtAtScoped{*s}};
      rest = rest.substr(dot + 1);
    }
  }
  ListBuilder<Ident, 2> parts(p.arena());
  for (;;) {
    size_t dot = rest.find('.');
    // At the last piece dot is npos and substr takes all that is left, so the piece is pushed
    // before the loop ends. `a..b` gives `a`, an empty part and `b`.
    parts.push(variable_part(p, rest.substr(0, dot), t.span));
    if (dot == std::string_view::npos) break;
    rest = rest.substr(dot + 1);
  }
  // The whole dotted name is a single token, so one bump passes all of its parts.
  TRY(p.bump_peeked());
  return finish_system_variable(p, t.span, scope, ObjectName{NameParts::from(parts)});
}

// GLOBAL, PERSIST_ONLY, PERSIST, SESSION or LOCAL before a system variable.
Result<VariableScopeSyntax> parse_scope_keyword(Parser& p) {
  static constexpr std::pair<SpelledWord, VariableScope> words[] = {
      {KW_GLOBAL, VariableScope::Global},               {SpelledWord("persist_only"), VariableScope::PersistOnly},
      {SpelledWord("persist"), VariableScope::Persist}, {KW_SESSION, VariableScope::Session},
      {KW_LOCAL, VariableScope::Local},
  };
  // At most one scope word is eaten. If none matches, nothing is consumed and the scope is
  // Implicit: `GLOBAL x = 1` gives Keyword with Global, `x = 1` gives Implicit.
  for (const auto& [word, scope] : words) {
    if (TRY(p.eat_contextual_keyword(word))) return VariableScopeSyntax{VariableScopeSyntax::Keyword{scope}};
  }
  return VariableScopeSyntax{VariableScopeSyntax::Implicit{}};
}

Result<SetVariableAssignment> parse_set_variable_assignment(Parser& p) {
  Token t = TRY(p.peek());
  Span start = t.span;
  // Here the `@` is a token of its own and the name follows as a string or an identifier. The
  // start was taken at the `@`, so the assignment's span includes it.
  if (t.is_punctuation(PunctuationKind::At)) {
    TRY(p.bump_peeked());
    std::optional<Ident> name = TRY(eat_string_name(p));
    if (!name) name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
    return parse_user_variable_assignment(p, start, *name);
  }
  if (t.kind == TokenKind::Variable) {
    std::string_view text = p.token_text(t);
    // This test must come before the single `@` case, which cuts only one character and would
    // leave `@name` as the name.
    if (text.starts_with("@@")) return parse_at_at_variable(p, t);
    // `@total` gives the name `total`, but the part keeps the span of the full token, `@`
    // included.
    Ident name = variable_part(p, text.substr(1), t.span);
    TRY(p.bump_peeked());
    return parse_user_variable_assignment(p, start, name);
  }
  VariableScopeSyntax scope = TRY(parse_scope_keyword(p));
  ObjectName name = TRY(parse_component_variable_name(p));
  return finish_system_variable(p, start, scope, name);
}

}  // namespace

Result<SessionStatement> parse_set_variable_list(Parser& p, Span start) {
  // Each item reads its own scope and nothing carries over a comma: in `GLOBAL a = 1, b = 2` the
  // scope of `b` is Implicit.
  List<SetVariableAssignment> assignments = TRY(comma_list(p, parse_set_variable_assignment));
  return SessionStatement{SessionStatement::SetVariables{assignments, p.finish_meta(start)}};
}

}  // namespace korvel
