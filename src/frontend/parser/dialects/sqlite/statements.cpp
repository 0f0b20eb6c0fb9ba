// The sqlite statement rules, in the order its dispatcher tries them, and
// its CREATE. sqlite knows a small fixed set of statement starts: no SET,
// SHOW, GRANT, MERGE or the other statements of the core; any other start
// fails with "a statement".
#include "frontend/parser/dialects/sqlite/sqlite.h"
#include "frontend/parser/statement/rule_rows.h"

namespace korvel {

namespace {

using namespace rule_rows;

constexpr auto SQLITE = rule_table(part({{"create", nullptr, &dispatch_create_sqlite}}), ALTER_RULE, DATA_CHANGES,
                                   REPLACE_RULE, TRANSACTION_RULES, ATTACH_RULES, VACUUM_RULE, REINDEX_RULE,
                                   ANALYZE_RULE, EXPLAIN_RULE);

}  // namespace

constinit const StatementRules SQLITE_STATEMENT_RULES = SQLITE.list();

// CREATE [UNIQUE] INDEX, CREATE VIRTUAL TABLE, CREATE [TEMP] VIEW | TRIGGER |
// TABLE; every other CREATE fails at its first word with "`TABLE`".
Result<Statement> dispatch_create_sqlite(Parser& p) {
  const DialectGrammar& g = p.g;
  Span lead = TRY(p.current_span());
  TRY_VOID(p.expect_keyword(KW_CREATE));
  if (TRY(p.peek_is_contextual_keyword("unique"))) {
    if (!TRY(p.peek_nth_is_contextual_keyword(1, "index"))) {
      TRY(p.bump_peeked());
      return Fail(p.error_expected("`INDEX`"));
    }
    return g.stmt.create_index(p, lead);
  }
  if (TRY(p.peek_is_contextual_keyword("index"))) return g.stmt.create_index(p, lead);
  if (TRY(p.eat_contextual_keyword("virtual"))) return g.stmt.create_virtual_table(p, lead);
  std::optional<TemporarySpelling> temporary = TRY(parse_temporary(p));
  if (TRY(p.eat_contextual_keyword("view"))) {
    CreateViewArgs args;
    args.temporary = temporary;
    return g.stmt.create_view(p, lead, args);
  }
  if (TRY(p.peek_is_contextual_keyword("trigger"))) return g.stmt.create_trigger(p, lead, temporary);
  TRY_VOID(p.expect_keyword(KW_TABLE));
  return g.stmt.create_table(p, lead, false, temporary, false);
}

}  // namespace korvel
