// CREATE SEQUENCE and ALTER SEQUENCE.
#pragma once
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/types.h"
#include "syntax/ast/ddl_columns.h"
#include "syntax/ast/statement_shared.h"

namespace korvel {

// Defines the nodes for creating and altering sequences. Both draw on IdentityOption, the option
// type of identity columns: CreateSequence lists it directly, while AlterSequence wraps it in
// Common beside options of its own.
struct CreateSequence {
  std::optional<TemporarySpelling> temporary;
  bool if_not_exists;
  ObjectName name;
  List<IdentityOption> options;
  Meta meta;
};
KORVEL_RECORD(CreateSequence, temporary, if_not_exists, name, options, meta)

struct AlterSequenceOption {
  // A search for, say, INCREMENT BY has to look inside this wrapper, as AlterSequenceOption has no
  // such alternative itself.
  struct Common { IdentityOption option; Meta meta; };
  // Null for RESTART without a value, which returns to the sequence's recorded start value.
  struct Restart { std::optional<Expr> value; Meta meta; };
  struct As { DataType data_type; Meta meta; };
  struct OwnedBy { std::optional<ObjectName> owner; Meta meta; };  // null: OWNED BY NONE
  struct SequenceName { ObjectName name; Meta meta; };
  std::variant<Common, Restart, As, OwnedBy, SequenceName> v;
};
KORVEL_RECORD(AlterSequenceOption::Common, option, meta)
KORVEL_RECORD(AlterSequenceOption::Restart, value, meta)
KORVEL_RECORD(AlterSequenceOption::As, data_type, meta)
KORVEL_RECORD(AlterSequenceOption::OwnedBy, owner, meta)
KORVEL_RECORD(AlterSequenceOption::SequenceName, name, meta)
KORVEL_VARIANTS(AlterSequenceOption, Common, Restart, As, OwnedBy, SequenceName)

struct AlterSequence {
  bool if_exists;
  ObjectName name;
  List<AlterSequenceOption> options;
  Meta meta;
};
KORVEL_RECORD(AlterSequence, if_exists, name, options, meta)

}  // namespace korvel
