// The target facts of each dialect (facts/engine.h): each record is its
// base's plus the facts where the dialect's engine differs, as the grammar
// records are built (syntax/dialect/features.cpp).
#include "syntax/render/facts/engine.h"

namespace korvel {

namespace {

// ---- bases ------------------------------------------------------------------

// A grammar without an engine behind it (ansi, lenient): no meaning to keep.
constexpr TargetFacts grammar_facts() { return TargetFacts{}; }

// An engine's: it casts to the type named; every other fact is off.
constexpr TargetFacts engine_facts() {
  TargetFacts f = grammar_facts();
  f.has_engine = true;
  f.casts_to_named_type = true;
  return f;
}

// ---- dialects -----------------------------------------------------------------

constexpr TargetFacts ANSI_FACTS = grammar_facts();
constexpr TargetFacts POSTGRES_FACTS = engine_facts();

constexpr TargetFacts MYSQL_FACTS = [] {
  TargetFacts f = engine_facts();
  f.hex_literals_are_bytes = true;
  return f;
}();

constexpr TargetFacts SQLITE_FACTS = [] {
  TargetFacts f = engine_facts();
  f.casts_by_affinity = true;
  f.casts_to_named_type = false;
  f.integers_keep_sign = true;
  f.is_tests_truth = true;
  f.unary_plus_is_operand = true;
  f.unknown_written_as_null = true;
  f.position_written_as_instr = true;
  return f;
}();

constexpr TargetFacts DUCKDB_FACTS = engine_facts();

constexpr TargetFacts BIGQUERY_FACTS = [] {
  TargetFacts f = engine_facts();
  f.quoted_name_is_path = true;
  return f;
}();

constexpr TargetFacts HIVE_FACTS = engine_facts();
constexpr TargetFacts CLICKHOUSE_FACTS = engine_facts();
constexpr TargetFacts DATABRICKS_FACTS = engine_facts();

constexpr TargetFacts MSSQL_FACTS = [] {
  TargetFacts f = engine_facts();
  f.select_item_assigns_alias = true;
  f.like_reads_character_classes = true;
  f.bit_type_is_number = true;
  return f;
}();

constexpr TargetFacts SNOWFLAKE_FACTS = engine_facts();
constexpr TargetFacts REDSHIFT_FACTS = engine_facts();
constexpr TargetFacts LENIENT_FACTS = grammar_facts();

}  // namespace

extern const TargetFacts TARGET_FACTS[DIALECT_COUNT] = {
#define KORVEL_DIALECT_FACTS_(name, prefix, text) prefix##_FACTS,
    KORVEL_DIALECTS(KORVEL_DIALECT_FACTS_)
#undef KORVEL_DIALECT_FACTS_
};

}  // namespace korvel
