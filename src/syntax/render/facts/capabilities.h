// The constructs each target's grammar reads that the capability check
// refuses where it does not, and the type spellings it writes
// (TargetCapabilities). One record per target, filled in
// facts/capabilities.cpp; a header of its own, so that a new member
// recompiles only the printers and checks that read the record.
#pragma once
#include <cstdint>

#include "syntax/dialect/registry.h"

namespace korvel {

struct DialectFeatures;

// The canonical spellings of data types the renderer writes: the standard
// ones or postgres's (the words a target keeps beside them, such as mysql's
// DATETIME, are the record in type_words.h).
enum class TypeSpellings : uint8_t { Standard, Postgres };

// Every member but the type spellings names a construct the target's
// grammar reads; a statement holding one the target lacks is refused before
// it is rendered (capability.h).
struct TargetCapabilities {
  bool supports_only_and_descendant_marker = false;  // ONLY t, t *
  bool supports_tablesample = false;
  bool supports_join_using_alias = false;            // USING (a) AS j
  bool supports_lateral = false;
  bool supports_table_functions = false;             // FROM f(1)
  bool supports_rows_from = false;
  bool supports_unnest = false;
  bool supports_unnest_with_offset = false;
  bool supports_with_ordinality = false;
  bool supports_pivot = false;
  bool supports_unpivot = false;
  bool supports_describe_as_table = false;           // FROM (DESCRIBE t)
  bool supports_bare_from_values = false;            // FROM VALUES (1) AS v(a)
  bool supports_json_table = false;
  bool supports_xmltable = false;
  bool supports_table_expression = false;            // FROM TABLE(x)
  bool supports_match_recognize = false;
  bool supports_openjson = false;
  bool supports_returning = false;
  bool supports_on_conflict = false;
  bool supports_on_duplicate_key_update = false;
  // Which canonical spellings the data-type renderer uses.
  TypeSpellings canonical_type_spellings = TypeSpellings::Standard;
};

const TargetCapabilities& target_capabilities(Dialect target);

// The records that read every construct (lenient's): the walk that finds the
// constructs around a place refuses none.
const TargetCapabilities& every_capability();
const DialectFeatures& every_feature();

}  // namespace korvel
