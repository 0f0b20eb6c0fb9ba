// Statement dispatchers and the pieces they share.
#pragma once
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/statement/rules.h"
#include "syntax/ast/cte.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/statement_shared.h"

namespace korvel {

using StatementRule = WordRule<Result<Statement> (*)(Parser&)>;  // the routine runs on the leading word
using StatementRules = RuleList<Result<Statement> (*)(Parser&)>;
// After CREATE or ALTER: the routine gets the span of that token and runs on
// the word after it (or after that word when the rule eats it).
using ObjectRule = WordRule<Result<Statement> (*)(Parser&, Span lead)>;
using ObjectRules = RuleList<Result<Statement> (*)(Parser&, Span lead)>;

// The statement rules of the lenient dialect and of the ANSI-like dialects
// (statement/rules.cpp); a dialect's table names its list.
extern const StatementRules LENIENT_STATEMENT_RULES;
extern const StatementRules STANDARD_STATEMENT_RULES;

// The statement dispatcher: the dialect's statement rules on the leading
// word, then a query (or a parenthesized one), else "expected a statement".
Result<Statement> dispatch_statement_by_rules(Parser& p);
// On ALTER: the lenient forms (statement/alter.cpp). CREATE goes through
// each dialect's CREATE record (statement/create_dispatch.h).
Result<Statement> dispatch_alter_lenient(Parser& p);
// After ALTER, on TABLE: [IF EXISTS] name, then ATTACH / DETACH PARTITION or
// the dialect's actions; `set_schema` admits SET SCHEMA name.
Result<Statement> parse_alter_table_after_alter(Parser& p, Span lead, bool set_schema);
// CREATE rules both CREATE dispatchers have: MATERIALIZED (eaten) VIEW, and
// an index on UNIQUE or INDEX (not eaten).
Result<Statement> create_materialized_view(Parser& p, Span lead);
Result<Statement> create_index(Parser& p, Span lead);
// On DEFINER after CREATE / ALTER: the clause, then the object it belongs to
// (CREATE: PROCEDURE, TRIGGER, EVENT, [SQL SECURITY ...] VIEW or FUNCTION;
// ALTER: [SQL SECURITY ...] VIEW name or EVENT).
Result<Statement> create_with_definer(Parser& p, Span lead);
Result<Statement> alter_with_definer(Parser& p, Span lead);
// On ALGORITHM or SQL SECURITY: the view options, then VIEW (and the name after ALTER).
Result<Statement> create_view_with_options(Parser& p, Span lead);
Result<Statement> alter_view_with_options(Parser& p, Span lead);

// A query as a statement: Statement::Query with the query's span and an id
// taken after every id of the query.
Result<Statement> parse_query_statement(Parser& p);

// Optional words before a CREATE or ALTER object.
Result<bool> parse_or_replace(Parser& p);                               // OR REPLACE
Result<std::optional<TemporarySpelling>> parse_temporary(Parser& p);    // TEMP | TEMPORARY
Result<bool> parse_if_not_exists(Parser& p);                            // IF NOT EXISTS
Result<bool> parse_if_exists(Parser& p);                                // IF EXISTS

// After CREATE SCHEMA: [IF NOT EXISTS] { name [AUTHORIZATION user] | AUTHORIZATION user }.
struct SchemaHeader {
  bool if_not_exists;
  std::optional<ObjectName> name;
  std::optional<Ident> authorization;
};
Result<SchemaHeader> parse_create_schema_header(Parser& p);

// A data-changing statement as the body of a common table expression: the
// payload and meta move over unchanged.
CteBody cte_body_from_statement(const Statement& stmt);

}  // namespace korvel
