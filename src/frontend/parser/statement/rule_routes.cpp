// The routines of the shared rows and tables that return statements, out of
// line so that the rule tables of the ANSI-like dialects compile without the
// statement type: the storage-object and stored-program steps of the rows,
// the routines through the grammar table the rows of statement/rule_rows.h
// and dialects/base/rule_lists.h take, the CREATE dispatchers over the
// records of dialects/base/tables.h and that file's absent forms.
#include <optional>
#include <utility>

#include "frontend/parser/dialects/base/rule_lists.h"
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/rule_routes.h"
#include "syntax/ast/statement.h"

namespace korvel {

// Supplies the out-of-line bodies behind the shared rule rows: explicit instantiations of the
// forwarding templates, and small wrappers that adapt a row's signature to a parser taking more
// arguments. Control comes from a dispatcher, which picks a row by its leading word, eats that
// word if the row says so, and calls the routine here. The routine then calls a parser directly or
// reads a slot of the dialect's table through `p.g.stmt`, where `filled` stops on an empty one.
// Object routines get `lead`, the span of CREATE or ALTER, and pass it on unchanged.
template Result<Statement> dispatch_create_of<LENIENT_CREATE>(Parser&);
template Result<Statement> dispatch_create_of<STANDARD_CREATE>(Parser&);

Result<Statement> no_pivot_statement(Parser& p, Span lead, std::optional<With> with) {
  return absent_in_dialect<expect::STATEMENT, Result<Statement>>(p, lead, std::move(with));
}
// Differs from the pivot form above only in the expected text. A table can put it in its merge
// slot, which the MERGE row reaches and which therefore must not be empty.
Result<Statement> no_merge(Parser& p, Span lead, std::optional<With> with) {
  return absent_in_dialect<expect::AFTER_WITH, Result<Statement>>(p, lead, std::move(with));
}
Result<Statement> create_stored_trigger_after_definer(Parser& p, Span lead, Box<Definer> definer) {
  return parse_create_stored_trigger(p, lead, definer);
}

namespace rule_rows {
namespace {

// GROUP, then the form after it: of LOGFILE GROUP (the row's guard has seen
// GROUP) or RESOURCE GROUP.
Result<Statement> group_then(Parser& p, Span lead, Result<Statement> (*form)(Parser&, Span)) {
  // For CREATE LOGFILE GROUP g, the dispatcher has eaten LOGFILE, this eats GROUP, and `form`
  // starts at g. The RESOURCE rows have no guard, so RESOURCE without GROUP fails here, with no
  // later rule tried.
  TRY_VOID(p.expect_contextual_keyword(KW_GROUP));
  return form(p, lead);
}

}  // namespace

// Units that see only the declaration in rule_rows.h link against these instantiations; a shared
// row that forwards to a further slot needs its line here too.
template Result<Statement> forward_to<&F::alter>(Parser&);
template Result<Statement> forward_to<&F::analyze>(Parser&);
template Result<Statement> forward_to<&F::call>(Parser&);
template Result<Statement> forward_to<&F::checkpoint>(Parser&);
template Result<Statement> forward_to<&F::copy>(Parser&);
template Result<Statement> forward_to<&F::create>(Parser&);
template Result<Statement> forward_to<&F::deallocate>(Parser&);
template Result<Statement> forward_to<&F::detach>(Parser&);
template Result<Statement> forward_to<&F::do_statement>(Parser&);
template Result<Statement> forward_to<&F::drop>(Parser&);
template Result<Statement> forward_to<&F::execute>(Parser&);
template Result<Statement> forward_to<&F::explain>(Parser&);
template Result<Statement> forward_to<&F::grant_revoke>(Parser&);
template Result<Statement> forward_to<&F::load_extension>(Parser&);
template Result<Statement> forward_to<&F::pragma>(Parser&);
template Result<Statement> forward_to<&F::prepare>(Parser&);
template Result<Statement> forward_to<&F::session_statement>(Parser&);
template Result<Statement> forward_to<&F::show_functions>(Parser&);
template Result<Statement> forward_to<&F::starting_with_with>(Parser&);
template Result<Statement> forward_to<&F::transaction_statement>(Parser&);
template Result<Statement> forward_to<&F::use>(Parser&);
template Result<Statement> forward_to<&F::vacuum>(Parser&);
// These rows leave their word uneaten, so the span `lead_to` reads is that of the word itself,
// such as INSERT.
template Result<Statement> lead_to<&F::delete_statement>(Parser&);
template Result<Statement> lead_to<&F::insert>(Parser&);
template Result<Statement> lead_to<&F::merge>(Parser&);
template Result<Statement> lead_to<&F::pivot_statement>(Parser&);
template Result<Statement> lead_to<&F::unpivot_statement>(Parser&);
template Result<Statement> lead_to<&F::update>(Parser&);
template Result<Statement> spanned_to<&F::replace>(Parser&);
template Result<Statement> object_to<&F::alter_sequence>(Parser&, Span);
template Result<Statement> object_to<&F::alter_system>(Parser&, Span);
template Result<Statement> object_to<&F::create_database>(Parser&, Span);
template Result<Statement> object_to<&F::create_schema>(Parser&, Span);

// The row has eaten only UNDO, so TABLESPACE is still to be consumed; `true` marks the undo form.
Result<Statement> create_undo_tablespace(Parser& p, Span lead) {
  TRY_VOID(p.expect_contextual_keyword(KW_TABLESPACE));
  return parse_create_tablespace(p, lead, true);
}
// Here TABLESPACE was the row's own word and is already eaten, so nothing is expected before the
// call.
Result<Statement> create_tablespace(Parser& p, Span lead) {
  return parse_create_tablespace(p, lead, false);
}
Result<Statement> create_logfile_group(Parser& p, Span lead) {
  return group_then(p, lead, &parse_create_logfile_group);
}
Result<Statement> create_resource_group(Parser& p, Span lead) {
  return group_then(p, lead, &parse_create_resource_group);
}
// The null argument stands for the absent DEFINER. As this reads a table slot, its row names that
// slot in `reaching`, which is what lets the build check it.
Result<Statement> create_procedure(Parser& p, Span lead) {
  return filled(p.g.stmt.create_procedure)(p, lead, nullptr);
}
Result<Statement> create_event(Parser& p, Span lead) { return filled(p.g.stmt.create_event)(p, lead, nullptr); }
// `true` selects CREATE over DROP in the parser both share; no table slot is read, so the row
// lists none.
Result<Statement> create_role(Parser& p, Span lead) {
  return parse_create_or_drop_role_by_flag(p, lead, true);
}
Result<Statement> alter_event(Parser& p, Span lead) { return filled(p.g.stmt.alter_event)(p, lead, nullptr); }
Result<Statement> alter_undo_tablespace(Parser& p, Span lead) {
  TRY_VOID(p.expect_contextual_keyword(KW_TABLESPACE));
  return parse_alter_undo_tablespace(p, lead);
}
Result<Statement> alter_logfile_group(Parser& p, Span lead) {
  return group_then(p, lead, &parse_alter_logfile_group);
}
Result<Statement> alter_resource_group(Parser& p, Span lead) {
  return group_then(p, lead, &parse_alter_resource_group);
}

}  // namespace rule_rows
}  // namespace korvel
