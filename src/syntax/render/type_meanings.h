// What an engine means by a type name that its dialect's grammar reads as
// a user-defined name: duckdb's TINYINT and DOUBLE, sqlite's DATETIME, ...
// (the rows and how each was decided are in facts/records.cpp). The
// renderer writes such a name for another dialect as the built-in type it
// stands for, and the tree comparison takes the two as one type.
#pragma once
#include <optional>
#include <string_view>

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/source_text.h"
#include "syntax/vocab/symbols.h"

namespace korvel {

// The built-in type that `dialect`'s engine means by the user-defined type
// `type` (one bare word, no modifiers), or nothing.
std::optional<DataType> builtin_meaning(Dialect dialect, const DataType::UserDefined& type,
                                        const SymbolResolver& resolver);

// Whether `type` is STRING, of a length or none, where `source`'s engine
// means it as its text type (TargetTypeFacts::string_word_is_string_type),
// or a name of a type whose value is the text it is given (postgres's XML,
// TargetTypeFacts::text_value_words).
bool string_word_of_text(Dialect source, const DataType::UserDefined& type, const SymbolResolver& resolver);

// Whether `type` is such a name of a type whose value is its text (postgres's
// XML) that `target`'s engine has no type of (duckdb: "Type with name xml
// does not exist"; false for a target of no engine).
bool text_value_word_lacked(Dialect source, const DataType::UserDefined& type, const SymbolResolver& resolver,
                            Dialect target);

// Whether `type` is a name of a JSON type of `source`'s engine whose value
// is the document made over (TargetTypeFacts::json_value_words: postgres's
// JSONB).
bool json_value_word(Dialect source, const DataType& type, const SymbolResolver& resolver);

// Whether `type` is a name that `source`'s engine reads as a built-in type
// of its own (TargetTypeFacts::own_type_words: postgres's MONEY) that
// `target`'s engine has no type of the values of (false for a target of no
// engine).
bool own_type_lacked(Dialect source, const DataType::UserDefined& type, const SymbolResolver& resolver,
                     Dialect target);

// The built-in type that `dialect`'s engine means by the word of `type`, a
// built-in type of the tree (bigquery's INT, which its engine means as
// INT64), by the same list of type words as a name's: its text in `source`,
// one bare word, where the list's type is of another kind than `type` (a
// word that means the type the tree holds is nothing to write otherwise).
// Nothing for a name, a type of no span, or a word the list has not.
std::optional<DataType> builtin_word_meaning(Dialect dialect, const DataType& type, SourceText source);

// The CHARACTER(n) `dialect`'s engine means by `type`: the type itself, or a
// name of its blank-padded character type with a length
// (TargetTypeFacts::padded_char_word: postgres's bpchar(3)). Nothing for
// another type, or the name without a length (postgres's bare bpchar, of
// any length).
std::optional<DataType::Character> character_meaning(Dialect dialect, const DataType& type, SourceText source);
// Whether `type` is a bare name of `dialect`'s blank-padded character type,
// of a length or none (postgres's bpchar: its text drops the trailing
// blanks, CAST(' 7 ' AS bpchar) || '' is ' 7').
bool padded_char_name(Dialect dialect, const DataType& type, SourceText source);

// What postgres and duckdb write for a type name of `source` that mssql's
// engine reads as a built-in type (money, uniqueidentifier, datetime2(3), nvarchar(5),
// ...): `type`, the target's type of the same values (NUMERIC(19, 4), UUID,
// TIMESTAMP(3), VARCHAR(5)), or no type where the target has none of them
// (sql_variant, datetimeoffset, which keeps its offset). Nothing where
// `type` is no such name, or for another source or target.
struct MssqlTypeMeaning {
  std::optional<DataType> type;
};
// Whether `target` is one mssql_type_meaning writes for.
bool mssql_type_meaning_target(Dialect target);
std::optional<MssqlTypeMeaning> mssql_type_meaning(Dialect source, const DataType::UserDefined& type,
                                                   const SymbolResolver& resolver, SourceText text, Dialect target);

// Whether `type` is a name that mysql's engine reads as a built-in type
// whose values `target` has no type of (YEAR, SERIAL, POINT, VECTOR(3),
// ..., GEOMETRY where the target has no such type): written as a name, the
// target reads a type of its own (postgres's POINT and SERIAL) or none.
// False for a source or target the facts do not name.
bool mysql_type_lacked(Dialect source, const DataType::UserDefined& type, const SymbolResolver& resolver,
                       Dialect target);

// The integer type that `dialect`'s engine means by SIGNED or UNSIGNED
// written alone as a cast target (mysql: a 64-bit integer), or nothing.
std::optional<DataType> builtin_meaning(Dialect dialect, const DataType::NumericModifier& type);

// The unsigned integer of a fixed width that `dialect`'s engine means by an
// integer type with UNSIGNED (mysql's INT UNSIGNED, 0 to 4294967295: duckdb's
// UINTEGER; TINYINT, SMALLINT, MEDIUMINT, INT, BIGINT of 1, 2, 3, 4 and 8
// bytes, MEDIUMINT's held in 4), or nothing (ZEROFILL, another type).
std::optional<DataType> unsigned_integer_meaning(Dialect dialect, const DataType::NumericModifier& type);

// The width in bytes of a floating-point type in `dialect`'s engine (FLOAT,
// REAL, DOUBLE), where the engine documents it; nothing for another type
// or dialect. The same word has other widths in other engines: FLOAT is 4
// bytes in mysql and duckdb and 8 in postgres and sqlite.
std::optional<uint8_t> float_width(Dialect dialect, const DataType& type);

// `target`'s floating-point type of `bytes` bytes; nothing where it has
// none (sqlite stores every float in 8 bytes).
std::optional<DataType> float_of_width(Dialect target, uint8_t bytes, Meta meta);

// The precision and scale an engine gives a DECIMAL or NUMERIC written
// without them: TargetTypeFacts::default_decimal (mysql, hive and databricks
// (10, 0), mssql and redshift (18, 0), duckdb (18, 3), bigquery's NUMERIC
// (38, 9), snowflake's NUMBER (38, 0); postgres's is unbounded).

// Whether `source`'s engine gives its integers of a fixed width (duckdb's
// UTINYINT, HUGEINT, INT16, ...) exactly their range, a cast of a value
// outside it failing ("Conversion Error: ... out of range"), and `target`'s
// engine has integers of other widths only: the target's type that holds
// every value of the range is the same type there (duckdb into postgres
// and sqlite). mysql's UNSIGNED wraps a cast around instead, and sqlite's
// INT16 is a name of its one INTEGER.
bool fixed_width_integer_held(Dialect source, Dialect target);
// Whether `source`'s unsigned integer of a type word that wraps a negative
// integer around (postgres's OID) is written for `target` as its integer of
// the range, the operand's wrap by the cast: for a target whose integers of
// a fixed width are exact (duckdb) or that holds them in others (sqlite);
// for another the word stands as it is.
bool wrapped_unsigned_written(Dialect source, Dialect target);

// `target`'s type that holds every value of the integer `type` (postgres:
// SMALLINT, INTEGER, BIGINT or NUMERIC(p, 0) of the digits of the range;
// sqlite: INTEGER, its 64-bit integer), or nothing where the target has
// none (sqlite past a signed 64-bit range).
std::optional<DataType> integer_type_holding(Dialect target, const DataType::FixedWidthInt& type);

// The range of the integer `type` in words ("0 to 255"), for a refusal.
std::string_view fixed_width_range(const DataType::FixedWidthInt& type);

}  // namespace korvel
