// Prepared statements, CALL, DO and USE.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/types.h"
#include "syntax/ast/routine.h"

namespace korvel {

// Keeps two dialect families of prepared statements in separate nodes. One family prepares a
// parsed statement and executes it with expressions; the other prepares from text or a variable
// and executes with named variables. DO is split the same way, into a code block and an expression
// list.
struct Statement;
struct SelectItem;

// PREPARE name [(types)] AS statement
struct PrepareStatement {
  Ident name;
  List<DataType> parameter_types;
  // The prepared statement is itself a full tree. It is boxed because Statement is only declared
  // here.
  Box<Statement> statement;
  Meta meta;
};
KORVEL_RECORD(PrepareStatement, name, parameter_types, statement, meta)

// EXECUTE name [(args)]; also the AS EXECUTE body of CREATE TABLE.
struct ExecuteStatement {
  Ident name;
  List<Expr> args;
  Meta meta;
};
KORVEL_RECORD(ExecuteStatement, name, args, meta)

struct PrepareSource {
  // The source is unparsed text, so unlike PrepareStatement there is no nested tree to walk.
  struct Text { Literal source; Meta meta; };
  struct Variable { Ident name; Meta meta; };
  std::variant<Text, Variable> v;
};
KORVEL_RECORD(PrepareSource::Text, source, meta)
KORVEL_RECORD(PrepareSource::Variable, name, meta)
KORVEL_VARIANTS(PrepareSource, Text, Variable)

struct PrepareFromStatement {
  Ident name;
  PrepareSource source;
  Meta meta;
};
KORVEL_RECORD(PrepareFromStatement, name, source, meta)

struct ExecuteUsingStatement {
  Ident name;
  // Identifiers only, where ExecuteStatement accepts any Expr. The trailing underscore avoids the
  // C++ keyword.
  List<Ident> using_;
  Meta meta;
};
KORVEL_RECORD(ExecuteUsingStatement, name, using_, meta)

enum class DeallocateKeyword : uint8_t { Deallocate, Drop };
KORVEL_UNIT_ENUM(DeallocateKeyword, Deallocate, Drop)

struct DeallocateStatement {
  DeallocateKeyword keyword;
  // Tells DEALLOCATE PREPARE name from DEALLOCATE name.
  bool prepare_keyword;
  Ident name;
  Meta meta;
};
KORVEL_RECORD(DeallocateStatement, keyword, prepare_keyword, name, meta)

struct CallStatement {
  ObjectName name;
  List<Expr> args;
  bool parenthesized;  // "()" written, even when empty
  Meta meta;
};
KORVEL_RECORD(CallStatement, name, args, parenthesized, meta)

struct DoArg {
  struct Body { Literal body; Meta meta; };
  struct Language { LanguageName name; Meta meta; };
  std::variant<Body, Language> v;
};
KORVEL_RECORD(DoArg::Body, body, meta)
KORVEL_RECORD(DoArg::Language, name, meta)
KORVEL_VARIANTS(DoArg, Body, Language)

// DO with a code block; the block and LANGUAGE clause in source order.
struct DoStatement {
  // A list and not two fields, so DO LANGUAGE x 'body' and DO 'body' LANGUAGE x stay distinct.
  List<DoArg> args;
  Meta meta;
};
KORVEL_RECORD(DoStatement, args, meta)

// DO expr [, expr] ...
struct DoExpressionsStatement {
  // Uses the select-list item type, not bare Expr as the arguments of CALL do.
  List<SelectItem> items;
  Meta meta;
};
KORVEL_RECORD(DoExpressionsStatement, items, meta)

struct UseStatement {
  ObjectName name;
  Meta meta;
};
KORVEL_RECORD(UseStatement, name, meta)

}  // namespace korvel
