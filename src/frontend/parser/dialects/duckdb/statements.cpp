// The duckdb statement rules, in the order its dispatcher tries them, its
// CREATE dispatcher, and CREATE SCHEMA, which the dispatcher builds itself
// (duckdb's schema statement carries no schema elements).
#include <string>

#include "frontend/parser/dialects/duckdb/duckdb.h"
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
                           "the end of the statement: `CREATE SCHEMA IF NOT EXISTS` cannot include an inline schema "
                           "element",
                           ErrorText::owned(std::string(p.source_slice(so_far.start, so_far.end)))));
    }
  }
  Meta payload = p.finish_meta(lead);
  Box<CreateSchema> schema =
      box<CreateSchema>(p.arena(), CreateSchema{if_not_exists, name, authorization, List<Statement>{}, payload});
  return Statement{Statement::CreateSchema{schema, p.finish_meta(lead)}};
}

// The words right after CREATE; any other goes through OR REPLACE / TEMP.
constexpr auto CREATE_OBJECTS = rule_table(object_part({{"schema", nullptr, &create_schema, EATS_WORD}}),
                                           CREATE_MATERIALIZED_RULE, CREATE_INDEX_RULES);
constinit const ObjectRules CREATE_RULES = CREATE_OBJECTS.list();

// After CREATE: the object words in duckdb's order.
Result<Statement> dispatch_create(Parser& p) {
  const StatementForms& s = p.g.stmt;
  auto word = [&p](std::string_view w) { return p.peek_is_contextual_keyword(w); };
  auto eat = [&p](std::string_view w) { return p.eat_contextual_keyword(w); };

  Span lead = TRY(p.current_span());
  TRY_VOID(p.expect_keyword(KW_CREATE));
  if (const ObjectRule* rule = TRY(take_rule(p, CREATE_RULES))) return rule->routine(p, lead);
  const bool or_replace = TRY(parse_or_replace(p));
  const std::optional<TemporarySpelling> temporary = TRY(parse_temporary(p));
  if (!temporary && TRY(eat("unlogged"))) {
    TRY_VOID(p.expect_keyword(KW_TABLE));
    return s.create_table(p, lead, or_replace, std::nullopt, true);
  }
  if (TRY(eat("macro"))) return s.create_macro(p, lead, or_replace, temporary, MacroSpelling::Macro);
  if (TRY(word("function")) && TRY(s.peek_macro_style_function(p))) {
    TRY(p.bump_peeked());
    return s.create_macro(p, lead, or_replace, temporary, MacroSpelling::Function);
  }
  if (TRY(eat("type"))) return s.create_type(p, lead, or_replace, temporary);
  if (or_replace) {
    if (TRY(eat("function"))) return s.create_function(p, lead, true, nullptr);
    if (TRY(p.eat_keyword(KW_TABLE))) return s.create_table(p, lead, true, temporary, false);
    CreateViewArgs args;
    args.or_replace = true;
    args.temporary = temporary;
    args.recursive = TRY(p.eat_keyword(KW_RECURSIVE));
    TRY_VOID(p.expect_contextual_keyword("view"));
    return s.create_view(p, lead, args);
  }
  if (!temporary && TRY(eat("function"))) return s.create_function(p, lead, false, nullptr);
  if (TRY(p.eat_keyword(KW_RECURSIVE))) {
    TRY_VOID(p.expect_contextual_keyword("view"));
    CreateViewArgs args;
    args.recursive = true;
    args.temporary = temporary;
    return s.create_view(p, lead, args);
  }
  if (TRY(eat("view"))) {
    CreateViewArgs args;
    args.temporary = temporary;
    return s.create_view(p, lead, args);
  }
  if (!temporary && (TRY(word("persistent")) || TRY(word("secret")))) return s.create_secret(p, lead);
  if (TRY(eat("sequence"))) return s.create_sequence(p, lead, temporary);
  TRY_VOID(p.expect_keyword(KW_TABLE));
  return s.create_table(p, lead, false, temporary, false);
}

// SHOW TABLES before SHOW of a setting; DESCRIBE and SUMMARIZE show what a
// query or table gives.
constexpr auto DUCKDB = rule_table(
    part({{"create", nullptr, &dispatch_create}}), ALTER_RULE, UPDATE_EXTENSIONS_RULE, DATA_CHANGES, MERGE_RULE,
    TRANSACTION_RULES, SHOW_TABLES_RULE, SESSION_RULES, ACCESS_RULES, COPY_COMMENT_RULES, ATTACH_RULES, EXPORT_RULE,
    IMPORT_DATABASE_RULE, CHECKPOINT_RULE, FORCE_CHECKPOINT_RULE, LOAD_EXTENSION_RULE, VACUUM_RULE, ANALYZE_RULE,
    USE_RULE, PREPARED_RULES, CALL_RULE, PIVOT_RULES, EXPLAIN_RULE,
    part({
        {"describe", nullptr, &forward<&F::show_ref_statement>},
        {"summarize", nullptr, &forward<&F::show_ref_statement>},
    }));

}  // namespace

constinit const StatementRules DUCKDB_STATEMENT_RULES = DUCKDB.list();

}  // namespace korvel
