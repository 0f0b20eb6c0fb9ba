// How each target's grammar reads the forms that decide where a written text
// needs parentheses or another spelling (TargetReadings).
// One record per target, filled in facts/rows.cpp; a header of its own, so
// that a new member recompiles only the printers that read the record.
#pragma once
#include <cstdint>

#include "syntax/dialect/registry.h"

namespace korvel {

// Which names before a string type it, making `a 'x'` a typed literal rather
// than a name and its alias: any name, the type words only (mysql; among
// them the temporal words DATE, TIME and TIMESTAMP), or none (sqlite).
enum class StringTypingNames : uint8_t { Any, TypeWords, None };

// How a target's grammar reads forms whose text another dialect's tree may
// hold: the chains a rendering keeps as flat as they were read where it can,
// and the forms that decide where a written text needs parentheses or
// another spelling. One row per dialect (READINGS in facts/rows.cpp).
struct TargetReadings {
  bool method_calls;               // `receiver.name(args)` is a call of name
                                   // with the receiver as its first argument
  bool joins_nest_after_relation;  // a join without its constraint yet takes
                                   // the joins after its relation: `a JOIN b
                                   // JOIN c` reads as a JOIN (b JOIN c)
  bool table_hints;                // `t WITH (NOLOCK)`: WITH after a table
                                   // begins its hints
  bool prefix_table_aliases;       // a table alias may come first,
                                   // `name: factor`
  StringTypingNames string_typing; // the names before a string that type it
  bool free_words_type_a_string;   // a name and free words before a string
                                   // type it: `a REGEXP 'x'` is the string
                                   // 'x' of the type `a REGEXP`
  bool free_type_words;            // a type name is any run of words, `foo
                                   // bar baz`, wherever a type is read
  bool is_tests_predicate_words;   // where `a IS b` compares two values, the
                                   // word after IS is tested for NULL and
                                   // DISTINCT FROM first, and also for TRUE,
                                   // FALSE, UNKNOWN, JSON, DOCUMENT and the
                                   // normal forms
  bool restricted_default;         // a column default ends before NOT, AND,
                                   // OR, AT TIME ZONE and the keyword
                                   // predicates but IS [NOT] DISTINCT FROM
};

const TargetReadings& target_readings(Dialect target);

inline StringTypingNames string_typing_names(Dialect target) { return target_readings(target).string_typing; }
inline bool reads_table_hints(Dialect target) { return target_readings(target).table_hints; }
inline bool reads_prefix_table_aliases(Dialect target) { return target_readings(target).prefix_table_aliases; }
inline bool free_words_type_a_string(Dialect target) { return target_readings(target).free_words_type_a_string; }
inline bool is_tests_predicate_words(Dialect target) { return target_readings(target).is_tests_predicate_words; }

}  // namespace korvel
