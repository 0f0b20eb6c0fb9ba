// The target facts of each dialect (facts/engine.h): each record is its
// base's plus the facts where the dialect's engine differs, as the grammar
// records are built (syntax/dialect/features.cpp).
#include "syntax/render/facts/engine.h"

#include "syntax/render/facts/word_lists.h"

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
  f.operator_calls = {.power = "POWER", .xor_ = {}};
  f.engine_reads_unicode_strings = true;
  f.engine_joins_strings = true;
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
  f.bare_name_case = BareNameCase::Upper;
  return f;
}();

constexpr TargetFacts POSTGRES_FACTS = [] {
  TargetFacts f = engine_facts();
  f.subscript_needs_primary_base = true;
  f.join_needs_condition = true;
  f.tinyint_as_smallint = true;
  f.one_part_schema_names = true;
  f.like_escape = LikeEscape::Backslash;
  f.null_order = NullOrder::High;
  f.bare_name_case = BareNameCase::Lower;
  f.method_only_names = &POSTGRES_METHOD_ONLY_NAMES;
  f.hex_is_integer = true;
  f.wide_integer_is_exact = true;
  f.n_prefix_is_national_string = true;
  f.integer_literals_32_bit = true;
  f.bare_char_is_one_character = true;
  f.character_casts_cut = true;
  f.character_cast_cut = CharacterCastCut::CutsAndPads;
  return f;
}();

constexpr TargetFacts MYSQL_FACTS = [] {
  TargetFacts f = engine_facts();
  f.hex_literals_are_bytes = true;
  f.call_key_part_is_prefix_length = true;
  f.spells_null_order = false;
  f.null_safe_equality = NullSafeEquality::Spaceship;
  f.like_escape = LikeEscape::Backslash;
  f.null_order = NullOrder::Low;
  f.wide_integer_is_exact = true;
  f.bare_char_cast_keeps_string = true;
  f.character_casts_cut = true;
  f.character_cast_cut = CharacterCastCut::CutsSizedChar;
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
  f.like_escape = LikeEscape::None;
  f.null_order = NullOrder::Low;
  f.reserves_word = sqlite_reserves;
  f.double_quoted_name_may_be_string = true;
  f.engine_joins_strings = false;
  f.hex_is_integer = true;
  f.wide_integer_is_float = true;
  f.like_ignores_ascii_case = true;
  f.integer_literals_64_bit = true;
  f.empty_in_list_is_truth = true;
  f.reads_empty_in_list = true;
  f.character_casts_keep_string = true;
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
  f.like_escape = LikeEscape::None;
  f.null_order = NullOrder::Last;
  f.method_only_names = &DUCKDB_METHOD_ONLY_NAMES;
  f.reserves_word = duckdb_reserves;
  f.operator_calls.xor_ = "xor";
  f.hex_string_is_bytes = true;
  f.engine_reads_unicode_strings = false;
  f.wide_integer_is_exact = true;
  f.n_prefix_is_national_string = true;
  f.has_json_extract_string = true;
  f.integer_literals_32_bit = true;
  f.structs_in_braces = true;
  f.character_casts_keep_string = true;
  return f;
}();

constexpr TargetFacts BIGQUERY_FACTS = [] {
  TargetFacts f = engine_facts();
  f.quoted_name_is_path = true;
  f.null_order = NullOrder::Low;
  f.hex_is_integer = true;
  return f;
}();

constexpr TargetFacts HIVE_FACTS = [] {
  TargetFacts f = engine_facts();
  f.null_order = NullOrder::Low;
  return f;
}();
constexpr TargetFacts CLICKHOUSE_FACTS = [] {
  TargetFacts f = engine_facts();
  f.null_order = NullOrder::Last;
  f.hex_is_integer = true;
  return f;
}();
constexpr TargetFacts DATABRICKS_FACTS = [] {
  TargetFacts f = engine_facts();
  f.null_order = NullOrder::Low;
  f.double_quoted_name_may_be_string = true;
  return f;
}();

constexpr TargetFacts MSSQL_FACTS = [] {
  TargetFacts f = engine_facts();
  f.select_item_assigns_alias = true;
  f.like_reads_character_classes = true;
  f.bit_type_is_number = true;
  f.spells_null_order = false;
  f.tinyint_as_smallint = true;
  f.null_order = NullOrder::Low;
  f.operator_calls.power = {};
  f.wide_integer_is_exact = true;
  return f;
}();

constexpr TargetFacts SNOWFLAKE_FACTS = [] {
  TargetFacts f = engine_facts();
  f.null_order = NullOrder::High;
  f.bare_name_case = BareNameCase::Upper;
  f.reads_semi_structured_paths = true;
  f.bare_char_is_one_character = true;
  f.character_casts_cut = true;
  return f;
}();
constexpr TargetFacts REDSHIFT_FACTS = [] {
  TargetFacts f = engine_facts();
  f.tinyint_as_smallint = true;
  f.null_order = NullOrder::High;
  f.bare_name_case = BareNameCase::Lower;
  f.wide_integer_is_exact = true;
  return f;
}();
constexpr TargetFacts LENIENT_FACTS = [] {
  TargetFacts f = grammar_facts();
  f.method_only_names = &LENIENT_METHOD_ONLY_NAMES;
  f.reads_empty_in_list = true;
  return f;
}();

}  // namespace

extern const TargetFacts TARGET_FACTS[DIALECT_COUNT] = {
#define KORVEL_DIALECT_FACTS_(name, prefix, text) prefix##_FACTS,
    KORVEL_DIALECTS(KORVEL_DIALECT_FACTS_)
#undef KORVEL_DIALECT_FACTS_
};

}  // namespace korvel
