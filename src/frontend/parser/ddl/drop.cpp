// DROP: the kind after DROP decides the statement. Routines, the special
// kinds (each its own statement) and the ten generic kinds of DropStatement
// in the lenient form; routines and five generic kinds in the form the
// ANSI-like dialects share.
#include "frontend/parser/access/access.h"
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/ddl/ddl_forms.h"
#include "frontend/parser/ddl/objects.h"
#include "frontend/parser/ddl/storage.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/statement/dispatch.h"

namespace korvel {

namespace {

}  // namespace

// Only kinds whose bit is set in admitted can match, so one routine serves the lenient, short and
// standard forms. A word that names a kind outside the mask is treated like an unknown word:
// nothing is consumed and the error is raised at it.
Result<DropObjectKind> parse_drop_object_kind(Parser& p, uint16_t admitted) {
  // The mask is tested before the parser is touched, so a refused kind word is still the current
  // token when the final error is built.
  auto eat = [&p, admitted](uint16_t bit, SpelledWord w) -> Result<bool> {
    if (!(admitted & bit)) return false;
    return p.eat_contextual_keyword(w);
  };
  if (TRY(eat(DROP_TABLE, KW_TABLE))) return DropObjectKind::Table;
  // Eating MATERIALIZED commits to the view form: any word but VIEW after it is an error, with no
  // way back to the other kinds.
  if (TRY(eat(DROP_MATERIALIZED_VIEW, KW_MATERIALIZED))) {
    TRY_VOID(p.expect_contextual_keyword(KW_VIEW));
    return DropObjectKind::MaterializedView;
  }
  if (TRY(eat(DROP_VIEW, KW_VIEW))) return DropObjectKind::View;
  if (TRY(eat(DROP_INDEX, KW_INDEX))) return DropObjectKind::Index;
  if (TRY(eat(DROP_SCHEMA, KW_SCHEMA))) return DropObjectKind::Schema;
  if (TRY(eat(DROP_TYPE, KW_TYPE))) return DropObjectKind::Type;
  if (TRY(eat(DROP_SEQUENCE, KW_SEQUENCE))) return DropObjectKind::Sequence;
  if (TRY(eat(DROP_MACRO, "macro"))) {
    // TABLE is optional here and changes the kind: DROP MACRO TABLE f gives MacroTable, DROP MACRO
    // f gives Macro. The TABLE test at the top does not interfere, because it saw the word MACRO.
    return TRY(p.eat_contextual_keyword(KW_TABLE)) ? DropObjectKind::MacroTable : DropObjectKind::Macro;
  }
  if (TRY(eat(DROP_TRIGGER, KW_TRIGGER))) return DropObjectKind::Trigger;
  return Fail(p.error_expected(expect::DROP_KIND));
}

// Expects DROP, the routine kind and any IF EXISTS to be consumed already. The caller passes
// if_exists in, since the standard form does not read that clause.
Result<Statement> finish_drop_routine(Parser& p, Span lead, RoutineKind kind, bool if_exists) {
  List<RoutineSignature> routines = TRY(parse_routine_signature_list(p));
  std::optional<DropBehavior> behavior = TRY(parse_drop_behavior(p));
  return Statement{Statement::DropRoutine{kind, if_exists, routines, behavior, p.finish_meta(lead)}};
}

// The shared tail of the generic drops, entered at the first name. The name routine is a parameter
// because parse_drop reads object names, while the short and standard forms read qualified names.
Result<Statement> finish_generic_drop(Parser& p, Span lead, DropObjectKind kind, bool if_exists,
                                      Result<ObjectName> (*name)(Parser&)) {
  List<ObjectName> names = TRY(comma_list(p, name));
  std::optional<DropBehavior> behavior = TRY(parse_drop_behavior(p));
  // The payload's Meta is finished before the statement draws its own id, so both have the same
  // span but the payload has the earlier id. Swapping these steps would change the node numbering.
  Meta meta = p.finish_meta(lead);
  Box<DropStatement> drop = box<DropStatement>(p.arena(), DropStatement{kind, if_exists, names, behavior, meta});
  return Statement{Statement::Drop{drop, Meta{meta.span, p.next_node_id()}}};
}

namespace {

// All ten kinds but TRIGGER, which the short form leaves out.
constexpr uint16_t LENIENT_DROP_KINDS = DROP_CORE_KINDS | DROP_TYPE | DROP_SEQUENCE | DROP_MACRO;

// SECRET, or PERSISTENT / TEMPORARY followed by SECRET.
Result<bool> peek_is_drop_secret(Parser& p) {
  if (TRY(p.peek_is_contextual_keyword("secret"))) return true;
  // Two words of lookahead, nothing consumed. DROP TEMPORARY TABLE t therefore answers false and
  // fails later at TEMPORARY as an unknown kind, while for a real match parse_drop_secret can
  // still read the persistence word itself.
  if (TRY(p.peek_is_contextual_keyword("persistent")) || TRY(p.peek_is_contextual_keyword(KW_TEMPORARY))) {
    return p.peek_nth_is_contextual_keyword(1, "secret");
  }
  return false;
}

// The caller has only peeked at SPATIAL, so all three words are consumed here, before the payload
// parser that starts behind them.
Result<Statement> drop_spatial_reference_system(Parser& p, Span lead) {
  TRY_VOID(p.expect_contextual_keyword(KW_SPATIAL));
  TRY_VOID(p.expect_contextual_keyword("reference"));
  TRY_VOID(p.expect_contextual_keyword(KW_SYSTEM));
  return parse_drop_spatial_reference_system(p, lead);
}

Result<Statement> drop_resource_group(Parser& p, Span lead) {
  TRY_VOID(p.expect_contextual_keyword("resource"));
  TRY_VOID(p.expect_contextual_keyword(KW_GROUP));
  return parse_drop_resource_group(p, lead);
}

}  // namespace

// Tries the routine kinds first, then the kinds with a statement of their own, and the generic
// kinds last. The lead span is taken before DROP is consumed, so every resulting statement can
// start its span at that word.
Result<Statement> parse_drop(Parser& p) {
  // word only peeks and is used where the called routine expects the keyword itself; eat consumes
  // and is used where the routine starts after it. Exchanging them would make the callee miss its
  // keyword or meet it twice.
  auto word = [&p](SpelledWord w) { return p.peek_is_contextual_keyword(w); };
  auto eat = [&p](SpelledWord w) { return p.eat_contextual_keyword(w); };
  Span lead = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_DROP));
  if (std::optional<RoutineKind> kind = TRY(parse_optional_routine_kind(p))) {
    bool if_exists = TRY(parse_if_exists(p));
    return finish_drop_routine(p, lead, *kind, if_exists);
  }
  // TRANSFORM stays unread because parse_drop_transform starts the span of its object reference at
  // that word.
  if (TRY(word(KW_TRANSFORM))) return parse_drop_transform(p, lead);
  if (TRY(eat(KW_EVENT))) return parse_drop_event(p, lead);
  if (TRY(peek_is_drop_secret(p))) return parse_drop_secret(p, lead);
  if (TRY(eat(KW_USER))) return parse_create_or_drop_role(p, lead, UserRoleListKind::DropUser);
  if (TRY(eat(KW_ROLE))) return parse_create_or_drop_role(p, lead, UserRoleListKind::DropRole);
  if (TRY(eat(KW_SERVER))) return parse_drop_server(p, lead);
  if (TRY(word(KW_SPATIAL))) return drop_spatial_reference_system(p, lead);
  if (TRY(word("resource"))) return drop_resource_group(p, lead);
  // An empty result means that no storage word was consumed, so the generic kinds can still be
  // tried at the same token. A failure inside a storage form leaves through TRY instead.
  if (std::optional<Statement> storage = TRY(parse_drop_storage_object(p, lead))) return std::move(*storage);
  DropObjectKind kind = TRY(parse_drop_object_kind(p, LENIENT_DROP_KINDS | DROP_TRIGGER));
  bool if_exists = TRY(parse_if_exists(p));
  return finish_generic_drop(p, lead, kind, if_exists, &parse_object_name);
}

// IF EXISTS is not looked for, hence the fixed false: after DROP TABLE, an IF is handed to the
// name parser. With only the core kinds admitted, DROP SEQUENCE s fails at SEQUENCE.
Result<Statement> parse_drop_standard(Parser& p) {
  Span lead = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_DROP));
  if (std::optional<RoutineKind> kind = TRY(parse_optional_routine_kind(p))) {
    return finish_drop_routine(p, lead, *kind, false);
  }
  DropObjectKind kind = TRY(parse_drop_object_kind(p, DROP_CORE_KINDS));
  return finish_generic_drop(p, lead, kind, false, &parse_qualified_name_item);
}

Result<Statement> parse_drop_short(Parser& p) {
  Span lead = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_DROP));
  if (std::optional<RoutineKind> kind = TRY(parse_optional_routine_kind(p))) {
    bool if_exists = TRY(parse_if_exists(p));
    return finish_drop_routine(p, lead, *kind, if_exists);
  }
  // Must precede the kind lookup, which has no entry for SECRET, PERSISTENT or TEMPORARY and would
  // reject them.
  if (TRY(peek_is_drop_secret(p))) return parse_drop_secret(p, lead);
  DropObjectKind kind = TRY(parse_drop_object_kind(p, LENIENT_DROP_KINDS));
  bool if_exists = TRY(parse_if_exists(p));
  return finish_generic_drop(p, lead, kind, if_exists, &parse_qualified_name_item);
}

// Returns an empty optional when no storage form starts here, and an error once a form has started
// but is malformed. The caller relies on that difference to go on with other kinds.
Result<std::optional<Statement>> parse_drop_storage_object(Parser& p, Span lead) {
  if (TRY(p.eat_contextual_keyword(KW_UNDO))) {
    TRY_VOID(p.expect_contextual_keyword(KW_TABLESPACE));
    return std::optional(TRY(parse_drop_tablespace(p, lead, true)));
  }
  if (TRY(p.eat_contextual_keyword(KW_TABLESPACE))) return std::optional(TRY(parse_drop_tablespace(p, lead, false)));
  // Both words are checked before either is consumed, so LOGFILE without GROUP is left in place
  // and ends as an unknown kind in parse_drop.
  if (TRY(p.peek_is_contextual_keyword("logfile")) && TRY(p.peek_nth_is_contextual_keyword(1, KW_GROUP))) {
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    return std::optional(TRY(parse_drop_logfile_group(p, lead)));
  }
  return std::optional<Statement>();
}

}  // namespace korvel
