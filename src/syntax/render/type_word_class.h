// What each engine means by the type words its dialect reads, as a class of
// values and a width: the one answer every row asks that wants to know
// whether a type is an integer, a float of what width, a decimal, text or
// bytes (value_class.h, division.h, the type printer).
//
// sqlite gives a type no meaning of its own but an affinity, by its rule of
// type names (its datatypes page), applied to the whole declared type:
//   a name holding INT                    INTEGER, its one 8-byte integer
//   else one holding CHAR, CLOB or TEXT   TEXT
//   else one holding BLOB, or no name     BLOB (bytes kept as they are)
//   else one holding REAL, FLOA or DOUB   REAL, its 8-byte float
//   else                                  NUMERIC (a number of what it reads,
//                                         kept as it is)
// so that POINT and BIGINT are its integer, FLOAT4, FLOAT8 and FLOAT64 its
// 8-byte float, and STRING, MONEY, BYTEA, NUMBER, JSONB, BOOLEAN and DATE its
// NUMERIC affinity. Every other engine means a word as the built-in type the
// tree holds for it (the float widths of TargetTypeFacts::float_widths), or,
// for a word its grammar here reads as a name, as the type of the engine's
// list of such words (TargetTypeFacts::type_word_meanings: duckdb's and
// postgres's FLOAT4 a 4-byte float, FLOAT8 and DOUBLE an 8-byte one).
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// sqlite's affinities, as its rule of type names gives them.
enum class Affinity : uint8_t { Integer, Text, Blob, Real, Numeric };

// The affinity sqlite's rule gives the declared type `words` (the type's
// text as written, its modifiers with it).
Affinity affinity_of_words(std::string_view words);

// Whether `dialect`'s engine means its types by that rule (sqlite).
bool types_by_affinity(Dialect dialect);

// The class of the values of a type word, as `dialect`'s engine means it.
enum class WordClass : uint8_t { Integer, Float, Decimal, Text, Bytes, Boolean, Time, Numeric, Unknown };
struct TypeWordClass {
  WordClass kind = WordClass::Unknown;
  uint8_t width = 0;  // an integer's or a float's bytes, 0 where not known
};

// The class `dialect`'s engine gives the type `type` whose text is in
// `source`: by its affinity where the engine means types so, else by the
// built-in type the tree holds or the engine's list of type words.
// Numeric is sqlite's NUMERIC affinity; Unknown a type of no class here (a
// name of no meaning the lists know, an array, a record).
TypeWordClass type_word_class(Dialect dialect, const DataType& type, SourceText source);

}  // namespace korvel

namespace korvel {

// The built-in type that stands in another dialect for a type of
// `dialect`'s engine that means its types by affinity, where the tree's type
// is of another class than the affinity: a name of the REAL affinity
// (FLOAT4, FLOAT8, FLOAT64) its 8-byte float, DOUBLE PRECISION; a name, or
// BYTEA, BINARY or VARBINARY, of the NUMERIC affinity (STRING, MONEY,
// NUMBER) its NUMERIC; a name of the TEXT affinity (BPCHAR(3), NVARCHAR,
// CLOB) its TEXT, of any length. Nothing for another type or dialect, or
// one the affinity's own words name already (a name holding INT, BLOB).
std::optional<DataType> affinity_type(Dialect dialect, const DataType& type, SourceText source);

}  // namespace korvel
