// The bigquery grammar: the forms of the ANSI-like families.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr Grammar BIGQUERY_GRAMMAR = [] {
  Grammar g = standard_table(Dialect::Bigquery);
  // FROM items
  g.parse_table_factor_at = &unavailable<"parsing of bigquery table factors">;
  g.parse_table_version = &parse_table_version_41;
  return g;
}();

}  // namespace korvel
