// The dialects' constant records, where a unit that derives a table from
// them at compile time can read them (the scanner's dispatch tables, the
// parse document's string-literal flags). Everyone else reads a record
// through features_of (features.h).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "syntax/dialect/features.h"
#include "syntax/dialect/keyword_sets.h"
#include "syntax/dialect/operator_scan.h"
#include "syntax/dialect/operator_spellings.h"
#include "syntax/dialect/precedence.h"
#include "syntax/dialect/scan_features.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel::dialect_records {

// The byte classes every dialect shares. The vertical tab (0x0B) is the one
// byte whose class differs: no class here, each record gives its own.
constexpr std::array<uint8_t, 256> shared_byte_classes() {
  std::array<uint8_t, 256> t{};
  for (unsigned char c : {'\t', '\n', '\f', '\r', ' '}) t[c] |= BC_WHITESPACE;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] |= BC_IDENT_START | BC_IDENT_CONTINUE;
  for (int c = 'a'; c <= 'z'; ++c) t[c] |= BC_IDENT_START | BC_IDENT_CONTINUE;
  t['_'] |= BC_IDENT_START | BC_IDENT_CONTINUE;
  for (int c = '0'; c <= '9'; ++c) t[c] |= BC_IDENT_CONTINUE | BC_DIGIT;
  for (int c = 0x80; c < 0x100; ++c) t[c] |= BC_IDENT_CONTINUE;
  for (unsigned char c : {'!', '%', '&', '*', '+', '-', '/', '<', '=', '>', '^', '~', '|'}) t[c] |= BC_OPERATOR;
  for (unsigned char c : {'(', ')', ',', '.', ':', ';', '[', ']', '{', '}'}) t[c] |= BC_PUNCTUATION;
  return t;
}

inline constexpr QuotePair DQ{NO_OPEN_QUOTE, '"'};
inline constexpr QuotePair BQ{NO_OPEN_QUOTE, '`'};
inline constexpr QuotePair BR{'[', ']'};

inline constexpr Assoc L = Assoc::Left, N = Assoc::None;
inline constexpr BindingPower ABSENT{Assoc::Absent, 0, 0};

// A dialect's records as its facts are set: the scan record apart
// (scan_features.h), the operator spellings its scan table is drawn from
// (operator_spellings.h) and the rest.
struct DialectRecord : DialectFeatures, ScanFeatures, OperatorSpellings {};

// ---- bases ------------------------------------------------------------------
// Each record is its base's plus the facts where the dialect differs; every
// fact not set is off (tools/dialect_diff.py shows a record's differences).

// The ANSI-like dialects': `"` quotes identifiers, block comments nest, the
// standard dialects' keyword sets, and the precedence table.
constexpr DialectRecord standard_features() {
  DialectRecord f{};
  f.identifier_quote_pairs = {DQ};
  f.identifier_quote_count = 1;
  f.reserved_identifiers = keyword_lists::BASE_RESERVED;
  f.reserved_lateral_view_aliases = keyword_lists::STANDARD_LATERAL_VIEW_ALIASES;
  f.reserved_parameter_names = keyword_lists::STANDARD_PARAMETER_NAMES;
  f.reserved_column_aliases = keyword_lists::COLUMN_ALIAS;
  f.nested_block_comments = true;
  f.byte_classes = shared_byte_classes();
  f.binding_powers[prec::OR] = {L, 10, 11};
  f.binding_powers[prec::XOR] = {L, 15, 16};
  f.binding_powers[prec::AND] = {L, 20, 21};
  f.binding_powers[prec::COMPARE] = {N, 40, 41};
  f.binding_powers[prec::DOUBLE_EQUALS] = {N, 40, 41};
  f.binding_powers[prec::ORDERING] = {N, 40, 41};
  f.binding_powers[prec::ADDITIVE] = {L, 50, 51};
  f.binding_powers[prec::MULTIPLICATIVE] = {L, 60, 61};
  f.binding_powers[prec::EXPONENT] = {L, 65, 66};
  f.binding_powers[prec::CONCAT] = {L, 45, 46};
  f.binding_powers[prec::SYMBOLIC] = {L, 45, 46};
  f.binding_powers[prec::JSON_GET] = {L, 45, 46};
  f.binding_powers[prec::BITWISE_OR] = {L, 45, 46};
  f.binding_powers[prec::BITWISE_AND] = {L, 45, 46};
  f.binding_powers[prec::SHIFT] = {L, 45, 46};
  f.binding_powers[prec::BITWISE_XOR] = {L, 45, 46};
  f.binding_powers[prec::AT_TIME_ZONE] = {L, 70, 71};
  f.binding_powers[prec::COLLATE] = {L, 74, 75};
  f.binding_powers[prec::SUBSCRIPT] = {L, 84, 85};
  f.binding_powers[prec::CAST] = {L, 88, 89};
  f.binding_powers[prec::FIELD] = {L, 92, 93};
  f.binding_powers[prec::RANGE] = ABSENT;
  f.binding_powers[prec::IS] = ABSENT;
  f.binding_powers[prec::PREFIX] = {L, 80, 46};
  f.binding_powers[prec::OPERATOR_PREFIX] = {L, 45, 46};
  f.binding_powers[prec::POSTFIX] = {L, 45, 46};
  return f;
}

// The server dialects' (mysql, sqlite): block comments do not nest; X'..'
// blobs, `?` parameters, -> and ->>, the bitwise operators, hex integers and
// `$` in names; comparisons chain to the left, signs and `~` bind alike.
constexpr DialectRecord server_features() {
  DialectRecord f = standard_features();
  f.nested_block_comments = false;
  f.string_literals.blob_literals = true;
  f.anonymous_question_parameters = true;
  f.arrow_operators = true;
  f.bitwise_operators = true;
  f.hex_integer_literals = true;
  f.dollar_in_identifiers = true;
  f.binding_powers[prec::COMPARE] = {L, 40, 41};
  f.binding_powers[prec::DOUBLE_EQUALS] = {L, 40, 41};
  f.binding_powers[prec::ORDERING] = {L, 40, 41};
  f.binding_powers[prec::PREFIX] = {L, 80, 80};
  return f;
}

// The postgres dialects' (postgres, duckdb and the lenient grammar): E'..',
// dollar-quoted, U&'..' and B'..' strings, `$1` parameters, the bitwise
// operators, `=>` and `:=`, hex, octal and binary integers with digit separators,
// `$` in names and the IS predicates on a level of their own.
constexpr DialectRecord postgres_base_features() {
  DialectRecord f = standard_features();
  f.string_literals.escape_strings = true;
  f.string_literals.dollar_quoted_strings = true;
  f.string_literals.unicode_strings = true;
  f.string_literals.bit_string_literals = true;
  f.dollar_positional_parameters = true;
  f.bitwise_operators = true;
  f.named_argument_arrows = true;
  f.colon_equals_operator = true;
  f.hex_integer_literals = true;
  f.octal_integer_literals = true;
  f.binary_integer_literals = true;
  f.digit_separators = true;
  f.dollar_in_identifiers = true;
  f.binding_powers[prec::IS] = {N, 35, 36};
  return f;
}

// ---- dialects -----------------------------------------------------------------

inline constexpr DialectRecord ANSI_FEATURES = standard_features();

inline constexpr DialectRecord POSTGRES_FEATURES = [] {
  DialectRecord f = postgres_base_features();
  f.line_comment_ends_at_cr = true;
  f.containment_operators = true;
  f.arrow_operators = true;
  f.jsonb_operators = true;
  f.operator_runs = true;
  f.byte_classes[0x0B] = BC_WHITESPACE;
  f.separator_after_radix_prefix = true;
  f.separator_only_after_digit = true;
  f.reject_trailing_junk = true;
  f.hash_operator = true;
  f.binding_powers[prec::RANGE] = {N, 42, 43};
  f.caret_meaning = CaretMeaning::Exponent;
  return f;
}();

inline constexpr DialectRecord MYSQL_FEATURES = [] {
  DialectRecord f = server_features();
  f.identifier_quote_pairs = {BQ};
  f.reserved_identifiers = keyword_lists::MYSQL_RESERVED;
  f.reserved_lateral_view_aliases = keyword_lists::MYSQL_LATERAL_VIEW_ALIASES;
  f.reserved_parameter_names = keyword_lists::MYSQL_RESERVED;
  f.reserved_column_aliases = keyword_lists::MYSQL_RESERVED;
  f.versioned_comment_version = 80499;
  f.hash_line_comments = true;
  f.dash_comment_needs_space = true;
  f.string_literals.national_strings = true;
  f.string_literals.double_quoted_strings = true;
  f.string_literals.backslash_escapes = true;
  f.string_literals.bit_string_literals = true;
  f.string_literals.charset_introducers = true;
  f.string_literals.same_line_adjacent_concat = true;
  f.spaceship_operator = true;
  f.byte_classes[0x0B] = BC_WHITESPACE;
  f.binary_integer_literals = true;
  f.user_variables = true;
  f.system_variables = true;
  f.colon_equals_operator = true;
  f.pipes_as_or = true;
  // BETWEEN's upper bound is a predicate: `5 BETWEEN 0 AND 10 BETWEEN 0 AND 1`
  // is 5 BETWEEN 0 AND (10 BETWEEN 0 AND 1)
  f.between_bound_nests = true;
  f.binding_powers[prec::BITWISE_OR] = {L, 42, 43};
  f.binding_powers[prec::BITWISE_AND] = {L, 44, 45};
  f.binding_powers[prec::SHIFT] = {L, 47, 48};
  f.binding_powers[prec::BITWISE_XOR] = {L, 65, 66};
  f.amp_amp_meaning = AmpAmpMeaning::And;
  f.caret_meaning = CaretMeaning::BitwiseXor;
  return f;
}();

inline constexpr DialectRecord SQLITE_FEATURES = [] {
  DialectRecord f = server_features();
  f.identifier_quote_pairs = {DQ, BQ, BR};
  f.identifier_quote_count = 3;
  f.reserved_identifiers = keyword_lists::SQLITE_RESERVED;
  f.reserved_lateral_view_aliases = keyword_lists::SQLITE_RESERVED;
  f.reserved_parameter_names = keyword_lists::SQLITE_PARAMETER_NAMES;
  f.reserved_column_aliases = keyword_lists::SQLITE_COLUMN_ALIASES;
  f.is_compares_values = true;
  f.reserved_table_aliases = keyword_lists::SQLITE_RESERVED;
  f.unterminated_block_comment_ok = true;
  f.colon_named_parameters = true;
  f.at_named_parameters = true;
  f.dollar_named_parameters = true;
  f.question_numbered_parameters = true;
  f.double_equals_operator = true;
  f.byte_classes[0x0B] = BC_WHITESPACE_CONTINUE;
  f.digit_separators = true;
  f.separator_only_after_digit = true;
  f.reject_trailing_junk = true;
  f.empty_quoted_identifiers = true;
  // sqlite's engine: `||`, `->` and `->>` bind tighter than `*`, `/` and
  // `%`; `<`, `<=`, `>` and `>=` tighter than `=`, `==`, `<>`, `!=`, IS and
  // the keyword predicates (`'a' || 7 - 2` is ('a' || 7) - 2, `0 = 1 < 2`
  // is 0 = (1 < 2)).
  f.binding_powers[prec::ORDERING] = {L, 42, 43};
  f.binding_powers[prec::CONCAT] = {L, 62, 63};
  f.binding_powers[prec::SYMBOLIC] = {L, 62, 63};
  f.binding_powers[prec::JSON_GET] = {L, 62, 63};
  // it reads no postfix operator: one written for it stands at its symbolic
  // level, as the other symbolic operators
  f.binding_powers[prec::POSTFIX] = {L, 62, 63};
  return f;
}();

// duckdb's engine binds `**` as `^` (`2 ** 3 * 2` is 16), and its LIKE,
// ILIKE, GLOB and regular-expression operators as LIKE: above the
// comparisons, below `||`, and not chaining with each other, nor with LIKE,
// BETWEEN or IN.
inline constexpr NamedOperatorRow DUCKDB_NAMED_OPERATORS[] = {
    {"**", prec::EXPONENT}, {"~~", prec::RANGE}, {"!~~", prec::RANGE}, {"~~*", prec::RANGE},
    {"!~~*", prec::RANGE},  {"~~~", prec::RANGE}, {"~", prec::RANGE},  {"!~", prec::RANGE},
    {"~*", prec::RANGE},    {"!~*", prec::RANGE},
};

inline constexpr DialectRecord DUCKDB_FEATURES = [] {
  DialectRecord f = postgres_base_features();
  f.reserved_identifiers = set_union(f.reserved_identifiers, keyword_lists::DUCKDB_RESERVED);
  f.reserved_lateral_view_aliases =
      set_union(f.reserved_lateral_view_aliases, keyword_set({"anti", "pivot", "qualify", "semi", "unpivot"}));
  f.reserved_parameter_names = set_union(f.reserved_parameter_names, keyword_set({"pivot", "qualify", "unpivot"}));
  f.reserved_column_aliases = set_union(f.reserved_column_aliases, keyword_lists::DUCKDB_RESERVED);
  f.line_comment_ends_at_cr = true;
  f.anonymous_question_parameters = true;
  f.containment_operators = true;
  f.arrow_operators = true;
  f.double_equals_operator = true;
  f.double_slash_operator = true;
  f.caret_at_operator = true;
  f.operator_runs = true;
  f.reject_marked_whitespace = true;
  f.byte_classes[0x0B] = BC_WHITESPACE | BC_MARKED_WHITESPACE;
  f.hash_positional_columns = true;
  f.named_operator_rows = DUCKDB_NAMED_OPERATORS;
  // duckdb's engine reads no radix prefix: `0x41` is 0 with the alias x41
  // (`SELECT 0xFF + 1` is a syntax error there), and `1._5` is `1.` with the
  // alias _5
  f.hex_integer_literals = false;
  f.octal_integer_literals = false;
  f.binary_integer_literals = false;
  f.separator_only_after_digit = true;
  // duckdb's engine reads `==` as `=`, a comparison (`0 == 1 & 2` is
  // 0 == (1 & 2)), and binds `|`, `&`, `<<` and `>>` tighter than `||` and
  // the other symbolic operators, looser than `+` (`6 || 3 & 2` is
  // 6 || (3 & 2)); `~`'s operand takes `+` but not `|` (`~ 1 | 2` is
  // (~1) | 2)
  f.binding_powers[prec::BITWISE_OR] = {L, 47, 48};
  f.binding_powers[prec::BITWISE_AND] = {L, 47, 48};
  f.binding_powers[prec::SHIFT] = {L, 47, 48};
  f.binding_powers[prec::PREFIX] = {L, 80, 48};
  // the prefix operators bind as `~` (`@ -5 >> 1` is (@ -5) >> 1, `@ -2 + 3`
  // is @ (-2 + 3))
  f.binding_powers[prec::OPERATOR_PREFIX] = {L, 47, 48};
  // the postfix `!` binds tighter than every operator and prefix form, looser
  // than `::` and subscripts (`- a !` is -(a !), `a + b !` is a + (b !),
  // `a::INT !` is (a::INT) !)
  f.binding_powers[prec::POSTFIX] = {L, 82, 83};
  // IN, BETWEEN, LIKE, ILIKE, GLOB, SIMILAR TO and the LIKE-level named
  // operators sit between the comparisons and `||` (`'x' LIKE 'x' = 1` is
  // ('x' LIKE 'x') = 1, `6 = 3 BETWEEN 0 AND 1` is 6 = (3 BETWEEN 0 AND 1))
  f.binding_powers[prec::RANGE] = {N, 42, 43};
  // `->` takes the operators tighter than `||` on its left, and everything
  // on its right up to another `->` or `->>` (`1 = x -> y` is 1 = (x -> y),
  // `x -> y OR z` is x -> (y OR z), `x + 1 -> y` is (x + 1) -> y)
  f.binding_powers[prec::JSON_GET] = {L, 45, 5};
  // AT TIME ZONE's zone takes `::`, subscripts and the postfix `!` but not
  // COLLATE (`a AT TIME ZONE 'UTC' COLLATE c` is (a AT TIME ZONE 'UTC')
  // COLLATE c)
  f.binding_powers[prec::AT_TIME_ZONE] = {L, 70, 75};
  f.amp_amp_meaning = AmpAmpMeaning::Overlap;
  f.caret_meaning = CaretMeaning::Exponent;
  return f;
}();

inline constexpr DialectRecord BIGQUERY_FEATURES = [] {
  DialectRecord f = standard_features();
  f.identifier_quote_pairs = {BQ};
  f.reserved_identifiers = set_union(f.reserved_identifiers, keyword_set({"pivot", "unpivot"}));
  f.string_literals.double_quoted_strings = true;
  f.string_literals.triple_quoted_strings = true;
  f.string_literals.raw_and_bytes_prefixes = true;
  f.string_literals.engine_backslash_escapes = true;
  return f;
}();

inline constexpr DialectRecord HIVE_FEATURES = [] {
  DialectRecord f = standard_features();
  f.identifier_quote_pairs = {BQ};
  f.string_literals.double_quoted_strings = true;
  f.string_literals.engine_backslash_escapes = true;
  return f;
}();

inline constexpr DialectRecord CLICKHOUSE_FEATURES = [] {
  DialectRecord f = standard_features();
  f.identifier_quote_pairs = {DQ, BQ};
  f.identifier_quote_count = 2;
  f.string_literals.engine_backslash_escapes = true;
  return f;
}();

inline constexpr DialectRecord DATABRICKS_FEATURES = [] {
  DialectRecord f = standard_features();
  f.identifier_quote_pairs = {DQ, BQ};
  f.identifier_quote_count = 2;
  f.reserved_identifiers = set_union(f.reserved_identifiers, keyword_set({"qualify"}));
  f.reserved_lateral_view_aliases = set_union(f.reserved_lateral_view_aliases, keyword_set({"qualify"}));
  f.reserved_parameter_names = set_union(f.reserved_parameter_names, keyword_set({"qualify"}));
  f.reserved_column_aliases = set_union(f.reserved_column_aliases, keyword_set({"qualify"}));
  f.string_literals.engine_backslash_escapes = true;
  return f;
}();

inline constexpr DialectRecord MSSQL_FEATURES = [] {
  DialectRecord f = standard_features();
  f.identifier_quote_pairs = {DQ, BR};
  f.identifier_quote_count = 2;
  f.string_literals.national_strings = true;
  f.at_named_parameters = true;
  f.money_literals = true;
  return f;
}();

inline constexpr DialectRecord SNOWFLAKE_FEATURES = [] {
  DialectRecord f = standard_features();
  f.reserved_identifiers =
      set_union(f.reserved_identifiers, keyword_set({"match_recognize", "pivot", "qualify", "unpivot"}));
  f.reserved_lateral_view_aliases = set_union(f.reserved_lateral_view_aliases, keyword_set({"qualify"}));
  f.reserved_parameter_names = set_union(f.reserved_parameter_names, keyword_set({"qualify"}));
  f.reserved_column_aliases = set_union(f.reserved_column_aliases, keyword_set({"qualify"}));
  f.stage_references = true;
  f.string_literals.engine_backslash_escapes = true;
  return f;
}();

inline constexpr DialectRecord REDSHIFT_FEATURES = standard_features();

// The lenient grammar's: nearly every spelling of every dialect.
inline constexpr DialectRecord LENIENT_FEATURES = [] {
  DialectRecord f = postgres_base_features();
  f.is_compares_values = true;
  f.identifier_quote_pairs = {DQ, BQ, BR};
  f.identifier_quote_count = 3;
  f.versioned_comment_version = 4294967295u;
  f.hash_line_comments = true;
  f.unterminated_block_comment_ok = true;
  f.string_literals.national_strings = true;
  f.string_literals.backslash_escapes = true;
  f.string_literals.charset_introducers = true;
  f.string_literals.same_line_adjacent_concat = true;
  f.anonymous_question_parameters = true;
  f.colon_named_parameters = true;
  f.at_named_parameters = true;
  f.question_numbered_parameters = true;
  f.double_equals_operator = true;
  f.double_slash_operator = true;
  f.spaceship_operator = true;
  f.separator_after_radix_prefix = true;
  f.system_variables = true;
  f.empty_quoted_identifiers = true;
  f.binding_powers[prec::RANGE] = {N, 42, 43};
  f.amp_amp_meaning = AmpAmpMeaning::And;
  f.caret_meaning = CaretMeaning::BitwiseXor;
  return f;
}();

// A record's scan record, with the operator table drawn from its rows.
constexpr ScanFeatures scan_record(const DialectRecord& f) {
  ScanFeatures scan = f;
  scan.operators = operator_scan::operator_table(f);
  return scan;
}

inline constexpr ScanFeatures SCAN_FEATURES[DIALECT_COUNT] = {
#define KORVEL_DIALECT_SCAN_FEATURES_(name, prefix, text) scan_record(prefix##_FEATURES),
    KORVEL_DIALECTS(KORVEL_DIALECT_SCAN_FEATURES_)
#undef KORVEL_DIALECT_SCAN_FEATURES_
};

constexpr DialectFeatures with_scan(DialectFeatures f, const ScanFeatures& scan) {
  f.scan = &scan;
  return f;
}

inline constexpr DialectFeatures FEATURES[DIALECT_COUNT] = {
#define KORVEL_DIALECT_FEATURES_(name, prefix, text) \
  with_scan(prefix##_FEATURES, SCAN_FEATURES[static_cast<size_t>(Dialect::name)]),
    KORVEL_DIALECTS(KORVEL_DIALECT_FEATURES_)
#undef KORVEL_DIALECT_FEATURES_
};

}  // namespace korvel::dialect_records
