// CREATE [UNIQUE] INDEX [CONCURRENTLY] [IF NOT EXISTS] [name] ON table
// [USING method] ( columns ) [WHERE predicate], and the narrower form the
// ANSI-like dialects share (no CONCURRENTLY, USING or WHERE).
#include "frontend/parser/ddl/objects.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/statement/dispatch.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// expr [ASC | DESC] [NULLS FIRST | NULLS LAST]
Result<IndexColumn> parse_index_column(Parser& p) {
  Span start = TRY(p.current_span());
  Expr expr = TRY(parse_unrestricted_expr(p));
  std::optional<bool> asc = TRY(parse_sort_direction(p));
  std::optional<bool> nulls_first = TRY(parse_nulls_order(p));
  // The Meta is finished after both suffixes have been read, so that the column's span takes them
  // in with the expression.
  return IndexColumn{box<Expr>(p.arena(), expr), asc, nulls_first, p.finish_meta(start)};
}

// [UNIQUE] INDEX ... [IF NOT EXISTS] [name] ON: what both forms read first,
// CONCURRENTLY only when `concurrently_allowed`.
struct IndexHead {
  bool unique = false;
  // Stays false for the narrower form, which does not look for the word.
  bool concurrently = false;
  bool if_not_exists = false;
  // Empty when ON follows directly and IF NOT EXISTS was not written.
  std::optional<Ident> name;
};

// Begins at the optional UNIQUE, so a caller must not have consumed that word, and ends after ON,
// where the table name comes next.
Result<IndexHead> parse_index_head(Parser& p, bool concurrently_allowed) {
  IndexHead head;
  head.unique = TRY(p.eat_contextual_keyword(KW_UNIQUE));
  TRY_VOID(p.expect_contextual_keyword(KW_INDEX));
  // When it is not allowed, the word is left in place, and the name parsing below gets it as the
  // index name.
  if (concurrently_allowed) head.concurrently = TRY(p.eat_contextual_keyword(KW_CONCURRENTLY));
  head.if_not_exists = TRY(parse_if_not_exists(p));
  // The name may be left out only without IF NOT EXISTS. `INDEX ON t` sees ON and skips the name,
  // but `INDEX IF NOT EXISTS ON t` goes to parse_identifier anyway, because the flag settles the
  // condition before the peek.
  if (head.if_not_exists || !TRY(p.peek_is_keyword(KW_ON))) {
    head.name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  }
  TRY_VOID(p.expect_keyword(KW_ON));
  return head;
}

// Shared ending of both forms, called after the last clause so that the Meta built from `lead`
// takes in the whole statement. The statement reuses the record's span under a second node id.
Statement finish_create_index(Parser& p, Span lead, const IndexHead& head, ObjectName table,
                              std::optional<Ident> using_, List<IndexColumn> columns, OptBox<Expr> predicate) {
  Meta meta = p.finish_meta(lead);
  Box<CreateIndex> index = box<CreateIndex>(p.arena(), CreateIndex{head.unique, head.concurrently, head.if_not_exists,
                                                                    head.name, table, using_, columns, predicate,
                                                                    meta});
  return Statement{Statement::CreateIndex{index, Meta{meta.span, p.next_node_id()}}};
}

}  // namespace

// The parentheses are required, and both CREATE INDEX forms read their columns through this
// routine.
Result<List<IndexColumn>> parse_index_column_list(Parser& p) {
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_INDEX_COLUMN_LIST));
  List<IndexColumn> columns = TRY(comma_list(p, parse_index_column));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_INDEX_COLUMN_LIST));
  return columns;
}

// The full form; it also reads the table with parse_object_name where the narrower form uses
// parse_qualified_name.
Result<Statement> parse_create_index(Parser& p, Span lead) {
  IndexHead head = TRY(parse_index_head(p, true));
  ObjectName table = TRY(parse_object_name(p));
  std::optional<Ident> using_;
  if (TRY(p.eat_contextual_keyword(KW_USING))) {
    using_ = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  }
  List<IndexColumn> columns = TRY(parse_index_column_list(p));
  OptBox<Expr> predicate;
  // The predicate is a plain expression here, so `WHERE a > 0` needs no parentheses, unlike the
  // predicate of an EXCLUDE constraint.
  if (TRY(p.eat_keyword(KW_WHERE))) predicate = box<Expr>(p.arena(), TRY(parse_unrestricted_expr(p)));
  return finish_create_index(p, lead, head, table, using_, columns, predicate);
}

// Builds the same CreateIndex record with method and predicate empty. USING after the table fails
// at the required `(`, and a WHERE after the columns is left unread.
Result<Statement> parse_create_index_standard(Parser& p, Span lead) {
  IndexHead head = TRY(parse_index_head(p, false));
  ObjectName table = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  List<IndexColumn> columns = TRY(parse_index_column_list(p));
  return finish_create_index(p, lead, head, table, std::nullopt, columns, OptBox<Expr>());
}

}  // namespace korvel
