#include "syntax/render/target_forms.h"

#include <array>
#include <iterator>

namespace korvel {

bool subscript_needs_primary_base(Dialect target) { return target == Dialect::Postgres; }

bool call_key_part_is_prefix_length(Dialect target) { return target == Dialect::Mysql; }

bool joins_nest_after_relation(Dialect target) { return target != Dialect::Sqlite; }

bool reads_method_calls(Dialect target) {
  return target == Dialect::Lenient || target == Dialect::Postgres || target == Dialect::Duckdb;
}

namespace {

constexpr TargetQueryForms QUERY_FORMS[] = {
#define KORVEL_TARGET_QUERY_FORMS_ROW_(dialect, fetch_first, with_rollup, rollup_call, from_first) \
  {fetch_first, with_rollup, rollup_call, from_first},
    KORVEL_TARGET_QUERY_FORMS(KORVEL_TARGET_QUERY_FORMS_ROW_)
#undef KORVEL_TARGET_QUERY_FORMS_ROW_
};

// The rows are in the order of the dialect list, one per dialect.
#define KORVEL_TARGET_QUERY_FORMS_CHECK_(dialect, ...) static_cast<int>(Dialect::dialect),
constexpr int QUERY_FORM_ROWS[] = {KORVEL_TARGET_QUERY_FORMS(KORVEL_TARGET_QUERY_FORMS_CHECK_)};
#undef KORVEL_TARGET_QUERY_FORMS_CHECK_
constexpr bool rows_in_dialect_order() {
  for (int i = 0; i < DIALECT_COUNT; ++i)
    if (QUERY_FORM_ROWS[i] != i) return false;
  return true;
}
static_assert(std::size(QUERY_FORM_ROWS) == DIALECT_COUNT && rows_in_dialect_order(),
              "one row of query forms per dialect, in the order of the dialect list");

}  // namespace

const TargetQueryForms& target_query_forms(Dialect target) { return QUERY_FORMS[static_cast<int>(target)]; }

namespace {

bool quotes_names_with(Dialect d, char open) {
  for (const QuotePair& q : features_of(d).identifier_quotes()) {
    const uint32_t o = q.open == NO_OPEN_QUOTE ? q.close : q.open;
    if (o == static_cast<unsigned char>(open)) return true;
  }
  return false;
}

const StringLiteralSyntax& strings(Dialect d) { return features_of(d).string_literals; }

// The engine reads X'...' as bytes where the dialect has blobs, and so does
// duckdb's (typeof(x'41') is BLOB), though its grammar scans it as a bit
// string.
bool reads_hex_as_bytes(Dialect d) { return strings(d).blob_literals || d == Dialect::Duckdb; }

constexpr std::array<SpellingForm, 16> SPELLING_FORMS{{
    {Spelling::DoubleQuotedName, "\"name\"", [](Dialect d) { return quotes_names_with(d, '"'); },
     "the target's own name quote"},
    {Spelling::BacktickName, "`name`", [](Dialect d) { return quotes_names_with(d, '`'); },
     "the target's own name quote"},
    {Spelling::BracketName, "[name]", [](Dialect d) { return quotes_names_with(d, '['); },
     "the target's own name quote"},
    {Spelling::ReservedBareName, "key", [](Dialect) { return false; },
     "the target's own name quote, where quoting keeps what the bare name names"},
    {Spelling::StringName, "'name'", [](Dialect) { return false; },
     "the target's own name quote, where the target reads no string there"},
    {Spelling::DoubleQuotedString, "\"text\"",
     [](Dialect d) { return strings(d).double_quoted_strings; }, "'text'"},
    {Spelling::BackslashEscapes, "'it\\'s'", [](Dialect d) { return strings(d).backslash_escapes; },
     "'it''s', or E'a\\nb' for control characters"},
    {Spelling::PlainBackslash, "'C:\\dir'", [](Dialect d) { return !strings(d).backslash_escapes; },
     "'C:\\\\dir'"},
    {Spelling::DollarQuotedString, "$$it's$$",
     [](Dialect d) { return strings(d).dollar_quoted_strings; }, "'it''s'"},
    {Spelling::EscapeString, "E'a\\nb'", [](Dialect d) { return strings(d).escape_strings; },
     "'a\\nb' where backslashes escape, else the characters themselves"},
    {Spelling::UnicodeString, "U&'d\\0061t'", [](Dialect d) { return strings(d).unicode_strings; },
     "'dat'"},
    {Spelling::NationalString, "N'text'", [](Dialect d) { return strings(d).national_strings; },
     "'text'"},
    {Spelling::SameLineAdjacentStrings, "'a' 'b'",
     [](Dialect d) { return strings(d).same_line_adjacent_concat; }, "'ab'"},
    {Spelling::CharsetIntroducer, "_utf8'text'",
     [](Dialect d) { return strings(d).charset_introducers; }, "refused"},
    {Spelling::NulCharacter, "'\\0'", [](Dialect d) { return strings(d).backslash_escapes; },
     "refused"},
    {Spelling::HexString, "X'4142'", reads_hex_as_bytes, "refused where the target reads a bit string"},
}};

constexpr bool rows_in_order() {
  for (size_t i = 0; i < SPELLING_FORMS.size(); ++i)
    if (static_cast<size_t>(SPELLING_FORMS[i].spelling) != i) return false;
  return true;
}
static_assert(rows_in_order(), "a spelling's row sits at its enumerator's index");

}  // namespace

std::span<const SpellingForm> spelling_forms() { return SPELLING_FORMS; }

bool target_reads(Spelling spelling, Dialect target) {
  return SPELLING_FORMS[static_cast<size_t>(spelling)].reads(target);
}

std::optional<NameQuote> name_quote(QuoteStyle quote) {
  switch (quote) {
    case QuoteStyle::Double:
    case QuoteStyle::UnicodeDouble: return NameQuote{'"', '"', Spelling::DoubleQuotedName};
    case QuoteStyle::Backtick: return NameQuote{'`', '`', Spelling::BacktickName};
    case QuoteStyle::Bracket: return NameQuote{'[', ']', Spelling::BracketName};
    case QuoteStyle::None:
    case QuoteStyle::Single: return std::nullopt;
  }
  return std::nullopt;
}

NameQuote own_name_quote(const DialectFeatures& target) {
  const std::span<const QuotePair> quotes = target.identifier_quotes();
  const uint32_t open = quotes.empty() ? '"' : quotes[0].open == NO_OPEN_QUOTE ? quotes[0].close : quotes[0].open;
  switch (open) {
    case '`': return NameQuote{'`', '`', Spelling::BacktickName};
    case '[': return NameQuote{'[', ']', Spelling::BracketName};
    default: return NameQuote{'"', '"', Spelling::DoubleQuotedName};
  }
}

// Postgres and redshift fold a bare name to lower case, snowflake and the
// standard to upper case; in the others a quoted name compares with the
// bare one as it did (ignoring case, or keeping it, alike).
BareNameCase bare_name_case(Dialect dialect) {
  switch (dialect) {
    case Dialect::Postgres:
    case Dialect::Redshift: return BareNameCase::Lower;
    case Dialect::Ansi:
    case Dialect::Snowflake: return BareNameCase::Upper;
    default: return BareNameCase::Kept;
  }
}

bool quoting_keeps_name(Dialect dialect, std::string_view text) {
  const BareNameCase fold = bare_name_case(dialect);
  if (fold == BareNameCase::Kept) return true;
  for (char c : text) {
    if (fold == BareNameCase::Lower && c >= 'A' && c <= 'Z') return false;
    if (fold == BareNameCase::Upper && c >= 'a' && c <= 'z') return false;
  }
  return true;
}

namespace {

// One row per dialect, in the order of the Dialect enumeration; each column
// is what that dialect's grammar reads (tests/python/test_transpile_equivalences.py
// has a row per column and target).
//                                      ::     [a]    INTERVAL expr  number  SET TO  DOUBLE  ISNULL  a NOT NULL
constexpr TargetSpellings SPELLINGS[] = {
    /* ansi       */ TargetSpellings{false, false, false, false, true, false, false, false},
    /* postgres   */ TargetSpellings{true, false, false, false, true, false, true, false},
    /* mysql      */ TargetSpellings{false, false, true, true, false, true, false, false},
    /* sqlite     */ TargetSpellings{false, false, false, false, true, false, true, true},
    /* duckdb     */ TargetSpellings{true, true, false, true, true, false, true, true},
    /* bigquery   */ TargetSpellings{false, false, false, false, true, false, false, false},
    /* hive       */ TargetSpellings{false, false, false, false, true, false, false, false},
    /* clickhouse */ TargetSpellings{false, false, false, false, true, false, false, false},
    /* databricks */ TargetSpellings{false, false, false, false, true, false, false, false},
    /* mssql      */ TargetSpellings{false, false, false, false, true, false, false, false},
    /* snowflake  */ TargetSpellings{true, false, false, false, true, false, false, false},
    /* redshift   */ TargetSpellings{false, false, false, false, true, false, false, false},
    /* lenient    */ TargetSpellings{true, false, true, true, true, true, true, true},
};
static_assert(std::size(SPELLINGS) == DIALECT_COUNT);

}  // namespace

const TargetSpellings& target_spellings(Dialect target) { return SPELLINGS[static_cast<size_t>(target)]; }

}  // namespace korvel
