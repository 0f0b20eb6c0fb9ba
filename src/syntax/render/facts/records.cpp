// The target facts of each dialect (facts/engine.h): each record is its
// base's plus the facts where the dialect's engine differs, as the grammar
// records are built (syntax/dialect/features.cpp).
#include "syntax/render/facts/engine.h"

namespace korvel {

namespace {

// ---- bases ------------------------------------------------------------------

// A grammar without an engine behind it (ansi, lenient): no meaning to keep;
// it writes the standard interval of a range of fields and NULLS FIRST/LAST.
constexpr TargetFacts grammar_facts() {
  TargetFacts f{};
  f.interval_field_range_literal = true;
  f.spells_null_order = true;
  f.reads_partial_index = true;
  f.reads_tablespace = true;
  f.reads_stored_generated = true;
  f.reads_start_transaction = true;
  return f;
}

// An engine's: it casts to the type named; every other fact is the grammar's.
constexpr TargetFacts engine_facts() {
  TargetFacts f = grammar_facts();
  f.has_engine = true;
  f.casts_to_named_type = true;
  return f;
}

// ---- dialects -----------------------------------------------------------------

constexpr TargetFacts ANSI_FACTS = [] {
  TargetFacts f = grammar_facts();
  f.tinyint_as_smallint = true;
  return f;
}();

constexpr TargetFacts POSTGRES_FACTS = [] {
  TargetFacts f = engine_facts();
  f.subscript_needs_primary_base = true;
  f.join_needs_condition = true;
  f.tinyint_as_smallint = true;
  f.one_part_schema_names = true;
  return f;
}();

constexpr TargetFacts MYSQL_FACTS = [] {
  TargetFacts f = engine_facts();
  f.hex_literals_are_bytes = true;
  f.call_key_part_is_prefix_length = true;
  f.spells_null_order = false;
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
  f.hex_integer_wraps = true;
  f.drops_one_object_at_a_time = true;
  f.reads_start_transaction = false;
  return f;
}();

constexpr TargetFacts DUCKDB_FACTS = [] {
  TargetFacts f = engine_facts();
  f.interval_in_words = true;
  f.interval_field_range_literal = false;
  f.drops_one_object_at_a_time = true;
  f.join_needs_condition = true;
  f.index_needs_name = true;
  f.reads_partial_index = false;
  f.reads_tablespace = false;
  f.reads_stored_generated = false;
  f.arithmetic_binds_no_strings = true;
  return f;
}();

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
  f.spells_null_order = false;
  f.tinyint_as_smallint = true;
  return f;
}();

constexpr TargetFacts SNOWFLAKE_FACTS = engine_facts();
constexpr TargetFacts REDSHIFT_FACTS = [] {
  TargetFacts f = engine_facts();
  f.tinyint_as_smallint = true;
  return f;
}();
constexpr TargetFacts LENIENT_FACTS = grammar_facts();

}  // namespace

extern const TargetFacts TARGET_FACTS[DIALECT_COUNT] = {
#define KORVEL_DIALECT_FACTS_(name, prefix, text) prefix##_FACTS,
    KORVEL_DIALECTS(KORVEL_DIALECT_FACTS_)
#undef KORVEL_DIALECT_FACTS_
};

}  // namespace korvel
