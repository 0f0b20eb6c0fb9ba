// Transaction control (BEGIN / START TRANSACTION, COMMIT, ROLLBACK, SAVEPOINT,
// RELEASE, SET TRANSACTION), the transaction modes, and the XA statements.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/arena.h"
#include "syntax/reflect.h"
#include "syntax/ast/core.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/small_types.h"

namespace korvel {

// Models transaction control as two variant wrappers, TransactionStatement and XaStatement, whose
// alternatives are the single statements. The transaction modes form a third wrapper,
// TransactionMode, shared by BEGIN and SET TRANSACTION through a List. Optional keywords are kept
// as optionals or bools next to the operands, so that a statement can be told apart from an
// equivalent one written with other words. Each alternative has its own meta, while the wrappers
// hold nothing but v.
enum class BeginSpelling : uint8_t { Begin, Start };
KORVEL_UNIT_ENUM(BeginSpelling, Begin, Start)

enum class TransactionBehavior : uint8_t { Deferred, Immediate, Exclusive };
KORVEL_UNIT_ENUM(TransactionBehavior, Deferred, Immediate, Exclusive)

// WORK or TRANSACTION after the verb.
enum class TransactionKeyword : uint8_t { Transaction, Work };
KORVEL_UNIT_ENUM(TransactionKeyword, Transaction, Work)

enum class IsolationLevel : uint8_t { ReadUncommitted, ReadCommitted, RepeatableRead, Serializable };
KORVEL_UNIT_ENUM(IsolationLevel, ReadUncommitted, ReadCommitted, RepeatableRead, Serializable)

enum class TransactionAccessMode : uint8_t { ReadOnly, ReadWrite };
KORVEL_UNIT_ENUM(TransactionAccessMode, ReadOnly, ReadWrite)

struct TransactionMode {
  struct IsolationLevel {
    // Inside TransactionMode the nested struct IsolationLevel hides the enum of the same name, so
    // the korvel:: qualifier is needed to reach the enum.
    korvel::IsolationLevel level;
    Meta meta;
  };
  struct AccessMode {
    TransactionAccessMode access;
    Meta meta;
  };
  struct Deferrable {
    // False stands for a written NOT DEFERRABLE; when neither form is written, the list simply has
    // no such element.
    bool deferrable;
    Meta meta;
  };
  std::variant<IsolationLevel, AccessMode, Deferrable> v;
};
KORVEL_RECORD(TransactionMode::IsolationLevel, level, meta)
KORVEL_RECORD(TransactionMode::AccessMode, access, meta)
KORVEL_RECORD(TransactionMode::Deferrable, deferrable, meta)
KORVEL_VARIANTS(TransactionMode, IsolationLevel, AccessMode, Deferrable)

struct TransactionStatement {
  struct Begin {
    BeginSpelling syntax;
    // Not to be confused with modes below: this is the single locking word before TRANSACTION.
    // BEGIN IMMEDIATE TRANSACTION gives syntax Begin, mode Immediate, block Transaction and an
    // empty modes list.
    std::optional<TransactionBehavior> mode;
    std::optional<TransactionKeyword> block;
    List<TransactionMode> modes;
    Meta meta;
  };
  struct Commit {
    std::optional<TransactionKeyword> block;
    Meta meta;
  };
  struct Rollback {
    std::optional<TransactionKeyword> block;
    // Records whether the optional word SAVEPOINT was written, so it has a meaning only when
    // to_savepoint is set: ROLLBACK TO SAVEPOINT sp gives true, ROLLBACK TO sp gives false.
    bool savepoint_keyword;
    // Empty for a rollback of the whole transaction; with a name, the work after that savepoint is
    // undone and the transaction stays open.
    std::optional<Ident> to_savepoint;
    Meta meta;
  };
  struct Savepoint {
    Ident name;
    Meta meta;
  };
  struct Release {
    bool savepoint_keyword;
    Ident savepoint;
    Meta meta;
  };
  struct SetCharacteristics {
    List<TransactionMode> modes;
    Meta meta;
  };
  std::variant<Begin, Commit, Rollback, Savepoint, Release, SetCharacteristics> v;
};
// The KORVEL_SPELLING line names the fields that only record wording. The locking mode is left out
// of it because it changes what the statement does.
KORVEL_RECORD(TransactionStatement::Begin, syntax, mode, block, modes, meta)
KORVEL_SPELLING(TransactionStatement::Begin, "syntax", "block")
KORVEL_RECORD(TransactionStatement::Commit, block, meta)
KORVEL_SPELLING(TransactionStatement::Commit, "block")
KORVEL_RECORD(TransactionStatement::Rollback, block, savepoint_keyword, to_savepoint, meta)
KORVEL_SPELLING(TransactionStatement::Rollback, "block", "savepoint_keyword")
KORVEL_RECORD(TransactionStatement::Savepoint, name, meta)
KORVEL_RECORD(TransactionStatement::Release, savepoint_keyword, savepoint, meta)
KORVEL_SPELLING(TransactionStatement::Release, "savepoint_keyword")
KORVEL_RECORD(TransactionStatement::SetCharacteristics, modes, meta)
KORVEL_VARIANTS(TransactionStatement, Begin, Commit, Rollback, Savepoint, Release, SetCharacteristics)

enum class XaStartSpelling : uint8_t { Start, Begin };
KORVEL_UNIT_ENUM(XaStartSpelling, Start, Begin)

enum class XaStartOption : uint8_t { Join, Resume };
KORVEL_UNIT_ENUM(XaStartOption, Join, Resume)

enum class XaEndOption : uint8_t { Suspend, SuspendForMigrate };
KORVEL_UNIT_ENUM(XaEndOption, Suspend, SuspendForMigrate)

// An XA transaction identifier: gtrid [, bqual [, format_id]].
struct Xid {
  Literal gtrid;
  // The grammar allows format_id only after bqual, but two separate optionals do not enforce that,
  // so code that builds an Xid has to keep to it.
  std::optional<Literal> bqual;
  std::optional<Literal> format_id;
  Meta meta;
};
KORVEL_RECORD(Xid, gtrid, bqual, format_id, meta)

struct XaStatement {
  struct Start {
    XaStartSpelling keyword;
    Xid xid;
    // Empty for a plain XA START; JOIN or RESUME attaches to a branch that already exists.
    std::optional<XaStartOption> association;
    Meta meta;
  };
  struct End {
    Xid xid;
    std::optional<XaEndOption> suspend;
    Meta meta;
  };
  struct Prepare {
    Xid xid;
    Meta meta;
  };
  struct Commit {
    Xid xid;
    // True for ONE PHASE, which commits the branch without a preceding XA PREPARE.
    bool one_phase;
    Meta meta;
  };
  struct Rollback {
    Xid xid;
    Meta meta;
  };
  struct Recover {
    // True when CONVERT XID was written, which affects how the recovered identifiers are shown and
    // not which are listed.
    bool convert_xid;
    Meta meta;
  };
  std::variant<Start, End, Prepare, Commit, Rollback, Recover> v;
};
KORVEL_RECORD(XaStatement::Start, keyword, xid, association, meta)
KORVEL_RECORD(XaStatement::End, xid, suspend, meta)
KORVEL_RECORD(XaStatement::Prepare, xid, meta)
KORVEL_RECORD(XaStatement::Commit, xid, one_phase, meta)
KORVEL_RECORD(XaStatement::Rollback, xid, meta)
KORVEL_RECORD(XaStatement::Recover, convert_xid, meta)
KORVEL_VARIANTS(XaStatement, Start, End, Prepare, Commit, Rollback, Recover)

}  // namespace korvel
