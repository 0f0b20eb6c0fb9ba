// The clickhouse grammar: the forms of the ANSI-like dialects, its own query
// clauses, select items and table aliases, and its own type names.
#include "frontend/parser/dialects/base/rule_lists.h"
#include "frontend/parser/statement/rule_routes.h"
#include "frontend/parser/statement/rule_check.h"
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/dialects/clickhouse/clickhouse.h"

namespace korvel {

constexpr DialectGrammar CLICKHOUSE_GRAMMAR = [] {
  DialectGrammar g = standard_table();
  g.dialect = Dialect::Clickhouse;
  // query core and SELECT clauses
  g.query.core = &parse_query_core_clickhouse;
  g.query.select_item = &parse_select_item_clickhouse;
  // FROM items
  g.from.table_alias = &parse_table_alias_clickhouse;
  // types
  g.types.parse = &parse_data_type_shared;
  g.types.dialect_type_name = &parse_clickhouse_type_name;
  return g;
}();
static_assert(rules_reach_filled_slots(CLICKHOUSE_GRAMMAR,
                                       rule_rows::STANDARD_RULES<rule_rows::NO_RULES>,
                                       rule_rows::STANDARD_CREATE_ROWS));

}  // namespace korvel
