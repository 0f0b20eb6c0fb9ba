// The lenient ALTER TABLE actions: ADD [COLUMN] / ADD constraint, DROP
// [COLUMN] / DROP CONSTRAINT, ALTER [COLUMN] change, RENAME, and the column
// changes (SET / DROP DEFAULT, SET / DROP NOT NULL, [SET DATA] TYPE).
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/ddl/ddl_forms.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/types/types.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/dispatch.h"
#include "syntax/meta_of.h"

namespace korvel {

namespace {

using A = AlterTableAction;

// Both callers have already consumed the words up to TYPE and pass the start of the whole change,
// so the span covers them. The flag tells `SET DATA TYPE bigint` (true) from `TYPE bigint`
// (false). Without USING the expression box stays empty.
Result<AlterColumnAction> parse_set_data_type(Parser& p, Span start, bool set_data) {
  DataType type = TRY(parse_data_type(p));
  OptBox<Expr> using_;
  if (TRY(p.eat_contextual_keyword(KW_USING))) using_ = box<Expr>(p.arena(), TRY(parse_unrestricted_expr(p)));
  return AlterColumnAction{AlterColumnAction::SetDataType{set_data, type, using_, p.finish_meta(start)}};
}

// [IF NOT EXISTS] path column-definition; a dotted path keeps its wrapper as
// the target, whose last part is also the column's name. The shared form
// reads one name and no IF NOT EXISTS.
Result<AlterTableAction> parse_add_column(Parser& p, Span start, bool column_keyword, const AlterActionForm& form) {
  bool if_not_exists = false;
  // The form's flag is tested first, so a form without IF NOT EXISTS leaves the word IF unread for
  // the name reader. With the flag on, IF must be followed by NOT EXISTS.
  if (form.if_exists && TRY(p.eat_contextual_keyword(KW_IF))) {
    TRY_VOID(p.expect_keyword(KW_NOT));
    TRY_VOID(p.expect_keyword(KW_EXISTS));
    if_not_exists = true;
  }
  // The column definition begins at its name, while the action begins at ADD, so two starts are
  // kept.
  Span path_start = TRY(p.current_span());
  std::optional<AlterColumnTarget> target;
  Ident name;
  if (form.dotted_add) {
    AlterColumnTarget path = TRY(wrap_node_with_meta(p));
    // Guards the index below: with no parts, size() - 1 would not name a valid element.
    if (path.parts.empty()) internal_fault("alter column target has at least one part");
    name = path.parts[path.parts.size() - 1];
    // `ADD t.c int` gives the name c and the target t.c, while `ADD c int` gives the name c and no
    // target.
    if (path.parts.size() > 1) target = path;
  } else {
    name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
  }
  ColumnDef column = TRY(p.g.stmt.column_def_body(p, path_start, name));
  return A{A::AddColumn{if_not_exists, column_keyword, target, column, p.finish_meta(start)}};
}

Result<AlterTableAction> parse_rename_action(Parser& p, Span start, const AlterActionForm& form) {
  // TO directly after RENAME is taken as a rename of the table before a column is considered, so
  // this test has to come before the optional COLUMN.
  if (TRY(p.eat_contextual_keyword(KW_TO))) {
    Ident new_name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
    return A{A::RenameTable{new_name, p.finish_meta(start)}};
  }
  bool column_keyword = TRY(p.eat_contextual_keyword(KW_COLUMN));
  // The form supplies the reader of the old name, which may accept a path; the new name is a
  // single identifier.
  AlterColumnTarget name = TRY(form.rename_target(p));
  TRY_VOID(p.expect_contextual_keyword(KW_TO));
  Ident new_name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
  return A{A::RenameColumn{column_keyword, name, new_name, p.finish_meta(start)}};
}

Result<AlterTableAction> parse_drop_action(Parser& p, Span start, const AlterActionForm& form) {
  // CONSTRAINT is tested before the column branch, because COLUMN is optional there and the word
  // would otherwise go to the reader of the column name.
  if (TRY(p.eat_contextual_keyword(KW_CONSTRAINT))) {
    bool if_exists = form.if_exists && TRY(parse_if_exists(p));
    Ident name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
    std::optional<DropBehavior> behavior = TRY(parse_drop_behavior(p));
    return A{A::DropConstraint{if_exists, name, behavior, p.finish_meta(start)}};
  }
  bool column_keyword = TRY(p.eat_contextual_keyword(KW_COLUMN));
  // With the form's flag off, parse_if_exists is not called and the next token goes straight to
  // the form's reader of the target.
  bool if_exists = form.if_exists && TRY(parse_if_exists(p));
  AlterColumnTarget name = TRY(form.drop_target(p));
  std::optional<DropBehavior> behavior = TRY(parse_drop_behavior(p));
  return A{A::DropColumn{if_exists, column_keyword, name, behavior, p.finish_meta(start)}};
}

}  // namespace

// Reads one action for every dialect. The verbs and their order are fixed here, while the form
// decides which optional words are allowed and which functions read targets, constraints and
// column changes. The start is taken before the verb and handed to the helpers, so each action's
// span includes its verb.
Result<AlterTableAction> parse_alter_table_action_in(Parser& p, const AlterActionForm& form) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_ADD))) {
    if (TRY(p.eat_contextual_keyword(KW_COLUMN))) return parse_add_column(p, start, true, form);
    // An explicit COLUMN has been ruled out above, so a constraint is looked for first and
    // everything else is read as a column. CONSTRAINT is only peeked at, which leaves it for
    // form.constraint to read.
    if (TRY(p.peek_is_contextual_keyword(KW_CONSTRAINT)) || TRY(form.constraint_start(p))) {
      TableConstraintDef constraint = TRY(form.constraint(p));
      return A{A::AddConstraint{constraint, p.finish_meta(start)}};
    }
    return parse_add_column(p, start, false, form);
  }
  if (TRY(p.eat_contextual_keyword(KW_DROP))) return parse_drop_action(p, start, form);
  if (TRY(p.eat_contextual_keyword(KW_ALTER))) {
    bool column_keyword = TRY(p.eat_contextual_keyword(KW_COLUMN));
    // The column is one identifier here, unlike in the rename and drop actions, whose forms choose
    // the target reader.
    Ident name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
    AlterColumnAction change = TRY(form.column_action(p));
    return A{A::AlterColumn{column_keyword, name, change, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword(KW_RENAME))) return parse_rename_action(p, start, form);
  return Fail(p.error_expected(expect::ADD_DROP_ALTER_OR_RENAME));
}

namespace {

// Binds the standard form so that the function has the one-argument shape that comma_list calls.
Result<AlterTableAction> parse_action_shared(Parser& p) { return parse_alter_table_action_in(p, STANDARD_ALTER_ACTIONS); }

}  // namespace

Result<AlterTableAction> parse_alter_table_action(Parser& p) { return parse_alter_table_action_in(p, LENIENT_ALTER_ACTIONS); }

Result<AlterTableAction> parse_alter_table_action_with(Parser& p, TableConstraintFn constraint) {
  // The form is a local passed by reference, so it must not be kept beyond this call. Its
  // initializers are positional: changing the field order of AlterActionForm would change what
  // they set.
  const AlterActionForm form{true,       true, &peek_table_constraint_start_standard, constraint, &wrap_node_with_meta,
                             &wrap_node_with_meta, &parse_alter_column_action};
  return parse_alter_table_action_in(p, form);
}

Result<Statement> parse_alter_table_standard(Parser& p) {
  // Taken before ALTER, so finish_alter_table can span the statement from its first word.
  Span lead = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_ALTER));
  TRY_VOID(p.expect_keyword(KW_TABLE));
  ObjectName name = TRY(parse_qualified_name(p, refused(p)));
  List<AlterTableAction> actions = TRY(comma_list(p, &parse_action_shared));
  return finish_alter_table(p, lead, name, actions);
}

Statement finish_alter_table(Parser& p, Span lead, ObjectName name, List<AlterTableAction> actions) {
  // The span ends at the last consumed token, so this must be called before anything after the
  // last action is read.
  Span span = join_spans(lead, p.prev_span());
  // The payload takes its id before the statement that wraps it. The two have different ids but
  // share one span.
  NodeId payload_id = p.next_node_id();
  NodeId stmt_id = p.next_node_id();
  Box<AlterTable> payload = box<AlterTable>(p.arena(), false, name, actions, Meta{span, payload_id});
  return Statement{Statement::AlterTable{payload, Meta{span, stmt_id}}};
}

Result<AlterTableAction> parse_partition_attach_detach(Parser& p) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_ATTACH))) {
    TRY_VOID(p.expect_contextual_keyword(KW_PARTITION));
    ObjectName partition = TRY(parse_object_name(p));
    PartitionBound bound = TRY(parse_partition_bound(p));
    return A{A::AttachPartition{partition, bound, p.finish_meta(start)}};
  }
  // If the word was not ATTACH, DETACH is required, so a different word is an error and not an
  // empty result.
  TRY_VOID(p.expect_contextual_keyword(KW_DETACH));
  TRY_VOID(p.expect_contextual_keyword(KW_PARTITION));
  ObjectName partition = TRY(parse_object_name(p));
  // Stays empty when neither word follows; at most one of CONCURRENTLY and FINALIZE is read.
  std::optional<DetachMode> mode;
  if (TRY(p.eat_contextual_keyword(KW_CONCURRENTLY))) mode = DetachMode::Concurrently;
  else if (TRY(p.eat_contextual_keyword(KW_FINALIZE))) mode = DetachMode::Finalize;
  return A{A::DetachPartition{partition, mode, p.finish_meta(start)}};
}

Result<Statement> parse_set_schema(Parser& p, Span lead, SchemaObjectType kind, bool if_exists, ObjectName name) {
  TRY_VOID(p.expect_keyword(KW_SET));
  TRY_VOID(p.expect_contextual_keyword(KW_SCHEMA));
  Ident new_schema = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
  Meta meta = p.finish_meta(lead);
  Box<AlterObjectSchema> payload = box<AlterObjectSchema>(p.arena(), kind, if_exists, name, new_schema, meta);
  // The statement reuses the payload's span but takes an id of its own, after the payload's.
  return Statement{Statement::AlterObjectSchema{payload, Meta{meta.span, p.next_node_id()}}};
}

Result<AlterColumnAction> parse_alter_column_action(Parser& p) {
  using C = AlterColumnAction;
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_SET))) {
    if (TRY(p.eat_contextual_keyword(KW_DEFAULT))) {
      // No constraint can follow inside this change, so the expression is read without the NOT
      // NULL stop that parse_default_expr sets for a column definition.
      Box<Expr> expr = box<Expr>(p.arena(), TRY(parse_unrestricted_expr(p)));
      Span span = join_spans(start, span_of(*expr));
      return C{C::SetDefault{expr, Meta{span, p.next_node_id()}}};
    }
    if (TRY(p.eat_keyword(KW_NOT))) {
      TRY_VOID(p.expect_keyword(KW_NULL));
      return C{C::SetNotNull{p.finish_meta(start)}};
    }
    if (TRY(p.eat_contextual_keyword(KW_DATA))) {
      TRY_VOID(p.expect_contextual_keyword(KW_TYPE));
      return parse_set_data_type(p, start, true);
    }
    // SET is already consumed, so an unknown word must fail here; DROP below follows the same
    // rule.
    return Fail(p.error_expected(expect::DEFAULT_NOT_NULL_OR_DATA_TYPE));
  }
  if (TRY(p.eat_contextual_keyword(KW_DROP))) {
    if (TRY(p.eat_contextual_keyword(KW_DEFAULT))) return C{C::DropDefault{p.finish_meta(start)}};
    if (TRY(p.eat_keyword(KW_NOT))) {
      TRY_VOID(p.expect_keyword(KW_NULL));
      return C{C::DropNotNull{p.finish_meta(start)}};
    }
    return Fail(p.error_expected(expect::DEFAULT_OR_NOT_NULL));
  }
  if (TRY(p.eat_contextual_keyword(KW_TYPE))) return parse_set_data_type(p, start, false);
  return Fail(p.error_expected(expect::SET_DROP_OR_TYPE));
}

}  // namespace korvel
