// The rows of the facts/ records a target's grammar reads (readings.h,
// query_forms.h, spellings.h, type_words.h), one per dialect in the order of
// the dialect list.
#include "syntax/render/facts/query_forms.h"
#include "syntax/render/facts/readings.h"
#include "syntax/render/facts/spellings.h"
#include "syntax/render/facts/type_words.h"

#include <iterator>

namespace korvel {

namespace {

// Whether the row list names every dialect once, in the order of the dialect
// list: a row moved to another dialect's place does not compile.
template <size_t N>
constexpr bool rows_in_dialect_order(const Dialect (&rows)[N]) {
  if (N != DIALECT_COUNT) return false;
  for (size_t i = 0; i < N; ++i)
    if (static_cast<size_t>(rows[i]) != i) return false;
  return true;
}

// One row per dialect (tests/cpp/api/test_target_spellings.cpp compares each
// member with what that dialect's grammar reads). Columns: method calls,
// joins nested after a relation, table hints, prefix table aliases, the names
// that type a string, free words typing a string, free type words, IS testing
// the predicate words, a restricted column default.
#define KORVEL_TARGET_READINGS(X) \
  X(Ansi,       false, true,  false, false, Any,       false, false, false, false) \
  X(Postgres,   true,  true,  false, false, Any,       false, false, false, true ) \
  X(Mysql,      false, true,  false, false, TypeWords, false, false, false, false) \
  X(Sqlite,     false, false, false, false, None,      false, true,  false, false) \
  X(Duckdb,     true,  true,  false, true,  Any,       false, false, false, false) \
  X(Bigquery,   false, true,  false, false, Any,       false, false, false, false) \
  X(Hive,       false, true,  false, false, Any,       false, false, false, false) \
  X(Clickhouse, false, true,  false, false, Any,       false, false, false, false) \
  X(Databricks, false, true,  false, false, Any,       false, false, false, false) \
  X(Mssql,      false, true,  true,  false, Any,       false, false, false, false) \
  X(Snowflake,  false, true,  false, false, Any,       false, false, false, false) \
  X(Redshift,   false, true,  false, false, Any,       false, false, false, false) \
  X(Lenient,    true,  true,  true,  true,  Any,       true,  true,  true,  false)

constexpr TargetReadings READINGS[] = {
#define KORVEL_TARGET_READINGS_ROW_(dialect, methods, nested_joins, hints, prefix_aliases, typing, free_words, \
                                    free_types, is_words, restricted)                                      \
  {.method_calls = methods,                                                                                \
   .joins_nest_after_relation = nested_joins,                                                             \
   .table_hints = hints,                                                                                   \
   .prefix_table_aliases = prefix_aliases,                                                                 \
   .string_typing = StringTypingNames::typing,                                                             \
   .free_words_type_a_string = free_words,                                                                 \
   .free_type_words = free_types,                                                                          \
   .is_tests_predicate_words = is_words,                                                                   \
   .restricted_default = restricted},
    KORVEL_TARGET_READINGS(KORVEL_TARGET_READINGS_ROW_)
#undef KORVEL_TARGET_READINGS_ROW_
};

// The dialect each row of a per-dialect table names.
#define KORVEL_TARGET_ROW_DIALECT_(dialect, ...) Dialect::dialect,
constexpr Dialect READING_ROWS[] = {KORVEL_TARGET_READINGS(KORVEL_TARGET_ROW_DIALECT_)};
static_assert(rows_in_dialect_order(READING_ROWS), "one row of readings per dialect, in the order of the dialect list");

}  // namespace

const TargetReadings& target_readings(Dialect target) { return READINGS[static_cast<size_t>(target)]; }

namespace {

constexpr TargetQueryForms QUERY_FORMS[] = {
#define KORVEL_TARGET_QUERY_FORMS_ROW_(dialect, fetch_first, with_rollup, rollup_call, from_first, item_star_parens, \
                                       values_row, set_operand_parens, sideless_semi_join)                       \
  {fetch_first, with_rollup, rollup_call, from_first, item_star_parens, values_row, set_operand_parens,           \
   sideless_semi_join},
    KORVEL_TARGET_QUERY_FORMS(KORVEL_TARGET_QUERY_FORMS_ROW_)
#undef KORVEL_TARGET_QUERY_FORMS_ROW_
};

constexpr Dialect QUERY_FORM_ROWS[] = {KORVEL_TARGET_QUERY_FORMS(KORVEL_TARGET_ROW_DIALECT_)};
static_assert(rows_in_dialect_order(QUERY_FORM_ROWS),
              "one row of query forms per dialect, in the order of the dialect list");

}  // namespace

const TargetQueryForms& target_query_forms(Dialect target) { return QUERY_FORMS[static_cast<int>(target)]; }

namespace {

// One row per dialect, in the order of the dialect list (checked below), naming what
// that dialect's grammar reads (tests/python/test_transpile_equivalences.py
// has a row per member and target; tests/cpp/api/test_target_spellings.cpp
// compares every member with each grammar).
struct SpellingsRow {
  Dialect dialect;
  TargetSpellings spellings;
};

constexpr SpellingsRow SPELLINGS[] = {
    {Dialect::Ansi, {.interval_literal = true, .set_to = true}},
    {Dialect::Postgres, {.double_colon_cast = true, .interval_literal = true, .set_to = true, .postfix_is_null = true}},
    {Dialect::Mysql, {.interval_expression = true, .interval_number = true, .bare_double = true}},
    {Dialect::Sqlite, {.postfix_is_null = true, .postfix_not_null = true}},
    {Dialect::Duckdb, {.double_colon_cast = true, .bracket_array = true, .interval_number = true,
                     .interval_literal = true, .set_to = true, .postfix_is_null = true, .postfix_not_null = true}},
    {Dialect::Bigquery, {.interval_literal = true, .set_to = true}},
    {Dialect::Hive, {.interval_literal = true, .set_to = true}},
    {Dialect::Clickhouse, {.interval_literal = true, .set_to = true}},
    {Dialect::Databricks, {.interval_literal = true, .set_to = true}},
    {Dialect::Mssql, {.interval_literal = true, .set_to = true}},
    {Dialect::Snowflake, {.double_colon_cast = true, .interval_literal = true, .set_to = true}},
    {Dialect::Redshift, {.interval_literal = true, .set_to = true}},
    {Dialect::Lenient, {.double_colon_cast = true, .interval_expression = true, .interval_number = true,
                     .interval_literal = true, .set_to = true, .bare_double = true, .postfix_is_null = true,
                     .postfix_not_null = true}},
};
constexpr bool spelling_rows_in_order() {
  Dialect rows[std::size(SPELLINGS)]{};
  for (size_t i = 0; i < std::size(SPELLINGS); ++i) rows[i] = SPELLINGS[i].dialect;
  return rows_in_dialect_order(rows);
}
static_assert(spelling_rows_in_order(), "one row of spellings per dialect, in the order of the dialect list");

}  // namespace

const TargetSpellings& target_spellings(Dialect target) { return SPELLINGS[static_cast<size_t>(target)].spellings; }

namespace {

constexpr TargetTypeWords TYPE_WORDS[] = {
#define KORVEL_TARGET_TYPE_WORDS_ROW_(dialect, int_w, lobs, nat, dt, varbin) \
  {.int_word = int_w, .sized_lobs = lobs, .national = nat, .datetime = dt, .varbinary = varbin},
    KORVEL_TARGET_TYPE_WORDS(KORVEL_TARGET_TYPE_WORDS_ROW_)
#undef KORVEL_TARGET_TYPE_WORDS_ROW_
};

constexpr Dialect TYPE_WORD_ROWS[] = {KORVEL_TARGET_TYPE_WORDS(KORVEL_TARGET_ROW_DIALECT_)};
static_assert(rows_in_dialect_order(TYPE_WORD_ROWS),
              "one row of kept type words per dialect, in the order of the dialect list");

}  // namespace

const TargetTypeWords& target_type_words(Dialect target) { return TYPE_WORDS[static_cast<int>(target)]; }

}  // namespace korvel
