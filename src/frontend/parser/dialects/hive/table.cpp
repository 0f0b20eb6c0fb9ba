// The hive grammar: the forms of the ANSI-like dialects, with LEFT / RIGHT
// SEMI and ANTI joins and its own SELECT clauses (LATERAL VIEW).
#include "frontend/parser/dialects/base/rule_lists.h"
#include "frontend/parser/statement/rule_check.h"
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/dialects/hive/hive.h"

namespace korvel {

constexpr DialectGrammar HIVE_GRAMMAR = [] {
  DialectGrammar g = standard_table();
  g.dialect = Dialect::Hive;
  // SELECT clauses
  g.query.select_clauses = &parse_select_clauses_hive;
  // FROM items
  g.from.joins = &parse_joins_databricks_form;
  return g;
}();
static_assert(korvel::rules_reach_filled_slots(HIVE_GRAMMAR,
                                       rule_rows::STANDARD_RULES<rule_rows::NO_RULES>,
                                       rule_rows::STANDARD_CREATE_ROWS));

}  // namespace korvel
