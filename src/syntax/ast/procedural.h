// Statements of stored-program bodies: condition values, IF / CASE branches,
// LEAVE, ITERATE, RETURN, SIGNAL / RESIGNAL, cursor statements and GET
// DIAGNOSTICS; and the control-flow blocks IF, CASE, LOOP, WHILE,
// REPEAT and BEGIN ... END with their declarations and condition handlers.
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
#include "syntax/ast/types.h"
#include "syntax/ast/items.h"
#include "syntax/ast/query.h"

namespace korvel {

// Models stored-program bodies as plain records that nest through Statement: branches, loops and
// blocks hold lists of statements, and a handler boxes a single one. Statement is only declared
// here because the nesting runs both ways, control flow containing statements and being statements
// itself. CompoundStatement ties the parts together, with its declarations in one list and its
// executable statements in another. SIGNAL and DECLARE ... CONDITION share ConditionValue, while
// handlers use the wider HandlerCondition. Optional words and labels are kept as written, so
// equivalent sources can yield different trees.
struct Statement;
struct Query;

// A condition as SIGNAL, RESIGNAL and DECLARE ... CONDITION FOR name it.
struct ConditionValue {
  struct SqlState {
    // True for `SQLSTATE VALUE '45000'`, false for `SQLSTATE '45000'`. The meaning is the same;
    // the flag keeps the spelling.
    bool value_keyword;
    Literal sqlstate;
    Meta meta;
  };
  struct ErrorCode {
    Literal code;
    Meta meta;
  };
  struct ConditionName {
    Ident name;
    Meta meta;
  };
  std::variant<SqlState, ErrorCode, ConditionName> v;
};
KORVEL_RECORD(ConditionValue::SqlState, value_keyword, sqlstate, meta)
KORVEL_RECORD(ConditionValue::ErrorCode, code, meta)
KORVEL_RECORD(ConditionValue::ConditionName, name, meta)
KORVEL_VARIANTS(ConditionValue, SqlState, ErrorCode, ConditionName)

// One IF / ELSEIF ... THEN branch, or one WHEN ... THEN branch of CASE.
struct ConditionalBranch {
  // What this holds depends on the owner: a condition in IF and in a CASE without operand, but a
  // value to compare with the operand when CaseStatement::operand is set.
  Expr guard;
  List<Statement> body;
  Meta meta;
};
KORVEL_RECORD(ConditionalBranch, guard, body, meta)

struct LeaveStatement {
  Ident label;
  Meta meta;
};
KORVEL_RECORD(LeaveStatement, label, meta)

struct IterateStatement {
  Ident label;
  Meta meta;
};
KORVEL_RECORD(IterateStatement, label, meta)

struct ReturnStatement {
  // Required, so a RETURN without a value has no representation in this record.
  Expr value;
  Meta meta;
};
KORVEL_RECORD(ReturnStatement, value, meta)

enum class SignalItemName : uint8_t {
  // The items a SIGNAL or RESIGNAL may set. ReturnedSqlstate is left out because it can be read
  // but not assigned: the state comes from the condition itself.
  ClassOrigin, SubclassOrigin, ConstraintCatalog, ConstraintSchema, ConstraintName, CatalogName, SchemaName, TableName,
  ColumnName, CursorName, MessageText, MysqlErrno
};
KORVEL_UNIT_ENUM(SignalItemName, ClassOrigin, SubclassOrigin, ConstraintCatalog, ConstraintSchema, ConstraintName,
                 CatalogName, SchemaName, TableName, ColumnName, CursorName, MessageText, MysqlErrno)

enum class ConditionInfoItemName : uint8_t {
  // Repeats the twelve names of SignalItemName in the same order and appends ReturnedSqlstate. A
  // separate type keeps that read-only item out of SignalItem.
  ClassOrigin, SubclassOrigin, ConstraintCatalog, ConstraintSchema, ConstraintName, CatalogName, SchemaName, TableName,
  ColumnName, CursorName, MessageText, MysqlErrno, ReturnedSqlstate
};
KORVEL_UNIT_ENUM(ConditionInfoItemName, ClassOrigin, SubclassOrigin, ConstraintCatalog, ConstraintSchema,
                 ConstraintName, CatalogName, SchemaName, TableName, ColumnName, CursorName, MessageText, MysqlErrno,
                 ReturnedSqlstate)

enum class StatementInfoItemName : uint8_t { Number, RowCount };
KORVEL_UNIT_ENUM(StatementInfoItemName, Number, RowCount)

enum class DiagnosticsArea : uint8_t { Implicit, Current, Stacked };
// Implicit means that neither CURRENT nor STACKED was written; it is kept apart from Current so
// that the short form can be reproduced.
KORVEL_UNIT_ENUM(DiagnosticsArea, Implicit, Current, Stacked)

struct SignalItem {
  SignalItemName name;
  Expr value;
  Meta meta;
};
KORVEL_RECORD(SignalItem, name, value, meta)

// The payload of both SIGNAL and RESIGNAL; only the statement key differs.
struct SignalStatement {
  // Empty for a bare RESIGNAL, which passes on the condition being handled without naming one.
  std::optional<ConditionValue> condition;
  List<SignalItem> set_items;
  Meta meta;
};
KORVEL_RECORD(SignalStatement, condition, set_items, meta)

struct OpenCursorStatement {
  Ident cursor;
  Meta meta;
};
KORVEL_RECORD(OpenCursorStatement, cursor, meta)

struct CloseCursorStatement {
  Ident cursor;
  Meta meta;
};
KORVEL_RECORD(CloseCursorStatement, cursor, meta)

struct FetchCursorStatement {
  // Both words are optional noise. `FETCH NEXT FROM c INTO a, b` sets both flags, `FETCH FROM c
  // INTO a` sets from_keyword alone, and `FETCH c INTO a` sets neither.
  bool next_keyword;
  bool from_keyword;
  Ident cursor;
  // Matched to the cursor's columns by position, so the order must be kept.
  List<Ident> targets;
  Meta meta;
};
KORVEL_RECORD(FetchCursorStatement, next_keyword, from_keyword, cursor, targets, meta)

struct StatementInfoItem {
  // The variable that receives the value, written on the left: `@n = ROW_COUNT` gives target = @n,
  // name = RowCount.
  Expr target;
  StatementInfoItemName name;
  Meta meta;
};
KORVEL_RECORD(StatementInfoItem, target, name, meta)

struct ConditionInfoItem {
  Expr target;
  ConditionInfoItemName name;
  Meta meta;
};
KORVEL_RECORD(ConditionInfoItem, target, name, meta)

struct DiagnosticsInfo {
  // Within DiagnosticsInfo this name hides korvel::Statement; it stands for the form that asks
  // about the statement as a whole, not for a syntax tree statement.
  struct Statement {
    List<StatementInfoItem> items;
    Meta meta;
  };
  struct Condition {
    // Selects which condition to read, as in `CONDITION 1 @m = MESSAGE_TEXT`. It is an expression
    // because a variable may stand in place of the number.
    Expr number;
    List<ConditionInfoItem> items;
    Meta meta;
  };
  std::variant<Statement, Condition> v;
};
KORVEL_RECORD(DiagnosticsInfo::Statement, items, meta)
KORVEL_RECORD(DiagnosticsInfo::Condition, number, items, meta)
KORVEL_VARIANTS(DiagnosticsInfo, Statement, Condition)

struct GetDiagnosticsStatement {
  DiagnosticsArea area;
  DiagnosticsInfo info;
  Meta meta;
};
KORVEL_RECORD(GetDiagnosticsStatement, area, info, meta)

// ---- control-flow blocks ----

struct IfStatement {
  // The first entry is the IF branch and later ones are ELSEIF, tested in order. ELSE has no guard
  // and so lives in else_body.
  List<ConditionalBranch> branches;
  // Null when there is no ELSE, which is distinct from an ELSE holding an empty list.
  OptList<Statement> else_body;
  Meta meta;
};
KORVEL_RECORD(IfStatement, branches, else_body, meta)

struct CaseStatement {
  // Set for `CASE x WHEN 1 THEN ...`, empty for `CASE WHEN x = 1 THEN ...`. Code that evaluates or
  // rewrites a branch guard has to look here first.
  std::optional<Expr> operand;
  List<ConditionalBranch> when_branches;
  OptList<Statement> else_body;
  Meta meta;
};
KORVEL_RECORD(CaseStatement, operand, when_branches, else_body, meta)

struct LoopStatement {
  std::optional<Ident> label;
  List<Statement> body;
  // Recorded separately from label because repeating it is optional: `l: LOOP ... END LOOP` has
  // label = l and no end_label.
  std::optional<Ident> end_label;
  Meta meta;
};
KORVEL_RECORD(LoopStatement, label, body, end_label, meta)

// WHILE writes its condition before the body, REPEAT after it, as in the source.
struct WhileStatement {
  std::optional<Ident> label;
  Expr condition;
  List<Statement> body;
  std::optional<Ident> end_label;
  Meta meta;
};
KORVEL_RECORD(WhileStatement, label, condition, body, end_label, meta)

struct RepeatStatement {
  std::optional<Ident> label;
  List<Statement> body;
  // The UNTIL condition, which ends the loop when true, whereas WhileStatement::condition keeps
  // its loop going when true. Converting one into the other needs a negation as well as a move.
  Expr condition;
  std::optional<Ident> end_label;
  Meta meta;
};
KORVEL_RECORD(RepeatStatement, label, body, condition, end_label, meta)

enum class HandlerAction : uint8_t { Continue, Exit, Undo };
KORVEL_UNIT_ENUM(HandlerAction, Continue, Exit, Undo)

struct HandlerCondition {
  // The first three alternatives have the shapes of ConditionValue's but are distinct types, so
  // code for one does not accept the other.
  struct SqlState {
    bool value_keyword;
    Literal sqlstate;
    Meta meta;
  };
  struct ErrorCode {
    Literal code;
    Meta meta;
  };
  struct ConditionName {
    Ident name;
    Meta meta;
  };
  // This and the next two name whole classes of conditions, so the alternative itself is the
  // information and Meta is the only member.
  struct SqlWarning {
    Meta meta;
  };
  struct NotFound {
    Meta meta;
  };
  struct SqlException {
    Meta meta;
  };
  std::variant<SqlState, ErrorCode, ConditionName, SqlWarning, NotFound, SqlException> v;
};
KORVEL_RECORD(HandlerCondition::SqlState, value_keyword, sqlstate, meta)
KORVEL_RECORD(HandlerCondition::ErrorCode, code, meta)
KORVEL_RECORD(HandlerCondition::ConditionName, name, meta)
KORVEL_RECORD(HandlerCondition::SqlWarning, meta)
KORVEL_RECORD(HandlerCondition::NotFound, meta)
KORVEL_RECORD(HandlerCondition::SqlException, meta)
KORVEL_VARIANTS(HandlerCondition, SqlState, ErrorCode, ConditionName, SqlWarning, NotFound, SqlException)

struct Declaration {
  struct Variable {
    List<Ident> names;
    // One type and one default serve all the names: `DECLARE a, b INT DEFAULT 0` is a single
    // Variable with two names.
    DataType data_type;
    std::optional<Expr> default_;
    Meta meta;
  };
  struct Condition {
    Ident name;
    ConditionValue value;
    Meta meta;
  };
  struct Cursor {
    Ident name;
    Box<korvel::Query> query;
    Meta meta;
  };
  struct Handler {
    HandlerAction action;
    // One handler may cover several conditions: `DECLARE EXIT HANDLER FOR NOT FOUND, SQLWARNING
    // ...` gives two entries and one body.
    List<HandlerCondition> conditions;
    // A single statement; several need a BEGIN ... END block, itself a statement. The qualified
    // name refers to the syntax tree's Statement, boxed because that type is incomplete here.
    Box<korvel::Statement> body;
    Meta meta;
  };
  std::variant<Variable, Condition, Cursor, Handler> v;
};
KORVEL_RECORD(Declaration::Variable, names, data_type, default_, meta)
KORVEL_RECORD(Declaration::Condition, name, value, meta)
KORVEL_RECORD(Declaration::Cursor, name, query, meta)
KORVEL_RECORD(Declaration::Handler, action, conditions, body, meta)
KORVEL_VARIANTS(Declaration, Variable, Condition, Cursor, Handler)

struct CompoundStatement {
  std::optional<Ident> label;
  // Held apart from body, so the tree cannot express a declaration placed after a statement.
  // Relative order among variables, conditions, cursors and handlers survives in this one list.
  List<Declaration> declarations;
  List<Statement> body;
  std::optional<Ident> end_label;
  Meta meta;
};
KORVEL_RECORD(CompoundStatement, label, declarations, body, end_label, meta)

}  // namespace korvel
