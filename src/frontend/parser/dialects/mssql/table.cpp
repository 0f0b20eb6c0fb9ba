// The mssql grammar: the forms of the ANSI-like dialects, its query core
// with FOR XML / FOR JSON, and its FROM items (APPLY joins, OPENJSON,
// temporal clauses and table hints).
#include "frontend/parser/dialects/base/rule_lists.h"
#include "frontend/parser/statement/rule_check.h"
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/dialects/mssql/mssql.h"

namespace korvel {

constexpr DialectGrammar MSSQL_GRAMMAR = [] {
  DialectGrammar g = standard_table();
  g.dialect = Dialect::Mssql;
  // query core
  g.query.core = &parse_query_core_mssql;
  // FROM items
  g.from.joins = &parse_joins_mssql;
  g.from.table_factor_at = &parse_table_factor_mssql;
  g.from.named_table_factor = &parse_named_table_factor_mssql;
  g.from.table_version = &parse_table_version_standard;
  return g;
}();
static_assert(korvel::rules_reach_filled_slots(MSSQL_GRAMMAR,
                                       rule_rows::STANDARD_RULES<rule_rows::NO_RULES>,
                                       rule_rows::STANDARD_CREATE_ROWS));

}  // namespace korvel
