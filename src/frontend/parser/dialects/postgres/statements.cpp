// The postgres statement rules, in the order its dispatcher tries them.
// Every routine is the table's entry for it; CREATE SCHEMA is the shared
// one, whose elements this dispatcher parses.
#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/statement/rule_rows.h"

namespace korvel {

namespace {

using namespace rule_rows;

// The words right after CREATE; any other goes to the OR REPLACE / TEMP /
// UNLOGGED forms of create_other.
constexpr auto CREATE_OBJECTS = rule_table(CREATE_SCHEMA_RULE, CREATE_DATABASE_RULE, CREATE_EXTENSION_RULE,
                                           CREATE_MATERIALIZED_RULE, CREATE_INDEX_RULES);
constinit const ObjectRules CREATE_RULES = CREATE_OBJECTS.list();

Result<Statement> create_other(Parser& p, Span lead) {
  const StatementForms& s = p.g.stmt;
  bool or_replace = TRY(parse_or_replace(p));
  std::optional<TemporarySpelling> temporary = TRY(parse_temporary(p));
  if (!temporary && TRY(p.eat_contextual_keyword("unlogged"))) {
    TRY_VOID(p.expect_keyword(KW_TABLE));
    return s.create_table(p, lead, or_replace, std::nullopt, true);
  }
  if (or_replace) {
    if (TRY(p.eat_contextual_keyword("function"))) return s.create_function(p, lead, true, nullptr);
    TRY_VOID(p.expect_contextual_keyword("view"));
    return s.create_view(p, lead, CreateViewArgs{std::nullopt, temporary, true, false, false});
  }
  if (!temporary && TRY(p.eat_contextual_keyword("function"))) return s.create_function(p, lead, false, nullptr);
  if (TRY(p.eat_contextual_keyword("view"))) {
    return s.create_view(p, lead, CreateViewArgs{std::nullopt, temporary, false, false, false});
  }
  if (TRY(p.eat_contextual_keyword("sequence"))) return s.create_sequence(p, lead, temporary);
  TRY_VOID(p.expect_keyword(KW_TABLE));
  return s.create_table(p, lead, false, temporary, false);
}

Result<Statement> dispatch_create(Parser& p) {
  Span lead = TRY(p.current_span());
  TRY(p.bump_peeked());
  if (const ObjectRule* rule = TRY(take_rule(p, CREATE_RULES))) return rule->routine(p, lead);
  return create_other(p, lead);
}

// SET that is not SET TRANSACTION goes on to the session rules.
constexpr auto POSTGRES = rule_table(part({{"create", nullptr, &dispatch_create}}), ALTER_RULE, DATA_CHANGES,
                                     MERGE_RULE, TRANSACTION_RULES, SESSION_RULES, ACCESS_RULES, COPY_COMMENT_RULES,
                                     CHECKPOINT_RULE, LOAD_EXTENSION_RULE, PREPARED_RULES, DO_RULE, EXPLAIN_RULE);

}  // namespace

constinit const StatementRules POSTGRES_STATEMENT_RULES = POSTGRES.list();

}  // namespace korvel
