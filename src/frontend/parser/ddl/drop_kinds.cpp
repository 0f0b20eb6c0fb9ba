// The DROP forms whose kind is a statement of its own: TRANSFORM, EVENT,
// SECRET, SERVER, SPATIAL REFERENCE SYSTEM and RESOURCE GROUP. Each is
// entered with the lead span of DROP and the kind words the DROP routine
// consumed; the payload takes an id, then the statement the next one.
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/ddl/objects.h"
#include "frontend/parser/ddl/storage.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/types/types.h"
#include "syntax/ast/statement.h"

namespace korvel {

// Keeps two starting points: start at TRANSFORM for the object reference, lead at DROP for the
// statement. The type and language together identify the transform, so there is no name to read.
Result<Statement> parse_drop_transform(Parser& p, Span lead) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_TRANSFORM));
  bool if_exists = TRY(parse_if_exists(p));
  TRY_VOID(p.expect_contextual_keyword(KW_FOR));
  DataType type_name = TRY(parse_data_type(p));
  TRY_VOID(p.expect_contextual_keyword(KW_LANGUAGE));
  Ident language = TRY(parse_identifier_item(p));
  // The reference is finished before the drop behavior is read, so its span ends at the language.
  // In DROP TRANSFORM FOR t LANGUAGE x CASCADE it covers TRANSFORM through x and leaves out
  // CASCADE.
  ObjectReference object{ObjectReference::Transform{type_name, language, p.finish_meta(start)}};
  std::optional<DropBehavior> behavior = TRY(parse_drop_behavior(p));
  return finish_record_statement<Statement::DropTransform>(p, lead, DropTransform{object, if_exists, behavior, Meta{}},
                                                           false);
}

// Entered after EVENT. Reads a single name, neither a list nor a drop behavior, unlike the generic
// drops.
Result<Statement> parse_drop_event(Parser& p, Span lead) {
  bool if_exists = TRY(parse_if_exists(p));
  ObjectName name = TRY(parse_object_name(p));
  return finish_record_statement<Statement::DropEvent>(p, lead, DropEvent{if_exists, name, Meta{}}, false);
}

// Reads the persistence word again, since the lookahead that led here consumed nothing. Without
// such a word the persistence stays Default, which keeps it distinct from an explicit choice.
Result<Statement> parse_drop_secret(Parser& p, Span lead) {
  SecretPersistence persistence = SecretPersistence::Default;
  if (TRY(p.eat_contextual_keyword("persistent"))) {
    persistence = SecretPersistence::Persistent;
  } else if (TRY(p.eat_contextual_keyword(KW_TEMPORARY))) {
    persistence = SecretPersistence::Temporary;
  }
  TRY_VOID(p.expect_contextual_keyword("secret"));
  bool if_exists = false;
  // Once IF is eaten, EXISTS is mandatory: DROP SECRET if fails for want of EXISTS and does not
  // take if as the name.
  if (TRY(p.eat_contextual_keyword(KW_IF))) {
    TRY_VOID(p.expect_keyword(KW_EXISTS));
    if_exists = true;
  }
  Ident name = TRY(parse_identifier_item(p));
  // Stays empty unless FROM is written; after FROM an identifier is required.
  std::optional<Ident> storage;
  if (TRY(p.eat_contextual_keyword(KW_FROM))) storage = TRY(parse_identifier_item(p));
  return finish_record_statement<Statement::DropSecret>(
      p, lead, DropSecretStmt{persistence, if_exists, name, storage, Meta{}}, false);
}

Result<Statement> parse_drop_server(Parser& p, Span lead) {
  bool if_exists = TRY(parse_if_exists(p));
  // A string is tried first and an identifier only when there is none. The fallback either sets
  // name or returns its error, so the dereference below always finds a value.
  std::optional<Ident> name = TRY(eat_string_name(p));
  if (!name) name = TRY(parse_identifier_item(p));
  return finish_record_statement<Statement::DropServer>(p, lead, DropServer{if_exists, *name, Meta{}}, false);
}

// The system is identified by an integer, not a name, and the number is kept as a Literal node.
Result<Statement> parse_drop_spatial_reference_system(Parser& p, Span lead) {
  bool if_exists = TRY(parse_if_exists(p));
  Literal srid = TRY(parse_integer_literal(p, "SPATIAL REFERENCE SYSTEM"));
  return finish_record_statement<Statement::DropSpatialReferenceSystem>(
      p, lead, DropSpatialReferenceSystem{if_exists, srid, Meta{}}, false);
}

// No IF EXISTS is read here, so the name must follow GROUP directly. FORCE is optional and
// recorded as a flag.
Result<Statement> parse_drop_resource_group(Parser& p, Span lead) {
  Ident name = TRY(parse_identifier_item(p));
  bool force = TRY(p.eat_contextual_keyword(KW_FORCE));
  return finish_record_statement<Statement::DropResourceGroup>(p, lead, DropResourceGroup{name, force, Meta{}}, false);
}

}  // namespace korvel
