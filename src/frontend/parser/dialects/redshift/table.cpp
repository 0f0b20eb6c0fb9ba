// The redshift grammar: the forms of the ANSI-like dialects, with a
// semi-structured path after a table name.
#include "frontend/parser/dialects/base/rule_lists.h"
#include "frontend/parser/statement/rule_check.h"
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/from/from.h"

namespace korvel {

constexpr DialectGrammar REDSHIFT_GRAMMAR = [] {
  DialectGrammar g = standard_table();
  g.dialect = Dialect::Redshift;
  // FROM items
  g.from.named_table_factor = &parse_named_table_factor_redshift_like;
  return g;
}();
static_assert(korvel::rules_reach_filled_slots(REDSHIFT_GRAMMAR,
                                       rule_rows::STANDARD_RULES<rule_rows::NO_RULES>,
                                       rule_rows::STANDARD_CREATE_ROWS));

}  // namespace korvel
