// What each target's engine means where its grammar says nothing: the facts
// the printers and the tree comparison ask of a dialect by the fact's name
// (TargetFacts). One record per dialect, built from a base in
// facts/records.cpp; a header of its own, so that a new member recompiles
// only the printers that read the record.
#pragma once
#include <cstddef>

#include "syntax/dialect/registry.h"

namespace korvel {

struct TargetFacts {
  // an engine stands behind the dialect: every dialect but ansi and lenient,
  // which are grammars only (an engine's meaning of a text is nothing to
  // keep for them)
  bool has_engine;
  // the engine casts by type affinity (sqlite): a cast to a type it has no
  // storage class of is a number conversion there
  bool casts_by_affinity;
  // the engine casts to the type named: every engine but sqlite's
  bool casts_to_named_type;
  // the integer types all keep a sign (sqlite's affinity: its INTEGER keeps
  // the sign that mysql's UNSIGNED wraps around), so an unsigned integer
  // type has no meaning there
  bool integers_keep_sign;
  // `x IS TRUE`, `x IS FALSE` and their IS NOT forms test the truth of x
  // where the grammar reads `IS [NOT] expr`: sqlite's engine takes any
  // number but 0 as true there (`2 IS TRUE` is 1, while `2 IS 1` is 0), so
  // its `x IS TRUE` is the truth test of the other engines
  bool is_tests_truth;
  // the unary plus is its operand as it is, of any type: sqlite's `+col` on
  // a text column is the text. Other engines have no `+` for text, so for
  // them the operand is written alone, in the parentheses its parent would
  // give it there (RenderFeatures::unary_plus_as_operand), and the
  // comparison of the text read back meets the operand in its place
  bool unary_plus_is_operand;
  // T-SQL's engine reads the select item `x = a + 1` as the column x of
  // a + 1, where the grammar here, and every other engine, reads a comparison
  bool select_item_assigns_alias;
  // T-SQL's engine reads `[a-c]` and `[^a-c]` in a LIKE pattern as a class
  // of characters, which no other engine's LIKE has
  bool like_reads_character_classes;
  // T-SQL's BIT is a number, 0, 1 or NULL, where the other engines' BIT is a
  // string of bits
  bool bit_type_is_number;
  // the hexadecimal and bit literals are bytes: mysql's (hex_binary_digits)
  bool hex_literals_are_bytes;
  // bigquery reads a quoted name of a table path, `proj.ds.tbl`, as the path
  // of the names between its dots (project, dataset and table): a target
  // reads one name there, so each name of the path is written in its own
  // quotes
  bool quoted_name_is_path;
  // x IS [NOT] UNKNOWN is written x IS [NOT] NULL: the target's IS takes
  // UNKNOWN as a name (sqlite: a column `unknown`, or no such column), the
  // truth value unknown being the boolean NULL (facts/meanings.h)
  bool unknown_written_as_null;
  // POSITION(a IN b) is written instr(b, a): the target's grammar has no
  // keyword form of it (sqlite; its "core functions": the number of
  // characters before the first b in a, plus one, or 0; NULL of a NULL)
  bool position_written_as_instr;
  // a subscript follows only a name, a parameter, a subquery, a field
  // selection or a parenthesized expression: `(f(x))[1]`, never `f(x)[1]`.
  // That is the postgres engine's reading; the parser reads both
  bool subscript_needs_primary_base;
  // a bare call in an index key part is a column with a prefix length, so
  // every other call is a functional key part, written in parentheses: the
  // mysql engine's reading of `a(10)` there, where the grammar reads a call
  bool call_key_part_is_prefix_length;
  // the target reads an interval of a range of fields written in words
  // (duckdb: interval_words in target_forms.h)
  bool interval_in_words;
  // the engine has the standard literal of a range of fields (INTERVAL
  // '1:30' HOUR TO MINUTE); duckdb has no X TO Y interval, and reads
  // INTERVAL '1 hour 30 minutes' instead
  bool interval_field_range_literal;
  // the engine drops one object per DROP statement, though its grammar here
  // reads a list: duckdb ("Can only drop one object at a time"), sqlite (its
  // DROP names one object: `near ","`). A DROP of several is refused for it
  bool drops_one_object_at_a_time;
  // The statements the engine refuses though its grammar here reads them,
  // each with the engine's words (the read-back cannot see these); a
  // construct the target lacks so is refused naming it:
  // CREATE INDEX ON t (a): duckdb, "Please provide an index name"
  bool index_needs_name;
  // CREATE INDEX ... WHERE p: not duckdb, "Creating partial indexes is not
  // supported"
  bool reads_partial_index;
  // CREATE TABLE ... TABLESPACE ts: not duckdb, a syntax error at TABLESPACE
  bool reads_tablespace;
  // a GENERATED ALWAYS AS (...) STORED column: not duckdb, "Can not create a
  // STORED generated column"
  bool reads_stored_generated;
  // CREATE SCHEMA db.s: postgres, whose schema has no database part (a
  // syntax error at `.`)
  bool one_part_schema_names;
  // START TRANSACTION: not sqlite, whose one spelling of it is BEGIN
  // [TRANSACTION] ("near START: syntax error")
  bool reads_start_transaction;
  // the target spells NULLS FIRST / NULLS LAST (mysql and mssql do not, so
  // their ORDER BY keeps the target's default null order)
  bool spells_null_order;
  // the engine reads 0x... as a 64-bit two's complement (sqlite)
  bool hex_integer_wraps;
  // the engine refuses a join without a condition, though its grammar here
  // reads it (postgres and duckdb: "syntax error at or near WHERE" after
  // `a JOIN b`), where snowflake's, bigquery's, mysql's and sqlite's take it
  // (an inner one as a cross join): CROSS JOIN for an inner join, ON TRUE
  // after an outer one
  bool join_needs_condition;
  // a TINYINT is written SMALLINT, which holds each of its values: the
  // engine has no signed one-byte integer (postgres and redshift have none,
  // the standard neither, and mssql's TINYINT is 0 to 255)
  bool tinyint_as_smallint;
  // the engine's arithmetic and signs bind no string literal: duckdb's
  // binder chooses no operator of `'7' + 1`, `-'7'` or `'7' % '2'` ("Could
  // not choose a best candidate function"), where sqlite's arithmetic takes
  // the string as its number (facts/meanings.h, StringAsNumber)
  bool arithmetic_binds_no_strings;
};

extern const TargetFacts TARGET_FACTS[DIALECT_COUNT];

inline const TargetFacts& target_facts(Dialect dialect) { return TARGET_FACTS[static_cast<size_t>(dialect)]; }

}  // namespace korvel
