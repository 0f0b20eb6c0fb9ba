// The duckdb statement rules, in the order its dispatcher tries them, its
// CREATE forms, and CREATE SCHEMA, which the dispatcher builds itself
// (duckdb's schema statement carries no schema elements).
#include <string>

#include "frontend/parser/dialects/duckdb/duckdb.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/statement/create_dispatch.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/statement/rule_rows.h"

namespace korvel {

namespace {

using namespace rule_rows;

// CREATE SCHEMA, after both words were consumed. With IF NOT EXISTS the
// statement ends after the name; without it, whatever follows is left to the
// statement root.
Result<Statement> create_schema(Parser& p, Span lead) {
  auto [if_not_exists, name, authorization] = TRY(parse_create_schema_header(p));
  if (if_not_exists) {
    Token t = TRY(p.peek());
    if (!t.is_end() && !t.is_punctuation(PunctuationKind::Semicolon)) {
      Span so_far = join_spans(lead, p.prev_span());
      return Fail(error_at(so_far.start, so_far.end,
                           expect::END_OF_STATEMENT_CREATE_SCHEMA,
                           ErrorText::owned(std::string(p.source_slice(so_far.start, so_far.end)))));
    }
  }
  Meta payload = p.finish_meta(lead);
  Box<CreateSchema> schema =
      box<CreateSchema>(p.arena(), CreateSchema{if_not_exists, name, authorization, List<Statement>{}, payload});
  return Statement{Statement::CreateSchema{schema, p.finish_meta(lead)}};
}

// The words right after CREATE; any other goes through OR REPLACE / TEMP to
// duckdb's forms: no SPATIAL REFERENCE SYSTEM, view options or TRIGGER.
constexpr auto CREATE_OBJECTS = rule_table(object_part({{KW_SCHEMA, nullptr, &create_schema, EATS_WORD}}),
                                           CREATE_MATERIALIZED_RULE, CREATE_INDEX_RULES);


// SHOW TABLES before SHOW of a setting; DESCRIBE and SUMMARIZE show what a
// query or table gives.
constexpr auto DUCKDB = rule_table(
    CREATE_RULE, ALTER_RULE, UPDATE_EXTENSIONS_RULE, DATA_CHANGES, MERGE_RULE,
    TRANSACTION_RULES, SHOW_TABLES_RULE, SESSION_RULES, ACCESS_RULES, COPY_COMMENT_RULES, ATTACH_RULES, EXPORT_RULE,
    IMPORT_DATABASE_RULE, CHECKPOINT_RULE, FORCE_CHECKPOINT_RULE, LOAD_EXTENSION_RULE, VACUUM_RULE, ANALYZE_RULE,
    USE_RULE, PREPARED_RULES, CALL_RULE, PIVOT_RULES, EXPLAIN_RULE,
    part({
        {KW_DESCRIBE, nullptr, &forward<&F::show_ref_statement>},
        {"summarize", nullptr, &forward<&F::show_ref_statement>},
    }));

}  // namespace

constinit const ObjectRules DUCKDB_CREATE_RULES = CREATE_OBJECTS.list();
constinit const StatementRules DUCKDB_STATEMENT_RULES = DUCKDB.list();

}  // namespace korvel
