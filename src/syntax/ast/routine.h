// Stored routines: signatures, parameters, characteristics, bodies, DEFINER, CREATE MACRO,
// and the CREATE FUNCTION / CREATE PROCEDURE / ALTER routine payloads.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/types.h"
#include "syntax/ast/statement_shared.h"

namespace korvel {

// Describes stored routines and macros as records that stay close to the written text.
// CreateFunction and CreateProcedure share FunctionParam for parameters, and both of them and
// AlterRoutine share FunctionOption for characteristics; CreateMacro has its own parameter and
// body types. Bodies reach Statement and Query through Box, which lets both stay incomplete here.
// Choices between equivalent words are stored as spelling enums, and an absent clause is an empty
// optional or a null box, not a default value.
struct Statement;
struct Query;

struct RoutineSignature {
  ObjectName name;
  OptList<DataType> arg_types;  // null: no parenthesised list; []: "()"
  Meta meta;
};
KORVEL_RECORD(RoutineSignature, name, arg_types, meta)

enum class RoutineKind : uint8_t { Function, Procedure, Routine };
KORVEL_UNIT_ENUM(RoutineKind, Function, Procedure, Routine)

enum class ParamMode : uint8_t { In, Out, InOut, Variadic };
KORVEL_UNIT_ENUM(ParamMode, In, Out, InOut, Variadic)

enum class ParamDefaultSpelling : uint8_t { Default, Equals };
KORVEL_UNIT_ENUM(ParamDefaultSpelling, Default, Equals)

struct FunctionParamDefault {
  // `DEFAULT 1` and `= 1` give the same value; this member alone tells them apart.
  ParamDefaultSpelling spelling;
  Expr value;
  Meta meta;
};
KORVEL_RECORD(FunctionParamDefault, spelling, value, meta)
KORVEL_SPELLING(FunctionParamDefault, "spelling")

struct FunctionParam {
  // Empty when no mode is written, which is not the same as a written IN, even where IN is the
  // default.
  std::optional<ParamMode> mode;
  // Optional because some dialects accept a bare type, as in `f(int)`; data_type is the part that
  // is required.
  std::optional<Ident> name;
  DataType data_type;
  OptBox<FunctionParamDefault> default_;
  Meta meta;
};
KORVEL_RECORD(FunctionParam, mode, name, data_type, default_, meta)

enum class NullInputBehavior : uint8_t { CalledOnNull, ReturnsNullOnNull, Strict };
// ReturnsNullOnNull and Strict mean the same, that a null argument yields null without a call, but
// are two spellings. A check for this behaviour must test both.
KORVEL_UNIT_ENUM(NullInputBehavior, CalledOnNull, ReturnsNullOnNull, Strict)

enum class SqlDataAccess : uint8_t { ContainsSql, NoSql, ReadsSqlData, ModifiesSqlData };
KORVEL_UNIT_ENUM(SqlDataAccess, ContainsSql, NoSql, ReadsSqlData, ModifiesSqlData)

enum class SqlSecurity : uint8_t { Definer, Invoker };
KORVEL_UNIT_ENUM(SqlSecurity, Definer, Invoker)

struct LanguageName {
  // `LANGUAGE sql` gives Word and `LANGUAGE 'sql'` gives String, so comparing language names has
  // to handle both alternatives.
  struct Word { Ident word; Meta meta; };
  struct String { Literal value; Meta meta; };
  std::variant<Word, String> v;
};
KORVEL_RECORD(LanguageName::Word, word, meta)
KORVEL_RECORD(LanguageName::String, value, meta)
KORVEL_VARIANTS(LanguageName, Word, String)

struct FunctionBody {
  // The body given as a string literal, whose content is not parsed into the tree here. Return
  // holds one expression and Block holds a statement such as BEGIN ... END.
  struct Definition { Literal definition; Meta meta; };
  struct Return { Box<Expr> expr; Meta meta; };
  struct Block { Box<Statement> body; Meta meta; };
  std::variant<Definition, Return, Block> v;
};
KORVEL_RECORD(FunctionBody::Definition, definition, meta)
KORVEL_RECORD(FunctionBody::Return, expr, meta)
KORVEL_RECORD(FunctionBody::Block, body, meta)
KORVEL_VARIANTS(FunctionBody, Definition, Return, Block)

struct FunctionOption {
  struct Language { LanguageName name; Meta meta; };
  // A body may also come as an option among the others, which keeps its place in the written
  // order. Code that looks for a function's body must therefore check the option list as well as
  // CreateFunction::body.
  struct As { FunctionBody body; Meta meta; };
  struct NullBehavior { NullInputBehavior behavior; Meta meta; };
  // True for NOT DETERMINISTIC, false for DETERMINISTIC; with neither written there is no such
  // option in the list. The underscore avoids the C++ operator word `not`.
  struct Deterministic { bool not_; Meta meta; };
  struct DataAccess { SqlDataAccess access; Meta meta; };
  // The leading `::korvel::` is needed because inside this struct plain `SqlSecurity` names the
  // struct, not the enum.
  struct SqlSecurity { ::korvel::SqlSecurity context; Meta meta; };
  struct Comment { Literal comment; Meta meta; };
  std::variant<Language, As, NullBehavior, Deterministic, DataAccess, SqlSecurity, Comment> v;
};
KORVEL_RECORD(FunctionOption::Language, name, meta)
KORVEL_RECORD(FunctionOption::As, body, meta)
KORVEL_RECORD(FunctionOption::NullBehavior, behavior, meta)
KORVEL_RECORD(FunctionOption::Deterministic, not_, meta)
KORVEL_RECORD(FunctionOption::DataAccess, access, meta)
KORVEL_RECORD(FunctionOption::SqlSecurity, context, meta)
KORVEL_RECORD(FunctionOption::Comment, comment, meta)
KORVEL_VARIANTS(FunctionOption, Language, As, NullBehavior, Deterministic, DataAccess, SqlSecurity, Comment)

struct ExtensionVersion {
  // An unquoted version is kept as an identifier and a quoted one as a literal, the same split as
  // in LanguageName.
  struct Word { Ident word; Meta meta; };
  struct String { Literal value; Meta meta; };
  std::variant<Word, String> v;
};
KORVEL_RECORD(ExtensionVersion::Word, word, meta)
KORVEL_RECORD(ExtensionVersion::String, value, meta)
KORVEL_VARIANTS(ExtensionVersion, Word, String)

// DEFINER = account: the shapes of AccountName, under a type of its own.
struct Definer {
  // `admin@localhost` gives user = admin and host = localhost; host is empty when no `@` part is
  // written.
  struct Account { Ident user; std::optional<Ident> host; Meta meta; };
  // Tells `CURRENT_USER()` from `CURRENT_USER`.
  struct CurrentUser { bool parens; Meta meta; };
  std::variant<Account, CurrentUser> v;
};
KORVEL_RECORD(Definer::Account, user, host, meta)
KORVEL_RECORD(Definer::CurrentUser, parens, meta)
KORVEL_VARIANTS(Definer, Account, CurrentUser)

enum class MacroSpelling : uint8_t { Macro, Function };
// A macro may be written with the word FUNCTION, so that keyword alone does not decide between
// CreateMacro and CreateFunction.
KORVEL_UNIT_ENUM(MacroSpelling, Macro, Function)

struct MacroParam {
  Ident name;
  std::optional<Expr> default_;  // name := expr
  Meta meta;
};
KORVEL_RECORD(MacroParam, name, default_, meta)

struct MacroBody {
  // A macro that yields a value, `AS expr`; Table is one that yields rows from a query, `AS TABLE
  // SELECT ...`.
  struct Scalar { Box<Expr> expr; Meta meta; };
  struct Table { Box<Query> query; Meta meta; };
  std::variant<Scalar, Table> v;
};
KORVEL_RECORD(MacroBody::Scalar, expr, meta)
KORVEL_RECORD(MacroBody::Table, query, meta)
KORVEL_VARIANTS(MacroBody, Scalar, Table)

struct CreateMacro {
  bool or_replace;
  std::optional<TemporarySpelling> temporary;
  MacroSpelling spelling;
  bool if_not_exists;
  ObjectName name;
  List<MacroParam> params;
  MacroBody body;
  Meta meta;
};
KORVEL_RECORD(CreateMacro, or_replace, temporary, spelling, if_not_exists, name, params, body, meta)
KORVEL_SPELLING(CreateMacro, "spelling")

enum class AlterRoutineKind : uint8_t { Procedure, Function };
// Has no counterpart of RoutineKind::Routine, and lists the two kinds in the opposite order, so
// numeric values must not be converted between the enums.
KORVEL_UNIT_ENUM(AlterRoutineKind, Procedure, Function)

struct AlterRoutine {
  AlterRoutineKind kind;
  ObjectName name;
  // The changes to apply. An ALTER has no parameter list or body member, so the routine is
  // identified by kind and name.
  List<FunctionOption> characteristics;
  Meta meta;
};
KORVEL_RECORD(AlterRoutine, kind, name, characteristics, meta)

struct CreateFunction {
  bool or_replace;
  OptBox<Definer> definer;
  bool if_not_exists;
  ObjectName name;
  List<FunctionParam> params;
  // Empty when there is no RETURNS clause.
  std::optional<DataType> returns;
  List<FunctionOption> options;
  // Null when no body stands on its own, for example when it was given as FunctionOption::As in
  // options.
  OptBox<FunctionBody> body;
  Meta meta;
};
KORVEL_RECORD(CreateFunction, or_replace, definer, if_not_exists, name, params, returns, options, body, meta)

struct CreateProcedure {
  OptBox<Definer> definer;
  bool if_not_exists;
  ObjectName name;
  List<FunctionParam> params;
  List<FunctionOption> characteristics;
  // A statement held directly, without the FunctionBody choice, and not optional. There is no
  // returns member, as a procedure hands results back through Out and InOut parameters.
  Box<Statement> body;
  Meta meta;
};
KORVEL_RECORD(CreateProcedure, definer, if_not_exists, name, params, characteristics, body, meta)

}  // namespace korvel
