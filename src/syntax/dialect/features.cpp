#include "syntax/dialect/features.h"

#include <initializer_list>

#include "syntax/dialect/keyword_sets.h"
#include "syntax/fault.h"

namespace korvel {

namespace {

using D = Dialect;

constexpr bool in(D d, std::initializer_list<D> set) {
  for (D x : set) {
    if (x == d) return true;
  }
  return false;
}

constexpr std::array<uint8_t, 256> make_byte_classes(D d) {
  std::array<uint8_t, 256> t{};
  for (unsigned char c : {'\t', '\n', '\f', '\r', ' '}) t[c] |= BC_WHITESPACE;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] |= BC_IDENT_START | BC_IDENT_CONTINUE;
  for (int c = 'a'; c <= 'z'; ++c) t[c] |= BC_IDENT_START | BC_IDENT_CONTINUE;
  t['_'] |= BC_IDENT_START | BC_IDENT_CONTINUE;
  for (int c = '0'; c <= '9'; ++c) t[c] |= BC_IDENT_CONTINUE | BC_DIGIT;
  for (int c = 0x80; c < 0x100; ++c) t[c] |= BC_IDENT_CONTINUE;
  for (unsigned char c : {'!', '%', '&', '*', '+', '-', '/', '<', '=', '>', '^', '~', '|'}) t[c] |= BC_OPERATOR;
  for (unsigned char c : {'(', ')', ',', '.', ':', ';', '[', ']', '{', '}'}) t[c] |= BC_PUNCTUATION;
  // The vertical tab is the one byte whose class differs between dialects.
  if (in(d, {D::Postgres, D::Mysql})) t[0x0B] = BC_WHITESPACE;
  if (d == D::Duckdb) t[0x0B] = BC_WHITESPACE | BC_MARKED_WHITESPACE;
  if (d == D::Sqlite) t[0x0B] = BC_WHITESPACE_CONTINUE;
  return t;
}

constexpr std::array<BindingPower, BINDING_POWER_COUNT> make_binding_powers(D d) {
  constexpr Assoc L = Assoc::Left, N = Assoc::None;
  constexpr BindingPower absent{Assoc::Absent, 0, 0};
  std::array<BindingPower, BINDING_POWER_COUNT> bp = {{
      {L, 10, 11},   // 0 Or
      {L, 15, 16},   // 1 Xor
      {L, 20, 21},   // 2 And
      {N, 40, 41},   // 3 comparisons
      {N, 40, 41},   // 4 Eq written ==
      {L, 50, 51},   // 5 Plus, Minus
      {L, 60, 61},   // 6 Multiply, Divide, Modulo, IntegerDivide
      {L, 65, 66},   // 7 Exponent
      {L, 45, 46},   // 8 StringConcat
      {L, 45, 46},   // 9 containment and JSON operators
      {L, 45, 46},   // 10 JsonGet
      {L, 45, 46},   // 11 BitwiseOr
      {L, 45, 46},   // 12 BitwiseAnd
      {L, 45, 46},   // 13 shifts
      {L, 45, 46},   // 14 BitwiseXor
      {L, 70, 71},   // 15 AT TIME ZONE
      {L, 74, 75},   // 16 COLLATE and semi-structured access
      {L, 84, 85},   // 17 subscripts
      {L, 88, 89},   // 18 postfix ::
      {L, 92, 93},   // 19 not consulted
      absent,        // 20 BETWEEN, LIKE, IN
      absent,        // 21 IS predicates
      {L, 80, 46},   // 22 prefix: sign operators (left), `~` (right); NOT is power::PREFIX_NOT
  }};
  if (in(d, {D::Mysql, D::Sqlite})) {
    bp[3] = {L, 40, 41};
    bp[4] = {L, 40, 41};
    bp[22] = {L, 80, 80};
  }
  if (d == D::Duckdb) {
    bp[4] = {L, 45, 46};
    bp[10] = {L, 4, 5};
  }
  if (d == D::Mysql) {
    bp[11] = {L, 42, 43};
    bp[12] = {L, 44, 45};
    bp[13] = {L, 47, 48};
    bp[14] = {L, 65, 66};
  }
  if (in(d, {D::Postgres, D::Lenient})) bp[20] = {N, 42, 43};
  if (in(d, {D::Postgres, D::Duckdb, D::Lenient})) bp[21] = {N, 35, 36};
  return bp;
}

constexpr QuotePair DQ{NO_OPEN_QUOTE, '"'};
constexpr QuotePair BQ{NO_OPEN_QUOTE, '`'};
constexpr QuotePair BR{'[', ']'};

constexpr DialectFeatures make_features(D d) {
  DialectFeatures f{};
  switch (d) {
    case D::Mysql:
    case D::Bigquery:
    case D::Hive:
      f.identifier_quote_pairs = {BQ};
      f.identifier_quote_count = 1;
      break;
    case D::Clickhouse:
    case D::Databricks:
      f.identifier_quote_pairs = {DQ, BQ};
      f.identifier_quote_count = 2;
      break;
    case D::Mssql:
      f.identifier_quote_pairs = {DQ, BR};
      f.identifier_quote_count = 2;
      break;
    case D::Sqlite:
    case D::Lenient:
      f.identifier_quote_pairs = {DQ, BQ, BR};
      f.identifier_quote_count = 3;
      break;
    default:
      f.identifier_quote_pairs = {DQ};
      f.identifier_quote_count = 1;
  }

  const keyword_lists::DialectKeywordSets sets = keyword_lists::make_keyword_sets(d);
  f.reserved_identifiers = sets.reserved_identifiers;
  f.reserved_lateral_view_aliases = sets.reserved_lateral_view_aliases;
  f.reserved_parameter_names = sets.reserved_parameter_names;
  f.reserved_column_aliases = sets.reserved_column_aliases;
  f.reserved_table_aliases = sets.reserved_table_aliases;

  if (d == D::Mysql) f.versioned_comment_version = 80499;
  if (d == D::Lenient) f.versioned_comment_version = 4294967295u;

  f.hash_line_comments = in(d, {D::Mysql, D::Lenient});
  f.line_comment_ends_at_cr = in(d, {D::Postgres, D::Duckdb});
  f.nested_block_comments = !in(d, {D::Mysql, D::Sqlite});
  f.unterminated_block_comment_ok = in(d, {D::Sqlite, D::Lenient});

  StringLiteralSyntax& s = f.string_literals;
  s.escape_strings = in(d, {D::Postgres, D::Duckdb, D::Lenient});
  s.dollar_quoted_strings = in(d, {D::Postgres, D::Duckdb, D::Lenient});
  s.national_strings = in(d, {D::Mysql, D::Mssql, D::Lenient});
  s.double_quoted_strings = in(d, {D::Mysql, D::Bigquery, D::Hive});
  s.backslash_escapes = in(d, {D::Mysql, D::Lenient});
  s.unicode_strings = in(d, {D::Postgres, D::Duckdb, D::Lenient});
  s.bit_string_literals = in(d, {D::Postgres, D::Mysql, D::Duckdb, D::Lenient});
  s.blob_literals = in(d, {D::Mysql, D::Sqlite});
  s.charset_introducers = in(d, {D::Mysql, D::Lenient});
  s.same_line_adjacent_concat = in(d, {D::Mysql, D::Lenient});

  f.dollar_positional_parameters = in(d, {D::Postgres, D::Duckdb, D::Lenient});
  f.anonymous_question_parameters = in(d, {D::Mysql, D::Sqlite, D::Duckdb, D::Lenient});
  f.colon_named_parameters = in(d, {D::Sqlite, D::Lenient});
  f.at_named_parameters = in(d, {D::Sqlite, D::Mssql, D::Lenient});
  f.dollar_named_parameters = d == D::Sqlite;
  f.question_numbered_parameters = in(d, {D::Sqlite, D::Lenient});

  f.containment_operators = in(d, {D::Postgres, D::Duckdb});
  // MySQL reads JSON paths with -> and ->> too; without the tokens its
  // expression grammar could never see them.
  f.arrow_operators = in(d, {D::Postgres, D::Sqlite, D::Duckdb, D::Mysql});
  f.jsonb_operators = d == D::Postgres;
  f.double_equals_operator = in(d, {D::Sqlite, D::Duckdb, D::Lenient});
  f.double_slash_operator = in(d, {D::Duckdb, D::Lenient});
  f.caret_at_operator = d == D::Duckdb;
  f.spaceship_operator = in(d, {D::Mysql, D::Lenient});
  f.bitwise_operators = in(d, {D::Postgres, D::Mysql, D::Sqlite, D::Duckdb, D::Lenient});
  f.operator_runs = in(d, {D::Postgres, D::Duckdb});
  f.named_argument_arrows = in(d, {D::Postgres, D::Duckdb, D::Lenient});

  f.reject_marked_whitespace = d == D::Duckdb;
  f.byte_classes = make_byte_classes(d);

  f.hex_integer_literals = in(d, {D::Postgres, D::Mysql, D::Sqlite, D::Duckdb, D::Lenient});
  f.octal_integer_literals = in(d, {D::Postgres, D::Duckdb, D::Lenient});
  f.binary_integer_literals = in(d, {D::Postgres, D::Mysql, D::Duckdb, D::Lenient});
  f.digit_separators = in(d, {D::Postgres, D::Sqlite, D::Duckdb, D::Lenient});
  f.separator_after_radix_prefix = in(d, {D::Postgres, D::Lenient});
  f.reject_trailing_junk = in(d, {D::Postgres, D::Sqlite});

  f.money_literals = d == D::Mssql;
  f.user_variables = d == D::Mysql;
  f.system_variables = in(d, {D::Mysql, D::Lenient});
  f.colon_equals_operator = d == D::Mysql;
  f.dollar_in_identifiers = in(d, {D::Postgres, D::Mysql, D::Sqlite, D::Duckdb, D::Lenient});
  f.empty_quoted_identifiers = in(d, {D::Sqlite, D::Lenient});

  const bool pg_duck_lenient = in(d, {D::Postgres, D::Duckdb, D::Lenient});
  f.supports_only_and_descendant_marker = pg_duck_lenient;
  f.supports_tablesample = pg_duck_lenient;
  f.supports_join_using_alias = pg_duck_lenient;
  f.supports_lateral = pg_duck_lenient;
  f.supports_rows_from = pg_duck_lenient;
  f.supports_with_ordinality = pg_duck_lenient;
  f.supports_table_functions = in(d, {D::Postgres, D::Sqlite, D::Duckdb, D::Lenient});
  f.supports_unnest = in(d, {D::Postgres, D::Duckdb, D::Bigquery, D::Lenient});
  f.supports_unnest_with_offset = d == D::Bigquery;
  // bigquery and snowflake read PIVOT and UNPIVOT after a table factor, so
  // they render them too.
  f.supports_pivot = in(d, {D::Duckdb, D::Bigquery, D::Snowflake, D::Lenient});
  f.supports_unpivot = in(d, {D::Duckdb, D::Bigquery, D::Snowflake, D::Lenient});
  f.supports_describe_as_table = in(d, {D::Duckdb, D::Lenient});
  f.supports_bare_from_values = in(d, {D::Duckdb, D::Lenient});
  f.supports_json_table = in(d, {D::Postgres, D::Lenient});
  f.supports_xmltable = in(d, {D::Postgres, D::Lenient});
  f.supports_table_expression = d == D::Lenient;
  f.supports_match_recognize = in(d, {D::Snowflake, D::Lenient});
  f.supports_openjson = in(d, {D::Mssql, D::Lenient});

  f.hash_positional_columns = d == D::Duckdb;

  f.pipes_as_or = d == D::Mysql;
  f.hash_operator = d == D::Postgres;
  f.supports_returning = in(d, {D::Postgres, D::Sqlite, D::Duckdb, D::Lenient});
  f.supports_on_conflict = in(d, {D::Postgres, D::Sqlite, D::Duckdb, D::Lenient});
  f.supports_on_duplicate_key_update = in(d, {D::Mysql, D::Lenient});

  f.pipe_arrow_operator = false;
  f.stage_references = d == D::Snowflake;

  // 0 standard, 1 postgres, 2 standard keeping DATETIME (a type of its own in mysql)
  f.canonical_type_spellings = in(d, {D::Postgres, D::Duckdb}) ? 1 : d == D::Mysql ? 2 : 0;
  f.binding_powers = make_binding_powers(d);
  f.operator_variant_a = in(d, {D::Mysql, D::Lenient}) ? 1 : d == D::Duckdb ? 2 : 0;
  f.operator_variant_b = in(d, {D::Postgres, D::Duckdb}) ? 1 : in(d, {D::Mysql, D::Lenient}) ? 2 : 0;
  return f;
}

constexpr DialectFeatures FEATURES[DIALECT_COUNT] = {
    make_features(D::Ansi),     make_features(D::Postgres),   make_features(D::Mysql),
    make_features(D::Sqlite),   make_features(D::Duckdb),     make_features(D::Bigquery),
    make_features(D::Hive),     make_features(D::Clickhouse), make_features(D::Databricks),
    make_features(D::Mssql),    make_features(D::Snowflake),  make_features(D::Redshift),
    make_features(D::Lenient),
};

// The scanner sends letters and digits straight to the word and number
// rules and takes ( ) , ; as punctuation at once.
constexpr bool quotes_open_with_non_letters() {
  for (const DialectFeatures& f : FEATURES) {
    for (uint8_t i = 0; i < f.identifier_quote_count; ++i) {
      uint32_t open = f.identifier_quote_pairs[i].open == NO_OPEN_QUOTE ? f.identifier_quote_pairs[i].close
                                                                        : f.identifier_quote_pairs[i].open;
      if ((open | 0x20) >= 'a' && (open | 0x20) <= 'z') return false;
      if ((open >= '0' && open <= '9') || open == '(' || open == ')' || open == ',' || open == ';') return false;
    }
  }
  return true;
}
static_assert(quotes_open_with_non_letters());

}  // namespace

const DialectFeatures& features_of(Dialect dialect) {
  auto i = static_cast<size_t>(dialect);
  if (i >= DIALECT_COUNT) internal_fault("no feature record for an unresolved dialect");
  return FEATURES[i];
}

int binding_power_entry(const DialectFeatures& features, OperatorCode op) {
  using namespace binop;
  switch (op.code) {
    case Or: return prec::OR;
    case Xor: return prec::XOR;
    case And: return prec::AND;
    case Plus:
    case Minus: return prec::ADDITIVE;
    case Multiply:
    case Divide:
    case Modulo:
    case IntegerDivide: return prec::MULTIPLICATIVE;
    case Exponent: return prec::EXPONENT;
    case StringConcat: return prec::CONCAT;
    case JsonGet: return prec::JSON_GET;
    case BitwiseOr: return prec::BITWISE_OR;
    case BitwiseAnd: return prec::BITWISE_AND;
    case BitwiseShiftLeft:
    case BitwiseShiftRight: return prec::SHIFT;
    case BitwiseXor: return prec::BITWISE_XOR;
    case Eq: return (op.spelling & 1) ? prec::DOUBLE_EQUALS : prec::COMPARE;
    case NotEq:
    case Lt:
    case LtEq:
    case Gt:
    case GtEq:
    case Regexp:
    case Glob:
    case Match: return prec::COMPARE;
    case IsDistinctFrom:
    case IsNotDistinctFrom: {
      bool symbolic = op.code == IsDistinctFrom ? (op.spelling & 1) != 0 : op.spelling != 0;
      if (symbolic) return prec::COMPARE;
      return features.binding_powers[prec::IS].assoc != Assoc::Absent ? prec::IS : prec::COMPARE;
    }
    case Overlaps: return -1;
    default:
      if (op.code >= Contains && op.code <= JsonDeletePath) return prec::SYMBOLIC;
      internal_fault("binary operator code out of range");
  }
}

BindingPower binding_power(const DialectFeatures& features, OperatorCode op) {
  int entry = binding_power_entry(features, op);
  if (entry < 0) return OVERLAPS_POWER;
  return features.binding_powers[size_t(entry)];
}

}  // namespace korvel
