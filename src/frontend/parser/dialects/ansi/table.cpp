// The ansi grammar: the forms of the ANSI-like dialects.
#include "frontend/parser/dialects/base/rule_lists.h"
#include "frontend/parser/statement/rule_check.h"
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr DialectGrammar ANSI_GRAMMAR = [] {
  DialectGrammar g = standard_table();
  g.dialect = Dialect::Ansi;
  return g;
}();
static_assert(korvel::rules_reach_filled_slots(ANSI_GRAMMAR,
                                       rule_rows::STANDARD_RULES<rule_rows::NO_RULES>,
                                       rule_rows::STANDARD_CREATE_ROWS));

}  // namespace korvel
