// Statement dispatchers and the pieces they share.
#pragma once
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/statement.h"

namespace korvel {

// The chains: lenient (with its CREATE and ALTER sub-chains), and the one
// form the ANSI-like families share.
Result<Statement> dispatch_statement_lenient(Parser& p);
Result<Statement> dispatch_create_lenient(Parser& p);  // on CREATE
Result<Statement> dispatch_alter_lenient(Parser& p);   // on ALTER
Result<Statement> dispatch_statement_standard(Parser& p);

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
