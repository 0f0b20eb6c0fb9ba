// The word lists some target facts point to (facts/reading_facts.h): the names a
// method call may have and a call may not, and the words an engine reserves.
#pragma once
#include <string_view>

#include "syntax/dialect/keyword.h"

namespace korvel {

// The names a method call `(x).f(1)` may have and a call f(x, 1) may not, in
// the grammars that read method calls.
extern const KeywordSet POSTGRES_METHOD_ONLY_NAMES;
extern const KeywordSet DUCKDB_METHOD_ONLY_NAMES;
extern const KeywordSet LENIENT_METHOD_ONLY_NAMES;

// Whether the engine reads `word` as its own where korvel writes a name,
// asked of the engine itself (duckdb 1.x and 2.x, sqlite 3.40).
bool duckdb_reserves(std::string_view word);
bool sqlite_reserves(std::string_view word);
bool sqlite_reserves_call_name(std::string_view word);

}  // namespace korvel
