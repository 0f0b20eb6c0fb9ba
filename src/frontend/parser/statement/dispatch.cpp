// The statement dispatcher: one lookup of the leading word in the dialect's
// statement rules (statement/rules.h); a word no rule takes may still start
// a query.
#include "frontend/parser/statement/dispatch.h"

#include "frontend/parser/expected/texts.h"
#include "frontend/parser/grammar/grammar.h"
#include "syntax/ast/statement.h"

namespace korvel {

Result<Statement> parse_query_statement(Parser& p) {
  // Boxed from its result as it is (TRY would copy the Query once more).
  Result<Query> q = p.g.query.parse(p);
  if (!q) return Fail(std::move(q).error());
  Span span = q->meta.span;
  NodeId id = p.next_node_id();
  return Statement{Statement::Query{box<Query>(p.arena(), std::move(*q)), Meta{span, id}}};
}

Result<Statement> dispatch_statement_by_rules(Parser& p) {
  const StatementRule* rule = TRY(take_rule(p, *p.g.stmt.rules));
  if (rule) return rule->routine(p);
  if (TRY(p.peek_is_query_start())) return parse_query_statement(p);
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) return parse_query_statement(p);
  return Fail(p.error_expected(expect::STATEMENT));
}

}  // namespace korvel
