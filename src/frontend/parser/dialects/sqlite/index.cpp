// sqlite CREATE [UNIQUE] INDEX [IF NOT EXISTS] [name] ON table ( columns )
// [WHERE predicate]: no CONCURRENTLY and no USING method; the index name is
// one identifier and the table a name of at most two parts.
#include "frontend/parser/ddl/objects.h"
#include "frontend/parser/dialects/sqlite/sqlite.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/texts.h"
#include "syntax/ast/statement.h"

namespace korvel {

// After CREATE, on UNIQUE or INDEX (the dispatcher has checked that INDEX
// follows UNIQUE).
Result<Statement> parse_create_index_sqlite(Parser& p, Span lead) {
  CreateIndex index{};
  index.unique = TRY(p.eat_contextual_keyword(KW_UNIQUE));
  TRY_VOID(p.expect_contextual_keyword(KW_INDEX));
  index.if_not_exists = TRY(parse_if_not_exists(p));
  // Without IF NOT EXISTS an ON straight after INDEX leaves the index unnamed.
  if (index.if_not_exists || !TRY(p.peek_is_keyword(KW_ON))) {
    index.name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  }
  TRY_VOID(p.expect_keyword(KW_ON));
  index.table = TRY(parse_object_name(p));
  index.columns = TRY(parse_index_column_list(p));
  if (TRY(p.eat_keyword(KW_WHERE))) index.predicate = box<Expr>(p.arena(), TRY(parse_unrestricted_expr(p)));
  index.meta = p.finish_meta(lead);
  Meta statement{index.meta.span, p.next_node_id()};
  return Statement{Statement::CreateIndex{box<CreateIndex>(p.arena(), index), statement}};
}

}  // namespace korvel
