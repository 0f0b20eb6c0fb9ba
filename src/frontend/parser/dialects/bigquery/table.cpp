// The bigquery grammar: the forms of the ANSI-like families.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr DialectGrammar BIGQUERY_GRAMMAR = [] {
  DialectGrammar g = standard_table(Dialect::Bigquery);
  // FROM items
  g.from.table_factor_at = &not_built<"parsing of bigquery table factors">;
  g.from.table_version = &parse_table_version_41;
  return g;
}();

}  // namespace korvel
