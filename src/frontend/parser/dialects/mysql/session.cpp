// mysql's SET, RESET and SHOW of a setting: SET CONSTRAINTS, NAMES, SESSION
// CHARACTERISTICS, RESOURCE GROUP, CHARSET / CHARACTER SET and ROLE, and
// otherwise the list of variable assignments; RESET and SHOW without a scope
// word or VERBOSE.
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/expected/session.h"
#include "frontend/parser/session/session.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// After CHARSET or CHARACTER SET: DEFAULT or a charset value.
Result<SessionStatement> parse_set_character_set(Parser& p, Span start, CharsetSpelling spelling) {
  Span value_start = TRY(p.current_span());
  SetCharacterSetValue value;
  if (TRY(p.eat_contextual_keyword(KW_DEFAULT))) {
    value = SetCharacterSetValue{SetCharacterSetValue::Default{p.finish_meta(value_start)}};
  } else {
    SetParameterValue charset = TRY(parse_set_parameter_value(p));
    value = SetCharacterSetValue{SetCharacterSetValue::Charset{charset, p.finish_meta(value_start)}};
  }
  return SessionStatement{SessionStatement::SetCharacterSet{spelling, value, p.finish_meta(start)}};
}

// After SET. Every form but SET CONSTRAINTS and SET NAMES gives its payload
// with its meta set.
Result<SessionStatement> parse_set_mysql(Parser& p, Span start) {
  if (TRY(p.peek_is_contextual_keyword(KW_CONSTRAINTS))) return parse_set_constraints(p);
  if (TRY(p.peek_is_contextual_keyword(KW_NAMES))) return parse_set_names(p);
  if (TRY(p.peek_is_contextual_keyword(KW_SESSION)) &&
      TRY(p.peek_nth_is_contextual_keyword(1, KW_CHARACTERISTICS))) {
    return parse_set_session_characteristics(p, start);
  }
  if (TRY(p.peek_is_contextual_keyword("resource")) && TRY(p.peek_nth_is_contextual_keyword(1, KW_GROUP))) {
    return parse_set_resource_group(p, start);
  }
  if (TRY(p.eat_contextual_keyword("charset"))) return parse_set_character_set(p, start, CharsetSpelling::Charset);
  if (TRY(p.peek_is_contextual_keyword(KW_CHARACTER)) && TRY(p.peek_nth_is_contextual_keyword(1, KW_SET))) {
    TRY_VOID(p.expect_contextual_keyword(KW_CHARACTER));
    TRY_VOID(p.expect_contextual_keyword(KW_SET));
    return parse_set_character_set(p, start, CharsetSpelling::CharacterSet);
  }
  if (TRY(p.peek_is_contextual_keyword(KW_ROLE))) return parse_set_role(p, start, std::nullopt);
  return parse_set_variable_list(p, start);
}

}  // namespace

Result<Statement> parse_session_statement_mysql(Parser& p) {
  Span start = TRY(p.current_span());
  SessionStatement session;
  if (TRY(p.eat_contextual_keyword(KW_SET))) {
    session = TRY(parse_set_mysql(p, start));
  } else if (TRY(p.eat_contextual_keyword(KW_RESET))) {
    ConfigParameter target = TRY(parse_config_parameter(p));
    session = SessionStatement{SessionStatement::Reset{std::nullopt, target, {}}};
  } else if (TRY(p.eat_contextual_keyword(KW_SHOW))) {
    ConfigParameter target = TRY(parse_config_parameter(p));
    session = SessionStatement{SessionStatement::Show{target, false, {}}};
  } else {
    return Fail(p.error_expected(expect::SESSION_STATEMENT));
  }
  Span span = join_spans(start, p.prev_span());
  std::visit(
      [&](auto& v) {
        if (!v.meta.node_id.is_set()) v.meta = Meta{span, p.next_node_id()};
      },
      session.v);
  Box<SessionStatement> payload = box<SessionStatement>(p.arena(), session);
  return Statement{Statement::Session{payload, Meta{span, p.next_node_id()}}};
}

}  // namespace korvel
