// CREATE PROCEDURE and ALTER FUNCTION / PROCEDURE.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/procedural/procedural.h"
#include "frontend/parser/routine/routine.h"
#include "frontend/parser/statement/dispatch.h"
#include "syntax/ast/statement.h"

namespace korvel {

// [IF NOT EXISTS] name (params) characteristics body; a procedure's body
// cannot RETURN.
Result<Statement> parse_create_procedure(Parser& p, Span lead, OptBox<Definer> definer) {
  bool if_not_exists = TRY(parse_if_not_exists(p));
  ObjectName name = TRY(parse_object_name(p));
  List<FunctionParam> params = TRY(parse_function_params(p));
  List<FunctionOption> characteristics = TRY(parse_routine_characteristics(p, true));
  Statement body = TRY(parse_stored_function_body(p, false));
  Meta meta = p.finish_meta(lead);
  Box<CreateProcedure> record = box<CreateProcedure>(p.arena(), definer, if_not_exists, name, params, characteristics,
                                                     box<Statement>(p.arena(), body), meta);
  return Statement{Statement::CreateProcedure{record, Meta{meta.span, p.next_node_id()}}};
}

// name characteristics (no [NOT] DETERMINISTIC); the list may be empty.
Result<Statement> parse_alter_routine(Parser& p, Span lead, AlterRoutineKind kind) {
  ObjectName name = TRY(parse_object_name(p));
  List<FunctionOption> characteristics = TRY(parse_routine_characteristics(p, false));
  Meta meta = p.finish_meta(lead);
  Box<AlterRoutine> record = box<AlterRoutine>(p.arena(), kind, name, characteristics, meta);
  return Statement{Statement::AlterRoutine{record, Meta{meta.span, p.next_node_id()}}};
}

}  // namespace korvel
