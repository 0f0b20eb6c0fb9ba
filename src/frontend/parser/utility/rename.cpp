// RENAME USER account TO account, ... and RENAME TABLE[S] name TO name, ...
// The RenameStatement takes its id before the Statement.
#include "frontend/parser/access/access.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// Parses RENAME for accounts and for tables. parse_rename_statement consumes RENAME,
// parse_rename_body picks the variant from the next word, and comma_list runs the matching pair
// parser for each entry. The span taken before RENAME is shared by the body and the Statement,
// while each pair has a span of its own.
Result<UserRename> parse_user_rename(Parser& p) {
  Span start = TRY(p.current_span());
  AccountName from = TRY(parse_account_name(p));
  TRY_VOID(p.expect_contextual_keyword(KW_TO));
  AccountName to = TRY(parse_account_name(p));
  return UserRename{from, to, p.finish_meta(start)};
}

// Both sides may be qualified, as in `a.t TO b.t`, and TO is required in each pair.
Result<TableRename> parse_table_rename(Parser& p) {
  Span start = TRY(p.current_span());
  ObjectName from = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  TRY_VOID(p.expect_contextual_keyword(KW_TO));
  ObjectName to = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return TableRename{from, to, p.finish_meta(start)};
}

// USER pairs or TABLE[S] pairs, after RENAME.
Result<RenameStatement> parse_rename_body(Parser& p, Span start) {
  if (TRY(p.eat_contextual_keyword(KW_USER))) {
    List<UserRename> renames = TRY(comma_list(p, parse_user_rename));
    return RenameStatement{RenameStatement::User{renames, p.finish_meta(start)}};
  }
  // Reached when USER did not match, so any word other than TABLE or TABLES fails in
  // parse_table_keyword. `RENAME TABLE a TO b, c TO d` is accepted and keeps the singular keyword
  // with two pairs.
  TableKeyword table_keyword = TRY(parse_table_keyword(p)) ? TableKeyword::Tables : TableKeyword::Table;
  List<TableRename> renames = TRY(comma_list(p, parse_table_rename));
  return RenameStatement{RenameStatement::Table{table_keyword, renames, p.finish_meta(start)}};
}

}  // namespace

Result<Statement> parse_rename_statement(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_RENAME));
  // The body must be complete, with its own meta taken, before the Statement calls finish_meta
  // below. Swapping the two would change the order of ids.
  RenameStatement rename = TRY(parse_rename_body(p, start));
  Box<RenameStatement> payload = box<RenameStatement>(p.arena(), rename);
  return Statement{Statement::Rename{payload, p.finish_meta(start)}};
}

}  // namespace korvel
