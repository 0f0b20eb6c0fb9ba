// The bigquery grammar: the forms of the ANSI-like families, its own table
// factors, FOR SYSTEM_TIME AS OF, and its own type names.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr DialectGrammar BIGQUERY_GRAMMAR = [] {
  DialectGrammar g = standard_table();
  g.dialect = Dialect::Bigquery;
  // FROM items
  g.from.table_factor_at = &not_built<"parsing of bigquery table factors">;
  g.from.table_version = &parse_table_version_41;
  // types
  g.types.parse = &parse_data_type_shared;
  g.types.dialect_type_name = &not_built<"parsing of bigquery type names">;
  return g;
}();

}  // namespace korvel
