// The DROP forms whose kind is a statement of its own: TRANSFORM, EVENT,
// SECRET, SERVER, SPATIAL REFERENCE SYSTEM and RESOURCE GROUP. Each is
// entered with the lead span of DROP and the kind words the DROP routine
// consumed; the payload takes an id, then the statement the next one.
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/ddl/objects.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/types/types.h"

namespace korvel {

namespace {

// The statement around a finished payload (its meta unset): the payload
// takes the next id, the statement the one after; both span from DROP.
template <class V, class Payload>
Statement finish_drop(Parser& p, Span lead, Payload payload) {
  payload.meta = p.finish_meta(lead);
  Span span = payload.meta.span;
  Box<Payload> boxed = box<Payload>(p.arena(), payload);
  return Statement{V{boxed, Meta{span, p.next_node_id()}}};
}

}  // namespace

Result<Statement> parse_drop_transform(Parser& p, Span lead) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword("transform"));
  bool if_exists = TRY(parse_if_exists(p));
  TRY_VOID(p.expect_contextual_keyword("for"));
  DataType type_name = TRY(parse_data_type(p));
  TRY_VOID(p.expect_contextual_keyword("language"));
  Ident language = TRY(parse_identifier_item(p));
  ObjectReference object{ObjectReference::Transform{type_name, language, p.finish_meta(start)}};
  std::optional<DropBehavior> behavior = TRY(parse_drop_behavior(p));
  return finish_drop<Statement::DropTransform>(p, lead, DropTransform{object, if_exists, behavior, Meta{}});
}

Result<Statement> parse_drop_event(Parser& p, Span lead) {
  bool if_exists = TRY(parse_if_exists(p));
  ObjectName name = TRY(parse_object_name(p));
  return finish_drop<Statement::DropEvent>(p, lead, DropEvent{if_exists, name, Meta{}});
}

Result<Statement> parse_drop_secret(Parser& p, Span lead) {
  SecretPersistence persistence = SecretPersistence::Default;
  if (TRY(p.eat_contextual_keyword("persistent"))) {
    persistence = SecretPersistence::Persistent;
  } else if (TRY(p.eat_contextual_keyword("temporary"))) {
    persistence = SecretPersistence::Temporary;
  }
  TRY_VOID(p.expect_contextual_keyword("secret"));
  bool if_exists = false;
  if (TRY(p.eat_contextual_keyword("if"))) {
    TRY_VOID(p.expect_keyword(KW_EXISTS));
    if_exists = true;
  }
  Ident name = TRY(parse_identifier_item(p));
  std::optional<Ident> storage;
  if (TRY(p.eat_contextual_keyword("from"))) storage = TRY(parse_identifier_item(p));
  return finish_drop<Statement::DropSecret>(p, lead, DropSecretStmt{persistence, if_exists, name, storage, Meta{}});
}

Result<Statement> parse_drop_server(Parser& p, Span lead) {
  bool if_exists = TRY(parse_if_exists(p));
  std::optional<Ident> name = TRY(eat_string_name(p));
  if (!name) name = TRY(parse_identifier_item(p));
  return finish_drop<Statement::DropServer>(p, lead, DropServer{if_exists, *name, Meta{}});
}

Result<Statement> parse_drop_spatial_reference_system(Parser& p, Span lead) {
  bool if_exists = TRY(parse_if_exists(p));
  Literal srid = TRY(parse_integer_literal(p, "SPATIAL REFERENCE SYSTEM"));
  return finish_drop<Statement::DropSpatialReferenceSystem>(p, lead,
                                                            DropSpatialReferenceSystem{if_exists, srid, Meta{}});
}

Result<Statement> parse_drop_resource_group(Parser& p, Span lead) {
  Ident name = TRY(parse_identifier_item(p));
  bool force = TRY(p.eat_contextual_keyword("force"));
  return finish_drop<Statement::DropResourceGroup>(p, lead, DropResourceGroup{name, force, Meta{}});
}

}  // namespace korvel
