// ALTER SYSTEM SET / RESET of a server setting, and ALTER INSTANCE with its
// six instance actions. ALTER SYSTEM's record and statement carry one id.
#include "frontend/parser/ddl/storage.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/session/session.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// The words of a fixed phrase, each required in turn.
Result<void> expect_words(Parser& p, std::initializer_list<SpelledWord> words) {
  // Stops at the first word that does not match and returns its error; the words before it stay
  // consumed.
  for (SpelledWord w : words) TRY_VOID(p.expect_contextual_keyword(w));
  return {};
}

// Chooses by first word and then by the words after it. Nothing eaten is given back, so once a
// first word has matched, a mismatch further on is an error and the other actions are not tried.
Result<AlterInstanceAction> parse_instance_action(Parser& p) {
  using A = AlterInstanceAction;
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword("rotate"))) {
    if (TRY(p.eat_contextual_keyword("innodb"))) {
      TRY_VOID(expect_words(p, {"master", KW_KEY}));
      return A{A::RotateInnodbMasterKey{p.finish_meta(start)}};
    }
    if (TRY(p.eat_contextual_keyword("binlog"))) {
      TRY_VOID(expect_words(p, {"master", KW_KEY}));
      return A{A::RotateBinlogMasterKey{p.finish_meta(start)}};
    }
    return Fail(p.error_expected(expect::INNODB_OR_BINLOG_AFTER_ROTATE));
  }
  if (TRY(p.eat_contextual_keyword("reload"))) {
    // TLS is the only other choice, so without it KEYRING is required and the error for a wrong
    // word comes from that check.
    if (!TRY(p.eat_contextual_keyword("tls"))) {
      TRY_VOID(p.expect_contextual_keyword("keyring"));
      return A{A::ReloadKeyring{p.finish_meta(start)}};
    }
    // FOR CHANNEL, then NO ROLLBACK ON ERROR: each optional, in this order only.
    std::optional<Ident> channel;
    if (TRY(p.eat_contextual_keyword(KW_FOR))) {
      TRY_VOID(p.expect_contextual_keyword("channel"));
      channel = TRY(parse_identifier_item(p));
    }
    bool no_rollback = false;
    // FOR is not looked for again after this clause, so a FOR CHANNEL written behind NO ROLLBACK
    // ON ERROR stays unread.
    if (TRY(p.eat_contextual_keyword(KW_NO))) {
      TRY_VOID(expect_words(p, {KW_ROLLBACK, KW_ON, KW_ERROR}));
      no_rollback = true;
    }
    return A{A::ReloadTls{channel, no_rollback, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword(KW_ENABLE))) {
    TRY_VOID(expect_words(p, {"innodb", "redo_log"}));
    return A{A::EnableInnodbRedoLog{p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword(KW_DISABLE))) {
    TRY_VOID(expect_words(p, {"innodb", "redo_log"}));
    return A{A::DisableInnodbRedoLog{p.finish_meta(start)}};
  }
  // Reached only when no first word matched, with nothing consumed.
  return Fail(p.error_expected(
      expect::INSTANCE_ACTION_ROTATE_MASTER_KEY_RELOAD));
}

}  // namespace

// SET takes a name, an assignment operator and a value, RESET only a parameter; any other word
// fails before a record is built.
Result<Statement> parse_alter_system(Parser& p, Span lead) {
  using A = AlterSystemAction;
  std::optional<A> action;
  if (TRY(p.eat_contextual_keyword(KW_SET))) {
    ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
    AssignmentSpelling assignment = TRY(parse_assignment_operator(p));
    SetValue value = TRY(parse_set_value(p));
    // The action's Meta starts from `lead`, the same point as the statement, whereas the ALTER
    // INSTANCE actions start at their own first word.
    action = A{A::Set{name, assignment, value, p.finish_meta(lead)}};
  } else if (TRY(p.eat_contextual_keyword(KW_RESET))) {
    ConfigParameter target = TRY(parse_config_parameter(p));
    action = A{A::Reset{target, p.finish_meta(lead)}};
  } else {
    return Fail(p.error_expected(expect::SET_OR_RESET_AFTER_ALTER_SYSTEM));
  }
  // `action` is set on both paths that reach this line. The final flag is true here and false in
  // parse_alter_instance, in line with the single id that this record shares with its statement.
  return finish_record_statement<Statement::AlterSystem>(p, lead, AlterSystem{*action, Meta{}}, true);
}

Result<Statement> parse_alter_instance(Parser& p, Span lead) {
  AlterInstanceAction action = TRY(parse_instance_action(p));
  return finish_record_statement<Statement::AlterInstance>(p, lead, AlterInstance{action, Meta{}}, false);
}

}  // namespace korvel
