// BEGIN / START TRANSACTION, COMMIT, ROLLBACK, SAVEPOINT, RELEASE and
// SET TRANSACTION, and the transaction-mode list. Every word is matched by
// spelling.
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expected/transaction.h"
#include "frontend/parser/transaction/transaction.h"

#include "frontend/parser/engine/ident.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// Used by ROLLBACK TO, SAVEPOINT and RELEASE alike, so a name that can be set can also be rolled
// back to and released. The active feature set decides which words are refused as names.
Result<Ident> parse_savepoint_name(Parser& p) {
  return parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER);
}

// ISOLATION LEVEL <level>, after ISOLATION.
Result<IsolationLevel> parse_isolation_level(Parser& p) {
  TRY_VOID(p.expect_contextual_keyword(KW_LEVEL));
  if (TRY(p.eat_contextual_keyword(KW_READ))) {
    if (TRY(p.eat_contextual_keyword(KW_UNCOMMITTED))) return IsolationLevel::ReadUncommitted;
    if (TRY(p.eat_contextual_keyword(KW_COMMITTED))) return IsolationLevel::ReadCommitted;
    // READ is already consumed, so there is no way back to "no mode" and the missing word has to
    // be an error.
    return Fail(p.error_expected(expect::UNCOMMITTED_OR_COMMITTED_AFTER_READ));
  }
  if (TRY(p.eat_contextual_keyword(KW_REPEATABLE))) {
    TRY_VOID(p.expect_contextual_keyword(KW_READ));
    return IsolationLevel::RepeatableRead;
  }
  if (TRY(p.eat_contextual_keyword(KW_SERIALIZABLE))) return IsolationLevel::Serializable;
  return Fail(p.error_expected(expect::ISOLATION_LEVEL));
}

// One mode, or none (nothing consumed) at a token that begins no mode.
Result<std::optional<TransactionMode>> parse_transaction_mode(Parser& p) {
  // Taken before the first word is eaten, so that the node's span begins at ISOLATION, READ,
  // DEFERRABLE or NOT.
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_ISOLATION))) {
    IsolationLevel level = TRY(parse_isolation_level(p));
    return TransactionMode{TransactionMode::IsolationLevel{level, p.finish_meta(start)}};
  }
  // This READ can only open an access mode: the one in ISOLATION LEVEL READ COMMITTED has already
  // been consumed by parse_isolation_level.
  if (TRY(p.eat_contextual_keyword(KW_READ))) {
    TransactionAccessMode access;
    if (TRY(p.eat_contextual_keyword(KW_ONLY))) {
      access = TransactionAccessMode::ReadOnly;
    } else if (TRY(p.eat_contextual_keyword(KW_WRITE))) {
      access = TransactionAccessMode::ReadWrite;
    } else {
      return Fail(p.error_expected(expect::ONLY_OR_WRITE_AFTER_READ));
    }
    return TransactionMode{TransactionMode::AccessMode{access, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword(KW_DEFERRABLE))) {
    return TransactionMode{TransactionMode::Deferrable{true, p.finish_meta(start)}};
  }
  // NOT commits to DEFERRABLE. Both forms share one node, with false recording the negated one.
  if (TRY(p.eat_contextual_keyword(KW_NOT))) {
    TRY_VOID(p.expect_contextual_keyword(KW_DEFERRABLE));
    return TransactionMode{TransactionMode::Deferrable{false, p.finish_meta(start)}};
  }
  // An empty optional is a success, and it is the signal that ends the loop in
  // parse_transaction_modes.
  return std::optional<TransactionMode>();
}

// Finishes a statement for every branch below. The branches leave the payload's meta as `{}`, and
// it is filled in here before boxing so that the boxed payload carries it. Call this right after
// the last token is consumed, because the span ends at prev_span. Payload and wrapper share that
// span but take separate ids, the payload's first.
Statement transaction(Parser& p, Span start, TransactionStatement stmt) {
  Span span = join_spans(start, p.prev_span());
  std::visit([&](auto& v) { v.meta = Meta{span, p.next_node_id()}; }, stmt.v);
  Box<TransactionStatement> payload = box<TransactionStatement>(p.arena(), stmt);
  return Statement{Statement::Transaction{payload, Meta{span, p.next_node_id()}}};
}

// Each test eats the word it matches, so entering a branch is final: a later mismatch is an error,
// not a try at another branch. The `start` span is read first so that it covers the leading word.
Result<Statement> parse_transaction_statement(Parser& p, bool behaviour_words) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_BEGIN))) {
    std::optional<TransactionBehavior> mode;
    // Without behaviour words, `BEGIN DEFERRED` ends after BEGIN: no later step here takes
    // DEFERRED, so it stays unread for the caller.
    if (behaviour_words) {
      if (TRY(p.eat_contextual_keyword(KW_DEFERRED))) {
        mode = TransactionBehavior::Deferred;
      } else if (TRY(p.eat_contextual_keyword(KW_IMMEDIATE))) {
        mode = TransactionBehavior::Immediate;
      } else if (TRY(p.eat_contextual_keyword(KW_EXCLUSIVE))) {
        mode = TransactionBehavior::Exclusive;
      }
    }
    // The order is fixed: behaviour, then WORK or TRANSACTION, then modes. `BEGIN IMMEDIATE
    // TRANSACTION READ ONLY` gives Immediate, Transaction and a list of one mode.
    std::optional<TransactionKeyword> block = TRY(parse_optional_transaction_keyword(p));
    List<TransactionMode> modes = TRY(parse_transaction_modes(p));
    return transaction(p, start,
                       TransactionStatement{TransactionStatement::Begin{BeginSpelling::Begin, mode, block, modes, {}}});
  }
  if (TRY(p.eat_contextual_keyword(KW_START))) {
    // TRANSACTION is compulsory after START, so it is not recorded as a block word;
    // BeginSpelling::Start already implies it.
    TRY_VOID(p.expect_contextual_keyword(KW_TRANSACTION));
    List<TransactionMode> modes = TRY(parse_transaction_modes(p));
    return transaction(
        p, start,
        TransactionStatement{TransactionStatement::Begin{BeginSpelling::Start, std::nullopt, std::nullopt, modes, {}}});
  }
  if (TRY(p.eat_contextual_keyword(KW_COMMIT))) {
    std::optional<TransactionKeyword> block = TRY(parse_optional_transaction_keyword(p));
    return transaction(p, start, TransactionStatement{TransactionStatement::Commit{block, {}}});
  }
  if (TRY(p.eat_contextual_keyword(KW_ROLLBACK))) {
    std::optional<TransactionKeyword> block = TRY(parse_optional_transaction_keyword(p));
    // Records whether the optional word was written, so `ROLLBACK TO SAVEPOINT a` and `ROLLBACK TO
    // a` stay distinct in the tree. Without TO, `to` stays empty, which means a rollback of the
    // whole transaction.
    bool savepoint_keyword = false;
    std::optional<Ident> to;
    if (TRY(p.eat_contextual_keyword(KW_TO))) {
      savepoint_keyword = TRY(p.eat_contextual_keyword(KW_SAVEPOINT));
      to = TRY(parse_savepoint_name(p));
    }
    return transaction(p, start, TransactionStatement{TransactionStatement::Rollback{block, savepoint_keyword, to, {}}});
  }
  if (TRY(p.eat_contextual_keyword(KW_SAVEPOINT))) {
    Ident name = TRY(parse_savepoint_name(p));
    return transaction(p, start, TransactionStatement{TransactionStatement::Savepoint{name, {}}});
  }
  if (TRY(p.eat_contextual_keyword(KW_RELEASE))) {
    // A SAVEPOINT here is taken as the keyword before a name is tried, so a name must still follow
    // it.
    bool savepoint_keyword = TRY(p.eat_contextual_keyword(KW_SAVEPOINT));
    Ident name = TRY(parse_savepoint_name(p));
    return transaction(p, start, TransactionStatement{TransactionStatement::Release{savepoint_keyword, name, {}}});
  }
  if (TRY(p.eat_contextual_keyword(KW_SET))) {
    TRY_VOID(p.expect_contextual_keyword(KW_TRANSACTION));
    List<TransactionMode> modes = TRY(parse_transaction_modes(p));
    // The shared list parser accepts zero modes, as BEGIN and START need, so the demand for at
    // least one is made here.
    if (modes.size() == 0) return Fail(p.error_expected(expect::TRANSACTION_MODE_AFTER_SET_TRANSACTION));
    return transaction(p, start, TransactionStatement{TransactionStatement::SetCharacteristics{modes, {}}});
  }
  // None of the leading words matched, so nothing has been consumed and the error points at the
  // statement's first token.
  return Fail(p.error_expected(expect::TRANSACTION_CONTROL_STATEMENT));
}

}  // namespace

// The result keeps which of the two words was written; an empty result is not an error.
Result<std::optional<TransactionKeyword>> parse_optional_transaction_keyword(Parser& p) {
  if (TRY(p.eat_contextual_keyword(KW_WORK))) return TransactionKeyword::Work;
  if (TRY(p.eat_contextual_keyword(KW_TRANSACTION))) return TransactionKeyword::Transaction;
  return std::optional<TransactionKeyword>();
}

// Modes are kept in written order, with no check for repeats or contradictions: `READ ONLY READ
// WRITE` yields two entries.
Result<List<TransactionMode>> parse_transaction_modes(Parser& p) {
  ListBuilder<TransactionMode, 4> modes(p.arena());
  for (;;) {
    std::optional<TransactionMode> mode = TRY(parse_transaction_mode(p));
    if (!mode) break;
    modes.push(*mode);
    // Whether a comma was there is ignored because it is optional: `READ ONLY, DEFERRABLE` and
    // `READ ONLY DEFERRABLE` both give two modes. TRY still passes on a failure to read the token.
    TRY(p.eat_punct(PunctuationKind::Comma));
  }
  return modes.finish();
}

Result<Statement> parse_transaction_statement_full(Parser& p) { return parse_transaction_statement(p, true); }
Result<Statement> parse_transaction_statement_standard(Parser& p) { return parse_transaction_statement(p, false); }

}  // namespace korvel
