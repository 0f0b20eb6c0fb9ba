// The postgres statement rules, in the order its dispatcher tries them.
// Every routine is the table's entry for it; CREATE SCHEMA is the shared
// one, whose elements this dispatcher parses.
#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/dialects/postgres/rule_lists.h"
#include "frontend/parser/statement/create_dispatch.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/statement/rule_rows.h"
#include "frontend/parser/statement/rule_routes.h"

namespace korvel {


constinit const ObjectRules POSTGRES_CREATE_RULES = rule_rows::POSTGRES_CREATE_ROWS.list();
constinit const StatementRules POSTGRES_STATEMENT_RULES = rule_rows::POSTGRES_ROWS.list();

}  // namespace korvel
