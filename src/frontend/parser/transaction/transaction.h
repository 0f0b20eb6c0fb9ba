// Transaction control (BEGIN / START TRANSACTION, COMMIT, ROLLBACK,
// SAVEPOINT, RELEASE, SET TRANSACTION), the transaction-mode list they share
// with SET SESSION CHARACTERISTICS, and the XA statements.
//
// `_full` reads the behaviour words after BEGIN (DEFERRED, IMMEDIATE,
// EXCLUSIVE; lenient and sqlite); `_standard` is the same grammar without them.
#pragma once
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/transaction.h"

namespace korvel {

Result<Statement> parse_transaction_statement_full(Parser& p);
Result<Statement> parse_transaction_statement_standard(Parser& p);
// WORK or TRANSACTION, consumed when present.
Result<std::optional<TransactionKeyword>> parse_optional_transaction_keyword(Parser& p);
// Zero or more modes, separated by commas or by nothing; stops (consuming
// nothing) at a token that begins no mode.
Result<List<TransactionMode>> parse_transaction_modes(Parser& p);

// XA START | BEGIN | END | PREPARE | COMMIT | ROLLBACK | RECOVER (lenient, mysql).
Result<Statement> parse_xa_statement(Parser& p);

}  // namespace korvel
