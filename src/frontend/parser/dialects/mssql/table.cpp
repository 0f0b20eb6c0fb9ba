// The mssql grammar: the forms of the ANSI-like families and its own statements after WITH.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr Grammar MSSQL_GRAMMAR = [] {
  Grammar g = standard_table(Dialect::Mssql);
  g.parse_statement_starting_with_with = &unavailable<"parsing of mssql statements that begin with WITH">;
  // FROM items
  g.parse_joins = &unavailable<"parsing of mssql joins">;
  g.parse_table_factor_at = &unavailable<"parsing of mssql table factors">;
  g.parse_named_table_factor = &unavailable<"parsing of mssql named tables">;
  g.parse_table_version = &parse_table_version_41;
  return g;
}();

}  // namespace korvel
