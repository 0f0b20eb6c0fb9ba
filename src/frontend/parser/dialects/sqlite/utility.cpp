// sqlite DETACH [DATABASE] schema, VACUUM [schema] [INTO expression] and
// ANALYZE [name]. The Statement takes its id before its payload.
#include "frontend/parser/dialects/sqlite/sqlite.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/texts.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// The statement's meta and its payload's: the statement's id first.
struct Metas {
  Meta statement;
  Meta payload;
};

// Call this only after the last clause has been read, because the shared span ends at the token
// consumed last. The two ids are drawn in separate steps, which fixes their order: the statement
// takes the first, its payload the next.
Metas statement_first(Parser& p, Span start) {
  Span span = join_spans(start, p.prev_span());
  NodeId statement = p.next_node_id();
  return Metas{Meta{span, statement}, Meta{span, p.next_node_id()}};
}

}  // namespace

Result<Statement> parse_detach_sqlite(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_DETACH));
  // The flag keeps `DETACH DATABASE x` and `DETACH x` apart in the tree, though both name the same
  // schema.
  bool database_keyword = TRY(p.eat_contextual_keyword(KW_DATABASE));
  Ident schema = TRY(parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS));
  Metas m = statement_first(p, start);
  Box<DetachStatement> payload =
      box<DetachStatement>(p.arena(), DetachStatement{database_keyword, false, schema, m.payload});
  return Statement{Statement::Detach{payload, m.statement}};
}

Result<Statement> parse_vacuum_sqlite(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_VACUUM));
  VacuumStatement v{};
  // INTO is ruled out first so that `VACUUM INTO 'f'` leaves the word for the clause below instead
  // of trying it as a schema name. `VACUUM main INTO 'f'` fills both fields, and a bare `VACUUM`
  // fills neither.
  if (!TRY(p.peek_is_contextual_keyword(KW_INTO)) && TRY(p.peek_is_col_id())) {
    v.schema = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  }
  if (TRY(p.eat_contextual_keyword(KW_INTO))) v.into = TRY(parse_unrestricted_expr(p));
  Metas m = statement_first(p, start);
  // The meta can be set only now, when the span's end is known, and must be in place before `v` is
  // moved into its box.
  v.meta = m.payload;
  return Statement{Statement::Vacuum{box<VacuumStatement>(p.arena(), std::move(v)), m.statement}};
}

Result<Statement> parse_analyze_sqlite(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_ANALYZE));
  std::optional<ObjectName> target;
  // Without a name the target stays empty and the span covers ANALYZE alone.
  if (TRY(p.peek_is_col_id())) target = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  Metas m = statement_first(p, start);
  Box<AnalyzeStatement> payload = box<AnalyzeStatement>(p.arena(), AnalyzeStatement{target, OptList<Ident>{}, m.payload});
  return Statement{Statement::Analyze{payload, m.statement}};
}

}  // namespace korvel
