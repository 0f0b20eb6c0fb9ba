// CREATE EXTENSION, ALTER EXTENSION and ALTER ... DEPENDS ON EXTENSION, and the typed reference to a
// database object they name (DROP TRANSFORM names one too).
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/ast/types.h"
#include "syntax/ast/routine.h"

namespace korvel {

// Defines the extension statements and ObjectReference, the typed way to name a database object.
// Objects that a name alone identifies share ObjectReference::Named and are told apart by this
// enum; those that need more, such as argument types or a table, have their own alternative.
// AlterExtension reaches a reference through its Change action, while AlterObjectDepends holds one
// directly. A new kind that a plain name identifies needs an entry both here and in the macro list
// below.
enum class NamedObjectKind : uint8_t {
  Table, Sequence, View, MaterializedView, Index, ForeignTable, Collation, Conversion, Statistics,
  TextSearchParser, TextSearchDictionary, TextSearchTemplate, TextSearchConfiguration, AccessMethod,
  EventTrigger, Extension, ForeignDataWrapper, Language, Publication, Schema, Server, Database, Role,
  Tablespace,
};
KORVEL_UNIT_ENUM(NamedObjectKind, Table, Sequence, View, MaterializedView, Index, ForeignTable, Collation,
                 Conversion, Statistics, TextSearchParser, TextSearchDictionary, TextSearchTemplate,
                 TextSearchConfiguration, AccessMethod, EventTrigger, Extension, ForeignDataWrapper, Language,
                 Publication, Schema, Server, Database, Role, Tablespace)

struct AggregateArgs {
  // The argument list of an aggregate such as count(*), which has no types to list.
  struct Star { Meta meta; };
  // For an ordered-set aggregate, the types before ORDER BY go in direct and those after it in
  // order_by: (float8 ORDER BY text) gives [float8] and [text].
  struct Types { List<DataType> direct; OptList<DataType> order_by; Meta meta; };
  std::variant<Star, Types> v;
};
KORVEL_RECORD(AggregateArgs::Star, meta)
KORVEL_RECORD(AggregateArgs::Types, direct, order_by, meta)
KORVEL_VARIANTS(AggregateArgs, Star, Types)

// Operand types of an operator; a prefix operator has no left side.
struct OperatorArgs {
  // Null when the operator has no left operand, written as NONE: -(NONE, integer) sets only right.
  std::optional<DataType> left;
  std::optional<DataType> right;
  Meta meta;
};
KORVEL_RECORD(OperatorArgs, left, right, meta)

struct ObjectReference {
  struct Named { NamedObjectKind kind; ObjectName name; Meta meta; };
  struct Routine { RoutineKind kind; RoutineSignature signature; Meta meta; };
  struct Aggregate { ObjectName name; AggregateArgs args; Meta meta; };
  // The symbol is kept apart from its schema, and args are needed because one symbol can be
  // defined for many operand types.
  struct Operator { ObjectName schema; Symbol op; OperatorArgs args; Meta meta; };
  // family is true for OPERATOR FAMILY and false for OPERATOR CLASS. The access method is part of
  // the identity, since one name can exist for several methods.
  struct OperatorClass { bool family; ObjectName name; Ident access_method; Meta meta; };
  // The order matters: a cast from integer to text is a different object from one from text to
  // integer.
  struct Cast { DataType from; DataType to; Meta meta; };
  // domain tells DOMAIN from TYPE. The name is a DataType, not an ObjectName as in Named.
  struct Type { bool domain; DataType name; Meta meta; };
  struct Transform { DataType type_name; Ident language; Meta meta; };
  // Trigger names are unique only within a table in PostgreSQL, so the table is required.
  struct Trigger { Ident name; ObjectName table; Meta meta; };
  std::variant<Named, Routine, Aggregate, Operator, OperatorClass, Cast, Type, Transform, Trigger> v;
};
KORVEL_RECORD(ObjectReference::Named, kind, name, meta)
KORVEL_RECORD(ObjectReference::Routine, kind, signature, meta)
KORVEL_RECORD(ObjectReference::Aggregate, name, args, meta)
KORVEL_RECORD(ObjectReference::Operator, schema, op, args, meta)
KORVEL_RECORD(ObjectReference::OperatorClass, family, name, access_method, meta)
KORVEL_RECORD(ObjectReference::Cast, from, to, meta)
KORVEL_RECORD(ObjectReference::Type, domain, name, meta)
KORVEL_RECORD(ObjectReference::Transform, type_name, language, meta)
KORVEL_RECORD(ObjectReference::Trigger, name, table, meta)
KORVEL_VARIANTS(ObjectReference, Named, Routine, Aggregate, Operator, OperatorClass, Cast, Type, Transform, Trigger)

struct CreateExtensionOption {
  struct Schema { Ident name; Meta meta; };
  struct Version { ExtensionVersion version; Meta meta; };
  struct Cascade { Meta meta; };
  std::variant<Schema, Version, Cascade> v;
};
KORVEL_RECORD(CreateExtensionOption::Schema, name, meta)
KORVEL_RECORD(CreateExtensionOption::Version, version, meta)
KORVEL_RECORD(CreateExtensionOption::Cascade, meta)
KORVEL_VARIANTS(CreateExtensionOption, Schema, Version, Cascade)

struct CreateExtension {
  bool if_not_exists;
  Ident name;
  // Records the optional word WITH; whether there are options is told by the list, not by this
  // flag.
  bool with;
  List<CreateExtensionOption> options;
  Meta meta;
};
KORVEL_RECORD(CreateExtension, if_not_exists, name, with, options, meta)

struct AlterExtensionAction {
  // Null for UPDATE without TO, which moves the extension to its default version.
  struct Update { std::optional<ExtensionVersion> version; Meta meta; };
  struct Change { bool add; ObjectReference member; Meta meta; };  // ADD (add) or DROP object
  std::variant<Update, Change> v;
};
KORVEL_RECORD(AlterExtensionAction::Update, version, meta)
KORVEL_RECORD(AlterExtensionAction::Change, add, member, meta)
KORVEL_VARIANTS(AlterExtensionAction, Update, Change)

struct AlterExtension {
  Ident name;
  AlterExtensionAction action;
  Meta meta;
};
KORVEL_RECORD(AlterExtension, name, action, meta)

struct AlterObjectDepends {
  ObjectReference object;
  // True for NO DEPENDS ON EXTENSION, which removes the dependency instead of adding it. Ignoring
  // this flag reverses the statement.
  bool no;
  Ident extension;
  Meta meta;
};
KORVEL_RECORD(AlterObjectDepends, object, no, extension, meta)

}  // namespace korvel
