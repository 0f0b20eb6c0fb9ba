// The target facts of each dialect (facts/engine.h and the records beside
// it): each dialect's facts are its base's plus those where its engine
// differs, as the grammar records are built (syntax/dialect/features.cpp),
// and are cut into the records their readers include.
#include "syntax/render/facts/engine.h"

#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/facts/type_facts.h"

#include "syntax/render/facts/word_lists.h"

namespace korvel {

namespace {

// Every record of one dialect's facts, built and checked as one; a fact's
// name is unique among them.
struct DialectFacts : TargetFacts, TargetStatementFacts, TargetReadingFacts, TargetTypeFacts, TargetArithmeticFacts {};

// What a type word means in a dialect whose grammar reads it as a name. Each
// row was decided by asking the engine (tests/python/test_transpile_equivalences.py
// asks it again): duckdb by `SELECT typeof(CAST(NULL AS word))`, which names
// the built-in type; sqlite, whose types are affinities, by the affinity of a
// column of that type, which is the affinity sqlite gives the built-in type's
// own spelling (TINYINT and MEDIUMINT store as SMALLINT and INTEGER do,
// DOUBLE as DOUBLE PRECISION, DATETIME as TIMESTAMP, TINYTEXT as TEXT; BLOB
// converts nothing). A word whose meaning differs is left out: duckdb's INT8
// is BIGINT, not the 8-bit Int8; its SIGNED is INTEGER, not mysql's
// 64-bit SIGNED; MEDIUMINT and the sized TEXT and BLOB names are no duckdb
// types; FLOAT is 4 bytes in duckdb and mysql and 8 in postgres, and is no
// name in any dialect (its width is float_widths below). sqlite's INT8 is
// its one integer type, 64 bits wide: BIGINT.
constexpr TypeWordMeaning DUCKDB_TYPE_WORDS[] = {
    // typeof(CAST(NULL AS word))
    {"tinyint", BuiltinType::TinyInt},    // TINYINT
    {"int1", BuiltinType::TinyInt},       // TINYINT
    {"double", BuiltinType::Double},      // DOUBLE
    {"datetime", BuiltinType::Datetime},  // TIMESTAMP
    {"timestamp_us", BuiltinType::Datetime},  // TIMESTAMP
    {"blob", BuiltinType::Blob},          // BLOB
    {"int16", BuiltinType::Int16},        // SMALLINT
    {"int32", BuiltinType::Int32},        // INTEGER
    {"int64", BuiltinType::Int64},        // BIGINT
    {"int128", BuiltinType::Int128},      // HUGEINT
    {"uint8", BuiltinType::UInt8},        // UTINYINT
    {"uint16", BuiltinType::UInt16},      // USMALLINT
    {"uint32", BuiltinType::UInt32},      // UINTEGER
    {"uint64", BuiltinType::UInt64},      // UBIGINT
    {"uint128", BuiltinType::UInt128},    // UHUGEINT
    // duckdb's own names of the wide and unsigned integers
    {"hugeint", BuiltinType::Int128},     // HUGEINT
    {"utinyint", BuiltinType::UInt8},     // UTINYINT
    {"usmallint", BuiltinType::UInt16},   // USMALLINT
    {"uinteger", BuiltinType::UInt32},    // UINTEGER
    {"ubigint", BuiltinType::UInt64},     // UBIGINT
    {"uhugeint", BuiltinType::UInt128},   // UHUGEINT
    // its names of the integers and floats by their bytes
    {"int2", BuiltinType::SmallInt},      // SMALLINT
    {"int4", BuiltinType::Integer},       // INTEGER
    {"int8", BuiltinType::BigInt},        // BIGINT
    {"float4", BuiltinType::Real},        // FLOAT, 4 bytes
    {"float8", BuiltinType::Double},      // DOUBLE
    // its NVARCHAR, of any length, its one text type
    {"nvarchar", BuiltinType::Text},      // VARCHAR
    // its other names of the integers
    {"signed", BuiltinType::Integer},     // INTEGER
    {"long", BuiltinType::BigInt},        // BIGINT
    {"short", BuiltinType::SmallInt},     // SMALLINT
    {"integral", BuiltinType::Integer},   // INTEGER
    {"oid", BuiltinType::BigInt},         // BIGINT (CAST(-1 AS oid) is -1)
    // its BPCHAR, which pads nothing (CAST('ab  ' AS bpchar) || 'x' is 'ab  x')
    {"bpchar", BuiltinType::Text},        // VARCHAR
    // its other name of its UUID
    {"guid", BuiltinType::Uuid},          // UUID
};
// postgres and redshift: their names of the integers and floats by their
// bytes (postgres's pg_typeof; redshift's numeric types page). Its BPCHAR
// is left out, a text whose trailing blanks are no part of it (CAST('ab  '
// AS bpchar) || 'x' is 'abx')
constexpr TypeWordMeaning POSTGRES_TYPE_WORDS[] = {
    {"int2", BuiltinType::SmallInt},  // smallint
    {"int4", BuiltinType::Integer},   // integer
    {"int8", BuiltinType::BigInt},    // bigint
    {"float4", BuiltinType::Real},    // real
    {"float8", BuiltinType::Double},  // double precision
    // its OID, an unsigned 4-byte number that no arithmetic takes (oid / 2 is
    // an error), whose cast of a negative integer wraps it (CAST(-1 AS oid)
    // is 4294967295)
    {"oid", BuiltinType::UInt32},  // oid
    // its text types that its grammar reads as names: NAME (an identifier,
    // cut to 63 bytes) and UNKNOWN (a literal's type before it is resolved)
    {"name", BuiltinType::Text},     // name
    {"unknown", BuiltinType::Text},  // unknown
};
// its MONEY, and its geometric types, values of points and lines in the
// plane (CAST('(1,2)' AS point) is (1,2)), which no other engine here has
constexpr std::string_view POSTGRES_OWN_TYPE_WORDS[] = {"money", "point", "line", "lseg", "box", "path", "polygon", "circle"};
// its XML, whose value is the document's text as it is given (CAST(' 7 ' AS
// xml) || '' is ' 7 ')
constexpr std::string_view POSTGRES_TEXT_VALUE_WORDS[] = {"xml"};
// its JSONB, a document made over (TargetTypeFacts::json_value_words)
constexpr std::string_view POSTGRES_JSON_VALUE_WORDS[] = {"jsonb"};
// snowflake: its one float, 8 bytes, under every name ("FLOAT, FLOAT4,
// FLOAT8 ... double-precision (64 bit) IEEE 754")
// bigquery's data types page: INT64 is its one integer, 8 bytes, and INT,
// SMALLINT, INTEGER, BIGINT, TINYINT and BYTEINT are its other names
// ("aliases for INT64"); FLOAT64 is its double. A target whose INTEGER is
// 4 bytes (postgres, duckdb: 3000000000 is out of its range) is written
// BIGINT of each.
constexpr TypeWordMeaning BIGQUERY_TYPE_WORDS[] = {
    {"int64", BuiltinType::BigInt},     // INT64
    {"int", BuiltinType::BigInt},       // INT64
    {"integer", BuiltinType::BigInt},   // INT64
    {"smallint", BuiltinType::BigInt},  // INT64
    {"bigint", BuiltinType::BigInt},    // INT64
    {"tinyint", BuiltinType::BigInt},   // INT64
    {"byteint", BuiltinType::BigInt},   // INT64
    {"float64", BuiltinType::Double},   // FLOAT64
};

constexpr TypeWordMeaning SNOWFLAKE_TYPE_WORDS[] = {
    {"float4", BuiltinType::Double},  // DOUBLE
    {"float8", BuiltinType::Double},  // DOUBLE
};
// sqlite: the affinity of a column of the type
constexpr TypeWordMeaning SQLITE_TYPE_WORDS[] = {
    {"tinyint", BuiltinType::TinyInt},        // INTEGER, as SMALLINT
    {"mediumint", BuiltinType::MediumInt},    // INTEGER, as INTEGER
    {"double", BuiltinType::Double},          // REAL, as DOUBLE PRECISION
    {"datetime", BuiltinType::Datetime},      // NUMERIC, as TIMESTAMP
    {"blob", BuiltinType::Blob},              // BLOB (none)
    {"tinyblob", BuiltinType::TinyBlob},      // BLOB (none)
    {"mediumblob", BuiltinType::MediumBlob},  // BLOB (none)
    {"longblob", BuiltinType::LongBlob},      // BLOB (none)
    {"tinytext", BuiltinType::TinyText},      // TEXT, as TEXT
    {"mediumtext", BuiltinType::MediumText},  // TEXT, as TEXT
    {"longtext", BuiltinType::LongText},      // TEXT, as TEXT
    {"int8", BuiltinType::BigInt},            // INTEGER, as BIGINT
    {"int16", BuiltinType::Int16},            // INTEGER
    {"int32", BuiltinType::Int32},            // INTEGER
    {"int64", BuiltinType::Int64},            // INTEGER
    {"uint8", BuiltinType::UInt8},            // INTEGER
    {"uint16", BuiltinType::UInt16},          // INTEGER
    {"uint32", BuiltinType::UInt32},          // INTEGER
    {"uint64", BuiltinType::UInt64},          // INTEGER
};

// The widths of the floating-point words, from each engine's documentation
// of its numeric types and, for duckdb and sqlite, its answer
// (test_transpile_meanings.py asks again: duckdb's typeof, sqlite's storage
// of 16777217, which a 4-byte float cannot hold).
//   dialect   FLOAT       FLOAT(p)              REAL  DOUBLE [PRECISION]
//   postgres  8           4 for p <= 24, else 8  4     8
//   mysql     4           4 for p <= 24, else 8  8     8
//   duckdb    4           4 for p <= 24, else 8  4     8
//   sqlite    8           8                      8     8
//   snowflake 8           8                      8     8
//   redshift  8           4 for p <= 24, else 8  4     8
//   mssql     8           4 for p <= 24, else 8  4     8
// (mysql's REAL is 8 bytes unless the REAL_AS_FLOAT mode is set; snowflake
// "uses double-precision (64 bit) IEEE 754 floating-point numbers" for
// FLOAT, FLOAT4, FLOAT8, REAL and DOUBLE alike; redshift's REAL and FLOAT4
// are 4 bytes, FLOAT, FLOAT8 and DOUBLE PRECISION 8.) The last two are the
// words written for a width.
constexpr FloatWidths FLOAT8_REAL4 = {8, true, 4, FloatWord::Real, FloatWord::Double};

// ---- bases ------------------------------------------------------------------

// A grammar without an engine behind it (ansi, lenient): no meaning to keep;
// it writes the standard interval of a range of fields and NULLS FIRST/LAST.
constexpr DialectFacts grammar_facts() {
  DialectFacts f{};
  f.interval_field_range_literal = true;
  f.spells_null_order = true;
  f.reads_partial_index = true;
  f.reads_tablespace = true;
  f.reads_stored_generated = true;
  f.reads_start_transaction = true;
  f.operator_calls = {.power = "POWER", .xor_ = {}};
  f.engine_reads_unicode_strings = true;
  f.engine_joins_strings = true;
  f.string_word_is_string_type = true;
  return f;
}

// An engine's: it casts to the type named; every other fact is the grammar's.
constexpr DialectFacts engine_facts() {
  DialectFacts f = grammar_facts();
  f.has_engine = true;
  f.casts_to_named_type = true;
  f.integer_quotient = Quotient::Fractional;
  return f;
}

// ---- dialects -----------------------------------------------------------------

constexpr DialectFacts ANSI_FACTS = [] {
  DialectFacts f = grammar_facts();
  f.tinyint_as_smallint = true;
  f.mediumint_as_integer = true;
  f.bare_name_case = BareNameCase::Upper;
  f.time_zone_literal_is_timestamp = true;
  return f;
}();

constexpr DialectFacts POSTGRES_FACTS = [] {
  DialectFacts f = engine_facts();
  f.concat_call = ConcatCall::NullLeftOut;
  f.concat_writes_boolean_letters = true;
  f.narrow_integer_words = true;
  f.boolean_casts_to_integer_only = true;
  f.casts_no_number_to_bytes = true;
  f.string_word_is_string_type = false;
  f.float4_arithmetic = Float4Arithmetic::OfTwo;
  f.strings_take_operand_type = true;
  f.compares_no_text_with_number = true;
  f.aggregates_no_booleans = true;
  f.aggregates_no_bytes = true;
  f.between_bounds_apart = true;
  f.interval_in_words = true;
  f.subscript_needs_primary_base = true;
  f.join_needs_condition = true;
  f.tinyint_as_smallint = true;
  f.mediumint_as_integer = true;
  f.one_part_schema_names = true;
  f.lacks_set_names_collate = true;
  f.set_names_takes_string = true;
  f.explains_queries_and_dml_only = true;
  f.between_low_bound_takes_no_collate = true;
  f.drops_columns_only = true;
  f.sample_size_is_percentage = true;
  f.lacks_distinct_window_aggregates = true;
  f.copy_reads_postgres_options_only = true;
  f.lacks_ragged_arrays = true;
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
  f.has_mssql_type_equivalents = true;
  f.has_xml_type = true;
  f.float_widths = FLOAT8_REAL4;
  f.default_decimal = DecimalDefault{true, 0, 0};
  f.holds_fixed_width_integers = true;
  f.integer_quotient = Quotient::Truncated;
  f.truncated_division = TruncatedDivision::Slash;
  f.fractional_division = FractionalDivision::SlashCastDouble;
  f.type_word_meanings = POSTGRES_TYPE_WORDS;
  f.unsigned_word_wraps = true;
  f.type_words_all_names = true;
  f.own_type_words = POSTGRES_OWN_TYPE_WORDS;
  f.text_value_words = POSTGRES_TEXT_VALUE_WORDS;
  f.json_value_words = POSTGRES_JSON_VALUE_WORDS;
  f.literal_type_word = "unknown";
  f.padded_char_word = "bpchar";
  f.boolean_letters_word = "name";
  f.bit_of_integer = BitOfInteger::LastBits;
  f.json_of_text_alone = true;
  f.bits_beside_bits_alone = true;
  f.real_to_decimal_of_six_digits = true;
  f.integer_sum = IntegerSum::BelowBigint;
  f.decimal_casts_round = true;
  f.nullif_common_type = true;
  f.zero_division = ZeroDivision::NotNull;
  f.zero_division_raises = true;
  f.exponent_literals_exact = true;
  f.float_text = FloatText::Shortest;
  f.rounds_numeric_to_digits = true;
  f.fifteen_digit_text = FifteenDigitText::ThroughNumeric;
  f.fraction_decimal_text_by_pattern = true;
  f.bytes_text = BytesText::Hex;
  f.arithmetic_binds_no_strings = true;
  f.integer_text_cast = IntegerTextCast::DigitsOnly;
  f.shift_count = ShiftCount::Masked;
  f.average_exact = true;
  f.remainder_of_no_float = true;
  f.bits_of_integers_only = true;
  f.boolean_text = BooleanText::Word;
  f.boolean_strings = BooleanStrings::WordPrefixes;
  f.truth_of_booleans_only = true;
  f.compares_no_boolean_beside_number = true;
  f.arithmetic_of_no_boolean = true;
  f.set_column_unqualified = true;
  f.set_qualifier_is_field = true;
  f.interval_times_number = true;
  f.lacks_mysql_type_words = true;
  return f;
}();

constexpr DialectFacts MYSQL_FACTS = [] {
  DialectFacts f = engine_facts();
  f.names_ignore_case = true;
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
  f.bare_signed_cast_is_64_bit = true;
  f.signed_cast_wraps_unsigned_literal = true;
  f.unsigned_cast_wraps_64 = true;
  // its integer arithmetic and shifts are of 64 bits (1 << 32 is 4294967296)
  f.integer_literals_64_bit = true;
  f.float_widths = FloatWidths{4, true, 8, FloatWord::Float, FloatWord::Double};
  f.default_decimal = DecimalDefault{false, 10, 0};
  f.restricted_cast_targets = true;
  f.string_word_is_string_type = false;
  f.truncated_division = TruncatedDivision::Div;
  f.fractional_division = FractionalDivision::Slash;
  f.slash_fractional_of_any_operands = true;
  f.decimal_casts_round = true;
  f.zero_division = ZeroDivision::Null;
  f.integer_division_of_any_number = true;
  // a string's cast to SIGNED reads its leading integer (CAST('1e3' AS
  // SIGNED) is 1), to DOUBLE its leading number ('0x10' is 0)
  f.integer_text_cast = IntegerTextCast::LeadingDigits;
  f.decimal_text_cast_of_leading_number = true;
  f.bits_of_unsigned_64 = true;
  f.exact_quotient_digits = 4;
  f.compares_text_with_number_as_doubles = true;
  f.reads_strings_as_leading_double = true;
  // its text of a double is the shortest that reads back: CAST(1e2 AS CHAR)
  // is '100', CAST(2.5e0 AS CHAR) '2.5'
  f.float_text = FloatText::Shortest;
  f.boolean_text = BooleanText::Number;
  f.string_branch_makes_text = true;
  f.reads_mysql_type_words = true;
  f.lacks_offset_alone = true;
  f.no_limit_count = "18446744073709551615";
  f.reads_xor = true;
  f.truncation = Truncation::TruncateToZero;
  return f;
}();

constexpr DialectFacts SQLITE_FACTS = [] {
  DialectFacts f = engine_facts();
  f.concat_call = ConcatCall::None;
  f.names_ignore_case = true;
  f.no_number_is_null = true;
  f.set_column_unqualified = true;
  f.rounds_float_to_digits = true;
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
  f.one_isolation_level = OneIsolationLevel::Serializable;
  f.lacks_read_only_transactions = true;
  f.lacks_set_transaction = true;
  f.index_needs_name = true;
  f.lacks_drop_constraint = true;
  f.lacks_view_check_option = true;
  f.lacks_truncate = true;
  f.lacks_default_in_values = true;
  f.lacks_column_definition_lists = true;
  f.lacks_ordered_aggregates = true;
  f.lacks_recursive_aggregates = true;
  f.lacks_qualified_function_names = true;
  f.lacks_identity_columns = true;
  f.lacks_overriding = true;
  f.lacks_conflict_on_constraint = true;
  f.lacks_tables_without_columns = true;
  f.lacks_index_key_null_order = true;
  f.index_table_unqualified = true;
  f.lacks_create_table_as_columns = true;
  f.lacks_table_command = true;
  f.lacks_all_of_intersect_except = true;
  f.lacks_distinct_window_aggregates = true;
  f.explain_reads_no_options = true;
  f.lacks_conflict_after_bare_from = true;
  f.lacks_values_operand_before_order = true;
  f.lacks_offset_alone = true;
  f.negative_limit_is_none = true;
  f.like_escape = LikeEscape::None;
  f.null_order = NullOrder::Low;
  f.reserves_word = sqlite_reserves;
  f.reserves_call_name = sqlite_reserves_call_name;
  f.column_name_parts = 3;
  f.object_name_parts = 2;
  f.type_names_unqualified = true;
  f.lacks_digit_separators = true;
  f.double_quoted_name_may_be_string = true;
  f.engine_joins_strings = false;
  f.hex_is_integer = true;
  f.wide_integer_is_float = true;
  f.like_ignores_ascii_case = true;
  f.integer_literals_64_bit = true;
  f.empty_in_list_is_truth = true;
  f.reads_empty_in_list = true;
  f.character_casts_keep_string = true;
  f.type_word_meanings = SQLITE_TYPE_WORDS;
  // its STRING is a name of the NUMERIC affinity (type_word_class.h)
  f.string_word_is_string_type = false;
  f.bytes_text = BytesText::Raw;
  f.float_widths = FloatWidths{8, false, 8, FloatWord::None, FloatWord::Real};
  f.holds_fixed_width_integers = true;
  f.one_integer_type = true;
  f.binary_word_is_numeric = true;
  f.integer_quotient = Quotient::Truncated;
  f.truncated_division = TruncatedDivision::Slash;
  f.fractional_division = FractionalDivision::SlashCastReal;
  f.integer_sum = IntegerSum::Integer;
  f.arithmetic_reads_digit_strings = true;
  f.decimal_casts_keep_value = true;
  f.zero_division = ZeroDivision::Null;
  f.integer_cast_truncates = true;
  f.integer_overflow_is_float = true;
  f.integer_cast_saturates = true;
  f.branches_keep_their_class = true;
  f.concatenation_is_text = true;
  f.text_never_equals_number = true;
  f.bytes_never_equal_text = true;
  f.decided_predicate_passes_failing_casts = true;  // (its comparisons never fail)
  f.float_text = FloatText::PointZero;
  f.fifteen_digit_text = FifteenDigitText::Own;
  f.integer_text_cast = IntegerTextCast::LeadingDigits;
  f.shift_count = ShiftCount::Reversing;
  f.remainder_of_integers = true;
  f.boolean_text = BooleanText::Number;
  f.set_operations_left_to_right = true;
  f.keyword_calls_of_time_only = true;
  return f;
}();

constexpr DialectFacts DUCKDB_FACTS = [] {
  DialectFacts f = engine_facts();
  f.sums_no_times = true;
  f.concat_call = ConcatCall::NullLeftOut;
  f.names_ignore_case = true;
  f.narrow_integer_words = true;
  f.float4_arithmetic = Float4Arithmetic::WithAnyNumber;
  f.bits_of_integers_only = true;
  f.decimal_beside_string_is_double = true;
  f.wide_integer_beside_other_is_double = true;
  f.null_in_any_items = true;
  f.bit_strings_not_empty = true;
  f.mediumint_as_integer = true;
  f.interval_in_words = true;
  f.bare_in_after_range_predicate_refused = true;
  f.interval_field_range_literal = false;
  f.drops_one_object_at_a_time = true;
  f.join_needs_condition = true;
  f.index_needs_name = true;
  f.reads_partial_index = false;
  f.reads_tablespace = false;
  f.reads_stored_generated = false;
  f.lacks_session_authorization = true;
  f.one_isolation_level = OneIsolationLevel::RepeatableRead;
  f.lacks_set_transaction = true;
  f.lacks_roles = true;
  f.lacks_set_local = true;
  f.lacks_set_names = true;
  f.lacks_deferrable_constraints = true;
  f.lacks_identity_columns = true;
  f.lacks_conflict_on_constraint = true;
  f.conflict_target_of_columns_only = true;
  f.lacks_unlogged_tables = true;
  f.lacks_rows_from = true;
  f.sample_of_numbers_only = true;
  f.sample_size_is_rows = true;
  f.copies_queries_only = true;
  f.lacks_copy_where = true;
  f.lacks_postgres_only_copy_options = true;
  f.lacks_generated_column_constraints = true;
  f.setting_names_of_one_part = true;
  f.truncates_one_table = true;
  f.lacks_index_key_collation = true;
  f.lacks_tables_without_columns = true;
  f.lacks_column_definition_lists = true;
  f.lacks_on_setting_value = true;
  f.lacks_access_control = true;
  f.lacks_savepoints = true;
  f.lacks_drop_constraint = true;
  f.lacks_not_valid_constraint = true;
  f.lacks_materialized_views = true;
  f.lacks_view_check_option = true;
  f.lacks_order_by_using = true;
  f.lacks_variadic_arguments = true;
  f.lacks_truncate_cascade = true;
  f.lacks_on_commit_actions = true;
  f.lacks_table_inheritance = true;
  f.lacks_current_of = true;
  f.lacks_select_into = true;
  f.lacks_language_functions = true;
  f.lacks_generated_aggregates = true;
  f.qualified_call_may_be_method = true;
  f.like_escape = LikeEscape::None;
  f.null_order = NullOrder::Last;
  f.method_only_names = &DUCKDB_METHOD_ONLY_NAMES;
  f.reserves_word = duckdb_reserves;
  f.operator_calls.xor_ = "xor";
  f.hex_string_is_bytes = true;
  f.engine_reads_unicode_strings = false;
  f.wide_integer_is_exact = true;
  f.wide_integer_takes_bits = true;
  f.n_prefix_is_national_string = true;
  f.has_json_extract_string = true;
  f.integer_literals_32_bit = true;
  f.structs_in_braces = true;
  f.character_casts_keep_string = true;
  f.type_word_meanings = DUCKDB_TYPE_WORDS;
  f.has_mssql_type_equivalents = true;
  f.float_widths = FloatWidths{4, true, 4, FloatWord::Real, FloatWord::Double};
  f.default_decimal = DecimalDefault{false, 18, 3};
  f.fraction_decimal_text_without_zero = true;
  f.fraction_decimal_text_by_pattern = true;
  f.bytes_text = BytesText::Escaped;
  f.casts_no_number_to_bytes = true;
  f.bit_of_integer = BitOfInteger::EveryBit;
  f.json_of_number_is_its_text = true;
  f.fixed_width_integers_exact = true;
  f.truncated_division = TruncatedDivision::SlashSlash;
  f.fractional_division = FractionalDivision::Slash;
  f.slash_always_fractional = true;
  f.integer_sum = IntegerSum::Integer;
  f.decimal_casts_round = true;
  f.zero_division = ZeroDivision::NotNull;
  f.float_text = FloatText::PointZero;
  f.fifteen_digit_text = FifteenDigitText::Printf;
  f.integer_text_cast = IntegerTextCast::AnyNumber;
  f.double_decimal_cast_of_binary_digits = true;
  f.shift_count = ShiftCount::Checked;
  f.boolean_text = BooleanText::Word;
  f.boolean_strings = BooleanStrings::Words;
  f.decided_predicate_passes_failing_casts = true;
  f.folds_decided_operations = true;
  f.predicate_booleans_beside_integers_numbers = true;
  f.orders_no_boolean_beside_fraction = true;
  f.arithmetic_of_no_boolean = true;
  f.drop_routine_without_arguments = true;
  f.explain_reads_analyze_and_format_only = true;
  f.time_takes_no_precision = true;
  f.set_column_unqualified = true;
  f.interval_times_number = true;
  f.arithmetic_binds_no_strings = true;
  f.reads_order_by_all = true;
  f.lacks_mysql_type_words = true;
  f.has_geometry_type = true;
  return f;
}();

constexpr DialectFacts BIGQUERY_FACTS = [] {
  DialectFacts f = engine_facts();
  f.names_ignore_case = true;
  f.quoted_name_is_path = true;
  f.null_order = NullOrder::Low;
  f.hex_is_integer = true;
  f.default_decimal = DecimalDefault{false, 38, 9};
  f.type_word_meanings = BIGQUERY_TYPE_WORDS;
  return f;
}();

constexpr DialectFacts HIVE_FACTS = [] {
  DialectFacts f = engine_facts();
  f.names_ignore_case = true;
  f.narrow_integer_words = true;
  f.null_order = NullOrder::Low;
  f.default_decimal = DecimalDefault{false, 10, 0};
  f.truncation = Truncation::CastBigint;
  return f;
}();
constexpr DialectFacts CLICKHOUSE_FACTS = [] {
  DialectFacts f = engine_facts();
  f.narrow_integer_words = true;
  f.null_order = NullOrder::Last;
  f.hex_is_integer = true;
  return f;
}();
constexpr DialectFacts DATABRICKS_FACTS = [] {
  DialectFacts f = engine_facts();
  f.names_ignore_case = true;
  f.narrow_integer_words = true;
  f.null_order = NullOrder::Low;
  f.double_quoted_name_may_be_string = true;
  f.default_decimal = DecimalDefault{false, 10, 0};
  f.reads_order_by_all = true;
  f.truncation = Truncation::CastBigint;
  return f;
}();

constexpr DialectFacts MSSQL_FACTS = [] {
  DialectFacts f = engine_facts();
  f.concat_call = ConcatCall::NullLeftOut;
  f.names_ignore_case = true;
  f.narrow_integer_words = true;
  f.select_item_assigns_alias = true;
  f.like_reads_character_classes = true;
  f.bit_type_is_number = true;
  f.spells_null_order = false;
  f.tinyint_as_smallint = true;
  f.mediumint_as_integer = true;
  f.null_order = NullOrder::Low;
  f.operator_calls.power = {};
  f.wide_integer_is_exact = true;
  f.reads_mssql_type_words = true;
  f.float_widths = FloatWidths{8, true, 4, FloatWord::Real, FloatWord::Float};
  f.default_decimal = DecimalDefault{false, 18, 0};
  f.integer_quotient = Quotient::Truncated;
  f.truncated_division = TruncatedDivision::Slash;
  f.fractional_division = FractionalDivision::SlashCastDouble;
  f.integer_sum = IntegerSum::Integer;
  f.truncation = Truncation::RoundTruncating;
  return f;
}();

constexpr DialectFacts SNOWFLAKE_FACTS = [] {
  DialectFacts f = engine_facts();
  f.null_order = NullOrder::High;
  f.bare_name_case = BareNameCase::Upper;
  f.reads_semi_structured_paths = true;
  f.bare_char_is_one_character = true;
  f.character_casts_cut = true;
  f.type_word_meanings = SNOWFLAKE_TYPE_WORDS;
  f.float_widths = FloatWidths{8, false, 8, FloatWord::None, FloatWord::Double};
  f.default_decimal = DecimalDefault{false, 38, 0};
  f.time_zone_literal_is_timestamp = true;
  return f;
}();
constexpr DialectFacts REDSHIFT_FACTS = [] {
  DialectFacts f = engine_facts();
  f.narrow_integer_words = true;
  f.tinyint_as_smallint = true;
  f.mediumint_as_integer = true;
  f.null_order = NullOrder::High;
  f.bare_name_case = BareNameCase::Lower;
  f.wide_integer_is_exact = true;
  f.float_widths = FLOAT8_REAL4;
  f.default_decimal = DecimalDefault{false, 18, 0};
  f.integer_quotient = Quotient::Truncated;
  f.truncated_division = TruncatedDivision::Slash;
  f.fractional_division = FractionalDivision::SlashCastDouble;
  f.type_word_meanings = POSTGRES_TYPE_WORDS;
  f.unsigned_word_wraps = true;
  f.type_words_all_names = true;
  f.integer_sum = IntegerSum::BelowBigint;
  f.nullif_common_type = true;
  return f;
}();
constexpr DialectFacts LENIENT_FACTS = [] {
  DialectFacts f = grammar_facts();
  f.method_only_names = &LENIENT_METHOD_ONLY_NAMES;
  f.reads_empty_in_list = true;
  f.reads_order_by_all = true;
  f.time_zone_literal_is_timestamp = true;
  f.reads_xor = true;
  return f;
}();

// A record states no engine's meaning where no engine stands behind the
// dialect (and every engine's division has one), and no two readings of one fact that exclude each other (an
// integer past 64 bits exact and a float, a cast that keeps a string and
// cuts it, a DECIMAL cast that rounds and keeps the number).
constexpr bool coherent(const DialectFacts& f) {
  const bool no_meaning = f.null_order == NullOrder::Unknown && f.like_escape == LikeEscape::Unknown &&
                          f.integer_quotient == Quotient::Unknown && f.zero_division == ZeroDivision::Unknown &&
                          f.boolean_text == BooleanText::Unknown && !f.float_widths && !f.default_decimal &&
                          f.reserves_word == nullptr && f.type_word_meanings.empty() &&
                          f.truncated_division == TruncatedDivision::None &&
                          f.fractional_division == FractionalDivision::None;
  return (f.has_engine || no_meaning) && !(f.wide_integer_is_exact && f.wide_integer_is_float) &&
         !(f.character_casts_keep_string && f.character_casts_cut) &&
         !(f.decimal_casts_round && f.decimal_casts_keep_value) &&
         !(f.integer_literals_64_bit && f.integer_literals_32_bit) &&
         (f.integer_quotient == Quotient::Unknown) == !f.has_engine;
}
#define KORVEL_DIALECT_FACTS_COHERENT_(name, prefix, text) \
  static_assert(coherent(prefix##_FACTS), "the target facts of " text " contradict each other");
KORVEL_DIALECTS(KORVEL_DIALECT_FACTS_COHERENT_)
#undef KORVEL_DIALECT_FACTS_COHERENT_

}  // namespace

#define KORVEL_DIALECT_FACTS_(name, prefix, text) prefix##_FACTS,
extern const TargetFacts TARGET_FACTS[DIALECT_COUNT] = {KORVEL_DIALECTS(KORVEL_DIALECT_FACTS_)};
extern const TargetStatementFacts TARGET_STATEMENT_FACTS[DIALECT_COUNT] = {KORVEL_DIALECTS(KORVEL_DIALECT_FACTS_)};
extern const TargetReadingFacts TARGET_READING_FACTS[DIALECT_COUNT] = {KORVEL_DIALECTS(KORVEL_DIALECT_FACTS_)};
extern const TargetTypeFacts TARGET_TYPE_FACTS[DIALECT_COUNT] = {KORVEL_DIALECTS(KORVEL_DIALECT_FACTS_)};
extern const TargetArithmeticFacts TARGET_ARITHMETIC_FACTS[DIALECT_COUNT] = {KORVEL_DIALECTS(KORVEL_DIALECT_FACTS_)};
#undef KORVEL_DIALECT_FACTS_

}  // namespace korvel
