// The statement rules of the lenient dialect and of the ANSI-like families,
// in the order their dispatchers try them, from the rows of
// statement/rule_rows.h. Each routine calls the dialect's form through its
// grammar table; a row's guard is a look-ahead past the leading word.
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/statement/rule_rows.h"

namespace korvel {

namespace {

using namespace rule_rows;

// CREATE and ALTER are the lenient dispatchers; UPDATE EXTENSIONS comes
// before the plain UPDATE of DATA_CHANGES.
constexpr auto LENIENT = rule_table(
    part({
        {"create", nullptr, &dispatch_create_lenient},
        {"alter", nullptr, &dispatch_alter_lenient},
    }),
    UPDATE_EXTENSIONS_RULE, REPLACE_RULE, DATA_CHANGES, MERGE_RULE, REPLICATION_RULES, TRANSACTION_RULES, XA_RULE,
    SHOW_TABLES_RULE, SHOW_COLUMNS_RULES, SHOW_FUNCTIONS_RULE, SHOW_SERVER_RULES, SESSION_RULES, ACCESS_RULES,
    COPY_COMMENT_RULES, ATTACH_RULES, EXPORT_RULE, LOAD_RULES, IMPORT_DATABASE_RULE, CHECKPOINT_RULE,
    FORCE_CHECKPOINT_RULE, LOAD_EXTENSION_RULE, VACUUM_RULE, REINDEX_RULE, TABLE_MAINTENANCE_RULES, ANALYZE_RULE,
    SERVER_RULES, PIVOT_RULES, EXPLAIN_RULE, DESCRIBE_RULES,
    part({{"summarize", nullptr, &forward<&F::show_ref_statement>}}));

constexpr auto STANDARD = standard_rules(std::array<StatementRule, 0>{});

}  // namespace

constinit const StatementRules LENIENT_STATEMENT_RULES = LENIENT.list();
constinit const StatementRules STANDARD_STATEMENT_RULES = STANDARD.list();

}  // namespace korvel
