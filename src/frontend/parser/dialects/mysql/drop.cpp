// mysql's DROP: routines by bare name, EVENT, USER, ROLE, PREPARE, DATABASE
// and SCHEMA (one database name), SERVER, SPATIAL REFERENCE SYSTEM,
// RESOURCE GROUP, INDEX name ON table [ALGORITHM ...] [LOCK ...],
// tablespaces and logfile groups, then TABLE, VIEW or TRIGGER names.
#include "frontend/parser/access/access.h"
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/ddl/objects.h"
#include "frontend/parser/ddl/storage.h"
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/expected/texts.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// The payload takes the next id, the statement the one after; both span from DROP.
template <class V, class Payload>
Statement finish_drop(Parser& p, Span lead, Payload payload) {
  // The callers here pass a payload with an empty Meta, so it is filled before the payload goes
  // into the arena box.
  payload.meta = p.finish_meta(lead);
  Span span = payload.meta.span;
  return Statement{V{box<Payload>(p.arena(), payload), Meta{span, p.next_node_id()}}};
}

// A routine by its name alone: no argument types.
Result<RoutineSignature> parse_routine_name(Parser& p) {
  Span start = TRY(p.current_span());
  ObjectName name = TRY(parse_object_name(p));
  return RoutineSignature{name, OptList<DataType>(), p.finish_meta(start)};
}

// The kind word is already consumed, so IF EXISTS or the first name comes next. DROP FUNCTION f, g
// gives one statement with two signatures, and the kind applies to both.
Result<Statement> drop_routine(Parser& p, Span lead, RoutineKind kind) {
  bool if_exists = TRY(parse_if_exists(p));
  List<RoutineSignature> routines = TRY(comma_list(p, &parse_routine_name));
  std::optional<DropBehavior> behavior = TRY(parse_drop_behavior(p));
  return Statement{Statement::DropRoutine{kind, if_exists, routines, behavior, p.finish_meta(lead)}};
}

// The name is a single identifier, not an object name, so a dotted a.b is not read as one name:
// the dot stays unread here. The spelling keeps whether DATABASE or SCHEMA was written, since both
// build the same payload.
Result<Statement> drop_database(Parser& p, Span lead, DatabaseKeyword spelling) {
  bool if_exists = TRY(parse_if_exists(p));
  Ident name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
  return finish_drop<Statement::DropDatabase>(p, lead, DropDatabase{spelling, if_exists, name, Meta{}});
}

// Pairs an option word with the enum value it stands for, so that one reader serves both ALGORITHM
// and LOCK.
template <class Value>
struct ValueWord {
  SpelledWord word;
  Value value;
};
// DEFAULT is in neither table because parse_option_value tests it first, as a keyword. A new value
// needs just a row here.
constexpr ValueWord<AlterAlgorithm> ALGORITHM_VALUES[] = {
    {"inplace", AlterAlgorithm::Inplace}, {"instant", AlterAlgorithm::Instant}, {KW_COPY, AlterAlgorithm::Copy}};
constexpr ValueWord<AlterLockMode> LOCK_VALUES[] = {
    {KW_NONE, AlterLockMode::None}, {"shared", AlterLockMode::Shared}, {KW_EXCLUSIVE, AlterLockMode::Exclusive}};

// [=] then DEFAULT or one of `words`; `expected` when none follows.
template <class Value, size_t N>
Result<Value> parse_option_value(Parser& p, bool& equals, const ValueWord<Value> (&words)[N],
                                 ExpectedText expected) {
  // The return value carries the option's value, so the presence of the sign goes out through the
  // reference: ALGORITHM = INPLACE sets it to true, ALGORITHM INPLACE to false.
  equals = TRY(p.eat_op(OperatorKind::Eq));
  // This line needs a Default member in whichever enum the template is used with.
  if (TRY(p.eat_keyword(KW_DEFAULT))) return Value::Default;
  for (const auto& [word, value] : words) {
    if (TRY(p.eat_contextual_keyword(word))) return value;
  }
  return Fail(p.error_expected(expected));
}

// INDEX name ON table, then ALGORITHM and LOCK, each at most once, either order.
Result<Statement> drop_index_on_table(Parser& p, Span lead) {
  Ident name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
  TRY_VOID(p.expect_keyword(KW_ON));
  // The table may be qualified, while the index name before ON is one identifier.
  ObjectName table = TRY(parse_qualified_name(p, refused(p)));
  using L = IndexLockAlgorithmOption;
  ListBuilder<L, 2> options(p.arena());
  bool algorithm_taken = false;
  bool lock_taken = false;
  // One pass can take both options when ALGORITHM comes first. With LOCK NONE ALGORITHM INPLACE,
  // the first pass takes LOCK, the second takes ALGORITHM and then stops because lock_taken is
  // set. The options list keeps the order in which they were written.
  for (;;) {
    if (!algorithm_taken && TRY(p.eat_contextual_keyword("algorithm"))) {
      algorithm_taken = true;
      bool equals = false;
      AlterAlgorithm value = TRY(parse_option_value(p, equals, ALGORITHM_VALUES,
                                                    expect::ALGORITHM_VALUE));
      options.push(L{L::Algorithm{equals, value}});
    }
    // The flag is tested before the word is eaten, so a second LOCK stays unread instead of being
    // swallowed. The ALGORITHM test above works the same way. The loop also ends here when neither
    // word follows.
    if (lock_taken || !TRY(p.eat_contextual_keyword(KW_LOCK))) break;
    lock_taken = true;
    bool equals = false;
    AlterLockMode value =
        TRY(parse_option_value(p, equals, LOCK_VALUES, expect::LOCK_VALUE));
    options.push(L{L::Lock{equals, value}});
  }
  return finish_drop<Statement::DropIndex>(p, lead, DropIndexOnTable{name, table, options.finish(), Meta{}});
}

}  // namespace

Result<Statement> parse_drop_mysql(Parser& p) {
  // This one just looks, and the one below consumes on a match. The look is used where the word
  // itself still has to be read, by the code in the branch or by the routine it calls.
  auto word = [&p](SpelledWord w) { return p.peek_is_contextual_keyword(w); };
  auto eat = [&p](SpelledWord w) { return p.eat_contextual_keyword(w); };
  // Taken before DROP is consumed, because the routines below use it as the start of the
  // statement's span.
  Span lead = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_DROP));
  if (TRY(eat(KW_FUNCTION))) return drop_routine(p, lead, RoutineKind::Function);
  if (TRY(eat(KW_PROCEDURE))) return drop_routine(p, lead, RoutineKind::Procedure);
  if (TRY(eat(KW_ROUTINE))) return drop_routine(p, lead, RoutineKind::Routine);
  if (TRY(eat(KW_EVENT))) return parse_drop_event(p, lead);
  if (TRY(eat(KW_USER))) return parse_create_or_drop_role(p, lead, UserRoleListKind::DropUser);
  if (TRY(eat(KW_ROLE))) return parse_create_or_drop_role(p, lead, UserRoleListKind::DropRole);
  // PREPARE is left as the current token for the called routine, unlike the words eaten in the
  // lines around it.
  if (TRY(word(KW_PREPARE))) return parse_deallocate_prepare_name(p, lead, DeallocateKeyword::Drop);
  if (TRY(eat(KW_DATABASE))) return drop_database(p, lead, DatabaseKeyword::Database);
  if (TRY(eat(KW_SCHEMA))) return drop_database(p, lead, DatabaseKeyword::Schema);
  if (TRY(eat(KW_SERVER))) return parse_drop_server(p, lead);
  // Once SPATIAL is seen the form is settled: any word but REFERENCE and then SYSTEM is an error,
  // with no fall through to the later branches. RESOURCE below commits to GROUP in the same way.
  if (TRY(word(KW_SPATIAL))) {
    TRY_VOID(p.expect_contextual_keyword(KW_SPATIAL));
    TRY_VOID(p.expect_contextual_keyword("reference"));
    TRY_VOID(p.expect_contextual_keyword(KW_SYSTEM));
    return parse_drop_spatial_reference_system(p, lead);
  }
  if (TRY(word("resource"))) {
    TRY_VOID(p.expect_contextual_keyword("resource"));
    TRY_VOID(p.expect_contextual_keyword(KW_GROUP));
    return parse_drop_resource_group(p, lead);
  }
  if (TRY(eat(KW_INDEX))) return drop_index_on_table(p, lead);
  // An empty result means that no storage object follows and the generic names are tried next,
  // while a parse error returns at once through TRY.
  if (std::optional<Statement> storage = TRY(parse_drop_storage_object(p, lead))) return std::move(*storage);
  // The mask limits this last step to three kinds, so any other object has to be taken by a branch
  // above.
  DropObjectKind kind = TRY(parse_drop_object_kind(p, DROP_TABLE | DROP_VIEW | DROP_TRIGGER));
  bool if_exists = TRY(parse_if_exists(p));
  return finish_generic_drop(p, lead, kind, if_exists, &parse_object_name);
}

}  // namespace korvel
