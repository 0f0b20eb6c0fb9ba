// The units of a walk over the tree's types themselves (schema_dump, the
// writer's schema table, the walk audit, the round-trip generator), which
// costs more per type than the generic algorithms: one for the statement
// variants, one for queries, one for expressions and data types, one for
// calls and the SQL/JSON and XML functions, one for column and constraint
// definitions, and the statement groups (ast/statement_groups.h) with
// the DDL objects and the routines in two each and the utility statements in
// six. Each unit is a list KORVEL_TYPE_UNIT_<NAME>, X(arg, Type), named in
// KORVEL_TYPE_UNITS; a walk's unit of each is written at configure time
// (cmake/generated_units.cmake reads the lists below), so a unit added here
// needs no file of its own. Such a unit names its own types and the roots it
// meets itself and includes no lists: a statement added to one unit's list
// compiles again only the units whose headers it touches.
#pragma once

#include "syntax/ast/statement_groups.h"
#include "syntax/ast/type_unit_root.h"

#define KORVEL_TYPE_UNIT_STATEMENT(X, a) X(a, Statement)
#define KORVEL_TYPE_UNIT_QUERY(X, a) X(a, Query) X(a, SetExpr) KORVEL_STATEMENT_GROUP_QUERY(X, a)
#define KORVEL_TYPE_UNIT_EXPR(X, a) X(a, Expr) X(a, DataType)
#define KORVEL_TYPE_UNIT_CALL(X, a)                                                                          \
  X(a, FunctionCall) X(a, JsonArrayExpr) X(a, JsonAggregateExpr) X(a, JsonFuncExpr) X(a, JsonObjectExpr)     \
  X(a, JsonConstructorExpr) X(a, IsJsonExpr) X(a, XmlFunc) X(a, StringFunc)
#define KORVEL_TYPE_UNIT_COLUMNS(X, a) X(a, ColumnDef) X(a, ColumnOption) X(a, TableConstraintDef) X(a, TableConstraint)
#define KORVEL_TYPE_UNIT_DDL_TABLE(X, a) KORVEL_STATEMENT_GROUP_DDL_TABLE(X, a)
#define KORVEL_TYPE_UNIT_DDL_OBJECTS(X, a) KORVEL_DDL_OBJECTS_SCHEMA(X, a)
#define KORVEL_TYPE_UNIT_DDL_STORAGE(X, a) KORVEL_DDL_OBJECTS_STORAGE(X, a)
#define KORVEL_TYPE_UNIT_DML(X, a) KORVEL_STATEMENT_GROUP_DML(X, a)
#define KORVEL_TYPE_UNIT_ROUTINE(X, a) KORVEL_ROUTINE_DEFINITIONS(X, a)
#define KORVEL_TYPE_UNIT_PROCEDURAL(X, a) KORVEL_ROUTINE_PROCEDURAL(X, a)
#define KORVEL_TYPE_UNIT_ACCESS(X, a) KORVEL_STATEMENT_GROUP_ACCESS(X, a)
#define KORVEL_TYPE_UNIT_UTILITY_GENERAL(X, a) KORVEL_UTILITY_GENERAL(X, a)
#define KORVEL_TYPE_UNIT_UTILITY_SHOW(X, a) KORVEL_UTILITY_SHOW(X, a)
#define KORVEL_TYPE_UNIT_UTILITY_ADMIN(X, a) KORVEL_UTILITY_ADMIN(X, a)
#define KORVEL_TYPE_UNIT_UTILITY_DATA(X, a) KORVEL_UTILITY_DATA(X, a)
#define KORVEL_TYPE_UNIT_UTILITY_PREPARED(X, a) KORVEL_UTILITY_PREPARED(X, a)
#define KORVEL_TYPE_UNIT_UTILITY_MAINTENANCE(X, a) KORVEL_UTILITY_MAINTENANCE(X, a)

// The units of the statement groups besides the query group's (which
// the query unit holds).
#define KORVEL_TYPE_UNITS_OF_STATEMENTS(X, a)                                                                \
  KORVEL_TYPE_UNIT_DDL_TABLE(X, a) KORVEL_TYPE_UNIT_DDL_OBJECTS(X, a) KORVEL_TYPE_UNIT_DDL_STORAGE(X, a)     \
  KORVEL_TYPE_UNIT_DML(X, a) KORVEL_TYPE_UNIT_ROUTINE(X, a) KORVEL_TYPE_UNIT_PROCEDURAL(X, a)                \
  KORVEL_TYPE_UNIT_ACCESS(X, a) KORVEL_TYPE_UNIT_UTILITY_GENERAL(X, a) KORVEL_TYPE_UNIT_UTILITY_SHOW(X, a)    \
  KORVEL_TYPE_UNIT_UTILITY_ADMIN(X, a) KORVEL_TYPE_UNIT_UTILITY_DATA(X, a)                                   \
  KORVEL_TYPE_UNIT_UTILITY_PREPARED(X, a) KORVEL_TYPE_UNIT_UTILITY_MAINTENANCE(X, a)
// The units whose types the tree walks take as roots too (walk/walker.h);
// the types of the others are walked inline by their holders.
#define KORVEL_TYPE_UNITS_WALKED(X, a)                                                     \
  KORVEL_TYPE_UNIT_STATEMENT(X, a) KORVEL_TYPE_UNIT_QUERY(X, a) KORVEL_TYPE_UNIT_EXPR(X, a) \
  KORVEL_TYPE_UNITS_OF_STATEMENTS(X, a)
#define KORVEL_TYPE_UNITS(X, a) \
  KORVEL_TYPE_UNITS_WALKED(X, a) KORVEL_TYPE_UNIT_CALL(X, a) KORVEL_TYPE_UNIT_COLUMNS(X, a)

namespace korvel {
struct Statement;
struct Query;
struct SetExpr;
struct Expr;
struct DataType;
#define KORVEL_TYPE_UNIT_DECLARE_(a, T) struct T;
KORVEL_TYPE_UNIT_CALL(KORVEL_TYPE_UNIT_DECLARE_, _) KORVEL_TYPE_UNIT_COLUMNS(KORVEL_TYPE_UNIT_DECLARE_, _)
#undef KORVEL_TYPE_UNIT_DECLARE_

// every unit's roots (a unit written for one list marks those it meets
// itself, type_unit_root.h)
KORVEL_TYPE_UNITS(KORVEL_TYPE_UNIT_ROOT, _)
}  // namespace korvel
