// Session statements: SET of a parameter, SET TIME ZONE / ROLE / SESSION
// AUTHORIZATION / CONSTRAINTS / NAMES / CHARACTER SET / SESSION
// CHARACTERISTICS / RESOURCE GROUP, variable assignments, RESET, SHOW of one
// setting; and the payload of ALTER SYSTEM.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/arena.h"
#include "syntax/reflect.h"
#include "syntax/ast/core.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/small_types.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/transaction.h"

namespace korvel {

// Models statements that change or show settings as nested variants: SessionStatement picks the
// statement form, and each form carries a value type that admits just the shapes it needs.
// Keywords such as DEFAULT, ALL and NONE get alternatives of their own instead of being stored as
// names, so code that reads the tree tells them from ordinary values by the alternative held,
// without comparing text. Most value types are shared between forms, so a new alternative in one
// of them reaches each statement that uses it. AlterSystem reuses the same setting and value types
// for its own two actions.
enum class SetScope : uint8_t { Session, Local, Global };
KORVEL_UNIT_ENUM(SetScope, Session, Local, Global)

enum class ConstraintCheckTime : uint8_t { Deferred, Immediate };
KORVEL_UNIT_ENUM(ConstraintCheckTime, Deferred, Immediate)

enum class CharsetSpelling : uint8_t { CharacterSet, Charset };
KORVEL_UNIT_ENUM(CharsetSpelling, CharacterSet, Charset)

enum class VariableScope : uint8_t { Global, Session, Local, Persist, PersistOnly };
KORVEL_UNIT_ENUM(VariableScope, Global, Session, Local, Persist, PersistOnly)

enum class SetValueKeyword : uint8_t { On, All, Binary, Row, System };
KORVEL_UNIT_ENUM(SetValueKeyword, On, All, Binary, Row, System)

// The setting named by RESET, SHOW and ALTER SYSTEM RESET.
struct ConfigParameter {
  // A separate alternative keeps `RESET ALL` distinct from a reset of a setting whose name happens
  // to be "all".
  struct All {
    Meta meta;
  };
  struct Named {
    ObjectName name;
    Meta meta;
  };
  std::variant<All, Named> v;
};
KORVEL_RECORD(ConfigParameter::All, meta)
KORVEL_RECORD(ConfigParameter::Named, name, meta)
KORVEL_VARIANTS(ConfigParameter, All, Named)

struct SetParameterValue {
  struct Literal {
    // Qualified because the enclosing struct is also called Literal; the bare name would mean that
    // struct, which is still incomplete here.
    korvel::Literal literal;
    Meta meta;
  };
  struct Name {
    Ident name;
    Meta meta;
  };
  struct List {
    // The qualification reaches the list template past this struct's own name. The type can
    // contain itself because a list holds a pointer to its elements, so lists may nest to any
    // depth.
    korvel::List<SetParameterValue> values;
    Meta meta;
  };
  std::variant<Literal, Name, List> v;
};
KORVEL_RECORD(SetParameterValue::Literal, literal, meta)
KORVEL_RECORD(SetParameterValue::Name, name, meta)
KORVEL_RECORD(SetParameterValue::List, values, meta)
KORVEL_VARIANTS(SetParameterValue, Literal, Name, List)

struct SetValue {
  struct Default {
    Meta meta;
  };
  struct Values {
    // `SET search_path TO a, b` fits here as two entries. SetParameterValue::List is one level
    // further down, a list inside a single entry.
    List<SetParameterValue> values;
    Meta meta;
  };
  std::variant<Default, Values> v;
};
KORVEL_RECORD(SetValue::Default, meta)
KORVEL_RECORD(SetValue::Values, values, meta)
KORVEL_VARIANTS(SetValue, Default, Values)

// The value of SET TIME ZONE, SET ROLE and SET SESSION AUTHORIZATION.
struct SpecialSetValue {
  // The type does not tie an alternative to a statement: NONE belongs to SET ROLE and LOCAL to SET
  // TIME ZONE, yet any of them can be stored for all three. Whoever builds the tree has to keep
  // them matched.
  struct Default {
    Meta meta;
  };
  struct Local {
    Meta meta;
  };
  struct None {
    Meta meta;
  };
  struct Value {
    SetParameterValue value;
    Meta meta;
  };
  std::variant<Default, Local, None, Value> v;
};
KORVEL_RECORD(SpecialSetValue::Default, meta)
KORVEL_RECORD(SpecialSetValue::Local, meta)
KORVEL_RECORD(SpecialSetValue::None, meta)
KORVEL_RECORD(SpecialSetValue::Value, value, meta)
KORVEL_VARIANTS(SpecialSetValue, Default, Local, None, Value)

struct ConstraintsTarget {
  struct All {
    Meta meta;
  };
  struct Names {
    List<ObjectName> names;
    Meta meta;
  };
  std::variant<All, Names> v;
};
KORVEL_RECORD(ConstraintsTarget::All, meta)
KORVEL_RECORD(ConstraintsTarget::Names, names, meta)
KORVEL_VARIANTS(ConstraintsTarget, All, Names)

struct SetNamesValue {
  struct Default {
    Meta meta;
  };
  struct Charset {
    SetParameterValue charset;
    // Empty when no COLLATE was written. Default has no such field, and neither has
    // SetCharacterSetValue, whose statement takes no collation.
    std::optional<Ident> collation;
    Meta meta;
  };
  std::variant<Default, Charset> v;
};
KORVEL_RECORD(SetNamesValue::Default, meta)
KORVEL_RECORD(SetNamesValue::Charset, charset, collation, meta)
KORVEL_VARIANTS(SetNamesValue, Default, Charset)

struct SetCharacterSetValue {
  struct Default {
    Meta meta;
  };
  struct Charset {
    SetParameterValue charset;
    Meta meta;
  };
  std::variant<Default, Charset> v;
};
KORVEL_RECORD(SetCharacterSetValue::Default, meta)
KORVEL_RECORD(SetCharacterSetValue::Charset, charset, meta)
KORVEL_VARIANTS(SetCharacterSetValue, Default, Charset)

// How the scope of a system variable was written; no meta anywhere.
struct VariableScopeSyntax {
  // The four forms are `x`, `GLOBAL x`, `@@x` and `@@GLOBAL.x`. The second and fourth name the
  // same scope in different alternatives, so code that wants the effective scope has to look in
  // both Keyword and AtAtScoped.
  struct Implicit {};
  struct Keyword {
    VariableScope value;
  };
  struct AtAt {};
  struct AtAtScoped {
    VariableScope value;
  };
  std::variant<Implicit, Keyword, AtAt, AtAtScoped> v;
};
KORVEL_UNIT(VariableScopeSyntax::Implicit)
KORVEL_NEWTYPE(VariableScopeSyntax::Keyword, value)
KORVEL_UNIT(VariableScopeSyntax::AtAt)
KORVEL_NEWTYPE(VariableScopeSyntax::AtAtScoped, value)
KORVEL_VARIANTS(VariableScopeSyntax, Implicit, Keyword, AtAt, AtAtScoped)

struct SetVariableValue {
  struct Default {
    Meta meta;
  };
  // Holds bare words that are not expressions: `SET x = ON` is a Keyword, `SET x = 1` an Expr. OFF
  // is not among the keywords, so it can only be held as an expression.
  struct Keyword {
    SetValueKeyword keyword;
    Meta meta;
  };
  struct Expr {
    korvel::Expr expr;
    Meta meta;
  };
  std::variant<Default, Keyword, Expr> v;
};
KORVEL_RECORD(SetVariableValue::Default, meta)
KORVEL_RECORD(SetVariableValue::Keyword, keyword, meta)
KORVEL_RECORD(SetVariableValue::Expr, expr, meta)
KORVEL_VARIANTS(SetVariableValue, Default, Keyword, Expr)

struct SetVariableAssignment {
  struct SystemVariable {
    VariableScopeSyntax scope;
    ObjectName name;
    // Records which sign was written, `=` or `:=`. The KORVEL_SPELLING line below refers to this
    // member by a string, so renaming it means changing that string too.
    AssignmentSpelling assignment;
    SetVariableValue value;
    Meta meta;
  };
  struct UserVariable {
    Ident name;
    AssignmentSpelling assignment;
    // A plain expression, not a SetVariableValue: a user variable has no DEFAULT or keyword form.
    Expr value;
    Meta meta;
  };
  std::variant<SystemVariable, UserVariable> v;
};
KORVEL_RECORD(SetVariableAssignment::SystemVariable, scope, name, assignment, value, meta)
KORVEL_SPELLING(SetVariableAssignment::SystemVariable, "assignment")
KORVEL_RECORD(SetVariableAssignment::UserVariable, name, assignment, value, meta)
KORVEL_SPELLING(SetVariableAssignment::UserVariable, "assignment")
KORVEL_VARIANTS(SetVariableAssignment, SystemVariable, UserVariable)

struct SessionStatement {
  struct Set {
    // Empty means that no scope word was written, which is kept apart from an explicit SESSION
    // even where both have the same effect.
    std::optional<SetScope> scope;
    ObjectName name;
    AssignmentSpelling assignment;
    SetValue value;
    Meta meta;
  };
  struct SetTimeZone {
    std::optional<SetScope> scope;
    SpecialSetValue value;
    Meta meta;
  };
  struct SetRole {
    std::optional<SetScope> scope;
    SpecialSetValue role;
    Meta meta;
  };
  struct SetSessionAuthorization {
    std::optional<SetScope> scope;
    SpecialSetValue user;
    Meta meta;
  };
  struct SetConstraints {
    ConstraintsTarget constraints;
    ConstraintCheckTime check_time;
    Meta meta;
  };
  struct SetNames {
    SetNamesValue value;
    Meta meta;
  };
  struct SetSessionCharacteristics {
    List<TransactionMode> modes;
    Meta meta;
  };
  struct Reset {
    std::optional<SetScope> scope;
    ConfigParameter target;
    Meta meta;
  };
  struct Show {
    ConfigParameter target;
    bool verbose;
    Meta meta;
  };
  struct SetVariables {
    // One statement can mix both kinds: `SET @a = 1, GLOBAL b = 2` gives a UserVariable and then a
    // SystemVariable, each with its own scope and sign.
    List<SetVariableAssignment> assignments;
    Meta meta;
  };
  struct SetCharacterSet {
    CharsetSpelling keyword;
    SetCharacterSetValue value;
    Meta meta;
  };
  struct SetResourceGroup {
    Ident name;
    // Absent when no thread list was written; MySQL then applies the group to the current thread.
    OptList<Literal> thread_ids;
    Meta meta;
  };
  // KORVEL_VARIANTS below repeats these names in the same order, so a new form goes into both
  // lists at the same place. Set comes first, which makes it the alternative a default-constructed
  // variant holds.
  std::variant<Set, SetTimeZone, SetRole, SetSessionAuthorization, SetConstraints, SetNames,
               SetSessionCharacteristics, Reset, Show, SetVariables, SetCharacterSet, SetResourceGroup>
      v;
};
KORVEL_RECORD(SessionStatement::Set, scope, name, assignment, value, meta)
KORVEL_SPELLING(SessionStatement::Set, "assignment")
KORVEL_RECORD(SessionStatement::SetTimeZone, scope, value, meta)
KORVEL_RECORD(SessionStatement::SetRole, scope, role, meta)
KORVEL_RECORD(SessionStatement::SetSessionAuthorization, scope, user, meta)
KORVEL_RECORD(SessionStatement::SetConstraints, constraints, check_time, meta)
KORVEL_RECORD(SessionStatement::SetNames, value, meta)
KORVEL_RECORD(SessionStatement::SetSessionCharacteristics, modes, meta)
KORVEL_RECORD(SessionStatement::Reset, scope, target, meta)
KORVEL_RECORD(SessionStatement::Show, target, verbose, meta)
KORVEL_RECORD(SessionStatement::SetVariables, assignments, meta)
KORVEL_RECORD(SessionStatement::SetCharacterSet, keyword, value, meta)
KORVEL_RECORD(SessionStatement::SetResourceGroup, name, thread_ids, meta)
KORVEL_VARIANTS(SessionStatement, Set, SetTimeZone, SetRole, SetSessionAuthorization, SetConstraints, SetNames,
                SetSessionCharacteristics, Reset, Show, SetVariables, SetCharacterSet, SetResourceGroup)

struct AlterSystemAction {
  // Like SessionStatement::Set but without a scope, since ALTER SYSTEM changes the server's
  // configuration and not one session.
  struct Set {
    ObjectName name;
    AssignmentSpelling assignment;
    SetValue value;
    Meta meta;
  };
  struct Reset {
    ConfigParameter target;
    Meta meta;
  };
  std::variant<Set, Reset> v;
};
KORVEL_RECORD(AlterSystemAction::Set, name, assignment, value, meta)
KORVEL_SPELLING(AlterSystemAction::Set, "assignment")
KORVEL_RECORD(AlterSystemAction::Reset, target, meta)
KORVEL_VARIANTS(AlterSystemAction, Set, Reset)

struct AlterSystem {
  AlterSystemAction action;
  Meta meta;
};
KORVEL_RECORD(AlterSystem, action, meta)

}  // namespace korvel
