// The renderer's records of what each target reads agree with that
// dialect's grammar: a member the grammar table has a slot for equals the
// slot, and every other member equals whether a small statement that holds
// the form alone reads (as that form) in the dialect's parser. A change to
// either side alone fails here. The record of how a target reads two
// chains agrees with what that dialect's parser builds from them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "frontend/api/api.h"
#include "frontend/api/tree_compare.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/driver.h"
#include "syntax/render/context.h"
#include "syntax/dialect/dialect_list.h"
#include "syntax/dialect/features.h"
#include "syntax/render/cast_targets.h"
#include "syntax/render/facts/capabilities.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/query_forms.h"
#include "syntax/render/facts/readings.h"
#include "syntax/render/facts/spellings.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/facts/type_words.h"
#include "syntax/render/target_forms.h"
#include "syntax/vocab/keywords.h"

namespace korvel {
namespace {

struct DialectName {
  Dialect dialect;
  const char* name;
};

constexpr DialectName DIALECTS[] = {
#define KORVEL_TEST_DIALECT_(name, prefix, text) {Dialect::name, text},
    KORVEL_DIALECTS(KORVEL_TEST_DIALECT_)
#undef KORVEL_TEST_DIALECT_
};

// Whether `sql` parses in `dialect`, and its document holds `as` (the key of
// the node the form builds) where one is given.
bool reads(Dialect dialect, std::string_view sql, std::string_view as = {}) {
  const Outcome document = parse_document(sql, dialect, ParseOptions{}, false);
  return document.has_value() && (as.empty() || document->find(as) != std::string::npos);
}

TEST(TargetSpellings, FollowEachGrammarSlot) {
  struct Row {
    const char* member;
    bool (*record)(Dialect);
    bool (*slot)(const DialectGrammar&);
  };
  const Row rows[] = {
      {"double_colon_cast", [](Dialect d) { return target_spellings(d).double_colon_cast; },
       [](const DialectGrammar& g) { return g.expr.postfix.cast; }},
      {"postfix_is_null", [](Dialect d) { return target_spellings(d).postfix_is_null; },
       [](const DialectGrammar& g) { return g.expr.predicates.postfix_null; }},
      {"postfix_not_null", [](Dialect d) { return target_spellings(d).postfix_not_null; },
       [](const DialectGrammar& g) { return g.expr.predicates.not_null; }},
      {"from_first", [](Dialect d) { return target_query_forms(d).from_first; },
       [](const DialectGrammar& g) { return g.query.from_first_queries; }},
      // `a IS b` compares values, and IS also tests words beyond NULL
      {"is_tests_predicate_words", [](Dialect d) { return target_readings(d).is_tests_predicate_words; },
       [](const DialectGrammar& g) {
         const PredicateForms& f = g.expr.predicates;
         return !f.is_null_only && (f.is_truth_values || f.is_extended);
       }},
  };
  for (const Row& row : rows)
    for (const DialectName& d : DIALECTS)
      EXPECT_EQ(row.record(d.dialect), row.slot(grammar_of(d.dialect))) << row.member << " in " << d.name;
}

TEST(TargetSpellings, FollowEachGrammarProbe) {
  struct Row {
    const char* member;
    bool (*record)(Dialect);
    bool (*probe)(Dialect);
  };
  const Row rows[] = {
      // TargetSpellings
      // sqlite and mssql read `[1, 2]` as a quoted name
      {"bracket_array", [](Dialect d) { return target_spellings(d).bracket_array; },
       [](Dialect d) { return reads(d, "SELECT [1, 2]", R"({"Array":)"); }},
      {"interval_expression", [](Dialect d) { return target_spellings(d).interval_expression; },
       [](Dialect d) { return reads(d, "SELECT INTERVAL x DAY_HOUR"); }},
      {"interval_number", [](Dialect d) { return target_spellings(d).interval_number; },
       [](Dialect d) { return reads(d, "SELECT INTERVAL 1 DAY"); }},
      {"interval_literal", [](Dialect d) { return target_spellings(d).interval_literal; },
       [](Dialect d) { return reads(d, "SELECT INTERVAL '1 2' DAY TO HOUR"); }},
      {"set_to", [](Dialect d) { return target_spellings(d).set_to; },
       [](Dialect d) { return reads(d, "SET x TO 1"); }},
      // elsewhere DOUBLE is a type's name
      {"bare_double", [](Dialect d) { return target_spellings(d).bare_double; },
       [](Dialect d) { return reads(d, "SELECT CAST(x AS DOUBLE)", R"({"Double":)"); }},
      // DialectFeatures: where `a IS b` compares two values, its keywords
      // bind as a comparison's
      {"is_compares_values", [](Dialect d) { return features_of(d).is_compares_values; },
       [](Dialect d) { return reads(d, "SELECT a IS b", R"("IsNotDistinctFrom")"); }},
      // TargetReadings
      {"method_calls", [](Dialect d) { return target_readings(d).method_calls; },
       [](Dialect d) { return reads(d, "SELECT (x).f(1)"); }},
      {"joins_nest_after_relation", [](Dialect d) { return target_readings(d).joins_nest_after_relation; },
       [](Dialect d) { return reads(d, "SELECT * FROM a JOIN b JOIN c ON x ON y"); }},
      {"table_hints", [](Dialect d) { return target_readings(d).table_hints; },
       [](Dialect d) { return reads(d, "SELECT * FROM t WITH (NOLOCK)"); }},
      {"prefix_table_aliases", [](Dialect d) { return target_readings(d).prefix_table_aliases; },
       [](Dialect d) { return reads(d, "SELECT * FROM a: t"); }},
      // sqlite reads a string after a name as its alias
      {"string_typing Any", [](Dialect d) { return target_readings(d).string_typing == StringTypingNames::Any; },
       [](Dialect d) { return reads(d, "SELECT foo 'x'", R"("PrefixTyped")"); }},
      {"string_typing not None",
       [](Dialect d) { return target_readings(d).string_typing != StringTypingNames::None; },
       [](Dialect d) { return reads(d, "SELECT CHAR 'x'", R"("PrefixTyped")"); }},
      {"free_words_type_a_string", [](Dialect d) { return target_readings(d).free_words_type_a_string; },
       [](Dialect d) { return reads(d, "SELECT a REGEXP 'x'", R"({"Cast":)"); }},
      {"free_type_words", [](Dialect d) { return target_readings(d).free_type_words; },
       [](Dialect d) { return reads(d, "SELECT CAST(x AS foo bar baz)"); }},
      {"restricted_default", [](Dialect d) { return target_readings(d).restricted_default; },
       [](Dialect d) { return !reads(d, "CREATE TABLE t (a INT DEFAULT NOT b)"); }},
      // TargetStatementFacts, TargetFacts
      {"reads_order_by_all", [](Dialect d) { return target_statement_facts(d).reads_order_by_all; },
       [](Dialect d) { return reads(d, "SELECT a FROM t ORDER BY ALL", R"("order_by_all":{)"); }},
      {"reads_xor", [](Dialect d) { return target_facts(d).reads_xor; },
       [](Dialect d) { return reads(d, "SELECT a XOR b", R"("Xor")"); }},
      {"lacks_offset_alone", [](Dialect d) { return target_statement_facts(d).lacks_offset_alone; },
       [](Dialect d) { return !reads(d, "SELECT a FROM t OFFSET 2"); }},
      // sqlite reads CURRENT_USER as a column, CURRENT_DATE as the call
      {"keyword_calls_of_time_only", [](Dialect d) { return target_facts(d).keyword_calls_of_time_only; },
       [](Dialect d) {
         return reads(d, "SELECT current_date, current_time, current_timestamp", R"({"SpecialFunction":)") &&
                !reads(d, "SELECT current_user", R"({"SpecialFunction":)");
       }},
      // TargetQueryForms
      {"fetch_first", [](Dialect d) { return target_query_forms(d).fetch_first; },
       [](Dialect d) { return reads(d, "SELECT a FROM t OFFSET 1 ROWS FETCH FIRST 2 ROWS ONLY"); }},
      {"with_rollup", [](Dialect d) { return target_query_forms(d).with_rollup; },
       [](Dialect d) { return reads(d, "SELECT a FROM t GROUP BY a WITH ROLLUP"); }},
      // mysql and sqlite read a call of ROLLUP
      {"rollup_call", [](Dialect d) { return target_query_forms(d).rollup_call; },
       [](Dialect d) { return reads(d, "SELECT a FROM t GROUP BY ROLLUP (a)", R"({"Rollup":)"); }},
      // the select item `(t).*` reads as a qualified wildcard
      {"item_star_parens", [](Dialect d) { return target_query_forms(d).item_star_parens; },
       [](Dialect d) {
         return reads(d, "SELECT ((t).*) FROM t", R"({"FieldSelection":)") &&
                !reads(d, "SELECT (t).* FROM t", R"({"FieldSelection":)");
       }},
      {"values_row", [](Dialect d) { return target_query_forms(d).values_row; },
       [](Dialect d) { return reads(d, "VALUES ROW(1, 2)") && !reads(d, "VALUES (1, 2)"); }},
      {"set_operand_parens", [](Dialect d) { return target_query_forms(d).set_operand_parens; },
       [](Dialect d) { return reads(d, "(SELECT 1 UNION SELECT 2) UNION SELECT 3"); }},
      // TargetTypeWords: the sized text and blob words, which the others
      // read as names
      {"sized_lobs", [](Dialect d) { return target_type_words(d).sized_lobs; },
       [](Dialect d) { return reads(d, "CREATE TABLE t (a TINYTEXT, b LONGBLOB)", R"("LongBlob")"); }},
      // the types a CAST names
      {"restricted_cast_targets", [](Dialect d) { return restricted_cast_targets(d); },
       [](Dialect d) { return reads(d, "SELECT CAST(x AS SIGNED)") && !reads(d, "SELECT CAST(x AS INTEGER)"); }},
  };
  for (const Row& row : rows)
    for (const DialectName& d : DIALECTS)
      EXPECT_EQ(row.record(d.dialect), row.probe(d.dialect)) << row.member << " in " << d.name;
}

// The capability switches of each dialect's features record (what the
// capability walk refuses before rendering) against the dialect's grammar:
// a switch is on exactly where a statement holding the form alone reads as
// that form. A switch set wrong either way fails here, not only through an
// example or behind the read-back's message.
TEST(TargetCapabilities, FollowEachGrammarProbe) {
  struct Row {
    const char* member;
    bool TargetCapabilities::*flag;
    const char* sql;
    std::string_view as;
  };
  const Row rows[] = {
      {"supports_only_and_descendant_marker", &TargetCapabilities::supports_only_and_descendant_marker,
       "SELECT * FROM ONLY t", R"("inheritance":{"Only":)"},
      {"supports_tablesample", &TargetCapabilities::supports_tablesample, "SELECT * FROM t TABLESAMPLE BERNOULLI (10)",
       R"("sample":{)"},
      {"supports_join_using_alias", &TargetCapabilities::supports_join_using_alias,
       "SELECT * FROM a JOIN b USING (x) AS j", {}},
      {"supports_lateral", &TargetCapabilities::supports_lateral, "SELECT * FROM a, LATERAL (SELECT 1) AS s",
       R"("lateral":true)"},
      {"supports_table_functions", &TargetCapabilities::supports_table_functions, "SELECT * FROM f(1)",
       R"({"Function":)"},
      {"supports_rows_from", &TargetCapabilities::supports_rows_from, "SELECT * FROM ROWS FROM (f(1))",
       R"({"RowsFrom":)"},
      {"supports_unnest", &TargetCapabilities::supports_unnest, "SELECT * FROM UNNEST(a)", R"({"Unnest":)"},
      {"supports_unnest_with_offset", &TargetCapabilities::supports_unnest_with_offset,
       "SELECT * FROM UNNEST(a) WITH OFFSET", R"("with_offset":true)"},
      {"supports_with_ordinality", &TargetCapabilities::supports_with_ordinality, "SELECT * FROM f(1) WITH ORDINALITY",
       R"("with_ordinality":true)"},
      {"supports_pivot", &TargetCapabilities::supports_pivot, "SELECT * FROM t PIVOT (sum(a) FOR b IN (1))",
       R"({"Pivot":)"},
      {"supports_unpivot", &TargetCapabilities::supports_unpivot, "SELECT * FROM t UNPIVOT (a FOR b IN (c))",
       R"({"Unpivot":)"},
      {"supports_describe_as_table", &TargetCapabilities::supports_describe_as_table, "SELECT * FROM (DESCRIBE t)",
       R"({"ShowRef":)"},
      {"supports_bare_from_values", &TargetCapabilities::supports_bare_from_values, "SELECT * FROM VALUES (1) AS v(a)",
       R"("BareValues")"},
      {"supports_json_table", &TargetCapabilities::supports_json_table,
       "SELECT * FROM JSON_TABLE('[]', '$' COLUMNS (a INT PATH '$')) AS j", R"({"JsonTable":)"},
      {"supports_xmltable", &TargetCapabilities::supports_xmltable,
       "SELECT * FROM XMLTABLE('/a' PASSING x COLUMNS a INT PATH 'a')", R"({"XmlTable":)"},
      {"supports_table_expression", &TargetCapabilities::supports_table_expression, "SELECT * FROM TABLE(x)",
       R"({"TableExpr":)"},
      {"supports_match_recognize", &TargetCapabilities::supports_match_recognize,
       "SELECT * FROM t MATCH_RECOGNIZE (PATTERN (a) DEFINE a AS true)", R"({"MatchRecognize":)"},
      {"supports_openjson", &TargetCapabilities::supports_openjson, "SELECT * FROM OPENJSON(x)", R"({"OpenJson":)"},
      {"supports_returning", &TargetCapabilities::supports_returning, "DELETE FROM t RETURNING a", {}},
      {"supports_on_conflict", &TargetCapabilities::supports_on_conflict,
       "INSERT INTO t VALUES (1) ON CONFLICT DO NOTHING", {}},
      {"supports_on_duplicate_key_update", &TargetCapabilities::supports_on_duplicate_key_update,
       "INSERT INTO t VALUES (1) ON DUPLICATE KEY UPDATE a = 1", {}},
  };
  for (const Row& row : rows)
    for (const DialectName& d : DIALECTS)
      EXPECT_EQ(target_capabilities(d.dialect).*row.flag, reads(d.dialect, row.sql, row.as))
          << row.member << " in " << d.name;
}

TEST(TargetCapabilities, PostgresGrammarsWritePostgresTypeSpellings) {
  for (const DialectName& d : DIALECTS) {
    const bool postgres = d.dialect == Dialect::Postgres || d.dialect == Dialect::Duckdb;
    EXPECT_EQ(target_capabilities(d.dialect).canonical_type_spellings,
              postgres ? TypeSpellings::Postgres : TypeSpellings::Standard)
        << d.name;
  }
}

// The type words a target keeps (TargetTypeWords) are the engine's meaning,
// which no grammar shows where it is clear; where a word is kept, the
// target's grammar reads it, as the tree's type or as a name the engine
// resolves itself (bigquery's and mssql's DATETIME, which the read-back then
// refuses rather than write another type). A word kept where the grammar
// reads no such type fails here.
TEST(TargetTypeWords, KeptWordsReadInEachGrammar) {
  struct Row {
    const char* member;
    bool TargetTypeWords::*kept;
    const char* sql;
    std::string_view as;
  };
  const Row rows[] = {
      {"int_word", &TargetTypeWords::int_word, "CREATE TABLE t (a INT)", R"("spelling":"Int")"},
      {"sized_lobs", &TargetTypeWords::sized_lobs, "CREATE TABLE t (a TINYTEXT)", R"("spelling":"TinyText")"},
      {"national", &TargetTypeWords::national, "CREATE TABLE t (a NATIONAL CHARACTER VARYING(3))",
       R"("spelling":"NationalCharacterVarying")"},
      {"datetime", &TargetTypeWords::datetime, "CREATE TABLE t (a DATETIME)", R"("spelling":"Datetime")"},
      {"varbinary", &TargetTypeWords::varbinary, "CREATE TABLE t (a VARBINARY(3))", R"("spelling":"Varbinary")"},
  };
  for (const Row& row : rows)
    for (const DialectName& d : DIALECTS)
      if (target_type_words(d.dialect).*row.kept) {
        EXPECT_TRUE(reads(d.dialect, row.sql, row.as) || reads(d.dialect, row.sql, R"({"UserDefined":)"))
            << row.member << " in " << d.name;
      }
}

// The rows of the spelling table whose test is the dialect's grammar (the
// others name what an engine reads beside it): each reads its spelling as
// the node the row names, a name or one string literal.
TEST(TargetSpellings, SpellingRowsFollowEachGrammar) {
  static constexpr std::string_view STRING = R"("projection":[{"Expr":{"expr":{"Literal":)";
  struct Row {
    Spelling spelling;
    const char* sql;
    std::string_view as;
  };
  const Row rows[] = {
      {Spelling::DoubleQuotedName, R"(SELECT "a" FROM t)", R"("quote":"Double")"},
      {Spelling::BacktickName, "SELECT `a` FROM t", R"("quote":"Backtick")"},
      {Spelling::BracketName, "SELECT [a] FROM t", R"("quote":"Bracket")"},
      {Spelling::DoubleQuotedString, R"(SELECT "a")", STRING},
      {Spelling::BackslashEscapes, R"(SELECT 'it\'s')", STRING},
      {Spelling::PlainBackslash, R"(SELECT 'C:\')", STRING},
      {Spelling::DollarQuotedString, "SELECT $$it's$$", STRING},
      {Spelling::EscapeString, R"(SELECT E'a\nb')", STRING},
      {Spelling::NationalString, "SELECT N'text'", STRING},
      {Spelling::SameLineAdjacentStrings, "SELECT 'a' 'b'", STRING},
      {Spelling::CharsetIntroducer, "SELECT _utf8'text'", STRING},
      {Spelling::NulCharacter, R"(SELECT 'a\0b\'')", STRING},
  };
  for (const Row& row : rows)
    for (const DialectName& d : DIALECTS)
      EXPECT_EQ(target_reads(row.spelling, d.dialect), reads(d.dialect, row.sql, row.as)) << row.sql << " in " << d.name;
}

// A keyword is a method-only name exactly where `(x).word(1)` reads as a
// method call and `word(x, 1)` reads as no call of that name.
TEST(TargetSpellings, MethodOnlyNamesFollowEachGrammar) {
  for (const DialectName& d : DIALECTS) {
    const KeywordSet& names = method_only_names(d.dialect);
    for (KeywordId k = 0; k < KEYWORD_COUNT; ++k) {
      const std::string word(keyword_text(k));
      const bool method = reads(d.dialect, "SELECT (x)." + word + "(1)", R"({"Function":)");
      const bool call = reads(d.dialect, "SELECT " + word + "(x, 1)", R"({"Function":)");
      EXPECT_EQ(names.contains(k), method && !call) << word << " in " << d.name;
    }
  }
}

// Whether `dialect` reads `text` as the tree it reads `as` as.
bool reads_as(std::string_view text, std::string_view as, Dialect dialect) {
  Arena arena_a(4096), arena_b(4096);
  Result<ParseOutput> a = parse_driver(text, dialect, ParseOptions{128, false, false}, arena_a);
  Result<ParseOutput> b = parse_driver(as, dialect, ParseOptions{128, false, false}, arena_b);
  EXPECT_TRUE(b) << as;
  if (!a || !b) return false;
  const RenderOptions options = make_render_options(dialect, RenderMode::Canonical, true);
  return !first_tree_difference(ComparedTrees{a->statements, a->symbols, a->source, dialect},
                                ComparedTrees{b->statements, b->symbols, b->source, dialect}, options);
}

// Each dialect's row, held against its parser: a row in another dialect's
// place reads otherwise in one of them.
TEST(TargetReadings, FollowEachParser) {
  for (const DialectName& d : DIALECTS) {
    const TargetReadings& r = target_readings(d.dialect);
    EXPECT_EQ(r.method_calls, reads_as("SELECT f(x).g(y)", "SELECT g(f(x), y)", d.dialect)) << d.name;
    EXPECT_EQ(r.joins_nest_after_relation,
              reads_as("SELECT * FROM a JOIN b JOIN c ON p ON q", "SELECT * FROM a JOIN (b JOIN c ON p) ON q",
                       d.dialect))
        << d.name;
  }
}

}  // namespace
}  // namespace korvel
