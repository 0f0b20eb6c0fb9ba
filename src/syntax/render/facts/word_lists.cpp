// The word lists of the target facts (facts/word_lists.h).
#include "syntax/render/facts/word_lists.h"

#include <span>

#include "syntax/dialect/keyword_sets.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

namespace {

using keyword_lists::BASE_RESERVED;
using keyword_lists::RELATIONAL;
using keyword_lists::TYPE_AND_FUNCTION;

// What every dialect with method calls refuses as a call's name: before `(`
// each word begins a keyword form (CAST, EXTRACT, ROW, a type's typed
// literal) or no expression at all.
constexpr KeywordSet METHOD_ONLY_NAMES = set_union(
    set_minus(set_union(set_minus(BASE_RESERVED, RELATIONAL), TYPE_AND_FUNCTION),
              keyword_set({"json_exists", "json_objectagg", "json_query", "json_value", "values"})),
    keyword_set({"exists", "extract", "row"}));
// The SQL/JSON and SQL/XML constructors and query functions are keyword
// forms in postgres and lenient, calls in duckdb.
constexpr KeywordSet SQL_JSON_XML_FORMS =
    keyword_set({"json", "json_array", "json_arrayagg", "json_exists", "json_objectagg", "json_query", "json_scalar",
                 "json_serialize", "json_value", "xmlconcat", "xmlforest"});

}  // namespace

extern constexpr KeywordSet POSTGRES_METHOD_ONLY_NAMES =
    set_union(set_union(METHOD_ONLY_NAMES, SQL_JSON_XML_FORMS), keyword_set({"values"}));
extern constexpr KeywordSet DUCKDB_METHOD_ONLY_NAMES =
    set_union(METHOD_ONLY_NAMES, keyword_set({"columns", "overlay", "values"}));
extern constexpr KeywordSet LENIENT_METHOD_ONLY_NAMES =
    set_union(set_union(METHOD_ONLY_NAMES, SQL_JSON_XML_FORMS),
              keyword_set({"columns", "convert", "match", "straight_join", "utc_date", "utc_time", "utc_timestamp"}));

namespace {

// The words each engine refuses, or reads as something else, in one of
// `SELECT w FROM t`, `SELECT t.w FROM t`, `WHERE w = 1`, `ORDER BY w`,
// `SELECT 1 AS w`, `FROM t AS w`, `FROM w`, `CREATE TABLE u (w INT)` and
// `CREATE TABLE w (a INT)`, where t has a column w (duckdb 1.x and 2.x,
// sqlite 3.40; sqlite's CURRENT_DATE there is the date, not the column), in
// the order of the byte values of their lower-case letters.
constexpr std::string_view DUCKDB_RESERVED[] = {
    "all", "analyse", "analyze", "and", "anti", "any", "array", "as", "asc", "asof", "asymmetric", "at",
    "authorization", "binary", "both", "by", "case", "cast", "check", "collate", "collation", "column",
    "concurrently", "constraint", "create", "cross", "default", "deferrable", "desc", "describe", "distinct", "do",
    "else", "end", "except", "false", "fetch", "for", "foreign", "freeze", "from", "full", "glob", "group",
    "having", "ilike", "in", "initially", "inner", "intersect", "into", "is", "isnull", "join", "lambda", "lateral",
    "leading", "left", "like", "limit", "natural", "not", "notnull", "null", "offset", "on", "only", "or", "order",
    "outer", "overlaps", "pivot", "pivot_longer", "pivot_wider", "placing", "positional", "primary", "qualify",
    "references", "returning", "right", "select", "semi", "show", "similar", "some", "summarize", "symmetric",
    "table", "tablesample", "then", "to", "trailing", "true", "union", "unique", "unpack", "unpivot", "using",
    "variadic", "verbose", "when", "where", "window", "with",
};
constexpr std::string_view SQLITE_RESERVED[] = {
    "add", "all", "alter", "and", "as", "autoincrement", "between", "case", "cast", "check", "collate", "commit",
    "constraint", "create", "current_date", "current_time", "current_timestamp", "default", "deferrable", "delete",
    "distinct", "drop", "else", "escape", "except", "exists", "foreign", "from", "group", "having", "if", "in",
    "index", "insert", "intersect", "into", "is", "isnull", "join", "limit", "not", "nothing", "notnull", "null",
    "on", "or", "order", "primary", "raise", "references", "returning", "select", "set", "table", "then", "to",
    "transaction", "union", "unique", "update", "using", "values", "when", "where",
};

// The words grouped by first letter and length: a name is compared only
// with the one or two words of its letter and length, most with none.
constexpr size_t MAX_RESERVED_LENGTH = 31;
constexpr size_t RESERVED_BUCKETS = 26 * (MAX_RESERVED_LENGTH + 1);
template <size_t N>
struct ReservedIndex {
  // the words ordered by bucket; bucket b holds words[start[b]..start[b + 1])
  std::string_view words[N] = {};
  uint8_t start[RESERVED_BUCKETS + 1] = {};
};
constexpr size_t reserved_bucket(std::string_view w) {
  return static_cast<size_t>(w[0] - 'a') * (MAX_RESERVED_LENGTH + 1) + w.size();
}
template <size_t N>
constexpr ReservedIndex<N> reserved_index(const std::string_view (&words)[N]) {
  static_assert(N < 256, "a bucket's start fits a byte");
  ReservedIndex<N> index;
  size_t next = 0;
  for (size_t b = 0; b < RESERVED_BUCKETS; ++b) {
    index.start[b] = static_cast<uint8_t>(next);
    for (std::string_view w : words)
      if (reserved_bucket(w) == b) index.words[next++] = w;
  }
  index.start[RESERVED_BUCKETS] = static_cast<uint8_t>(next);
  return index;
}
constexpr bool lower_ascii_words(std::span<const std::string_view> words) {
  for (std::string_view w : words) {
    if (w.empty() || w.size() > MAX_RESERVED_LENGTH || w[0] < 'a' || w[0] > 'z') return false;
    for (char c : w)
      if (c >= 'A' && c <= 'Z') return false;
  }
  return true;
}
static_assert(lower_ascii_words(DUCKDB_RESERVED) && lower_ascii_words(SQLITE_RESERVED),
              "a reserved word is lower case and starts with a letter");
constexpr auto DUCKDB_INDEX = reserved_index(DUCKDB_RESERVED);
constexpr auto SQLITE_INDEX = reserved_index(SQLITE_RESERVED);

template <size_t N>
bool index_holds(const ReservedIndex<N>& index, std::string_view word) {
  const char first = ascii_lower(word[0]);
  if (first < 'a' || first > 'z') return false;
  const size_t b = static_cast<size_t>(first - 'a') * (MAX_RESERVED_LENGTH + 1) + word.size();
  for (size_t i = index.start[b]; i < index.start[b + 1]; ++i) {
    const std::string_view w = index.words[i];
    size_t k = 1;
    while (k < w.size() && ascii_lower(word[k]) == w[k]) ++k;
    if (k == w.size()) return true;
  }
  return false;
}

constexpr bool sorted_words(std::span<const std::string_view> words) {
  for (size_t i = 1; i < words.size(); ++i)
    if (!(words[i - 1] < words[i])) return false;
  return true;
}
static_assert(sorted_words(DUCKDB_RESERVED) && sorted_words(SQLITE_RESERVED), "the words are listed in order");

}  // namespace

bool duckdb_reserves(std::string_view word) {
  return !word.empty() && word.size() <= MAX_RESERVED_LENGTH && index_holds(DUCKDB_INDEX, word);
}
bool sqlite_reserves(std::string_view word) {
  return !word.empty() && word.size() <= MAX_RESERVED_LENGTH && index_holds(SQLITE_INDEX, word);
}

bool sqlite_reserves_call_name(std::string_view word) {
  for (std::string_view w : {"cross", "full", "inner", "left", "natural", "outer", "right"})
    if (ascii_iequals(word, w)) return true;
  return false;
}

}  // namespace korvel
