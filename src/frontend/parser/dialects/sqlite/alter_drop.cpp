// sqlite DROP and ALTER TABLE. DROP TABLE | VIEW | INDEX | TRIGGER
// [IF EXISTS] name, ... with no CASCADE or RESTRICT; ALTER TABLE name with
// exactly one action: ADD [COLUMN] column, ADD [CONSTRAINT name] CHECK,
// DROP CONSTRAINT name, DROP [COLUMN] column, RENAME TO name or RENAME
// [COLUMN] column TO name. A column is named by one identifier.
#include "frontend/parser/dialects/sqlite/sqlite.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/expected/texts.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

using A = AlterTableAction;

// One identifier as a column target.
Result<AlterColumnTarget> column_target(Parser& p) {
  Span start = TRY(p.current_span());
  Ident part = TRY(identifier(p));
  // The target holds a list of name parts, so the single identifier is copied into the arena as a
  // one-element list.
  return AlterColumnTarget{copy_list(p.arena(), &part, 1), p.finish_meta(start)};
}

// The caller has already consumed ADD and, if written, COLUMN; column_keyword only records that
// spelling. The column definition gets its own start, so its span leaves out those words, while
// the action's span runs from ADD.
Result<AlterTableAction> add_column(Parser& p, Span start, bool column_keyword) {
  Span column_start = TRY(p.current_span());
  Ident name = TRY(identifier(p));
  ColumnDef column = TRY(parse_column_def_sqlite(p, column_start, name));
  return A{A::AddColumn{false, column_keyword, std::nullopt, column, p.finish_meta(start)}};
}

Result<AlterTableAction> add_constraint(Parser& p, Span start) {
  TableConstraintDef constraint = TRY(parse_table_constraint_sqlite(p));
  return A{A::AddConstraint{constraint, p.finish_meta(start)}};
}

// After ADD: COLUMN, a CHECK constraint (named or not), else a column.
Result<AlterTableAction> add_action(Parser& p, Span start) {
  // COLUMN is tried first, so ADD COLUMN always leads to a column, whatever word comes next.
  if (TRY(p.eat_contextual_keyword(KW_COLUMN))) return add_column(p, start, true);
  if (TRY(p.peek_is_contextual_keyword(KW_CHECK))) return add_constraint(p, start);
  // Looks ahead without consuming, since the constraint parser reads CONSTRAINT and the name
  // itself. In ADD CONSTRAINT c CHECK (...), CONSTRAINT is token 0, c is token 1 and CHECK token
  // 2. Without CHECK there, the word CONSTRAINT is handed to the column path as the column's name.
  if (TRY(p.peek_is_contextual_keyword(KW_CONSTRAINT)) && TRY(p.peek_nth_is_contextual_keyword(2, KW_CHECK))) {
    return add_constraint(p, start);
  }
  return add_column(p, start, false);
}

// DROP is already consumed. CONSTRAINT is tested before the optional COLUMN, so DROP CONSTRAINT c
// never reads as a column drop.
Result<AlterTableAction> drop_action(Parser& p, Span start) {
  if (TRY(p.eat_contextual_keyword(KW_CONSTRAINT))) {
    Ident name = TRY(identifier(p));
    return A{A::DropConstraint{false, name, std::nullopt, p.finish_meta(start)}};
  }
  bool column_keyword = TRY(p.eat_contextual_keyword(KW_COLUMN));
  AlterColumnTarget name = TRY(column_target(p));
  return A{A::DropColumn{false, column_keyword, name, std::nullopt, p.finish_meta(start)}};
}

Result<AlterTableAction> rename_action(Parser& p, Span start) {
  // TO directly after RENAME means the table itself is renamed. RENAME a TO b fails this test and
  // goes on to the column form, where TO is required after the old name.
  if (TRY(p.eat_contextual_keyword(KW_TO))) return A{A::RenameTable{TRY(identifier(p)), p.finish_meta(start)}};
  bool column_keyword = TRY(p.eat_contextual_keyword(KW_COLUMN));
  AlterColumnTarget name = TRY(column_target(p));
  TRY_VOID(p.expect_contextual_keyword(KW_TO));
  Ident new_name = TRY(identifier(p));
  return A{A::RenameColumn{column_keyword, name, new_name, p.finish_meta(start)}};
}

// Takes the start before the verb is consumed and passes it on, so each action's span includes its
// ADD, DROP or RENAME.
Result<AlterTableAction> alter_action(Parser& p) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_ADD))) return add_action(p, start);
  if (TRY(p.eat_contextual_keyword(KW_DROP))) return drop_action(p, start);
  if (TRY(p.eat_contextual_keyword(KW_RENAME))) return rename_action(p, start);
  return Fail(p.error_expected(expect::ADD_DROP_ALTER_OR_RENAME));
}

Result<DropObjectKind> drop_object_kind(Parser& p) {
  constexpr std::pair<SpelledWord, DropObjectKind> KINDS[] = {
      {KW_TABLE, DropObjectKind::Table},
      {KW_VIEW, DropObjectKind::View},
      {KW_INDEX, DropObjectKind::Index},
      {KW_TRIGGER, DropObjectKind::Trigger},
  };
  // A word is consumed only when it matches, so on failure the error is reported at the unmatched
  // token.
  for (const auto& [word, kind] : KINDS) {
    if (TRY(p.eat_contextual_keyword(word))) return kind;
  }
  return Fail(p.error_expected(
      expect::DROP_KIND));
}

}  // namespace

Result<Statement> parse_drop_sqlite(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_DROP));
  DropObjectKind kind = TRY(drop_object_kind(p));
  bool if_exists = false;
  // Once IF is consumed, EXISTS must follow; there is no falling back to an object named by that
  // word.
  if (TRY(p.eat_contextual_keyword(KW_IF))) {
    TRY_VOID(p.expect_keyword(KW_EXISTS));
    if_exists = true;
  }
  List<ObjectName> names = TRY(comma_list(p, parse_object_name));
  Meta meta = p.finish_meta(start);
  Box<DropStatement> drop = box<DropStatement>(p.arena(), DropStatement{kind, if_exists, names, std::nullopt, meta});
  // The outer statement reuses the payload's span but draws a node id of its own.
  return Statement{Statement::Drop{drop, Meta{meta.span, p.next_node_id()}}};
}

Result<Statement> parse_alter_table_sqlite(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_ALTER));
  TRY_VOID(p.expect_keyword(KW_TABLE));
  ObjectName name = TRY(parse_object_name(p));
  // Reads a single action and wraps it below as a one-element list, the shape AlterTable holds. A
  // comma after it is not consumed here.
  AlterTableAction action = TRY(alter_action(p));
  Meta meta = p.finish_meta(start);
  Box<AlterTable> alter =
      box<AlterTable>(p.arena(), AlterTable{false, name, copy_list(p.arena(), &action, 1), meta});
  return Statement{Statement::AlterTable{alter, Meta{meta.span, p.next_node_id()}}};
}

}  // namespace korvel
