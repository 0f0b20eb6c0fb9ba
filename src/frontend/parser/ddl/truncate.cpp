// TRUNCATE [TABLE] name, ... [RESTART | CONTINUE IDENTITY] [CASCADE | RESTRICT]
#include "frontend/parser/ddl/objects.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "syntax/ast/statement.h"

namespace korvel {

// Reads the clauses left to right, trying each optional one once, so RESTART or CONTINUE IDENTITY
// must come before CASCADE or RESTRICT, and the node records whether TABLE and each clause were
// written.
Result<Statement> parse_truncate(Parser& p) {
  auto eat = [&p](SpelledWord w) { return p.eat_contextual_keyword(w); };
  Span lead = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_TRUNCATE));
  bool table_keyword = TRY(eat(KW_TABLE));
  List<ObjectName> tables = TRY(comma_list(p, parse_qualified_name_item));
  // Three states: empty when neither clause is written, true for RESTART IDENTITY, false for
  // CONTINUE IDENTITY.
  std::optional<bool> restart_identity;
  if (TRY(eat(KW_RESTART))) {
    TRY_VOID(p.expect_contextual_keyword(KW_IDENTITY));
    restart_identity = true;
  } else if (TRY(eat(KW_CONTINUE))) {
    TRY_VOID(p.expect_contextual_keyword(KW_IDENTITY));
    restart_identity = false;
  }
  std::optional<DropBehavior> behavior;
  if (TRY(eat(KW_CASCADE))) {
    behavior = DropBehavior::Cascade;
  } else if (TRY(eat(KW_RESTRICT))) {
    behavior = DropBehavior::Restrict;
  }
  return Statement{Statement::Truncate{tables, table_keyword, restart_identity, behavior, p.finish_meta(lead)}};
}

}  // namespace korvel
