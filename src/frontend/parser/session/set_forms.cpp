// The special forms of SET entered after the SET token: the scope word,
// SET ROLE, SET TIME ZONE, SET SESSION AUTHORIZATION, SET SESSION
// CHARACTERISTICS AS TRANSACTION and SET RESOURCE GROUP.
#include "frontend/parser/expected/session.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/session/session.h"
#include "frontend/parser/session/set_value_forms.h"

#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/transaction/transaction.h"

namespace korvel {

namespace {

// Gives a payload its meta and wraps it. Call it only once the form's last token is consumed. The
// id set here is what makes parse_session_statement leave the payload's meta alone.
template <class Variant>
SessionStatement finish(Parser& p, Span start, Variant v) {
  v.meta = p.finish_meta(start);
  return SessionStatement{v};
}

}  // namespace

Result<std::optional<SetScope>> parse_set_scope(Parser& p) {
  if (TRY(p.eat_contextual_keyword(KW_LOCAL))) return SetScope::Local;
  // SESSION is consumed only when AUTHORIZATION does not follow: `SET SESSION foo = 1` returns
  // Session, while `SET SESSION AUTHORIZATION x` returns no scope and leaves both words to their
  // own form.
  if (TRY(p.peek_is_contextual_keyword(KW_SESSION)) && !TRY(p.peek_nth_is_contextual_keyword(1, KW_AUTHORIZATION))) {
    TRY(p.bump_peeked());
    return SetScope::Session;
  }
  return std::optional<SetScope>();
}

Result<SessionStatement> parse_set_role(Parser& p, Span start, std::optional<SetScope> scope) {
  return parse_set_role_with(p, start, scope, parse_set_parameter_value);
}

Result<SessionStatement> parse_set_role_with(Parser& p, Span start, std::optional<SetScope> scope,
                                             SetParameterValueFn value) {
  TRY_VOID(p.expect_contextual_keyword(KW_ROLE));
  // NONE is the only special word for a role. DEFAULT is not in the list, so it goes to the value
  // reader, and the standard one returns it as a plain name.
  SpecialSetValue role = TRY(parse_special_set_value_with(p, {SpecialWord::None}, value));
  return finish(p, start, SessionStatement::SetRole{scope, role, {}});
}

Result<SessionStatement> parse_set_time_zone_with(Parser& p, Span start, std::optional<SetScope> scope,
                                                  SetParameterValueFn value) {
  TRY_VOID(p.expect_contextual_keyword(KW_TIME));
  TRY_VOID(p.expect_contextual_keyword(KW_ZONE));
  // LOCAL here is the zone itself, not the scope, which was read before TIME. In `SET LOCAL TIME
  // ZONE LOCAL` the two words end up in different fields.
  SpecialSetValue zone = TRY(parse_special_set_value_with(p, {SpecialWord::Local, SpecialWord::Default}, value));
  return finish(p, start, SessionStatement::SetTimeZone{scope, zone, {}});
}

Result<SessionStatement> parse_set_session_authorization_with(Parser& p, Span start, std::optional<SetScope> scope,
                                                              SetParameterValueFn value) {
  TRY_VOID(p.expect_contextual_keyword(KW_SESSION));
  TRY_VOID(p.expect_contextual_keyword(KW_AUTHORIZATION));
  SpecialSetValue user = TRY(parse_special_set_value_with(p, {SpecialWord::Default}, value));
  return finish(p, start, SessionStatement::SetSessionAuthorization{scope, user, {}});
}

Result<SessionStatement> parse_set_session_characteristics(Parser& p, Span start) {
  // The caller has only peeked at the first two words, so all four are consumed here, in this
  // order.
  for (SpelledWord w : SpelledWords{KW_SESSION, KW_CHARACTERISTICS, KW_AS, KW_TRANSACTION}) {
    TRY_VOID(p.expect_contextual_keyword(w));
  }
  List<TransactionMode> modes = TRY(parse_transaction_modes(p));
  // The mode reader can return an empty list, but this statement needs at least one mode.
  if (modes.size() == 0) {
    return Fail(p.error_expected(expect::TRANSACTION_MODE_AFTER_SET_SESSION_CHARACTERISTICS));
  }
  return finish(p, start, SessionStatement::SetSessionCharacteristics{modes, {}});
}

Result<SessionStatement> parse_set_resource_group(Parser& p, Span start) {
  TRY_VOID(p.expect_contextual_keyword("resource"));
  TRY_VOID(p.expect_contextual_keyword(KW_GROUP));
  Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  // Stays unset without FOR. With FOR the list holds at least one id, since the loop reads one
  // before it can stop.
  OptList<Literal> thread_ids;
  if (TRY(p.eat_keyword(KW_FOR))) {
    ListBuilder<Literal, 4> ids(p.arena());
    for (;;) {
      ids.push(TRY(parse_integer_literal(p, "FOR")));
      bool comma = TRY(p.eat_punct(PunctuationKind::Comma));
      // The comma between ids is optional: in `FOR 1, 2 3` the comma leads on to 2 and the Number
      // token after it leads on to 3. After a comma another id is required, so a trailing comma
      // fails in parse_integer_literal.
      if (!comma && TRY(p.peek()).kind != TokenKind::Number) break;
    }
    thread_ids = ids.finish();
  }
  return finish(p, start, SessionStatement::SetResourceGroup{name, thread_ids, {}});
}

}  // namespace korvel
