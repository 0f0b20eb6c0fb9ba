// What each target's engine means where its grammar says nothing: the facts
// the printers and the read-back ask of a dialect by the fact's name, one
// record per kind of reader, each in a header of its own so that a new fact
// recompiles only the units that read its record: the meanings of
// expressions here (TargetFacts), the statement forms the engine reads
// (facts/statement_facts.h), how it reads names, literals and casts to
// character types (facts/reading_facts.h), its types (facts/type_facts.h),
// its arithmetic and its booleans made text (facts/arithmetic_facts.h). All
// are filled per dialect from a base in facts/records.cpp.
#pragma once
#include <cstddef>
#include <cstdint>

#include "syntax/dialect/registry.h"

namespace korvel {

// The null-safe equality `a IS NOT DISTINCT FROM b` as the target's engine
// spells it: mysql documents `<=>` as its null-safe equality operator and
// has no IS [NOT] DISTINCT FROM, though its grammar here reads it; a target
// without `<=>` reads that as another operator and takes the keywords.
enum class NullSafeEquality : uint8_t { Keywords, Spaceship };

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
  // `x IS TRUE`, `x IS FALSE` and their IS NOT forms test the truth of x
  // where the grammar reads `IS [NOT] expr`: sqlite's engine takes any
  // number but 0 as true there (`2 IS TRUE` is 1, while `2 IS 1` is 0), so
  // its `x IS TRUE` is the truth test of the other engines
  bool is_tests_truth;
  // the unary plus is its operand as it is, of any type: sqlite's `+col` on
  // a text column is the text. Other engines have no `+` for text, so for
  // them the operand is written alone in its place (the prefix meaning row
  // PlusAsOperand, facts/meanings.h)
  bool unary_plus_is_operand;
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
  // no LIKE, BETWEEN, GLOB or LIKE-level operator stands bare before an IN
  // without parentheses: the engine's grammar refuses `a LIKE b IN c`
  // (duckdb), so such an operand keeps its parentheses there
  bool bare_in_after_range_predicate_refused;
  // the target reads an interval of a range of fields written in words
  // (duckdb), or of a field its literal has no word of (postgres: INTERVAL
  // '14 microseconds'; interval_words in target_forms.h)
  bool interval_in_words;
  // the engine has the standard literal of a range of fields (INTERVAL
  // '1:30' HOUR TO MINUTE); duckdb has no X TO Y interval, and reads
  // INTERVAL '1 hour 30 minutes' instead
  bool interval_field_range_literal;

  NullSafeEquality null_safe_equality;

  // the engine applies UNION, INTERSECT and EXCEPT from left to right with
  // one precedence (sqlite: "When three or more simple SELECTs are connected
  // into a compound SELECT, they group from left to right"), where the
  // grammar here, as the standard, binds INTERSECT tighter; and it reads no
  // operand in parentheses. A set operation the tree holds as the right
  // operand of another is grouped otherwise there
  bool set_operations_left_to_right;
  // of the keyword calls, the grammar reads CURRENT_DATE, CURRENT_TIME and
  // CURRENT_TIMESTAMP alone, the others (CURRENT_USER, SESSION_USER, USER,
  // CURRENT_SCHEMA, LOCALTIME, ...) as names: a column there (sqlite). Its
  // engine reads the three with no precision (a syntax error at `(`), so
  // one of a precision is refused
  bool keyword_calls_of_time_only;
  // a call of a qualified name, x.f(1), is the method f of x where x is a
  // column, and the function f of the schema x where no column is named x:
  // duckdb's binder tells, the tree cannot. Such a call is refused for a
  // target whose engine reads only the function of a schema there
  bool qualified_call_may_be_method;
  // the grammar reads XOR as the logical operator (mysql, lenient); a
  // target without it says XOR of two booleans as their <>
  bool reads_xor;
};

extern const TargetFacts TARGET_FACTS[DIALECT_COUNT];

inline const TargetFacts& target_facts(Dialect dialect) { return TARGET_FACTS[static_cast<size_t>(dialect)]; }

}  // namespace korvel
