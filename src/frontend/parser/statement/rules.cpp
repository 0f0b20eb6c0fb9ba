// The statement rules of the lenient dialect and of the ANSI-like dialects,
// in the order their dispatchers try them, from the rows of
// statement/rule_rows.h. Each routine calls the dialect's form through its
// grammar table; a row's guard is a look-ahead past the leading word.
#include "frontend/parser/dialects/base/rule_lists.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/statement/rule_rows.h"
#include "frontend/parser/statement/rule_routes.h"

namespace korvel {

using namespace rule_rows;

constinit const StatementRules LENIENT_STATEMENT_RULES = LENIENT_ROWS.list();
constinit const StatementRules STANDARD_STATEMENT_RULES = STANDARD_RULES<NO_RULES>.list();

}  // namespace korvel
