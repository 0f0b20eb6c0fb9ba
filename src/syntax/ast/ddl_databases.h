// Schemas, databases, secrets, virtual tables and COMMENT ON.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/types.h"
#include "syntax/ast/routine.h"

namespace korvel {

// Defines the nodes for schema, database, secret and virtual table statements and for COMMENT ON.
// Where one statement has several forms, a variant struct holds the form and the statement struct
// holds the names and flags around it. Statement is only forward-declared, because CreateSchema
// can contain further statements, so code that touches those elements needs the full definition.
struct Statement;

struct CreateSchema {
  bool if_not_exists;
  // Null for CREATE SCHEMA AUTHORIZATION joe, where the schema takes the role's name. Check it
  // before use and fall back to authorization.
  std::optional<ObjectName> name;
  std::optional<Ident> authorization;
  List<Statement> elements;  // the schema elements created with it
  Meta meta;
};
KORVEL_RECORD(CreateSchema, if_not_exists, name, authorization, elements, meta)

struct CreateDatabase {
  bool if_not_exists;
  ObjectName name;
  Meta meta;
};
KORVEL_RECORD(CreateDatabase, if_not_exists, name, meta)

enum class DatabaseKeyword : uint8_t { Database, Schema };
KORVEL_UNIT_ENUM(DatabaseKeyword, Database, Schema)

struct DropDatabase {
  // DROP DATABASE and DROP SCHEMA both arrive here; the word is marked as spelling, so it does not
  // make two nodes differ in meaning.
  DatabaseKeyword spelling;
  bool if_exists;
  Ident name;
  Meta meta;
};
KORVEL_RECORD(DropDatabase, spelling, if_exists, name, meta)
KORVEL_SPELLING(DropDatabase, "spelling")

struct AlterDatabaseAction {
  struct SetAlias { Ident new_name; Meta meta; };
  // A variant even with one alternative, so a further action can be added without changing the
  // shape of AlterDatabase.
  std::variant<SetAlias> v;
};
KORVEL_RECORD(AlterDatabaseAction::SetAlias, new_name, meta)
KORVEL_VARIANTS(AlterDatabaseAction, SetAlias)

struct AlterDatabase {
  bool if_exists;
  Ident name;
  AlterDatabaseAction action;
  Meta meta;
};
KORVEL_RECORD(AlterDatabase, if_exists, name, action, meta)

enum class DatabaseCharsetSpelling : uint8_t { CharacterSet, Charset };
KORVEL_UNIT_ENUM(DatabaseCharsetSpelling, CharacterSet, Charset)

// READ ONLY [=] {DEFAULT | 0 | 1}
enum class ReadOnlyValue : uint8_t { Default, Off, On };
KORVEL_UNIT_ENUM(ReadOnlyValue, Default, Off, On)

struct AlterDatabaseOption {
  struct CharacterSet {
    // True when the optional word DEFAULT came before the option. ReadOnly has no such flag
    // because there DEFAULT is a value: READ ONLY = DEFAULT.
    bool default_;
    DatabaseCharsetSpelling keyword;
    // Records whether the optional = was written; the option means the same without it.
    bool equals;
    Ident charset;
    Meta meta;
  };
  struct Collate { bool default_; bool equals; Ident collation; Meta meta; };
  struct Encryption { bool default_; bool equals; Literal value; Meta meta; };
  struct ReadOnly { bool equals; ReadOnlyValue value; Meta meta; };
  std::variant<CharacterSet, Collate, Encryption, ReadOnly> v;
};
KORVEL_RECORD(AlterDatabaseOption::CharacterSet, default_, keyword, equals, charset, meta)
KORVEL_RECORD(AlterDatabaseOption::Collate, default_, equals, collation, meta)
KORVEL_RECORD(AlterDatabaseOption::Encryption, default_, equals, value, meta)
KORVEL_RECORD(AlterDatabaseOption::ReadOnly, equals, value, meta)
KORVEL_VARIANTS(AlterDatabaseOption, CharacterSet, Collate, Encryption, ReadOnly)

struct AlterDatabaseOptions {
  DatabaseKeyword spelling;
  // Null when no name was written; MySQL then applies the options to the current default database.
  std::optional<Ident> name;
  List<AlterDatabaseOption> options;
  Meta meta;
};
KORVEL_RECORD(AlterDatabaseOptions, spelling, name, options, meta)
KORVEL_SPELLING(AlterDatabaseOptions, "spelling")

struct SecretOption {
  Ident name;
  Expr value;
  Meta meta;
};
KORVEL_RECORD(SecretOption, name, value, meta)

struct CreateSecret {
  // A bool, so an explicit TEMPORARY and no keyword at all both read as false. DropSecretStmt
  // keeps those two apart.
  bool persistent;
  ObjectName name;
  List<SecretOption> options;
  Meta meta;
};
KORVEL_RECORD(CreateSecret, persistent, name, options, meta)

enum class SecretPersistence : uint8_t { Default, Temporary, Persistent };
KORVEL_UNIT_ENUM(SecretPersistence, Default, Temporary, Persistent)

struct DropSecretStmt {
  // Default stands for a statement with neither keyword, so it must not be read as Temporary.
  SecretPersistence persistence;
  bool if_exists;
  Ident name;
  // Null when the statement names no storage to drop the secret from.
  std::optional<Ident> storage;
  Meta meta;
};
KORVEL_RECORD(DropSecretStmt, persistence, if_exists, name, storage, meta)

// One module argument, kept as the symbol of its raw source text.
struct ModuleArg {
  Symbol text;
  Meta meta;
};
KORVEL_RECORD(ModuleArg, text, meta)

struct CreateVirtualTable {
  bool if_not_exists;
  ObjectName name;
  Ident module;
  OptList<ModuleArg> args;
  Meta meta;
};
KORVEL_RECORD(CreateVirtualTable, if_not_exists, name, module, args, meta)

// Table, Column and Database are bare names; Procedure carries no meta.
struct CommentTarget {
  struct Table {};
  struct Column {};
  struct Database {};
  // Procedures can share a name and differ in argument types, so the name in CommentOnStatement
  // may not identify one by itself.
  struct Procedure { OptList<DataType> arg_types; };
  // Tells only what kind of object is meant; its name is in CommentOnStatement::name, so the two
  // must be read together.
  std::variant<Table, Column, Database, Procedure> v;
};
KORVEL_UNIT(CommentTarget::Table)
KORVEL_UNIT(CommentTarget::Column)
KORVEL_UNIT(CommentTarget::Database)
KORVEL_RECORD(CommentTarget::Procedure, arg_types)
KORVEL_VARIANTS(CommentTarget, Table, Column, Database, Procedure)

struct CommentOnStatement {
  CommentTarget target;
  ObjectName name;
  // IS NULL removes the comment. An empty string literal still has a value here and is not the
  // same as null.
  std::optional<Literal> comment;  // null for IS NULL
  Meta meta;
};
KORVEL_RECORD(CommentOnStatement, target, name, comment, meta)

}  // namespace korvel
