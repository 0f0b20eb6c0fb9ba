// postgres ALTER, DROP and CREATE SEQUENCE.
//
// ALTER takes EXTENSION, a routine / trigger / materialized view / index
// with [NO] DEPENDS ON EXTENSION, SYSTEM and TABLE; any other word is
// refused with "`TABLE`". DROP takes routines, TRANSFORM and six object
// kinds. Names are identifiers only.
#include "frontend/parser/access/access.h"
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/ddl/objects.h"
#include "frontend/parser/dialects/base/ansi_like.h"
#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

Result<Statement> parse_postgres_alter(Parser& p) {
  const StatementForms& s = p.g.stmt;
  Span lead = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_ALTER));
  if (TRY(p.eat_contextual_keyword(KW_EXTENSION))) return s.alter_extension(p, lead);
  if (std::optional<ObjectReference> object = TRY(s.depends_object(p))) {
    return s.alter_object_depends(p, lead, *object);
  }
  if (TRY(p.eat_contextual_keyword(KW_SYSTEM))) return s.alter_system(p, lead);
  return parse_alter_table_after_alter(p, lead, false);
}

Result<Statement> parse_postgres_drop(Parser& p) {
  Span lead = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_DROP));
  if (std::optional<RoutineKind> kind = TRY(parse_optional_routine_kind(p))) {
    bool if_exists = TRY(parse_if_exists(p));
    return finish_drop_routine(p, lead, *kind, if_exists);
  }
  if (TRY(p.peek_is_contextual_keyword(KW_TRANSFORM))) return parse_drop_transform(p, lead);
  DropObjectKind kind = TRY(parse_drop_object_kind(p, DROP_CORE_KINDS | DROP_SEQUENCE));
  bool if_exists = TRY(parse_if_exists(p));
  return finish_generic_drop(p, lead, kind, if_exists, &parse_object_name_plain);
}

Result<Statement> parse_postgres_create_sequence(Parser& p, Span lead, std::optional<TemporarySpelling> temporary) {
  return parse_create_sequence_with(p, lead, temporary, true);
}

}  // namespace korvel
