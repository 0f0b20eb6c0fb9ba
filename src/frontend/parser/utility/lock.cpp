// LOCK TABLE[S] name [[AS] alias] READ [LOCAL] | WRITE, ... and LOCK INSTANCE
// FOR BACKUP. Each Statement takes its id before its payload.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// Parses the two LOCK forms and returns a Statement for each. parse_lock_tables hands
// parse_table_lock to comma_list, so one call reads one entry: name, optional alias, mandatory
// mode. Both entry points take the start span before consuming LOCK, so the span begins at that
// word. The first failure in a helper leaves through TRY, and no partial statement is returned.
Result<TableLock> parse_table_lock(Parser& p) {
  Span start = TRY(p.current_span());
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  std::optional<Ident> alias;
  // READ and WRITE might also pass as bare labels, so they are ruled out before an alias without
  // AS is considered. In `t READ` the word stays the lock mode; in `t x READ`, x becomes the
  // alias.
  bool lock_word = TRY(p.peek_is_contextual_keyword(KW_READ)) || TRY(p.peek_is_contextual_keyword(KW_WRITE));
  if (TRY(p.eat_keyword(KW_AS)) || (!lock_word && TRY(p.peek_is_bare_label()))) {
    alias = TRY(parse_identifier(p, p.features().reserved_column_aliases, expect::ALIAS));
  }
  TableLockMode kind;
  if (TRY(p.eat_contextual_keyword(KW_READ))) {
    kind = TRY(p.eat_contextual_keyword(KW_LOCAL)) ? TableLockMode::ReadLocal : TableLockMode::Read;
  } else if (TRY(p.eat_contextual_keyword(KW_WRITE))) {
    kind = TableLockMode::Write;
  } else {
    // The mode is mandatory: `LOCK TABLES t x` takes x as the alias and then fails here.
    return Fail(p.error_expected(expect::TABLE_LOCK_KIND_READ_LBRACKET_LOCAL));
  }
  return TableLock{name, alias, kind, p.finish_meta(start)};
}

}  // namespace

Result<Statement> parse_lock_tables(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_LOCK));
  // The flag records the spelling and does not limit the list: `LOCK TABLE a READ, b WRITE` gives
  // plural false and two entries.
  bool plural = TRY(parse_table_keyword(p));
  List<TableLock> tables = TRY(comma_list(p, parse_table_lock));
  return finish_statement_first<Statement::LockTables>(p, start, LockTablesStatement{plural, tables, Meta{}});
}

Result<Statement> parse_lock_instance(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_LOCK));
  TRY_VOID(p.expect_contextual_keyword(KW_INSTANCE));
  TRY_VOID(p.expect_keyword(KW_FOR));
  TRY_VOID(p.expect_contextual_keyword("backup"));
  // The true marks a lock; parse_unlock_instance builds the same payload type with false.
  return finish_statement_first<Statement::InstanceLock>(p, start, InstanceLockStatement{true, Meta{}});
}

}  // namespace korvel
