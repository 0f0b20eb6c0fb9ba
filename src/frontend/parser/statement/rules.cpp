// The statement rules of the lenient dialect and of the ANSI-like dialects,
// in the order their dispatchers try them, from the rows of
// statement/rule_rows.h. Each routine calls the dialect's form through its
// grammar table; a row's guard is a look-ahead past the leading word.
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/statement/rule_rows.h"

namespace korvel {

namespace {

using namespace rule_rows;

// The server dialects' list with the lenient CREATE, UPDATE EXTENSIONS
// (before the plain UPDATE), SHOW FUNCTIONS and the utility statements of
// the other dialects; IMPORT DATABASE, LOAD of an extension and the plain
// ANALYZE come after the IMPORT TABLE, LOAD DATA | INDEX and table
// maintenance rows of the server dialects.
constexpr auto LENIENT = server_rules(
    join(CREATE_RULE, UPDATE_EXTENSIONS_RULE), SHOW_FUNCTIONS_RULE,
    join(MERGE_RULE, COPY_COMMENT_RULES, ATTACH_RULES, EXPORT_RULE, IMPORT_DATABASE_RULE, CHECKPOINT_RULE,
         FORCE_CHECKPOINT_RULE, LOAD_EXTENSION_RULE, VACUUM_RULE, REINDEX_RULE, ANALYZE_RULE, PIVOT_RULES,
         part({{"summarize", nullptr, &forward<&F::show_ref_statement>}})));

}  // namespace

constinit const StatementRules LENIENT_STATEMENT_RULES = LENIENT.list();
constinit const StatementRules STANDARD_STATEMENT_RULES = STANDARD_RULES<NO_RULES>.list();

}  // namespace korvel
